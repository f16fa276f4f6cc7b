#pragma once
// Synthetic seismograms for the seismic tests: a known wavelet on channel 1
// and the same wavelet a known number of samples later on channel 2.
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "seismic/Seismogram.h"

// The record's diagnostics that no processing stage calls.
struct SeismogramAccess {
    static bool halfWaveTable(const cls_SEISMOGRAM& rec, const std::vector<cls_Semionda>& list,
                              const std::filesystem::path& path) {
        return rec.halfWaveTable(list, path);
    }
    static void dropLowEnergyHalfWaves(std::vector<cls_Semionda>& list, float ratio) {
        cls_SEISMOGRAM::dropLowEnergyHalfWaves(list, ratio);
    }
    static void keepFirstHalfWaves(std::vector<cls_Semionda>& list, int16_t n) {
        cls_SEISMOGRAM::keepFirstHalfWaves(list, n);
    }
    static std::string triggerDescription(const cls_SEISMOGRAM& rec) { return rec.triggerDescription(); }
    static std::vector<std::string> traceFirstSamples(const cls_SEISMOGRAM& rec) {
        return rec.traceFirstSamples();
    }
};

namespace SeismicTest {
// A Ricker wavelet of peak frequency f (Hz) centred at t0 (us), amplitude a
// counts around 128, sampled at t (us).
inline double ricker(double t, double t0, double f, double a) {
    const double x = M_PI * f * (t - t0) * 1e-6;
    return a * (1 - 2 * x * x) * std::exp(-x * x);
}

// A record of n samples every tcamp us at the worked-example geometry (Z 10 m,
// receivers 0.5 m apart, hammer 1.4 m away), S wave, filled through the
// acquisition calls.
inline cls_SEISMOGRAM makeRecord(int16_t n, float tcamp, const std::function<double(int)>& g1,
                                 const std::function<double(int)>& g2) {
    cls_SEISMOGRAM rec;
    rec.Z(10.0f);
    rec.sngDZG = 0.5f;
    rec.sngDHammer = 1.4f;
    rec.sngTcamp(tcamp);
    rec.Gain(80);
    rec.intN(n);
    for (int16_t i = 0; i < n; ++i) {
        rec.storeG1(g1(i), i);
        rec.storeG2(g2(i), i);
    }
    rec.calcMeansAndVoltage();
    return rec;
}

// Channel 2 = channel 1 delayed by `delay` samples: a Ricker wavelet of
// frequency f centred at sample `centre` on channel 1.
inline cls_SEISMOGRAM delayedWavelet(int16_t n, float tcamp, int delay, double f = 150, int centre = 300,
                                     double amplitude = 60) {
    const auto g = [=](int i) { return 128 + ricker(i * tcamp, centre * tcamp, f, amplitude); };
    return makeRecord(n, tcamp, g, [=](int i) { return g(i - delay); });
}
}  // namespace SeismicTest
