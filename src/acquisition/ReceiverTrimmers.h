#pragma once
// The offsets of the probe's two seismic receiver channels and the four
// trimmers that set them: measuring, adjusting, writing and storing them in the
// probe's flash memory; and the reset of the seismic probe.
#include <array>
#include <cstdint>

namespace zelkCOMM {
using TrimmerValues = std::array<int32_t, 4>;

// 'T','T': the offsets of both channels ((raw - 512) / 4); False and outputs
// untouched when the reply is not '1' ... '2' ....
bool readReceiverLevels(int16_t gain1, int16_t gain2, int16_t third, float& out1, float& out2);
// 'T','G': adjusts one channel and gives its trimmer value; 0 when the unit
// never answered 'R' in 20 tries, -1 at once when a reply byte did not come.
int32_t measureTrimmerChannel(int16_t channel, int16_t gain1, int16_t gain2);
// Adjusts both channels at a gain and writes the four values (outcome traced
// only; a failed link stops it at once and is told to the user).
void calibrateTrimmers2(int16_t gain1, int16_t gain2);
// Full calibration at fixed gains: 0, or 1 (request refused), 5 / 7 (channel 1 /
// 2 did not settle), 10-13 (value 1-4 out of range, nothing written), 20 (write
// failed), kTrimmersLinkFailed (a reply byte did not come: stopped at once and
// told to the user; nothing written).
inline constexpr int16_t kTrimmersLinkFailed = 30;
int16_t calibrateTrimmers();
// 'W','T': sets the four values; True on 'Y'.
bool writeTrimmers(const TrimmerValues& values);
// 'T','A',0,0: the four values go to the trace sink.
void readTrimmers();
// 'W','F','T': the probe keeps the present values.
void storeTrimmersInFlash();
// 'R','E','S',3: resets the seismic probe (also after an abort).
void resetSeismicProbe();
}  // namespace zelkCOMM
