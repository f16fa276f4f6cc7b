// The DMT readings of the report as they were taken in the field: per vertical
// a title, a header table with the test's identification and calibration, and
// the table of Z, A, B (and C) flowing in three newspaper columns.
#include <string>

#include "base/NumberText.h"
#include "base/Strings.h"
#include "dmt/DmtTest.h"
#include "graph/FileOptions.h"
#include "report/ReportSections.h"
#include "report/ReportTables.h"
#include "report/SectionHelpers.h"

namespace Report {
namespace {
using Global::vbCrLf;

// Formats through the shared number text helper, so that the pattern alone decides the decimals
// printed in both tables.
std::string fmt(float value, const char* pattern) { return Global::formatNumber(value, pattern); }

// Nothing is written when tableCell gives no cell, so a position outside the table is passed over
// without stopping the report.
void writeDatHeaderCell(Word::Document& doc, int16_t row, int16_t col, const std::string& text, bool bold) {
    docx::Cell* cell = tableCell(doc, row, col);
    if (!cell) return;
    formatCell(*cell, 0, 0, 16, kBodyShade);
    setCellText(*cell, text, 11, bold, "ARIAL");
}

// Fills two rows, the titles in row first and the units in the row below. Both arrays hold four
// entries and the column count cuts them off, so without C readings no fourth cell is asked for in
// a table of three columns.
void writeDatTableHeader(Word::Document& doc, int16_t first, bool withC) {
    const char* titles[] = {"Z", "A", "B", "C"};
    const char* units[] = {"[m]", "[kPa]", "[kPa]", "[kPa]"};
    const int16_t columns = withC ? 4 : 3;
    for (int16_t c = 0; c < columns; ++c) {
        writeHeadingCell(tableCell(doc, first, c), titles[c]);
        writeHeadingCell(tableCell(doc, static_cast<int16_t>(first + 1), c), units[c]);
    }
}
}  // namespace

void writeDatHeader(Word::Document& doc, const cls_DmtTEST& t) {
    doc.setSectionPageSetup(Word::kFieldData);
    // addTable is passed only the document, so the size of the table goes through these two shared
    // globals. They must be set before the call, or the values left by the previous table would
    // shape this one.
    gTableRows = 7;
    gTableColumns = 2;
    docx::Table& table = addTable(doc);
    if (!t.isCeditable) {
        Word::Document::setColumnWidth(table, 0, Word::cmToPoints(8.0f));
        Word::Document::setColumnWidth(table, 1, Word::cmToPoints(8.0f));
    }
    table.rowsAlignment = docx::Alignment::Center;
    // With C readings the three Zm values are listed apart, with a third decimal only where there
    // is one; without them the AB value stands alone with two decimals.
    const std::string zm = t.isCeditable
                               ? "Zm(kPa): Cal = " + fmt(t.sngZMCal, "0.00#") +
                                     ", AB = " + fmt(t.sngZMAB, "0.00#") + ", C = " + fmt(t.sngZMc, "0.00#")
                               : "Zm = " + fmt(t.sngZMAB, "0.00") + " kPa";
    writeDatHeaderCell(doc, 0, 0, t.strFirm(), true);
    writeDatHeaderCell(doc, 0, 1, t.strCustomer(), true);
    writeDatHeaderCell(doc, 1, 0, t.strJob(), true);
    writeDatHeaderCell(doc, 1, 1, t.strSite(), true);
    // The brackets go only around a remark that has text, so an empty remark leaves an empty cell
    // and not a bare pair of brackets. The right-hand cell of this row gets no text.
    writeDatHeaderCell(doc, 2, 0, t.strRemark().empty() ? std::string() : "(" + t.strRemark() + ")", false);
    writeDatHeaderCell(doc, 3, 0, "Delta A = " + std::to_string(t.intDeltaA()) + " kPa", false);
    writeDatHeaderCell(doc, 3, 1, t.strDate(), false);
    writeDatHeaderCell(doc, 4, 0, "Delta B = " + std::to_string(t.intDeltaB()) + " kPa", false);
    writeDatHeaderCell(doc, 4, 1, "Gamma Top = " + fmt(t.sngGammaTop(), "0.00") + " kN/m^3", false);
    writeDatHeaderCell(doc, 5, 0, "Zwater = " + fmt(t.sngZw(), "0.00") + " m", false);
    writeDatHeaderCell(doc, 5, 1, zm, false);
    writeDatHeaderCell(doc, 6, 0, "Zabs = " + fmt(t.sngZabs(), "0.00") + " m", false);
    writeDatHeaderCell(
        doc, 6, 1,
        "FactorED = " + Global::formatNumber(t.factorEd()) + "   (So = " + fmt(t.s0(), "0.00") + " mm)",
        false);
    // The next content starts below the table.
    doc.insertAfter("\r");
}

// The caller starts a new section first, because the three text columns are a setting of the
// section and would otherwise take in the title and the header table as well.
void writeDatTable(Word::Document& doc, const cls_DmtTEST& t) {
    const bool withC = t.isCeditable;
    doc.setSectionPageSetup(Word::kFieldData);
    doc.setTextColumns(3, withC ? 400 : 430, withC ? 12 : 8, false);
    gTableColumns = withC ? 4 : 3;
    // Two heading rows come on top of the readings: 40 readings make 42 rows, with reading i in
    // row 2 + i and the last one in row 41.
    gTableRows = static_cast<int16_t>(t.N() + 2);
    docx::Table& table = addTable(doc);
    table.rowsAlignment = docx::Alignment::Center;
    for (size_t d = 0; d < static_cast<size_t>(gTableColumns); ++d)
        Word::Document::setColumnWidth(table, d, Word::cmToPoints(1.3f));
    writeDatTableHeader(doc, 0, withC);
    for (int16_t i = 0; i < t.N(); ++i) {
        const auto row = static_cast<int16_t>(2 + i);
        writeBodyCell(tableCell(doc, row, 0), fmt(t.getZi(i), "0.00"));
        writeBodyCell(tableCell(doc, row, 1), fmt(t.getAi(i), "0"));
        writeBodyCell(tableCell(doc, row, 2), fmt(t.getBi(i), "0"));
        // A C of zero counts as not taken and leaves its cell blank, while a zero A or B is
        // printed as 0.
        if (withC && t.getCi(i) != 0) writeBodyCell(tableCell(doc, row, 3), fmt(t.getCi(i), "0"));
    }
}

void writeFieldDataSection(Word::Document& doc, const VerticalList& verticals) {
    const std::vector<const cls_FileOptions*> list = resultSets(verticals);
    for (size_t i = 0; i < list.size(); ++i) {
        const cls_FileOptions& fo = *list[i];
        doc.setSectionPageSetup(Word::kFieldData);
        const Word::TextRange title =
            doc.insertAfter(fo.strVertName + " - " + Strings::getString(3513) + vbCrLf);
        doc.setFont(title, docx::fontOf("ARIAL", 18, true));
        doc.setParagraphFormat(
            title, docx::ParagraphChange{}.setSpaceAfter(10.0f).setAlignment(docx::Alignment::Center));
        // A result set without a DMT test gets its title only.
        if (fo.isDMT()) {
            writeDatHeader(doc, *fo.DMT);
            // The readings start on the same page, in a section of their own.
            doc.insertSectionBreak();
            writeDatTable(doc, *fo.DMT);
        }
        // A long report does not hold the verticals written.
        doc.writeOut(true);
        // A section is added between verticals only, so the last one is not followed by an empty
        // section.
        if (i + 1 < list.size()) doc.addSection();
    }
}

}  // namespace Report
