#pragma once
// What the report section writers share.
#include <cstdint>
#include <string>
#include <vector>

#include "graph/DataGraph.h"
#include "report/docx/WordDocument.h"

class cls_FileOptions;

namespace Report {
// The verticals that are result sets of the site, in order.
std::vector<const cls_FileOptions*> resultSets(const VerticalList& verticals);

// A title or legend: inserted at the end, given the font and the paragraph spacing after.
void writeTitle(Word::Document& doc, const std::string& text, const docx::FontChange& font, float spaceAfter);

// The heading and body cell styles of the seismic and field-data tables.
void writeHeadingCell(docx::Cell* cell, const std::string& text, int16_t size = 10);
void writeBodyCell(docx::Cell* cell, const std::string& text);
}  // namespace Report
