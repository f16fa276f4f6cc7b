#pragma once
// The axis vocabulary of the results graphs: for every parameter code the
// allowed full-scale values of its axis, its display name and unit, the colour
// sequence of automatically styled curves, and the routines that round a number
// to a nice axis maximum or tick step (base/NiceScales.h). Stateless.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/NiceScales.h"

// One row of the scale table: what a scale selector shows for a parameter.
struct ParameterScale {
    std::string strName;                 // display name beside the selector
    std::vector<std::string> colValues;  // allowed scale values, ascending, "." decimal point
    std::string strUnit;                 // unit beside the selector
};

namespace DMTGlobal {
// The row of the upper-cased code (not trimmed); an empty record for a code
// without a scale list ("ID", "UD", "PHI" and any unknown code).
ParameterScale getParameterScale(const std::string& code);

// The unit a panel of that parameter shows; empty for dimensionless codes.
std::string getParameterUnit(const std::string& code);

// 1-based position of the first allowed value of `code` not below `value`; the
// last position when all are below; 0 for a code without a list.
int16_t scaleIndexFor(const std::string& code, float value);

// The allowed value at position max(index, 1); nothing when the code has no
// list or the index lies beyond it.
std::optional<float> scaleValueAt(const std::string& code, int16_t index);

// The depth scale (m per cm of page) at position index, 1 to 15; nothing outside.
std::optional<float> zScaleValue(int16_t index);

// Colour (red in the low byte) of automatically styled curve number i (i >= 0),
// repeating with period 15.
int32_t curveColor(int16_t i);
}  // namespace DMTGlobal
