/*
 * Rounds numbers to nice values by splitting them into a mantissa and a power of ten, choosing a
 * nice mantissa and multiplying back. The three upward routines differ only in their step lists;
 * the downward one cuts the mantissa instead.
 */
#include "base/NiceScales.h"

#include <array>
#include <cmath>

namespace {
// Splits x into a mantissa and a decimal exponent the way every nice-number
// routine starts: 1 <= x <= 10 is its own mantissa (10 included).
void splitMantissa(float x, float& m, int& e) {
    if (x <= 0.0f) {
        m = 0.0f;
        e = 0;
    } else if (x >= 1.0f && x <= 10.0f) {
        m = x;
        e = 0;
    } else {
        // 250 gives e = 2 and m = 2.5; 0.03 gives e = -2 and m = 3.
        e = static_cast<int>(std::floor(std::log(static_cast<double>(x)) / std::log(10.0)));
        m = static_cast<float>(static_cast<double>(x) * std::pow(10.0, -e));
    }
}

// Takes the first step not below the mantissa, so the steps must ascend: 250 with 1, 2, 4, 5, 10
// gives 400. Zero or a negative x has mantissa 0 and gives 1.
template <std::size_t N>
float niceUp(float x, const std::array<float, N>& steps) {
    float m = 0.0f;
    int e = 0;
    splitMantissa(x, m, e);
    float step = 10.0f;
    for (float s : steps) {
        if (s >= m) {
            step = s;
            break;
        }
    }
    return static_cast<float>(std::pow(10.0, e) * static_cast<double>(step));
}
}  // namespace

namespace DMTGlobal {
float niceScaleUp1245(float x) { return niceUp(x, std::array<float, 5>{1, 2, 4, 5, 10}); }

float niceScaleUp12345(float x) { return niceUp(x, std::array<float, 6>{1, 2, 3, 4, 5, 10}); }

float niceScaleUpFine(float x) { return niceUp(x, std::array<float, 9>{1, 1.5f, 2, 3, 4, 5, 6, 8, 10}); }

float niceStepDown(float x) {
    if (x <= 0.0f) return 0.0f;
    float m = 0.0f;
    int e = 0;
    splitMantissa(x, m, e);
    float whole = std::floor(m);
    // 0.07 has mantissa 7 and becomes 0.05.
    if (whole >= 6.0f) whole = 5.0f;
    return static_cast<float>(std::pow(10.0, e) * static_cast<double>(whole));
}

std::optional<bool> isMultipleOf(float x, int16_t n) {
    if (n == 0) return std::nullopt;
    const float q = x / static_cast<float>(n);
    return std::floor(q) == q;
}
}  // namespace DMTGlobal
