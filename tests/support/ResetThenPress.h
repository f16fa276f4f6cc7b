// An impatient operator at the live gauge: Reset pressed once the loop has
// sampled for a second, and `gap` seconds later another button (Reset again,
// unless named), while the first Reset is still restarting the gauge. Told
// the unit's time on every wait of the link, as a click arrives there. Each
// press clears the count of samples read, so that the samples counted
// afterwards show the gauge sampling again.
#pragma once

#include <QPushButton>
#include <QTest>

#include "acquisition/LiveGauge.h"

class ResetThenPress {
public:
    ResetThenPress(QWidget* window, double gap, const char* then = "cmdResetAcquisition")
        : reset_(window->findChild<QPushButton*>("cmdResetAcquisition")),
          then_(window->findChild<QPushButton*>(then)),
          gap_(gap) {}

    void onWait(double now) {
        if (begin_ < 0) begin_ = now;
        if (firstAt_ < 0 && now - begin_ > 1) {
            firstAt_ = now;
            press(reset_);
        } else if (firstAt_ >= 0 && !second_ && now - firstAt_ >= gap_) {
            second_ = true;
            press(then_);
        }
    }
    bool pressedBoth() const { return second_; }

private:
    // The press runs the button's handler, whose own waits come back here.
    static void press(QPushButton* button) {
        digitalGuage::gSamplesInHistory = 0;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QPushButton* reset_;
    QPushButton* then_;
    double gap_;
    double begin_ = -1;
    double firstAt_ = -1;
    bool second_ = false;
};
