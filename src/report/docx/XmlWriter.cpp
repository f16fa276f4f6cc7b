/*
 * Builds XML by appending straight to the string given by the caller, so nothing written can be
 * taken back. A stack of element names and one flag carry the state: start leaves its tag
 * unfinished and sets the flag, attribute adds to that unfinished tag, and the next child, text or
 * end finishes it. Values and text pass through one escaping routine; element and attribute names
 * are written as given.
 */
#include "report/docx/XmlWriter.h"

#include <charconv>

#include "base/XmlChars.h"

namespace docx {
namespace {
// Printable ASCII with nothing to escape: most values of a part (numbers,
// names, styles) are written as they are.
bool plain(std::string_view value) {
    // Tabs, line ends and non-ASCII bytes also fail this test, which sends them to the slower path
    // that cleans and escapes.
    for (const char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c >= 0x80 || c == '&' || c == '<' || c == '>' || c == '"') return false;
    }
    return true;
}

void escapeInto(std::string& out, std::string_view value, bool inAttribute) {
    if (plain(value)) {
        out += value;
        return;
    }
    const std::string clean = TextCodec::xmlChars(value);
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

void XmlWriter::attribute(std::string_view name, int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room; digits and a minus sign need no escaping.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    out_.append(digits, end);
    out_ += '"';
}

void XmlWriter::text(std::string_view value) {
    closeStartTag();
    escapeInto(out_, value, false);
}

void XmlWriter::end() {
    if (open_.empty()) return;
    // The tag is still open here when the element got neither a child nor text. A call of text
    // with an empty value closes it too, so that element ends as a pair of tags.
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
