/*
 * Supplies the program's texts by number from a table read from a language file, and shows them in
 * message boxes. At start-up scanLanguages lists the files found, chooseLanguage settles gLanguage
 * against that list, and loadLanguage fills the table; each step reads what the one before it
 * left. Lookups then go through getString, on which the range, replacement, list and label
 * functions build. The table and the file list are one static state shared by all of them.
 */
#include "base/Strings.h"

#include <algorithm>
#include <map>

#include "base/DMTGlobal.h"
#include "base/FileSystem.h"
#include "base/Global.h"
#include "base/InputValidation.h"
#include "base/LanguageFile.h"
#include "base/NumberText.h"
#include "base/Rounding.h"
#include "base/Settings.h"
#include "base/TextHelpers.h"

namespace fs = std::filesystem;

namespace Strings {
// The stem of the language file in use, also quoted in the messages about missing entries. It has
// to match the file's spelling exactly, because isKnownLanguage compares case.
std::string gLanguage;

namespace {
// The loaded table, entry numbers ascending as the file gives them, and the
// language files found. Both are rebuilt only by the operations below.
struct State {
    std::vector<LanguageEntry> table;
    std::vector<std::string> languages;
};
State& state() {
    static State s;
    return s;
}

const char* const kEnglish = "English";
const char* const kItaliano = "Italiano";
const char* const kFrench = "French";
// The literal is split because a hex escape takes every hex digit that follows: the "a" of "ais"
// would otherwise become part of \xA7.
const char* const kFrancais =
    "Fran\xC3\xA7"
    "ais";

// Position of entry n, or -1. The table is searched by halving, so it relies on
// the numbers standing in ascending order.
int find(int16_t n) {
    const auto& t = state().table;
    if (t.empty()) return -1;
    int lo = 0, hi = static_cast<int>(t.size()) - 1;
    for (;;) {
        // Both ends are compared before halving, so the first and last entries are found at once
        // and neither end can be n further down.
        if (t[lo].number == n) return lo;
        if (t[hi].number == n) return hi;
        const int mid = static_cast<int>(Rounding::halfEven((lo + hi) / 2.0));
        if (n < t[mid].number)
            hi = mid;
        else if (n > t[mid].number)
            lo = mid;
        // With fewer than two steps between the ends nothing lies between them, and both have been
        // compared, so n is absent. This also ends the loop when mid falls on an end and the
        // interval no longer shrinks.
        if (hi - lo < 2) return -1;
        if (t[mid].number == n) return mid;
    }
}

// Joins the entries a to b of a text such as "3-5". With k = 2 and no separator given, entries 3,
// 4 and 5 stand two line breaks apart; a given separator is likewise followed by k - 1 breaks.
std::string joinRange(const std::string& range, int16_t k, const std::string& sep) {
    const size_t dash = range.find('-');
    if (dash == std::string::npos) {
        DMTGlobal::showError(DMTGlobal::kErrBadText, "Not a range of language entries: \"" + range + "\"");
        return {};
    }
    const int a = Rounding::toInteger(Global::parseNumber(range.substr(0, dash)));
    const int b = Rounding::toInteger(Global::parseNumber(range.substr(dash + 1)));
    std::string separator = sep.empty() ? Global::vbCrLf : sep;
    for (int i = 1; i < k; ++i) separator += Global::vbCrLf;
    // The first entry is fetched outside the loop so that separators stand only between entries. A
    // range whose end is below its start therefore gives its first entry alone.
    std::string text = getString(static_cast<int16_t>(a));
    for (int n = a + 1; n <= b; ++n) text += separator + getString(static_cast<int16_t>(n));
    return text;
}

// Each code has its own block of ten numbers; getParameterLabel adds offsets 0 to 3 to the base
// returned here.
int parameterBase(const std::string& code) {
    static const std::map<std::string, int> bases = {
        {"ID", 3600},     {"M", 3610},      {"CU", 3620},   {"PHI", 3630}, {"KD", 3640},   {"K0", 3650},
        {"ED", 3660},     {"OCR", 3670},    {"P2U0", 3680}, {"UD", 3690},  {"P0P1", 3700}, {"U0P2P0P1", 3710},
        {"SIGMAH", 3720}, {"SIGMAV", 3730}, {"VS", 3740},   {"VP", 3750},  {"G0", 3760}};
    const auto it = bases.find(code);
    return it == bases.end() ? 0 : it->second;
}

bool isEnglishOrItaliano(const std::string& language) {
    const std::string up = Global::upperCase(language);
    return up == "ENGLISH" || up == "ITALIANO";
}

// Merges a translation over the English table in place and lists the English
// entries it does not supply, in table order.
std::vector<size_t> mergeTranslation(std::vector<LanguageEntry>& english,
                                     const std::vector<LanguageEntry>& translation) {
    std::vector<size_t> missing;
    size_t e = 0;
    // Both lists ascend, so one pass is enough. English 1, 2, 4 with translation 2, 3 replaces the
    // text of 2, drops 3, which English does not have, and returns the positions 0 and 2, not the
    // entry numbers.
    for (const auto& entry : translation) {
        while (e < english.size() && english[e].number < entry.number) missing.push_back(e++);
        // Moving on after a match means that a repeated number in the translation is ignored: its
        // first text stays.
        if (e < english.size() && english[e].number == entry.number) english[e++].text = entry.text;
    }
    while (e < english.size()) missing.push_back(e++);
    return missing;
}

// The table after reading a file: what it gave, and when it broke off, the
// entries of the previous table beyond the last one it reached, which a
// lookup can then still find.
std::vector<LanguageEntry> tableAfterReading(LanguageFileContent&& content,
                                             const std::vector<LanguageEntry>& previous) {
    std::vector<LanguageEntry> table = std::move(content.entries);
    if (content.complete) return table;
    const bool none = table.empty();
    // An empty table has no last entry, hence the separate flag. If the file broke off after entry
    // 3 and the previous table held 1 to 5, entries 4 and 5 are carried over; if it gave nothing,
    // the whole previous table is. Appending only higher numbers keeps the ascending order that
    // find needs.
    const int16_t reached = none ? 0 : table.back().number;
    for (const LanguageEntry& entry : previous) {
        if (none || entry.number > reached) table.push_back(entry);
    }
    return table;
}

void reportMissing(const std::vector<LanguageEntry>& table, const std::vector<size_t>& missing) {
    std::string report =
        "The following strings in English will be used for the incorrect or missing ones in " + gLanguage +
        " language:" + Global::vbCrLf + Global::vbCrLf;
    for (size_t i : missing) {
        report += std::to_string(table[i].number) + "  " + table[i].text + Global::vbCrLf;
    }
    // Up to 20 entries go into a message box; a longer report is shown as read-only text.
    if (missing.size() <= 20)
        Global::msgBox(report);
    else
        Global::prompter().showText(gLanguage, report);
}
}  // namespace

std::string getString(int16_t n) {
    const int at = find(n);
    if (at >= 0) return state().table[static_cast<size_t>(at)].text;
    // The message is built from literals, not from the table, so reporting a failed lookup cannot
    // cause another one. The caller carries on with an empty text.
    Global::prompter().beep();
    Global::msgBox("Unable to find string number " + std::to_string(n) + " in language file:" +
                   Global::vbCrLf + Global::vbCrLf + languageFilePath(gLanguage).string());
    return {};
}

std::string getStringAbbreviated(int16_t n, int16_t maxLen) {
    const std::string text = getString(n);
    if (maxLen >= Global::textLength(text)) return text;
    // One place is given up for the point: "Pressure" with maxLen 5 becomes "Pres.".
    return Global::leftChars(text, maxLen - 1) + ".";
}

std::string getStringRange(const std::string& range, int16_t k, const std::string& sep) {
    return joinRange(range, k, sep);
}

std::string getStringReplaced(int16_t n, const std::string& text) {
    return Global::replaceAll(getString(n), "XXX", text);
}

int msgBoxString(int16_t n, int style, const std::string& title) {
    return Global::msgBox(getString(n), style, title);
}

int msgBoxStringReplaced(int16_t n, const std::string& text, int style, const std::string& title) {
    return Global::msgBox(getStringReplaced(n, text), style, title);
}

int msgBoxRange(const std::string& range, int16_t k, int style, const std::string& title) {
    return Global::msgBox(joinRange(range, k, {}), style, title);
}

int msgBoxRangeReplaced(const std::string& range, int16_t k, const std::string& text, int style,
                        const std::string& title) {
    // Replacing after the join fills the marker in whichever entry of the range holds it.
    return Global::msgBox(Global::replaceAll(joinRange(range, k, {}), "XXX", text), style, title);
}

// Each item is preceded by a line break, so the result can be appended directly to a heading, and
// an empty list adds nothing. Entry 6700 receives the number of items left out.
std::string shortList(const std::vector<std::string>& items) {
    std::string text;
    for (size_t i = 0; i < items.size() && i < kListShown; ++i) text += Global::vbCrLf + items[i];
    if (items.size() > kListShown)
        text += Global::vbCrLf + getStringReplaced(6700, std::to_string(items.size() - kListShown));
    return text;
}

namespace {
// The whole list, one item a line, when the box shows only its first items.
std::string listDetails(const std::vector<std::string>& items) {
    // Empty details mean that the box already shows every item.
    if (items.size() <= kListShown) return {};
    std::string whole;
    for (const auto& item : items) whole += (whole.empty() ? "" : Global::vbCrLf) + item;
    return whole;
}
}  // namespace

int msgBoxList(const std::string& text, const std::vector<std::string>& items, int style,
               const std::string& title, const std::string& after) {
    return Global::prompter().messageBoxDetailed(text + shortList(items) + after, style, title,
                                                 listDetails(items));
}

int msgBoxListReplaced(int16_t n, const std::vector<std::string>& items, int style,
                       const std::string& title) {
    const std::string list = shortList(items);
    // Here the list stands in the middle of an entry, in place of the marker, so its leading line
    // break is cut off. The min covers an empty list, where substr with a start beyond the end
    // would throw.
    const std::string shown = list.substr(std::min(list.size(), std::string(Global::vbCrLf).size()));
    return Global::prompter().messageBoxDetailed(getStringReplaced(n, shown), style, title,
                                                 listDetails(items));
}

std::string getParameterLabel(const std::string& code, int16_t form) {
    const int b = parameterBase(code);
    // Reads one part of the parameter's block: for "CU", base 3620, form 4 joins entries 3620 and
    // 3623.
    auto e = [b](int offset) { return getString(static_cast<int16_t>(b + offset)); };
    std::string label;
    switch (form) {
        case 1:
            label = e(1) + " " + e(2) + ": " + e(0) + " (" + e(3) + ")";
            break;
        case 2:
            label = e(1);
            break;
        case 3:
            label = e(2);
            break;
        case 4:
            label = e(0) + " (" + e(3) + ")";
            break;
        case 5:
            label =
                Global::upperCase(getString(1305)) + " " + e(1) + " " + e(2) + " " + e(0) + " (" + e(3) + ")";
            break;
        default:
            return {};
    }
    // An empty entry at offset 3 would leave a bare pair of brackets in the label.
    return Global::replaceAll(label, "()", "");
}

// The reference stays valid for the whole run, but scanLanguages empties and refills the list
// behind it.
const std::vector<std::string>& getLanguages() { return state().languages; }

void scanLanguages() {
    auto& languages = state().languages;
    languages.clear();
    std::error_code ec;
    // The error code forms keep a missing or unreadable folder from throwing; the list then stays
    // empty or ends early.
    for (fs::directory_iterator it(languageFolder(), ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (path.extension() == ".h" && it->is_regular_file(ec)) languages.push_back(path.stem().string());
    }
    // The order the Windows file system lists a folder in.
    std::sort(languages.begin(), languages.end());
}

fs::path languageFolder() { return Global::gAppPath / "Language"; }

fs::path languageFilePath(const std::string& language) { return languageFolder() / (language + ".h"); }

bool isKnownLanguage(const std::string& language) {
    const auto& languages = state().languages;
    return std::find(languages.begin(), languages.end(), language) != languages.end();
}

// Needs scanLanguages to have run: with an empty list every stored language other than English
// would fall back to English.
void chooseLanguage(const std::function<void()>& firstStartDialog) {
    const std::string stored = Global::getSetting("General", "Language", "");
    if (stored.empty()) {
        gLanguage = kEnglish;
        // English is loaded before the dialog opens so that the dialog can already look up its
        // texts.
        parseLanguageFile(kEnglish);
        if (firstStartDialog) firstStartDialog();
    } else {
        const std::string up = Global::upperCase(stored);
        const bool numeric = DMTGlobal::isNumericText(stored);
        const float number = Global::parseNumber(stored);
        // A stored number is accepted as well as a name: 11 selects English and 20 Italiano.
        if (up == "ENGLISH" || (numeric && number == 11.0f)) {
            gLanguage = kEnglish;
        } else if (up == "ITALIANO" || (numeric && number == 20.0f)) {
            gLanguage = kItaliano;
        } else if (up == Global::upperCase(kFrancais) || up == "FRENCH") {
            gLanguage = kFrench;
            // The file is renamed only when no French file exists yet. The list still holds the
            // old name afterwards, so it must be read again or the check below would reject
            // French.
            if (isKnownLanguage(kFrancais) && !isKnownLanguage(kFrench)) {
                FS::shellRenameInFolder(languageFilePath(kFrancais), std::string(kFrench) + ".h");
                scanLanguages();
            }
        } else {
            gLanguage = stored;
        }
    }
    // Only a language whose file was found may name a file; anything else
    // (an edited setting, a removed file) starts in English. File names are
    // matched regardless of case, as the Windows file system does.
    for (const auto& name : state().languages) {
        // Taking over the file's own spelling lets the exact comparison in isKnownLanguage
        // succeed: "deutsch" becomes "Deutsch" when that is the file's name.
        if (Global::upperCase(name) == Global::upperCase(gLanguage)) gLanguage = name;
    }
    if (gLanguage != kEnglish &&
        (!isKnownLanguage(gLanguage) || !FS::fileExists(languageFilePath(gLanguage)))) {
        gLanguage = kEnglish;
    }
    // Writes back the settled name, so a stored 20 is replaced by "Italiano" when that file
    // exists, or by "English" after a fallback.
    Global::saveSetting("General", "Language", gLanguage);
}

bool loadLanguage() {
    // Repeated here because gLanguage is a global that can change after chooseLanguage.
    if (gLanguage != kEnglish && !isKnownLanguage(gLanguage)) gLanguage = kEnglish;
    if (!FS::folderExists(languageFolder())) {
        Global::msgBox("File: " + languageFilePath(gLanguage).string() +
                           " containing program strings is not available." + Global::vbCrLf + Global::vbCrLf +
                           "Program will be shut down",
                       Prompt::Exclamation, "Error");
        return false;
    }
    if (isEnglishOrItaliano(gLanguage)) {
        // These two languages are read on their own, without English merged underneath.
        parseLanguageFile(gLanguage);
        return true;
    }
    // English must be in the table first: the merge overwrites its texts in place, and what the
    // translation lacks stays English.
    parseLanguageFile(kEnglish);
    const LanguageFileContent translation = readLanguageFile(languageFilePath(gLanguage), false);
    const std::vector<size_t> missing = mergeTranslation(state().table, translation.entries);
    // A translation that broke off has been reported; what it gave is merged
    // and English stands for the rest, with no list of missing entries.
    if (translation.complete && !missing.empty()) reportMissing(state().table, missing);
    return true;
}

int parseLanguageFile(const std::string& language) {
    LanguageFileContent content = readLanguageFile(languageFilePath(language), true);
    // Taken before content is moved from.
    const int unterminated = content.unterminatedKept;
    // The new table is complete before the assignment, so the previous one can still be read while
    // it is built.
    state().table = tableAfterReading(std::move(content), state().table);
    return unterminated;
}
}  // namespace Strings
