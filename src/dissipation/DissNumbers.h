#pragma once
// The "nice" upper end of the A axis and the strict reading of the whole
// numbers of a dissipation file.
#include <cstdint>
#include <optional>
#include <string>

namespace DissNumbers {
// x raised to the first of 1, 1.5, 2, 3, 4, 5, 6, 8, 10 times its power of ten
// not below x; x <= 0 gives 1.
float niceScaleUpFine(float x);

// A whole number of the file: blanks around it allowed, a decimal part rounded
// half to even. None when the text is not a number or lies outside -32768..32767.
std::optional<int16_t> parseInteger(const std::string& text);
}  // namespace DissNumbers
