#pragma once
// The cells of the report tables: the size of the table about to be added, a
// cell found by its row and column, the text and the format of a cell, and the
// columns of the seismic tables (their widths, titles and units).
#include <cstdint>
#include <string>

#include "report/docx/WordDocument.h"

namespace Report {
// Rows and columns of the table a writer adds next; set together right before
// it is added, since the cells are numbered by the column count held here.
extern int16_t gTableRows;
extern int16_t gTableColumns;

// Word colours of the table cells: light grey headings, white body.
inline constexpr int32_t kHeadingShade = 14145495;
inline constexpr int32_t kBodyShade = 16777215;

// Cell number row x gTableColumns + col + 1 of the document's current table,
// counted row by row; none when the number is beyond the table or outside
// 16-bit whole numbers.
docx::Cell* tableCell(Word::Document& doc, int16_t row, int16_t col);

// The table gTableRows x gTableColumns at the end of the document.
docx::Table& addTable(Word::Document& doc);

// Width in whole points of a column of the seismic tables by its kind (0 to 12):
// Z, Vs, Go, Rho, Ed, Go/Ed, Id, Kd, repeatability, deviation, a spare width,
// then N and Vp of the compression-wave table; 0 for any other kind.
int16_t seismicColumnWidth(int16_t kind);

// Title of a column of the shear-wave tables (kinds 0 to 9) and, at kind + 10,
// its unit; empty for any other index.
std::string seismicColumnTitle(int16_t index);

// Appends the text to the cell, then gives the whole cell that font.
void setCellText(docx::Cell& cell, const std::string& text, int16_t size, bool bold,
                 const std::string& fontName);

// Vertical and paragraph alignment, exact line spacing (points), shading, no
// inner margin above and below and 0.1 cm at the sides.
void formatCell(docx::Cell& cell, int16_t vAlign, int16_t pAlign, int16_t lineSpacing, int32_t shading);
}  // namespace Report
