/*
 * Splits and joins 16-bit words by arithmetic with 256, so the machine's byte order plays no part.
 */
#include "base/Word16.h"

namespace DMTGlobal {
bool splitWord16(int32_t value, std::array<uint8_t, 2>& bytes) {
    if (value < 0 || value > 65535) return false;
    // 1000 gives low byte 232 and high byte 3.
    bytes[0] = static_cast<uint8_t>(value % 256);
    bytes[1] = static_cast<uint8_t>(value / 256);
    return true;
}

std::optional<int16_t> joinWord16(std::span<const uint8_t> bytes) {
    if (bytes.empty() || bytes.back() >= 128) return std::nullopt;
    return static_cast<int16_t>(bytes.back() * 256 + bytes.front());
}

int32_t makeWord16(uint8_t lo, uint8_t hi) { return hi * 256 + lo; }
}  // namespace DMTGlobal
