/*
 * Turns the lines of a language file into numbered texts with a small state machine. Reading from
 * disk decodes the bytes, splits them into lines and hands them to the same parser that takes
 * lines directly. One Reader walks the lines: while no entry is open a line must start one, and
 * while one is open a line either continues it or, when it looks like a start, takes its place.
 * The first failure clears the complete flag, which ends the walk and leaves the entries stored so
 * far.
 */
#include "base/LanguageFile.h"

#include <cmath>
#include <limits>

#include "base/DMTGlobal.h"
#include "base/InputValidation.h"
#include "base/NumberText.h"
#include "base/Rounding.h"
#include "base/TextCodec.h"
#include "base/TextFile.h"
#include "base/TextHelpers.h"

namespace Strings {
namespace {
bool isSkipped(const std::string& line) { return line.empty() || line.rfind("//", 0) == 0; }

bool endsWithQuote(const std::string& text) { return !text.empty() && text.back() == '"'; }

// A line that would start a new entry while another is still open: two double
// quotes at least, and a plain number before the first.
bool isEntryStart(const std::string& line) {
    // While an entry is open, a line such as see "A" stays part of its text because "see" is no
    // number; 12 "A" starts a new entry.
    const size_t quote = line.find('"');
    if (quote == std::string::npos || line.find('"', quote + 1) == std::string::npos) return false;
    return DMTGlobal::isNumericText(Global::trimText(line.substr(0, quote)));
}

class Reader {
public:
    Reader(bool keepUnterminated, const std::string& source) : keep_(keepUnterminated), source_(source) {}

    LanguageFileContent read(const std::vector<std::string>& lines) {
        for (size_t i = 0; i < lines.size() && content_.complete; ++i) {
            const std::string& line = lines[i];
            if (isSkipped(line)) continue;
            if (!open_) {
                // Trimmed so that a blank after the closing quote does not keep the entry open.
                start(Global::trimText(line), i);
            } else if (isEntryStart(line)) {
                // The open entry lost its closing quote: a file read alone keeps
                // what it gathered, a translation leaves the English text instead.
                if (keep_) {
                    store();
                    ++content_.unterminatedKept;
                }
                open_ = false;
                start(line, i);
            } else {
                // Added untrimmed, so indentation stays in the text; an empty line inside an entry
                // was skipped above and leaves no line break.
                text_ += Global::vbCrLf + line;
                if (endsWithQuote(text_)) {
                    text_.pop_back();
                    store();
                }
            }
        }
        return std::move(content_);  // an entry still open at the end is dropped
    }

private:
    void start(const std::string& line, size_t index) {
        const size_t quote = line.find('"');
        if (quote == std::string::npos) return fail(index, "the line is not an entry");
        const std::string rest = line.substr(quote + 1);
        if (rest.empty()) return fail(index, "the entry has no text");
        const double number =
            Rounding::halfEven(Global::parseNumber(Global::trimText(line.substr(0, quote))));
        // Tested before the cast, because converting a double outside the int16_t range is
        // undefined; 40000 ends the reading here.
        if (number < std::numeric_limits<int16_t>::min() || number > std::numeric_limits<int16_t>::max())
            return fail(index, "the entry number is too large");
        number_ = static_cast<int16_t>(number);
        text_ = rest;
        open_ = true;
        // 12 "Open" leaves Open" as the rest and is stored at once; 12 "" leaves a single quote
        // and is stored as an empty text.
        if (endsWithQuote(text_)) {
            text_.pop_back();
            store();
        }
    }

    void store() {
        content_.entries.push_back({number_, std::move(text_)});
        // A moved-from string has no specified content, so it is cleared before the next entry.
        text_.clear();
        open_ = false;
    }

    void fail(size_t index, const std::string& why) {
        DMTGlobal::showError(DMTGlobal::kErrBadText, "Language file " + source_ + ", line " +
                                                         std::to_string(index + 1) + ": " + why + ".");
        content_.complete = false;
    }

    bool keep_;
    std::string source_;
    LanguageFileContent content_;
    bool open_ = false;
    int16_t number_ = 0;
    std::string text_;
};
}  // namespace

LanguageFileContent parseLanguageLines(const std::vector<std::string>& lines, bool keepUnterminated,
                                       const std::string& source) {
    return Reader(keepUnterminated, source).read(lines);
}

LanguageFileContent readLanguageFile(const std::filesystem::path& path, bool keepUnterminated) {
    std::string bytes, error;
    if (!FS::readFileBytes(path, bytes, &error)) {
        DMTGlobal::showError(DMTGlobal::kErrFileNotFound, error);
        LanguageFileContent none;
        // Lets the caller tell an unreadable file from one that merely holds no entries.
        none.complete = false;
        return none;
    }
    return parseLanguageLines(FS::splitLines(TextCodec::fromFileBytes(bytes)), keepUnterminated,
                              path.string());
}
}  // namespace Strings
