#include "dissipation/DissNumbers.h"

#include <charconv>
#include <cmath>

#include "app/NumberText.h"
#include "app/Rounding.h"

namespace DissNumbers {
float roundSignificant(float x, int n) {
    if (!(x > 0)) return x;
    const double c = std::floor(std::log10(static_cast<double>(x)));
    const double p = std::pow(10.0, c);
    return static_cast<float>(Rounding::toDecimals(x / p, n - 1) * p);
}

std::string scientificText(float x, int n) {
    if (!(x > 0) || !std::isfinite(x)) return "0";
    const int e = static_cast<int>(std::floor(std::log10(static_cast<double>(x))));
    const double m = Rounding::toDecimals(x / std::pow(10.0, e), n - 1);
    std::string text;
    if (n < std::abs(e)) {
        text = Global::formatNumber(static_cast<float>(m), "0." + std::string(static_cast<size_t>(n - 1), '0')) +
               " * 10 ^ " + std::to_string(e);
    } else {
        text = Global::formatNumber(static_cast<float>(Rounding::toDecimals(m * std::pow(10.0, e), n - e)));
    }
    std::string out;
    for (char c : text) {
        if (c == ',') c = '.';
        out += c;
        if (c == '-') out += ' ';
    }
    return out;
}

float niceScaleUpFine(float x) {
    if (!(x > 0)) return 1.0f;
    double power = 1.0;
    if (x > 10 || x < 1) power = std::pow(10.0, std::floor(std::log10(static_cast<double>(x))));
    const double mantissa = x / power;
    for (double step : {1.0, 1.5, 2.0, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0}) {
        if (step >= mantissa) return static_cast<float>(step * power);
    }
    return static_cast<float>(10.0 * power);
}

std::optional<int16_t> parseInteger(const std::string& text) {
    size_t b = text.find_first_not_of(" \t");
    size_t e = text.find_last_not_of(" \t");
    if (b == std::string::npos) return std::nullopt;
    std::string number = text.substr(b, e - b + 1);
    if (number[0] == '+') number.erase(0, 1);
    for (char c : number) {
        if (!(c == '-' || c == '.' || (c >= '0' && c <= '9'))) return std::nullopt;
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec != std::errc() || end != number.data() + number.size()) return std::nullopt;
    const double whole = Rounding::halfEven(value);
    if (whole < -32768 || whole > 32767) return std::nullopt;
    return static_cast<int16_t>(whole);
}
}  // namespace DissNumbers
