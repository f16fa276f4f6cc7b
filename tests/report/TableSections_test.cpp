// The table sections of the report: shear-wave and compression-wave
// velocities, DMT field data and dissipation tests.
#include "ReportFixture.h"
#include "dissipation/cls_Dissipations.h"
#include "report/ReportSections.h"
#include "seismic/interval/cls_STRIKES.h"
#include "seismic/interval/cls_VTEST.h"
#include "seismic/pseudo/cls_VPseudo.h"
#include "site/cls_VERTICAL.h"

namespace {
using testdocx::Node;

// Runs the report's table-section writers on sample results and checks the document they give by
// reading its package back. A test changes options or measurements where it needs to, then hands
// write() a lambda that calls one section writer. write() unpacks and parses the package, and the
// assertions look at its blocks, tables and section properties. The results are shared objects, so
// a change made in a test also holds for later writes in that test. Numbers read from the XML are
// half-points for font sizes and twentieths of a point for widths, margins and spacing.
class TableSectionsTest : public ReportSiteTest {
protected:
    // blocks and sections point into document, so they hold only while this object lives and
    // document is not assigned again.
    struct Written {
        std::map<std::string, std::string> parts;
        Node document;
        std::vector<const Node*> blocks;
        std::vector<const Node*> sections;
        // Filtered from blocks on each call, so an index counts tables alone and not the
        // paragraphs between them.
        std::vector<const Node*> tables() const {
            std::vector<const Node*> out;
            for (const Node* b : blocks) {
                if (b->name == "w:tbl") out.push_back(b);
            }
            return out;
        }
    };
    // A section's properties lie in the paragraph that closes it, but those of the last section
    // lie directly in the body. The loop gathers the first kind and the body's are added at the
    // end, which gives one entry per section in document order. The result is on the heap so that
    // the pointers into document stay good when it is returned.
    static std::unique_ptr<Written> write(const std::function<void(Word::Document&)>& section) {
        Word::Document doc;
        doc.setDocumentFont();
        section(doc);
        auto w = std::make_unique<Written>();
        w->parts = testdocx::unzip(doc.packageBytes());
        // The tree has to be in its final place before the pointers below are taken from it.
        w->document = testdocx::parse(w->parts.at("word/document.xml"));
        w->blocks = testdocx::bodyBlocks(w->document);
        for (const Node* b : w->blocks) {
            if (const Node* s = b->at("w:pPr/w:sectPr")) w->sections.push_back(s);
        }
        w->sections.push_back(w->document.at("w:body/w:sectPr"));
        return w;
    }
    static std::vector<std::string> gridOf(const Node& table) {
        std::vector<std::string> widths;
        // Widths stay as text in twentieths of a point: "740" is 37 points.
        for (const Node* g : table.at("w:tblGrid")->kids("w:gridCol")) widths.push_back(g->attr("w:w"));
        return widths;
    }
    // Row numbers include the heading rows. at() throws on a row or column the table lacks, so a
    // table that came out too small fails the test instead of being read past its end.
    static const Node& cell(const Node& table, size_t row, size_t col) {
        return *table.kids("w:tr").at(row)->kids("w:tc").at(col);
    }
};

// The same vertical is passed three times, which is enough to see where section breaks fall.
// Variant 0 is the layout with the single strikes and their deviation: four columns, the last of
// them blank when a depth has one strike.
TEST_F(TableSectionsTest, VsTablesSkipDepthsWithoutGoodStrikesAndBlankSingleDeviations) {
    const VerticalList list = results();
    cls_FileOptions& fo = resultOf(list, 0);
    fo.intCodTabularVs = 0;
    const auto w = write([&](Word::Document& doc) {
        Report::writeVsTableSection(doc, {list[0], list[0], list[0]});
    });
    // Three verticals: a section after the first and after the second, none after the last.
    ASSERT_EQ(w->sections.size(), 3u);
    for (const Node* s : w->sections) EXPECT_EQ(s->attrAt("w:pgMar", "w:left"), "1021");  // TABV on A4
    const auto tables = w->tables();
    ASSERT_EQ(tables.size(), 3u);
    const Node& t = *tables[0];
    EXPECT_EQ(gridOf(t), (std::vector<std::string>{"740", "740", "2560", "1080"}));
    const auto rows = testdocx::cellTexts(t);
    // Four records, one (1.50 m) with bad strikes only: three rows after the headings.
    ASSERT_EQ(rows.size(), 5u);
    // Row 0 holds the names and row 1 the units, so the data starts at row 2. With one strike the
    // mean and the list of strikes show the same 180.
    EXPECT_EQ(rows[2], (std::vector<std::string>{"1.00", "180", "180", ""}));
    // 205 is the mean of 200 and 210. Their sample deviation is 7.07, which is 3.45 per cent of
    // 205.
    EXPECT_EQ(rows[3], (std::vector<std::string>{"2.00", "205", "200,210", "3.45"}));
    EXPECT_EQ(rows[4][0], "3.00");
    // Headings light grey, centred, 10-point bold; the unit row 10-point in this layout.
    EXPECT_EQ(cell(t, 0, 1).attrAt("w:tcPr/w:shd", "w:fill"), "D7D7D7");
    EXPECT_EQ(cell(t, 0, 1).attrAt("w:p/w:pPr/w:jc", "w:val"), "center");
    EXPECT_EQ(cell(t, 1, 1).attrAt("w:p/w:r/w:rPr/w:sz", "w:val"), "20");
    // Body cells white, right-aligned, 9-point, 14-point lines.
    const Node& body = cell(t, 3, 3);
    EXPECT_EQ(body.attrAt("w:tcPr/w:shd", "w:fill"), "FFFFFF");
    EXPECT_EQ(body.attrAt("w:p/w:pPr/w:jc", "w:val"), "right");
    EXPECT_EQ(body.attrAt("w:p/w:r/w:rPr/w:sz", "w:val"), "18");
    // at() gives null for a path that is not found, so a missing w:b element is what shows the
    // text is not bold.
    EXPECT_EQ(body.at("w:p/w:r/w:rPr/w:b"), nullptr);
    EXPECT_EQ(body.attrAt("w:p/w:pPr/w:spacing", "w:line"), "280");
    // A single strike's deviation cell is left as the table made it.
    const Node& single = cell(t, 2, 3);
    EXPECT_EQ(single.at("w:tcPr/w:shd"), nullptr);
    EXPECT_EQ(single.at("w:tcPr/w:tcMar"), nullptr);

    // Heading and note above the table.
    const Node& heading = *w->blocks[0];
    EXPECT_EQ(testdocx::text(heading), "SDMT 1 - " + Strings::getString(56));
    // Half-points: 36 is an 18-point heading, and the note's 24 below is 12 points.
    EXPECT_EQ(heading.attrAt("w:r/w:rPr/w:sz", "w:val"), "36");
    EXPECT_EQ(heading.attrAt("w:pPr/w:spacing", "w:after"), "200");
    EXPECT_NE(w->blocks[1]->at("w:r/w:rPr/w:i"), nullptr);
    EXPECT_EQ(w->blocks[1]->attrAt("w:r/w:rPr/w:sz", "w:val"), "24");
}

// One vertical is written once per variant. The options object is shared with the list, so setting
// the variant on it before write() is enough to change the layout.
TEST_F(TableSectionsTest, VsLayoutsChooseTheirColumnsAndUnitSize) {
    const VerticalList list = results();
    cls_FileOptions& fo = resultOf(list, 0);
    struct Case {
        int16_t variant;
        std::vector<std::string> headings;
        std::string unitSize;
    };
    const Case cases[] = {
        {1, {"Z", "Vs", "Go", "Rho", Strings::getString(60), Strings::getString(61)}, "18"},
        {2,
         {"Z", "Vs", "Go", "Rho", "Ed", "Go/Ed", "Id", "Kd", Strings::getString(60), Strings::getString(61)},
         "18"},
    };
    for (const Case& c : cases) {
        fo.intCodTabularVs = c.variant;
        const auto w = write([&](Word::Document& doc) { Report::writeVsTableSection(doc, {list[0]}); });
        const Node& t = *w->tables().at(0);
        const auto rows = testdocx::cellTexts(t);
        EXPECT_EQ(rows[0], c.headings);
        // 9 points for the units in both of these layouts, against 10 in variant 0.
        EXPECT_EQ(cell(t, 1, 0).attrAt("w:p/w:r/w:rPr/w:sz", "w:val"), c.unitSize);
        // The heading's string number follows the variant: 57 for variant 1 and 58 for variant 2.
        // The sum is an int, hence the cast back to the variant's type.
        EXPECT_EQ(testdocx::text(*w->blocks[0]),
                  "SDMT 1 - " + Strings::getString(static_cast<int16_t>(56 + c.variant)));
    }
}

// The two speeds lie just either side of 100 MPa, where the number of decimals changes: 97.92 is
// shown as 97.9 and 100.38 as 100.
TEST_F(TableSectionsTest, GoKeepsOneDecimalBelow100) {
    // Go = Vs^2 x density; the deepest record lies at 1700 kg/m3: 240 m/s gives
    // 97.92 MPa, 243 m/s 100.38 MPa.
    cls_VERTICAL& v = *startup::gCurrentSite->VERTICALS.item(1);
    // std::pair turns both literals into const char*, so the two pairs have one type although the
    // texts differ in length.
    for (const auto& [vs, expected] : {std::pair{240, "97.9"}, std::pair{243, "100"}}) {
        // Items count from 1, so item 4 is the deepest of the four records.
        v.VsTEST->STRIKES.item(4)->V = static_cast<int16_t>(vs);
        // New options are made in each round, after the speed is changed, because
        // initializeFromVelmor takes its results from the vertical as it stands at that moment.
        auto fo = std::make_shared<cls_FileOptions>();
        fo->initializeFromVelmor(v);
        fo->intCodTabularVs = 1;
        const auto w = write([&](Word::Document& doc) { Report::writeVsTableSection(doc, {fo}); });
        const auto rows = testdocx::cellTexts(*w->tables().at(0));
        EXPECT_EQ(rows[4][0], "3.00");
        EXPECT_EQ(rows[4][2], expected);
        // The row at 1.00 m does not change with the deepest record. 51.8 fits its 180 m/s at 1600
        // kg/m3: 32400 x 1600 is 51.84 MPa.
        EXPECT_EQ(rows[2][2], "51.8");
    }
}

// Works in two stages on the same data: first with receiver 2 empty, then with one item added to
// it. The order matters, since the added item stays in the shared test.
TEST_F(TableSectionsTest, VpTablesShowIntervalsAndLeaveOutChannelsWithoutItems) {
    const VerticalList list = results();
    const auto w = write([&](Word::Document& doc) { Report::writeVpTableSection(doc, {list[0], list[0]}); });
    // Receiver 2 has no depth item: no title, no page break; the second
    // vertical starts a new section.
    ASSERT_EQ(w->sections.size(), 2u);
    int pageBreaks = 0;
    // Only breaks of type page count; a line break is also a w:br element.
    for (const Node* br : w->document.all("w:br")) pageBreaks += br->attr("w:type") == "page";
    EXPECT_EQ(pageBreaks, 0);
    const auto tables = w->tables();
    ASSERT_EQ(tables.size(), 2u);
    const Node& t = *tables[0];
    EXPECT_EQ(gridOf(t), (std::vector<std::string>{"460", "740", "740", "860"}));
    // Each interval starts at the depth where the one before it ended. A depth keeps a fourth
    // decimal when it has one (2.4375) and otherwise shows three. Intervals without a velocity
    // keep their row and number, with the last cell empty.
    EXPECT_EQ(testdocx::cellTexts(t), (std::vector<std::vector<std::string>>{{"N", "Z1", "Z2", "Vp"},
                                                                             {"", "[m]", "[m]", "[m/s]"},
                                                                             {"1", "1.250", "2.4375", ""},
                                                                             {"2", "2.4375", "3.250", "1178"},
                                                                             {"3", "3.250", "4.250", ""}}));
    // An interval without velocity is still a formatted body cell.
    EXPECT_EQ(cell(t, 2, 3).attrAt("w:tcPr/w:shd", "w:fill"), "FFFFFF");
    EXPECT_EQ(cell(t, 2, 3).attrAt("w:tcPr/w:tcMar/w:right", "w:w"), "113");  // 0.2 cm
    // The unit row has half the body's right margin: 0.1 cm is 2.835 points, or 57 twentieths.
    EXPECT_EQ(cell(t, 1, 1).attrAt("w:tcPr/w:tcMar/w:right", "w:w"), "57");
    const Node& title = *w->blocks[0];
    EXPECT_EQ(testdocx::text(title), "Vp " + Strings::getString(5200) + " - SDMT 1");
    EXPECT_EQ(title.attrAt("w:r/w:rPr/w:sz", "w:val"), "32");
    const Node& legend = *w->blocks[1];
    EXPECT_NE(legend.at("w:r/w:rPr/w:i"), nullptr);
    EXPECT_EQ(legend.attrAt("w:pPr/w:spacing", "w:after"), "40");
    EXPECT_EQ(w->blocks[4]->attrAt("w:pPr/w:spacing", "w:after"), "200");

    // Both receivers with items: the second starts on a new page of the same section.
    cls_VPseudo& test = *resultOf(list, 0).VpPseudo;
    // The page-break count above and the one below mean something only if receiver 2 really starts
    // empty.
    ASSERT_EQ(test.N(2), 0);
    // The item is copied, so channel 2 gets an object of its own and channel 1 is left as it was.
    test.collectionCanale(2)->push_back(std::make_shared<cls_ZPItem>(*test.collectionCanale(1)->front()));
    const auto both = write([&](Word::Document& doc) { Report::writeVpTableSection(doc, {list[0]}); });
    EXPECT_EQ(both->sections.size(), 1u);
    pageBreaks = 0;
    for (const Node* br : both->document.all("w:br")) pageBreaks += br->attr("w:type") == "page";
    EXPECT_EQ(pageBreaks, 1);
    // One item, no interval: the two heading rows alone.
    EXPECT_EQ(testdocx::cellTexts(*both->tables().at(1)).size(), 2u);
}

// The first vertical has C readings and the second has none, so one document shows both forms.
// Sections and tables then alternate: even indexes are a vertical's header, odd ones its readings.
TEST_F(TableSectionsTest, FieldDataHeaderAndReadingsByTheTestsKind) {
    const VerticalList list = results();
    const auto w = write([&](Word::Document& doc) {
        Report::writeFieldDataSection(doc, {list[0], list[1]});
    });
    // Per vertical: the header section, then the readings in a continuous one.
    ASSERT_EQ(w->sections.size(), 4u);
    // A section's type tells how that section begins. The readings follow their header on the same
    // page, while the second vertical's header takes a new page.
    EXPECT_EQ(w->sections[1]->attrAt("w:type", "w:val"), "continuous");
    EXPECT_EQ(w->sections[2]->attrAt("w:type", "w:val"), "nextPage");
    EXPECT_EQ(w->sections[3]->attrAt("w:type", "w:val"), "continuous");
    EXPECT_EQ(w->sections[0]->attrAt("w:cols", "w:num"), "1");
    // The readings run in three text columns, 12 points apart with C readings and 8 without.
    EXPECT_EQ(w->sections[1]->attrAt("w:cols", "w:num"), "3");
    EXPECT_EQ(w->sections[1]->attrAt("w:cols", "w:space"), "240");  // with C readings
    EXPECT_EQ(w->sections[3]->attrAt("w:cols", "w:space"), "160");
    for (const Node* s : w->sections) EXPECT_EQ(s->attrAt("w:pgMar", "w:left"), "1191");

    const auto tables = w->tables();
    ASSERT_EQ(tables.size(), 4u);
    // With C readings the header keeps the columns the table was made with.
    EXPECT_EQ(gridOf(*tables[0]), (std::vector<std::string>{"4763", "4763"}));
    EXPECT_EQ(gridOf(*tables[2]), (std::vector<std::string>{"4536", "4536"}));  // 8.0 cm
    for (const Node* t : tables) EXPECT_EQ(t->attrAt("w:tblPr/w:jc", "w:val"), "center");
    const Node& header = *tables[0];
    EXPECT_EQ(cell(header, 0, 0).attrAt("w:p/w:r/w:rPr/w:sz", "w:val"), "22");
    EXPECT_NE(cell(header, 0, 0).at("w:p/w:r/w:rPr/w:b"), nullptr);
    EXPECT_EQ(cell(header, 3, 0).at("w:p/w:r/w:rPr/w:b"), nullptr);
    EXPECT_EQ(cell(header, 3, 0).attrAt("w:p/w:pPr/w:spacing", "w:line"), "320");
    EXPECT_EQ(cell(header, 3, 0).attrAt("w:p/w:pPr/w:jc", "w:val"), "left");
    EXPECT_EQ(testdocx::cellTexts(header)[2], (std::vector<std::string>{"", ""}));  // no remark
    EXPECT_EQ(testdocx::cellTexts(*tables[2])[5][1], "Zm = 3.00 kPa");

    const Node& readings = *tables[1];
    // Four columns of 1.3 cm, the fourth for C; the table of the second vertical stops at B.
    EXPECT_EQ(gridOf(readings), (std::vector<std::string>{"737", "737", "737", "737"}));
    const auto rows = testdocx::cellTexts(readings);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[3], (std::vector<std::string>{"1.00", "160", "320", ""}));
    // A C cell of no reading is neither written nor formatted.
    EXPECT_EQ(cell(readings, 3, 3).at("w:tcPr/w:shd"), nullptr);
    EXPECT_EQ(testdocx::cellTexts(*tables[3])[0], (std::vector<std::string>{"Z", "A", "B"}));

    const Node& title = *w->blocks[0];
    EXPECT_EQ(testdocx::text(title), "SDMT 1 - " + Strings::getString(3513));
    EXPECT_EQ(title.attrAt("w:pPr/w:jc", "w:val"), "center");
    EXPECT_EQ(title.attrAt("w:r/w:rPr/w:sz", "w:val"), "36");
}

// The number of sections follows the tests chosen for the table, not the verticals: a vertical
// with no chosen test leaves no empty section behind.
TEST_F(TableSectionsTest, DissipationTestsGetASectionEach) {
    const VerticalList list = results();
    cls_Dissipations& tests = *resultOf(list, 0).Dissipations;
    ASSERT_EQ(tests.colDissips.size(), 1u);
    // A copy of the first test under another name, so that the two can be told apart in the
    // document.
    auto second = std::make_shared<cls_DissTEST>(*tests.colDissips[0]);
    second->TstName = "Second";
    tests.colDissips.push_back(second);
    tests.colDissips[0]->blnTabInclude = true;
    second->blnTabInclude = true;
    const auto w = write([&](Word::Document& doc) {
        Report::writeDissipationSection(doc, {list[0], list[1], list[0]});
    });
    // Two tests of the first vertical, none of the second, two again of the third.
    ASSERT_EQ(w->sections.size(), 4u);
    std::vector<std::string> names;
    for (const Node* b : w->blocks) {
        const std::string t = testdocx::text(*b);
        // rfind with position 0 can match only at the start, so this asks whether the paragraph
        // begins with the label.
        if (t.rfind(Strings::getString(130) + ": ", 0) == 0) names.push_back(t);
    }
    const std::string lead = Strings::getString(130) + ": ";
    EXPECT_EQ(names, (std::vector<std::string>{lead + "SDMT 1   ", lead + "Second   ", lead + "SDMT 1   ",
                                               lead + "Second   "}));
    for (const Node* s : w->sections) EXPECT_EQ(s->attrAt("w:pgMar", "w:top"), "1021");
    EXPECT_EQ(testdocx::text(*w->blocks[2]), Strings::getString(5428) + " Zd = 7.50 m");
    EXPECT_EQ(w->blocks[0]->attrAt("w:r/w:rPr/w:sz", "w:val"), "36");
    // What follows the title is 10-point Courier New, not bold.
    EXPECT_EQ(w->blocks[4]->attrAt("w:r/w:rPr/w:rFonts", "w:ascii"), "Courier New");
    EXPECT_EQ(w->blocks[4]->attrAt("w:r/w:rPr/w:sz", "w:val"), "20");
    EXPECT_EQ(w->blocks[4]->at("w:r/w:rPr/w:b"), nullptr);

    // No test chosen: nothing at all.
    for (auto& t : tests.colDissips) t->blnTabInclude = false;
    const auto none = write([&](Word::Document& doc) { Report::writeDissipationSection(doc, list); });
    // The one block left is the final paragraph that a document has even when nothing was written.
    EXPECT_EQ(none->blocks.size(), 1u);
}

}  // namespace
