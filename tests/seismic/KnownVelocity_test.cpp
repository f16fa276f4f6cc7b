// Blows of known velocity written as seismogram files and processed as the
// program processes a strike (its default set for the wave, prepareForEvalv,
// evalV): the velocity they give is the ground's.
#include <sstream>

#include "seismic/KnownBlows.h"
#include "support/TestSupport.h"

using namespace KnownBlows;

namespace {
class KnownVelocity : public ZelkTest {
protected:
    // The blow's velocity as a share of the ground's, 0 for none, and a line
    // that tells the case and what the record made of it.
    std::pair<double, std::string> evaluated(const Blow& b, const std::string& name, double velocity) {
        const cls_SEISMOGRAM rec = processed(b, tempDir);
        std::ostringstream line;
        line << name << ", " << velocity << " m/s at " << b.depth << " m, every " << b.tcamp << " us: V "
             << rec.V() << ", processing " << rec.get_elabString();
        return {velocityShare(rec, velocity), line.str()};
    }
};

struct Shape {
    const char* name;
    Pulse pulse;
    double amplitude;  // counts
    double noise;      // counts
};

// A compression blow as the probe's receivers record it: the receivers 0.62 m
// apart (or a receiver's two depths a step apart), the hammer 1.6 m from the
// sounding, 85 ms of samples from 5 ms before the blow.
Blow compressionBlow(const Shape& shape, double velocity, float depth, float tcamp, unsigned seed,
                     float spacing = 0.62f) {
    Blow b;
    b.waveType = 1;
    b.depth = depth;
    b.spacing = spacing;
    b.tcamp = tcamp;
    b.samples = static_cast<int16_t>(85000 / tcamp);
    b.recordStart = -0.005;
    b.waves = {{velocity, shape.pulse, shape.amplitude, 0}};
    b.noise = shape.noise;
    b.seed = seed;
    return b;
}
}  // namespace

// Compression blows sampled every 25 and 50 us, of a size that fills the
// converter well and of a few counts: the filter is the one it is designed to
// be at these short times, so every blow gives the ground's velocity.
TEST_F(KnownVelocity, CompressionBlowsSampledFinelyGiveTheGroundsVelocity) {
    const Shape shapes[] = {{"Ricker 150 Hz", ricker(150), 60, 0.5},
                            {"damped sine 120 Hz", dampedSine(120, 1.5), 50, 0.5},
                            {"Ricker 150 Hz of 4 counts", ricker(150), 4, 0}};
    unsigned seed = 0;
    for (const float tcamp : {25.0f, 50.0f})
        for (const Shape& shape : shapes)
            for (const double velocity : {800.0, 1500.0, 3000.0})
                for (const float depth : {2.0f, 6.0f, 15.0f}) {
                    const auto [share, line] =
                        evaluated(compressionBlow(shape, velocity, depth, tcamp, ++seed), shape.name, velocity);
                    EXPECT_NEAR(share, 1, 0.02) << line;
                }
}

namespace {
struct LaterWave {
    const char* name;
    Pulse pulse;
    double size;  // times the first arrival's
};

// A receiver pair a metre apart, as the compression-wave test files them: a
// blow of 30 counts followed by a later wave that starts `periods` periods of
// the first arrival (150 Hz) after it reaches the upper depth, and reaches
// the lower one as a wave of that velocity does.
Blow withLaterWave(double velocity, float depth, const LaterWave& later, double periods, unsigned seed) {
    Blow b = compressionBlow({"Ricker 150 Hz", ricker(150), 30, 0.3}, velocity, depth, 50, seed, 1.0f);
    const double path = b.arrival(b.waves[0], 1) * velocity;
    b.waves.push_back({path / (path / velocity + periods / 150), later.pulse, 30 * later.size, 0});
    return b;
}
}  // namespace

// A compression record also holds the blow's later waves, its shear wave
// above all, close behind the first arrival and up to several times its
// size. Where the later wave starts two periods of the first arrival or more
// after it at the upper receiver, the window ends with the first arrival and
// the velocity is the compression wave's; where it comes in within the first
// arrival's own swings, the two cannot be told apart and no velocity is
// given, and the record says why.
TEST_F(KnownVelocity, ALaterWaveDoesNotEnterTheCompressionWavesWindow) {
    const LaterWave laterWaves[] = {{"a ringing sine of 60 Hz", dampedSine(60, 1.5), 1},
                                    {"a ringing sine of 60 Hz three times as large", dampedSine(60, 1.5), 3},
                                    {"a sine cycle of 60 Hz", sineCycle(60), 1},
                                    {"a sine cycle of 60 Hz three times as large", sineCycle(60), 3},
                                    {"a Ricker of 60 Hz three times as large", ricker(60), 3}};
    unsigned seed = 100;
    for (const LaterWave& later : laterWaves)
        for (const double velocity : {800.0, 1500.0, 3000.0})
            for (const float depth : {3.0f, 6.0f})
                for (const double periods : {2.0, 2.5, 3.0, 4.0}) {
                    const auto [share, line] = evaluated(withLaterWave(velocity, depth, later, periods, ++seed),
                                                         later.name, velocity);
                    EXPECT_NEAR(share, 1, 0.05) << line << ", the later wave " << periods << " periods after";
                }
    for (const double velocity : {800.0, 1500.0, 3000.0})
        for (const float depth : {3.0f, 6.0f})
            for (const double periods : {1.0, 1.5}) {
                const cls_SEISMOGRAM rec =
                    processed(withLaterWave(velocity, depth, laterWaves[0], periods, ++seed), tempDir);
                EXPECT_EQ(rec.V(), 0) << velocity << " m/s at " << depth << " m, " << periods << " periods after";
                EXPECT_FALSE(rec.arrivalsApart()) << velocity << " m/s at " << depth << " m, " << periods;
                EXPECT_TRUE(rec.waveInWindow());
            }
}

// Shear blows as the probe's receivers record them: Ricker pulses of 45 to
// 80 Hz, clean and with noise, receivers 0.5 m apart, the hammer 1.4 m from
// the sounding, 250 ms of samples from 10 ms before the blow. The window
// holds the wave of both channels whole, so the velocity is the ground's
// within 2 %; with noise, where the record's noise alone moves the delay
// further (the fastest ground at the shallowest depth, sampled every 200 us,
// has a delay of under three samples), as close as the whole trace gives it.
TEST_F(KnownVelocity, ShearBlowsGiveTheGroundsVelocity) {
    unsigned seed = 500;
    for (const float tcamp : {100.0f, 200.0f})
        for (const double frequency : {45.0, 60.0, 80.0})
            for (const double noise : {0.0, 0.5})
                for (const double velocity : {100.0, 150.0, 350.0, 600.0, 700.0})
                    for (const float depth : {1.5f, 5.0f, 9.5f, 12.0f}) {
                        Blow b;
                        b.waveType = 0;
                        b.depth = depth;
                        b.spacing = 0.5f;
                        b.hammer = 1.4f;
                        b.tcamp = tcamp;
                        b.samples = static_cast<int16_t>(250000 / tcamp);
                        b.recordStart = -0.01;
                        b.waves = {{velocity, ricker(frequency), 60, 0}};
                        b.noise = noise;
                        b.seed = ++seed;
                        const std::string name = "Ricker " + std::to_string(static_cast<int>(frequency)) + " Hz" +
                                                 (noise > 0 ? " with noise" : "");
                        const auto [share, line] = evaluated(b, name, velocity);
                        if (std::fabs(share - 1) <= 0.02) continue;
                        cls_SEISMOGRAM whole = processed(b, tempDir);
                        ASSERT_TRUE(whole.set_elabString("5,180;0;0,0"));
                        ASSERT_TRUE(whole.evalV());
                        EXPECT_GT(noise, 0) << line;
                        EXPECT_NEAR(share, velocityShare(whole, velocity), 0.005) << line << ", whole trace V "
                                                                                   << whole.V();
                    }
}
