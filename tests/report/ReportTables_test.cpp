// The cells of the report tables.
#include "report/ReportTables.h"

#include <gtest/gtest.h>

#include "base/Strings.h"
#include "report/DocxParts.h"
#include "support/TestSupport.h"

namespace {
using testdocx::Node;

// Checks the cell lookup, column data and cell formatting of the report tables. The fixture loads
// the shipped English table first, because two column titles are compared with its strings. A
// table is made by setting the global row and column counts, calling addTable, then reaching its
// cells through tableCell. The counts outlive a test, so each test that adds a table sets them
// itself. Formatting is checked in the XML of the written package, not in the cell objects.
class ReportTablesTest : public ZelkTest {
protected:
    void SetUp() override {
        ZelkTest::SetUp();
        useShippedEnglish();
    }
};

TEST_F(ReportTablesTest, CellsAreNumberedRowByRowByTheColumnCountHeld) {
    Word::Document doc;
    EXPECT_EQ(Report::tableCell(doc, 0, 0), nullptr);  // no table yet
    // addTable takes its size from these two globals, so they must be set before the call.
    Report::gTableRows = 3;
    Report::gTableColumns = 4;
    docx::Table& t = Report::addTable(doc);
    ASSERT_EQ(t.rows.size(), 3u);
    ASSERT_EQ(t.columnCount(), 4u);
    struct Case {
        int16_t columnsHeld, row, col;
        int expectedRow, expectedCol;  // -1: no cell
    };
    // A cell's number is row times the held column count plus column: {4, 2, 3} gives 2 * 4 + 3 =
    // 11 counted from zero, the last of 12 cells. Row 9000 gives 36000, above the 16-bit limit of
    // 32767.
    const Case cases[] = {
        {4, 0, 0, 0, 0},
        {4, 2, 3, 2, 3},
        {4, 1, 0, 1, 0},
        {4, 3, 0, -1, -1},  // beyond the table
        // A count left from an earlier table of 3 columns numbers by it: cell 5.
        {3, 1, 1, 1, 0},
        // Cell numbers outside 16-bit whole numbers give no cell.
        {4, 9000, 0, -1, -1},
        {4, 0, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columnsHeld) + ": " + std::to_string(c.row) + "," +
                     std::to_string(c.col));
        // Only the held count changes here; the table keeps its 4 columns, so a count of 3 can
        // disagree with it.
        Report::gTableColumns = c.columnsHeld;
        const docx::Cell* cell = Report::tableCell(doc, c.row, c.col);
        if (c.expectedRow < 0) {
            EXPECT_EQ(cell, nullptr);
        } else {
            // Addresses are compared, since callers write through the pointer and a copy of the
            // cell would lose their text.
            EXPECT_EQ(cell, &t.rows[static_cast<size_t>(c.expectedRow)][static_cast<size_t>(c.expectedCol)]);
        }
    }
}

TEST_F(ReportTablesTest, SeismicColumnsHaveTheirWidthTitleAndUnit) {
    // Centimetres at 28.35 points, rounded to whole points.
    const int16_t widths[] = {37, 37, 37, 43, 37, 37, 37, 37, 128, 54, 45, 23, 43};
    for (int16_t kind = 0; kind <= 12; ++kind)
        EXPECT_EQ(Report::seismicColumnWidth(kind), widths[kind]) << kind;
    // The kinds just outside 0 to 12 give a width of zero.
    EXPECT_EQ(Report::seismicColumnWidth(-1), 0);
    EXPECT_EQ(Report::seismicColumnWidth(13), 0);

    // The unit of a column stands ten places after its title: Vs is 1 and [m/s] is 11. Ratios and
    // indices such as Go/Ed (5) have an empty unit (15).
    const std::pair<int16_t, std::string> titles[] = {
        {0, "Z"},
        {1, "Vs"},
        {2, "Go"},
        {3, "Rho"},
        {4, "Ed"},
        {5, "Go/Ed"},
        {6, "Id"},
        {7, "Kd"},
        {8, Strings::getString(60)},
        {9, Strings::getString(61)},
        {10, "[m]"},
        {11, "[m/s]"},
        {12, "[MPa]"},
        {13, "[kg/m^3]"},
        {14, "[MPa]"},
        {15, ""},
        {16, ""},
        {17, ""},
        {18, "[m/s]"},
        {19, "[%]"},
        {20, ""},
        {-1, ""},
    };
    for (const auto& [index, text] : titles) EXPECT_EQ(Report::seismicColumnTitle(index), text) << index;
}

TEST_F(ReportTablesTest, CellsAreFormattedThenGivenTheirText) {
    Word::Document doc;
    Report::gTableRows = 1;
    Report::gTableColumns = 2;
    Report::addTable(doc);
    docx::Cell* heading = Report::tableCell(doc, 0, 0);
    // Alignment 1 comes out as centred and 2, used for the body cell, as right.
    Report::formatCell(*heading, 0, 1, 14, Report::kHeadingShade);
    Report::setCellText(*heading, "Vs", 10, true, "ARIAL");
    docx::Cell* body = Report::tableCell(doc, 0, 1);
    Report::formatCell(*body, 0, 2, 14, Report::kBodyShade);
    Report::setCellText(*body, "180", 9, false, "ARIAL");
    // Text added to a cell that holds some goes after it, and the whole cell takes the font.
    Report::setCellText(*body, "\r\n12", 8, false, "Courier New");

    const Node document = testdocx::parse(testdocx::unzip(doc.packageBytes()).at("word/document.xml"));
    const auto cells = document.all("w:tc");
    ASSERT_EQ(cells.size(), 2u);
    const Node& h = *cells[0];
    EXPECT_EQ(h.attrAt("w:tcPr/w:vAlign", "w:val"), "top");
    EXPECT_EQ(h.attrAt("w:tcPr/w:shd", "w:fill"), "D7D7D7");
    EXPECT_EQ(h.attrAt("w:tcPr/w:tcMar/w:top", "w:w"), "0");
    EXPECT_EQ(h.attrAt("w:tcPr/w:tcMar/w:bottom", "w:w"), "0");
    EXPECT_EQ(h.attrAt("w:tcPr/w:tcMar/w:left", "w:w"), "57");  // 0.1 cm
    EXPECT_EQ(h.attrAt("w:tcPr/w:tcMar/w:right", "w:w"), "57");
    EXPECT_EQ(h.at("w:tcPr/w:tcFitText"), nullptr);
    EXPECT_EQ(h.attrAt("w:p/w:pPr/w:jc", "w:val"), "center");
    // Line spacing is stored in twentieths of a point: 14 * 20 = 280.
    EXPECT_EQ(h.attrAt("w:p/w:pPr/w:spacing", "w:line"), "280");
    EXPECT_EQ(h.attrAt("w:p/w:pPr/w:spacing", "w:lineRule"), "exact");
    EXPECT_EQ(h.attrAt("w:p/w:r/w:rPr/w:rFonts", "w:ascii"), "ARIAL");
    // Font sizes are stored in half-points, so 10 points read as 20.
    EXPECT_EQ(h.attrAt("w:p/w:r/w:rPr/w:sz", "w:val"), "20");
    EXPECT_NE(h.at("w:p/w:r/w:rPr/w:b"), nullptr);

    const Node& b = *cells[1];
    EXPECT_EQ(b.attrAt("w:tcPr/w:shd", "w:fill"), "FFFFFF");
    const auto paragraphs = b.kids("w:p");
    // The line break at the start of the added text opens a second paragraph instead of staying
    // inside the first.
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_EQ(testdocx::text(*paragraphs[0]), "180");
    EXPECT_EQ(testdocx::text(*paragraphs[1]), "12");
    for (const Node* p : paragraphs) {
        // The exact spacing set before the text holds for every paragraph of it.
        EXPECT_EQ(p->attrAt("w:pPr/w:jc", "w:val"), "right");
        EXPECT_EQ(p->attrAt("w:pPr/w:spacing", "w:line"), "280");
        EXPECT_EQ(p->attrAt("w:r/w:rPr/w:rFonts", "w:ascii"), "Courier New");
        // Both paragraphs read 8 * 2 = 16, including "180", which was first set at 9 points.
        EXPECT_EQ(p->attrAt("w:r/w:rPr/w:sz", "w:val"), "16");
        EXPECT_EQ(p->at("w:r/w:rPr/w:b"), nullptr);
    }
}

}  // namespace
