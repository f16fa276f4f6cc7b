// The receivers' offset check before a strike of the newer generation.
#include "acquisition/seismic/SensorCheck.h"

#include "StrikeFixture.h"

using namespace SeismicAcq;
using probesim::Fault;
using probesim::ProbeModel;

namespace {
// The raw level the unit reports for an offset in counts.
int32_t raw(float offset) { return static_cast<int32_t>(512 + offset * 4); }
}  // namespace

TEST(SensorTolerance, EveryGainOfTheListHasItsTolerance) {
    // The lookup takes the gain itself, not its position in the list. The tolerance never falls as
    // the gain rises, and its step from 3 at 1000 to 4 at 1280 is what the later tolerance test
    // relies on.
    const std::pair<int32_t, float> cases[] = {
        {20, 1},    {40, 1},    {80, 1},    {100, 2},   {160, 2},   {200, 2},    {320, 3},
        {400, 3},   {500, 3},   {640, 3},   {800, 3},   {1000, 3},  {1280, 4},   {1600, 4},
        {2000, 5},  {2560, 5},  {3200, 5},  {5120, 8},  {6400, 8},  {10240, 10}, {20480, 15}};
    for (const auto& [gain, tolerance] : cases) EXPECT_FLOAT_EQ(toleranceBeforeStrike(gain), tolerance) << gain;
}

// Fixture with two sources of simulated levels: levelReplies is a queue used up measurement by
// measurement, and receiverLevels is the standing answer once the queue is empty.
class SensorCheckTest : public StrikeTest {
protected:
    void SetUp() override {
        StrikeTest::SetUp();
        identified(ProbeModel::newerGeneration());
    }
    // Queues one reply per pair of offsets. An offset of 0.75 becomes 512 + 3 = 515, so quarters
    // of a count survive the conversion to an integer.
    void levels(std::initializer_list<std::array<float, 2>> offsets) {
        for (const auto& o : offsets) sim.unit.levelReplies.push_back({raw(o[0]), raw(o[1])});
    }
};

TEST_F(SensorCheckTest, OffsetsWithinToleranceNeedNoAdjustment) {
    // -1.0 lies exactly on the tolerance of gain 20 and passes: the limit is inclusive and the
    // sign does not matter.
    levels({{0.75f, -1.0f}});
    const SensorCheckResult r = checkAdjustTaraturaSensori2(0);  // gain 20
    EXPECT_EQ(r.end, SensorCheckEnd::WithinTolerance);
    EXPECT_EQ(r.adjustments, 0);
    EXPECT_EQ(sent(), (std::vector<std::string>{"TT"}));
    EXPECT_EQ(sim.unit.commands[0].bytes, (std::vector<uint8_t>{'T', 'T', 0, 0, 200}));
}

TEST_F(SensorCheckTest, OneAdjustmentBringsTheOffsetsBack) {
    // One receiver beyond the limit is enough, here 1.25 against 1. The second pair answers the
    // measurement that follows the adjustment and ends the check.
    levels({{0.75f, 1.25f}, {0.5f, 0.5f}});
    const SensorCheckResult r = checkAdjustTaraturaSensori2(0);
    EXPECT_EQ(r.end, SensorCheckEnd::WithinTolerance);
    EXPECT_EQ(r.adjustments, 1);
    EXPECT_EQ(count("TT"), 2);
    EXPECT_EQ(count("TA"), 1);  // the adjustment at the strike's gain
}

TEST_F(SensorCheckTest, TenAdjustmentsAtMostWithoutAnEleventhMeasurement) {
    // A standing level does not react to adjustments, so the offset of 6 remains and the loop has
    // to stop by its own count. The result is StillOut without measuring the effect of the tenth
    // adjustment.
    sim.unit.receiverLevels = {raw(6), raw(0)};
    const SensorCheckResult r = checkAdjustTaraturaSensori2(10);  // gain 800, tolerance 3
    EXPECT_EQ(r.end, SensorCheckEnd::StillOut);
    EXPECT_EQ(r.adjustments, kMaxAdjustments);
    EXPECT_EQ(count("TT"), 10);
    EXPECT_EQ(count("TA"), 10);
}

TEST_F(SensorCheckTest, ToleranceFollowsTheGainOfTheStrike) {
    sim.unit.receiverLevels = {raw(3.5f), raw(0)};
    EXPECT_EQ(checkAdjustTaraturaSensori2(12).adjustments, 0);  // 1280: 4.0
    sim.unit.commands.clear();
    // The queued 3.5 is read first and exceeds the 3.0 of gain 1000. After the adjustment the
    // queue is empty and the standing zero offsets apply.
    sim.unit.levelReplies.push_back({raw(3.5f), raw(0)});
    sim.unit.receiverLevels = {raw(0), raw(0)};
    EXPECT_EQ(checkAdjustTaraturaSensori2(11).adjustments, 1);  // 1000: 3.0
}

TEST_F(SensorCheckTest, ASilentProbeEndsTheCheckAfterAFewFailedMeasurements) {
    fault(Fault::Silence, "TT");
    // Failed measurements have their own limit and lead to no adjustment, since there is no offset
    // to correct.
    const SensorCheckResult r = checkAdjustTaraturaSensori2(0);
    EXPECT_EQ(r.end, SensorCheckEnd::NoMeasurement);
    EXPECT_EQ(count("TT"), kMaxFailedMeasurements);

    // After Stop every measurement fails at once.
    sim.unit.clearFaults();
    sim.unit.commands.clear();
    // The fault is cleared first, so the failure can come only from the abort flag. The tiny
    // elapsed time shows that no reply was waited for. The flag is global and has to be lowered
    // again.
    zelkCOMM::gAbortRequested = true;
    const double before = sim.elapsed();
    EXPECT_EQ(checkAdjustTaraturaSensori2(0).end, SensorCheckEnd::NoMeasurement);
    EXPECT_LT(sim.elapsed() - before, 0.01);
    zelkCOMM::gAbortRequested = false;
}
