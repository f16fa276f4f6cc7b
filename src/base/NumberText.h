#pragma once
// Number text of the program: "." is the decimal separator whatever the
// machine's locale, so every stored file reads back the same everywhere.
#include <cstdint>
#include <optional>
#include <string>

namespace Global {
// Line end of every text the program builds and every file it writes.
inline constexpr const char* vbCrLf = "\r\n";

// The text of a number to its value; 0 for anything that is not a number
// (empty text, letters, two points, overflow). Blanks around the number, a
// sign and an exponent are accepted.
float parseNumber(const std::string& text);

// The same reading for a data file that must tell a 0 from a field that is no
// number: none for any text parseNumber reads as 0 by failure (empty, letters,
// two points, a value beyond single precision).
std::optional<float> readNumber(const std::string& text);

// The shortest text of a single-precision value with at most 7 significant
// digits (0.1, 12.5, 1E-05, 1.234568E+07), formatted with a digit pattern such
// as "0.00" or "0.0#" when one is given. Rounding to the pattern's decimals is
// done on that decimal text, halves away from zero. A trailing "." is dropped.
std::string formatNumber(float value, const std::string& pattern = {});

// A whole number of a data file read strictly: blanks around it and a decimal
// part (rounded half to even) allowed; none for a text that is not a number or
// a value outside -32768..32767, which parseNumber could not tell from 0.
std::optional<int16_t> parseWholeNumber(const std::string& text);

// The shortest text alone (the form items are written in, one by one).
std::string shortestText(float value);

// The shortest text with the machine locale's decimal separator
// (gDecimalSeparator): the few numbers shown in the user's own form.
std::string localeText(float value);
// Such a text, or one written with ".", read back as parseNumber reads.
float parseLocaleText(const std::string& text);
}  // namespace Global
