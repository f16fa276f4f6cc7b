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
// apart, the hammer 1.6 m from the sounding, 85 ms of samples from 5 ms
// before the blow.
Blow compressionBlow(const Shape& shape, double velocity, float depth, float tcamp, unsigned seed) {
    Blow b;
    b.waveType = 1;
    b.depth = depth;
    b.spacing = 0.62f;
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
