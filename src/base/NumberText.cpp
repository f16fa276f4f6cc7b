/*
 * Converts between numbers and their text without using the C locale. Reading checks the
 * characters first, then lets from_chars produce the value, and the lenient readers turn a refusal
 * into 0. Writing first makes a text of at most 7 significant digits; a digit pattern is then
 * applied to that text, not to the binary value. The locale variants wrap the same routines and
 * only exchange the decimal separator.
 */
#include "base/NumberText.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "base/Global.h"
#include "base/Rounding.h"
#include "base/TextHelpers.h"

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A decimal number as its digit string and the position of the point in it:
// value = 0.digits x 10^point, digits without leading zeros ("" for zero).
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;
};

// Expects text as shortestText writes it and does not check it. 12.5 gives digits 125 and point 2,
// 0.05 gives 5 and -1, and 1.234568E+07 gives 1234568 and 8.
Decimal decimalOf(const std::string& text) {
    Decimal d;
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) d.negative = text[i++] == '-';
    int digitsBeforePoint = 0;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            if (d.digits.empty() && c == '0') {
                if (seenPoint) --digitsBeforePoint;  // leading zero after the point
                continue;
            }
            d.digits += c;
            if (!seenPoint) ++digitsBeforePoint;
        } else {
            break;  // 'E'
        }
    }
    int exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) exponent = std::atoi(text.c_str() + i + 1);
    d.point = digitsBeforePoint + exponent;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    // Zero has one form, no digits and point 0, which the later steps rely on.
    if (d.digits.empty()) d.point = 0;
    return d;
}

// Rounds to `decimals` places after the point, halves away from zero.
void roundAwayFromZero(Decimal& d, int decimals) {
    // The number of leading digits that survive; it is negative when even the first digit lies
    // beyond the place after the last one kept, as for 0.004 with one decimal, which becomes zero.
    const int keep = d.point + decimals;
    if (static_cast<int>(d.digits.size()) <= keep) return;
    if (keep < 0) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    // A carry through nines adds a digit in front: 9.96 to one decimal keeps 99, turns it into 100
    // and raises the point from 1 to 2, giving 10. With keep 0, 0.05 to one decimal becomes 0.1
    // the same way.
    if (up) {
        int k = keep - 1;
        while (k >= 0 && d.digits[k] == '9') d.digits[k--] = '0';
        if (k >= 0) {
            ++d.digits[k];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.point = 0;
}

// In the pattern a "0" is a place that is always written and a "#" after the point one written
// only when needed. Working on the short text makes 0.35 give 0.4 with "0.0", although the stored
// single-precision value lies slightly below 0.35.
std::string applyPattern(const std::string& shortest, const std::string& pattern) {
    const size_t dot = pattern.find('.');
    const std::string intPattern = pattern.substr(0, dot);
    const std::string decPattern = dot == std::string::npos ? std::string() : pattern.substr(dot + 1);
    int intMin = 0, decMin = 0, decMax = 0;
    for (char c : intPattern) intMin += c == '0';
    for (char c : decPattern) {
        decMin += c == '0';
        decMax += c == '0' || c == '#';
    }

    Decimal d = decimalOf(shortest);
    roundAwayFromZero(d, decMax);

    std::string intPart, decPart;
    // Places beyond the stored digits are zeros: 1234568 with point 8 gives 12345680.
    for (int k = 0; k < d.point; ++k) intPart += k < static_cast<int>(d.digits.size()) ? d.digits[k] : '0';
    if (static_cast<int>(intPart.size()) < intMin) intPart.insert(0, intMin - intPart.size(), '0');
    for (int k = 0; k < decMax; ++k) {
        // Negative for the zeros between the point and the first digit, as in 0.05.
        const int index = d.point + k;
        decPart += index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
    }
    while (static_cast<int>(decPart.size()) > decMin && decPart.back() == '0') decPart.pop_back();

    std::string out;
    // The sign is decided after rounding, so -0.004 with "0.00" gives 0.00 without a minus.
    if (d.negative && !d.digits.empty()) out += '-';
    out += intPart;
    // The point is written even when no decimals remain; formatNumber removes it, so 3 with "0.##"
    // ends as 3.
    if (dot != std::string::npos) out += '.' + decPart;
    return out;
}
}  // namespace

namespace Global {
std::optional<float> readNumber(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    // from_chars accepts no leading plus sign.
    if (b < e && text[b] == '+') ++b;
    // Only sign, digits, one point and an exponent make a number here.
    size_t i = b;
    if (i < e && text[i] == '-') ++i;
    int mantissaDigits = 0, points = 0;
    // This scan also keeps out "inf" and "nan", which from_chars would accept. It stops at the
    // exponent letter and leaves the exponent to from_chars.
    for (; i < e && text[i] != 'E' && text[i] != 'e' && text[i] != 'D' && text[i] != 'd'; ++i) {
        if (text[i] == '.')
            ++points;
        else if (text[i] >= '0' && text[i] <= '9')
            ++mantissaDigits;
        else
            return std::nullopt;
    }
    if (mantissaDigits == 0 || points > 1) return std::nullopt;
    std::string number(text.begin() + b, text.begin() + e);
    for (char& c : number) {
        if (c == 'D' || c == 'd') c = 'E';
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The whole text must be used up: for "1E" from_chars stops after the 1, so the text is
    // refused.
    if (ec != std::errc() || end != number.data() + number.size()) return std::nullopt;
    // The value is read in double precision so that one beyond single precision, such as 1E39, is
    // refused before the cast.
    if (std::fabs(value) > FLT_MAX) return std::nullopt;
    return static_cast<float>(value);
}

float parseNumber(const std::string& text) { return readNumber(text).value_or(0.0f); }

std::string shortestText(float value) {
    // Infinity and NaN are also written as "0", so the text can always be read back as a number.
    if (value == 0.0f || !std::isfinite(value)) return "0";
    // The general form with 7 significant digits, as printf's "%.7G" writes it,
    // but independent of the C locale: a GUI library switches LC_NUMERIC to the
    // user's locale at start, which would make printf write "12,5".
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::general, 7);
    // to_chars writes no terminating null, so the returned end pointer bounds the text.
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

std::string formatNumber(float value, const std::string& pattern) {
    std::string text = pattern.empty() ? shortestText(value) : applyPattern(shortestText(value), pattern);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}
std::optional<int16_t> parseWholeNumber(const std::string& text) {
    const size_t b = text.find_first_not_of(" \t");
    if (b == std::string::npos) return std::nullopt;
    std::string number = text.substr(b, text.find_last_not_of(" \t") - b + 1);
    if (number[0] == '+') number.erase(0, 1);
    // Exponent letters are refused here, unlike in readNumber: "1E3" gives no value.
    for (char c : number) {
        if (!(c == '-' || c == '.' || (c >= '0' && c <= '9'))) return std::nullopt;
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec != std::errc() || end != number.data() + number.size()) return std::nullopt;
    const double whole = Rounding::halfEven(value);
    // The range is tested after rounding: 32767.4 is accepted as 32767, while 32767.5 rounds to
    // 32768 and is refused.
    if (whole < -32768 || whole > 32767) return std::nullopt;
    return static_cast<int16_t>(whole);
}

std::string localeText(float value) { return replaceAll(shortestText(value), ".", gDecimalSeparator); }

float parseLocaleText(const std::string& text) {
    // With "," as the separator, "12,5" and "12.5" both give 12.5, but "1.234,5" then holds two
    // points and reads as 0.
    return parseNumber(gDecimalSeparator == "." ? text : replaceAll(text, gDecimalSeparator, "."));
}
}  // namespace Global
