/*
 * Picks the result sets out of a list of verticals and writes the titles and table cells that
 * several report sections use.
 */
#include "report/SectionHelpers.h"

#include "graph/FileOptions.h"
#include "report/ReportTables.h"

namespace Report {
std::vector<const cls_FileOptions*> resultSets(const VerticalList& verticals) {
    std::vector<const cls_FileOptions*> list;
    for (const auto& v : verticals) {
        // The cast gives null for an empty pointer as well as for a vertical of another type. The
        // list returned only borrows its elements.
        const auto* fo = dynamic_cast<const cls_FileOptions*>(v.get());
        if (fo && fo->DMT) list.push_back(fo);
    }
    return list;
}

void writeTitle(Word::Document& doc, const std::string& text, const docx::FontChange& font,
                float spaceAfter) {
    // Formatting goes to the inserted range alone, so earlier text keeps its own.
    const Word::TextRange range = doc.insertAfter(text);
    doc.setFont(range, font);
    doc.setParagraphFormat(range, docx::ParagraphChange{}.setSpaceAfter(spaceAfter));
}

void writeHeadingCell(docx::Cell* cell, const std::string& text, int16_t size) {
    if (!cell) return;
    formatCell(*cell, 0, 1, 14, kHeadingShade);
    setCellText(*cell, text, size, true, "ARIAL");
}

void writeBodyCell(docx::Cell* cell, const std::string& text) {
    if (!cell) return;
    formatCell(*cell, 0, 2, 14, kBodyShade);
    setCellText(*cell, text, 9, false, "ARIAL");
}
}  // namespace Report
