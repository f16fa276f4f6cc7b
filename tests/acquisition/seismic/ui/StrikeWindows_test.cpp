// The strike wait window and the download window as the true-interval window
// shows them during a strike against the simulated unit. The blink timer is
// fired by hand, so nothing waits on the clock.
#include <QProgressBar>
#include <QTimer>

#include "AcqWindowTest.h"
#include "acquisition/seismic/AcquireSettings.h"

class StrikeWindows : public AcqWindowTest {
protected:
    // One tick of the wait window's blink timer, now.
    static void blink(frmWorking* w) {
        auto* timer = w->findChild<QTimer*>("tmr_Blink");
        ASSERT_TRUE(timer->isActive());
        timer->stop();
        timer->setInterval(0);
        timer->start();
        QApplication::processEvents();
    }
    template <class T>
    static T* part(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
};

TEST_F(StrikeWindows, TheWaitWindowBlinksItsRequestAndAbortEndsTheStrike) {
    struct Case {
        int trigger;
        bool older;
        bool hint;
        int widthTwips;
    };
    const Case cases[] = {
        {SeismicAcq::kTriggerAutomatic, false, true, 5800},
        {SeismicAcq::kTriggerExternal, true, false, 5500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        // Each case identifies its own unit.
        DMTGlobal::initHardwareState();
        if (c.older) sim.unit = probesim::ProbeModel::olderGeneration();
        openTrueInterval();
        child<QLineEdit>("txtZ")->setText("3.00");
        child<QComboBox>("cmb_TriggerType")->setCurrentIndex(c.trigger);
        prompter.shown.clear();
        blowOnWait = false;
        bool seen = false;
        onPump = [&] {
            frmWorking* w = frmWorking::loaded();
            if (!w || seen) return;
            seen = true;
            auto* message = part<QLabel>(w, "lbl_Message");
            auto* abort = part<QPushButton>(w, "cmdCommand");
            // Nothing shows for the first 400 ms.
            EXPECT_FALSE(w->isVisible());
            EXPECT_EQ(w->windowTitle(), ui::caption(3002));
            EXPECT_EQ(w->width(), c.widthTwips / 15);
            EXPECT_EQ(part<QLabel>(w, "lblSmallMessage")->isVisibleTo(w), c.hint);
            EXPECT_EQ(abort->text(), ui::caption(196));
            blink(w);
            EXPECT_TRUE(w->isVisible());
            EXPECT_TRUE(message->text().isEmpty());
            EXPECT_FALSE(abort->isEnabled());
            blink(w);
            EXPECT_EQ(message->text(), ui::caption(3004));
            ASSERT_TRUE(abort->isEnabled());
            blink(w);
            EXPECT_TRUE(message->text().isEmpty());
            EXPECT_TRUE(abort->isEnabled());
            QTest::mouseClick(abort, Qt::LeftButton);
        };
        key(Qt::Key_F5);
        onPump = {};
        EXPECT_TRUE(seen);
        EXPECT_EQ(frmWorking::loaded(), nullptr);
        EXPECT_FALSE(child<QPushButton>("cmd_Save")->isEnabled());
        const auto names = sent();
        EXPECT_EQ(std::count(names.begin(), names.end(), "D"), 0);
        // The older unit is told to be switched off and on; the newer probe
        // is reset instead.
        EXPECT_EQ(std::count(names.begin(), names.end(), "RES"), c.older ? 0 : 1);
        EXPECT_EQ(prompter.anyContains(Strings::getString(105)), c.older);
        delete window;
        window = nullptr;
    }
}

TEST_F(StrikeWindows, TheDownloadWindowFillsItsBarsWithEveryChannel) {
    openTrueInterval();
    child<QLineEdit>("txtZ")->setText("3.00");
    child<QComboBox>("cmb_TriggerType")->setCurrentIndex(SeismicAcq::kTriggerImmediate);
    int full[2] = {0, 0};
    QString lastValue[2];
    onPump = [&] {
        frmAScroll* w = frmAScroll::loaded();
        if (!w) return;
        EXPECT_EQ(w->windowTitle(), ui::caption(301));
        EXPECT_EQ(part<QLabel>(w, "lblG1")->text(), " G1:");
        const char* bars[] = {"prg_G1", "prg_G2"};
        const char* values[] = {"lbl_G1Med", "lbl_G2Med"};
        for (int c = 0; c < 2; ++c) {
            auto* bar = part<QProgressBar>(w, bars[c]);
            EXPECT_EQ(bar->maximum(), 700);
            full[c] = std::max(full[c], bar->value());
            lastValue[c] = part<QLabel>(w, values[c])->text();
        }
    };
    key(Qt::Key_F5);
    onPump = {};
    ASSERT_TRUE(child<QPushButton>("cmd_Save")->isEnabled());
    EXPECT_EQ(full[0], 700);
    EXPECT_EQ(full[1], 700);
    // The labels show the last byte of each channel as it arrived.
    EXPECT_EQ(lastValue[0], QString::number(sim.unit.trace(1).back()));
    EXPECT_EQ(lastValue[1], QString::number(sim.unit.trace(2).back()));
    EXPECT_EQ(frmAScroll::loaded(), nullptr);
}
