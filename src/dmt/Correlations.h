#pragma once
// The correlations the user picks for the interpreted K0, OCR, constrained-
// modulus ratio RM and Cu: each is m x Kd^n + k (Cu: sigma'v x m x Kd^n + k),
// offered as published coefficient sets and one personal set typed by hand.
// The tables here are what the options page shows and fills; the chosen values
// reach the interpretation only when the page is confirmed.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace options {
enum class Param { K0, OCR, RM, Cu };
inline constexpr std::array<Param, 4> kParams = {Param::K0, Param::OCR, Param::RM, Param::Cu};

struct CorrelationEntry {
    const char* name;
    // The texts written into the m, n and k boxes when the entry is chosen;
    // none: the boxes keep what they hold.
    std::optional<std::array<const char*, 3>> presets;
    std::array<bool, 3> editable;  // m, n, k
    // RM's first entry is the standard rule by Id and Kd: no coefficients shown.
    bool boxesShown = true;
};

// The entries of a parameter's list, in list order; the last one is the
// personal set.
const std::vector<CorrelationEntry>& correlationEntries(Param p);
int16_t personalEntry(Param p);

// The entries whose exponent n may be typed within a band (the second entry of
// K0 and of OCR), both ends allowed.
struct Band {
    float low;
    float high;
};
std::optional<Band> nBand(Param p, int16_t entry);
// True when the entry has a band and n lies outside it.
bool outsideBand(Param p, int16_t entry, float n);

// Whether RM comes from its coefficients (every entry but the standard rule).
bool rmUsesFormula(int16_t rmEntry);

// The formula caption beside a parameter's boxes ("Ko = m x Kd ^ n + k"); for
// RM's standard rule the reference it follows.
std::string formulaCaption(Param p, int16_t entry);

// The message shown when a banded entry is chosen, and when its n is left
// outside the band (the entry then switches to the personal set).
std::string bandChosenMessage(Param p);
std::string bandLeftMessage(Param p, float n);

// What a key does in a coefficient box: accepted, refused with a beep, or
// not a character for the box (Enter, Tab: no change and no sound). The box
// holds `text` with `selLength` characters selected from `selStart` (the caret
// when nothing is selected). A key is accepted when the box then still reads
// as a number being typed: an optional leading "-", digits and one ".".
enum class KeyVerdict { Accept, Refuse, Ignore };
KeyVerdict filterNumericKey(int charCode, const std::string& text, int selStart, int selLength);
}  // namespace options
