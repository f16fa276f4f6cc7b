// The clock of a test against the simulator program whose unit's time runs
// `scale` times faster than the machine's: the link's clock (the waits for the
// unit and the times its samples are taken at) and the windows' date and time
// run at that scale too, from the moment it is made, so that every clock the
// program reads agrees with the unit's.
#pragma once

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "acquisition/SerialTransport.h"
#include "base/DateText.h"

class ScaledClock : public LinkClock {
public:
    explicit ScaledClock(double scale) : scale_(scale) { wall_.start(); }

    // Seconds of the unit's time since the clock was made.
    double elapsed() const { return static_cast<double>(wall_.nsecsElapsed()) * 1e-9 * scale_; }
    // The date and time, in whole seconds.
    DMTGlobal::DateTime dateTime() const {
        return start_ + std::chrono::seconds(static_cast<int64_t>(elapsed()));
    }

    // The link's time of day, from 10:00.
    double secondsSinceMidnight() override { return std::fmod(36000.0 + elapsed(), 86400.0); }
    double steadySeconds() override { return elapsed(); }
    void sleepMs(int32_t ms) override {
        QThread::usleep(static_cast<unsigned long>(std::max(1.0, ms * 1000.0 / scale_)));
    }

private:
    double scale_;
    QElapsedTimer wall_;
    DMTGlobal::DateTime start_ = DMTGlobal::localNow();
};
