/*
 * Walks a text once, copies ASCII from 0x20 up directly and decodes the rest to code points, which
 * are filtered and encoded again. decode moves the index itself, by at least one byte, so the loop
 * in xmlChars also ends on malformed input.
 */
#include "base/XmlChars.h"

#include "base/TextCodec.h"

namespace TextCodec {
namespace {
bool allowedInXml(char32_t c) {
    if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    return c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

// Decodes one UTF-8 sequence at text[i]; a malformed one gives U+FFFD and
// consumes one byte.
char32_t decode(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    size_t length = 0;
    char32_t c = 0;
    // The smallest code point that needs this length: C0 AF decodes to 0x2F, below 0x80, and is
    // refused.
    char32_t least = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        length = 2, c = b0 & 0x1F, least = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, c = b0 & 0x0F, least = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, c = b0 & 0x07, least = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    // Checked before the continuation bytes are read, so a sequence cut off by the text's end is
    // not read past it.
    if (i + length > text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (size_t k = 1; k < length; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so the byte that broke the sequence is read afresh:
            // C3 41 gives U+FFFD and then "A".
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    if (c < least) {  // an overlong form
        ++i;
        return 0xFFFD;
    }
    i += length;
    return c;
}
}  // namespace

std::string xmlChars(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b >= 0x20 && b < 0x80) {  // the common case, untouched
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        const char32_t c = decode(text, i);
        if (allowedInXml(c)) TextCodec::appendUtf8(out, c);
    }
    return out;
}
}  // namespace TextCodec
