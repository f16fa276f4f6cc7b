// Loading and interpreting a DMT test of 2000 readings, with and without a
// thrust record.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "base/NumberText.h"
#include "base/TextFile.h"
#include "dmt/DmtTest.h"
#include "dmt/GammaProfile.h"
#include "dmt/InterpretationOptions.h"
#include "dmt/PorePressureProfile.h"

namespace {
// One fixture writes a synthetic test to a temporary folder, and one timed loop reads it back and
// interprets it. The two benchmarks differ only in the flag that adds a thrust record, so their
// times can be compared directly.
constexpr int kReadings = 2000;

// A folder holding DMT_1.dat (and Thrust.dat when asked) with 2000 readings
// every 0.02 m of alternating clay and sand.
std::filesystem::path makeTest(bool withThrust) {
    // Each case has its own folder, so neither overwrites the other's files.
    const auto folder = std::filesystem::temp_directory_path() /
                        (std::string("zelk-bench-dmt-") + (withThrust ? "thrust" : "plain"));
    std::filesystem::create_directories(folder);
    cls_DmtTEST t;
    t.setDatPath(folder / "DMT_1.dat");
    t.N(kReadings);
    std::vector<float> thrust(kReadings);
    for (int i = 0; i < kReadings; ++i) {
        const auto k = static_cast<int16_t>(i);
        t.setZi(k, 0.2f + 0.02f * static_cast<float>(i));
        // Layers alternate every 50 readings, or 1 m: reading 49 is clay with B 469, reading 50 is
        // sand with B 750.
        const bool sand = (i / 50) % 2 == 1;
        t.setAi(k, 150.0f + static_cast<float>(i % 97));
        t.setBi(k, (sand ? 700.0f : 420.0f) + static_cast<float>(i % 89));
        thrust[static_cast<size_t>(i)] = 500.0f + 2.0f * static_cast<float>(i);
    }
    if (withThrust) {
        t.addThrust();
        t.vTH(thrust);
    }
    t.saveFile();
    // The folder name is fixed, so a thrust file left by an interrupted run could otherwise end up
    // in the plain case.
    if (!withThrust) std::filesystem::remove(folder / "Thrust.dat");
    return folder / "DMT_1.dat";
}

void loadAndInterpret(benchmark::State& state, bool withThrust) {
    DMTGlobal::initInterpretationSettings();
    const auto path = makeTest(withThrust);
    const cls_GAMMA gamma;
    const cls_U u;
    for (auto _ : state) {
        // A new object each pass makes every iteration pay for the full load, with nothing carried
        // over.
        cls_DmtTEST t;
        t.setDatPath(path);
        // A nonzero result from either call counts as failure, and a failed load skips the
        // interpretation.
        if (t.loadFile() != 0 || t.evalDMT(gamma, u) != 0) state.SkipWithError("the test could not be read");
        benchmark::DoNotOptimize(t.vecPhi());
    }
    std::filesystem::remove_all(path.parent_path());
}

void BM_LoadAndInterpret(benchmark::State& state) { loadAndInterpret(state, false); }
void BM_LoadAndInterpretWithThrust(benchmark::State& state) { loadAndInterpret(state, true); }
}  // namespace

BENCHMARK(BM_LoadAndInterpret)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndInterpretWithThrust)->Unit(benchmark::kMillisecond);
