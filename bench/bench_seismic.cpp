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

#include "seismic/Seismogram.h"

namespace {
// A shear-wave blow at 10 m (receivers 0.5 m apart, hammer 1.4 m away):
// a 150 Hz wavelet reaching channel 2 2.3 ms after channel 1, with noise.
cls_SEISMOGRAM blow(int16_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> noise(-2, 2);
    const double tcamp = 100, t0 = n * tcamp / 4, delay = 2300;
    const auto wavelet = [&](double t) {
        const double x = M_PI * 150 * (t - t0) * 1e-6;
        return 60 * (1 - 2 * x * x) * std::exp(-x * x);
    };
    cls_SEISMOGRAM rec;
    rec.Z(10);
    rec.sngDZG = 0.5f;
    rec.sngDHammer = 1.4f;
    rec.sngTcamp(static_cast<float>(tcamp));
    rec.Gain(80);
    rec.intN(n);
    for (int16_t i = 0; i < n; ++i) {
        rec.storeG1(std::round(128 + wavelet(i * tcamp) + noise(rng)), i);
        rec.storeG2(std::round(128 + 0.7 * wavelet(i * tcamp - delay) + noise(rng)), i);
    }
    rec.calcMeansAndVoltage();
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
