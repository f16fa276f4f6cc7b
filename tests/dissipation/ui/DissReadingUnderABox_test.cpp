// A dissipation test acquired in the window from the simulated unit, while the
// operator has a message box open on the data tab (the help of Tflex, the
// question of the erase answered No). The unit goes on streaming while the box
// is open and the membrane lifts off meanwhile: once the box is closed, the
// reading is stored with the time of its lift-off, not with the time the box
// was closed, whatever rate the unit streams its samples at. A start key
// pressed while the loop reads behind the stream starts the test at the
// sample it is taken at, on the clock the lift-offs are timed by. The local
// clock set during a run moves no reading's time.
#include <QLineEdit>
#include <QTabBar>
#include <chrono>
#include <vector>

#include "DissWindowOnUnit.h"
#include "PressureScript.h"
#include "base/Prompter.h"
#include "support/ReadingOperator.h"

namespace {
// The membrane lifts off this many seconds after the test's start, while a
// box opened this many seconds before is open.
constexpr double kLiftOff = 20;
constexpr double kBoxBeforeLiftOff = 5;

class DissReadingUnderABox : public DissWindowOnUnit {
protected:
    void SetUp() override {
        DissWindowOnUnit::SetUp();
        operatorHand.letTimePass = [this](double seconds) { sim.advance(seconds); };
        linkUnit(operatorHand);
        // The window's local clock follows the unit's time (less the hours it
        // is set back); its steady clock is the link's, the unit's time.
        frmDissipation::acquisitionClock.local = [this] {
            return morning + std::chrono::seconds(static_cast<int64_t>(sim.elapsed())) - setBack;
        };
        // Vented, the membrane seated: the machine waits for the start key.
        sim.unit.playScript(probesim::PressureScript().holdAt(0, 0.0f).hold(600));
    }

    // The window brought up and a new test created at `depth`, out of edit
    // mode: the current test. None when either fails.
    frmDissipation* withNewTest(const char* depth) {
        DMTGlobal::gDmtAcquisitionAvailable = true;
        frmDissipation* w = bringUp();
        if (!w) return nullptr;
        operatorHand.inputs.push_back(depth);
        click(w, "cmdNew");
        click(w, "cmdRollback");
        return DMTGlobal::gCurrentDissTest && DMTGlobal::gCurrentDissTest->Zd() == std::stof(depth) ? w : nullptr;
    }

    // Looked at on every pump: once the machine of `w` asks for the start
    // key, the key is pressed there and the operator inflates toward the
    // lift-offs `liftOffs` s later. `startedAt` is the unit's time of the key
    // (-1 until then).
    void pressStartWhenAsked(frmDissipation* w, const std::vector<double>& liftOffs, double& startedAt) {
        const auto& acq = w->acquisition();
        if (startedAt >= 0 || !acq->blnWaitStartKey || acq->blnStartKeyPressed) return;
        startedAt = sim.elapsed();
        QTest::keyClick(child<QTabBar>(w, "tbsDissip"), Qt::Key_S);
        sim.unit.playScript(probesim::PressureScript::dissipation(liftOffs, 6.0f, 2.5f, 120));
    }

    ReadingOperator operatorHand;
    const DMTGlobal::DateTime morning = DMTGlobal::localNow();
    std::chrono::hours setBack{0};
};
}  // namespace

TEST_F(DissReadingUnderABox, ALiftOffWhileABoxIsOpenIsStoredWithItsOwnTime) {
    struct Case {
        const char* button;
        const char* depth;
        std::deque<int> answers;  // the box's answer
        double samplesPerSecond;  // the unit's rate
    };
    const Case cases[] = {
        {"cmdAboutTflex", "4.6", {}, 20},
        {"cmdErase", "5.2", {Prompt::No}, 40},
        {"cmdAboutTflex", "6.1", {}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " at " + std::to_string(c.samplesPerSecond) +
                     " samples a second");
        sim.unit.samplePeriod = 1.0 / c.samplesPerSecond;
        frmDissipation* w = withNewTest(c.depth);
        ASSERT_NE(w, nullptr);
        const auto test = DMTGlobal::gCurrentDissTest;
        const auto& acq = w->acquisition();
        auto* tabs = child<QTabBar>(w, "tbsDissip");

        // The start key as soon as it is asked for; the operator inflates
        // until the membrane lifts off kLiftOff s later. Shortly before, a
        // box is opened on the data tab and read for 8 s.
        double startedAt = -1;
        bool opened = false;
        onPump = [&] {
            pressStartWhenAsked(w, {kLiftOff}, startedAt);
            if (startedAt >= 0 && !opened && acq->intAcqState == dissacq::kWaitInflate &&
                sim.elapsed() - startedAt > kLiftOff - kBoxBeforeLiftOff) {
                opened = true;
                tabs->setCurrentIndex(0);
                operatorHand.answers = c.answers;
                operatorHand.readingFor = 8;
                click(w, c.button);
                operatorHand.readingFor = 0;
            }
            const bool settled = test->N() > 0 && acq->intAcqState == dissacq::kWaitInflate;
            if ((settled || sim.elapsed() - startedAt > 120) && acq->isLoopRunning()) acq->stopAcquisition();
        };
        tabs->setCurrentIndex(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return opened && !acq->isLoopRunning(); }, 60000));
        onPump = nullptr;

        ASSERT_EQ(test->N(), 1);
        EXPECT_NEAR(test->vT(0) * 60, kLiftOff, 1.0);
        EXPECT_NEAR(test->vA(0), probesim::PressureScript::dissipationA(kLiftOff, 6.0f, 2.5f, 120) * 100, 1.5);
        cls_DissTEST stored;
        ASSERT_EQ(stored.parseFile(test->filename), DissFileStatus::Loaded);
        ASSERT_EQ(stored.N(), 1);
        EXPECT_EQ(stored.vT(0), test->vT(0));
        // The box was answered as the operator chose: the test stays.
        EXPECT_TRUE(testAt(test->Zd()));
    }
}

// The machine asks for the start key, and the operator inflates at once; the
// loop is then held for a while (a box read on the data tab, or the window's
// events busy), the unit streaming on, and the key is pressed right after.
// The loop takes it at the first sample it reads, one the unit sent while the
// loop was held, and the membrane lifted off in the samples after that one:
// the test starts at the time of the key's sample, and the reading is stored
// at the lift-off's time from that start.
TEST_F(DissReadingUnderABox, AStartKeyTakenBehindTheStreamStartsTheTestAtItsSample) {
    constexpr double kHeld = 8;  // s the loop is held, the lift-off within
    constexpr double kLiftOffAfter = 5;
    struct Case {
        const char* held;
        const char* depth;
        bool box;  // else the window's events take the time
    };
    const Case cases[] = {{"a box open", "4.6", true}, {"the events busy", "5.2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        frmDissipation* w = withNewTest(c.depth);
        ASSERT_NE(w, nullptr);
        const auto test = DMTGlobal::gCurrentDissTest;
        const auto& acq = w->acquisition();
        auto* tabs = child<QTabBar>(w, "tbsDissip");

        double heldAt = -1;
        onPump = [&] {
            if (heldAt < 0 && acq->intAcqState == dissacq::kStart) {
                heldAt = sim.elapsed();
                sim.unit.playScript(probesim::PressureScript::dissipation({kLiftOffAfter}, 6.0f, 2.5f, 120));
                if (c.box) {
                    tabs->setCurrentIndex(0);
                    operatorHand.readingFor = kHeld;
                    click(w, "cmdAboutTflex");
                    operatorHand.readingFor = 0;
                } else {
                    sim.advance(kHeld);
                }
                // The key goes where the keyboard sends it.
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClick(focus ? focus : w, Qt::Key_S);
            }
            const bool settled = test->N() > 0 && acq->intAcqState == dissacq::kWaitInflate;
            if ((settled || (heldAt >= 0 && sim.elapsed() - heldAt > 120)) && acq->isLoopRunning())
                acq->stopAcquisition();
        };
        tabs->setCurrentIndex(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return heldAt >= 0 && !acq->isLoopRunning(); }, 60000));
        onPump = nullptr;

        // The start: the last whole second before the loop was held.
        const auto start = test->tempoInizioProva();
        ASSERT_TRUE(start);
        const auto startSecond = static_cast<double>((*start - morning).count());
        EXPECT_LE(startSecond, heldAt);
        EXPECT_GE(startSecond, heldAt - 1);
        ASSERT_EQ(test->N(), 1);
        EXPECT_NEAR(test->vT(0) * 60, kLiftOffAfter, 1.0);
        EXPECT_NEAR(test->vA(0), probesim::PressureScript::dissipationA(kLiftOffAfter, 6.0f, 2.5f, 120) * 100, 1.5);
        cls_DissTEST stored;
        ASSERT_EQ(stored.parseFile(test->filename), DissFileStatus::Loaded);
        ASSERT_EQ(stored.N(), 1);
        EXPECT_EQ(stored.vT(0), test->vT(0));
        EXPECT_EQ(stored.tempoInizioProva(), start);
    }
}

// The machine's local clock is set back an hour during a run (as at the end
// of summer time), or forward: the run is timed on a clock that never goes
// back, so every lift-off is stored with the time that really passed since
// the start, in the test and in its file, the time since the start shown
// keeps to it, and the start keeps the time of day of the key.
TEST_F(DissReadingUnderABox, TheLocalClockSetDuringARunMovesNoReadingsTime) {
    struct Case {
        const char* name;
        const char* depth;
        std::chrono::hours setBy;  // back
    };
    const Case cases[] = {{"back an hour", "4.6", std::chrono::hours(1)},
                          {"forward an hour", "5.2", std::chrono::hours(-1)}};
    const double liftOffs[] = {20, 50};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setBack = std::chrono::hours(0);
        frmDissipation* w = withNewTest(c.depth);
        ASSERT_NE(w, nullptr);
        const auto test = DMTGlobal::gCurrentDissTest;
        const auto& acq = w->acquisition();
        auto* tabs = child<QTabBar>(w, "tbsDissip");
        double startedAt = -1;
        QStringList elapsedShown;
        onPump = [&] {
            pressStartWhenAsked(w, {liftOffs[0], liftOffs[1]}, startedAt);
            const QString shown = child<QLineEdit>(w, "txtDissipationTime")->text();
            if (elapsedShown.isEmpty() || elapsedShown.back() != shown) elapsedShown << shown;
            // The clock is set once the test has started, before its first lift-off.
            if (startedAt >= 0 && acq->intAcqState == dissacq::kWaitInflate) setBack = c.setBy;
            const bool settled = test->N() >= 2 && acq->intAcqState == dissacq::kWaitInflate;
            if ((settled || (startedAt >= 0 && sim.elapsed() - startedAt > 120)) && acq->isLoopRunning())
                acq->stopAcquisition();
        };
        tabs->setCurrentIndex(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return startedAt >= 0 && !acq->isLoopRunning(); }, 60000));
        onPump = nullptr;
        tabs->setCurrentIndex(0);

        // The start is the key's time of day, before the clock was set.
        const auto start = test->tempoInizioProva();
        ASSERT_TRUE(start);
        EXPECT_NEAR(static_cast<double>((*start - morning).count()), startedAt, 1.0);
        ASSERT_EQ(test->N(), 2);
        cls_DissTEST stored;
        ASSERT_EQ(stored.parseFile(test->filename), DissFileStatus::Loaded);
        ASSERT_EQ(stored.N(), 2);
        for (int32_t i = 0; i < 2; ++i) {
            EXPECT_NEAR(test->vT(i) * 60, liftOffs[i], 1.0) << i;
            EXPECT_EQ(stored.vT(i), test->vT(i)) << i;
        }
        EXPECT_EQ(stored.tempoInizioProva(), start);
        // The run lasted less than two minutes of the unit's time.
        for (const QString& shown : elapsedShown) EXPECT_LT(shown, "00:02:00");
    }
}

// A test started before is continued on the acquisition tab, and the local
// clock has since been set back past its start (as at the end of summer time
// within an hour of it): the lift-offs of the hour until its start come
// before the start, which is no time of the test. Neither the test nor its
// file holds a reading before its start.
TEST_F(DissReadingUnderABox, ALiftOffBeforeAStartedTestsStartIsNotStored) {
    frmDissipation* w = withNewTest("4.6");
    ASSERT_NE(w, nullptr);
    const auto test = DMTGlobal::gCurrentDissTest;
    const auto& acq = w->acquisition();
    auto* tabs = child<QTabBar>(w, "tbsDissip");
    // Started 20 minutes ahead of the clock as it reads now.
    test->setTempoInizioProva(morning + std::chrono::minutes(20));
    constexpr double kLiftOffAfter = 20;
    double waitingAt = -1;
    onPump = [&] {
        if (waitingAt < 0 && acq->intAcqState == dissacq::kWaitInflate) {
            waitingAt = sim.elapsed();
            sim.unit.playScript(probesim::PressureScript::dissipation({kLiftOffAfter}, 6.0f, 2.5f, 120));
        }
        // The lift-off and the deflation after it are over.
        if (waitingAt >= 0 && sim.elapsed() - waitingAt > kLiftOffAfter + 5 && acq->isLoopRunning())
            acq->stopAcquisition();
    };
    tabs->setCurrentIndex(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return waitingAt >= 0 && !acq->isLoopRunning(); }, 60000));
    onPump = nullptr;
    // The machine saw the lift-off, before the start, and stored nothing.
    EXPECT_GT(acq->datLiftOff, morning);
    EXPECT_LT(acq->datLiftOff, *test->tempoInizioProva());
    EXPECT_EQ(test->N(), 0);
    cls_DissTEST stored;
    EXPECT_NE(stored.parseFile(test->filename), DissFileStatus::Loaded);
}

// The unit falls silent while the operator inflates toward a lift-off, and the
// membrane lifts off within the silence: the sample after it shows the contact
// lost at a pressure past the lift-off. No reading is taken from a lift-off
// the gauge did not see: a hole in the stream shorter than the link's wait
// for a sample is told, a longer one ends the loop (the lost signal is told)
// and the machine starts again from the vent check. Either way the next
// inflation gives the next reading.
TEST_F(DissReadingUnderABox, ALiftOffWithinASilenceIsNoReading) {
    struct Case {
        const char* name;
        const char* depth;
        double silence;  // s, from half a second before the first lift-off
        double reading;  // s the operator reads each box
        int16_t told;
    };
    const Case cases[] = {{"a hole in the stream", "4.6", 0.9, 0, 5455},
                          {"the signal lost", "5.2", 3.0, 3.0, 5111}};
    const double liftOffs[] = {20, 50};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmDissipation* w = withNewTest(c.depth);
        ASSERT_NE(w, nullptr);
        const auto test = DMTGlobal::gCurrentDissTest;
        const auto& acq = w->acquisition();
        auto* tabs = child<QTabBar>(w, "tbsDissip");
        double startedAt = -1;
        bool silent = false;
        operatorHand.readingFor = c.reading;
        operatorHand.shown.clear();
        onPump = [&] {
            pressStartWhenAsked(w, {liftOffs[0], liftOffs[1]}, startedAt);
            if (startedAt >= 0 && !silent && sim.elapsed() - startedAt >= liftOffs[0] - 0.5) {
                silent = true;
                sim.unit.fallSilent(sim.elapsed(), c.silence);
            }
            // The second lift-off and the deflation after it are over.
            if (startedAt >= 0 && sim.elapsed() - startedAt > liftOffs[1] + 5 && acq->isLoopRunning())
                acq->stopAcquisition();
        };
        tabs->setCurrentIndex(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return startedAt >= 0 && !acq->isLoopRunning(); }, 60000));
        onPump = nullptr;
        operatorHand.readingFor = 0;
        tabs->setCurrentIndex(0);

        ASSERT_EQ(test->N(), 1);
        EXPECT_NEAR(test->vT(0) * 60, liftOffs[1], 1.0);
        EXPECT_NEAR(test->vA(0), probesim::PressureScript::dissipationA(liftOffs[1], 6.0f, 2.5f, 120) * 100, 1.5);
        cls_DissTEST stored;
        ASSERT_EQ(stored.parseFile(test->filename), DissFileStatus::Loaded);
        ASSERT_EQ(stored.N(), 1);
        EXPECT_EQ(stored.vA(0), test->vA(0));
        std::vector<std::string> told;
        for (const auto& r : operatorHand.shown) told.push_back(r.text);
        EXPECT_EQ(told, std::vector<std::string>{Strings::getString(c.told)});
    }
}

// The unit falls silent for 0.9 s while the loop reads behind the stream: a
// box is open on the data tab (the port taking the unit's bytes as they come,
// as the box's own events let it, or taking none until the box is closed), or
// the machine is so busy that every turn of the window's events costs more
// time than the unit takes for a sample. However late the loop reads the
// samples, the hole is found where the port took them: a lift-off within it is
// no reading, and is told; a hole that covers no lift-off drops nothing.
TEST_F(DissReadingUnderABox, AHoleInTheStreamIsFoundHoweverLateTheLoopReadsIt) {
    enum class Held { BoxTaking, BoxNotTaking, Busy };
    struct Case {
        const char* name;
        const char* depth;
        Held held;
        double silenceBefore;        // s from the start of the silence to the first lift-off
        std::vector<double> stored;  // the lift-offs stored
    };
    const Case cases[] = {
        {"a box open, the port taking the bytes as they come", "4.6", Held::BoxTaking, 0.5, {50}},
        {"a box open, the port taking no byte until it is closed", "5.2", Held::BoxNotTaking, 0.5, {50}},
        {"a busy machine", "6.1", Held::Busy, 0.5, {50}},
        {"a box open, the silence before the lift-off", "7.3", Held::BoxTaking, 3.0, {20, 50}},
        {"a busy machine, the silence before the lift-off", "8.4", Held::Busy, 3.0, {20, 50}},
    };
    const std::vector<double> liftOffs = {20, 50};
    constexpr double kSilence = 0.9;
    constexpr double kBusyFrom = 6, kBusyUntil = 4;  // s before and after the first lift-off
    constexpr double kBusyTurn = 0.07;               // s a turn of the events takes then
    constexpr double kBoxStep = 0.01;                // s between the port's takes while a box is open
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmDissipation* w = withNewTest(c.depth);
        ASSERT_NE(w, nullptr);
        const auto test = DMTGlobal::gCurrentDissTest;
        const auto& acq = w->acquisition();
        auto* tabs = child<QTabBar>(w, "tbsDissip");
        double startedAt = -1;
        bool silent = false, opened = false;
        const auto since = [&] { return sim.elapsed() - startedAt; };
        const auto silenceWhenDue = [&] {
            if (startedAt < 0 || silent || since() < liftOffs[0] - c.silenceBefore) return;
            silent = true;
            sim.unit.fallSilent(sim.elapsed(), kSilence);
        };
        operatorHand.letTimePass = [&](double seconds) {
            for (double passed = 0; passed < seconds; passed += kBoxStep) {
                sim.advance(kBoxStep);
                if (c.held == Held::BoxTaking) sim.takeFromLine();
                silenceWhenDue();
            }
        };
        operatorHand.shown.clear();
        onPump = [&] {
            pressStartWhenAsked(w, liftOffs, startedAt);
            if (startedAt < 0) return;
            const double t = since() - liftOffs[0];
            if (c.held == Held::Busy && t > -kBusyFrom && t < kBusyUntil) sim.advance(kBusyTurn);
            silenceWhenDue();
            if (c.held != Held::Busy && !opened && t > -5) {
                opened = true;
                tabs->setCurrentIndex(0);
                operatorHand.readingFor = 8;
                click(w, "cmdAboutTflex");
                operatorHand.readingFor = 0;
            }
            // The second lift-off and the deflation after it are over.
            if (since() > liftOffs[1] + 5 && acq->isLoopRunning()) acq->stopAcquisition();
        };
        tabs->setCurrentIndex(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return startedAt >= 0 && !acq->isLoopRunning(); }, 60000));
        onPump = nullptr;
        operatorHand.letTimePass = [this](double seconds) { sim.advance(seconds); };
        tabs->setCurrentIndex(0);
        EXPECT_TRUE(silent);

        std::string readings;
        for (int32_t i = 0; i < test->N(); ++i)
            readings += " " + std::to_string(test->vA(i)) + " kPa at " + std::to_string(test->vT(i) * 60) +
                        " s;";
        EXPECT_EQ(test->N(), static_cast<int32_t>(c.stored.size())) << readings;
        cls_DissTEST stored;
        ASSERT_EQ(stored.parseFile(test->filename), DissFileStatus::Loaded);
        ASSERT_EQ(stored.N(), test->N());
        for (int32_t i = 0; i < std::min<int32_t>(test->N(), static_cast<int32_t>(c.stored.size())); ++i) {
            const double liftOff = c.stored[static_cast<size_t>(i)];
            EXPECT_NEAR(test->vT(i) * 60, liftOff, 1.0) << i;
            const float a = probesim::PressureScript::dissipationA(liftOff, 6.0f, 2.5f, 120) * 100;
            EXPECT_NEAR(test->vA(i), a, 1.5) << i;
            EXPECT_EQ(stored.vA(i), test->vA(i)) << i;
        }
        // The box the operator opened, and the lift-off not read.
        std::vector<std::string> expected;
        if (c.held != Held::Busy) expected.push_back(Strings::getString(5410));
        if (c.stored.size() < liftOffs.size()) expected.push_back(Strings::getString(5455));
        std::vector<std::string> told;
        for (const auto& r : operatorHand.shown) told.push_back(r.text);
        EXPECT_EQ(told, expected);
    }
}
