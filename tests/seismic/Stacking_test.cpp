/*
 * Checks how recorded shots are cloned, stacked and measured, and how their channels are copied or
 * inverted. Records are mostly built from short sample lists, so the expected figures can be
 * worked out by hand. Adding a shot uses the means each record holds at that moment, and those
 * means change when prepareForEvalv runs, not when the samples do. The order of cloning, preparing
 * and adding therefore decides the level of the stack. Refused operations are checked through the
 * messages collected in prompter.
 */
#include <cmath>
#include <string>
#include <vector>

#include "seismic/SeismicTestSupport.h"
#include "seismic/Seismogram.h"
#include "support/TestSupport.h"

namespace {
class Stacking : public ZelkTest {};

// Builds a record sampled every 100 microseconds, with its means already computed. The length of
// g1 sets the sample count, and g2 needs at least as many values because the indexing is
// unchecked.
cls_SEISMOGRAM shot(float gain, const std::vector<float>& g1, const std::vector<float>& g2) {
    cls_SEISMOGRAM rec = SeismicTest::makeRecord(
        static_cast<int16_t>(g1.size()), 100, [&](int i) { return g1[static_cast<size_t>(i)]; },
        [&](int i) { return g2[static_cast<size_t>(i)]; });
    rec.Gain(gain);
    return rec;
}

// With equal gains the scale is 1 and both deviations from the mean are the same, so halving their
// sum gives back each sample.
TEST_F(Stacking, ShotOntoAnIdenticalCopyIsUnchanged) {
    const cls_SEISMOGRAM a = SeismicTest::delayedWavelet(400, 100, 10);
    cls_SEISMOGRAM b = a;
    ASSERT_TRUE(b.addTracks(a));
    EXPECT_EQ(b.vG1r(), a.vG1r());
    EXPECT_EQ(b.vG2r(), a.vG2r());
}

// The scale is 40 / 80 = 0.5. For the first upper sample, (10 - 25) x 0.5 = -7.5 and 100 - 115 =
// -15; half their sum is -11.25, which on 115 gives 103.75. Removing the other shot's mean first
// keeps its level out of the stack.
TEST_F(Stacking, OtherShotIsScaledToThisGainAndAveragedPairwise) {
    cls_SEISMOGRAM stack = shot(40, {100, 120, 140, 100}, {50, 50, 50, 50});    // means 115, 50
    const cls_SEISMOGRAM other = shot(80, {10, 30, 50, 10}, {60, 20, 60, 20});  // means 25, 40
    ASSERT_TRUE(stack.addTracks(other));
    // ((other - its mean) x 0.5 + (own - own mean)) / 2 + own mean.
    EXPECT_EQ(stack.vG1r(), (std::vector<float>{103.75f, 118.75f, 133.75f, 103.75f}));
    EXPECT_EQ(stack.vG2r(), (std::vector<float>{55, 45, 55, 45}));
    EXPECT_EQ(stack.mediaG1r(), 115.0f);  // the statistics wait for prepareForEvalv
}

// A clone holds mean 0 until it is prepared, so its own samples enter the sum uncentred while the
// added shot loses its mean of 30. The first sample becomes (100 + 20 - 30) / 2 = 45, and the mean
// falls from 115 to 57.5.
TEST_F(Stacking, CloneThenAddWithoutPreparingHalvesTheLevel) {
    const cls_SEISMOGRAM a = shot(80, {100, 120, 140, 100}, {10, 20, 30, 40});
    const cls_SEISMOGRAM b = shot(80, {20, 40, 20, 40}, {5, 5, 5, 5});
    cls_SEISMOGRAM stack;
    stack.cloneSeismogram(a);
    EXPECT_EQ(stack.mediaG1r(), 0.0f);
    ASSERT_TRUE(stack.addTracks(b));
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(stack.vG1r()[i], (a.vG1r()[i] + b.vG1r()[i] - 30) / 2);
    stack.prepareForEvalv();
    EXPECT_EQ(stack.mediaG1r(), a.mediaG1r() / 2);
}

// The file number and processing settings are given to the source first, so that defaults in the
// clone show they were left behind.
TEST_F(Stacking, CloneCopiesHeaderAndChannelsButNotTheProcessing) {
    cls_SEISMOGRAM a = SeismicTest::delayedWavelet(400, 100, 10);
    a.TrigDelay(3);
    a.intFilenumber = 7;
    a.setDefaultElabParametersVs();
    cls_SEISMOGRAM b;
    b.cloneSeismogram(a);
    EXPECT_EQ(b.Gain(), a.Gain());
    EXPECT_EQ(b.TrigDelay(), 3);
    EXPECT_EQ(b.vG1r(), a.vG1r());
    EXPECT_EQ(b.intN(), a.intN());
    EXPECT_EQ(b.intFilenumber, 0);
    EXPECT_EQ(b.get_elabString(), "6;0;-1");
    EXPECT_FALSE(b.isDelayEvaluated());
}

// The added shot must cover the stack's samples, and its gain divides the scale, so it cannot be
// 0. Each refusal returns false, shows one message and leaves the stack's samples as they were.
TEST_F(Stacking, StackingRefusesAShorterOrGainlessShot) {
    cls_SEISMOGRAM stack = shot(80, {1, 2, 3}, {1, 2, 3});
    cls_SEISMOGRAM shorter = shot(80, {1, 2}, {1, 2});
    cls_SEISMOGRAM gainless = shot(80, {4, 5, 6}, {4, 5, 6});
    gainless.Gain(0);
    EXPECT_FALSE(stack.addTracks(shorter));
    EXPECT_FALSE(stack.addTracks(gainless));
    EXPECT_EQ(stack.vG1r(), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(prompter.shown.size(), 2u);
}

// How far the wave moves a trace, in steps of the converter: a shot's swing
// in counts; a stack's swing in its counts over the step of the converter in
// those counts, each shot's step scaled to the stack's gain and averaged as
// its samples are. A shot at gain 20 moving its channels by 6 and 1 counts,
// one at gain 200 by 60 and 10: stacked in either order, each channel swings
// as far as the steps of the gain-200 shot and the weight of the gain-20 one
// allow (6 counts of gain 20 over a step of (1 + 0.1) / 2 counts).
TEST_F(Stacking, ASwingIsCountedInStepsOfTheConverterWhateverTheShotsGains) {
    const cls_SEISMOGRAM weak = shot(20, {128, 134, 122, 128}, {128, 129, 127, 128});
    const cls_SEISMOGRAM strong = shot(200, {128, 188, 68, 128}, {128, 138, 118, 128});
    // The stack is not prepared after cloning, so its stored mean is still 0 while its samples lie
    // around 64. The swing expected below has to come from the samples themselves.
    const auto stacked = [](const cls_SEISMOGRAM& first, const cls_SEISMOGRAM& second) {
        cls_SEISMOGRAM stack;
        stack.cloneSeismogram(first);
        EXPECT_TRUE(stack.addTracks(second));
        return stack;
    };
    struct Case {
        const char* name;
        cls_SEISMOGRAM record;
        float upper, lower;  // steps
    };
    // With the gain-200 shot first, the weak one is scaled by 10: its swing of 6 becomes 60, and
    // the step is (10 + 1) / 2 = 5.5 counts. 60 / 5.5 equals 6 / 0.55, so the order does not
    // matter.
    const Case cases[] = {
        {"the gain-20 shot", weak, 6, 1},
        {"the gain-200 shot", strong, 60, 10},
        {"gain 20, then gain 200", stacked(weak, strong), 6 / 0.55f, 1 / 0.55f},
        {"gain 200, then gain 20", stacked(strong, weak), 60 / 5.5f, 10 / 5.5f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.record.converterSwing(1), c.upper) << c.name;
        EXPECT_FLOAT_EQ(c.record.converterSwing(2), c.lower) << c.name;
        EXPECT_EQ(c.record.converterSwing(3), 0.0f) << c.name;
    }
    // A record without samples has no swing, and neither has a channel other than 1 and 2, as
    // checked above.
    EXPECT_EQ(cls_SEISMOGRAM().converterSwing(1), 0.0f);
}

TEST_F(Stacking, ChannelOperations) {
    cls_SEISMOGRAM rec = shot(80, {1, 2, 3}, {7, 8, 9});
    // The source comes first, then the destination. Despite the name, the source channel keeps its
    // samples.
    rec.moveTrace(2, 1);
    EXPECT_EQ(rec.vG1r(), rec.vG2r());
    EXPECT_EQ(rec.mediaG1r(), 2.0f);  // stale until prepareForEvalv
    rec.prepareForEvalv();
    EXPECT_EQ(rec.mediaG1r(), 8.0f);

    const cls_SEISMOGRAM source = shot(80, {10, 20, 30}, {40, 50, 60});
    rec.copyTrace(source, 1, 2);
    EXPECT_EQ(rec.vG2r(), (std::vector<float>{10, 20, 30}));
    // Each sample s becomes 255 - s, so 10 turns into 245 and a second inversion restores the
    // trace.
    rec.invertChannel2();
    EXPECT_EQ(rec.vG2r(), (std::vector<float>{245, 235, 225}));
    rec.invertChannel2();
    EXPECT_EQ(rec.vG2r(), (std::vector<float>{10, 20, 30}));

    rec.copyTrace(source, 3, 1);
    EXPECT_EQ(rec.vG1r(), (std::vector<float>{7, 8, 9}));  // no source: unchanged
    rec.moveTrace(1, 0);
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].text, "Incorrect Source");
    EXPECT_EQ(prompter.shown[1].text, "Incorrect Destination");
}

// The first-channel mean takes in all six samples, 710 / 6, while its extremes come from samples 3
// to 5. The 0 and 250 at the start would otherwise be the minimum and maximum. The filter code
// sets the warm-up, so it must be chosen before preparing.
TEST_F(Stacking, PreparingCountsWarmUpSamplesInTheSumsOnly) {
    cls_SEISMOGRAM rec;
    rec.intN(6);
    rec.vG1r({0, 250, 100, 110, 120, 130});
    rec.vG2r({255, 5, 100, 100, 100, 100});
    rec.elab_filterCode = 3;  // warm-up 2: samples 0..2 are no extremes
    rec.prepareForEvalv();
    EXPECT_FLOAT_EQ(rec.mediaG1r(), 710.0f / 6);
    EXPECT_EQ(rec.minG1R(), 110.0f);
    EXPECT_EQ(rec.maxG1R(), 130.0f);
    EXPECT_EQ(rec.minG2R(), 100.0f);
    EXPECT_EQ(rec.maxG2F(), -100000.0f);
}

// The two receivers lie half of sngDZG above and below Z: 10 - 0.25 and 10 + 0.25. A filter with a
// frequency fills the first field of the processing string as code and frequency, leaving the
// other fields alone.
TEST_F(Stacking, ReceiverDepthsAndFilterChoice) {
    cls_SEISMOGRAM rec;
    rec.Z(10);
    rec.sngDZG = 0.5f;
    EXPECT_EQ(rec.ZSensor(1), 9.75f);
    EXPECT_EQ(rec.ZSensor(2), 10.25f);
    EXPECT_EQ(rec.ZSensor(3), 0.0f);
    rec.setFilter(2, 150);
    EXPECT_EQ(rec.get_elabString(), "2,150;0;-1");
}

TEST_F(Stacking, DominantFrequencyFromMeanCrossings) {
    std::vector<float> sine(200), flat(200, 128.0f);
    // One period is 20 samples of 100 microseconds, or 2 ms, hence 500 Hz. The half-sample shift
    // keeps samples off the mean itself, so each crossing falls between two samples. The flat
    // channel never crosses its mean and gives 0.
    for (size_t i = 0; i < sine.size(); ++i)
        sine[i] = static_cast<float>(128 + 50 * std::sin(2 * M_PI * (i + 0.5) / 20));
    const cls_SEISMOGRAM rec = shot(80, sine, flat);
    EXPECT_NEAR(rec.Evaluate_Frequency(1), 500.0, 1e-3);
    EXPECT_EQ(rec.Evaluate_Frequency(2), 0.0);
    EXPECT_EQ(rec.Evaluate_Frequency(3), 0.0);
}
TEST_F(Stacking, TriggerDescriptionNamesTheTriggerAndItsSetting) {
    struct Case {
        int16_t type;
        std::string text;
    };
    cls_SEISMOGRAM rec;
    rec.LoopS(200);
    rec.intSensTrig = 3;
    rec.TrigDelay(-12);
    // One record serves all the cases, so its loop, sensitivity and delay stay set throughout and
    // the type alone picks which of them appear. Types outside 0 to 2 give an empty text.
    for (const Case& c : {Case{0, "Autotrigger (200,3)"}, Case{1, "External (-12)"}, Case{2, "Immediate"},
                          Case{3, ""}, Case{-1, ""}}) {
        rec.intTypeTrig = c.type;
        EXPECT_EQ(SeismogramAccess::triggerDescription(rec), c.text) << c.type;
    }
}

// Seven samples give six rows, so the last pair, 7 and 8, is left out. Values are rounded with
// halves going up: 2.5 is listed as 3, and 254.49 as 254. The columns are 5 and 7 characters wide.
TEST_F(Stacking, FirstSamplesOfBothChannelsAreListedWholeAndRightAligned) {
    cls_SEISMOGRAM rec;
    rec.vG1r({127.5f, 0, 255, 12.4f, 3, 99, 7});
    rec.vG2r({1, 2.5f, 3, 4, 254.49f, 6, 8});
    EXPECT_EQ(SeismogramAccess::traceFirstSamples(rec),
              (std::vector<std::string>{"  128      1", "    0      3", "  255      3", "   12      4",
                                        "    3    254", "   99      6"}));
    // A trace shorter than six samples gives one row per sample, without padding rows.
    rec.vG1r({1, 2});
    rec.vG2r({3, 4});
    EXPECT_EQ(SeismogramAccess::traceFirstSamples(rec),
              (std::vector<std::string>{"    1      3", "    2      4"}));
}
}  // namespace
