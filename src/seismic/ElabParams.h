#pragma once
// Items of the processing-set parameter lists of a seismogram record (cut-off
// frequency, window limits, manual delay). An item keeps the form it was stored
// in, because the one-line text form of the set writes each form its own way:
// whole numbers as digits, singles as their shortest text, texts unchanged.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Seismic {
using ElabItem = std::variant<int16_t, int32_t, float, std::string>;

// A 1-based list in the system's terms; index 0 here is item 1.
using ElabList = std::vector<ElabItem>;

// The item read as a single: numbers as they are, texts through the shared
// number parser ("." as the decimal point, 0 for a text that is no number).
float itemValue(const ElabItem& item);

// The item as it appears in the text form of a processing set.
std::string itemText(const ElabItem& item);
}  // namespace Seismic
