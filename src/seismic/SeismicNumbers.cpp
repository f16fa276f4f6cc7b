/*
 * Text is trimmed, checked character by character and then parsed, while doubles are rounded
 * before their range check, so the integer casts never overflow. wholeNumber chains both halves:
 * "2.5" gives 2, and "40000" gives no value.
 */
#include "seismic/SeismicNumbers.h"

#include <charconv>
#include <cmath>

namespace Seismic {
std::string trimBlanks(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    return text.substr(b, e - b);
}

std::optional<double> strictNumber(const std::string& text) {
    std::string number = trimBlanks(text);
    // from_chars accepts no leading plus sign.
    if (!number.empty() && number[0] == '+') number.erase(0, 1);
    size_t i = number.empty() || number[0] != '-' ? 0 : 1;
    int digits = 0, points = 0;
    // Checking the part before the exponent keeps out "inf" and "nan", which from_chars would
    // take. The exponent is left to from_chars: for "1e" it stops at the "e", and the end test
    // then refuses the text.
    for (; i < number.size() && number[i] != 'E' && number[i] != 'e'; ++i) {
        if (number[i] == '.')
            ++points;
        else if (number[i] >= '0' && number[i] <= '9')
            ++digits;
        else
            return std::nullopt;
    }
    if (digits == 0 || points > 1) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int16_t> toInt16(double x) {
    const double r = std::nearbyint(x);
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(r >= -32768.0 && r <= 32767.0)) return std::nullopt;
    return static_cast<int16_t>(r);
}

std::optional<int32_t> toInt32(double x) {
    const double r = std::nearbyint(x);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return std::nullopt;
    return static_cast<int32_t>(r);
}

std::optional<int16_t> wholeNumber(const std::string& text) {
    const auto value = strictNumber(text);
    if (!value) return std::nullopt;
    return toInt16(*value);
}
}  // namespace Seismic
