// The Reset of the dissipation window's acquisition tab, against the simulated
// unit in the test's own process: pressed again while the first one still
// restarts the gauge, and pressed while the unit is silent.
#include <QTabBar>
#include <QTimer>

#include "DissWindowOnUnit.h"
#include "acquisition/LiveGauge.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "support/ReadingOperator.h"
#include "support/ResetPressedTwice.h"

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
        ResetPressedTwice hand(w, gap);
        bool resumed = false;
        sample(w, [&] {
            hand.onWait(sim.elapsed());
            resumed = resumed || (hand.pressedTwice() && sampling(w));
            return resumed;
        });
        EXPECT_TRUE(hand.pressedTwice());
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
        const double begin = sim.elapsed();
        double silentAt = -1;
        bool pressed = false, resumed = false;
        sample(w, [&] {
            if (silentAt < 0 && sim.elapsed() - begin > 1) {
                silentAt = sim.elapsed();
                sim.unit.fallSilent(silentAt, kSilence);
            }
            if (silentAt >= 0 && !pressed && sim.elapsed() - silentAt >= 0.5) {
                pressed = true;  // the button's own waits run this again
                click(w, "cmdResetAcquisition");
            }
            resumed = resumed || (pressed && sim.elapsed() > silentAt + kSilence && sampling(w));
            return resumed;
        });
        EXPECT_TRUE(pressed);
        EXPECT_TRUE(resumed);
        for (const auto& r : reader.shown) {
            if (r.text != Strings::getString(5111)) ADD_FAILURE() << "told: " << r.text;
        }
        EXPECT_LE(reader.shown.size(), 1u);
        reader.readingFor = 0;
    }
    Global::installPrompter(&prompter);
}
