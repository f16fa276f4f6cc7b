#pragma once
// The zero offsets of the probe's two inclinometers, on the scale of the raw
// inclination readings (a vertical zero attitude gives 127). Every inclination
// reading stores them.
#include <cstdint>

namespace Inclinometers {
extern int16_t gOffsetI1;
extern int16_t gOffsetI2;

// A 16-bit two's-complement value sent low byte first.
int16_t signedWord16(uint8_t low, uint8_t high);
}  // namespace Inclinometers
