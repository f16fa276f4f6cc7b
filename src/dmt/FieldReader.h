#pragma once
// Reads a file written item by item as a stream of fields: a field ends at a
// comma or at the end of a line, leading blanks are skipped and a quoted field
// is taken without its quotes (commas inside the quotes belong to it).
#include <string>
#include <vector>

class FieldReader {
public:
    explicit FieldReader(const std::vector<std::string>& lines) : lines_(lines) {}
    // The next field; false at the end of the file.
    bool next(std::string& field);
    // Whether any field is left.
    bool atEnd();

private:
    void skipEmptyLines();

    const std::vector<std::string>& lines_;
    size_t line_ = 0;
    size_t pos_ = 0;
    bool inLine_ = false;  // pos_ points into a line that still has fields
};

namespace FieldText {
// A text item: between double quotes, with every double quote of the text
// replaced by an apostrophe and every line break by a blank, so that no text
// can break the quoted-field file.
std::string quoted(const std::string& text);
}  // namespace FieldText
