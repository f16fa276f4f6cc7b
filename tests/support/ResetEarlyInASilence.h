// An operator at the live gauge of a unit that falls silent: once the loop
// has sampled for a second the unit sends nothing for `silence` seconds, and
// Reset is pressed half a second into the silence, while the loop still
// waits for its sample. Told the unit's time on every wait of the link, as a
// click arrives there.
#pragma once

#include <QPushButton>
#include <QTest>

#include "ProbeModel.h"

class ResetEarlyInASilence {
public:
    ResetEarlyInASilence(QWidget* window, probesim::ProbeModel& unit, double silence)
        : reset_(window->findChild<QPushButton*>("cmdResetAcquisition")), unit_(unit), silence_(silence) {}

    void onWait(double now) {
        if (begin_ < 0) begin_ = now;
        if (silentAt_ < 0 && now - begin_ > 1) {
            silentAt_ = now;
            unit_.fallSilent(now, silence_);
        }
        if (silentAt_ >= 0 && !pressed_ && now - silentAt_ >= 0.5) {
            pressed_ = true;  // the button's own waits come back here
            QTest::mouseClick(reset_, Qt::LeftButton);
        }
    }
    bool pressed() const { return pressed_; }
    // Reset was pressed and the unit has spoken again since.
    bool isSpeakingAgain(double now) const { return pressed_ && now > silentAt_ + silence_; }

private:
    QPushButton* reset_;
    probesim::ProbeModel& unit_;
    double silence_;
    double begin_ = -1;
    double silentAt_ = -1;
    bool pressed_ = false;
};
