/*
 * Walks the lines with one cursor (line_, pos_, inLine_) that next, atEnd and skipEmptyLines
 * share. Blank lines are passed over only between lines, never inside one that still has fields.
 * The lines are held by reference, so they must outlive the reader.
 */
#include "dmt/FieldReader.h"

#include "base/TextHelpers.h"

void FieldReader::skipEmptyLines() {
    while (!inLine_ && line_ < lines_.size()) {
        if (lines_[line_].find_first_not_of(" \t") != std::string::npos) {
            inLine_ = true;
            pos_ = 0;
        } else {
            ++line_;
        }
    }
}

bool FieldReader::atEnd() {
    skipEmptyLines();
    return !inLine_;
}

bool FieldReader::next(std::string& field) {
    if (atEnd()) return false;
    const std::string& s = lines_[line_];
    while (pos_ < s.size() && (s[pos_] == ' ' || s[pos_] == '\t')) ++pos_;
    field.clear();
    size_t end;
    if (pos_ < s.size() && s[pos_] == '"') {
        const size_t close = s.find('"', pos_ + 1);
        field = s.substr(pos_ + 1, close == std::string::npos ? std::string::npos : close - pos_ - 1);
        // Text between the closing quote and the next comma is dropped; an unclosed quote takes
        // the rest of the line.
        end = close == std::string::npos ? s.size() : s.find(',', close + 1);
    } else {
        end = s.find(',', pos_);
        field = s.substr(pos_, end == std::string::npos ? std::string::npos : end - pos_);
    }
    if (end == std::string::npos || end >= s.size()) {
        inLine_ = false;
        ++line_;
    } else {
        // After a final comma pos_ equals the line's size, so "a," yields "a" and then an empty
        // field.
        pos_ = end + 1;
    }
    return true;
}

namespace FieldText {
std::string quoted(const std::string& text) {
    // Pairs go first, so that CR LF becomes one blank and not two.
    std::string t = Global::replaceAll(text, "\r\n", " ");
    for (char& c : t) {
        if (c == '"') c = '\'';
        if (c == '\r' || c == '\n') c = ' ';
    }
    return "\"" + t + "\"";
}
}  // namespace FieldText
