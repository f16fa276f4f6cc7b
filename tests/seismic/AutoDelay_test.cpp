#include <cmath>
#include <cstring>
#include <random>

#include "seismic/Correlation.h"
#include "seismic/SeismicTestSupport.h"
#include "seismic/Seismogram.h"
#include "support/TestSupport.h"

namespace {
class AutoDelay : public ZelkTest {
protected:
    // Whole trace, no filter, automatic delay: the windowed channels are the
    // centred raw channels.
    static void plainAutomatic(cls_SEISMOGRAM& rec) { ASSERT_TRUE(rec.set_elabString("6;0;0")); }

    static int16_t expectedV(const cls_SEISMOGRAM& rec, float deltaT) {
        return static_cast<int16_t>(std::nearbyint(rec.DeltaS() * 1000.0f / deltaT));
    }
};

// Channel 2 holds channel 1's wavelet k samples later: the delay is k sampling
// intervals, found through the first pass, the refined pass or both.
TEST_F(AutoDelay, KnownDelayGivesThatDelayAndTheGeometrysVelocity) {
    struct Case {
        int samples;
        int16_t enhancement;  // the last up-sampling: 4 first pass only, more after refining
    };
    for (const Case c : {Case{10, 49}, Case{20, 12}, Case{35, 4}}) {
        cls_SEISMOGRAM rec = SeismicTest::delayedWavelet(1000, 100, c.samples);
        plainAutomatic(rec);
        ASSERT_TRUE(rec.evalV());
        const float expected = static_cast<float>(c.samples * 0.1);
        EXPECT_FLOAT_EQ(rec.DeltaT(), expected) << c.samples;
        EXPECT_EQ(rec.N_ENHANCEMENT, c.enhancement) << c.samples;
        EXPECT_EQ(rec.V(), expectedV(rec, expected)) << c.samples;
        EXPECT_TRUE(prompter.shown.empty());
    }
}

TEST_F(AutoDelay, WorkedExample) {
    cls_SEISMOGRAM rec = SeismicTest::delayedWavelet(1000, 100, 20);
    plainAutomatic(rec);
    ASSERT_TRUE(rec.evalV());
    // 2 ms over 0.495 m: the refined pass up-samples 13 times.
    EXPECT_EQ(rec.N_ENHANCEMENT, 12);
    EXPECT_FLOAT_EQ(rec.sngTcampUp(), 100.0f / 13);
    EXPECT_EQ(rec.vG1up().size(), 999u * 13 + 1);
    EXPECT_FLOAT_EQ(rec.DeltaT(), 2.0f);
    EXPECT_EQ(rec.V(), 248);
    // The channel-2 sampling delay is added on every read.
    rec.sngDelayCh2 = 250;
    EXPECT_FLOAT_EQ(rec.DeltaT(), 2.25f);
}

TEST_F(AutoDelay, FineSamplingNeedsNoFirstUpSampling) {
    // 3.5 ms at 20 us: the shortest delay (248 us) spans more than 5 samples,
    // and one lag step already moves the velocity by less than 1 m/s.
    cls_SEISMOGRAM rec = SeismicTest::delayedWavelet(2000, 20, 175, 150, 700);
    plainAutomatic(rec);
    ASSERT_TRUE(rec.evalV());
    EXPECT_EQ(rec.N_ENHANCEMENT, 0);
    EXPECT_FLOAT_EQ(rec.DeltaT(), 3.5f);
}

TEST_F(AutoDelay, DefaultShearWaveProcessingFindsTheDelay) {
    for (int samples : {12, 20, 28}) {
        cls_SEISMOGRAM rec = SeismicTest::delayedWavelet(1000, 100, samples);
        rec.setDefaultElabParametersVs();
        ASSERT_TRUE(rec.evalV());
        // The S window holds the wavelet of both channels whole: the delay
        // comes out within a twentieth of a sampling interval.
        EXPECT_NEAR(rec.DeltaT(), samples * 0.1, 0.005) << samples;
        EXPECT_TRUE(rec.isDelayEvaluated());
        EXPECT_EQ(rec.elab_cutCode, 4);
        EXPECT_EQ(rec.elab_cutParams.size(), 2u);
    }
}

TEST_F(AutoDelay, NoDelayCases) {
    const auto flat = [](int) { return 128.0; };
    cls_SEISMOGRAM same = SeismicTest::delayedWavelet(600, 100, 0);  // peak at lag 0, the range start
    cls_SEISMOGRAM zero = SeismicTest::makeRecord(600, 100, flat, flat);
    cls_SEISMOGRAM tooFast = SeismicTest::delayedWavelet(600, 100, 2);  // 0.2 ms < 0.495 m / 2000 m/s
    for (cls_SEISMOGRAM* rec : {&same, &zero, &tooFast}) {
        plainAutomatic(*rec);
        rec->DeltaT(5);  // an earlier result
        ASSERT_TRUE(rec->evalV());
        EXPECT_FALSE(rec->isDelayEvaluated());
        EXPECT_EQ(rec->DeltaT(), 0.0f);
        EXPECT_EQ(rec->V(), 0);
    }
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(AutoDelay, ShortestAcceptedDelayLongerThanTheWindow) {
    cls_SEISMOGRAM rec = SeismicTest::delayedWavelet(600, 100, 20);
    rec.sngDZG = 30;  // 30 m of path difference: at least 15 ms, the window holds 6 ms
    ASSERT_TRUE(rec.set_elabString("6;2,250,310;0"));
    ASSERT_TRUE(rec.evalV());
    EXPECT_FALSE(rec.isDelayEvaluated());
}

TEST_F(AutoDelay, OneSampleWindowGivesNoDelay) {
    cls_SEISMOGRAM rec = SeismicTest::delayedWavelet(600, 100, 20);
    ASSERT_TRUE(rec.set_elabString("6;2,300,300;0"));
    ASSERT_TRUE(rec.evalV());
    EXPECT_EQ(rec.intNw(), 1);
    EXPECT_FALSE(rec.isDelayEvaluated());
}

// The longest possible delay reaches past the end of a short window: the lags
// beyond give 0 and the peak inside still counts.
TEST_F(AutoDelay, LagsPastTheWindowEndDoNotRejectAPeakInside) {
    cls_SEISMOGRAM rec = SeismicTest::delayedWavelet(1000, 100, 20);
    ASSERT_TRUE(rec.set_elabString("6;2,260,360;0"));
    ASSERT_TRUE(rec.evalV());
    EXPECT_FLOAT_EQ(rec.DeltaT(), 2.0f);
}

TEST_F(AutoDelay, PeakSearchKeepsTheEarliestMaximumAndRejectsRangeEnds) {
    // S(lag) = g2(lag) with a unit impulse on channel 1.
    const std::vector<float> impulse = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<float> ties = {0, 1, 5, 2, 5, 5, 1, 0, 0, 0};
    for (auto search : {Seismic::correlationPeakLagDirect, Seismic::correlationPeakLag}) {
        EXPECT_EQ(search(impulse, ties, 0, 8), 2);
        EXPECT_EQ(search(impulse, ties, 2, 8), -1);  // the maximum at the first lag of the range
        EXPECT_EQ(search(impulse, ties, 0, 4), 2);
        EXPECT_EQ(search(impulse, {0, 1, 2, 3, 4, 5, 0, 0, 0, 0}, 1, 5), -1);  // rising to the last lag
        EXPECT_EQ(search(impulse, std::vector<float>(10, -1.0f), 0, 9), -1);   // nothing positive
        EXPECT_EQ(search(impulse, std::vector<float>(10, -1.0f), 3, 9), 0);
        EXPECT_EQ(search(impulse, ties, 0, 200), 2);  // lags past the end sum nothing
    }
    EXPECT_EQ(Seismic::crossCorrelationAtLag(impulse, ties, 12), 0.0);
}

// A random walk smoothed, so that neighbouring lags correlate closely, and
// sparse ties: the hard cases for a shortlist.
std::vector<float> randomTrace(std::mt19937& rng, size_t n, bool smooth) {
    std::normal_distribution<float> noise(0, 1);
    std::vector<float> v(n);
    float level = 0;
    for (float& x : v) {
        level = smooth ? 0.95f * level + noise(rng) : noise(rng);
        x = std::round(level * 8) / 8;
    }
    return v;
}

// Lags summed side by side give each lag's own sum bit for bit: groups of
// any size, lags in any order, negative, at the last sample and past it, and
// channels of unequal lengths (the common terms end at the shortest).
TEST_F(AutoDelay, LagsSummedTogetherEqualEachOnItsOwn) {
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> value(-100, 100);
    const auto trace = [&](size_t n) {
        std::vector<float> v(n);
        for (float& x : v) x = value(rng);
        return v;
    };
    struct Case {
        size_t n1, n2;
        std::vector<int32_t> lags;
    };
    const std::vector<Case> cases = {
        {50, 50, {}},
        {50, 50, {7}},
        {50, 50, {0, 1, 2}},
        {50, 50, {3, -1, 7, 2}},
        {50, 50, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {50, 50, {48, 49, 50, 55, 1}},
        {80, 30, {0, 10, 29, 2, 5}},
        {30, 80, {0, 10, 49, 50, 79, 3}},
        {0, 20, {0, 1}},
        {20, 0, {0, 1}},
    };
    for (const Case& c : cases) {
        const std::vector<float> g1 = trace(c.n1), g2 = trace(c.n2);
        const std::vector<double> sums = Seismic::crossCorrelationAtLags(g1, g2, c.lags);
        ASSERT_EQ(sums.size(), c.lags.size());
        for (size_t k = 0; k < c.lags.size(); ++k) {
            const double single = Seismic::crossCorrelationAtLag(g1, g2, c.lags[k]);
            EXPECT_EQ(std::memcmp(&sums[k], &single, sizeof single), 0)
                << c.n1 << "/" << c.n2 << " lag " << c.lags[k] << ": " << sums[k] << " against " << single;
        }
    }
}

TEST_F(AutoDelay, FastPeakSearchEqualsTheDirectSum) {
    std::mt19937 rng(20261216);
    for (int trial = 0; trial < 200; ++trial) {
        const size_t n = 20 + rng() % 1500;
        const bool smooth = trial % 2 == 0;
        std::vector<float> g1 = randomTrace(rng, n, smooth);
        std::vector<float> g2 = trial % 3 == 0 ? g1 : randomTrace(rng, n, smooth);
        if (trial % 3 == 0) std::rotate(g2.begin(), g2.end() - static_cast<long>(rng() % n), g2.end());
        const int32_t from = static_cast<int32_t>(rng() % 20);
        const int32_t to = from + 1 + static_cast<int32_t>(rng() % (n + 50));
        ASSERT_EQ(Seismic::correlationPeakLag(g1, g2, from, to),
                  Seismic::correlationPeakLagDirect(g1, g2, from, to))
            << "trial " << trial << " n " << n << " range " << from << ".." << to;
    }
}

// The peak of the up-sampled correlation found from the original rate is the
// peak of the direct sum over the up-sampled channels, for the factors the
// delay search uses, ranges that start and end anywhere, and channels with
// ties and without any positive value.
TEST_F(AutoDelay, UpsampledPeakSearchEqualsTheDirectSum) {
    std::mt19937 rng(20261217);
    for (int trial = 0; trial < 160; ++trial) {
        const int32_t f = std::vector<int32_t>{1, 2, 5, 10, 37, 121}[static_cast<size_t>(trial) % 6];
        // The direct sums over every lag are long: fewer samples at the
        // high factors, and at most 400 lags.
        const size_t n = 8 + rng() % (f > 10 ? 60 : 500);
        const bool smooth = trial % 2 == 0;
        std::vector<float> x = randomTrace(rng, n, smooth);
        std::vector<float> y = trial % 3 == 0 ? x : randomTrace(rng, n, smooth);
        if (trial % 3 == 0) std::rotate(y.begin(), y.end() - static_cast<long>(rng() % n), y.end());
        if (trial % 17 == 0) std::fill(y.begin(), y.end(), -1.0f);
        std::vector<float> up1, up2;
        const auto w = static_cast<int32_t>(n) - 1;
        Seismic::upsampleLinear(x, w, f, 100, up1);
        Seismic::upsampleLinear(y, w, f, 100, up2);
        const auto span = static_cast<int32_t>(up2.size());
        const int32_t from = static_cast<int32_t>(rng() % static_cast<uint32_t>(span / 2 + 1));
        const int32_t to = from + 1 + static_cast<int32_t>(rng() % static_cast<uint32_t>(std::min(span + 50, 400)));
        ASSERT_EQ(Seismic::correlationPeakLagUpsampled(x, y, f, up1, up2, from, to),
                  Seismic::correlationPeakLagDirect(up1, up2, from, to))
            << "trial " << trial << " n " << n << " f " << f << " range " << from << ".." << to;
    }
    // Channels that were not up-sampled from x and y by f are searched as they are.
    const std::vector<float> impulse = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<float> ties = {0, 1, 5, 2, 5, 5, 1, 0, 0, 0};
    EXPECT_EQ(Seismic::correlationPeakLagUpsampled(impulse, ties, 3, impulse, ties, 0, 8), 2);
}

TEST_F(AutoDelay, FastAndDirectSearchesGiveTheSameDelayOnManyBlows) {
    std::mt19937 rng(4);
    std::uniform_real_distribution<double> unit(0, 1);
    int evaluated = 0;
    for (int blow = 0; blow < 60; ++blow) {
        const int16_t n = static_cast<int16_t>(300 + rng() % 900);
        const float tcamp = blow % 4 == 0 ? 20.0f : 100.0f;
        const int delay = 1 + static_cast<int>(rng() % 60);
        const double f = 60 + 200 * unit(rng), noise = 6 * unit(rng);
        std::vector<double> extra(static_cast<size_t>(2 * n));
        for (double& e : extra) e = noise * (unit(rng) - 0.5);
        const int centre = n / 4 + static_cast<int>(rng() % static_cast<unsigned>(n / 4));
        const auto g = [=](int i) { return 128 + SeismicTest::ricker(i * tcamp, centre * tcamp, f, 50); };
        cls_SEISMOGRAM fast = SeismicTest::makeRecord(
            n, tcamp, [&](int i) { return g(i) + extra[static_cast<size_t>(i)]; },
            [&](int i) { return 0.8 * (g(i - delay) - 128) + 128 + extra[static_cast<size_t>(n + i)]; });
        const char* sets[] = {"6;0;0", "5,180;4;0,0", "5,250;3;0", "4,180;0;0"};
        ASSERT_TRUE(fast.set_elabString(sets[blow % 4]));
        fast.intWaveType(blow % 5 == 0 ? 1 : 0);
        cls_SEISMOGRAM direct = fast;
        direct.peakSearch = Seismic::PeakSearch::Direct;
        ASSERT_TRUE(fast.evalV());
        ASSERT_TRUE(direct.evalV());
        ASSERT_EQ(fast.isDelayEvaluated(), direct.isDelayEvaluated()) << blow;
        ASSERT_EQ(fast.DeltaT(), direct.DeltaT()) << blow;
        ASSERT_EQ(fast.N_ENHANCEMENT, direct.N_ENHANCEMENT) << blow;
        evaluated += fast.isDelayEvaluated();
    }
    EXPECT_GT(evaluated, 30);
}
}  // namespace
