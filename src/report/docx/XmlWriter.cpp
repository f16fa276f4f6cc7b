#include "report/docx/XmlWriter.h"

#include "base/TextCodec.h"

namespace docx {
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
    if (i + length > text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (size_t k = 1; k < length; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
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

void escapeInto(std::string& out, std::string_view value, bool inAttribute) {
    const std::string clean = xmlChars(value);
    for (const char ch : clean) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += inAttribute ? "&quot;" : "\"";
                break;
            // Line ends and tabs kept as references so that no reader folds them.
            case '\t':
                out += "&#9;";
                break;
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            default:
                out += ch;
        }
    }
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

void XmlWriter::declaration() { out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"; }

void XmlWriter::closeStartTag() {
    if (startTagOpen_) {
        out_ += '>';
        startTagOpen_ = false;
    }
}

void XmlWriter::start(std::string_view name) {
    closeStartTag();
    out_ += '<';
    out_ += name;
    open_.emplace_back(name);
    startTagOpen_ = true;
}

void XmlWriter::attribute(std::string_view name, std::string_view value) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    escapeInto(out_, value, true);
    out_ += '"';
}

void XmlWriter::attribute(std::string_view name, int64_t value) { attribute(name, std::to_string(value)); }

void XmlWriter::text(std::string_view value) {
    closeStartTag();
    escapeInto(out_, value, false);
}

void XmlWriter::end() {
    if (open_.empty()) return;
    if (startTagOpen_) {
        out_ += "/>";
        startTagOpen_ = false;
    } else {
        out_ += "</";
        out_ += open_.back();
        out_ += '>';
    }
    open_.pop_back();
}

void XmlWriter::empty(std::string_view name) {
    start(name);
    end();
}

void XmlWriter::empty(std::string_view name, std::string_view attr, std::string_view value) {
    start(name);
    attribute(attr, value);
    end();
}

void XmlWriter::empty(std::string_view name, std::string_view attr, int64_t value) {
    start(name);
    attribute(attr, value);
    end();
}

}  // namespace docx
