#pragma once
// Every whole-number conversion of the program rounds halves to the even
// neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2); only the number formatter rounds
// halves away from zero, on the decimal text of the value.
#include <cmath>
#include <cstdint>

namespace Rounding {
// Nearest whole number, halves to even, kept in floating point.
inline double halfEven(double x) { return std::nearbyint(x); }  // default FE_TONEAREST mode

// Conversions to the program's whole-number types.
inline int16_t toInteger(double x) { return static_cast<int16_t>(std::nearbyint(x)); }
inline int32_t toLong(double x) { return static_cast<int32_t>(std::nearbyint(x)); }

// x rounded to n decimals, halves to even on the binary value.
inline double toDecimals(double x, int n) {
    // The powers a drawing loop asks for again and again, exact as pow gives them.
    static constexpr double kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    const double f = n >= 0 && n <= 6 ? kPowers[n] : std::pow(10.0, n);
    return std::nearbyint(x * f) / f;
}
}  // namespace Rounding
