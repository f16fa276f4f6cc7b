#pragma once
// The blows the simulated probe records: each receiver hears the hammer's
// wave when it has travelled from the hammer to the receiver at the ground's
// velocity, so a sounding acquired against the simulator gives that velocity
// back, both between the two receivers of one blow and between the depths of
// one receiver. The recording follows the configuration the program sent:
// sampling time, samples per channel, trigger type and delay, gain and wave.
#include <array>
#include <cstdint>
#include <vector>

namespace probesim {

// The sounding and the ground around it.
struct SeismicGround {
    double bladeDepth = 3.0;  // m, depth of the DMT blade
    double dCenters = 0.5;    // m, from the blade up to the centre of the receivers
    double hammerS = 1.40;    // m, hammer distance of shear-wave blows
    double hammerP = 1.60;    // m, of compression-wave blows
    double velocityS = 200;   // m/s
    double velocityP = 1500;  // m/s
    // Counts of swing per unit of gain: the trace clips above 127 counts.
    double countsPerGain = 0.3;
};

// The sampling time (us) of the unit's two timing bytes; 0 for bytes it does not know.
int32_t samplingTimeOf(uint8_t lsb, uint8_t msb);
// The gain of the amplifier's two stage codes.
int32_t gainOf(uint8_t stage1, uint8_t stage2);

// The samples of one channel (1 upper, 2 lower receiver) of a blow recorded
// with the configuration; the receiver spacing in m. A configuration whose
// sampling time the unit does not know records a fixed pulse, channel 2
// `fallbackDelaySamples` later. The immediate trigger records no blow.
std::vector<uint8_t> blowTrace(const std::array<uint8_t, 12>& config, int channel, const SeismicGround& ground,
                               double spacing, bool newerGeneration, int32_t fallbackDelaySamples);

}  // namespace probesim
