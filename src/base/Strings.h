#pragma once
// The language table: every caption and message of the program is a numbered
// entry of a language file ("Language/<name>.h" beside the program). The table
// of the chosen language is loaded at start-up and again when the user changes
// the language; an incomplete translation is completed from English.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/Prompter.h"

namespace Strings {
// The current language: the file name of its language file without ".h".
// Stored under "General"/"Language".
extern std::string gLanguage;

// The text of entry n. A missing entry beeps, names the entry and the language
// file in a message box, and gives an empty text.
std::string getString(int16_t n);

// The text of entry n cut to maxLen characters, the last of them a ".".
std::string getStringAbbreviated(int16_t n, int16_t maxLen);

// The texts of the entries of a range "a-b" joined by sep (a line end when sep
// is empty) followed by k - 1 further line ends: k = 2 leaves a blank line
// between entries. A range without "-" is reported and gives an empty text.
std::string getStringRange(const std::string& range, int16_t k = 1, const std::string& sep = {});

// Entry n with every "XXX" replaced by the text.
std::string getStringReplaced(int16_t n, const std::string& text);

// Message boxes built from entries; style is the buttons-and-icon value
// (Prompt::YesNo + Prompt::Exclamation...), an empty title the default title.
// The result is the button pressed (Prompt::Answer).
int msgBoxString(int16_t n, int style = Prompt::OkOnly, const std::string& title = {});
int msgBoxStringReplaced(int16_t n, const std::string& text, int style = Prompt::OkOnly,
                         const std::string& title = {});
int msgBoxRange(const std::string& range, int16_t k, int style = Prompt::OkOnly,
                const std::string& title = {});
int msgBoxRangeReplaced(const std::string& range, int16_t k, const std::string& text,
                        int style = Prompt::OkOnly, const std::string& title = {});

// A list inside a message: at most kListShown items, one a line, then the line
// of entry 6700 ("and XXX more") for the rest; nothing for an empty list.
inline constexpr size_t kListShown = 10;
std::string shortList(const std::vector<std::string>& items);
// A message box of the text followed by the short list, the whole list going
// with it as the details a user may unfold, so that the box always fits the
// screen. `after` follows the list (a question about it).
int msgBoxList(const std::string& text, const std::vector<std::string>& items, int style = Prompt::OkOnly,
               const std::string& title = {}, const std::string& after = {});
// The same for entry n whose "XXX" stands for the list.
int msgBoxListReplaced(int16_t n, const std::vector<std::string>& items, int style = Prompt::OkOnly,
                       const std::string& title = {});

// Label of an interpreted parameter ("ID", "KD", "PHI", ... in capitals):
// form 1 "name part 1 name part 2: symbol (unit)", 2 name part 1, 3 name part 2,
// 4 "symbol (unit)", 5 the results heading with name, symbol and unit.
std::string getParameterLabel(const std::string& code, int16_t form);

// The languages found in the language folder (file names without ".h").
const std::vector<std::string>& getLanguages();
void scanLanguages();

// The folder of the language files and the file of one language.
std::filesystem::path languageFolder();
std::filesystem::path languageFilePath(const std::string& language);

// Whether a name is one of the languages found: only such a name ever becomes
// part of a path.
bool isKnownLanguage(const std::string& language);

// Sets gLanguage from the setting "General"/"Language" and saves it back. At
// the very first start (no setting) the English table is loaded and
// firstStartDialog is called: it may set gLanguage from getLanguages(). A name
// that is not a language found falls back to English.
void chooseLanguage(const std::function<void()>& firstStartDialog = {});

// Fills the table for gLanguage: English and Italiano alone, any other language
// merged over English, the English entries it lacks reported once. False only
// when the language folder itself is missing: the user has been told and the
// program has to end.
bool loadLanguage();

// Fills the table from one language file alone; the number of entries stored
// without their closing quote.
int parseLanguageFile(const std::string& language);
}  // namespace Strings
