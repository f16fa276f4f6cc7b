// The shell of DMT acquisition: activation, restarts of the loop, the reset and
// zero buttons, and what happens when the signal is lost.
#include "DmtAcquisitionFixture.h"
#include "acquisition/QuickTest.h"

using dmtacq::Box;
using probesim::Membrane;
using probesim::PressureScript;
using probesim::ProbeModel;

namespace {
PressureScript restingLine(double seconds = 60) {
    return PressureScript().holdAt(0, 0.1f).membrane(Membrane::soil(2, 3, -1)).hold(seconds);
}
}  // namespace

class AcquisitionShell : public DmtAcquisitionTest {};

TEST_F(AcquisitionShell, ActivationStartsInDmtModeWithTheNextDepthAndTheGrid) {
    dmt->addZABCtoData(0.2f, 150, 300, 0, false);
    dmt->addZABCtoData(0.4f, 160, 320, 0, false);
    digitalGuage::gGaugeMode = digitalGuage::kModeCalibration;
    acq->setAutoSave(false);
    activate(restingLine());
    EXPECT_EQ(digitalGuage::gGaugeMode, digitalGuage::kModeDmt);
    EXPECT_TRUE(acq->isAutoSaveOn());
    EXPECT_EQ(acq->text(Box::Z), "0.60");
    EXPECT_EQ(acq->readingsRows().size(), 2u);
    EXPECT_EQ(acq->text(Box::CurDeltaA), "0.15");
    EXPECT_EQ(view.timersArmed, 1);
    EXPECT_FALSE(view.gaugeShown);  // shown when the loop starts
    EXPECT_EQ(sim.unit.mode(), probesim::Mode::PressureStream);
    // The loop shows the gauge and reads samples.
    runUntil([] { return false; }, 1);
    EXPECT_TRUE(view.gaugeShown);
    EXPECT_NEAR(digitalGuage::gGaugeHistory[0], 0.1f, 0.006f);
}

TEST_F(AcquisitionShell, AnOlderUnitThatStreamsIsNotAskedAgain) {
    ProbeModel older = ProbeModel::olderGeneration();
    useUnit(older);
    ASSERT_TRUE(digitalGuage::connectGauge());  // streaming since before
    sim.waitUntilSent();
    const size_t before = sim.unit.commands.size();
    DMTGlobal::gUnitFirmware = older.unitFirmware;
    DMTGlobal::gProbeHardwareId = older.probeId;
    acq->attiva();
    EXPECT_EQ(sim.unit.commands.size(), before);
    EXPECT_EQ(view.timersArmed, 1);
}

TEST_F(AcquisitionShell, WithoutAVerticalNothingStarts) {
    dmt.reset();
    acq->attiva();
    EXPECT_EQ(view.timersArmed, 0);
    EXPECT_TRUE(sim.unit.commands.empty());
    acq->startAcquisitionLoop();
    EXPECT_FALSE(acq->isLoopRunning());
}

TEST_F(AcquisitionShell, ALostSignalStopsTheLoopAndSaysSo) {
    acq->setPerformC(true);
    activate(restingLine());
    acq->setText(Box::A, "3.20");
    int deepest = 0;
    runUntil(
        [&] {
            deepest = std::max(deepest, acq->loopDepth());
            if (sim.elapsed() > 2 && sim.unit.mode() != probesim::Mode::Idle)
                sim.unit.switchOff(sim.elapsed());
            return false;
        },
        10);
    ASSERT_EQ(operatorPrompter.shown.size(), 1u);
    EXPECT_EQ(operatorPrompter.shown[0].text, entry(5111) + blankLine() + entry(105));
    EXPECT_EQ(operatorPrompter.shown[0].title, entry(101));
    EXPECT_TRUE(acq->text(Box::A).empty());
    EXPECT_FALSE(acq->isLoopRunning());
    EXPECT_LT(sim.elapsed(), 5.0);  // stopped at the first silent second, not by the test
    EXPECT_EQ(deepest, 1);
}

TEST_F(AcquisitionShell, NoSignalRestartsTheAcquisition) {
    for (const bool newer : {true, false}) {
        SCOPED_TRACE(newer);
        SetUp();
        // Half a second without signal; the operator takes a second to read a message.
        activate(PressureScript()
                     .holdAt(0, 0.1f)
                     .membrane(Membrane::soil(2, 3, -1))
                     .hold(2)
                     .noSignal(0.5)
                     .hold(60),
                 newer ? ProbeModel::newerGeneration() : ProbeModel::olderGeneration());
        operatorPrompter.onBox = [this](const std::string&) { sim.advance(1.0); };
        const auto streamStarts = [this] {
            const auto names = sent();
            return std::count(names.begin(), names.end(), "B");
        };
        runUntil([&] { return streamStarts() == 2 && digitalGuage::gSamplesInHistory > 3; }, 20);
        // Reading again after the restart.
        EXPECT_TRUE(digitalGuage::gGaugeNoSignal);
        EXPECT_EQ(streamStarts(), 2);
        EXPECT_GT(digitalGuage::gSamplesInHistory, 3);
        // Only the older unit's operator is told of the lost signal itself
        // (under the warning title); a refused restart asks both to check the unit.
        size_t told = 0;
        for (const auto& r : operatorPrompter.shown) {
            EXPECT_EQ(r.text, entry(5100));
            if (r.title == entry(101)) ++told;
        }
        EXPECT_EQ(told, newer ? 0u : 1u);
        operatorPrompter.onBox = nullptr;
        TearDown();
    }
    SetUp();
}

TEST_F(AcquisitionShell, AModeButtonReplacesTheRunningLoopInsteadOfNestingIt) {
    activate(restingLine());
    int deepest = 0;
    bool switched = false;
    const auto steps = runUntil(
        [&] {
            deepest = std::max(deepest, acq->loopDepth());
            if (!switched && sim.elapsed() > 1) {
                switched = true;
                acq->cmdPerformCalibration();  // clicked while the loop waits for a byte
            }
            return switched && sim.elapsed() > 3;
        },
        10);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(digitalGuage::gGaugeMode, digitalGuage::kModeCalibration);
    // The calibration machine ran: the open contact near zero armed it.
    EXPECT_EQ(acq->stateAcquisition, dmtacq::kCalWaitOpen);  // the line rests seated: contact on
    EXPECT_FALSE(acq->isLoopRunning());
}

TEST_F(AcquisitionShell, ResetWaitsForAnOlderUnitToStopStreaming) {
    activate(restingLine(), ProbeModel::olderGeneration());
    operatorPrompter.onBox = [this](const std::string&) { sim.unit.switchOff(sim.elapsed()); };
    bool reset = false;
    runUntil(
        [&] {
            if (!reset && sim.elapsed() > 1.5) {
                reset = true;
                acq->cmdResetAcquisition();
            }
            return reset && sim.elapsed() > 6;
        },
        10);
    ASSERT_GE(operatorPrompter.shown.size(), 1u);
    EXPECT_EQ(operatorPrompter.shown[0].text, entry(105));
    // Started again afterwards: the unit streams, the loop reads.
    EXPECT_EQ(sim.unit.mode(), probesim::Mode::PressureStream);
    EXPECT_EQ(sim.unit.commandNames().back(), "B");
}

// An older unit cannot be stopped by command. The operator who cannot switch
// it off gives up waiting: the reset asks nothing more of the unit, and the
// window still starts its loop from a mode button.
TEST_F(AcquisitionShell, TheOperatorMayGiveUpAResetWhileTheUnitKeepsStreaming) {
    activate(restingLine(), ProbeModel::olderGeneration());
    operatorPrompter.answers = {Prompt::Ok, Prompt::Cancel};
    // Should the reset not let go, the unit is switched off at the fifth box,
    // so that it ends all the same.
    operatorPrompter.onBox = [this](const std::string&) {
        if (operatorPrompter.shown.size() == 5) sim.unit.switchOff(sim.elapsed());
    };
    bool looped = false;
    onPump = [&] {
        if (!acq->isLoopRunning()) return;
        looped = true;
        zelkCOMM::gAbortRequested = true;
    };
    const size_t commands = sim.unit.commands.size();
    acq->cmdResetAcquisition();
    onPump = nullptr;
    EXPECT_FALSE(looped);
    ASSERT_EQ(operatorPrompter.shown.size(), 2u);
    for (const auto& r : operatorPrompter.shown) {
        EXPECT_EQ(r.text, entry(105));
        EXPECT_EQ(r.style, Prompt::OkCancel + Prompt::Exclamation);
    }
    EXPECT_EQ(sim.unit.commands.size(), commands);
    EXPECT_EQ(sim.unit.mode(), probesim::Mode::PressureStream);

    runWith([this] { acq->cmdPerformDMTReadings(); }, [] { return digitalGuage::gSamplesInHistory >= 5; }, 5);
    EXPECT_GE(digitalGuage::gSamplesInHistory, 5);
    EXPECT_NEAR(digitalGuage::gGaugeHistory[0], 0.1f, 0.006f);
}

// Given up while pressed inside the running loop (as the button is), the reset
// leaves that loop reading what the unit still sends.
TEST_F(AcquisitionShell, AResetGivenUpInsideTheLoopLeavesItReading) {
    activate(restingLine(), ProbeModel::olderGeneration());
    operatorPrompter.answers = {Prompt::Cancel};
    operatorPrompter.onBox = [this](const std::string&) {
        if (operatorPrompter.shown.size() == 5) sim.unit.switchOff(sim.elapsed());
    };
    bool pressed = false;
    double givenUpAt = 0;
    runUntil(
        [&] {
            if (!pressed && sim.elapsed() > 1.5) {
                pressed = true;  // the reset's own waits run this again
                acq->cmdResetAcquisition();
                givenUpAt = sim.elapsed();
            }
            return givenUpAt > 0 && sim.elapsed() > givenUpAt + 3 && acq->isLoopRunning();
        },
        10);
    ASSERT_EQ(operatorPrompter.shown.size(), 1u);
    EXPECT_GT(sim.elapsed(), givenUpAt + 3);
    EXPECT_EQ(digitalGuage::gSamplesInHistory, digitalGuage::gHistoryLength);
    EXPECT_NEAR(digitalGuage::gGaugeHistory[0], 0.1f, 0.006f);
}

// The loop armed at activation starts 500 ms later from its timer. A button
// that starts a loop drops that start as it begins: coming due inside the
// button's own waits for the unit, or afterwards, it would start the loop
// from inside whatever waits for events at that moment.
TEST_F(AcquisitionShell, ALoopStartedByAButtonDropsTheStartArmedAtActivation) {
    const std::vector<std::pair<const char*, std::function<void()>>> buttons = {
        {"calibration", [this] { acq->cmdPerformCalibration(); }},
        {"DMT readings", [this] { acq->cmdPerformDMTReadings(); }},
        {"reset", [this] { acq->cmdResetAcquisition(); }},
    };
    for (const auto& [name, press] : buttons) {
        SCOPED_TRACE(name);
        activate(restingLine());
        ASSERT_TRUE(view.startPending);
        bool looped = false, pendingInAWait = false;
        runWith(
            press,
            [&] {
                pendingInAWait = pendingInAWait || view.startPending;
                looped = looped || acq->isLoopRunning();
                return looped;
            },
            5);
        EXPECT_TRUE(looped);
        EXPECT_FALSE(pendingInAWait);
        EXPECT_FALSE(view.startPending);
    }
}

TEST_F(AcquisitionShell, TheZeroButtonNeedsAStreamingUnit) {
    activate(restingLine());
    acq->cmdZeroOffset();
    EXPECT_EQ(view.zeroDialogs, 1);
    EXPECT_TRUE(operatorPrompter.shown.empty());

    // A silent unit: the operator is told, a connection is tried, and the
    // operator may give up.
    sim.unit.switchOff(sim.elapsed());
    sim.unitPort = 9;
    operatorPrompter.answers = {Prompt::Ok, Prompt::Ok, Prompt::Cancel};
    acq->cmdZeroOffset();
    EXPECT_EQ(view.zeroDialogs, 1);
    EXPECT_EQ(operatorPrompter.shown[0].text, entry(105));
    EXPECT_EQ(operatorPrompter.shown.back().text, entry(105));
}

// The signal lost between A and B: nothing of the reading is stored yet, so A
// stays in its box and the operator learns that B is missing, whether the
// unit falls silent (the loop stops) or sends no signal for a while (the loop
// starts again on its own).
TEST_F(AcquisitionShell, AReadingCutShortAfterAKeepsAAndSaysThatBIsMissing) {
    for (const bool silent : {true, false}) {
        SCOPED_TRACE(silent ? "unit silent" : "no signal");
        SetUp();
        // Seated, then inflated at 0.2 bar/s: A at 2.00 bar, confirmed, and
        // the signal lost at 2.5 bar, well before B at 5 bar.
        PressureScript script =
            PressureScript().holdAt(0, 0.1f).membrane(Membrane::soil(1.995f, 5, -1)).hold(3).rampTo(12, 2.5f);
        if (!silent) script.noSignal(0.5);
        activate(script.hold(60));
        operatorPrompter.shown.clear();
        // The operator takes a second to read a message.
        operatorPrompter.onBox = [this](const std::string&) { sim.advance(1.0); };
        const auto streamStarts = [this] {
            const auto names = sent();
            return std::count(names.begin(), names.end(), "B");
        };
        int16_t before = -1;
        const double begin = sim.elapsed();
        runUntil(
            [&] {
                if (silent && sim.elapsed() - begin > 16 && sim.unit.mode() != probesim::Mode::Idle) {
                    before = acq->stateAcquisition;
                    sim.unit.switchOff(sim.elapsed());
                }
                if (!silent && sim.elapsed() - begin < 15) before = acq->stateAcquisition;
                return !silent && streamStarts() >= 2 && digitalGuage::gSamplesInHistory > 3;
            },
            30);
        EXPECT_EQ(before, dmtacq::kAConfirmed);
        EXPECT_EQ(acq->text(Box::A), "2.00");
        EXPECT_TRUE(acq->text(Box::B).empty());
        EXPECT_EQ(dmt->N(), 0);
        const std::string missing = Strings::getStringReplaced(6810, "0.20");
        ASSERT_EQ(operatorPrompter.shown.size(), 1u) << ::testing::PrintToString(operatorPrompter.shown);
        EXPECT_EQ(operatorPrompter.shown[0].text,
                  silent ? entry(5111) + blankLine() + entry(105) + blankLine() + missing : missing);
        EXPECT_EQ(operatorPrompter.shown[0].title, entry(101));
        // Without a signal for a while the loop reads again, A still shown.
        EXPECT_EQ(streamStarts(), silent ? 1 : 2);
        operatorPrompter.onBox = nullptr;
        TearDown();
    }
    SetUp();
}

// The options reached from inside the loop's wait for a byte: the quick test
// drives the unit on its own, and a port change moves the link. The loop
// below reads nothing of their replies and ends without telling of a lost
// signal when it resumes; nothing was lost, the link was taken from it.
TEST_F(AcquisitionShell, TheQuickTestOrAPortChangeUnderTheLoopEndItQuietly) {
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"quick test",
         [this] {
             // The unit stopped streaming, so the test runs.
             sim.unit.switchOff(sim.elapsed());
             EXPECT_TRUE(QuickTest::runQuickTest({}));
         }},
        {"port change",
         [] {
             EXPECT_TRUE(zelkCOMM::changePort(2));
             EXPECT_TRUE(zelkCOMM::changePort(1));
         }},
    };
    for (const auto& [name, act] : cases) {
        SCOPED_TRACE(name);
        SetUp();
        activate(restingLine());
        bool acted = false;
        runUntil(
            [&, act = act] {
                if (!acted && sim.elapsed() > 1) {
                    acted = true;
                    act();
                }
                return false;
            },
            10);
        EXPECT_TRUE(acted);
        EXPECT_FALSE(acq->isLoopRunning());
        EXPECT_FALSE(zelkCOMM::isLinkHeld());
        for (const auto& r : operatorPrompter.shown) ADD_FAILURE() << "told: " << r.text;
        // Started again from a button, the loop reads the unit.
        runWith([this] { acq->cmdPerformDMTReadings(); }, [] { return digitalGuage::gSamplesInHistory >= 5; },
                5);
        EXPECT_GE(digitalGuage::gSamplesInHistory, 5);
        TearDown();
    }
    SetUp();
}
