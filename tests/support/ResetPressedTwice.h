// An impatient operator at the live gauge: Reset pressed once the loop has
// sampled for a second, and pressed again `gap` seconds later, while the first
// Reset is still restarting the gauge. Told the unit's time on every wait of
// the link, as a click arrives there. Each press clears the count of samples
// read, so that the samples counted afterwards show the gauge sampling again.
#pragma once

#include <QPushButton>
#include <QTest>

#include "acquisition/LiveGauge.h"

class ResetPressedTwice {
public:
    ResetPressedTwice(QWidget* window, double gap)
        : reset_(window->findChild<QPushButton*>("cmdResetAcquisition")), gap_(gap) {}

    void onWait(double now) {
        if (begin_ < 0) begin_ = now;
        if (firstAt_ < 0 && now - begin_ > 1) {
            firstAt_ = now;
            press();
        } else if (firstAt_ >= 0 && !second_ && now - firstAt_ >= gap_) {
            second_ = true;
            press();
        }
    }
    bool pressedTwice() const { return second_; }

private:
    // The press runs the button's handler, whose own waits come back here.
    void press() {
        digitalGuage::gSamplesInHistory = 0;
        QTest::mouseClick(reset_, Qt::LeftButton);
    }

    QPushButton* reset_;
    double gap_;
    double begin_ = -1;
    double firstAt_ = -1;
    bool second_ = false;
};
