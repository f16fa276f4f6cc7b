#pragma once
// 16-bit words of the serial protocol, sent low byte first.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace DMTGlobal {
// The word 0 to 65535 as its low byte (bytes[0]) and high byte (bytes[1]);
// false, bytes unchanged, for a value outside that range.
bool splitWord16(int32_t value, std::array<uint8_t, 2>& bytes);

// The signed word of a byte array holding the low byte first and the high byte
// last; no value when the high byte is 128 or more (it would not fit) or the
// array is empty.
std::optional<int16_t> joinWord16(std::span<const uint8_t> bytes);

// hi x 256 + lo, 0 to 65535.
int32_t makeWord16(uint8_t lo, uint8_t hi);
}  // namespace DMTGlobal
