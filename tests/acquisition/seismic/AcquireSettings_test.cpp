// The acquisition settings and the 12 configuration bytes built from them.
#include "acquisition/seismic/AcquireSettings.h"

#include <gtest/gtest.h>

#include "StrikeFixture.h"
#include "acquisition/seismic/DepthGeometry.h"

using namespace SeismicAcq;

// The two codes select the multipliers of two stages, and the gain is 20 times both. Position 9
// gives codes 2 and 4, hence 20 x 4 x 8 = 640.
TEST(AcquireSettings, GainPositionsGiveTheirStageCodes) {
    struct Case {
        int index;
        uint8_t a1, a2;
        int32_t gain;
    };
    const Case cases[] = {{0, 0, 0, 20},   {3, 0, 3, 100},   {9, 2, 4, 640},    {11, 3, 5, 1000},
                          {15, 4, 6, 2560}, {18, 5, 7, 6400}, {20, 7, 7, 20480}};
    const int multiplier[8] = {1, 2, 4, 5, 8, 10, 16, 32};
    for (const Case& c : cases) {
        // 99 is no valid code, so a byte that was left unwritten would show up in the comparison.
        uint8_t a1 = 99, a2 = 99;
        ASSERT_TRUE(translateGain(c.index, a1, a2)) << c.index;
        EXPECT_EQ(a1, c.a1) << c.index;
        EXPECT_EQ(a2, c.a2) << c.index;
        EXPECT_EQ(20 * multiplier[a1] * multiplier[a2], c.gain) << c.index;
    }
    // Every position of the list names the gain the list shows.
    const auto gains = Global::samplingStepList();
    // This compares the product alone, and different pairs can share one: codes 0 and 2 give 80,
    // as do 1 and 1. The exact pairs are pinned by the table above.
    for (int i = 0; i < 21; ++i) {
        uint8_t a1 = 0, a2 = 0;
        translateGain(i, a1, a2);
        EXPECT_EQ(20 * multiplier[a1] * multiplier[a2], gains[static_cast<size_t>(i)]) << i;
    }
    // A position outside 0 to 20 is refused and both outputs keep what they held, so the caller's
    // initial values decide what is sent.
    uint8_t a1 = 4, a2 = 5;
    EXPECT_FALSE(translateGain(21, a1, a2));
    EXPECT_FALSE(translateGain(-1, a1, a2));
    EXPECT_EQ(a1, 4);
    EXPECT_EQ(a2, 5);
}

TEST(AcquireSettings, SamplingTimesGiveTheirTimingBytes) {
    const int32_t times[] = {50, 100, 150, 200, 250, 300, 400, 500, 600, 800, 1000};
    const uint8_t lsb[] = {1, 5, 0, 4, 0, 3, 0, 0, 3, 3, 0};
    const uint8_t msb[] = {0, 3, 8, 11, 16, 19, 27, 35, 42, 58, 73};
    // The three arrays run in parallel. Entry 3 says that 200 becomes the bytes 4 and 11, the same
    // pair that the configuration test expects.
    for (size_t i = 0; i < 11; ++i) {
        uint8_t l = 0, m = 0;
        ASSERT_TRUE(translateTs(times[i], l, m));
        EXPECT_EQ(l, lsb[i]);
        EXPECT_EQ(m, msb[i]);
    }
    uint8_t l = 7, m = 8;
    // 350 lies between two offered times and is refused, not rounded, with the outputs untouched.
    // Rounding is the work of closerTs_idx.
    EXPECT_FALSE(translateTs(350, l, m));
    EXPECT_EQ(l, 7);
    EXPECT_EQ(m, 8);
}

TEST(AcquireSettings, ClosestSamplingTimeGoesToTheLongerOnATie) {
    // 125 is as far from 100 as from 150 and takes index 2, the longer one, while 174 stays at 150
    // and 175 moves to 200. Values beyond either end take the end entry: 20 gives 0 and 2000 gives
    // 10.
    const std::pair<int32_t, int> cases[] = {{125, 2}, {2000, 10}, {20, 0}, {50, 0}, {174, 2},
                                             {175, 3}, {350, 6},   {900, 10}, {899, 9}};
    for (const auto& [ts, index] : cases) EXPECT_EQ(closerTs_idx(ts), index) << ts;
}

TEST(AcquireSettings, ListLookupFallsBackToTheFirstEntry) {
    const auto gains = gainTexts();
    // Index 0 means both "first entry" and "not found", so a caller cannot tell them apart. The
    // match is on the text, not the number: "1280.0" misses "1280".
    EXPECT_EQ(getIdx_byValue("321", gains), 0);
    EXPECT_EQ(getIdx_byValue("20", gains), 0);
    EXPECT_EQ(getIdx_byValue("1280", gains), 12);
    EXPECT_EQ(getIdx_byValue("1280.0", gains), 0);
}

TEST(AcquireSettings, DelaySliderRangeFollowsItsValue) {
    // The limit belongs to the smaller range: 150 still gives 200, and 151 switches to 500.
    EXPECT_EQ(trigDelayMaximum(150), 200);
    EXPECT_EQ(trigDelayMaximum(151), 500);
    EXPECT_EQ(trigDelayMaximum(0), 200);
}

TEST(AcquireSettings, SampleSliderRoundsHalvesToEven) {
    // A position stands for 100 samples above 700. 750 is 0.5 and goes to 0, 850 is 1.5 and goes
    // to 2, 1250 is 5.5 and goes to 6. The way back is therefore not exact: 750 returns as 700.
    const std::pair<int16_t, int> cases[] = {{1700, 10}, {700, 0}, {750, 0}, {850, 2}, {1250, 6}};
    for (const auto& [samples, position] : cases) EXPECT_EQ(sliderOfSamples(samples), position) << samples;
    EXPECT_EQ(samplesOfSlider(0), 700);
    EXPECT_EQ(samplesOfSlider(10), 1700);
}

TEST(AcquireSettings, ConfigurationBytesInTheOrderTheUnitReadsThem) {
    AcquireSettings s;
    s.gainIndex = 20;
    s.sensitivity = 17;
    s.delay = 300;
    s.samplingText = "200";
    s.shift = 100;
    s.triggerType = kTriggerExternal;
    s.waveType = 1;
    s.numSamples = 1700;
    // Two-byte numbers go low byte first: the delay 300 is 44 + 1 x 256 and the 1700 samples are
    // 164 + 6 x 256. Between them stand the timing pair 4 and 11, the shift 100, and the trigger
    // and wave types.
    const zelkCOMM::SeismicConfig expected = {7, 7, 17, 44, 1, 4, 11, 100, 1, 1, 164, 6};
    EXPECT_EQ(buildSeismicConfig(s), expected);

    // The delay, shift, trigger and wave type carry over from above, so their bytes must stay the
    // same although other fields fall back to 0. The 700 samples become 188 + 2 x 256.
    s.numSamples = 700;
    s.samplingText = "350";  // not offered: two zero bytes
    s.gainIndex = 21;        // no gain: the bytes stay 0
    s.sensitivity = 256;     // no byte
    const zelkCOMM::SeismicConfig fallback = {0, 0, 0, 44, 1, 0, 0, 100, 1, 1, 188, 2};
    EXPECT_EQ(buildSeismicConfig(s), fallback);

    // The configuration is global and also sets the length of the data block that is expected. The
    // reset at the end keeps it from reaching other tests.
    Set_AcquireSettings(s);
    EXPECT_EQ(zelkCOMM::gSeismicConfig, fallback);
    EXPECT_EQ(zelkCOMM::dataBlockLength(), 700);
    zelkCOMM::resetSeismicConfig();
}

TEST(AcquireSettings, WaveLettersAndDepthGeometry) {
    EXPECT_EQ(waveLabel("S"), "Vs");
    EXPECT_EQ(waveLabel("P"), "Vp");
    EXPECT_EQ(waveLabel(""), "");
    EXPECT_EQ(waveTypeOf("P"), 1);
    EXPECT_EQ(waveTypeOf("S"), 0);
    // Blade at 3 m, defaults of the compression waves.
    EXPECT_FLOAT_EQ(strikeDepth(3.0f, 0.5f), 2.5f);
    // The receivers lie half their spacing above and below the strike depth: 2.5 - 0.302 = 2.198
    // for the first and 2.5 + 0.302 = 2.802 for the second. bladeDepthOfReceiver has to undo
    // exactly this.
    EXPECT_NEAR(receiverDepth(3.0f, 0.5f, 0.604f, 1), 2.198f, 1e-6);
    EXPECT_NEAR(receiverDepth(3.0f, 0.5f, 0.604f, 2), 2.802f, 1e-6);
    EXPECT_NEAR(bladeDepthOfReceiver(2.198f, 0.5f, 0.604f, 1), 3.0f, 1e-6);
    EXPECT_NEAR(bladeDepthOfReceiver(2.802f, 0.5f, 0.604f, 2), 3.0f, 1e-6);
}

class StrikeHeaderTest : public StrikeTest {};

TEST_F(StrikeHeaderTest, HeaderFollowsTheSettingsAndTheGeneration) {
    struct Case {
        probesim::ProbeModel model;
        const char* ts;
        float delay2;
    };
    // On the newer generation the second channel's delay is half the sampling time, 100 for 200
    // and 75 for 150. On the older one it is 0.
    const Case cases[] = {{probesim::ProbeModel::newerGeneration(), "200", 100.0f},
                          {probesim::ProbeModel::newerGeneration(), "150", 75.0f},
                          {probesim::ProbeModel::olderGeneration(), "200", 0.0f}};
    for (const Case& c : cases) {
        // The generation is not an argument of fillSeismogramHeader, so the unit has to be
        // identified before the header is filled.
        identified(c.model);
        cls_SEISMOGRAM s;
        auto st = settings(kTriggerAutomatic, c.ts, 900, 1);
        st.shift = 120;
        st.sensitivity = 9;
        st.delay = 7;
        fillSeismogramHeader(s, st, header("3.00", "P"));
        EXPECT_FLOAT_EQ(s.sngDelayCh2, c.delay2) << c.ts;
        EXPECT_FLOAT_EQ(s.Z(), 2.5f);
        EXPECT_FLOAT_EQ(s.sngDZG, Global::gGeometry[2]);
        EXPECT_FLOAT_EQ(s.Gain(), 320.0f);
        EXPECT_FLOAT_EQ(s.sngDHammer, 1.6f);
        EXPECT_EQ(s.intN(), 900);
        // The trace already has its full length here, before a sample has been received.
        EXPECT_EQ(s.vG1r().size(), 900u);
        EXPECT_EQ(s.TrigDelay(), 7);
        EXPECT_EQ(s.LoopS(), 120);
        EXPECT_EQ(s.intSensTrig, 9);
        EXPECT_EQ(s.intTypeTrig, 0);
        EXPECT_EQ(s.intWaveType(), 1);
        EXPECT_EQ(s.strNotes, "blow");
        EXPECT_EQ(s.intSoftUp, c.model.unitFirmware);
        EXPECT_EQ(s.lngHardDown, c.model.probeId);
        EXPECT_FALSE(s.Data().empty());
    }
}
