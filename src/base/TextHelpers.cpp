/*
 * Counts, cuts, pads and recases UTF-8 text without decoding it: a character is counted at its
 * first byte and its continuation bytes are passed over. Padding rests on that count, the clock
 * text on replaceAll and upperCase, and the numeric sort on parseNumber. No state is kept between
 * calls.
 */
#include "base/TextHelpers.h"

#include <chrono>
#include <ctime>

#include "base/NumberText.h"

namespace Global {
namespace {
bool isContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

std::string blanks(int n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string twoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }
}  // namespace

int textLength(const std::string& text) {
    int n = 0;
    for (unsigned char c : text) n += !isContinuationByte(c);
    return n;
}

std::string leftChars(const std::string& text, int n) {
    if (n <= 0) return {};
    int seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // The cut falls at the first byte of character n + 1, so no character is split: with n =
        // 1, "éa" (C3 A9 61) counts C3, passes A9 and is cut before 61.
        if (!isContinuationByte(static_cast<unsigned char>(text[i])) && seen++ == n) return text.substr(0, i);
    }
    return text;
}

std::string padRight(const std::string& text, int n) { return text + blanks(n - textLength(text)); }

std::string padLeft(const std::string& text, int n) { return blanks(n - textLength(text)) + text; }

std::string trimText(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    return text.substr(b, e - b);
}

std::string upperCase(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 'a' && c <= 'z') {
            out += static_cast<char>(c - 'a' + 'A');
        } else if (c == 0xC3 && i + 1 < text.size()) {
            // U+00E0 to U+00FE (but the division sign U+00F7) have their capital 0x20 below.
            const unsigned char next = static_cast<unsigned char>(text[i + 1]);
            out += static_cast<char>(c);
            // é (C3 A9) becomes É (C3 89), while ß (C3 9F) and ÿ (C3 BF) lie outside the range and
            // stay.
            out += static_cast<char>(next >= 0xA0 && next <= 0xBE && next != 0xB7 ? next - 0x20 : next);
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
    // An empty `what` is found at every position, so the loop below would not end.
    if (what.empty()) return text;
    // The search goes on behind the inserted text, so a replacement that itself holds `what` is
    // not replaced again.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

std::string currentTimeText(const std::string& pattern) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return timeText(pattern, local.tm_hour, local.tm_min, local.tm_sec);
}

std::string timeText(const std::string& pattern, int hour, int minute, int second) {
    std::string text = pattern;
    for (char& c : text) c = c == 'H' ? 'h' : c == 'M' ? 'm' : c == 'S' ? 's' : c;
    text = replaceAll(text, "hh", twoDigits(hour));
    text = replaceAll(text, "mm", twoDigits(minute));
    text = replaceAll(text, "ss", twoDigits(second));
    text = upperCase(replaceAll(text, ".", ":"));
    // One zero goes, not all: 0, 5, 0 with "hh:mm:ss" gives "00:05:00" and then "0:05:00".
    if (text.size() > 1 && text[0] == '0') text.erase(0, 1);
    return text;
}

void sortNumericStrings(std::vector<std::string>& texts) {
    if (texts.size() < 2) return;
    size_t i = 1;
    while (i < texts.size()) {
        // Only a strictly smaller value moves forward, which keeps equal values in order. After a
        // swap the index steps back to compare the moved text with its new neighbour: 3, 1, 2
        // becomes 1, 3, 2 and then 1, 2, 3.
        if (parseNumber(texts[i]) < parseNumber(texts[i - 1])) {
            std::swap(texts[i], texts[i - 1]);
            if (i > 1) --i;
        } else {
            ++i;
        }
    }
}

float arrayMean(const std::vector<float>& values) {
    if (values.empty()) return 0.0f;
    double sum = 0;
    for (float v : values) sum += v;
    return static_cast<float>(sum / static_cast<double>(values.size()));
}
std::vector<std::string> splitText(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        // After a final separator `start` equals the text's size, and substr then gives the last,
        // empty piece.
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return pieces;
        start = at + 1;
    }
}
}  // namespace Global
