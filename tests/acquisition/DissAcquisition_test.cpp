// Dissipation acquisition: the reading machine step by step on a fake clock,
// its plausibility check and schedule, the one-second tick, and whole runs of
// the sampling loop against the simulated unit on virtual time.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <vector>
#include "acquisition/HardwareIdentity.h"

#include "acquisition/LiveGauge.h"
#include "acquisition/SimulatedUnitFixture.h"
#include "base/AppSettings.h"
#include "base/PressureText.h"
#include "base/Refresh.h"
#include "base/TextHelpers.h"
#include "acquisition/DissAcquisition.h"
#include "dissipation/cls_DissTEST.h"

using namespace dissacq;
using namespace std::chrono;

namespace {
struct RecordingView : DissAcquisitionView {
    bool shown = true;
    int timersArmed = 0;
    bool elapsedTimer = false;
    int readings = 0;
    std::vector<std::string> prompts;
    const DissAcquisition* acq = nullptr;
    void changed(Change what) override {
        if (what == Change::Readings) ++readings;
        if (what == Change::Prompt && acq && (prompts.empty() || prompts.back() != acq->prompt()))
            prompts.push_back(acq->prompt());
    }
    bool isShown() const override { return shown; }
    void startAcquisitionTimer() override {
        ++timersArmed;
        startPending = true;
    }
    void stopAcquisitionTimer() override { startPending = false; }
    bool startPending = false;  // armed and neither fired nor dropped
    void setElapsedTimer(bool on) override { elapsedTimer = on; }
    void showGaugeFrame(bool) override {}
    void prepareGauge() override {}
    void showZeroOffsetDialog() override {}
};

// 5 March 2024, 10:00:00.
const DMTGlobal::DateTime kMorning = sys_days{year{2024} / 3 / 5} + hours{10};

class DissMachineTest : public ZelkTest {
protected:
    void SetUp() override {
        ZelkTest::SetUp();
        useShippedEnglish();
        DMTGlobal::gPressureUnit = 1;
        DMTGlobal::gZeroDate = DMTGlobal::kZeroDate;
        test = std::make_shared<cls_DissTEST>();
        test->setZd(4.6f, tempDir);
        test->DeltaA = 15;
        // The steady clock runs with the local one: these tests never set it back.
        acq = std::make_shared<DissAcquisition>(
            RunClock{[this] { return clock; }, [this] { return static_cast<double>((clock - kMorning).count()); }});
        acq->setTest(test);
        acq->setView(&view);
        view.acq = acq.get();
    }
    void TearDown() override {
        acq->detach();
        ZelkTest::TearDown();
    }

    // Samples at one second each: p in bar and the contact.
    void samples(float p, bool contact, int seconds = 1) {
        for (int i = 0; i < seconds; ++i) {
            acq->stepAcquisition(p, contact);
            clock += 1s;
        }
    }
    // Vent, contact and the start key: the test starts at the present time.
    void startTest() {
        samples(0, true);
        acq->keyPress('s');
        samples(0, true, 3);
        ASSERT_EQ(acq->intAcqState, kWaitInflate);
    }
    // A lift-off at A kPa now, then deflation and contact back until the
    // machine waits again.
    void liftOff(float kPa) {
        acq->stepAcquisition(kPa / 100, false);
        clock += 1s;
        samples(0.8f * kPa / 100, false, 2);
        samples(0, true, 3);
    }
    // The clock set to that many seconds after the test's start.
    void at(int seconds) { clock = acq->datTestStart + std::chrono::seconds(seconds); }

    DMTGlobal::DateTime clock = kMorning;
    std::shared_ptr<cls_DissTEST> test;
    std::shared_ptr<DissAcquisition> acq;
    RecordingView view;
};
}  // namespace

TEST_F(DissMachineTest, TheVentCheckHoldsAbove0Point3Bar) {
    samples(0.35f, true);
    EXPECT_EQ(acq->intAcqState, kVent);
    EXPECT_EQ(acq->prompt(), Global::upperCase(Strings::getString(102) + " ! " + Strings::getString(5420)));
    samples(-0.35f, true);
    EXPECT_EQ(acq->intAcqState, kVent);
    samples(0.3f, true);
    EXPECT_EQ(acq->intAcqState, kContact);
    EXPECT_EQ(acq->prompt(), "");
    EXPECT_TRUE(acq->blnWaitStartKey);
}

TEST_F(DissMachineTest, AKeyBeforeContactStartsTheTestWhenContactComesAndEscNeverStartsIt) {
    samples(0, false);
    samples(0, false);
    EXPECT_EQ(acq->intAcqState, kContact);
    EXPECT_EQ(acq->prompt(), Global::upperCase(Strings::getString(5421)) + " !!!\r\n" + Strings::getString(5422));
    acq->keyPress(27);
    EXPECT_TRUE(prompter.anyContains(Strings::getString(5441)));
    EXPECT_FALSE(acq->blnStartKeyPressed);
    acq->keyPress('x');
    samples(0, true);  // contact
    EXPECT_EQ(acq->intAcqState, kStart);
    EXPECT_FALSE(test->existsTempoInizioProva());
    const auto keyTime = clock;
    samples(0, true);  // the start
    EXPECT_EQ(acq->intAcqState, kTimer);
    EXPECT_EQ(test->startDate, "2024/3/5");
    EXPECT_EQ(acq->datTestStart, keyTime);
    EXPECT_FALSE(acq->blnWaitStartKey);
    // The start time is kept in the test; the file is written with the first reading.
    EXPECT_FALSE(std::filesystem::exists(test->filename));
    samples(0, true);
    EXPECT_TRUE(view.elapsedTimer);
    EXPECT_EQ(acq->intAcqState, kWaitInflate);
}

TEST_F(DissMachineTest, WithoutAKeyTheMachineWaitsAtTheStart) {
    samples(0, true, 5);
    EXPECT_EQ(acq->intAcqState, kStart);
    EXPECT_EQ(acq->prompt(), Strings::getString(5424));
    // A key after the vent check: Esc is told and ignored.
    acq->keyPress(27);
    samples(0, true);
    EXPECT_EQ(acq->intAcqState, kStart);
}

TEST_F(DissMachineTest, TheFirstReadingMustExceedDeltaAAndLaterOnesFortyPercentOfTheLast) {
    startTest();
    liftOff(15);  // A = Delta A
    EXPECT_EQ(test->N(), 0);
    EXPECT_FALSE(std::filesystem::exists(test->filename));
    liftOff(16);
    ASSERT_EQ(test->N(), 1);
    EXPECT_EQ(test->vA(0), 16);
    test->setDissData({0.5f}, {500});
    liftOff(195);  // 39 %
    EXPECT_EQ(test->N(), 1);
    liftOff(200);  // 40 %
    ASSERT_EQ(test->N(), 2);
    EXPECT_EQ(test->vA(1), 200);
    for (float wrong : {0.0f, -20.0f}) {
        liftOff(wrong);
        EXPECT_EQ(test->N(), 2) << wrong;
    }
}

TEST_F(DissMachineTest, ALastReadingOfZeroCountsAsNoReading) {
    startTest();
    // A file may hold a reading of 0: there is no ratio to it.
    test->setDissData({0.5f}, {0});
    liftOff(10);  // not above Delta A
    EXPECT_EQ(test->N(), 1);
    liftOff(300);
    ASSERT_EQ(test->N(), 2);
    EXPECT_EQ(test->vA(1), 300);
}

// A reading's time is whole seconds from the start, kept in minutes to two
// decimals as the file keeps it: the test holds, shows and fits what is read
// back from its file, from the moment the reading is taken.
TEST_F(DissMachineTest, ReadingsAreStoredAsTheFileKeepsThemAndTheFileWrittenEachTime) {
    startTest();
    const struct {
        int seconds;
        int16_t a;
        float minutes;
    } readings[] = {{5, 540, 0.08f}, {25, 520, 0.42f}, {61, 500, 1.02f}};
    for (const auto& r : readings) {
        at(r.seconds);
        liftOff(r.a);
    }
    ASSERT_EQ(test->N(), 3);
    cls_DissTEST stored;
    ASSERT_EQ(stored.parseFile(test->filename), DissFileStatus::Loaded);
    ASSERT_EQ(stored.N(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(readings[i].seconds);
        EXPECT_EQ(test->vT(i), readings[i].minutes);
        EXPECT_EQ(test->vA(i), readings[i].a);
        EXPECT_EQ(stored.vT(i), test->vT(i));
    }
    EXPECT_EQ(stored.startTime, test->startTime);
    EXPECT_EQ(view.readings, 3);
}

TEST_F(DissMachineTest, TheNextReadingIsDueAtTwiceTheLastTimeLessTenSeconds) {
    startTest();
    const auto start = acq->datTestStart;
    EXPECT_EQ(acq->datNextReading, start);  // due at once
    at(6);
    liftOff(540);
    EXPECT_EQ(acq->datNextReading, start + 6s);  // one reading: at once again
    at(30);
    liftOff(500);
    ASSERT_EQ(test->vT(1), 0.5f);
    EXPECT_EQ(acq->datNextReading, start + 50s);
    // Taken before it is due, a reading is stored all the same and moves the schedule.
    at(120);
    liftOff(460);
    ASSERT_EQ(test->N(), 3);
    EXPECT_EQ(acq->datNextReading, start + 230s);
    test->setDissData({0.5f, 0.85f}, {500, 480});
    acq->scheduleNextReading();
    EXPECT_EQ(acq->datNextReading, start + 92s);
}

TEST_F(DissMachineTest, ContactMustReturnAndHoldForMoreThanASecond) {
    startTest();
    liftOff(400);
    ASSERT_EQ(acq->intAcqState, kWaitInflate);
    acq->stepAcquisition(3.8f, false);  // lift-off
    samples(0.02f, false);  // deflated without contact
    EXPECT_EQ(acq->intAcqState, kDeflate);
    EXPECT_EQ(acq->prompt().substr(0, Strings::getString(5421).size()), Global::upperCase(Strings::getString(5421)));
    samples(2, false, 2);
    EXPECT_EQ(acq->intAcqState, kContactBack);
    EXPECT_EQ(acq->prompt(), Global::upperCase(Strings::getString(5423)) + " !!!");
    samples(0, true);  // contact back
    EXPECT_EQ(acq->intAcqState, kSettle);
    samples(0, false);  // lost again
    EXPECT_EQ(acq->intAcqState, kContactBack);
    samples(0, true);
    samples(0, true);  // one second: not yet
    EXPECT_EQ(acq->intAcqState, kSettle);
    samples(0, true);
    EXPECT_EQ(acq->intAcqState, kWaitInflate);
}

TEST_F(DissMachineTest, TheTickShowsTheTimesAndTheCountdownPrompt) {
    startTest();
    at(6);
    liftOff(540);
    at(30);
    liftOff(500);  // next due at 50 s
    samples(0, true);
    ASSERT_TRUE(acq->blnWaitingReading);
    const struct {
        int at;
        std::string elapsed, next;
        int16_t prompt;
        int32_t fore;
    } cases[] = {{20, "00:00:20", "00:00:30", 5419, 2},
                 {35, "00:00:35", "00:00:15", 5418, 200},
                 {49, "00:00:49", "00:00:01", 5417, 255},
                 {51, "00:00:51", Strings::getString(5416), 5417, 255}};
    for (const auto& c : cases) {
        at(c.at);
        acq->tick();
        EXPECT_EQ(acq->elapsedText(), c.elapsed) << c.at;
        EXPECT_EQ(acq->nextReadingText(), c.next) << c.at;
        EXPECT_EQ(acq->prompt().substr(0, Strings::getString(c.prompt).size()),
                  Global::upperCase(Strings::getString(c.prompt)))
            << c.at;
        EXPECT_EQ(acq->promptLook().fore, c.fore) << c.at;
    }
    at(25 * 3600);
    acq->tick();
    EXPECT_EQ(acq->elapsedText(), Strings::getString(5415) + " 1  01:00:00");
    acq->stopAcquisition();
    EXPECT_EQ(acq->elapsedText(), "00:00:00");
    EXPECT_EQ(acq->nextReadingText(), "");
    EXPECT_FALSE(view.elapsedTimer);
}

// The label speaks of the test acquired alone: before its first reading it
// shows no value (the vertical's DMT readings belong to another test).
TEST_F(DissMachineTest, TheLastAReadingIsTheTestsOwn) {
    EXPECT_EQ(acq->lastAReadingCaption(), Strings::getString(5443) + " = ");
    test->setDissData({1}, {420});
    EXPECT_EQ(acq->lastAReadingCaption(), Strings::getString(5443) + " = 420 kPa");
    DMTGlobal::gPressureUnit = 0;
    EXPECT_EQ(acq->lastAReadingCaption(), Strings::getString(5443) + " = 4.20 bar");
}

TEST_F(DissMachineTest, EveryStoredReadingMarksTheViewsOutOfDate) {
    startTest();
    (void)DMTGlobal::gRefresh.isSyncVsElab("dissipation test");
    liftOff(540);
    ASSERT_EQ(test->N(), 1);
    // The graphs, tables and reports see the change.
    DMTGlobal::gRefresh.setRebuild([] { return true; });
    EXPECT_EQ(DMTGlobal::gRefresh.isSyncGraphSync("dissipation test"), std::optional<bool>(false));
    EXPECT_EQ(DMTGlobal::gRefresh.isSyncGraphSync("dissipation test"), std::optional<bool>(true));
    liftOff(500);
    EXPECT_EQ(DMTGlobal::gRefresh.isSyncTabSync("dissipation test"), std::optional<bool>(false));
    DMTGlobal::gRefresh.setRebuild({});
}

TEST_F(DissMachineTest, AFileThatCannotBeWrittenKeepsTheReadingAndTheMachineGoing) {
    writeFile("blocked", "a file");
    test->filename = tempDir / "blocked" / "0460.dis";
    startTest();
    liftOff(540);
    EXPECT_EQ(test->N(), 1);
    EXPECT_TRUE(prompter.anyContains(Strings::getString(5451)));
    EXPECT_EQ(acq->intAcqState, kWaitInflate);
    liftOff(500);
    EXPECT_EQ(test->N(), 2);
}

namespace {
class DissTabTest : public DissMachineTest {};
}  // namespace

TEST_F(DissTabTest, TheTabNeedsAUnitATestAndAStartTimeForReadings) {
    DMTGlobal::gDmtAcquisitionAvailable = false;
    EXPECT_FALSE(acq->enterAcquisitionTab(test));
    EXPECT_TRUE(prompter.anyContains(Strings::getString(5412)));
    DMTGlobal::gDmtAcquisitionAvailable = true;
    EXPECT_FALSE(acq->enterAcquisitionTab(nullptr));
    EXPECT_TRUE(prompter.anyContains(Strings::getString(5413)));
    // Readings typed in, no start time.
    test->setDissData({1, 2}, {500, 450});
    EXPECT_FALSE(acq->enterAcquisitionTab(test));
    EXPECT_TRUE(prompter.anyContains(Strings::getString(5414)));
    EXPECT_EQ(view.timersArmed, 0);
    // A started test goes on: its schedule and the tick from its start.
    test->setTempoInizioProva(kMorning);
    EXPECT_TRUE(acq->enterAcquisitionTab(test));
    EXPECT_EQ(acq->datTestStart, kMorning);
    EXPECT_TRUE(view.elapsedTimer);
    EXPECT_EQ(view.timersArmed, 1);
    DMTGlobal::gDmtAcquisitionAvailable = false;
}

// --- The sampling loop on the simulated unit --------------------------------------------

namespace {
class DissLoopTest : public SimulatedUnitTest {
protected:
    void SetUp() override {
        SimulatedUnitTest::SetUp();
        DMTGlobal::gPressureUnit = 1;
        digitalGuage::gZOffset = 0.896666f;
        digitalGuage::resetGauge();
        digitalGuage::gGaugeMode = digitalGuage::kModeDissipation;
        digitalGuage::gPreviousSamplePair = {0, 0};
        DMTGlobal::gDmtAcquisitionAvailable = true;
        test = std::make_shared<cls_DissTEST>();
        test->setZd(4.6f, tempDir);
        test->DeltaA = 15;
        // The machine's local clock follows the unit's virtual time; the
        // steady one is the link's, that time itself.
        acq = std::make_shared<DissAcquisition>(
            RunClock{[this] { return kMorning + seconds(static_cast<int64_t>(sim.elapsed())); }, {}});
        acq->setView(&view);
        view.acq = acq.get();
    }
    void TearDown() override {
        acq->detach();
        onPump = nullptr;
        DMTGlobal::gDmtAcquisitionAvailable = false;
        SimulatedUnitTest::TearDown();
    }
    void useUnitPlaying(probesim::PressureScript script) {
        const auto model = probesim::ProbeModel::newerGeneration();
        DMTGlobal::gUnitFirmware = model.unitFirmware;
        DMTGlobal::gProbeHardwareId = model.probeId;
        useUnit(model);
        sim.unit.playScript(std::move(script));
    }
    // The operator presses a key once the machine waits for one, and the run
    // ends after `wanted` readings (or after `limit` seconds of unit time).
    void runUntilReadings(int wanted, double limit = 600) {
        onPump = [this, wanted, limit] {
            if (acq->blnWaitStartKey && !acq->blnStartKeyPressed) acq->keyPress('s');
            if ((test->N() >= wanted || sim.elapsed() > limit) && !zelkCOMM::gAbortRequested)
                acq->stopAcquisition();
        };
        ASSERT_TRUE(acq->enterAcquisitionTab(test));
        acq->startAcquisitionLoop();
        onPump = nullptr;
    }

    std::shared_ptr<cls_DissTEST> test;
    std::shared_ptr<DissAcquisition> acq;
    RecordingView view;
};
}  // namespace

TEST_F(DissLoopTest, ADissipationScenarioGivesFallingReadingsOnTheDoublingScale) {
    const std::vector<double> liftOffs = {20, 50, 80, 140, 260};
    useUnitPlaying(probesim::PressureScript::dissipation(liftOffs, 6.0f, 2.5f, 120));
    runUntilReadings(5);
    EXPECT_FALSE(acq->isLoopRunning());
    ASSERT_EQ(test->N(), 5);
    for (int i = 0; i < 5; ++i) {
        // The readings are the S-curve's at the lift-off, within a sample step.
        const float expected = probesim::PressureScript::dissipationA(liftOffs[static_cast<size_t>(i)], 6, 2.5f, 120);
        EXPECT_NEAR(test->vA(i), expected * 100, 1.5) << i;
        if (i > 0) {
            EXPECT_GT(test->vT(i), test->vT(i - 1));
        }
    }
    // The start key was pressed at once: T counts from the stream's start.
    EXPECT_NEAR(test->vT(4) * 60, 260, 2);
    cls_DissTEST stored;
    ASSERT_EQ(stored.parseFile(test->filename), DissFileStatus::Loaded);
    EXPECT_EQ(stored.N(), 5);
    EXPECT_TRUE(stored.existsTempoInizioProva());
}

TEST_F(DissLoopTest, ALostSignalIsToldAndTheLoopStartsAfresh) {
    probesim::PressureScript script;
    script.holdAt(0, 0).membrane(probesim::Membrane::soil(1000, 1000, -1000)).hold(5).noSignal(2).hold(600);
    useUnitPlaying(script);
    // The operator takes a second to read a message.
    operatorPrompter.onBox = [this](const std::string&) { sim.advance(1.0); };
    int streamStarts = 0;
    onPump = [&] {
        const auto names = sent();
        streamStarts = static_cast<int>(std::count(names.begin(), names.end(), "B"));
        if (streamStarts == 2 && digitalGuage::gSamplesInHistory > 3 && !zelkCOMM::gAbortRequested)
            acq->stopAcquisition();
    };
    ASSERT_TRUE(acq->enterAcquisitionTab(test));
    acq->startAcquisitionLoop();
    onPump = nullptr;
    operatorPrompter.onBox = nullptr;
    EXPECT_TRUE(operatorPrompter.anyContains(Strings::getString(5100)));
    EXPECT_EQ(streamStarts, 2);
    EXPECT_FALSE(acq->isLoopRunning());
}

TEST_F(DissLoopTest, ResetRestartsTheLoopInPlaceOfTheRunningOne) {
    useUnitPlaying(probesim::PressureScript::dissipation({20, 50, 80}, 6.0f, 2.5f, 120));
    int deepest = 0;
    bool reset = false;
    onPump = [&] {
        deepest = std::max(deepest, acq->loopDepth());
        if (acq->blnWaitStartKey && !acq->blnStartKeyPressed) acq->keyPress('s');
        if (test->N() == 1 && !reset) {
            reset = true;
            acq->cmdResetAcquisition();
        }
        if (test->N() >= 2 && !zelkCOMM::gAbortRequested) acq->stopAcquisition();
    };
    ASSERT_TRUE(acq->enterAcquisitionTab(test));
    acq->startAcquisitionLoop();
    onPump = nullptr;
    EXPECT_TRUE(reset);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(test->N(), 2);
}

// Entering the tab arms the start timer; a loop the operator starts before it
// comes due (Reset) drops that start, and so does stopping the acquisition:
// coming due later it would start the loop again from inside whatever lets
// events run at that moment (a question box, the toolbar).
TEST_F(DissLoopTest, ALoopStartedOrStoppedByTheOperatorDropsThePendingStart) {
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"reset", [this] { acq->cmdResetAcquisition(); }},
        {"stop", [this] { acq->stopAcquisition(); }},
    };
    for (const auto& [name, press] : cases) {
        SCOPED_TRACE(name);
        useUnitPlaying(probesim::PressureScript::dissipation({20, 50, 80}, 6.0f, 2.5f, 120));
        ASSERT_TRUE(acq->enterAcquisitionTab(test));
        ASSERT_TRUE(view.startPending);
        onPump = [this] {
            if (acq->isLoopRunning() && digitalGuage::gSamplesInHistory >= 3)
                zelkCOMM::gAbortRequested = true;
        };
        press();
        onPump = nullptr;
        EXPECT_FALSE(view.startPending);
        EXPECT_FALSE(acq->isLoopRunning());
    }
}
