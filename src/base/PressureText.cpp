/*
 * Turns kPa values into table text, with label, pattern and factor all chosen by the global unit;
 * for an unknown unit the texts are empty and the factor is 0.
 */
#include "base/PressureText.h"

#include <algorithm>

#include "base/NumberText.h"
#include "base/Rounding.h"
#include "base/TextHelpers.h"

namespace DMTGlobal {
int16_t gPressureUnit = 0;

std::string pressureUnitLabel() {
    switch (gPressureUnit) {
        case 0:
            return "bar";
        case 1:
            return "kPa";
        default:
            return {};
    }
}

std::string pressureFormat() {
    switch (gPressureUnit) {
        case 0:
            return "0.00";
        case 1:
            return "0";
        default:
            return {};
    }
}

float pressureFactor() { return pressureFactor(gPressureUnit); }

float pressureFactor(int16_t unit) {
    switch (unit) {
        case 0:
            return 0.01f;
        case 1:
            return 1.0f;
        default:
            return 0.0f;
    }
}

std::string pressureText(float kPa) {
    // The test is on the kPa value, before conversion: 0.0004 kPa gives an empty text, 0.3 kPa is
    // still formatted in bar.
    if (Rounding::toDecimals(kPa, 3) == 0.0) return {};
    return Global::formatNumber(kPa * pressureFactor(), pressureFormat());
}

std::string formatNonZero(float x, const std::string& pattern) {
    return x == 0.0f ? std::string() : Global::formatNumber(x, pattern);
}

std::string padCell(const std::string& text, int width) {
    // "1.25" in width 8 gets 4 blanks. The minimum of 1 also keeps a longer text from making the
    // count negative before the cast.
    return std::string(static_cast<size_t>(std::max(1, width - Global::textLength(text))), ' ') + text;
}

std::string formatCell(float value, int width, const std::string& pattern) {
    return padCell(Global::formatNumber(value, pattern), width);
}
}  // namespace DMTGlobal
