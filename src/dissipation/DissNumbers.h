#pragma once
// Number texts and scales the dissipation record needs: significant-digit
// rounding, the scientific text of results, the "nice" upper end of an axis
// and the strict reading of whole numbers.
#include <cstdint>
#include <optional>
#include <string>

namespace DissNumbers {
// x rounded to n significant digits (halves to even); x <= 0 unchanged.
float roundSignificant(float x, int n);

// x with n significant digits: a plain number when the power of ten e of x
// satisfies n >= |e|, else "m * 10 ^ e" with the mantissa m written with n - 1
// decimals; every "-" is followed by a blank ("1.2 * 10 ^ - 3"). 0 and negative
// values give "0".
std::string scientificText(float x, int n);

// x raised to the first of 1, 1.5, 2, 3, 4, 5, 6, 8, 10 times its power of ten
// not below x; x <= 0 gives 1.
float niceScaleUpFine(float x);

// A whole number of the file: blanks around it allowed, a decimal part rounded
// half to even. None when the text is not a number or lies outside -32768..32767.
std::optional<int16_t> parseInteger(const std::string& text);
}  // namespace DissNumbers
