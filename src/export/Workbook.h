#pragma once
// The result workbook of a site: one worksheet per vertical, laid out cell by
// cell in memory and written as an .xlsx file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Excel {
// Styles of the sheet cells.
enum class CellStyle {
    Title,        // Arial 10 bold blue text
    Header,       // bold, centred parameter names and units
    Number0,      // data: Arial 10, right-aligned, "0"
    Number1,      // "0.0"
    Number2,      // "0.00"
    Number3,      // "0.000"
    Description,  // right-aligned text of the soil description column
};

// The number style with d decimals (0 to 3).
CellStyle numberStyle(int decimals);

struct SheetCell {
    enum Kind { Blank, Number, Text };
    uint32_t row = 0;  // 0-based: row 1 of the sheet is 0
    uint16_t col = 0;  // 0-based: column A is 0
    Kind kind = Blank;
    double number = 0;
    std::string text;
    CellStyle style = CellStyle::Number0;
};

struct SheetLayout {
    std::string name;  // the worksheet's name, already valid and unique
    std::vector<SheetCell> cells;
    int descriptionColumn = -1;  // 0-based column of soil descriptions; -1 without

    void number(uint32_t row, uint16_t col, double value, CellStyle style) {
        cells.push_back({row, col, SheetCell::Number, value, {}, style});
    }
    void text(uint32_t row, uint16_t col, std::string value, CellStyle style) {
        cells.push_back({row, col, SheetCell::Text, 0, std::move(value), style});
    }
    void blank(uint32_t row, uint16_t col, CellStyle style) {
        cells.push_back({row, col, SheetCell::Blank, 0, {}, style});
    }
};

// The column letters of column n (1 = "A", 27 = "AA", 256 = "IV"); empty
// outside 1 to 256.
std::string columnLetter(int n);

// A test name made fit for a worksheet name: every control character and
// every ":", "\", "/", "?", "*", "[" and "]" becomes a blank, what XML cannot
// hold is left out, each pair of blanks becomes one blank (one pass), blanks
// are trimmed; an empty result is "1".
std::string cleanSheetName(const std::string& text);

// The worksheet names of the test names, in order: cleaned, without
// apostrophes at either end, cut to 31 characters, and unique whatever the
// capitals (a repeated name gets " (2)", " (3)"... within the 31 characters).
std::vector<std::string> sheetNames(const std::vector<std::string>& testNames);

// A single-precision value as the workbook's double: the value of its
// shortest text, so 0.2 is stored as 0.2 and not as 0.200000003.
double sheetNumber(float value);

// Writes the sheets, in order, as a workbook at `target`: built in memory,
// written to a temporary file beside it, read back whole from there, then put
// in place, so that a failure leaves any previous file as it was. A part that
// the library's own temporary files (in the system's temporary folder) did not
// hold whole fails the workbook. False with the reason in `error`, and in
// `reason` the system's error number behind it (0 when the system gave none).
bool writeWorkbook(const std::vector<SheetLayout>& sheets, const std::filesystem::path& target,
                   std::string& error, int* reason = nullptr);
}  // namespace Excel
