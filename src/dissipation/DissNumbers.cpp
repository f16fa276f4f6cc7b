#include "dissipation/DissNumbers.h"

#include <charconv>
#include <cmath>

#include "app/Rounding.h"

namespace DissNumbers {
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
