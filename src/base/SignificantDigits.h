#pragma once
// Rounding to significant digits and the scientific-notation text of the
// dissipation coefficients.
#include <cstdint>
#include <string>

namespace Global {
// Two significant digits (1234 -> 1200, 0.0456 -> 0.046, 56.4 -> 56); whole
// numbers between 10 and 100; 0 for x <= 0. Ties go to the even digit.
float roundSignificant2(float x);

// n significant digits, ties to the even digit; x <= 0 is returned unchanged.
float roundSignificant(float x, int16_t n);

// n significant digits as text: "1.23 * 10 ^ 4" when the exponent is larger
// than n in size, else the plain number ("123", "0.00123"); a negative exponent
// reads "10 ^ - 4". "0" for a negative x or n < 1.
std::string scientificText(float x, int16_t n);
}  // namespace Global
