// The Reset of the dissipation window's acquisition tab, against the simulated
// unit in the test's own process: pressed again while the first one still
// restarts the gauge, pressed while the unit is silent, and pressed while the
// DMT acquisition window's Reset still restarts the gauge; and the tab's other
// greetings of a unit found silent (entering the tab, Zero).
#include <QDialog>
#include <QPointer>
#include <QTabBar>
#include <QTimer>
#include <set>

#include "DissWindowOnUnit.h"
#include "acquisition/LiveGauge.h"
#include "acquisition/ui/frmAcquireDMT.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "support/ReadingOperator.h"
#include "support/ResetEarlyInASilence.h"
#include "support/ResetThenPress.h"

namespace {
class DissAcquireReset : public DissWindowOnUnit {
protected:
    void SetUp() override {
        DissWindowOnUnit::SetUp();
        linkUnit(prompter);
        sim.unit.playScript(probesim::PressureScript().holdAt(0, 0.1f).hold(600));
    }

    // A new test at 4.6 m on the acquisition tab; the start the tab arms is
    // held back until the test lets the loop run.
    frmDissipation* acquisitionTab() {
        frmDissipation* w = bringUp();
        prompter.inputs.push_back("4.6");
        click(w, "cmdNew");
        click(w, "cmdRollback");
        child<QTabBar>(w, "tbsDissip")->setCurrentIndex(1);
        w->findChild<QTimer*>("tmrStartAcquisition")->stop();
        return w;
    }
    // The tab's start comes due and the loop samples, with `operatorHand`
    // run on every wait, until it returns true or 20 s of the unit's time
    // have passed.
    void sample(frmDissipation* w, const std::function<bool()>& operatorHand) {
        const double begin = sim.elapsed();
        onPump = [&] {
            if (operatorHand() || sim.elapsed() - begin > 20) zelkCOMM::gAbortRequested = true;
        };
        auto* timer = w->findChild<QTimer*>("tmrStartAcquisition");
        timer->setInterval(0);
        timer->start();
        QApplication::processEvents();
        onPump = nullptr;
    }
    // Ten samples read by a running loop since the count was last cleared.
    bool sampling(frmDissipation* w) const {
        return w->acquisition()->isLoopRunning() && digitalGuage::gSamplesInHistory >= 10;
    }

};
}  // namespace

// The operator presses Reset while the gauge samples, and presses it again
// while the first is still restarting the gauge. The second takes over from
// the first: sampling goes on with nothing told.
TEST_F(DissAcquireReset, ASecondResetWhileTheFirstRestartsTheGaugeTakesOverWithoutAnAlarm) {
    frmDissipation* w = acquisitionTab();
    ASSERT_NE(w, nullptr);
    for (const double gap : {0.3, 0.5, 0.7}) {
        SCOPED_TRACE(gap);
        prompter.shown.clear();
        ResetThenPress hand(w, gap);
        bool resumed = false;
        sample(w, [&] {
            hand.onWait(sim.elapsed());
            resumed = resumed || (hand.pressedBoth() && sampling(w));
            return resumed;
        });
        EXPECT_TRUE(hand.pressedBoth());
        EXPECT_TRUE(resumed);
        for (const auto& r : prompter.shown) ADD_FAILURE() << "told: " << r.text;
    }
}

// The unit falls silent for 4 s while the gauge samples; the operator answers
// the lost-signal warning and presses Reset while the unit is still silent.
// The silence is told at most once more, as a box the operator may answer
// with Cancel; the gauge comes back once the unit speaks again, by itself or,
// for an operator who gave up, with the first Reset after that.
TEST_F(DissAcquireReset, AResetPressedWhileTheUnitIsSilentBringsTheGaugeBackOnceItSpeaks) {
    constexpr double kSilence = 4.0;
    struct Case {
        double pressedAt;  // s after the unit fell silent
        int answer;        // to every box shown meanwhile
        std::vector<int16_t> told;
    };
    const Case cases[] = {
        {2.5, Prompt::Ok, {105}},
        {2.5, Prompt::Cancel, {105}},
        {1.5, Prompt::Ok, {}},
    };
    frmDissipation* w = acquisitionTab();
    ASSERT_NE(w, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pressedAt) + " s into the silence, " +
                     (c.answer == Prompt::Ok ? "OK" : "Cancel"));
        prompter.shown.clear();
        const double begin = sim.elapsed();
        double silentAt = -1;
        sample(w, [&] {
            if (silentAt < 0 && sim.elapsed() - begin > 1) {
                silentAt = sim.elapsed();
                sim.unit.fallSilent(silentAt, kSilence);
            }
            return false;
        });
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, Strings::getString(5111));
        ASSERT_FALSE(w->acquisition()->isLoopRunning());
        // The operator reads the warning; the unit is still silent.
        sim.advance(std::max(0.0, silentAt + c.pressedAt - sim.elapsed()));
        prompter.shown.clear();
        // An operator told the same again and again gives up at the seventh box.
        prompter.answers.assign(6, c.answer);
        prompter.answers.push_back(Prompt::Cancel);
        const auto resetAndSample = [&] {
            bool resumed = false;
            const double pressedAt = sim.elapsed();
            digitalGuage::gSamplesInHistory = 0;
            onPump = [&] {
                resumed = resumed || sampling(w);
                if (resumed || sim.elapsed() - pressedAt > 10) zelkCOMM::gAbortRequested = true;
            };
            click(w, "cmdResetAcquisition");
            onPump = nullptr;
            return resumed;
        };
        EXPECT_EQ(resetAndSample(), c.answer == Prompt::Ok);
        std::vector<std::string> told, expected;
        for (const auto& r : prompter.shown) told.push_back(r.text);
        for (const int16_t n : c.told) expected.push_back(Strings::getString(n));
        EXPECT_EQ(told, expected);
        if (c.answer == Prompt::Cancel) {
            sim.advance(std::max(0.0, silentAt + kSilence + 0.5 - sim.elapsed()));
            prompter.shown.clear();
            EXPECT_TRUE(resetAndSample());
            for (const auto& r : prompter.shown) ADD_FAILURE() << "told after the silence: " << r.text;
        }
        prompter.answers.clear();
    }
}

// The unit falls silent for 4 s while the gauge samples, and the operator
// presses Reset half a second into the silence, while the loop still waits
// for its sample. The operator reads the box that tells of the lost signal,
// briefly or for a while, and answers it once the unit speaks again: the
// gauge samples again without a further Reset.
TEST_F(DissAcquireReset, AResetEarlyInASilenceBringsTheGaugeBackOnceTheLostSignalIsAnswered) {
    constexpr double kSilence = 4.0;
    frmDissipation* w = acquisitionTab();
    ASSERT_NE(w, nullptr);
    ReadingOperator reader;
    reader.letTimePass = [this](double seconds) { sim.advance(seconds); };
    Global::installPrompter(&reader);
    for (const double readingFor : {0.5, 2.0}) {
        SCOPED_TRACE(readingFor);
        reader.shown.clear();
        reader.readingFor = readingFor;
        ResetEarlyInASilence hand(w, sim.unit, kSilence);
        bool resumed = false;
        sample(w, [&] {
            hand.onWait(sim.elapsed());
            resumed = resumed || (hand.isSpeakingAgain(sim.elapsed()) && sampling(w));
            return resumed;
        });
        EXPECT_TRUE(hand.pressed());
        EXPECT_TRUE(resumed);
        for (const auto& r : reader.shown) {
            if (r.text != Strings::getString(5111)) ADD_FAILURE() << "told: " << r.text;
        }
        EXPECT_LE(reader.shown.size(), 1u);
        reader.readingFor = 0;
    }
    Global::installPrompter(&prompter);
}

// The operator presses Reset in the DMT acquisition window and, while that
// Reset still restarts the gauge, goes to the dissipation window's acquisition
// tab, where the gauge starts sampling, and presses its Reset. That Reset is
// the dissipation window's own and is not lost in the other's: the unit's
// stream is started afresh and the gauge samples again, with nothing told,
// and the restart of the DMT window, which has gone, asks nothing more of the
// unit.
TEST_F(DissAcquireReset, AResetInTheDissipationWindowDuringTheDmtWindowsRestartRestartsItsGauge) {
    ASSERT_NE(acquisitionTab(), nullptr);
    startup::gAcquireDmtWindow.create = [] { return new frmAcquireDMT; };
    startup::mainForm()->Toolbar_ShowButton(startup::kViewAcquireDmt);
    action("tlbButton2")->trigger();
    auto* dmt = qobject_cast<frmAcquireDMT*>(startup::gAcquireDmtWindow.loaded());
    ASSERT_NE(dmt, nullptr);
    auto* dmtStart = dmt->findChild<QTimer*>("tmrStartAcquisition");
    dmtStart->stop();
    prompter.shown.clear();
    const auto streamStarts = [this] {
        const auto names = sim.unit.commandNames();
        return std::count(names.begin(), names.end(), "B");
    };
    QPointer<frmDissipation> diss;
    double begin = -1, dmtResetAt = -1;
    bool switched = false, pressed = false, resumed = false;
    std::ptrdiff_t startsBefore = 0;
    onPump = [&] {
        const double now = sim.elapsed();
        if (begin < 0) begin = now;
        if (dmtResetAt < 0 && now - begin > 1) {
            dmtResetAt = now;
            click(dmt, "cmdResetAcquisition");
        } else if (dmtResetAt >= 0 && !switched && now - dmtResetAt >= 0.3) {
            switched = true;
            action("tlbButton4")->trigger();
            diss = qobject_cast<frmDissipation*>(startup::gDissipationWindow.loaded());
            ASSERT_NE(diss, nullptr);
            // The start the tab armed comes due while the DMT window's
            // restart still waits.
            auto* dissStart = diss->findChild<QTimer*>("tmrStartAcquisition");
            dissStart->setInterval(0);
            dissStart->start();
            QApplication::processEvents();
        } else if (diss && !pressed && sampling(diss)) {
            pressed = true;
            sim.waitUntilSent();
            startsBefore = streamStarts();
            digitalGuage::gSamplesInHistory = 0;
            click(diss, "cmdResetAcquisition");
        }
        resumed = resumed || (pressed && diss && sampling(diss));
        if (resumed || now - begin > 20) zelkCOMM::gAbortRequested = true;
    };
    // The DMT window's loop samples.
    dmtStart->setInterval(0);
    dmtStart->start();
    QApplication::processEvents();
    onPump = nullptr;
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(resumed);
    sim.waitUntilSent();
    EXPECT_GT(streamStarts(), startsBefore);
    for (const auto& r : prompter.shown) ADD_FAILURE() << "told: " << r.text;
}

// The unit falls silent for 4 s while it streams, the gauge not sampling, and
// the operator comes back to the acquisition tab from the data tab, or
// presses Zero. A unit silent in its stream answers only the stop: it is
// stopped before it is greeted and is never said not to answer. Once it
// speaks, the tab's gauge samples, and Zero brings its confirmation.
TEST_F(DissAcquireReset, AUnitFoundSilentIsNotSaidNotToAnswer) {
    struct Case {
        const char* name;
        bool zero;               // Zero pressed; else the tab entered again
        std::set<int16_t> told;  // what the operator is told, once or more
    };
    const Case cases[] = {
        {"the tab entered again", false, {}},
        // Told that it does not stream, until it does.
        {"Zero", true, {105}},
    };
    frmDissipation* w = acquisitionTab();
    ASSERT_NE(w, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sample(w, [&] { return sampling(w); });
        ASSERT_FALSE(w->acquisition()->isLoopRunning());
        auto* tabs = child<QTabBar>(w, "tbsDissip");
        auto* start = w->findChild<QTimer*>("tmrStartAcquisition");
        prompter.shown.clear();
        const double silentAt = sim.elapsed();
        sim.unit.fallSilent(silentAt, 4.0);
        onPump = [&] {
            if (sim.elapsed() - silentAt > 20) zelkCOMM::gAbortRequested = true;
        };
        if (c.zero) {
            // The starts the button arms do not come due within the test.
            start->setInterval(600000);
            click(w, "cmdZeroOffset");
            start->stop();
            auto* zero = w->findChild<QDialog*>("frmZeroOffset");
            ASSERT_NE(zero, nullptr);
            EXPECT_TRUE(zero->isVisible());
            zero->close();
        } else {
            tabs->setCurrentIndex(0);
            tabs->setCurrentIndex(1);
            start->stop();
        }
        onPump = nullptr;
        std::set<std::string> told, expected;
        for (const auto& r : prompter.shown) told.insert(r.text);
        for (const int16_t n : c.told) expected.insert(Strings::getString(n));
        EXPECT_EQ(told, expected);
        // The unit speaks again: the gauge samples.
        sim.advance(std::max(0.0, silentAt + 4.5 - sim.elapsed()));
        digitalGuage::gSamplesInHistory = 0;
        bool resumed = false;
        sample(w, [&] { return resumed = resumed || sampling(w); });
        EXPECT_TRUE(resumed);
        start->setInterval(500);
    }
}
