#pragma once
// The grammar of a language file. One entry starts on a line with its number,
// a double quote and its text; the text ends at the last double quote of a line,
// and runs over further lines until one ends with a double quote. Empty lines
// and lines starting with "//" are left out wherever they stand.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Strings {
struct LanguageEntry {
    int16_t number = 0;
    std::string text;
};

struct LanguageFileContent {
    std::vector<LanguageEntry> entries;  // in file order
    int unterminatedKept = 0;            // entries stored without their closing quote
    bool complete = true;                // false when reading stopped at a failure
};

// Reads the lines of a language file (UTF-8 inside). An entry cut short by the
// start of the next one is kept when keepUnterminated (a file read alone) and
// dropped otherwise (a translation merged over English). A line that breaks the
// grammar is reported through the common error report naming `source`, and
// ends the reading with what was read before it.
LanguageFileContent parseLanguageLines(const std::vector<std::string>& lines, bool keepUnterminated,
                                       const std::string& source);

// Reads a language file from disk (Windows-1252); a file that cannot be read is
// reported and gives no entries.
LanguageFileContent readLanguageFile(const std::filesystem::path& path, bool keepUnterminated);
}  // namespace Strings
