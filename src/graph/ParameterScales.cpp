/*
 * Looks up axis scales by parameter code in one constant table and converts between a value and
 * its 1-based position in a row. Values are kept as text, so selectors show them exactly as
 * written, and are parsed only when a number is needed. The lookups go through findRow, which
 * ignores case, and a code without a row gives an empty result, a zero position or no value
 * instead of an error.
 */
#include "graph/ParameterScales.h"

#include <array>
#include <cmath>

#include "base/NumberText.h"
#include "graph/CodeText.h"

namespace {
struct ScaleRow {
    const char* code;
    const char* name;
    const char* unit;
    std::vector<const char*> values;
};

// The allowed full scales of every parameter axis. "Z" is metres of depth per
// centimetre of page; the others are parameter units per centimetre of panel.
const std::vector<ScaleRow>& scaleTable() {
    // Built once, on the first call, and constant afterwards, so pointers to its rows stay valid.
    // Callers keep positions, not values: inserting a value shifts the meaning of every later
    // position in that row, and the values must stay ascending for scaleIndexFor.
    static const std::vector<ScaleRow> rows = {
        {"Z",
         "Z",
         "m",
         {"0.1", "0.2", "0.5", "1", "2", "3", "4", "5", "6", "7", "8", "10", "20", "40", "50"}},
        {"M",
         "M",
         "MPa",
         {"0.1", "0.2", "0.4", "0.5", "1", "2", "4", "5", "10", "20", "30", "50", "100", "200", "400",
          "500"}},
        {"CU", "Cu", "kPa", {"1", "2", "4", "5", "10", "15", "20", "30", "50", "100", "200", "400", "500"}},
        {"KD", "Kd", "", {"1", "2", "3", "4", "5", "6", "8", "10", "15", "20", "30"}},
        {"K0", "Ko", "", {"0.1", "0.2", "0.4", "0.5", "1", "2", "4", "5", "8", "10"}},
        {"ED", "Ed", "MPa", {"1", "2", "4", "5", "10", "20", "40", "50", "100", "200", "400", "500"}},
        {"OCR", "OCR", "", {"0.5", "1", "2", "4", "5", "10", "20", "40", "50"}},
        {"U0P2P0P1",
         "P Uo",
         "kPa",
         {"1", "2", "5", "10", "20", "40", "50", "100", "200", "400", "500", "1000", "2000", "4000", "5000"}},
        {"P2U0",
         "P2",
         "kPa",
         {"1", "5", "10", "20", "40", "50", "100", "200", "400", "500", "1000", "2000", "4000", "5000"}},
        {"P0P1",
         "P0 P1",
         "kPa",
         {"10", "20", "40", "50", "100", "150", "200", "400", "500", "1000", "2000", "4000", "5000"}},
        {"SIGMAH", "SigmaH", "kPa", {"5", "10", "20", "40", "50", "100", "200", "400", "500", "1000"}},
        {"SIGMAV", "SigmaV", "kPa", {"5", "10", "20", "40", "50", "100", "200", "400", "500", "1000"}},
        {"VS",
         "Vs",
         "m/s",
         {"10", "20", "30", "40", "50", "100", "150", "200", "300", "400", "500", "1000", "2000"}},
        {"G0",
         "Go",
         "MPa",
         {"1", "2", "4", "5", "10", "20", "40", "50", "100", "150", "200", "400", "500", "1000", "2000",
          "4000", "5000"}},
        {"VP",
         "Vp",
         "m/s",
         {"10", "20", "40", "50", "100", "200", "300", "400", "500", "1000", "2000", "4000"}},
    };
    return rows;
}

const ScaleRow* findRow(const std::string& code) {
    // Only the argument is upper-cased, so codes in the table have to be written in capitals.
    const std::string key = GraphCode::upper(code);
    for (const ScaleRow& row : scaleTable()) {
        if (key == row.code) return &row;
    }
    return nullptr;
}

}  // namespace

namespace DMTGlobal {
ParameterScale getParameterScale(const std::string& code) {
    ParameterScale scale;
    if (const ScaleRow* row = findRow(code)) {
        scale.strName = row->name;
        scale.strUnit = row->unit;
        scale.colValues.assign(row->values.begin(), row->values.end());
    }
    return scale;
}

std::string getParameterUnit(const std::string& code) {
    const std::string key = GraphCode::upper(code);
    // PHI has a unit but no scale list, so it is answered before the table is searched.
    if (key == "PHI") return "deg";
    if (const ScaleRow* row = findRow(key)) return row->unit;
    return {};
}

int16_t scaleIndexFor(const std::string& code, float value) {
    const ScaleRow* row = findRow(code);
    if (row == nullptr) return 0;
    int16_t i = 0;
    // For KD, 7 stops at "8" and gives position 7, while 40 passes every value and gives the last
    // position, 11. Zero or a negative value gives 1.
    for (const char* text : row->values) {
        ++i;
        if (Global::parseNumber(text) >= value) break;
    }
    return i;
}

std::optional<float> scaleValueAt(const std::string& code, int16_t index) {
    const ScaleRow* row = findRow(code);
    // An index of 0 or below reads the first value; for M that is 0.1. Only an index past the end,
    // or a code without a row, gives nothing.
    const int position = index < 1 ? 1 : index;
    if (row == nullptr || position > static_cast<int>(row->values.size())) return std::nullopt;
    return Global::parseNumber(row->values[static_cast<std::size_t>(position - 1)]);
}

std::optional<float> zScaleValue(int16_t index) {
    const ScaleRow* row = findRow("Z");
    // Unlike scaleValueAt, a low index is refused, not raised to 1, so that indScalaZ can report
    // it. The row is used without a null test and relies on the "Z" entry staying in the table.
    if (index < 1 || index > static_cast<int>(row->values.size())) return std::nullopt;
    return Global::parseNumber(row->values[static_cast<std::size_t>(index - 1)]);
}

int32_t curveColor(int16_t i) {
    // The classic 16-colour palette in the order automatic curves take it.
    static constexpr std::array<int32_t, 15> colors = {0,       0,        16711680, 255,     128,
                                                       8388736, 16711935, 32768,    8421376, 32896,
                                                       8421504, 65280,    16776960, 8388608, 12632256};
    int k = i;
    // Curve 15 takes entry 0 again and curve 17 takes entry 2. A negative number falls back to
    // entry 0, which keeps the array index in range.
    if (k >= 15) k = k % 15;
    if (k < 0) k = 0;
    return colors[static_cast<std::size_t>(k)];
}

}  // namespace DMTGlobal
