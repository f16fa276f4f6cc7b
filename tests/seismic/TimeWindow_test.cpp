#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

#include "seismic/SeismicTestSupport.h"
#include "seismic/Seismogram.h"
#include "support/TestSupport.h"

namespace {
// Records whose filtered channels are the raw ones (no filter), so that the
// centred values are the samples minus their mean. The pattern gives the sign
// runs; its values are arranged to have mean 0 around a level of 100.
class TimeWindow : public ZelkTest {
protected:
    static cls_SEISMOGRAM fromRuns(const std::vector<float>& c1, const std::vector<float>& c2,
                                   float tcamp = 100) {
        cls_SEISMOGRAM rec = SeismicTest::makeRecord(
            static_cast<int16_t>(c1.size()), tcamp, [&](int i) { return c1[static_cast<size_t>(i)]; },
            [&](int i) { return c2[static_cast<size_t>(i)]; });
        return rec;
    }

    // Runs of the given lengths and peak values (sign by value), each run a
    // triangle up to its peak; then one sample at the level to end the trace.
    static std::vector<float> runs(const std::vector<std::pair<int, float>>& shape) {
        std::vector<float> v;
        for (const auto& [length, peak] : shape) {
            for (int k = 0; k < length; ++k) {
                const float w = 1 - std::fabs(2.0f * k / std::max(1, length - 1) - 1);
                v.push_back(peak * (0.25f + 0.75f * w));
            }
        }
        v.push_back(0);
        return v;
    }
};

TEST_F(TimeWindow, HalfWavesSkipTheFirstRunShortRunsAndTheRunAtTheEnd) {
    // Runs: 4 (skipped: may have begun before the recording), 5, 2 (too short),
    // 6, 3, and 5 into the last sample (never kept). The trace mean is 0.
    const std::vector<float> c = runs({{4, 10}, {5, -10}, {2, 10}, {6, -10}, {3, 20}, {5, -20}});
    cls_SEISMOGRAM rec = fromRuns(c, c);
    ASSERT_TRUE(rec.set_elabString("6;3;-1"));
    ASSERT_TRUE(rec.evalV());
    const auto& list = rec.colSemiondeG1();
    // The 0.75 peak rule keeps only the half-waves reaching 15 of 20: the 3-run.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].iStart, 17);
    EXPECT_EQ(list[0].iEnd, 19);
    EXPECT_EQ(list[0].sign, 1);
}

TEST_F(TimeWindow, FlatOrOneCrossingTracesGiveTheWholeTrace) {
    const auto flat = [](int) { return 128.0; };
    const auto step = [](int i) { return i < 40 ? 100.0 : 150.0; };
    for (const char* set : {"6;3;-1", "6;4;-1", "6;5;-1"}) {
        for (cls_SEISMOGRAM rec :
             {SeismicTest::makeRecord(100, 100, flat, flat), SeismicTest::makeRecord(100, 100, step, step)}) {
            ASSERT_TRUE(rec.set_elabString(set));
            ASSERT_TRUE(rec.evalV());
            EXPECT_TRUE(rec.colSemiondeG1().empty());
            EXPECT_EQ(rec.get_elabString(), std::string(set).substr(0, 3) + ",0,99;-1");
            EXPECT_EQ(rec.iMin(), 0);
            EXPECT_EQ(rec.iMax(), 99);
            ASSERT_EQ(rec.intNw(), 100);
            for (int i = 0; i < 100; ++i)
                EXPECT_EQ(rec.vG1w()[static_cast<size_t>(i)],
                          rec.vG1f()[static_cast<size_t>(i)] - rec.mediaG1f());
        }
    }
}

// The shear wave's window holds the wave of both channels whole: every sample
// that stands out of the quiet lies in the core. Ricker waves of 60 Hz every
// 100 us, unfiltered, channel 2 the same wave later; a wave the recording
// ends within gives the whole trace and no delay.
TEST_F(TimeWindow, ShearWaveWindowHoldsTheWaveOfBothChannelsWhole) {
    const auto wave = [](double centre) {
        return [centre](int i) { return 128 + SeismicTest::ricker(i * 100.0, centre * 100.0, 60, 60); };
    };
    struct Case {
        const char* name;
        std::function<double(int)> upper, lower;
        bool held;
        float delayMs;
    };
    const Case cases[] = {
        {"both waves", wave(300), wave(325), true, 2.5f},
        {"a wave the recording ends within", wave(300), wave(590), false, 0},
    };
    for (const Case& c : cases) {
        cls_SEISMOGRAM rec = SeismicTest::makeRecord(600, 100, c.upper, c.lower);
        ASSERT_TRUE(rec.set_elabString("6;4;0"));
        ASSERT_TRUE(rec.evalV()) << c.name;
        EXPECT_EQ(rec.waveInWindow(), c.held) << c.name;
        if (!c.held) {
            EXPECT_EQ(rec.get_elabString(), "6;4,0,599;0") << c.name;
            EXPECT_EQ(rec.DeltaT(), 0.0f) << c.name;
            continue;
        }
        EXPECT_NEAR(rec.DeltaT(), c.delayMs, 0.005 * c.delayMs) << c.name;
        for (int channel = 1; channel <= 2; ++channel) {
            const auto& f = channel == 1 ? rec.vG1f() : rec.vG2f();
            const float mean = channel == 1 ? rec.mediaG1f() : rec.mediaG2f();
            float peak = 0;
            for (float v : f) peak = std::max(peak, std::fabs(v - mean));
            for (int i = 0; i < 600; ++i)
                if (std::fabs(f[static_cast<size_t>(i)] - mean) >= 0.05f * peak) {
                    EXPECT_GE(i, rec.iEP1()) << c.name << " channel " << channel;
                    EXPECT_LE(i, rec.iEP2()) << c.name << " channel " << channel;
                }
        }
    }
}

// The compression wave's window holds the first arrival of both channels and
// ends with it, so that the delay compares the two arrivals and no later
// wave. Traces of 1000 samples every 50 us, unfiltered: Ricker waves of
// 150 Hz (a period of 133 samples), channel 2 the same wave later.
TEST_F(TimeWindow, CompressionWaveWindowHoldsTheFirstArrivalOfBothChannels) {
    const auto wave = [](double centre) {
        return [centre](int i) { return 128 + SeismicTest::ricker(i * 50.0, centre * 50.0, 150, 60); };
    };
    const auto twoWaves = [](double first, double second) {
        return [=](int i) {
            return 128 + SeismicTest::ricker(i * 50.0, first * 50.0, 150, 60) +
                   SeismicTest::ricker(i * 50.0, second * 50.0, 150, 60);
        };
    };
    const auto flat = [](int) { return 128.0; };
    struct Case {
        const char* name;
        std::function<double(int)> upper, lower;
        bool held;         // the window holds both arrivals whole
        bool apart;        // the first arrival stands apart from the next wave
        float delayMs;     // the delay measured; 0 for none
        int firstWaveEnd;  // samples from here on lie outside the first wave
    };
    const Case cases[] = {
        {"both waves", wave(300), wave(324), true, true, 1.2f, 1000},
        {"a second wave after a quiet stretch", twoWaves(300, 700), twoWaves(324, 724), true, true, 1.2f, 550},
        {"a second wave two periods after the first", twoWaves(300, 566), twoWaves(324, 610), true, true, 1.2f,
         470},
        {"a second wave within the first's period", twoWaves(300, 360), twoWaves(324, 420), true, false, 0, 1000},
        {"the lower channel silent", wave(300), flat, false, true, 0, 1000},
        {"a wave already under way when the recording began", wave(8), wave(32), false, true, 0, 1000},
        {"a wave the recording ends within", wave(300), wave(975), false, true, 0, 1000},
        {"the wave at the lower receiver first", wave(324), wave(300), true, true, 0, 1000},
    };
    for (const Case& c : cases) {
        cls_SEISMOGRAM rec = SeismicTest::makeRecord(1000, 50, c.upper, c.lower);
        rec.intWaveType(1);
        ASSERT_TRUE(rec.set_elabString("6;5;0"));
        ASSERT_TRUE(rec.evalV()) << c.name;
        EXPECT_EQ(rec.waveInWindow(), c.held) << c.name;
        EXPECT_EQ(rec.arrivalsApart(), c.apart) << c.name;
        if (c.delayMs > 0)
            EXPECT_NEAR(rec.DeltaT(), c.delayMs, 0.01 * c.delayMs) << c.name;
        else
            EXPECT_EQ(rec.DeltaT(), 0.0f) << c.name;
        if (!c.held || !c.apart) {
            // The whole trace, and no delay measured on it.
            EXPECT_EQ(rec.get_elabString(), "6;5,0,999;0") << c.name;
            continue;
        }
        // Every sample of either first arrival that stands out of the quiet,
        // up to two fifths of a period after its peak, lies in the core; a
        // later wave lies outside the window.
        for (int channel = 1; channel <= 2; ++channel) {
            const auto& f = channel == 1 ? rec.vG1f() : rec.vG2f();
            const float mean = channel == 1 ? rec.mediaG1f() : rec.mediaG2f();
            float peak = 0;
            int peakAt = 0;
            for (int i = 0; i < c.firstWaveEnd; ++i) {
                if (std::fabs(f[static_cast<size_t>(i)] - mean) <= peak) continue;
                peak = std::fabs(f[static_cast<size_t>(i)] - mean);
                peakAt = i;
            }
            for (int i = 0; i <= peakAt + 53; ++i)
                if (std::fabs(f[static_cast<size_t>(i)] - mean) >= 0.05f * peak) {
                    EXPECT_GE(i, rec.iEP1()) << c.name << " channel " << channel;
                    EXPECT_LE(i, rec.iEP2()) << c.name << " channel " << channel;
                }
        }
        EXPECT_LT(rec.iMax(), c.firstWaveEnd) << c.name;
    }
}

TEST_F(TimeWindow, TaperRisesAsAQuarterCosine) {
    cls_SEISMOGRAM rec = SeismicTest::delayedWavelet(200, 100, 10);
    ASSERT_TRUE(rec.set_elabString("6;2,3,93;-1"));
    ASSERT_TRUE(rec.evalV());
    EXPECT_EQ(rec.tailSamples(), 9);
    EXPECT_EQ(rec.iMin(), 0);
    EXPECT_EQ(rec.iMax(), 102);
    const auto e = [&](int i) { return rec.vG1f()[static_cast<size_t>(i)] - rec.mediaG1f(); };
    EXPECT_EQ(rec.vG1w()[0], static_cast<float>(e(0) * std::cos(3.14159265358979 / 2)));
    EXPECT_FLOAT_EQ(rec.vG1w()[1], e(1) * 0.5f);
    EXPECT_FLOAT_EQ(rec.vG1w()[2], e(2) * 0.8660254f);
    EXPECT_EQ(rec.vG1w()[3], e(3));
    EXPECT_EQ(rec.vG1w()[93], e(93));
    EXPECT_NEAR(rec.vG1w()[102], 0.0f, 1e-6);
    EXPECT_EQ(rec.intNw(), 103);
    EXPECT_EQ(rec.vG1cc().size(), 91u);
    EXPECT_EQ(rec.vG2cc()[0], rec.vG2f()[3] - rec.mediaG2f());
    EXPECT_EQ(rec.maxTcc(), 9000.0f);
}

TEST_F(TimeWindow, TailLengthIsATenthOfTheCoreAndAtMost12AndAHalfMilliseconds) {
    struct Case {
        float tcamp;
        int first, last, tail;
    };
    for (const Case c : {Case{100, 100, 195, 9}, Case{20, 100, 2100, 200}, Case{100, 100, 2100, 125}}) {
        cls_SEISMOGRAM rec = SeismicTest::delayedWavelet(3000, c.tcamp, 10);
        rec.elab_cutParams = {int32_t{c.first}, int32_t{c.last}};
        EXPECT_EQ(rec.tailSamples(), c.tail) << c.tcamp << " " << c.last;
    }
}

TEST_F(TimeWindow, LimitsInMilliseconds) {
    cls_SEISMOGRAM rec = SeismicTest::delayedWavelet(500, 100, 10);
    rec.elab_cutParams.clear();
    EXPECT_EQ(rec.cutLow_ms(), 0.0f);
    EXPECT_FLOAT_EQ(rec.cutHigh_ms(), 49.9f);
    EXPECT_EQ(rec.get_elabString(), "6;0,0,499;-1");
    ASSERT_TRUE(rec.cutLow_ms(2.5f));
    EXPECT_EQ(rec.get_elabString(), "6;2,25,499;-1");
    ASSERT_TRUE(rec.cutLow_ms(-1));
    EXPECT_EQ(rec.get_elabString(), "6;0,0,499;-1");
    ASSERT_TRUE(rec.cutHigh_ms(80));
    EXPECT_EQ(rec.get_elabString(), "6;0,0,499;-1");
    ASSERT_TRUE(rec.cutHigh_ms(30.04f));
    EXPECT_EQ(rec.get_elabString(), "6;2,0,300;-1");
    EXPECT_FLOAT_EQ(rec.cutHigh_ms(), 30.0f);
    cls_SEISMOGRAM empty = SeismicTest::delayedWavelet(500, 100, 10);
    EXPECT_FALSE(empty.cutLow_ms(2));  // the end limit is missing
}

TEST_F(TimeWindow, CoreEndingBeforeItStartsIsReported) {
    cls_SEISMOGRAM rec = SeismicTest::delayedWavelet(500, 100, 10);
    ASSERT_TRUE(rec.set_elabString("6;2,300,200;0"));
    EXPECT_FALSE(rec.evalV());
    EXPECT_EQ(prompter.shown.size(), 1u);
    ASSERT_TRUE(rec.set_elabString("6;2,300;0"));
    EXPECT_FALSE(rec.evalV());
}
// Half-waves made by hand: start, end, peak, energy and sign.
std::vector<cls_Semionda> halfWaves(
    const std::vector<std::tuple<int16_t, int16_t, float, double, int16_t>>& rows) {
    std::vector<cls_Semionda> list;
    for (const auto& [start, end, peak, energy, sign] : rows) {
        cls_Semionda h;
        h.iStart = start;
        h.iEnd = end;
        h.max = peak;
        h.energy = energy;
        h.sign = sign;
        list.push_back(h);
    }
    return list;
}

std::vector<double> energies(const std::vector<cls_Semionda>& list) {
    std::vector<double> out;
    for (const cls_Semionda& h : list) out.push_back(h.energy);
    return out;
}

TEST_F(TimeWindow, HalfWaveTableGivesTimesInMillisecondsAndRightAlignedColumns) {
    const cls_SEISMOGRAM rec = SeismicTest::delayedWavelet(500, 100, 10);
    const auto list =
        halfWaves({{25, 40, 40.25f, -1234.56, -1}, {41, 399, 7.0f, 98765.4321, 1}, {400, 402, 0, 0, 0}});
    const auto path = tempDir / "halfwaves.txt";
    ASSERT_TRUE(SeismogramAccess::halfWaveTable(rec, list, path));
    EXPECT_EQ(readFile(path),
              "   I  Tstart  TEnd    MAX    ENERGY  SIGN\r\n"
              "   1    2.5    4.0   40.3   -1234.6   -1\r\n"
              "   2    4.1   39.9    7.0   98765.4    1\r\n"
              "   3   40.0   40.2    0.0       0.0    0\r\n"
              "\r\n");
    EXPECT_FALSE(SeismogramAccess::halfWaveTable(rec, list, tempDir / "missing" / "halfwaves.txt"));
}

TEST_F(TimeWindow, LowEnergyHalfWavesAreDroppedAgainstTheLargestOfTheList) {
    const auto list = halfWaves({{0, 3, 1, 100, 1},
                                 {4, 7, 1, -300, -1},
                                 {8, 11, 1, 250, 1},
                                 {12, 15, 1, -74.9, -1},
                                 {16, 19, 1, 75, 1}});
    struct Case {
        float ratio;
        std::vector<double> kept;
    };
    for (const Case& c : {Case{0.25f, {100, -300, 250, 75}}, Case{0, {100, -300, 250, -74.9, 75}},
                          Case{1, {-300}}, Case{0.9f, {-300}}, Case{0.8f, {-300, 250}}}) {
        auto narrowed = list;
        SeismogramAccess::dropLowEnergyHalfWaves(narrowed, c.ratio);
        EXPECT_EQ(energies(narrowed), c.kept) << c.ratio;
    }
    std::vector<cls_Semionda> none;
    SeismogramAccess::dropLowEnergyHalfWaves(none, 0.5f);
    EXPECT_TRUE(none.empty());
}

TEST_F(TimeWindow, KeepingTheFirstHalfWavesDropsFromTheEnd) {
    const auto list = halfWaves({{0, 3, 1, 1, 1}, {4, 7, 1, 2, -1}, {8, 11, 1, 3, 1}, {12, 15, 1, 4, -1}});
    struct Case {
        int16_t n;
        std::vector<double> kept;
    };
    for (const Case& c :
         {Case{2, {1, 2}}, Case{4, {1, 2, 3, 4}}, Case{9, {1, 2, 3, 4}}, Case{0, {}}, Case{-1, {}}}) {
        auto narrowed = list;
        SeismogramAccess::keepFirstHalfWaves(narrowed, c.n);
        EXPECT_EQ(energies(narrowed), c.kept) << c.n;
    }
}
}  // namespace
