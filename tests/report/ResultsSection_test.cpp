// The DMT results section: header table, water line, correlations block and
// the results table on its exact 8-point grid.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "ReportFixture.h"
#include "dmt/DmtTest.h"
#include "graph/ResultsGraphOptions.h"
#include "report/ReportSections.h"
#include "report/TableHeight.h"

namespace {
using testdocx::Node;

class ResultsSectionTest : public ReportSiteTest {
protected:
    struct Written {
        std::map<std::string, std::string> parts;
        Node document;
    };
    static Written write(const VerticalList& verticals, const DepthDisplay* display = nullptr) {
        Word::Document doc;
        doc.setDocumentFont();
        Report::writeTabularSection(doc, verticals, display);
        Written w;
        w.parts = testdocx::unzip(doc.packageBytes());
        w.document = testdocx::parse(w.parts.at("word/document.xml"));
        return w;
    }
    static std::string text(int16_t n) { return Strings::getString(n); }
    // What python-docx, a reader independent of the program, finds in the document.
    QJsonObject readIndependently(const Word::Document& doc) const {
        const std::filesystem::path path = tempDir / "results.docx";
        std::string error;
        EXPECT_TRUE(doc.save(path, &error)) << error;
        return testdocx::readIndependently(path);
    }
};

TEST_F(ResultsSectionTest, CorrelationsListOnlyWhatDiffersFromTheDefaults) {
    using namespace DMTGlobal;
    const std::string citation = text(54) + " Orvalde 1980; " + text(55) + "\r\n";
    struct Case {
        const char* what;
        std::function<void()> change;
        std::string correlations, settings;
    };
    const Case cases[] = {
        {"defaults", [] {}, "", ""},
        {"Ko exponent", [] { gK0Coef[1] = 0.5f; }, "   Ko = 0.826 x Kd ^ 0.5 + -0.6", ""},
        // The Rm item is there as soon as the formula is used, default numbers or not.
        {"Rm formula", [] { gRmUseFormula = true; }, "   Rm = 0.02 x Kd ^ 3.5 + 0.0", ""},
        {"Cu and OCR",
         [] {
             gCuCoef = {0.1f, 1.25f, 0.0f};
             gOcrCoef[2] = 0.2f;
             gOcrFactor = 1.5f;
         },
         "   Cu = sigma' x 0.1 x Kd ^ 1.25 + 0.0   OCR = 0.34 x Kd ^ 1.56 + 0.2   Factor OCR = 1.5", ""},
        {"settings",
         [] {
             gIdLimitCuK0Ocr = 1.5f;
             gWaterDensity = 1.025f;
             gIFeeler = false;
         },
         "", "   (" + text(1835) + ") = 1.50   GammaWater = 1.025   " + text(62)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        initInterpretationSettings();
        c.change();
        const Report::Correlations got = Report::correlationsText();
        std::string expected = citation;
        if (!c.correlations.empty()) expected += text(52) + ": " + c.correlations + "\r\n";
        if (!c.settings.empty()) expected += text(53) + ": " + c.settings + "\r\n";
        EXPECT_EQ(got.text, expected);
        EXPECT_EQ(got.customCorrelationsLine, !c.correlations.empty());
        EXPECT_EQ(got.customSettingsLine, !c.settings.empty());
    }
}

TEST_F(ResultsSectionTest, FirstPageLinesDropForCReadingsAndEachOptionLine) {
    const VerticalList list = results();
    const cls_FileOptions& withC = resultOf(list, 0);
    const cls_FileOptions& withoutC = resultOf(list, 1);
    Report::Correlations none;
    EXPECT_EQ(Report::resultsLineBudget(withoutC, none), 43);
    EXPECT_EQ(Report::resultsLineBudget(withC, none), 42);
    Report::Correlations both;
    both.customCorrelationsLine = both.customSettingsLine = true;
    EXPECT_EQ(Report::resultsLineBudget(withoutC, both), 41);
    EXPECT_EQ(Report::resultsLineBudget(withC, both), 40);
}

TEST_F(ResultsSectionTest, WaterLineByDepthOrElevation) {
    const VerticalList list = results();
    cls_FileOptions& fo = resultOf(list, 1);  // readings 0.60 to 1.20 m, Zabs 2.5 m
    struct Case {
        float zw;
        bool depth;
        std::string expected;
    };
    const Case cases[] = {
        {0.9f, true, text(47) + " 0.90 m"},
        {0.9f, false, text(49) + " 1.60 m"},
        // A water table at the last depth is not above it.
        {1.2f, true, text(48)},
        {1.2f, false, text(48)},
        {-1.5f, true, text(50) + " 1.50 m"},
        {-1.5f, false, text(50) + " 1.50 m, " + text(51) + " 2.50 m"},
    };
    for (const Case& c : cases) {
        fo.DMT->sngZw(c.zw);
        EXPECT_EQ(Report::waterTableText(fo, c.depth), c.expected) << c.zw << " " << c.depth;
    }
}

TEST_F(ResultsSectionTest, HeaderTableNamesTheVerticalAndExplainsTheTest) {
    const VerticalList list = results();
    const Written w = write({list[0]});
    const auto tables = w.document.all("w:tbl");
    ASSERT_EQ(tables.size(), 1u);
    const Node& t = *tables[0];
    const auto grid = t.at("w:tblGrid")->kids("w:gridCol");
    ASSERT_EQ(grid.size(), 4u);
    EXPECT_EQ(grid[0]->attr("w:w"), "3740");  // 187 points
    EXPECT_EQ(grid[1]->attr("w:w"), "3570");  // 178.5
    EXPECT_EQ(grid[2]->attr("w:w"), "3570");
    EXPECT_EQ(grid[3]->attr("w:w"), "2266");  // 113.3
    const auto rows = t.kids("w:tr");
    ASSERT_EQ(rows.size(), 3u);  // the title cell split into three rows
    for (const Node* tc : rows[0]->kids("w:tc")) {
        EXPECT_EQ(tc->attrAt("w:tcPr/w:tcMar/w:top", "w:w"), "0");
        EXPECT_EQ(tc->attrAt("w:tcPr/w:tcMar/w:left", "w:w"), "68");    // 0.12 cm
        EXPECT_EQ(tc->attrAt("w:tcPr/w:tcMar/w:right", "w:w"), "108");  // 0.19 cm
        EXPECT_NE(tc->at("w:tcPr/w:noWrap"), nullptr);
    }
    const auto title = rows[0]->kids("w:tc");
    EXPECT_EQ(title[1]->attrAt("w:tcPr/w:vMerge", "w:val"), "restart");
    EXPECT_EQ(rows[1]->kids("w:tc")[3]->at("w:tcPr/w:vMerge")->attrs.size(), 0u);  // continued

    // Title: the name centred in 16-point, the date in 9-point, then firm,
    // customer, job and site (no remark line) on an exact 11-point grid.
    EXPECT_EQ(testdocx::text(*title[0]->at("w:p")), "SDMT 1");
    EXPECT_EQ(title[0]->attrAt("w:p/w:pPr/w:jc", "w:val"), "center");
    EXPECT_EQ(title[0]->attrAt("w:p/w:r/w:rPr/w:sz", "w:val"), "32");
    EXPECT_EQ(title[0]->attrAt("w:tcPr/w:vAlign", "w:val"), "center");
    const Node& date = *rows[1]->kids("w:tc")[0];
    EXPECT_EQ(testdocx::text(*date.at("w:p")), "5 MAR 2024");
    EXPECT_EQ(date.attrAt("w:p/w:r/w:rPr/w:sz", "w:val"), "18");
    const auto job = rows[2]->kids("w:tc")[0]->kids("w:p");
    ASSERT_EQ(job.size(), 4u);
    EXPECT_EQ(testdocx::text(*job[1]), "City <Council>");
    EXPECT_EQ(job[0]->attrAt("w:pPr/w:spacing", "w:line"), "220");
    EXPECT_EQ(job[0]->attrAt("w:pPr/w:spacing", "w:lineRule"), "exact");
    EXPECT_EQ(job[0]->attrAt("w:r/w:rPr/w:spacing", "w:val"), "-14");  // -0.7 points

    // Legend, parameters, constants: condensed 8-point Courier New.
    for (size_t c = 1; c < 4; ++c) {
        const Node& p = *title[c]->at("w:p");
        EXPECT_EQ(p.attrAt("w:r/w:rPr/w:rFonts", "w:ascii"), "Courier New");
        EXPECT_EQ(p.attrAt("w:r/w:rPr/w:sz", "w:val"), "16");
        EXPECT_EQ(p.attrAt("w:r/w:rPr/w:spacing", "w:val"), "-12");
    }
    const auto legend = title[1]->kids("w:p");
    EXPECT_EQ(testdocx::text(*legend[1]), "Z = " + text(26));
    const auto constants = title[3]->kids("w:p");
    std::vector<std::string> lines;
    for (const Node* p : constants) lines.push_back(testdocx::text(*p));
    EXPECT_EQ(lines,
              (std::vector<std::string>{text(46), "DeltaA = 15 kPa", "DeltaB = 40 kPa",
                                        "GammaTop = 18.0 kN/m^3", "FactorEd = 34.7", "ZMCal = 2.0 kPa",
                                        "ZMAB = 5.0 kPa", "ZMC = 3.0 kPa", "Zabs = 2.5 m", "Zw > Zfinal"}));
    EXPECT_EQ(title[3]->attrAt("w:tcPr/w:vAlign", "w:val"), "top");
}

TEST_F(ResultsSectionTest, ConstantsWithoutCReadingsShowOneGaugeZero) {
    const VerticalList list = results();
    resultOf(list, 1).DMT->sngZw(1.2f);  // equal to the last depth: not beyond it
    const Written w = write({list[1]});
    std::vector<std::string> lines;
    for (const Node* p : w.document.all("w:tr")[0]->kids("w:tc")[3]->kids("w:p"))
        lines.push_back(testdocx::text(*p));
    EXPECT_EQ(lines, (std::vector<std::string>{text(46), "DeltaA = 15 kPa", "DeltaB = 40 kPa",
                                               "GammaTop = 18.0 kN/m^3", "FactorEd = 34.7", "Zm = 3.0 kPa",
                                               "Zabs = 2.5 m", "Zw = 1.2 m"}));
}

TEST_F(ResultsSectionTest, TheTableUsesTheReportsZChoiceNotTheLastGraphs) {
    const VerticalList list = results();
    // A graph page drawn last left its options against elevation.
    Global::gGraphOptions = std::make_shared<cls_ResultsGraphOptions>();
    Global::gGraphOptions->isZDepth(false);
    cls_ResultsGraphOptions report;  // the report's own: depth
    const Written w = write({list[1]}, &report);
    std::string all;
    for (const Node* p : w.document.all("w:p")) all += testdocx::text(*p) + "\n";
    EXPECT_NE(all.find("Z = " + text(26)), std::string::npos);
    EXPECT_EQ(all.find(Strings::getString(119)), std::string::npos);  // no level column
    EXPECT_EQ(all.find("Z = " + text(28)), std::string::npos);
}

TEST_F(ResultsSectionTest, BlocksSitOnAnExact8PointGridWithAPageBreakBetweenVerticals) {
    const VerticalList list = results();
    const Written w = write({list[0], list[1]});
    const auto body = testdocx::bodyBlocks(w.document);
    std::vector<const Node*> grid;
    int breaks = 0;
    for (const Node* b : body) {
        if (b->name != "w:p") continue;
        if (b->attrAt("w:pPr/w:spacing", "w:lineRule") == "exact") grid.push_back(b);
        for (const Node* br : b->all("w:br")) breaks += br->attr("w:type") == "page";
    }
    EXPECT_EQ(breaks, 1);  // between the two blocks, none after the last
    ASSERT_FALSE(grid.empty());
    for (const Node* p : grid) {
        EXPECT_EQ(p->attrAt("w:pPr/w:spacing", "w:line"), "160");
        EXPECT_EQ(p->attrAt("w:pPr/w:rPr/w:spacing", "w:val"), "-14");
        EXPECT_EQ(p->attrAt("w:pPr/w:rPr/w:sz", "w:val"), "16");
    }
    // The water line opens each grid block.
    EXPECT_EQ(testdocx::text(*grid.front()), text(48));
    // Landscape A4 with the section's margins.
    EXPECT_EQ(w.document.attrAt("w:body/w:sectPr/w:pgSz", "w:orient"), "landscape");
}

// 110 readings 0.2 m apart in the second vertical's test, interpreted: a
// results table longer than two pages.
void makeLongTest(cls_DmtTEST& t) {
    std::vector<float> z;
    std::vector<int16_t> a, b;
    for (int i = 0; i < 110; ++i) {
        z.push_back(0.2f * static_cast<float>(i + 1));
        a.push_back(static_cast<int16_t>(150 + i));
        b.push_back(static_cast<int16_t>(400 + 2 * i));
    }
    t.vZ(z);
    t.vA(a);
    t.vB(b);
    auto v = startup::gCurrentSite->VERTICALS.item(2);
    t.evalDMT(*v->gamma, *v->u);
}

TEST_F(ResultsSectionTest, RepeatedHeadingsOfALongTableStartTheirPage) {
    const VerticalList list = results();
    cls_DmtTEST& t = *resultOf(list, 1).DMT;
    makeLongTest(t);
    const Written w = write({list[1]});
    std::vector<size_t> breaksAt;
    std::vector<std::string> texts;
    for (const Node* p : w.document.at("w:body")->kids("w:p")) {
        if (p->at("w:pPr/w:pageBreakBefore")) breaksAt.push_back(texts.size());
        texts.push_back(testdocx::text(*p));
    }
    // 43 lines on the first page, 59 on the second: two more pages.
    ASSERT_EQ(breaksAt.size(), 2u);
    for (size_t k : breaksAt) EXPECT_EQ(texts[k].substr(0, 7), "    Z  ");
    EXPECT_EQ(breaksAt[1] - breaksAt[0], 3u + 59u);
}

// A header table made taller by a name that wraps and a remark leaves room for
// fewer lines on the first page: the first page takes what fits, the heading
// then opens the next page and no line is left over for a page of its own.
TEST_F(ResultsSectionTest, TheFirstPageTakesTheLinesThatFitUnderItsHeader) {
    struct Case {
        const char* name;
        const char* remark;
        bool fewer;  // than the 43 lines of a header of one-line texts
    };
    // (A name on two lines makes the header as tall as C readings do.)
    for (const Case& c : {Case{"DMT 2", "", false}, Case{"North Bank borehole 12 DMT", "", true},
                          Case{"North Bank borehole 12 DMT", "soft grey clay", true}}) {
        SCOPED_TRACE(c.name + std::string(" / ") + c.remark);
        const VerticalList list = results();
        cls_FileOptions& fo = resultOf(list, 1);
        fo.strVertName = c.name;
        fo.strRemark = c.remark;
        cls_DmtTEST& t = *fo.DMT;
        makeLongTest(t);

        Word::Document doc;
        doc.setDocumentFont();
        Report::writeTabularSection(doc, {list[1]}, nullptr);
        // The paragraphs and the page starts as python-docx reads them.
        const QJsonObject found = readIndependently(doc);
        std::vector<size_t> headings;
        const QJsonArray paragraphs = found["paragraphs"].toArray();
        for (qsizetype k = 0; k < paragraphs.size(); ++k)
            if (paragraphs[k].toString().startsWith("    Z  ")) headings.push_back(static_cast<size_t>(k));
        std::vector<size_t> breaksAt;
        for (const auto& k : found["breaksBefore"].toArray()) breaksAt.push_back(static_cast<size_t>(k.toInt()));
        ASSERT_EQ(headings.size(), 3u);
        EXPECT_EQ(breaksAt, (std::vector<size_t>{headings[1], headings[2]}));
        ASSERT_EQ(breaksAt.size(), 2u);
        const size_t firstPageLines = breaksAt[0] - headings[0] - 3;
        EXPECT_EQ(firstPageLines < 43, c.fewer) << firstPageLines;
        // Everything of the first page fits in its height: the header table,
        // two opening lines, then the water line, the citation, an empty line,
        // the heading and the table lines on the 8-point grid.
        const docx::PageSetup& page = doc.currentSection().setup;
        const docx::Table* header = doc.gWordTable();
        ASSERT_NE(header, nullptr);
        const float used = Report::monospacedTableHeight(*header) + 2 * 8 * 1.133f +
                           static_cast<float>(3 + 3 + firstPageLines) * 8;
        EXPECT_LE(used, page.pageHeight - page.topMargin - page.bottomMargin);
        // The further pages take 59 lines under their heading.
        EXPECT_EQ(breaksAt[1] - breaksAt[0], 3u + 59u);
    }
}

// The height of a table of monospaced text follows what its cells hold: a
// line that wraps in its cell adds a line, a cell merged over rows adds to the
// last of them only what they do not give already.
TEST(MonospacedTableHeight, LinesWrapInTheirCellAndMergedCellsSpanTheirRows) {
    const auto paragraph = [](const std::string& text, float size) {
        docx::Paragraph p;
        docx::Run run;
        run.text = text;
        run.font.size = size;
        p.runs.push_back(run);
        p.mark.size = size;
        p.format.lineRule = docx::LineRule::Exactly;
        p.format.lineSpacing = size;
        return p;
    };
    const auto cell = [](float width, std::vector<docx::Paragraph> paragraphs, docx::Cell::Merge merge) {
        docx::Cell c;
        c.width = width;
        c.paragraphs = std::move(paragraphs);
        c.vMerge = merge;
        return c;
    };
    using Merge = docx::Cell::Merge;
    // 10-point characters 6 points wide: 10 of them in a cell 60 points wide.
    docx::Table table;
    table.rows = {{cell(60, {paragraph("0123456789", 10)}, Merge::None)}};
    EXPECT_FLOAT_EQ(Report::monospacedTableHeight(table), 10 + 1);
    table.rows[0][0].paragraphs[0] = paragraph("0123 56789 ab", 10);
    EXPECT_FLOAT_EQ(Report::monospacedTableHeight(table), 20 + 1);
    // Two rows of 10 points beside a merged cell of 3 lines: 10 more in the last row.
    table.rows = {{cell(60, {paragraph("a", 10)}, Merge::None),
                   cell(60, {paragraph("a", 10), paragraph("b", 10), paragraph("c", 10)}, Merge::Restart)},
                  {cell(60, {paragraph("a", 10)}, Merge::None), cell(60, {paragraph("", 10)}, Merge::Continue)}};
    EXPECT_FLOAT_EQ(Report::monospacedTableHeight(table), 30 + 2);
}
}  // namespace
