// The reading and calibration machines of DMT acquisition, driven by scripted
// pushes of the simulated unit on virtual time.
#include "DmtAcquisitionFixture.h"

using dmtacq::Box;
using probesim::Membrane;
using probesim::PressureScript;
using probesim::ProbeModel;

namespace {
// One depth as an operator works it: the blade pushed (membrane seated at
// 0.1 bar), inflated at 0.2 bar/s through A and B to `top`, vented
// at 1 bar/s, then at rest. The membrane's thresholds lie half a reading
// step beyond the values the crossing sample reads.
PressureScript depthCycle(float a, float b, float c, float top) {
    return PressureScript()
        .holdAt(0, 0.1f)
        .membrane(Membrane::soil(a - 0.005f, b - 0.005f, c + 0.005f))
        .hold(3.0)
        .rampTo((top - 0.1) / 0.2, top)
        .rampTo(top, 0.0f)
        .hold(10.0);
}
}  // namespace

class ReadingMachine : public DmtAcquisitionTest {};

TEST_F(ReadingMachine, TheWorkedCycleTakesABAndCAndStoresThemDepthByDepth) {
    acq->setPerformC(true);
    activate(depthCycle(3.20f, 5.10f, 0.80f, 5.30f));
    EXPECT_EQ(acq->text(Box::Z), "0.20");
    const auto steps = runUntil(
        [&] { return dmt->N() == 1 && acq->stateAcquisition == 0 && acq->text(Box::Z) == "0.40"; }, 60);
    EXPECT_EQ(states(steps), (std::vector<int16_t>{0, 10, 11, 20, 30, 31, 40, 50, 0}));
    // A shown at the lift-off, B above 1.05 A, C when the membrane seats again.
    EXPECT_EQ(steps[2].a, "3.20");
    EXPECT_EQ(steps[4].b, "5.10");
    EXPECT_EQ(steps[7].c, "0.80");
    // Confirmation of A, B and C each beep.
    EXPECT_EQ(operatorPrompter.beeps, 3);
    // Z, A and B stored at B, C at C; the file holds them.
    ASSERT_EQ(dmt->N(), 1);
    EXPECT_FLOAT_EQ(dmt->getZi(0), 0.2f);
    EXPECT_EQ(dmt->getAi(0), 320);
    EXPECT_EQ(dmt->getBi(0), 510);
    EXPECT_EQ(dmt->getCi(0), 80);
    cls_DmtTEST stored;
    stored.setDatPath(dmt->getDatPath());
    ASSERT_EQ(stored.loadFile(), 0);
    ASSERT_EQ(stored.N(), 1);
    EXPECT_EQ(stored.getCi(0), 80);
    ASSERT_EQ(acq->readingsRows().size(), 1u);
    EXPECT_EQ(acq->readingsRows()[0], (dmtacq::DmtAcquisition::GridRow{"0.20", "3.20", "5.10", "0.80"}));
    // The cycle ends 2 s after the C contact: next depth proposed, boxes empty.
    EXPECT_GE(steps[8].at - steps[7].at, 2.0);
    EXPECT_EQ(steps[8].z, "0.40");
    EXPECT_TRUE(acq->text(Box::A).empty() && acq->text(Box::C).empty());
    EXPECT_TRUE(operatorPrompter.shown.empty());
}

TEST_F(ReadingMachine, ThreeDepthsOfASounding) {
    activate(PressureScript::sounding(3));
    runUntil([&] { return dmt->N() == 3 && acq->stateAcquisition == 0; }, 200);
    ASSERT_EQ(dmt->N(), 3);
    const float z[] = {0.2f, 0.4f, 0.6f};
    const int16_t a[] = {200, 240, 280}, b[] = {320, 384, 448};
    for (int16_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(dmt->getZi(i), z[i]);
        EXPECT_EQ(dmt->getAi(i), a[i]);
        EXPECT_EQ(dmt->getBi(i), b[i]);
        EXPECT_EQ(dmt->getCi(i), 0);  // C readings off
    }
}

TEST_F(ReadingMachine, WithoutCReadingsTheVentedLineStartsTheNextDepth) {
    // Vented so fast that the line is at 0.02 bar before the next sample
    // shows the membrane seated.
    activate(PressureScript()
                 .holdAt(0, 0.1f)
                 .membrane(Membrane::soil(1.995f, 3.195f, -1))
                 .hold(3)
                 .rampTo(16.0, 3.3f)
                 .rampTo(1.0, 0.0f)
                 .hold(5));
    const auto steps = runUntil([&] { return dmt->N() == 1 && acq->stateAcquisition == 0; }, 40);
    EXPECT_EQ(states(steps), (std::vector<int16_t>{0, 10, 11, 20, 30, 31, 40, 0}));
    EXPECT_EQ(acq->text(Box::Z), "0.40");
    EXPECT_TRUE(operatorPrompter.shown.empty());
    EXPECT_EQ(dmt->getCi(0), 0);
}

TEST_F(ReadingMachine, ALiftOffWithinOneSecondOfArmingIsNoReading) {
    // Armed after 1 s of contact; lifted off half a second later.
    activate(PressureScript()
                 .holdAt(0, 0.1f)
                 .membrane(Membrane::soil(0.295f, 5, -1))
                 .hold(1.3)
                 .rampTo(0.2, 0.4f)
                 .hold(5));
    const auto steps = runUntil([] { return false; }, 6);
    EXPECT_EQ(states(steps), (std::vector<int16_t>{0, 10, 0}));
    for (const auto& s : steps) EXPECT_TRUE(s.a.empty());
}

TEST_F(ReadingMachine, AnAThatIsNotConfirmedIsDropped) {
    struct Case {
        const char* what;
        PressureScript script;
        std::vector<int16_t> states;
    };
    std::vector<Case> cases;
    // The line vented to 0 after the lift-off: reset after 1.2 s.
    cases.push_back({"vented",
                     PressureScript()
                         .holdAt(0, 0.1f)
                         .membrane(Membrane::soil(1.995f, 5, -1))
                         .hold(3)
                         .rampTo(9.5, 2.0f)
                         .rampTo(0.5, 0.0f)
                         .hold(5),
                     {0, 10, 11, 0}});
    // Between 0.05 and 0.5 bar the cycle waits: no reset, no confirmation.
    cases.push_back({"low",
                     PressureScript()
                         .holdAt(0, 0.1f)
                         .membrane(Membrane::soil(1.995f, 5, -1))
                         .hold(3)
                         .rampTo(9.5, 2.0f)
                         .rampTo(0.5, 0.3f)
                         .hold(5),
                     {0, 10, 11}});
    // The contact closes again before A is confirmed.
    cases.push_back({"closed",
                     PressureScript()
                         .holdAt(0, 0.1f)
                         .membrane(Membrane::soil(1.995f, 2.1f, -1))
                         .hold(3)
                         .rampTo(11, 2.3f)
                         .hold(5),
                     {0, 10, 11, 0}});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        activate(std::move(c.script));
        const auto steps = runUntil([] { return false; }, 20);
        EXPECT_EQ(states(steps), c.states);
        EXPECT_EQ(dmt->N(), 0);
        TearDown();
    }
    SetUp();
}

TEST_F(ReadingMachine, AContactClosingBelowOnePointZeroFiveAGivesNoB) {
    for (const bool withC : {true, false}) {
        SCOPED_TRACE(withC);
        SetUp();
        acq->setPerformC(withC);
        // A confirmed at 2.2 bar; the pressure eased back and the contact
        // closed at 2.05 bar, only 2.5 % above A.
        activate(PressureScript()
                     .holdAt(0, 0.1f)
                     .membrane(Membrane::soil(1.995f, 5, -1))
                     .hold(3)
                     .rampTo(9.5, 2.0f)
                     .rampTo(1.0, 2.2f)
                     .hold(1)
                     .rampTo(1.0, 2.05f)
                     .contactFixed(true)
                     .hold(3));
        const auto steps = runUntil([&] { return acq->stateAcquisition == (withC ? 31 : 50); }, 30);
        EXPECT_EQ(states(steps).back(), withC ? 31 : 50);
        EXPECT_TRUE(acq->text(Box::B).empty());
        // A stored alone at the depth.
        ASSERT_EQ(dmt->N(), 1);
        EXPECT_EQ(dmt->getAi(0), 200);
        EXPECT_EQ(dmt->getBi(0), 0);
        TearDown();
    }
    SetUp();
}

TEST_F(ReadingMachine, TheArmingThresholdFollowsTheStoredAReadings) {
    struct Case {
        std::vector<int16_t> storedA;  // kPa
        bool arms;                     // with the membrane seated at 2 bar
    };
    const std::vector<Case> cases = {{{}, false}, {{300}, true}, {{100, 150}, false}, {{100, 500}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedA.size());
        SetUp();
        for (size_t i = 0; i < c.storedA.size(); ++i) {
            dmt->addZABCtoData(0.2f * static_cast<float>(i + 1), c.storedA[i], c.storedA[i] + 100.0f, 0,
                               false);
        }
        activate(PressureScript().holdAt(0, 2.0f).membrane(Membrane::soil(9, 10, -1)).hold(10));
        const auto steps = runUntil([] { return false; }, 3);
        EXPECT_EQ(states(steps).back() == 10, c.arms);
        TearDown();
    }
    SetUp();
}

TEST_F(ReadingMachine, WithoutAutomaticSavingTheCycleWaitsAndTheVentWarningComesOnce) {
    acq->setPerformC(true);
    // Vented straight to 0 after B: no C contact on the way.
    activate(PressureScript()
                 .holdAt(0, 0.1f)
                 .membrane(Membrane::soil(1.995f, 3.195f, -1))
                 .hold(3)
                 .rampTo(16.0, 3.3f)
                 .rampTo(1.0, 0.0f)
                 .hold(5));
    acq->setAutoSave(false);
    const auto steps = runUntil([] { return false; }, 30);
    EXPECT_EQ(states(steps).back(), 40);
    ASSERT_EQ(operatorPrompter.shown.size(), 1u);
    EXPECT_EQ(operatorPrompter.shown[0].text, entry(5109));
    EXPECT_EQ(dmt->N(), 0);  // nothing stored without saving
    EXPECT_EQ(acq->text(Box::A), "2.00");
    EXPECT_EQ(acq->text(Box::B), "3.20");
}

class CalibrationMachine : public DmtAcquisitionTest {};

TEST_F(CalibrationMachine, DeltaAOnReleaseOfTheVacuumAndDeltaBUnderPressure) {
    // Free air, Delta A 0.15 bar, Delta B 0.40 bar; the operator steps the
    // pressure slowly across each value.
    PressureScript script;
    script.holdAt(0, 0.0f)
        .membrane(Membrane::freeAir(0.155f, 0.395f))
        .hold(2)
        .rampTo(1, -0.5f)
        .hold(1)
        .rampTo(1, -0.16f)
        .hold(1)
        .holdAt(1, -0.14f)
        .holdAt(2, 0.0f)
        .rampTo(1, 0.39f)
        .hold(1)
        .holdAt(1, 0.41f)
        .holdAt(5, 0.0f);
    activate(std::move(script));
    const auto steps = runWith([&] { acq->cmdPerformCalibration(); }, [] { return false; }, 16);
    EXPECT_EQ(digitalGuage::gGaugeMode, digitalGuage::kModeCalibration);
    EXPECT_EQ(states(steps), (std::vector<int16_t>{0, 1, 2, 0, 1, 0, 1}));
    // Each value is the mean of the last ten samples when the contact changed.
    EXPECT_EQ(acq->text(Box::DeltaA), "0.15");
    EXPECT_EQ(acq->text(Box::DeltaB), "0.39");
    EXPECT_EQ(operatorPrompter.beeps, 0);
    // Shown, not saved: the window has unsaved calibration values.
    EXPECT_TRUE(DMTGlobal::gAcquireDmtInUse);
    EXPECT_EQ(calibrations->N(), 0);
}
