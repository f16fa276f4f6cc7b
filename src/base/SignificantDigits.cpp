/*
 * Rounds by taking the decimal exponent from log10, scaling the wanted digits into place, rounding
 * and scaling back. The text form then chooses between a power of ten and the plain number.
 */
#include "base/SignificantDigits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "base/NumberText.h"
#include "base/Rounding.h"
#include "base/TextHelpers.h"

namespace Global {
namespace {
// A double precision value in its general form with up to 15 digits, whatever
// the C locale.
std::string doubleText(double v) {
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}
}  // namespace

float roundSignificant2(float x) {
    if (x <= 0.0f) return 0.0f;
    if (x >= 10.0f && x <= 100.0f) return static_cast<float>(Rounding::halfEven(x));
    // The power of ten of the second digit: 1234 gives 3 - 1 = 2, so 12.34 is rounded to 12 and
    // scaled back to 1200.
    const double e = std::floor(std::log10(static_cast<double>(x))) - 1.0;
    return static_cast<float>(Rounding::halfEven(x * std::pow(10.0, -e)) * std::pow(10.0, e));
}

float roundSignificant(float x, int16_t n) {
    if (x <= 0.0f) return x;
    const double c = std::floor(std::log10(static_cast<double>(x)));
    return static_cast<float>(Rounding::toDecimals(x * std::pow(10.0, -c), n - 1) * std::pow(10.0, c));
}

std::string scientificText(float x, int16_t n) {
    if (x < 0.0f || n < 1 || !std::isfinite(x)) return "0";
    // Zero is kept away from log10, whose minus infinity could not be converted to int.
    const int e = x == 0.0f ? 0 : static_cast<int>(std::floor(std::log10(static_cast<double>(x))));
    const double m = Rounding::toDecimals(x * std::pow(10.0, -e), n - 1);
    std::string text;
    // With n = 3, 12345 has e = 4 and reads "1.23 * 10 ^ 4", while 1234 has e = 3 and stays plain
    // as "1230".
    if (n < std::abs(e)) {
        std::string pattern = "0.0";
        for (int k = 0; k < n - 2; ++k) pattern += '0';
        text = formatNumber(static_cast<float>(m), pattern) + " * 10 ^ " + std::to_string(e);
    } else {
        // The second rounding removes the binary remainder that multiplying by the power can
        // leave.
        text = doubleText(Rounding::toDecimals(m * std::pow(10.0, e), n - e));
    }
    return replaceAll(replaceAll(text, ",", "."), "-", "- ");
}
}  // namespace Global
