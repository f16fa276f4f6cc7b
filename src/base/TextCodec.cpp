/*
 * Converts text between Windows-1252 bytes and UTF-8 by way of code points. Reading goes through
 * fromFileBytes, which lets the leading byte-order marks and a validity check decide whether the
 * bytes are already UTF-8 or go to fromCp1252. Writing goes through toCp1252, which decodes one
 * sequence at a time and gives up at the first character without a byte. Both directions share the
 * table kHigh, so a byte decoded from Windows-1252 encodes back to the same byte.
 */
#include "base/TextCodec.h"

#include <cstdint>
#include <string_view>

namespace {
// Code points of the bytes 0x80 to 0x9F; 0 marks the five undefined bytes.
constexpr char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Decodes one UTF-8 sequence at `i`; false when it is malformed.
bool nextCodePoint(const std::string& s, size_t& i, char32_t& c) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The top bits of the first byte give the length: 0xE2 >> 4 is 14, so three bytes. A
    // continuation byte (0x80 to 0xBF) cannot start a sequence and gives 0.
    int len = b0 < 0x80 ? 1 : (b0 >> 5) == 6 ? 2 : (b0 >> 4) == 14 ? 3 : (b0 >> 3) == 30 ? 4 : 0;
    // Checked before the loop, which reads up to s[i + len - 1].
    if (len == 0 || i + len > s.size()) return false;
    c = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b >> 6) != 2) return false;
        c = (c << 6) | (b & 0x3F);
    }
    // Moved only on success, so after a failure the index still points at the malformed sequence.
    i += len;
    return true;
}

// Whether the text from `start` on is valid UTF-8.
bool isUtf8(const std::string& s, size_t start) {
    char32_t c = 0;
    for (size_t i = start; i < s.size();) {
        if (!nextCodePoint(s, i, c)) return false;
    }
    return true;
}
}  // namespace

namespace TextCodec {
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string fromCp1252(const std::string& bytes) {
    // Text of plain ASCII, as the data files are, reads as it stands.
    size_t ascii = 0;
    while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
    if (ascii == bytes.size()) return bytes;
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    out.append(bytes, 0, ascii);
    for (unsigned char b : std::string_view(bytes).substr(ascii)) {
        if (b < 0x80) {
            out += static_cast<char>(b);
        } else if (b < 0xA0) {
            char32_t c = kHigh[b - 0x80];
            // The byte 0x80 becomes 0x20AC, written as E2 82 AC; the undefined byte 0x81 has a 0
            // in the table and stays code point 0x81.
            appendUtf8(out, c ? c : b);
        } else {
            // From 0xA0 up, the byte value is itself the code point.
            appendUtf8(out, b);
        }
    }
    return out;
}

size_t byteOrderMarkSize(const std::string& bytes) {
    static const std::string kUtf8Mark = "\xEF\xBB\xBF";
    size_t start = 0;
    // A file saved twice by an editor may carry the mark twice.
    while (bytes.compare(start, kUtf8Mark.size(), kUtf8Mark) == 0) start += kUtf8Mark.size();
    return start;
}

std::string utf8Mark(const std::string& bytes) {
    const size_t size = byteOrderMarkSize(bytes);
    // The same test as in fromFileBytes, so that the two agree on how a file is read.
    if (size == 0 || !isUtf8(bytes, size)) return {};
    return bytes.substr(0, size);
}

std::string fromFileBytes(const std::string& bytes) {
    const size_t start = byteOrderMarkSize(bytes);
    if (start == 0) return fromCp1252(bytes);
    std::string rest = bytes.substr(start);
    return isUtf8(rest, 0) ? rest : fromCp1252(rest);
}

std::optional<std::string> toCp1252(const std::string& utf8, std::string* badChar) {
    size_t i = 0;
    while (i < utf8.size() && static_cast<unsigned char>(utf8[i]) < 0x80) ++i;
    if (i == utf8.size()) return utf8;
    std::string out;
    out.reserve(utf8.size());
    out.append(utf8, 0, i);
    while (i < utf8.size()) {
        const size_t start = i;
        char32_t c = 0;
        if (!nextCodePoint(utf8, i, c)) {
            // A malformed sequence has no known length, so only its first byte is reported.
            if (badChar) *badChar = utf8.substr(start, 1);
            return std::nullopt;
        }
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += static_cast<char>(c);
            continue;
        }
        bool found = false;
        for (int k = 0; k < 32; ++k) {
            // The second condition takes back the undefined bytes that fromCp1252 kept: 0x81
            // matches at k = 1. Code point 0x80 matches nothing, as its slot holds 0x20AC.
            if (kHigh[k] == c || (kHigh[k] == 0 && c == char32_t(0x80 + k))) {
                out += static_cast<char>(0x80 + k);
                found = true;
                break;
            }
        }
        if (!found) {
            if (badChar) *badChar = utf8.substr(start, i - start);
            return std::nullopt;
        }
    }
    return out;
}
}  // namespace TextCodec
