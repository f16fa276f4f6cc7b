#pragma once
// Checked number conversions of the seismogram readers and processing: a value
// read from a file must be a number, and a whole-number conversion must fit its
// type, or the operation fails instead of storing garbage.
#include <cstdint>
#include <optional>
#include <string>

namespace Seismic {
// The text as a number written with "." as the decimal point: blanks around it,
// a sign, digits with at most one point and an exponent are accepted; anything
// else (an empty text, letters) is no number.
std::optional<double> strictNumber(const std::string& text);

// x rounded to the nearest whole number, halves to even, when it fits a 16-bit
// integer; no value for an infinite or out-of-range x.
std::optional<int16_t> toInt16(double x);
std::optional<int32_t> toInt32(double x);

// A text taken as a whole number: a number rounded halves to even that fits
// 16 bits.
std::optional<int16_t> wholeNumber(const std::string& text);

// The text without leading and trailing blanks (spaces and tabs).
std::string trimBlanks(const std::string& text);
}  // namespace Seismic
