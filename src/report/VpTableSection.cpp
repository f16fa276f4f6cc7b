// The compression-wave pseudo-interval tables of the report: per vertical and
// receiver channel, a title, a legend and the table of velocity intervals
// (number, top and bottom depth, Vp).
#include <string>
#include <vector>

#include "base/NumberText.h"
#include "base/Strings.h"
#include "graph/FileOptions.h"
#include "report/ReportSections.h"
#include "report/ReportTables.h"
#include "report/SectionHelpers.h"
#include "seismic/pseudo/cls_VPseudo.h"

namespace Report {
namespace {
using Global::vbCrLf;
}  // namespace

// Evaluates one channel and writes its table: two heading rows, then one row per interval. The
// table's size is handed over in the shared globals, which must be set before addTable.
void writeVpTable(Word::Document& doc, cls_VPseudo& test, int16_t channel) {
    gTableColumns = 4;
    // Comes before the intervals are fetched, so that the pointer and the count below belong to
    // this evaluation.
    test.evalV(channel);
    const std::vector<cls_PseudoChannel>* intervals = test.colPseudoCanale(channel);
    // A missing list counts as empty and leaves a table of headings only.
    const size_t count = intervals ? intervals->size() : 0;
    gTableRows = static_cast<int16_t>(count + 2);
    docx::Table& table = addTable(doc);
    const int16_t kinds[] = {11, 0, 0, 12};
    for (size_t n = 0; n < 4; ++n) Word::Document::setColumnWidth(table, n, seismicColumnWidth(kinds[n]));
    const char* titles[] = {"N", "Z1", "Z2", "Vp"};
    const char* units[] = {"", "[m]", "[m]", "[m/s]"};
    for (int16_t c = 0; c < 4; ++c) {
        writeHeadingCell(tableCell(doc, 0, c), titles[c]);
        writeHeadingCell(tableCell(doc, 1, c), units[c]);
    }
    for (size_t k = 1; k <= count; ++k) {
        const cls_PseudoChannel& interval = (*intervals)[k - 1];
        // Rows 0 and 1 are the headings, so interval 1 goes to row 2.
        const auto row = static_cast<int16_t>(1 + k);
        // Intervals are numbered from 1, and a velocity that is not above zero gives an empty
        // text.
        const std::string texts[] = {Global::formatNumber(static_cast<float>(k), "0"),
                                     Global::formatNumber(interval.ZTop, "0.000#"),
                                     Global::formatNumber(interval.ZBot, "0.000#"),
                                     interval.V > 0 ? Global::formatNumber(interval.V, "0") : std::string()};
        for (int16_t c = 0; c < 4; ++c) {
            docx::Cell* cell = tableCell(doc, row, c);
            writeBodyCell(cell, texts[c]);
            // `margins` is an optional read without a test, so this must stay after the styling of
            // the cell.
            if (cell) cell->margins->right = Word::cmToPoints(0.2f);
        }
    }
}

void writeVpTableSection(Word::Document& doc, const VerticalList& verticals) {
    doc.setSectionPageSetup(Word::kVelocityTables);
    const docx::FontChange legend = docx::fontOf("ARIAL", 10, true).setItalic(true);
    // `written` remembers a table of any vertical, `vertical` one of the current vertical.
    // Together they choose what separates two tables.
    bool written = false;
    for (const cls_FileOptions* fo : resultSets(verticals)) {
        if (!fo->VpPseudo) continue;
        bool vertical = false;
        for (int16_t ch = 1; ch <= 2; ++ch) {
            // A channel without depth items has nothing to show: no title, no page.
            if (fo->VpPseudo->N(ch) <= 0) continue;
            // Channels of one vertical are parted by a page break and verticals by a new section;
            // the first table gets neither. If A has both channels and B only the second, the
            // order is A1, break, A2, section, B2.
            if (vertical)
                doc.insertPageBreak();
            else if (written)
                doc.addSection();
            // The channel's name is string 5200 for channel 1 and 5201 for channel 2.
            writeTitle(doc,
                       Strings::getString(3750) + " " + Strings::getString(static_cast<int16_t>(5199 + ch)) +
                           " - " + fo->strVertName + vbCrLf,
                       docx::fontOf("ARIAL", 16, true), 10.0f);
            writeTitle(doc,
                       "N: " + Strings::getString(5320) + vbCrLf + "Z1: " + Strings::getString(5321) +
                           vbCrLf + "Z2: " + Strings::getString(5322) + vbCrLf,
                       legend, 2.0f);
            writeTitle(doc, "Vp: " + Strings::getString(5323) + vbCrLf, legend, 10.0f);
            writeVpTable(doc, *fo->VpPseudo, ch);
            vertical = written = true;
        }
        // A long report does not hold the verticals written.
        doc.writeOut(true);
    }
}

}  // namespace Report
