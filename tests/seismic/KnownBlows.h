#pragma once
// Blows of known velocity: both receivers record the waves a ground of given
// velocities sends from the hammer along straight paths, so that the delay
// between the channels is DeltaS / velocity exactly. Each sample is an 8-bit
// converter count (the wave, a little noise from a fixed seed, rounded and
// clipped as the unit does); the record is written to a seismogram file and
// read back, then processed as the program processes a strike: its default
// processing set for its wave type, prepareForEvalv and evalV.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "seismic/Seismogram.h"

namespace KnownBlows {
// A pulse: its value at t seconds after the wave's onset, 0 before it, about
// 1 at its largest.
using Pulse = std::function<double(double)>;

// A Ricker wavelet of dominant frequency f (Hz) whose energy starts at the
// onset (its centre 1.2 periods later), as the simulated unit records it.
inline Pulse ricker(double f) {
    return [f](double t) {
        if (t < 0) return 0.0;
        const double x = M_PI * f * (t - 1.2 / f);
        return (1 - 2 * x * x) * std::exp(-x * x);
    };
}

// A sine of frequency f that rises at once and dies away over `cycles`
// periods: a sharp onset and a long ringing tail.
inline Pulse dampedSine(double f, double cycles) {
    return [f, cycles](double t) {
        if (t < 0) return 0.0;
        return 1.35 * std::sin(2 * M_PI * f * t) * std::exp(-t * f / cycles);
    };
}

// One period of a sine of frequency f, rising through a half-cosine ramp:
// a pulse without ringing, of another shape than the Ricker.
inline Pulse sineCycle(double f) {
    return [f](double t) {
        const double p = t * f;
        if (p < 0 || p > 1) return 0.0;
        return std::sin(2 * M_PI * p) * (0.5 - 0.5 * std::cos(2 * M_PI * p));
    };
}

// A wave the ground sends: its velocity, pulse and size at the receivers
// (counts at the blow's gain), and how much later than the hammer it leaves.
struct Wave {
    double velocity = 0;  // m/s
    Pulse pulse;
    double amplitude = 0;  // counts
    double departure = 0;  // s after the hammer
};

struct Blow {
    int16_t waveType = 0;  // 0 shear, 1 compression
    float depth = 3;       // m, the middle of the receivers
    float spacing = 0.5f;  // m between the receivers
    float hammer = 1.6f;   // m from the sounding
    float tcamp = 100;     // us
    int16_t samples = 1000;
    double recordStart = -0.01;  // s of the first sample after the hammer
    std::vector<Wave> waves;
    double noise = 0;  // counts, standard deviation
    unsigned seed = 1;

    // Arrival of wave w at receiver `channel` (1 upper, 2 lower), s after the hammer.
    double arrival(const Wave& w, int channel) const {
        const double z = depth + (channel == 1 ? -0.5 : 0.5) * spacing;
        return w.departure + std::sqrt(z * z + static_cast<double>(hammer) * hammer) / w.velocity;
    }
};

// The counts receiver `channel` records.
inline std::vector<float> trace(const Blow& b, int channel) {
    std::mt19937 rng(b.seed * 2 + static_cast<unsigned>(channel));
    std::normal_distribution<double> noise(0, 1);
    std::vector<float> counts(static_cast<size_t>(b.samples));
    for (int i = 0; i < b.samples; ++i) {
        const double t = b.recordStart + i * b.tcamp * 1e-6;
        double v = 128 + b.noise * noise(rng);
        for (const Wave& w : b.waves) v += w.amplitude * w.pulse(t - b.arrival(w, channel));
        counts[static_cast<size_t>(i)] = static_cast<float>(std::clamp(std::nearbyint(v), 0.0, 255.0));
    }
    return counts;
}

// The blow recorded through the acquisition calls, written to `folder`/1.zlk,
// read back and processed with the program's defaults for its wave type.
inline cls_SEISMOGRAM processed(const Blow& b, const std::filesystem::path& folder, float gain = 200) {
    cls_SEISMOGRAM rec;
    rec.Z(b.depth);
    rec.sngDZG = b.spacing;
    rec.sngDHammer = b.hammer;
    rec.sngTcamp(b.tcamp);
    rec.Gain(gain);
    rec.intWaveType(b.waveType);
    rec.intDeviceType = 0;
    rec.Data("1 JAN 2026");
    rec.strTime = "10:00:00";
    rec.intN(b.samples);
    const std::vector<float> g1 = trace(b, 1), g2 = trace(b, 2);
    for (int16_t i = 0; i < b.samples; ++i) {
        rec.storeG1(g1[static_cast<size_t>(i)], i);
        rec.storeG2(g2[static_cast<size_t>(i)], i);
    }
    rec.calcMeansAndVoltage();
    const std::filesystem::path file = folder / "1.zlk";
    cls_SEISMOGRAM read;
    if (rec.saveFile(file) != 0 || read.loadFile(file) != 0) return cls_SEISMOGRAM();
    read.setDefaultElabParameters();
    read.prepareForEvalv();
    read.evalV();
    return read;
}

// The velocity the record gives, as a share of the ground's: 0 for none.
inline double velocityShare(const cls_SEISMOGRAM& rec, double velocity) { return rec.V() / velocity; }
}  // namespace KnownBlows
