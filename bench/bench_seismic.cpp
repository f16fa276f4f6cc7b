// The automatic delay is the hot path of the seismic elaboration: a test holds
// hundreds of blows, and the engineer re-evaluates all of them after every
// change of filter or window. evalV of one blow at 1000, 2000 and 4000
// samples, with the shear-wave default set and with the whole trace as the
// window (the longest correlation), by the fast and by the direct peak search;
// and the re-evaluation of 500 blows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "BenchBlows.h"
#include "seismic/Seismogram.h"

namespace {
// A shear-wave blow of n samples at 10 m (autotrigger), with the shear-wave
// default processing.
cls_SEISMOGRAM blow(int16_t n, unsigned seed) {
    cls_SEISMOGRAM rec = benchBlow(n, 10, seed, 0);
    rec.setDefaultElabParametersVs();
    return rec;
}

// range(0): samples; range(1): 0 the shear-wave default window, 1 the whole
// trace; range(2): 0 fast, 1 direct peak search.
void BM_evalV(benchmark::State& state) {
    cls_SEISMOGRAM rec = blow(static_cast<int16_t>(state.range(0)), 1);
    if (state.range(1) == 1) rec.elab_cutCode = 0;
    rec.peakSearch = state.range(2) == 0 ? Seismic::PeakSearch::Fast : Seismic::PeakSearch::Direct;
    for (auto _ : state) {
        rec.evalV();
        benchmark::DoNotOptimize(rec.DeltaT());
    }
    state.SetLabel(std::string(state.range(1) ? "whole trace" : "S window") +
                   (state.range(2) ? ", direct" : ", fast"));
}
BENCHMARK(BM_evalV)->ArgsProduct({{1000, 2000, 4000}, {0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

// 500 blows of 2000 samples re-evaluated after a change of the processing set.
void BM_reevaluate500(benchmark::State& state) {
    std::vector<cls_SEISMOGRAM> blows;
    for (unsigned k = 0; k < 500; ++k) {
        blows.push_back(blow(2000, k));
        if (state.range(0) == 1) blows.back().elab_cutCode = 0;
        blows.back().peakSearch =
            state.range(1) == 0 ? Seismic::PeakSearch::Fast : Seismic::PeakSearch::Direct;
    }
    for (auto _ : state) {
        for (cls_SEISMOGRAM& rec : blows) rec.evalV();
        benchmark::DoNotOptimize(blows.front().DeltaT());
    }
    state.SetLabel(std::string(state.range(0) ? "whole trace" : "S window") +
                   (state.range(1) ? ", direct" : ", fast"));
}
BENCHMARK(BM_reevaluate500)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
}  // namespace
