#include "seismic/StatTrace.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>

#include "seismic/SeismicTestSupport.h"
#include "seismic/TraceCurve.h"
#include "support/TestSupport.h"

// The splitter that no pick uses.
struct StatTraceAccess {
    static void splitHalfWavesAboutMean(cls_StatTrace& t) { t.splitHalfWavesAboutMean(); }
};

namespace {
// Raw channel 1 of a record with its time axis starting at 0 (no trigger
// delay) and no filter, so that the raw extremes count from sample 1.
class ArrivalPicking : public ZelkTest {
protected:
    static cls_SEISMOGRAM trace(const std::vector<float>& v, float tcamp = 100) {
        cls_SEISMOGRAM rec = SeismicTest::makeRecord(
            static_cast<int16_t>(v.size()), tcamp, [&](int i) { return v[static_cast<size_t>(i)]; },
            [](int) { return 128.0; });
        rec.TrigDelay(1);
        return rec;
    }

    // A level of 128, a negative lobe of deltaI samples (one sample more), the
    // mirrored positive lobe, and the level again up to n samples. The lobes
    // are parabolas whose vertex lies off the sample grid, so that the slope
    // changes sign between two samples.
    static std::vector<float> lobes(int deltaI, float peak, int n, int start = 10) {
        std::vector<float> v(static_cast<size_t>(n), 128.0f);
        const double half = deltaI / 2.0 + 1;
        for (int k = 0; k <= deltaI; ++k) {
            const double x = (k - deltaI / 2.0 - 0.3) / half;
            const float dev = static_cast<float>(0.25 * peak + 0.75 * peak * (1 - x * x));
            v[static_cast<size_t>(start + k)] -= dev;
            v[static_cast<size_t>(start + deltaI + 1 + k)] += dev;
        }
        return v;
    }
};

TEST_F(ArrivalPicking, AutomaticWindowTakesNegativeHalfWavesOf25To100Samples) {
    struct Case {
        int deltaI;
        bool picked;
    };
    for (const Case c : {Case{24, false}, Case{25, true}, Case{100, true}, Case{101, false}}) {
        const cls_SEISMOGRAM rec = trace(lobes(c.deltaI, 40, 300));
        cls_StatTrace pick;
        pick.setData(rec, 1, false);
        const auto p = pick.returnArrivalTimeP(-1, 0);
        EXPECT_EQ(p.has_value(), c.picked) << c.deltaI;
        if (p) {
            EXPECT_GT(*p, 1000.0f);
            EXPECT_LT(*p, (10 + c.deltaI) * 100.0f);
        }
        ASSERT_FALSE(pick.colSemionde().empty());
        EXPECT_EQ(pick.colSemionde()[0].deltaI(), c.deltaI);
        EXPECT_EQ(pick.colSemionde()[0].sign, -1);
    }
}

TEST_F(ArrivalPicking, HalfWavesNeedThreeSamplesAndMustEndBeforeTheLastSample) {
    // Deviations from 128 that sum to 0, so that 128 is the mean.
    std::vector<float> v(40, 128.0f);
    for (int i : {5, 6}) v[static_cast<size_t>(i)] = 100;           // two samples: dropped
    for (int i : {10, 11, 12}) v[static_cast<size_t>(i)] = 150;     // three samples: listed
    for (int i = 15; i < 25; ++i) v[static_cast<size_t>(i)] = 165;  // listed
    for (int i = 30; i < 40; ++i) v[static_cast<size_t>(i)] = 90;   // into the last sample: dropped
    cls_StatTrace pick;
    pick.setData(trace(v), 1, false);
    EXPECT_FALSE(pick.returnArrivalTimeP(-1, 0));
    ASSERT_EQ(pick.colSemionde().size(), 2u);
    EXPECT_EQ(pick.colSemionde()[0].iStart, 10);
    EXPECT_EQ(pick.colSemionde()[0].iEnd, 12);
    EXPECT_EQ(pick.colSemionde()[1].deltaI(), 9);
}

TEST_F(ArrivalPicking, WeakLongLobeBeforeTheMainOneIsSkipped) {
    std::vector<float> v = lobes(40, 40, 300, 120);
    for (int i = 20; i < 80; ++i) v[static_cast<size_t>(i)] -= 6;   // weak negative lobe of 60 samples
    for (int i = 80; i < 110; ++i) v[static_cast<size_t>(i)] += 6;  // and its positive return
    cls_StatTrace pick;
    pick.setData(trace(v), 1, false);
    const auto p = pick.returnArrivalTimeP(-1, 0);
    ASSERT_TRUE(p);
    EXPECT_GT(*p, 12000.0f);
    EXPECT_LT(*p, 16000.0f);
}

TEST_F(ArrivalPicking, FirstSlopeSignChangeIsInterpolated) {
    std::vector<float> v(40, 100.0f);
    v[10] = 102;  // +2 counts over 100 us (midpoint 950 us), then -2 (midpoint 1050 us)
    cls_StatTrace pick;
    pick.setData(trace(v), 1, false);
    const auto p = pick.returnArrivalTimeP(900, 2000);
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(*p, 1000.0f);
    // A ramp keeps its slope: no pick; nor in a window too short for two slopes.
    std::vector<float> ramp(40);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = 50.0f + static_cast<float>(i);
    pick.setData(trace(ramp), 1, false);
    EXPECT_FALSE(pick.returnArrivalTimeP(0, 3900));
    pick.setData(trace(v), 1, false);
    EXPECT_FALSE(pick.returnArrivalTimeP(900, 1100));
}

// Levels 128, a descent with second differences -1, -1, -3, -5, 0, +5, then
// a tail that sets the trace mean.
std::vector<float> descent(float tail) {
    std::vector<float> v(10, 128.0f);
    for (float x : {128.0f, 127.0f, 125.0f, 120.0f, 110.0f, 100.0f, 95.0f, 93.0f, 92.0f}) v.push_back(x);
    v.resize(40, tail);
    return v;
}

TEST_F(ArrivalPicking, ShearPickIsTheStrongestDownwardCurvatureBelowTheMean) {
    cls_StatTrace pick;
    pick.setData(trace(descent(140)), 1, false);  // mean 130.25
    EXPECT_EQ(pick.returnArrivalTimeS(1000, 2000), 1300.0f);
    EXPECT_EQ(pick.returnArrivalTimeS(1250, 2000), 1300.0f);
}

// "No pick" used to come back as the time of the first sample.
TEST_F(ArrivalPicking, ShearWithoutAQualifyingSampleHasNoPick) {
    cls_StatTrace pick;
    pick.setData(trace(descent(90)), 1, false);  // mean 104: the curved samples lie above it
    EXPECT_FALSE(pick.returnArrivalTimeS(1000, 2000));
    pick.setData(trace(descent(140)), 1, false);
    // 1.55 ms is sample 15 (1.5 ms would be 14: the index is taken down from
    // the single-precision quotient 14.99999...).
    EXPECT_FALSE(pick.returnArrivalTimeS(1550, 2000));  // curvature positive at the start
    EXPECT_FALSE(pick.returnArrivalTimeS(1500, 1000));  // end before start
    EXPECT_FALSE(pick.returnArrivalTimeS(-1, 0));       // no negative half-wave of 2.5 ms
}

TEST_F(ArrivalPicking, DerivativesOfAStraightLine) {
    std::vector<float> line(30);
    for (size_t i = 0; i < line.size(); ++i) line[i] = 3.0f + 2.0f * static_cast<float>(i);
    cls_StatTrace pick;
    pick.setData(trace(line), 1, false);
    pick.evalDerivate();
    const TraceCurve& first = DMTGlobal::gTraceStats[1];
    const TraceCurve& second = DMTGlobal::gTraceStats[2];
    ASSERT_EQ(first.vA.size(), 29u);
    ASSERT_EQ(second.vA.size(), 28u);
    for (float d : first.vA) EXPECT_FLOAT_EQ(d, 0.02f);
    for (float d : second.vA) EXPECT_EQ(d, 0.0f);
    EXPECT_EQ(first.vT[0], 50.0f);
    EXPECT_EQ(second.vT[0], 100.0f);
    EXPECT_FLOAT_EQ(first.maxAbs, 0.02f);
}

TEST_F(ArrivalPicking, UnknownChannelStoresTheTimeAxisOnly) {
    cls_StatTrace pick;
    pick.setData(trace(descent(140)), 3, true);
    EXPECT_TRUE(DMTGlobal::gTraceStats[0].vA.empty());
    EXPECT_EQ(DMTGlobal::gTraceStats[0].vT.size(), 40u);
    EXPECT_FALSE(pick.returnArrivalTimeP(-1, 0));
    EXPECT_FALSE(pick.returnArrivalTimeS(-1, 0));
}

TEST_F(ArrivalPicking, HalfWaveTable) {
    cls_StatTrace pick;
    pick.setData(trace(lobes(30, 40, 200)), 1, false);
    ASSERT_TRUE(pick.returnArrivalTimeP(-1, 0));
    const auto path = tempDir / "halfwaves.txt";
    ASSERT_TRUE(pick.printcolSemiondeCollection(path));
    const std::string text = readFile(path);
    EXPECT_EQ(text.substr(0, 43), "   I  Tstart  TEnd    MAX    ENERGY  SIGN\r\n");
    EXPECT_NE(text.find("\r\n   1    1.0    4.0   40.0"), std::string::npos) << text;
    EXPECT_NE(text.find("   -1\r\n"), std::string::npos);
}

// Four noisy shots of one inverted Ricker arrival, stacked as the
// pseudo-interval test does, filtered and picked.
TEST_F(ArrivalPicking, PicksOnAStackedSyntheticTrace) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> noise(-4, 4);
    const double t0 = 40000, f = 60;
    const auto shotOf = [&] {
        std::vector<double> extra(1000);
        for (double& e : extra) e = noise(rng);
        cls_SEISMOGRAM rec = SeismicTest::makeRecord(
            1000, 100,
            [&](int i) {
                return 128 - SeismicTest::ricker(i * 100.0, t0, f, 50) + extra[static_cast<size_t>(i)];
            },
            [](int) { return 128.0; });
        rec.TrigDelay(1);
        return rec;
    };
    cls_SEISMOGRAM stack;
    stack.cloneSeismogram(shotOf());
    stack.prepareForEvalv();
    for (int k = 1; k < 4; ++k) ASSERT_TRUE(stack.addTracks(shotOf()));
    stack.setDefaultElabParametersVsPseudo();
    stack.prepareForEvalv();
    ASSERT_TRUE(stack.filterSeismogramManager());

    cls_StatTrace pick;
    pick.setData(stack, 1, true);
    const auto p = pick.returnArrivalTimeP(-1, 0);
    const auto s = pick.returnArrivalTimeS(-1, 0);
    ASSERT_TRUE(p);
    ASSERT_TRUE(s);
    // The P pick is the trough of the filtered lobe (the filter delays it a
    // little); the S pick lies on its falling flank, before the trough.
    const auto& g = stack.vG1f();
    const auto trough = std::min_element(g.begin() + 350, g.begin() + 500) - g.begin();
    EXPECT_NEAR(*p, trough * 100.0f, 100.0f);
    EXPECT_GT(*p, t0);
    EXPECT_LT(*p, t0 + 3000);
    EXPECT_LT(*s, *p);
    EXPECT_GT(*s, t0 - 3750);
}
// Deviations of one count around a mean of 128 are quiet for the picking's
// splitter (below a tenth of the largest deviation, 38) but count for the
// splitter about the mean, which still drops only exact zeros.
TEST_F(ArrivalPicking, SplitAboutTheMeanKeepsSmallDeviations) {
    std::vector<float> v(22, 128.0f);
    for (int i : {2, 3, 4}) v[static_cast<size_t>(i)] = 129;
    for (int i = 5; i < 10; ++i) v[static_cast<size_t>(i)] = 90;
    for (int i = 10; i < 15; ++i) v[static_cast<size_t>(i)] = 166;
    for (int i : {15, 16, 17}) v[static_cast<size_t>(i)] = 127;
    const cls_SEISMOGRAM rec = trace(v);
    ASSERT_EQ(rec.mediaG1r(), 128.0f);
    const auto rows = [](const std::vector<cls_Semionda>& list) {
        std::vector<std::tuple<int, int, int, double, float>> out;
        for (const cls_Semionda& h : list) out.emplace_back(h.iStart, h.iEnd, h.sign, h.energy, h.max);
        return out;
    };
    cls_StatTrace pick;
    pick.setData(rec, 1, false);
    StatTraceAccess::splitHalfWavesAboutMean(pick);
    EXPECT_EQ(rows(pick.colSemionde()),
              (std::vector<std::tuple<int, int, int, double, float>>{{2, 4, 1, 3.0, 1.0f},
                                                                     {5, 9, -1, 190.0, 38.0f},
                                                                     {10, 14, 1, 190.0, 38.0f},
                                                                     {15, 17, -1, 3.0, 1.0f}}));
    EXPECT_FALSE(pick.returnArrivalTimeP(-1, 0));  // the picking's own split
    EXPECT_EQ(rows(pick.colSemionde()), (std::vector<std::tuple<int, int, int, double, float>>{
                                            {5, 9, -1, 190.0, 38.0f}, {10, 14, 1, 190.0, 38.0f}}));
}
}  // namespace
