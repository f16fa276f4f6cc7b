/*
 * Holds the offsets shared by detection and readings, and decodes signed words from received
 * bytes.
 */
#include "acquisition/InclinometerOffsets.h"

namespace Inclinometers {
int16_t gOffsetI1 = 0;
int16_t gOffsetI2 = 0;

int16_t signedWord16(uint8_t low, uint8_t high) {
    // Bytes 254 and 255 make 65534, which becomes -2.
    const int32_t value = high * 256 + low;
    return static_cast<int16_t>(value >= 32768 ? value - 65536 : value);
}
}  // namespace Inclinometers
