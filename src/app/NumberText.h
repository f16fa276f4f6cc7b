#pragma once
// Number text of the program: "." is the decimal separator whatever the
// machine's locale, so every stored file reads back the same everywhere.
#include <string>

namespace Global {
// Line end of every text the program builds and every file it writes.
inline constexpr const char* vbCrLf = "\r\n";

// The text of a number to its value; 0 for anything that is not a number
// (empty text, letters, two points, overflow). Blanks around the number, a
// sign and an exponent are accepted.
float parseNumber(const std::string& text);

// The shortest text of a single-precision value with at most 7 significant
// digits (0.1, 12.5, 1E-05, 1.234568E+07), formatted with a digit pattern such
// as "0.00" or "0.0#" when one is given. Rounding to the pattern's decimals is
// done on that decimal text, halves away from zero. A trailing "." is dropped.
std::string formatNumber(float value, const std::string& pattern = {});

// The shortest text alone (the form items are written in, one by one).
std::string shortestText(float value);
}  // namespace Global
