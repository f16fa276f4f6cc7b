// The parameter boxes as the page loop draws them (frames or column axes,
// titles, Z labels, Id class names) and the legend.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "PageFixture.h"
#include "base/Global.h"
#include "base/Strings.h"

using namespace DrawZELK;

namespace {
using PageBoxes = PageTest;

// Two boxes of different parameters are drawn one after the other, so that placing can be checked
// against each box's own edges and font sizes between them.
TEST_F(PageBoxes, CompositeBoxesCarryTwoLineTitlesTheSymbolBelowAndTheZLabelAbove) {
    auto id = makeBox("ID", 1, 6, 4, 15, 0, 11);
    auto m = makeBox("M", 7, 12, 4, 15, 0, 11);
    m->scalaY = 2;
    attach();
    drawParameterBox(cv, *id, 0);
    drawParameterBox(cv, *m, 1);
    for (const auto* b : {id.get(), m.get()}) {
        SCOPED_TRACE(b->strBoxName);
        // The names and the symbol are centred on the box: 3.5 for the Id box and 9.5 for the M
        // box.
        const float mid = (b->LX + b->RX) / 2;
        const auto first = rec.text(b->boxTitles(2));
        const auto second = rec.text(b->boxTitles(3));
        const auto symbol = rec.text(b->boxTitles(4));
        EXPECT_NEAR(first.x1, mid, 1e-5);
        EXPECT_NEAR(first.y1, 4 - 1.61f, 1e-5);
        EXPECT_NEAR(second.y1, 4 - 1.02f, 1e-5);
        EXPECT_NEAR(symbol.x1, mid, 1e-5);
        EXPECT_NEAR(symbol.y1, 15 + 1.05f, 1e-5);
    }
    // One size for every box's name lines, whatever their length.
    EXPECT_EQ(rec.text(id->boxTitles(2)).font.width, rec.text(m->boxTitles(3)).font.width);
    EXPECT_EQ(rec.text(id->boxTitles(2)).font.height, rec.text(m->boxTitles(2)).font.height);
    EXPECT_NEAR(rec.text(m->boxTitles(4)).font.height, 0.67 * 40, 2);
    // Every box has its Z label and unit above its left edge.
    const auto z = rec.texts("Z");
    const auto unit = rec.texts("(m)");
    ASSERT_EQ(z.size(), 2u);
    ASSERT_EQ(unit.size(), 2u);
    // Shapes are recorded in drawing order, so index 1 is the label of the M box, whose left edge
    // is at 7.
    EXPECT_NEAR(z[1].x1, 7 - 0.35f, 1e-5);
    EXPECT_NEAR(z[1].y1, 4 - 1.3f, 1e-5);
    EXPECT_NEAR(unit[1].y1, 4 - 0.9f, 1e-5);
    EXPECT_EQ(unit[1].font.height, z[1].font.height);
    EXPECT_EQ(rec.boxes().size(), 2u);

    rec.clear();
    options->isZDepth(false);
    // On an elevation page another language string takes the place of the literal "Z", so the old
    // label must be gone as well as the new one present.
    drawParameterBox(cv, *m, 1);
    EXPECT_EQ(rec.texts(Strings::getString(119)).size(), 1u);
    EXPECT_TRUE(rec.texts("Z").empty());
}

// The names stand near the middles of the classes. The limits fall at about 0.39 and 0.63 of the
// box width, which gives middles of about 0.195, 0.51 and 0.815.
TEST_F(PageBoxes, TheIdBoxNamesItsThreeClassesUnderItsTop) {
    auto id = makeBox("ID", 1, 6, 4, 15, 0, 11);
    attach();
    drawIdClassNames(cv, *id);
    // The text height grows with the box width: 0.02 * 5 + 0.35 = 0.45 cm. The names are placed by
    // their middle, so y = 4 + 0.2 + 0.225 = 4.425.
    const float h = 0.02f * 5 + 0.35f;
    const float xs[] = {1 + 0.195f * 5, 1 + 0.5f * 5, 1 + 0.815f * 5};
    const int entries[] = {12, 14, 16};
    for (int i = 0; i < 3; ++i) {
        const auto t = rec.text(Strings::getString(static_cast<int16_t>(entries[i])));
        EXPECT_NEAR(t.x1, xs[i], 1e-5);
        EXPECT_NEAR(t.y1, 4 + 0.2f + h / 2, 1e-5);
        EXPECT_TRUE(t.horizontal);
    }
}

// Page point (x, y) lies at canvas (23.8 - y, x). The title, centred at page (9.4, 1.45), is
// therefore expected at canvas (22.35, 9.4) and turned, so that it is upright once the sheet is
// held in portrait.
TEST_F(PageBoxes, ASingleParameterBoxReadsUprightOnThePortraitPage) {
    options->graphType("S");
    options->sngZscale = -1;
    auto m = makeBox("M", 4.4f, 14.4f, 3, 21, 0, 18);
    m->scalaY = 5;
    attach();
    drawParameterBox(cv, *m, 0);
    const auto title = rec.text(m->boxTitles(1));
    EXPECT_FALSE(title.horizontal);
    EXPECT_NEAR(title.x1, 23.8f - (3 - 1.55f), 1e-5);
    EXPECT_NEAR(title.y1, 9.4f, 1e-5);
    const std::string depth = Strings::getString(10) + " (m)";
    // The Z label runs along the depth axis, centred on (3 + 21) / 2 = 12 and 1.55 cm outside the
    // left edge. Being turned on the portrait page, it is horizontal on the canvas.
    const auto z = rec.text(depth);
    EXPECT_TRUE(z.horizontal);
    EXPECT_NEAR(z.x1, 23.8f - 12, 1e-5);
    EXPECT_NEAR(z.y1, 4.4f - 1.55f, 1e-5);
    // The frame on the canvas.
    ASSERT_EQ(rec.boxes().size(), 1u);
    // The box top at y = 3 becomes canvas x = 23.8 - 3 = 20.8, and the right edge at 14.4 becomes
    // the canvas y.
    EXPECT_NEAR(rec.boxes()[0].x1, 20.8f, 1e-5);
    EXPECT_NEAR(rec.boxes()[0].y2, 14.4f, 1e-5);

    rec.clear();
    options->isZDepth(false);
    drawParameterBox(cv, *m, 0);
    // The elevation label stands 0.15 cm further out than the depth label.
    const auto elevation = rec.text(Strings::getString(11) + " (m)");
    EXPECT_NEAR(elevation.y1, 4.4f - 1.7f, 1e-5);
}

// A column is 1.2 cm wide and carries its vertical's name, centred 1 cm above the top. The class
// names come from entries 13, 15 and 17 here, not the 12, 14 and 16 of a full Id box.
TEST_F(PageBoxes, CrossSectionColumnsAreNamedAndOnlyIdColumnsFramed) {
    options->setGraphTypeCode("P", 4);
    options->intTestsPerPage(12);
    // This is the end value of the column axis, looked for below as the text "20".
    options->sngProfileMaxYLab = 20;
    auto id = makeBox("ID", 1, 2.2f, 4, 15, 0, 11);
    id->strProfileFilename = "SDMT 7";
    attach();
    drawParameterBox(cv, *id, 0);
    EXPECT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.dottedLines().size(), 2u);  // the class limits
    for (int entry : {13, 15, 17})
        EXPECT_EQ(rec.texts(Strings::getString(static_cast<int16_t>(entry))).size(), 1u);
    const auto name = rec.text("SDMT 7");
    EXPECT_NEAR(name.x1, 1.6f, 1e-5);
    EXPECT_NEAR(name.y1, 3, 1e-5);
    // The name's height also follows the column width: 1.2 / 27 + 0.4 = 0.444 cm, about 18 pixels.
    EXPECT_NEAR(name.font.height, (1.2 / 27 + 0.4) * 40, 2);

    rec.clear();
    // The page keeps its Id graph code, so it is the box's own name that decides about frame and
    // class limits. A KD column has just its left axis, at x = 3.
    auto kd = makeBox("KD", 3, 4.2f, 4, 15, 0, 11);
    kd->strProfileFilename = "SDMT 8";
    kd->Zw = 3;
    drawParameterBox(cv, *kd, 1);
    EXPECT_TRUE(rec.boxes().empty());
    EXPECT_TRUE(rec.dottedLines().empty());  // no reference lines, no grid
    EXPECT_EQ(rec.countLines(3, 4, 3, 15), 1);
    EXPECT_EQ(rec.text("20").text, "20");
    EXPECT_EQ(rec.texts("SDMT 8").size(), 1u);
}

// The Russian table is the English one with a single letter changed, so any difference in the
// label comes from that entry. The file must be written and the application path set before the
// table is parsed.
TEST_F(PageBoxes, TheZUnitFollowsARussianInterface) {
    // A language table whose word for metres starts with another letter.
    std::ifstream in(std::filesystem::path(ZELK_SOURCE_DIR) / "Language" / "English.h", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string table = bytes.str();
    const auto at = table.find("3743 \"");
    ASSERT_NE(at, std::string::npos);
    // The searched text is six characters long, the quote being the last, so at + 6 is the first
    // letter of the entry's string.
    table[at + 6] = 'x';
    writeFile("Language/Russian.h", table);
    Global::setAppPath(tempDir);
    Strings::gLanguage = "Russian";
    ASSERT_EQ(Strings::parseLanguageFile("Russian"), 0);

    auto m = makeBox("M", 7, 12, 4, 15, 0, 11);
    attach();
    drawParameterBox(cv, *m, 0);
    EXPECT_EQ(rec.texts("(x)").size(), 1u);
    EXPECT_TRUE(rec.texts("(m)").empty());
}

class Legend : public PageTest {
protected:
    // Every call starts a new collection, so a test can replace its legend halfway. setGraphLegend
    // comes last because the layout is to be worked out from the finished entries and the
    // superimposed flag.
    void items(const std::vector<std::pair<std::string, int32_t>>& entries) {
        options->colLegend = std::make_shared<LegendCollection>();
        for (const auto& [name, color] : entries) {
            auto item = std::make_shared<cls_LegendItem>();
            item->filename = name;
            item->color = color;
            options->colLegend->push_back(item);
        }
        options->isSuperimposed(true);
        options->setGraphLegend();
    }
};

TEST_F(Legend, ItemsAreAColouredLineAndTheirNameInOneFont) {
    items({{"SDMT 1", 0}, {"SDMT 2", 16711680}, {"SDMT 3", 255}});
    attach();
    drawLegend(cv);
    const auto lines = rec.lines();
    ASSERT_EQ(lines.size(), 3u);
    const float gap = 0.04f * options->legendCmX;
    const int32_t colors[] = {0, 16711680, 255};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Legend positions are counted from 1, the recorded lines from 0.
        const float x = *options->getLegendCMOffsetX(i + 1), y = *options->getLegendCMOffsetY(i + 1);
        EXPECT_FLOAT_EQ(lines[i].x1, x);
        EXPECT_FLOAT_EQ(lines[i].y1, y);
        EXPECT_NEAR(lines[i].x2, x + 0.6f, 1e-5);
        EXPECT_FLOAT_EQ(lines[i].width, 1.5f);
        EXPECT_EQ(lines[i].color, colors[i]);
        const auto name = rec.text("SDMT " + std::to_string(i + 1));
        // The name starts after the 0.6 cm line and a gap of 4 % of the legend's width.
        EXPECT_NEAR(name.x1, x + 0.6f + gap, 1e-5);
        EXPECT_FLOAT_EQ(name.y1, y);
        EXPECT_EQ(name.align, "l");
        EXPECT_EQ(name.font.height, rec.text("SDMT 1").font.height);
    }
    // One row along the bottom of the page.
    EXPECT_FLOAT_EQ(lines[0].y1, lines[2].y1);
}

TEST_F(Legend, ALongNameShrinksEveryName) {
    items({{"SDMT 1", 0}, {"SDMT 2", 0}});
    attach();
    drawLegend(cv);
    // The font is copied out here, so it outlives the clear that follows.
    const auto normal = rec.text("SDMT 1").font;
    rec.clear();
    items({{"SDMT 1", 0}, {"SDMT 2 of the northern quay wall, second campaign", 0}});
    drawLegend(cv);
    // The short name is the one measured: the long one must narrow it too, while the height stays
    // as it was.
    const auto shrunk = rec.text("SDMT 1").font;
    EXPECT_LT(shrunk.width, normal.width);
    EXPECT_EQ(shrunk.height, normal.height);
}

TEST_F(Legend, APortraitPageHasItsLegendAlongItsOwnBottom) {
    // The type is set before the items, because items() lays out the legend.
    options->graphType("S");
    items({{"Receiver 1", 16711680}, {"Receiver 2", 255}});
    attach();
    drawLegend(cv);
    const auto lines = rec.lines();
    ASSERT_EQ(lines.size(), 2u);
    const float y = *options->getLegendCMOffsetY(1);
    EXPECT_NEAR(lines[0].x1, 23.8f - y, 1e-5);
    EXPECT_FALSE(rec.text("Receiver 1").horizontal);
}

TEST_F(Legend, AnEmptyLegendDrawsNothingAndKeepsTheFont) {
    attach();
    // An arbitrary height serves as a marker: drawing a legend without entries must return before
    // it fits a font, or the 17 would be lost.
    cv.font.height = 17;
    drawLegend(cv);
    EXPECT_TRUE(rec.shapes.empty());
    EXPECT_EQ(cv.font.height, 17);
    EXPECT_TRUE(prompter.shown.empty());
}
}  // namespace
