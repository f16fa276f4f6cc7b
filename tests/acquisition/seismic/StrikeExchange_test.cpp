// Strikes against the simulated unit on virtual time: the triggers, the
// download with its checks, the refusals, the abort and the probes that need
// particular care.
#include <algorithm>
#include <cmath>

#include "StrikeFixture.h"
#include "acquisition/CommandBytes.h"
#include "acquisition/seismic/SensorCheck.h"

using namespace SeismicAcq;
using probesim::Fault;
using probesim::ProbeModel;

namespace {
// The first of equal maxima wins, since max_element keeps the earliest, and an empty trace gives
// 0. The cast holds because the traces here have 700 samples, well inside int16_t.
int16_t peakIndex(const std::vector<float>& v) {
    return static_cast<int16_t>(std::distance(v.begin(), std::max_element(v.begin(), v.end())));
}
// The braces pick the range constructor here, because iterators do not convert to float, so each
// byte becomes one float of the same value, 0 to 255.
std::vector<float> asFloats(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
}  // namespace

// Runs strikeExchange directly, without the identification that acquireStrike does. Each test
// therefore calls identified() first, so that the globals name the probe model the simulator is
// playing.
class StrikeExchangeTest : public StrikeTest {
protected:
    // Starts each strike from an empty record, so samples of an earlier exchange in the same test
    // cannot satisfy a later comparison. The header takes its wave letter from the settings, which
    // keeps the two in agreement. The view and the result are members and carry over from one call
    // to the next.
    bool exchange(const AcquireSettings& s, StrikeOptions options = {}) {
        record = cls_SEISMOGRAM();
        fillSeismogramHeader(record, s, header("3.00", s.waveType == 1 ? "P" : "S"));
        return strikeExchange(record, s, view, options, result);
    }
    cls_SEISMOGRAM record;
    StrikeResult result;
};

TEST_F(StrikeExchangeTest, ImmediateTriggerRecordsAtOnceWithoutWaitWindow) {
    identified(ProbeModel::newerGeneration());
    // The first flag asks for the sensor check and the second for turning channel 2 round. With
    // both off, the exchange is the bare sequence of configuration, start and download.
    ASSERT_TRUE(exchange(settings(kTriggerImmediate), {false, false, true}));
    EXPECT_EQ(sent(), (std::vector<std::string>{"W0", "S", "D"}));
    EXPECT_EQ(view.calls, (std::vector<std::string>{"download", "close download"}));
    EXPECT_EQ(view.downloadSize, 700);
    // The index shown to the view counts from 1, so a complete channel of 700 samples ends at 700
    // and not at 699.
    EXPECT_EQ(view.lastIndex[0], 700);
    EXPECT_EQ(view.lastIndex[1], 700);
    EXPECT_EQ(record.vG1r(), asFloats(sim.unit.trace(1)));
    EXPECT_EQ(record.vG2r(), asFloats(sim.unit.trace(2)));
    EXPECT_TRUE(operatorPrompter.shown.empty());
}

TEST_F(StrikeExchangeTest, ExternalTriggerWaitsForTheBlowAndTheLowerReceiverHearsItLater) {
    identified(ProbeModel::newerGeneration());
    ASSERT_TRUE(exchange(settings(kTriggerExternal), {false, false, true}));
    EXPECT_EQ(view.calls, (std::vector<std::string>{"wait external", "close wait", "download", "close download"}));
    // The wave reaches receiver 2 by the extra path at the ground's velocity;
    // receiver 2 is sampled 100 us after receiver 1.
    const auto& g = sim.unit.ground;
    // The receivers lie half a spacing above and below the centre, and the hammer stands to the
    // side, so each path is the hypotenuse of depth and offset.
    const double spacing = sim.unit.receiverSpacing(), centre = g.bladeDepth - g.dCenters;
    const double path1 = std::hypot(centre - spacing / 2, g.hammerS);
    const double path2 = std::hypot(centre + spacing / 2, g.hammerS);
    // Worked with made-up values: a centre at 2.5 m, a spacing of 0.5 m, an offset of 1.4 m and
    // 180 m/s give paths of 2.650 and 3.086 m, so 2421 us. Less the 100 us of later sampling, 2321
    // us remain, about 11.6 samples of 200 us.
    const double delayUs = (path2 - path1) / g.velocityS * 1e6 - 100;
    // Peaks fall on whole samples, so the difference is a multiple of 200 us, and the tolerance is
    // one sample period.
    EXPECT_NEAR((peakIndex(record.vG2r()) - peakIndex(record.vG1r())) * 200.0, delayUs, 200);
    EXPECT_TRUE(operatorPrompter.shown.empty());
}

TEST_F(StrikeExchangeTest, AutomaticTriggerShowsItsHint) {
    identified(ProbeModel::newerGeneration());
    ASSERT_TRUE(exchange(settings(kTriggerAutomatic), {false, false, true}));
    EXPECT_EQ(view.calls.front(), "wait automatic");
}

TEST_F(StrikeExchangeTest, AbortEndsTheWaitAndResetsOnlyTheNewerProbe) {
    for (const auto& model : {ProbeModel::newerGeneration(), ProbeModel::olderGeneration()}) {
        sim.unit.commands.clear();
        identified(model);
        blowOnWait = false;
        // Replaces the fixture's operator, who would strike, with one who aborts. Clearing the
        // waiting flag first makes the stop happen once for each wait, although the pump runs
        // repeatedly.
        onPump = [this] {
            if (view.waiting) {
                view.waiting = false;
                zelkCOMM::stopExchange();
            }
        };
        EXPECT_FALSE(exchange(settings(kTriggerExternal), {false, false, true}));
        // Exactly one RES counts as a reset; a second one would read as none and fail for the
        // newer probe.
        const bool reset = count("RES") == 1;
        EXPECT_EQ(reset, model.isNewGeneration());
        EXPECT_FALSE(sentAny("D"));
        EXPECT_TRUE(operatorPrompter.shown.empty());
        // Without the reset the older unit is still recording after the abort, so the program's
        // wait is over while the unit's is not.
        EXPECT_EQ(sim.unit.mode(), model.isNewGeneration() ? probesim::Mode::Idle : probesim::Mode::Recording);
        // Ends the recording that the older model is left in, so that a pass does not hand its
        // state to the next one.
        sim.unit.switchOff(sim.elapsed());
    }
}

TEST_F(StrikeExchangeTest, RefusedConfigurationIsToldByItsCodeAndNothingIsStarted) {
    // Codes 1 and 2 each have a text of their own, while 7 stands for a code without one and gets
    // the general message, the same one a missing recording gives.
    const std::pair<int32_t, std::string> cases[] = {
        {1, entry(5101)}, {2, entry(2009)}, {7, Strings::getStringRange("413-417", 2)}};
    for (const auto& [code, text] : cases) {
        identified(ProbeModel::newerGeneration());
        // Cleared after the identification, so that the list checked below holds only what the
        // exchange itself sent.
        sim.unit.commands.clear();
        operatorPrompter.shown.clear();
        fault(Fault::Refuse, "W0", code, 1);
        EXPECT_FALSE(exchange(settings(kTriggerExternal)));
        EXPECT_EQ(sent(), (std::vector<std::string>{"W0"})) << code;
        // An assertion and not an expectation, because the next lines read the first prompt and
        // would index an empty vector.
        ASSERT_EQ(operatorPrompter.shown.size(), 1u) << code;
        EXPECT_EQ(operatorPrompter.shown[0].text, text);
        EXPECT_EQ(Prompt::iconOf(operatorPrompter.shown[0].style), Prompt::Exclamation);
    }
}

TEST_F(StrikeExchangeTest, NoRecordingWithinSevenSecondsSendsNoDownload) {
    identified(ProbeModel::newerGeneration());
    fault(Fault::Silence, "S");
    // Time is read from the simulator's clock, so the seven seconds are counted without the test
    // having to last that long.
    const double before = sim.elapsed();
    EXPECT_FALSE(exchange(settings(kTriggerImmediate), {false, false, true}));
    EXPECT_FALSE(sentAny("D"));
    EXPECT_GE(sim.elapsed() - before, 7.0);
    ASSERT_EQ(operatorPrompter.shown.size(), 1u);
    EXPECT_EQ(operatorPrompter.shown[0].text, Strings::getStringRange("413-417", 2));
    EXPECT_EQ(operatorPrompter.shown[0].title, entry(101));
}

TEST_F(StrikeExchangeTest, BadChecksumWarnsAndTheStrikeStaysRecorded) {
    identified(ProbeModel::newerGeneration());
    // The channel number selects whose checksum is spoilt: 1 spoils the first channel only, and 0
    // further down spoils both.
    fault(Fault::BadChecksum, "D", 1, 1);
    // A wrong checksum is a warning and not a failure: the exchange still returns true, and the
    // result carries the flag for the notes.
    ASSERT_TRUE(exchange(settings(kTriggerImmediate), {false, false, true}));
    EXPECT_TRUE(result.checksumFailed[0]);
    EXPECT_FALSE(result.checksumFailed[1]);
    ASSERT_EQ(operatorPrompter.shown.size(), 1u);
    EXPECT_EQ(operatorPrompter.shown[0].text, Strings::getStringReplaced(422, "1"));
    EXPECT_EQ(operatorPrompter.shown[0].title, entry(102));
    EXPECT_EQ(checksumNote(result), "[" + Strings::getStringReplaced(465, "1") + "]");

    fault(Fault::BadChecksum, "D", 0);
    ASSERT_TRUE(exchange(settings(kTriggerImmediate), {false, false, true}));
    // Failed channels are joined into one list inside a single pair of brackets, and a result
    // without failures gives an empty note, brackets included.
    EXPECT_EQ(checksumNote(result), "[" + Strings::getStringReplaced(465, "1, 2") + "]");
    EXPECT_EQ(checksumNote(StrikeResult{}), "");
}

TEST_F(StrikeExchangeTest, AUnitThatStopsInChannelTwoEndsTheStrikeAfterOneSecond) {
    identified(ProbeModel::newerGeneration());
    // The unit falls silent after 1001 bytes: the 700 samples of channel 1, the one byte that
    // follows them, and 300 samples of channel 2. That is why the last index of channel 2 is 300.
    fault(Fault::DropMidTransfer, "D", 700 + 1 + 300);
    const double before = sim.elapsed();
    EXPECT_FALSE(exchange(settings(kTriggerImmediate), {false, false, true}));
    // 50 ms before the configuration, 300 ms after it, the recording, then one second.
    EXPECT_NEAR(sim.elapsed() - before, 0.05 + 0.3 + sim.unit.recordingSeconds + 1.0, 0.02);
    EXPECT_EQ(view.lastIndex[1], 300);
    // A broken download ends with the window hidden, whereas a complete one ends with it closed.
    EXPECT_EQ(view.calls.back(), "hide download");
    ASSERT_EQ(operatorPrompter.shown.size(), 1u);
    EXPECT_EQ(operatorPrompter.shown[0].text, Strings::getStringRange("413-417", 2));
}

TEST_F(StrikeExchangeTest, ReversedSecondChannelIsTurnedRoundOnlyWhereAsked) {
    auto model = ProbeModel::newerGeneration();
    model.probeId = 867;
    identified(model);
    // The second flag asks for the turning. It has to come after the checksum test, because the
    // checksum belongs to the bytes as sent, and turned samples would no longer match it.
    ASSERT_TRUE(exchange(settings(kTriggerExternal), {false, true, true}));
    // The probe sends 255 - sample; the record holds what the receiver heard,
    // and the checksum over the bytes as sent is right.
    EXPECT_EQ(record.vG2r(), asFloats(sim.unit.trace(2)));
    EXPECT_TRUE(operatorPrompter.shown.empty());

    // With the flag off the same probe's samples stay as they were sent, so a sample heard as 100
    // is held as 155.
    ASSERT_TRUE(exchange(settings(kTriggerExternal), {false, false, true}));
    std::vector<float> mirrored;
    for (uint8_t b : sim.unit.trace(2)) mirrored.push_back(255.0f - b);
    EXPECT_EQ(record.vG2r(), mirrored);
}

TEST_F(StrikeExchangeTest, SensorsAreCheckedBeforeTheStrikeOnTheNewerGenerationOnly) {
    identified(ProbeModel::newerGeneration());
    ASSERT_TRUE(exchange(settings(kTriggerImmediate), {true, false, true}));
    // The check sits between the configuration and the start, so a strike is not yet being
    // recorded while the sensors are read.
    EXPECT_EQ(sent(), (std::vector<std::string>{"W0", "TT", "S", "D"}));

    sim.unit.commands.clear();
    ASSERT_TRUE(exchange(settings(kTriggerImmediate), {false, false, true}));
    EXPECT_FALSE(sentAny("TT"));

    identified(ProbeModel::olderGeneration());
    sim.unit.commands.clear();
    // The check is asked for here too; it is the probe's generation that leaves it out.
    ASSERT_TRUE(exchange(settings(kTriggerImmediate), {true, false, true}));
    EXPECT_FALSE(sentAny("TT"));
}

// A probe that does not report its offsets costs three tries, then the strike
// goes on with a warning.
TEST_F(StrikeExchangeTest, SilentSensorCheckGivesWayToTheStrike) {
    identified(ProbeModel::newerGeneration());
    fault(Fault::Silence, "TT");
    const double before = sim.elapsed();
    ASSERT_TRUE(exchange(settings(kTriggerImmediate), {true, false, true}));
    EXPECT_EQ(count("TT"), kMaxFailedMeasurements);
    // Allows about one second for each unanswered try and one more for the strike itself, so a
    // longer timeout or an extra round of tries shows up here.
    EXPECT_LT(sim.elapsed() - before, kMaxFailedMeasurements * 1.0 + 1.0);
    EXPECT_TRUE(sentAny("D"));
    // One warning covers all the failed tries; the operator is not told of each.
    ASSERT_EQ(operatorPrompter.shown.size(), 1u);
    EXPECT_EQ(operatorPrompter.shown[0].text, entry(466));
}

// Uses useUnit and not identified(), leaving it to acquireStrike to find out which unit and probe
// are on the line.
class AcquireStrikeTest : public StrikeTest {};

TEST_F(AcquireStrikeTest, AStrikeIdentifiesTheUnitAndGivesTheGroundsVelocity) {
    useUnit(ProbeModel::newerGeneration());
    float loggedAt = -1;
    DMTGlobal::gInclinometerSeen = true;
    gLogInclinationAtStrike = [&](float z) { loggedAt = z; };
    cls_SEISMOGRAM s;
    StrikeResult result;
    ASSERT_TRUE(acquireStrike(s, settings(kTriggerExternal), header("3.00"), view, {}, result));
    EXPECT_EQ(DMTGlobal::gProbeHardwareId, sim.unit.probeId);
    EXPECT_EQ(view.calls.back(), "plot");
    // The depth logged is 0.5 m less than the 3.00 of the header. The starting value of -1 would
    // remain if the hook were not called.
    EXPECT_FLOAT_EQ(loggedAt, 2.5f);
    EXPECT_FLOAT_EQ(s.sngDZG, 0.51f);  // the probe's own spacing, read at identification
    // The velocity comes out of the sampled traces, so it is compared within 3 % of the simulated
    // ground's and not exactly.
    EXPECT_NEAR(s.V(), sim.unit.ground.velocityS, 0.03 * sim.unit.ground.velocityS);
}

TEST_F(AcquireStrikeTest, CompressionWavesNeedAProbeWithTheirReceivers) {
    auto sOnly = ProbeModel::newerGeneration();
    // With this register value the probe counts as having no receivers for P waves, and the strike
    // is refused before the configuration is sent.
    sOnly.registers[10] = 2;
    useUnit(sOnly);
    cls_SEISMOGRAM s;
    StrikeResult result;
    EXPECT_FALSE(acquireStrike(s, settings(kTriggerExternal, "50", 1700, 1), header("3.00", "P"), view, {}, result));
    ASSERT_EQ(operatorPrompter.shown.size(), 1u);
    EXPECT_EQ(operatorPrompter.shown[0].text, entry(2041));
    EXPECT_FALSE(sentAny("W0"));

    // An older probe that was never identified (id 0) is not refused.
    auto old = ProbeModel::olderGeneration();
    old.probeId = 0;
    useUnit(old);
    DMTGlobal::initHardwareState();
    // Drops the refusal of the first probe, so that the last check sees only prompts of the
    // second.
    operatorPrompter.shown.clear();
    EXPECT_TRUE(acquireStrike(s, settings(kTriggerExternal, "50", 1700, 1), header("3.00", "P"), view,
                              {false, false, false}, result));
    EXPECT_TRUE(operatorPrompter.shown.empty());
}
