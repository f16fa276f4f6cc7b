#pragma once
// XML text built element by element. Every attribute value and every text goes
// through the escaping here, and what XML 1.0 cannot hold (control characters,
// lone surrogates, bytes that are not UTF-8) is left out or replaced, so no data
// text can change the structure of a document part.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

class XmlWriter {
public:
    explicit XmlWriter(std::string& out) : out_(out) {}

    // The XML declaration of a standalone UTF-8 part.
    void declaration();
    // Opens an element; attributes may follow until content or the end.
    void start(std::string_view name);
    void attribute(std::string_view name, std::string_view value);
    void attribute(std::string_view name, int64_t value);
    // Character data of the open element.
    void text(std::string_view value);
    // Closes the innermost open element (as an empty element when it has no content).
    void end();
    // An element with attributes only: name, then name/value pairs.
    void empty(std::string_view name);
    void empty(std::string_view name, std::string_view attr, std::string_view value);
    void empty(std::string_view name, std::string_view attr, int64_t value);

    int depth() const { return static_cast<int>(open_.size()); }

private:
    void closeStartTag();

    std::string& out_;
    std::vector<std::string> open_;
    bool startTagOpen_ = false;
};

}  // namespace docx
