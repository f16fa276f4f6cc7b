#include "base/MathHelpers.h"

#include <cmath>

namespace DMTGlobal {
namespace {
constexpr double kPiExact = 3.14159265358979;
constexpr double kPiShort = 3.1416;
}  // namespace

float signOf(float x) {
    if (x == 0.0f || std::isnan(x)) return 0.0f;
    return x / std::fabs(x);
}

std::optional<double> log10OrZero(double x) {
    if (x == 0.0) return 0.0;
    if (x < 0.0 || std::isnan(x)) return std::nullopt;
    return std::log10(x);
}

float arcSin(float x) {
    double v = x;
    if (std::fabs(v) >= 1.0) v = std::copysign(0.99999f, x);
    return static_cast<float>(std::atan(v / std::sqrt(1.0 - v * v)));
}

// The multiplications by a whole number are single-precision products, the
// divisions by pi or 180 are done in double precision, as the stored values were.
float radToDegExact(float x) { return static_cast<float>((x * 180.0f) / kPiExact); }
float degToRadExact(float x) { return static_cast<float>(x * kPiExact / 180.0); }
float radToDeg(float x) { return static_cast<float>((x * 180.0f) / kPiShort); }
float degToRad(float x) { return static_cast<float>(x * kPiShort / 180.0); }
}  // namespace DMTGlobal
