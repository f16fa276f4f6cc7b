// The interpreted DMT results of the report: per vertical a header table that
// names the vertical and explains the symbols and constants, the water-table
// line, the correlations in use and the fixed-width results table, set on an
// exact 8-point grid that the table's page filling counts on.
#include <algorithm>
#include <array>
#include <cmath>

#include "base/NumberText.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "dmt/DepthDisplay.h"
#include "dmt/DmtTest.h"
#include "dmt/InterpretationOptions.h"
#include "graph/FileOptions.h"
#include "report/ReportSections.h"
#include "report/SectionHelpers.h"
#include "report/TableHeight.h"

namespace Report {
namespace {
using Global::vbCrLf;

std::string fmt(float value, const char* pattern) { return Global::formatNumber(value, pattern); }
std::string text(int16_t n) { return Strings::getString(n); }

void writeHeaderTitleCell(docx::Table& table, const cls_FileOptions& fo) {
    table.rows[0][0].width = 187.0f;
    // The split comes before a cell reference is taken: it adds rows 1 and 2 to a one-row table,
    // and growing the rows can leave earlier references dangling.
    Word::Document::splitCellRows(table, 0, 0, 3);
    docx::Cell& name = table.rows[0][0];
    name.vAlign = docx::CellAlignment::Center;
    Word::Document::insertIntoCell(name, fo.strVertName);
    Word::Document::setCellFont(name, docx::fontOf("Courier New", 16, true));
    Word::Document::setCellParagraphFormat(name,
                                           docx::ParagraphChange{}.setAlignment(docx::Alignment::Center));

    docx::Cell& date = table.rows[1][0];
    date.vAlign = docx::CellAlignment::Center;
    Word::Document::insertIntoCell(date, fo.strDate);
    Word::Document::setCellFont(date, docx::fontOf("Courier New", 9, true));

    docx::Cell& job = table.rows[2][0];
    job.vAlign = docx::CellAlignment::Top;
    std::string lines = fo.strFirm + vbCrLf + fo.strCustomer + vbCrLf + fo.strJob + vbCrLf + fo.strSite;
    // The four lines above are written even when their fields are empty; a remark adds a fifth. At
    // 11 points a line that makes 55 points instead of 44, which can make the header taller and
    // leave resultsLinesThatFit less room.
    if (!fo.strRemark.empty()) lines += vbCrLf + fo.strRemark;
    Word::Document::insertIntoCell(job, lines);
    Word::Document::setCellFont(job, docx::fontOf("Courier New", 10, true).setSpacing(-0.7f));
    Word::Document::setCellParagraphFormat(job, docx::ParagraphChange{}.setExactly(11.0f));
}

void writeHeaderLegendCell(docx::Cell& cell, const cls_FileOptions& fo, bool zDepth) {
    cell.width = 178.5f;
    const int16_t zLabel = !zDepth ? 28 : fo.sngZw >= 0 ? 26 : 27;
    Word::Document::insertIntoCell(cell, text(29) + vbCrLf);
    Word::Document::insertIntoCell(cell, "Z = " + text(zLabel) + vbCrLf);
    Word::Document::insertIntoCell(cell, "Po,P1,P2 = " + text(30) + vbCrLf + "Id = " + text(31) + vbCrLf +
                                             "Ed = " + text(32) + vbCrLf + "Ud = " + text(33) + vbCrLf +
                                             "Gamma = " + text(34) + vbCrLf + "Sigma' = " + text(35) +
                                             vbCrLf + "Uo = " + text(36));
    Word::Document::setCellFont(cell, docx::fontOf("Courier New", 8, true).setSpacing(-0.6f));
}

void writeHeaderParameterCell(docx::Cell& cell) {
    cell.width = 178.5f;
    cell.vAlign = docx::CellAlignment::Top;
    Word::Document::insertIntoCell(
        cell, text(37) + vbCrLf + "Phi = " + text(38) + vbCrLf + "Ko = " + text(39) + vbCrLf +
                  "M = " + text(40) + vbCrLf + "Cu = " + text(41) + vbCrLf + "Ocr = " + text(42) + vbCrLf +
                  "  " + text(43) + vbCrLf + "  " + text(44) + vbCrLf + "  " + text(45));
    Word::Document::setCellFont(cell, docx::fontOf("Courier New", 8, true).setSpacing(-0.6f));
}

void writeHeaderConstantsCell(docx::Cell& cell, const cls_DmtTEST& t) {
    cell.width = 113.3f;
    cell.vAlign = docx::CellAlignment::Top;
    // A test with C readings prints three separate values; otherwise one line holds sngZMAB less
    // sngZMCal, so 10 and 2 give Zm = 8.0 kPa.
    const std::string zeros = t.isCeditable ? "ZMCal = " + fmt(t.sngZMCal, "0.0##") + " kPa" + vbCrLf +
                                                  "ZMAB = " + fmt(t.sngZMAB, "0.0##") + " kPa" + vbCrLf +
                                                  "ZMC = " + fmt(t.sngZMc, "0.0##") + " kPa"
                                            : "Zm = " + fmt(t.sngZMAB - t.sngZMCal, "0.0##") + " kPa";
    Word::Document::insertIntoCell(
        cell, text(46) + vbCrLf + "DeltaA = " + fmt(t.intDeltaA(), "0") + " kPa" + vbCrLf + "DeltaB = " +
                  fmt(t.intDeltaB(), "0") + " kPa" + vbCrLf + "GammaTop = " + fmt(t.sngGammaTop(), "0.0") +
                  " kN/m^3" + vbCrLf + "FactorEd = " + fmt(t.factorEd(), "0.0#") + vbCrLf + zeros + vbCrLf +
                  "Zabs = " + fmt(t.sngZabs(), "0.0#") + " m" + vbCrLf);
    Word::Document::insertIntoCell(
        cell, t.sngZw() > t.Zf() ? std::string("Zw > Zfinal") : "Zw = " + fmt(t.sngZw(), "0.0#") + " m");
    Word::Document::setCellFont(cell, docx::fontOf("Courier New", 8, true).setSpacing(-0.6f));
}

// The results table fills its pages by counting lines on the exact 8-point
// grid and repeats its column heading at the top of each further page. The
// repeated headings also begin their page explicitly, so that a word processor
// whose header block comes out a line shorter does not pull a heading up.
void startPagesAtHeadings(Word::Document& doc, const std::string& table, size_t firstParagraph) {
    const std::vector<std::string> lines = Global::splitText(table, '\r');
    for (size_t k = 1; k < lines.size(); ++k) {
        if (!lines[k].empty() && lines[k] == lines[0])
            doc.paragraph(firstParagraph + k).format.pageBreakBefore = true;
    }
}

// Compares exactly, without tolerance: a coefficient that differs in its last bit counts as
// changed and gets its formula printed.
bool sameAs(const std::array<float, 3>& coefficients, float m, float n, float k) {
    return coefficients[0] == m && coefficients[1] == n && coefficients[2] == k;
}

// The plus sign is fixed, so a negative last term keeps its own sign: 0.9, 0.5 and -0.6 give 0.9 x
// Kd ^ 0.5 + -0.6.
std::string formula(const std::string& lead, const std::array<float, 3>& c) {
    return "   " + lead + fmt(c[0], "0.0##") + " x Kd ^ " + fmt(c[1], "0.0##") + " + " + fmt(c[2], "0.0##");
}
}  // namespace

std::string waterTableText(const cls_FileOptions& fo, bool zDepth) {
    const cls_DmtTEST& t = *fo.DMT;
    const float zw = t.sngZw();
    if (zw >= 0) {
        if (zw >= t.Zf()) return text(48);
        // As an elevation the water table is Zabs less zw: with Zabs 100 and zw 2.5 the line says
        // 97.50 m, where the depth display says 2.50 m.
        return zDepth ? text(47) + " " + fmt(zw, "0.00") + " m"
                      : text(49) + " " + fmt(t.sngZabs() - zw, "0.00") + " m";
    }
    // A negative zw prints without its sign, so -1.5 reads 1.50 m. The elevation display adds Zabs
    // as a separate value here instead of a computed level.
    std::string line = text(50) + " " + fmt(-zw, "0.00") + " m";
    if (!zDepth) line += ", " + text(51) + " " + fmt(t.sngZabs(), "0.00") + " m";
    return line;
}

Correlations correlationsText() {
    using namespace DMTGlobal;
    // The two optional lines are collected apart, so that each appears only when it has an entry.
    // Each must end in vbCrLf and set its flag: resultsLinesThatFit counts the line feeds,
    // resultsLineBudget reads the flags, and both limit the same table.
    Correlations c;
    std::string first;
    if (!sameAs(gK0Coef, 0.826f, 0.47f, -0.6f)) first += formula("Ko = ", gK0Coef);
    // Unlike its neighbours, this formula is not compared with default coefficients: it is listed
    // whenever it is in use.
    if (gRmUseFormula) first += formula("Rm = ", gRmCoef);
    if (!sameAs(gCuCoef, 0.0925f, 1.25f, 0.0f)) first += formula("Cu = sigma' x ", gCuCoef);
    if (!sameAs(gOcrCoef, 0.34f, 1.56f, 0.0f)) first += formula("OCR = ", gOcrCoef);
    if (gOcrFactor != 1.0f) first += "   Factor OCR = " + fmt(gOcrFactor, "0.0##");
    std::string second;
    if (gIdLimitCuK0Ocr != 1.2f) second += "   (" + text(1835) + ") = " + fmt(gIdLimitCuK0Ocr, "0.00#");
    if (gWaterDensity != 1.0f) second += "   GammaWater = " + fmt(gWaterDensity, "0.0###");
    if (!gIFeeler) second += "   " + text(62);
    c.text = text(54) + " Orvalde 1980; " + text(55) + vbCrLf;
    if (!first.empty()) {
        c.customCorrelationsLine = true;
        c.text += text(52) + ": " + first + vbCrLf;
    }
    if (!second.empty()) {
        c.customSettingsLine = true;
        c.text += text(53) + ": " + second + vbCrLf;
    }
    return c;
}

int16_t resultsLineBudget(const cls_FileOptions& fo, const Correlations& correlations) {
    int16_t lines = 43;
    if (fo.DMT->isCeditable) --lines;
    if (correlations.customSettingsLine) --lines;
    if (correlations.customCorrelationsLine) --lines;
    return lines;
}

int16_t resultsLinesThatFit(const docx::PageSetup& page, const docx::Table& header,
                            const Correlations& correlations) {
    constexpr float kGrid = 8.0f;
    // The empty 8-point lines that open the page (single spaced), then the
    // water line, the correlations block and the empty line after it, and the
    // table's heading of three lines.
    const float opening = 2 * 8.0f * 1.133f;
    // One line feed for the citation alone, up to three with both optional lines, so the height
    // above the table runs from (1 + 1 + 1 + 3) x 8 = 48 to (1 + 3 + 1 + 3) x 8 = 64 points.
    const auto blockLines = static_cast<float>(std::count(correlations.text.begin(), correlations.text.end(), '\n'));
    const float above = (1 + blockLines + 1 + 3) * kGrid;
    const float room = page.pageHeight - page.topMargin - page.bottomMargin - opening - monospacedTableHeight(header);
    // Part of a line does not fit, so the count is rounded down: 400 points of room less 48 give
    // 44 lines, and a header 6 points taller gives 43.25, thus 43.
    const float lines = std::floor((room - above) / kGrid);
    // A header that fills the page gives a zero or negative count, raised to 1 here; the upper
    // bound keeps the cast within int16_t.
    return static_cast<int16_t>(std::clamp(lines, 1.0f, 32767.0f));
}

void writeResultsHeaderTable(Word::Document& doc, const cls_FileOptions& fo, bool zDepth) {
    docx::Table* table = doc.gWordTable();
    if (!table || table->columnCount() < 4) return;
    for (docx::Cell& cell : table->rows[0]) {
        cell.margins = docx::CellMargins{Word::cmToPoints(0), Word::cmToPoints(0), Word::cmToPoints(0.12f),
                                         Word::cmToPoints(0.19f)};
        cell.noWrap = true;
        cell.fitText = false;
    }
    // The title cell comes first because its split changes the table's rows; the other cells are
    // looked up in row 0 only after that.
    writeHeaderTitleCell(*table, fo);
    writeHeaderLegendCell(table->rows[0][1], fo, zDepth);
    writeHeaderParameterCell(table->rows[0][2]);
    writeHeaderConstantsCell(table->rows[0][3], *fo.DMT);
}

// For each vertical the order matters: the height of the finished header and the number of text
// lines under it decide how many results lines fit, so the results table is made after both. The
// font and the line grid go on last, over the whole block.
void writeTabularSection(Word::Document& doc, const VerticalList& verticals, const DepthDisplay* display) {
    const bool zDepth = display == nullptr || display->isZDepth();
    const docx::FontChange courier8 = docx::fontOf("Courier New", 8, true);
    doc.setSectionPageSetup(Word::kResults);
    doc.insertAfter("\r");
    // Covers the empty paragraph just inserted and the last one. resultsLinesThatFit counts two
    // empty 8-point lines at the top of the page, so another size here would make its count wrong.
    doc.setFont(doc.paragraphs(doc.previousParagraph(doc.lastParagraph()), doc.lastParagraph()), courier8);
    const std::vector<const cls_FileOptions*> list = resultSets(verticals);
    for (size_t i = 0; i < list.size(); ++i) {
        const cls_FileOptions& fo = *list[i];
        doc.addTable(1, 4);
        writeResultsHeaderTable(doc, fo, zDepth);
        // Remembers where the text under the header table begins, so that the formatting below
        // reaches this block and leaves the header's own fonts alone.
        const size_t n = doc.lastParagraph();
        doc.insertAfter(waterTableText(fo, zDepth) + vbCrLf);
        const Correlations correlations = correlationsText();
        // The correlations text already ends its last line, so this vbCrLf makes the empty line
        // that resultsLinesThatFit counts after the block.
        doc.insertAfter(correlations.text + vbCrLf);
        // The count the table is made for, fewer when its header came out taller.
        const docx::Table* header = doc.gWordTable();
        int16_t budget = resultsLineBudget(fo, correlations);
        if (header)
            budget = std::min(budget, resultsLinesThatFit(doc.currentSection().setup, *header, correlations));
        const std::string table = fo.DMT->tabForWord(budget, display);
        // Must be read before the insertion, while the last paragraph is still the one that takes
        // the table's first line.
        const size_t first = doc.lastParagraph();
        doc.insertAfter(table + vbCrLf);
        startPagesAtHeadings(doc, table, first);
        const Word::TextRange block = doc.upToLastParagraph(n);
        doc.setFont(block, docx::fontOf("Courier New", 8, true).setSpacing(-0.7f));
        // This exact spacing is the grid that kGrid stands for: change one without the other and
        // the page filling no longer matches the lines on the page.
        doc.setParagraphFormat(block, docx::ParagraphChange{}.setExactly(8.0f));
        // A long report does not hold the verticals written.
        doc.writeOut(true);
        // Leaves before the page break, so the section does not end in an empty page.
        if (i + 1 == list.size()) break;
        // The next vertical starts on a new page, after one empty line as the first did.
        doc.insertAfter(std::string("\f") + vbCrLf + vbCrLf);
        doc.setFont(doc.paragraphs(doc.previousParagraph(doc.lastParagraph()), doc.lastParagraph()),
                    courier8);
    }
}

}  // namespace Report
