#pragma once
// Small numeric helpers shared by the interpretation, the inclination log and
// the seismic processing.
#include <optional>
#include <type_traits>

namespace DMTGlobal {
// The larger / smaller of two values; a tie gives the first.
template <class A, class B>
std::common_type_t<A, B> maxOf(const A& a, const B& b) {
    using C = std::common_type_t<A, B>;
    return C(a) >= C(b) ? C(a) : C(b);
}
template <class A, class B>
std::common_type_t<A, B> minOf(const A& a, const B& b) {
    using C = std::common_type_t<A, B>;
    return C(a) <= C(b) ? C(a) : C(b);
}

// -1 or 1 by the sign of x; 0 for 0 (and for a value with no sign, NaN).
float signOf(float x);

// log10 x, 0 for 0; no value for a negative x.
std::optional<double> log10OrZero(double x);

// The arcsine in radians; |x| >= 1 is taken as 0.99999 with the sign of x.
float arcSin(float x);

// Angle conversions with pi to 14 decimals (the inclination log) and with
// 3.1416 (the friction angle from the thrust, whose stored results use it).
float radToDegExact(float x);
float degToRadExact(float x);
float radToDeg(float x);
float degToRad(float x);
}  // namespace DMTGlobal
