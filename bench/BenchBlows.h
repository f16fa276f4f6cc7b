#pragma once
// The blow the seismic benchmarks evaluate: n samples every 100 us at probe
// depth z (receivers 0.5 m apart, hammer 1.4 m away), a 150 Hz wavelet that
// reaches the lower receiver 2.3 ms after the upper one, with noise drawn
// from the seed. trigger is the record's trigger type (1 external).
#include <cmath>
#include <cstdint>
#include <random>

#include "seismic/Seismogram.h"

inline cls_SEISMOGRAM benchBlow(int16_t n, float z, unsigned seed, int16_t trigger, int16_t waveType = 0) {
    constexpr double tcamp = 100, delay = 2300;
    const double t0 = n * tcamp / 4;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> noise(-2, 2);
    const auto wavelet = [&](double t) {
        const double x = M_PI * 150 * (t - t0) * 1e-6;
        return 60 * (1 - 2 * x * x) * std::exp(-x * x);
    };
    cls_SEISMOGRAM rec;
    rec.Z(z);
    rec.sngDZG = 0.5f;
    rec.sngDHammer = 1.4f;
    rec.sngTcamp(static_cast<float>(tcamp));
    rec.Gain(80);
    rec.intTypeTrig = trigger;
    rec.intWaveType(waveType);
    rec.intN(n);
    for (int16_t i = 0; i < n; ++i) {
        rec.storeG1(std::round(128 + wavelet(i * tcamp) + noise(rng)), i);
        rec.storeG2(std::round(128 + 0.7 * wavelet(i * tcamp - delay) + noise(rng)), i);
    }
    rec.calcMeansAndVoltage();
    return rec;
}
