/*
 * Holds the coefficient tables and answers questions about them by parameter and entry number, the
 * number being the position in the table. The band, the formula switch and the personal set are
 * all found by position, so reordering a table changes their meaning. The captions and messages
 * follow the same parameter and entry. The key filter works apart from the tables, on nothing but
 * the text and selection it is given.
 */
#include "dmt/Correlations.h"

#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"

namespace options {
namespace {
constexpr std::array<bool, 3> kNone = {false, false, false};
constexpr std::array<bool, 3> kAll = {true, true, true};
constexpr std::array<bool, 3> kNOnly = {false, true, false};

// The flags beside the presets stand for m, n and k in that order. The personal set has to stay
// last, because personalEntry takes the last position.
const std::vector<CorrelationEntry> kK0 = {
    {"Orvalde 1980", {{"0.826", "0.47", "-0.6"}}, kNone},
    {"Lacasse 1988", {{"0.34", "0.54", "0.0"}}, kNOnly},
    {"Lunne 1989 (young clay)", {{"0.34", "0.54", "0.0"}}, kNone},
    {"Lunne 1989 (old clay)", {{"0.68", "0.54", "0.0"}}, kNone},
    {"Personal", std::nullopt, kAll},
};
// The presets go into m x Kd^n + k: at a Kd of 2 the first entry gives 0.34 x 2^1.56, about 1.0.
const std::vector<CorrelationEntry> kOCR = {
    {"Orvalde 1980", {{"0.34", "1.56", "0.0"}}, kNone},
    {"Lacasse 1988", {{"0.225", "1.51", "0.0"}}, kNOnly},
    {"Lunne 1989 (young clay)", {{"0.3", "1.17", "0.0"}}, kNone},
    {"Lunne 1989 (old clay)", {{"2.7", "1.17", "0.0"}}, kNone},
    {"Chang 1991 (marine clay)", {{"0.56", "0.84", "0.0"}}, kNone},
    {"Personal", std::nullopt, kAll},
};
// The entry without boxes must stay first, since rmUsesFormula recognises it by position 0.
const std::vector<CorrelationEntry> kRM = {
    {"Orvalde 1980", std::nullopt, kNone, false},
    {"Chang 1991 (marine clay)", {{"0.02", "3.5", "0.0"}}, kNone},
    {"Personal", std::nullopt, kAll},
};
const std::vector<CorrelationEntry> kCu = {
    {"Orvalde 1980", {{"0.0925", "1.25", "0.0"}}, kNone},
    {"Lunne 1989", {{"0.084", "1.25", "0.0"}}, kNone},
    {"Chang 1991 (marine clay)", {{"0.074", "1.25", "0.0"}}, kNone},
    {"Personal", std::nullopt, kAll},
};

// Position of the entries in kK0 and kOCR whose n alone can be edited; it has to follow them if
// they are moved.
constexpr int16_t kBandedEntry = 1;
}  // namespace

const std::vector<CorrelationEntry>& correlationEntries(Param p) {
    switch (p) {
        case Param::K0:
            return kK0;
        case Param::OCR:
            return kOCR;
        case Param::RM:
            return kRM;
        case Param::Cu:
            break;
    }
    return kCu;
}

// The position differs by table, 4 for K0 but 5 for OCR, so callers should ask here instead of
// keeping a number.
int16_t personalEntry(Param p) { return static_cast<int16_t>(correlationEntries(p).size() - 1); }

std::optional<Band> nBand(Param p, int16_t entry) {
    if (entry != kBandedEntry) return std::nullopt;
    // The bands lie evenly around the preset n: 0.54 plus or minus 0.10 here, and 1.51 plus or
    // minus 0.16 for OCR.
    if (p == Param::K0) return Band{0.44f, 0.64f};
    if (p == Param::OCR) return Band{1.35f, 1.67f};
    return std::nullopt;
}

bool outsideBand(Param p, int16_t entry, float n) {
    const auto band = nBand(p, entry);
    // The band is tested before it is read, so an entry without one is never outside. For the
    // banded K0 entry 0.64 is inside and 0.65 outside.
    return band && (n < band->low || n > band->high);
}

bool rmUsesFormula(int16_t rmEntry) { return rmEntry != 0; }

std::string formulaCaption(Param p, int16_t entry) {
    switch (p) {
        case Param::K0:
            return "Ko = m x Kd ^ n + k";
        case Param::OCR:
            return "OCR = m x Kd ^ n + k";
        case Param::RM:
            return rmUsesFormula(entry) ? "Rm = m x Kd ^ n + k" : "see Orvalde 1980";
        case Param::Cu:
            break;
    }
    return "Cu = sigma' x m x Kd ^ n + k";
}

std::string bandChosenMessage(Param p) {
    if (p == Param::OCR)
        return Strings::getString(1827) + Global::vbCrLf + Global::vbCrLf + Strings::getString(1824);
    // Any parameter other than OCR ends up here, so the call makes sense only for one that has a
    // band.
    return Strings::getStringRange("1823-1824", 2);
}

std::string bandLeftMessage(Param p, float n) {
    // The value as the user reads numbers in messages: the locale's separator.
    const std::string value = Global::localeText(n);
    const std::string range = p == Param::OCR ? "1828-1829" : "1825-1826";
    return Global::replaceAll(Strings::getStringRange(range, 2), "XXX", value);
}

KeyVerdict filterNumericKey(int charCode, const std::string& text, int selStart, int selLength) {
    if (charCode == 13 || charCode == 9) return KeyVerdict::Ignore;
    if (charCode == 8) return KeyVerdict::Accept;
    const bool candidate = charCode == '-' || charCode == '.' || (charCode >= '0' && charCode <= '9');
    const auto size = static_cast<int>(text.size());
    // The selection must lie within the text, as replace throws for a start beyond the end and a
    // negative number would turn into a huge size.
    if (!candidate || selStart < 0 || selLength < 0 || selStart + selLength > size) return KeyVerdict::Refuse;
    std::string after = text;
    // The key is judged by the text it would leave, not by itself. With "0.54" in the box, a "."
    // at the end is refused as a second point, but a "." typed over the selected point is
    // accepted.
    after.replace(static_cast<size_t>(selStart), static_cast<size_t>(selLength), 1, static_cast<char>(charCode));
    int points = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        const char c = after[i];
        if (c == '.') {
            if (++points > 1) return KeyVerdict::Refuse;
        } else if (c == '-') {
            // This also refuses a digit typed in front of an existing minus sign. A lone "-" or
            // "." passes, so accepted text is not yet sure to be a number.
            if (i != 0) return KeyVerdict::Refuse;
        } else if (c < '0' || c > '9') {
            return KeyVerdict::Refuse;
        }
    }
    return KeyVerdict::Accept;
}
}  // namespace options
