/*
 * Builds report tables and fills them cell by cell. A writer sets the two shared sizes, addTable
 * creates a table from them, and tableCell finds its cells through the same column count, so that
 * count must stay unchanged until the last cell is found. setCellText and formatCell then change
 * one cell at a time; the seismic column helpers are plain lookups.
 */
#include "report/ReportTables.h"

#include <cmath>

#include "base/Rounding.h"
#include "base/Strings.h"

namespace Report {
int16_t gTableRows = 0;
int16_t gTableColumns = 0;

docx::Cell* tableCell(Word::Document& doc, int16_t row, int16_t col) {
    docx::Table* table = doc.gWordTable();
    const int32_t number = static_cast<int32_t>(row) * gTableColumns + col + 1;
    if (!table || number < 1 || number > 32767) return nullptr;
    int32_t k = number;
    // Rows can differ in length, so the number is used up by the cells each row holds. With 4
    // columns, row 2 and column 1 give number 10; two rows of 4 leave 2, the second cell of the
    // third row.
    for (auto& cells : table->rows) {
        if (k <= static_cast<int32_t>(cells.size())) return &cells[static_cast<size_t>(k - 1)];
        k -= static_cast<int32_t>(cells.size());
    }
    return nullptr;
}

docx::Table& addTable(Word::Document& doc) { return doc.addTable(gTableRows, gTableColumns); }

int16_t seismicColumnWidth(int16_t kind) {
    static const float widths[] = {1.3f, 1.3f, 1.3f, 1.5f, 1.3f, 1.3f, 1.3f,
                                   1.3f, 4.5f, 1.9f, 1.6f, 0.8f, 1.5f};
    if (kind < 0 || kind > 12) return 0;
    return Rounding::toInteger(Word::cmToPoints(widths[kind]));
}

std::string seismicColumnTitle(int16_t index) {
    switch (index) {
        case 0:
            return "Z";
        case 1:
            return "Vs";
        case 2:
            return "Go";
        case 3:
            return "Rho";
        case 4:
            return "Ed";
        case 5:
            return "Go/Ed";
        case 6:
            return "Id";
        case 7:
            return "Kd";
        case 8:
            return Strings::getString(60);
        case 9:
            return Strings::getString(61);
        case 10:
            return "[m]";
        case 11:
            return "[m/s]";
        case 12:
            return "[MPa]";
        case 13:
            return "[kg/m^3]";
        case 14:
            return "[MPa]";
        case 18:
            return "[m/s]";
        case 19:
            return "[%]";
        // Kinds 5, 6 and 7 have no unit, so 15 to 17 end here with an empty text.
        default:
            return {};
    }
}

void setCellText(docx::Cell& cell, const std::string& text, int16_t size, bool bold,
                 const std::string& fontName) {
    Word::Document::insertIntoCell(cell, text);
    Word::Document::setCellFont(cell, docx::fontOf(fontName, size, bold));
}

void formatCell(docx::Cell& cell, int16_t vAlign, int16_t pAlign, int16_t lineSpacing, int32_t shading) {
    // Both alignments are cast as they come, so callers must pass numbers that docx::CellAlignment
    // and docx::Alignment define.
    cell.vAlign = static_cast<docx::CellAlignment>(vAlign);
    const float side = Word::cmToPoints(0.1f);
    cell.margins = docx::CellMargins{Word::cmToPoints(0.0f), Word::cmToPoints(0.0f), side, side};
    cell.fitText = false;
    cell.shading = shading;
    Word::Document::setCellParagraphFormat(
        cell,
        docx::ParagraphChange{}.setAlignment(static_cast<docx::Alignment>(pAlign)).setExactly(lineSpacing));
}
}  // namespace Report
