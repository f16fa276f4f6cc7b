// The live pressure gauge against the simulated unit's pressure stream.
#include "acquisition/LiveGauge.h"

#include "SimulatedUnitFixture.h"
#include "acquisition/CommandBytes.h"
#include "base/AppSettings.h"

using namespace digitalGuage;
using probesim::Fault;
using probesim::Membrane;
using probesim::PressureScript;
using probesim::ProbeModel;

namespace {
struct CountingDisplay : GaugeDisplay {
    int cleared = 0, faces = 0, erased = 0, needles = 0, lamps = 0;
    void clearDial() override { ++cleared; }
    void drawDialFace() override { ++faces; }
    void eraseNeedle() override { ++erased; }
    void drawNeedle() override { ++needles; }
    void showBeeperLamp() override { ++lamps; }
};
}  // namespace

class LiveGaugeTest : public SimulatedUnitTest {
protected:
    void SetUp() override {
        SimulatedUnitTest::SetUp();
        gZOffset = 0.896666f;
        resetGauge();
        clearGaugeHistory();
        gPreviousSamplePair = {0, 0};
        gBeeperOnSince = gBeeperOffSince = 0;
        bindGaugeControls(&display);
    }
    void TearDown() override {
        releaseGaugeControls();
        SimulatedUnitTest::TearDown();
    }
    // The unit streaming the script from now on.
    void stream(PressureScript script) {
        useUnit(ProbeModel::newerGeneration());
        sim.unit.playScript(std::move(script));
        ASSERT_TRUE(connectGauge());
    }
    // Reads samples until the clock passes t (s since the stream started).
    void readUntil(double t) {
        while (sim.elapsed() < t) ASSERT_TRUE(readGaugeSample()) << "at " << sim.elapsed();
    }
    CountingDisplay display;
};

TEST_F(LiveGaugeTest, SamplesDecodeToTwoDecimalsOfA100BarScale) {
    struct Case {
        uint8_t high, low;
        float offset;
        float bar;
    };
    const std::vector<Case> cases = {
        {0x80, 0x00, 0.0f, 50.00f},
        {0x80, 0x01, 0.0f, 50.00f},
        {0x01, 0x00, 0.0f, 0.39f},
        {0xFF, 0xFF, 0.0f, 100.00f},
        {0x08, 0x00, 0.0f, 3.12f},  // 3.125: half to even
        {0x00, 0x01, 0.896666f, 0.0f - 0.896666f},
    };
    for (const Case& c : cases) {
        gZOffset = c.offset;
        EXPECT_FLOAT_EQ(samplePressure({c.high, c.low}), c.bar) << int(c.high) << "," << int(c.low);
    }
}

TEST_F(LiveGaugeTest, EachSampleEntersTheHistoryWithItsContactAndTheSmoothedPressureFollows) {
    stream(PressureScript().holdAt(0, 2.0f).membrane(Membrane::soil(5, 8, 1)).hold(10));
    ASSERT_TRUE(readGaugeSample());
    // The first sample's change is its whole pressure: the older entries are 0.
    EXPECT_NEAR(gGaugeHistory[0], 2.0f, 0.006f);
    EXPECT_FLOAT_EQ(gPressureChangeHistory[0], gGaugeHistory[0]);
    EXPECT_FLOAT_EQ(gBeeperHistory[0], 1.0f);  // seated: contact on
    EXPECT_TRUE(isBeeperOn(1));
    EXPECT_FLOAT_EQ(gSmoothedPressure, 0.3f * gGaugeHistory[0]);
    EXPECT_FLOAT_EQ(meanPressure(10), gGaugeHistory[0] / 10.0f);  // the empty entries count as 0
    for (int k = 0; k < 30; ++k) ASSERT_TRUE(readGaugeSample());
    EXPECT_NEAR(gSmoothedPressure, 2.0f, 0.01f);
    EXPECT_NEAR(meanPressure(10), 2.0f, 0.006f);
    EXPECT_NEAR(meanPressureChange(10), 0.0f, 0.001f);
    EXPECT_EQ(display.lamps, 31);
    EXPECT_GT(display.needles, 0);
}

TEST_F(LiveGaugeTest, ContactTimesAreTakenFromTheSamplesAlsoAcrossMidnight) {
    for (double startOfDay : {36000.0, 86399.2}) {
        SCOPED_TRACE(startOfDay);
        sim.setTimeOfDay(startOfDay);
        gBeeperOnSince = gBeeperOffSince = 0;
        clearGaugeHistory();
        // Contact off for 2 s, then on (lifted and then pushed to the stop).
        stream(
            PressureScript().holdAt(0, 1.0f).membrane(Membrane::soil(0.5f, 3, -1)).hold(2).holdAt(3, 4.0f));
        const double begin = sim.elapsed();
        while (sim.elapsed() - begin < 1.9) ASSERT_TRUE(readGaugeSample());
        EXPECT_TRUE(isBeeperOffFor(1.0));
        EXPECT_FALSE(isBeeperOnFor(0.0));
        while (!isBeeperOn(1)) ASSERT_TRUE(readGaugeSample());
        EXPECT_FALSE(isBeeperOffFor(0.0));
        EXPECT_FALSE(isBeeperOnFor(1.0));
        const double on = sim.elapsed();
        while (sim.elapsed() - on < 0.98) {
            ASSERT_TRUE(readGaugeSample());
            if (sim.elapsed() - on < 0.98) {
                EXPECT_FALSE(isBeeperOnFor(1.0));
            }
        }
        while (sim.elapsed() - on < 1.1) ASSERT_TRUE(readGaugeSample());
        EXPECT_TRUE(isBeeperOnFor(1.0));
        sim.unit.switchOff(sim.elapsed());
        zelkCOMM::stopExchange();
    }
}

TEST_F(LiveGaugeTest, RisingAndFallingAreTheMeanChangeOverTheHistory) {
    // 0.2 bar/s at 20 samples a second: 0.01 bar per sample.
    stream(PressureScript().holdAt(0, 1.0f).rampTo(5, 2.0f).rampTo(1, 0.0f));
    readUntil(2.0);
    EXPECT_TRUE(isPressureRising(0.005f));
    EXPECT_FALSE(isPressureRising(0.015f));
    EXPECT_FALSE(isPressureFalling(0.0f));
    readUntil(5.7);
    EXPECT_TRUE(isPressureFalling(0.05f));
    EXPECT_FALSE(isPressureFalling(0.15f));
}

TEST_F(LiveGaugeTest, TwoZeroBytesMeanNoSignalAndNeverReachTheHistory) {
    stream(PressureScript().holdAt(0, 1.0f).hold(1).noSignal(1).hold(2));
    readUntil(0.5);
    bool failed = false;
    while (sim.elapsed() < 2.0 && !failed) failed = !readGaugeSample();
    EXPECT_TRUE(failed);
    EXPECT_TRUE(gGaugeNoSignal);
    EXPECT_TRUE(zelkCOMM::lastExchangeOk());  // bytes came: not a time-out
    EXPECT_EQ(display.cleared, 1);
    EXPECT_NEAR(gGaugeHistory[0], 1.0f, 0.006f);
    // The unit stopped streaming; once the signal is back it streams again,
    // and the flag stays until the gauge is reset.
    EXPECT_EQ(sim.unit.mode(), probesim::Mode::Idle);
    sim.advance(1.5);
    ASSERT_TRUE(connectGauge());
    EXPECT_TRUE(readGaugeSample());
    EXPECT_TRUE(gGaugeNoSignal);
    resetGauge();
    EXPECT_FALSE(gGaugeNoSignal);
}

TEST_F(LiveGaugeTest, ATimeOutFailsTheSampleAndLeavesTheHistory) {
    stream(PressureScript().holdAt(0, 1.0f).hold(10));
    readUntil(0.5);
    sim.unit.switchOff(sim.elapsed());
    const float newest = gGaugeHistory[0];
    EXPECT_FALSE(readGaugeSample());
    EXPECT_TRUE(zelkCOMM::gRxTimedOut);
    EXPECT_FALSE(gGaugeNoSignal);
    EXPECT_FLOAT_EQ(gGaugeHistory[0], newest);
}

TEST_F(LiveGaugeTest, AStreamThatLostOneByteIsBroughtBackInStep) {
    // A ramp: the low byte changes at every sample, the high byte slowly.
    stream(PressureScript().holdAt(0, 1.0f).rampTo(20, 9.0f));
    readUntil(2.0);
    const int64_t next = sim.unit.streamBytesSent();
    sim.unit.droppedStreamBytes.insert(next + 20);  // a high byte, some samples from now
    bool wrong = false;
    for (int k = 0; k < 40; ++k) {
        ASSERT_TRUE(readGaugeSample());
        // The script's pressure at the newest sample, within the decoding step.
        const double expected = 1.0 + 0.4 * (sim.elapsed() - 0.05);
        if (std::abs(gGaugeHistory[0] - expected) > 0.1) wrong = true;
    }
    EXPECT_FALSE(wrong) << "a sample out of step was taken";
    EXPECT_NEAR(gGaugeHistory[0], 1.0 + 0.4 * (sim.elapsed() - 0.05), 0.1);
}

TEST_F(LiveGaugeTest, AJumpOfTheHighByteCostsFivePairsEvenWhenTheStreamIsInStep) {
    // A step of 2 bar: the high byte jumps by 5.
    stream(PressureScript().holdAt(0, 1.0f).hold(1.0).holdAt(2, 3.0f));
    readUntil(0.93);
    const auto consumedSoFar = [this] {
        return sim.unit.streamBytesSent() - static_cast<int64_t>(sim.unit.pending(sim.elapsed()));
    };
    const int64_t before = consumedSoFar();
    ASSERT_TRUE(readGaugeSample());
    ASSERT_TRUE(readGaugeSample());
    const int64_t consumed = consumedSoFar() - before;
    EXPECT_EQ(consumed, 2 * 2 + 5 * 2);
    EXPECT_NEAR(gGaugeHistory[0], 3.0f, 0.006f);
}

TEST_F(LiveGaugeTest, ZeroOffsetAveragesTheSamplesReceivedAndIsSaved) {
    struct Case {
        double secondsRead;  // after the history was cleared
        float reading;       // bar, steady
    };
    for (const Case c : {Case{2.0, 0.3f}, Case{0.1, 0.3f}}) {
        SCOPED_TRACE(c.secondsRead);
        gZOffset = 0.896666f;
        stream(PressureScript().holdAt(0, c.reading).hold(30));
        clearGaugeHistory();
        const double from = sim.elapsed();
        while (sim.elapsed() - from < c.secondsRead) ASSERT_TRUE(readGaugeSample());
        gZeroRequested = true;
        ASSERT_TRUE(readGaugeSample());
        EXPECT_FALSE(gZeroRequested);
        EXPECT_NEAR(gZOffset, 0.896666f + c.reading, 0.006f);
        EXPECT_EQ(Global::getSetting("DMT Acquisition", "ZOffset", ""),
                  Global::formatNumber(gZOffset, "0.0000"));
        readUntil(sim.elapsed() + 1.0);
        EXPECT_NEAR(gGaugeHistory[0], 0.0f, 0.006f);
        sim.unit.switchOff(sim.elapsed());
        zelkCOMM::stopExchange();
    }
}

TEST_F(LiveGaugeTest, TheScaleFollowsTheSmoothedPressure) {
    struct Case {
        int16_t mode;
        float p;
        float minimum, maximum, major;
    };
    const std::vector<Case> cases = {
        {0, 20.0f, -1.5f, 1.5f, 0.5f}, {1, 0.0f, 0, 10, 1},   {1, 9.49f, 0, 10, 1},
        {1, 9.5f, 0, 50, 10},          {2, 44.9f, 0, 50, 10}, {1, 45.0f, 0, 100, 10},
    };
    for (const Case& c : cases) {
        const GaugeScale s = scaleFor(c.mode, c.p);
        EXPECT_EQ(s.minimum, c.minimum) << c.mode << " " << c.p;
        EXPECT_EQ(s.maximum, c.maximum) << c.mode << " " << c.p;
        EXPECT_EQ(s.majorStep, c.major) << c.mode << " " << c.p;
    }
    // The face is drawn again only when the range changes.
    gScale = scaleFor(1, 0);
    gSmoothedPressure = 5;
    autoRangeScale();
    EXPECT_EQ(display.faces, 0);
    gSmoothedPressure = 12;
    autoRangeScale();
    EXPECT_EQ(display.faces, 1);
    EXPECT_EQ(gScale.maximum, 50);
}

TEST_F(LiveGaugeTest, TheNumbersFontFitsTheWidestNumberOfTheScale) {
    EXPECT_FLOAT_EQ(widestScaleNumber(scaleFor(0, 0)), -0.5f);
    EXPECT_FLOAT_EQ(widestScaleNumber(scaleFor(1, 0)), 10.0f);
    EXPECT_FLOAT_EQ(widestScaleNumber(scaleFor(1, 20)), 50.0f);
    EXPECT_FLOAT_EQ(widestScaleNumber(scaleFor(1, 50)), 100.0f);
}

TEST_F(LiveGaugeTest, DialGeometry) {
    const DialGeometry g = computeDialGeometry(6000, 5000);
    EXPECT_FLOAT_EQ(g.centreX, 3000);
    EXPECT_FLOAT_EQ(g.centreY, 2800);
    EXPECT_FLOAT_EQ(g.radius, 2075);
    EXPECT_EQ(g.arcWidth, 4);
    EXPECT_EQ(g.majorTickWidth, 3);
    EXPECT_EQ(g.midTickWidth, 2);
    EXPECT_EQ(g.minorTickWidth, 1);
    const GaugeScale s = scaleFor(1, 0);
    // The minimum down-left of the centre, the middle above it, the maximum down-right.
    EXPECT_FLOAT_EQ(dialAngle(s, 5), 135);
    EXPECT_NEAR(dialX(g, dialAngle(s, 0), 100), 3000 - 70.7107f, 0.01f);
    EXPECT_NEAR(dialY(g, dialAngle(s, 0), 100), 2800 + 70.7107f, 0.01f);
    EXPECT_NEAR(dialX(g, dialAngle(s, 5), 100), 3000, 0.01f);
    EXPECT_NEAR(dialY(g, dialAngle(s, 5), 100), 2700, 0.01f);
    EXPECT_NEAR(dialX(g, dialAngle(s, 10), 100), 3000 + 70.7107f, 0.01f);
    EXPECT_NEAR(dialY(g, dialAngle(s, 10), 100), 2800 + 70.7107f, 0.01f);
    // A picture narrower than high: the numbers beside the arc still fit.
    EXPECT_FLOAT_EQ(computeDialGeometry(4000, 5000).radius, 4000 / 2.62f);
}

TEST_F(LiveGaugeTest, ConnectingStartsTheStreamOnThePresentPortOnly) {
    useUnit(ProbeModel::newerGeneration());
    EXPECT_TRUE(connectGauge());
    EXPECT_EQ(sent(), (std::vector<std::string>{"TU", "P", "B"}));
    EXPECT_EQ(sim.unit.mode(), probesim::Mode::PressureStream);

    // No unit on the port: the operator is told, and no other port is tried.
    probesim::SimulatedLink silent;
    silent.unitPort = 3;
    zelkCOMM::initSerialLink(&silent, &silent);
    EXPECT_FALSE(connectGauge());
    EXPECT_EQ(silent.opens, 1);
    EXPECT_EQ(operatorPrompter.shown.back().text, entry(408) + blankLine() + entry(105));

    // A link the program let go of as it ends is no unit that does not
    // answer: nothing is told.
    const size_t told = operatorPrompter.shown.size();
    zelkCOMM::releaseSerialLink();
    EXPECT_FALSE(connectGauge());
    EXPECT_EQ(operatorPrompter.shown.size(), told);
    zelkCOMM::initSerialLink(&sim, &sim);
}

TEST_F(LiveGaugeTest, ARefusedPressureModeIsRetriedWhileTheUnitIsReady) {
    useUnit(ProbeModel::newerGeneration());
    fault(Fault::Refuse, "P", 0, 2);
    EXPECT_TRUE(connectGauge());
    EXPECT_EQ(sent(), (std::vector<std::string>{"TU", "P", "P", "RS", "P", "B"}));
    ASSERT_EQ(operatorPrompter.shown.size(), 1u);
    EXPECT_EQ(operatorPrompter.shown[0].text, entry(5100));
    EXPECT_EQ(display.cleared, 1);

    // Refused while the unit is not ready: given up.
    sim.unit.switchOff(sim.elapsed());
    sim.unit.unitReady = false;
    fault(Fault::Refuse, "P", 0, 2);
    EXPECT_FALSE(connectGauge());
    // An answer that is neither yes nor no.
    sim.unit.unitReady = true;
    fault(Fault::WrongMarker, "P", 0, 2);
    EXPECT_FALSE(connectGauge());
    EXPECT_EQ(operatorPrompter.shown.back().text, entry(5110));
    EXPECT_EQ(Prompt::iconOf(operatorPrompter.shown.back().style), Prompt::Exclamation);
}

// A unit that answers but keeps refusing (no signal on the line) would keep
// the operator in the question for ever: Cancel gives up, and nothing more is
// sent, not even the ready question, and no stream is started.
TEST_F(LiveGaugeTest, TheOperatorMayGiveUpAPressureModeTheUnitKeepsRefusing) {
    useUnit(ProbeModel::newerGeneration());
    fault(Fault::Refuse, "P");
    operatorPrompter.answers = {Prompt::Ok, Prompt::Cancel};
    EXPECT_FALSE(connectGauge());
    EXPECT_EQ(sent(), (std::vector<std::string>{"TU", "P", "P", "RS", "P", "P"}));
    ASSERT_EQ(operatorPrompter.shown.size(), 2u);
    for (const auto& r : operatorPrompter.shown) {
        EXPECT_EQ(r.text, entry(5100));
        EXPECT_EQ(r.style, Prompt::OkCancel);
    }
    EXPECT_EQ(sim.unit.mode(), probesim::Mode::Idle);
}
