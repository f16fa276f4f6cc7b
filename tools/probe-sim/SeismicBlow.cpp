/*
 * Computes one receiver's trace as eight-bit samples resting at 128, straight from the
 * configuration bytes. The timing bytes decide first: if the table lacks them, fixedPulse answers;
 * otherwise trigger byte 2 gives a flat trace and other values a wavelet placed at the travel
 * time. Nothing is kept between calls, so equal arguments give equal traces.
 */
#include "SeismicBlow.h"

#include <algorithm>
#include <cmath>

namespace probesim {
namespace {
constexpr double kPi = 3.14159265358979;

struct Timing {
    int32_t us;
    uint8_t lsb, msb;
};
constexpr Timing kTimings[] = {{50, 1, 0},   {100, 5, 3},  {150, 0, 8},  {200, 4, 11}, {250, 0, 16}, {300, 3, 19},
                               {400, 0, 27}, {500, 0, 35}, {600, 3, 42}, {800, 3, 58}, {1000, 0, 73}};
constexpr int32_t kStageMultipliers[8] = {1, 2, 4, 5, 8, 10, 16, 32};

// A Ricker wavelet of dominant frequency f (Hz) whose energy starts at t0 (s).
double ricker(double t, double t0, double f) {
    // The centre lies 1.2 periods after t0, 20 ms at 60 Hz, so at t0 the value is only about
    // -0.00002 and the arrival shows no jump.
    const double centre = t0 + 1.2 / f;
    const double x = kPi * f * (t - centre);
    return (1 - 2 * x * x) * std::exp(-x * x);
}

// Clamps before the cast, since converting a double outside the byte's range is undefined; strong
// swings flatten at 0 or 255.
uint8_t count(double value) { return static_cast<uint8_t>(std::clamp(std::nearbyint(value), 0.0, 255.0)); }

std::vector<uint8_t> fixedPulse(int32_t n, int channel, int32_t delaySamples) {
    std::vector<uint8_t> samples(static_cast<std::size_t>(std::max(n, 0)));
    const double arrival = n / 4.0 + (channel == 2 ? delaySamples : 0);
    const double width = std::max(2.0, n / 50.0);
    const double amplitude = channel == 2 ? 80.0 : 95.0;
    for (int32_t i = 0; i < n; ++i) {
        const double x = (i - arrival) / width;
        const double hum = 2.0 * std::sin(i * 0.7 + channel);
        samples[static_cast<std::size_t>(i)] = count(128.0 + amplitude * (1.0 - 2.0 * x * x) * std::exp(-x * x) + hum);
    }
    return samples;
}
}  // namespace

int32_t samplingTimeOf(uint8_t lsb, uint8_t msb) {
    for (const Timing& t : kTimings)
        if (t.lsb == lsb && t.msb == msb) return t.us;
    return 0;
}

int32_t gainOf(uint8_t stage1, uint8_t stage2) {
    // Higher codes would index past the table; their gain of 0 leaves the trace flat. Codes 3 and
    // 1 give 20 * 5 * 2 = 200.
    if (stage1 > 7 || stage2 > 7) return 0;
    return 20 * kStageMultipliers[stage1] * kStageMultipliers[stage2];
}

std::vector<uint8_t> blowTrace(const std::array<uint8_t, 12>& config, int channel, const SeismicGround& ground,
                               double spacing, bool newerGeneration, int32_t fallbackDelaySamples) {
    const int32_t n = config[10] + 256 * config[11];
    const int32_t ts = samplingTimeOf(config[5], config[6]);
    if (ts == 0) return fixedPulse(n, channel, fallbackDelaySamples);
    std::vector<uint8_t> samples(static_cast<std::size_t>(n), 128);
    if (config[8] == 2) return samples;  // immediate: the quiet ground alone

    const bool pWave = config[9] == 1;
    const double velocity = pWave ? ground.velocityP : ground.velocityS;
    const double hammer = pWave ? ground.hammerP : ground.hammerS;
    const double frequency = pWave ? 150.0 : 60.0;
    const double centre = ground.bladeDepth - ground.dCenters;
    // With the default ground and 0.5 m spacing the receivers lie at 2.25 and 2.75 m; a shear wave
    // travels 2.65 m to the upper one, in 13.25 ms.
    const double z = channel == 1 ? centre - spacing / 2 : centre + spacing / 2;
    const double arrival = std::sqrt(z * z + hammer * hammer) / velocity;
    // The first sample lies delay - 1 steps of the unit's time base after the
    // trigger; the lower receiver is sampled a little later on the newer units.
    const int32_t delay = config[3] + 256 * config[4];
    const double step = newerGeneration ? 1000e-6 : 943.79e-6;
    const double start = (delay - 1) * step;
    // The halving is an integer division: 50 us shifts channel 2 by 25 us.
    const double channelDelay = channel == 2 && newerGeneration ? (ts >= 190 ? 100e-6 : ts / 2 * 1e-6) : 0.0;
    // A gain of 200 at 0.3 counts gives a peak 60 counts above rest, at 188.
    const double amplitude = ground.countsPerGain * gainOf(config[0], config[1]);
    for (int32_t i = 0; i < n; ++i) {
        const double t = start + i * ts * 1e-6 + channelDelay;
        samples[static_cast<std::size_t>(i)] = count(128.0 + amplitude * ricker(t, arrival, frequency));
    }
    return samples;
}

}  // namespace probesim
