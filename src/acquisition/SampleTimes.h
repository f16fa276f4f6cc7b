#pragma once
// When each sample of the live stream came in, as a sampling loop reads them.
//
// The loop reads on the user-interface thread, and a message box opened
// meanwhile holds it until it is closed; the unit goes on sending, and its
// samples wait in the port's buffer. A sample read with no other waiting
// behind it came in just now. The samples of a backlog came one period of the
// unit's rate after another, counted from the last sample read in time. The
// unit decides its rate: it is measured on the stream, as the samples read
// between two moments at which the loop had caught up with the stream (every
// one of them came in between those moments) over the time between them.
//
// Times between samples are measured on a steady clock, which the machine's
// clock being set, or the end of summer time, does not move; the local time
// of a sample is kept beside it for what is written as a time of day.
#include <cstdint>

#include "acquisition/LiveGauge.h"
#include "base/DateText.h"

// When a sample came in.
struct SampleTime {
    // Seconds on the steady clock.
    double steady = 0;
    // The machine's local date and time, whole seconds.
    DMTGlobal::DateTime local{};
    // The sample follows a hole in the stream: it is the first of a run, or
    // the unit sent nothing for several sample spacings before it while the
    // loop waited for it. What changed in the hole was not seen.
    bool afterGap = false;
};

class SampleTimes {
public:
    // A new run of the loop: nothing read yet.
    void restart();
    // When the sample just read came in. `now` is the present time on both
    // clocks, `behind` a whole sample waits behind the one read.
    SampleTime sampleRead(SampleTime now, bool behind);
    // The rate measured so far, samples per second; the rate the unit is
    // asked for until a second of the stream has been measured.
    double samplesPerSecond() const { return samplesPerSecond_; }

private:
    // When the loop last read a sample with none waiting behind it, and the
    // samples it has read since; -1 before the first sample of a run.
    SampleTime caughtUpAt_{};
    // The sample read before, with none waiting behind it.
    bool lastCaughtUp_ = false;
    int64_t sinceCaughtUp_ = -1;
    // The measurement: the first moment the loop was caught up (steady
    // clock) and the samples read since.
    double measuredFrom_ = 0;
    int64_t measured_ = 0;
    double samplesPerSecond_ = digitalGuage::kUnitSampleRate;
};
