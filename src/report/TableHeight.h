#pragma once
// How tall a table of monospaced text comes out on the page, worked out from
// what was written into it, for sections that count the lines a page holds.
#include "report/docx/DocxModel.h"

namespace Report {
// The height in points: each paragraph's lines as the width of its cell (less
// the cell's margins) wraps them at blanks, a character being 0.6 of its font
// size wide plus the font's letter spacing, at the paragraph's line spacing
// (a single line being the font's ascent and descent, 1.133 of its size); a
// cell merged down over rows makes the last of them taller when it needs more
// than they give. Each row adds a point for its border.
float monospacedTableHeight(const docx::Table& table);
}  // namespace Report
