// The header block: page frame, label cells of the two layouts, page title and
// the title of a cross section.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <cmath>
#include <functional>

#include "PageFixture.h"
#include "base/Strings.h"
#include "graph/FakeVertical.h"

using DrawZELK::drawHeaderBlock;

namespace {
// A label expected on the canvas, with its anchor in cm. What x means depends on align: "l" starts
// there, "c" is centred there, "r" ends there. Labels that are not horizontal are turned, and the
// same then holds along y.
struct Label {
    const char* text;
    float x, y;
    bool horizontal;
    const char* align;
};
struct Seg {
    float x1, y1, x2, y2;
};

// Gives the twelve header strings distinct texts, so that a recorded text tells which option it
// came from. The helper boxes() hides the fixture's member of that name, which is why boxes are
// added through the global collection; both are the same object.
class PageHeader : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        const std::string texts[] = {"S1", "S2", "S3", "S4",  "S5",  "S6",
                                     "S7", "S8", "S9", "S10", "S11", "S12"};
        std::string* fields[] = {&options->strString1,  &options->strString2,  &options->strString3,
                                 &options->strString4,  &options->strString5,  &options->strString6,
                                 &options->strString7,  &options->strString8,  &options->strString9,
                                 &options->strString10, &options->strString11, &options->strString12};
        for (int i = 0; i < 12; ++i) *fields[i] = texts[i];
    }
    // Without a call the graph holds no verticals, and the header is then laid out as for a single
    // one.
    void verticals(int n) {
        for (int i = 0; i < n; ++i)
            Global::gDataGraph->colDraw.push_back(fakeVertical("V" + std::to_string(i)));
    }
    void boxes(int n) {
        for (int i = 0; i < n; ++i) Global::gGraphBoxes->push_back(makeBox("M", 1, 5, 3, 15, 0, 12));
    }
};

// The case's callback takes the fixture, while the fixture takes the case as its parameter type. A
// reference needs no more than this declaration, which breaks the circle.
class HeaderLayouts;
struct HeaderCase {
    const char* name;
    // Sets up the page before it is attached: the boxes, the verticals and the graph type that
    // choose the layout.
    std::function<void(HeaderLayouts&)> page;
    std::vector<Label> drawn;
    std::vector<Seg> lines;
};

// The using lines make protected members public, because the callbacks are lambdas outside the
// class.
class HeaderLayouts : public PageHeader, public ::testing::WithParamInterface<HeaderCase> {
public:
    using PageHeader::boxes;
    using PageHeader::options;
    using PageHeader::verticals;
};

TEST_P(HeaderLayouts, PlaceTheirLabelsAndLines) {
    const HeaderCase& c = GetParam();
    // This must precede attach(), which sets the page up from the current options.
    c.page(*this);
    attach();
    drawHeaderBlock(cv);

    const auto frame = rec.boxes();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_FLOAT_EQ(frame[0].x1, 0);
    EXPECT_FLOAT_EQ(frame[0].y1, 0);
    EXPECT_FLOAT_EQ(frame[0].x2, 26.5f);
    EXPECT_FLOAT_EQ(frame[0].y2, 18);

    const auto texts = rec.texts();
    // Texts are compared by index, so their drawing order and the absence of further texts are
    // part of the expectation. The lines may come in any order, since they are counted and then
    // looked up one by one.
    ASSERT_EQ(texts.size(), c.drawn.size()) << ::testing::PrintToString(rec.textStrings());
    for (std::size_t i = 0; i < c.drawn.size(); ++i) {
        const Label& want = c.drawn[i];
        SCOPED_TRACE(want.text);
        EXPECT_EQ(texts[i].text, want.text);
        EXPECT_NEAR(texts[i].x1, want.x, 1e-4);
        EXPECT_NEAR(texts[i].y1, want.y, 1e-4);
        EXPECT_EQ(texts[i].horizontal, want.horizontal);
        EXPECT_EQ(texts[i].align, want.align);
        EXPECT_EQ(texts[i].font.weight, 600);
    }
    ASSERT_EQ(rec.lines().size(), c.lines.size());
    for (const Seg& l : c.lines) EXPECT_EQ(rec.countLines(l.x1, l.y1, l.x2, l.y2), 1);
}

using Labels = std::vector<Label>;
// The left operand is taken by value, so the shared constants stay unchanged, and the order of the
// parts is the order in which they must be drawn.
Labels operator+(Labels a, const Labels& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// The right-hand column: the four labels reading down it, the title cell at its
// foot, and its three lines.
const Labels kColumnLabels{{"S1", 26.03f, 0.2f, false, "l"},
                           {"S2", 26.03f, 7.7f, false, "l"},
                           {"S3", 25.09f, 0.2f, false, "l"},
                           {"S4", 25.09f, 7.7f, false, "l"}};
// The cell lies between y = 15 and 18, so its turned lines are centred on 16.5. Read with the page
// turned, the first line is the one furthest right, and x falls from line to line.
const Labels kColumnCell{
    {"S5", 25.96f, 16.5f, false, "c"}, {"S6", 25.15f, 16.5f, false, "c"}, {"S7", 24.259f, 16.5f, false, "c"}};
// The column begins at x = 23.8. The line at 24.62 parts off a narrow strip that ends at the title
// cell, and S11 or S12 stands in its middle: (23.8 + 24.62) / 2 = 24.21.
const std::vector<Seg> kColumnLines{{23.8f, 0, 23.8f, 18}, {23.8f, 15, 26.5f, 15}, {24.62f, 0, 24.62f, 15}};

INSTANTIATE_TEST_SUITE_P(
    Pages, HeaderLayouts,
    ::testing::Values(HeaderCase{"OneVerticalLabelsOnTop",
                                 [](HeaderLayouts& h) {
                                     // Five boxes on a page put the labels on top, while the pages
                                     // of one and of four boxes below use the column. With one
                                     // vertical the strip ends in a title cell from 23.5 to 26.5,
                                     // its texts centred on 25, and the page title ends at the
                                     // cell's left edge, above the frame.
                                     h.boxes(5);
                                     h.options->graphCode(0);  // DMT alone
                                 },
                                 {{"S1", 0.25f, 0.54f, true, "l"},
                                  {"S3", 0.25f, 1.46f, true, "l"},
                                  {"S2", 12.0f, 0.54f, true, "l"},
                                  {"S4", 12.0f, 1.46f, true, "l"},
                                  {"S5", 25.0f, 0.32f, true, "c"},
                                  {"S6", 25.0f, 1.0f, true, "c"},
                                  {"S7", 25.0f, 1.68f, true, "c"},
                                  {"S9", 23.5f, -0.2f, true, "r"}},
                                 {{0, 2, 26.5f, 2}, {23.5f, 0, 23.5f, 2}}},
                      HeaderCase{"SeveralVerticalsLabelsOnTop",
                                 [](HeaderLayouts& h) {
                                     h.boxes(5);
                                     // Several superimposed verticals have no title cell and no
                                     // page title, so a single line is left and the right-hand
                                     // labels move from 12.0 to 13.5.
                                     h.verticals(2);
                                     h.options->isSuperimposed(true);
                                 },
                                 {{"S1", 0.25f, 0.54f, true, "l"},
                                  {"S3", 0.25f, 1.46f, true, "l"},
                                  {"S2", 13.5f, 0.54f, true, "l"},
                                  {"S4", 13.5f, 1.46f, true, "l"}},
                                 {{0, 2, 26.5f, 2}}},
                      HeaderCase{"OneVerticalDmtColumn",
                                 [](HeaderLayouts& h) {
                                     // A DMT parameter takes S9 as page title and fills the narrow
                                     // strip with S11. The seismic case below takes S10 and leaves
                                     // the strip empty.
                                     h.options->setGraphTypeCode("S", 4);  // Id
                                     h.boxes(1);
                                 },
                                 kColumnLabels + Labels{{"S11", 24.21f, 0.2f, false, "l"}} + kColumnCell +
                                     Labels{{"S9", 23.8f, -0.2f, true, "r"}},
                                 kColumnLines},
                      HeaderCase{"OneVerticalSeismicColumn",
                                 [](HeaderLayouts& h) {
                                     h.options->setGraphTypeCode("S", 13);  // Vs
                                     h.boxes(1);
                                 },
                                 kColumnLabels + kColumnCell + Labels{{"S10", 23.8f, -0.2f, true, "r"}},
                                 kColumnLines},
                      HeaderCase{"SeveralVerticalsColumn",
                                 [](HeaderLayouts& h) {
                                     h.boxes(4);
                                     // With several verticals S12 takes the strip, and the title
                                     // texts and page title are dropped, though the cell's lines
                                     // are still drawn.
                                     h.verticals(3);
                                     h.options->isSuperimposed(true);
                                     h.options->strString3.clear();  // an empty label leaves its cell blank
                                 },
                                 {{"S1", 26.03f, 0.2f, false, "l"},
                                  {"S2", 26.03f, 7.7f, false, "l"},
                                  {"S4", 25.09f, 7.7f, false, "l"},
                                  {"S12", 24.21f, 0.2f, false, "l"}},
                                 kColumnLines}),
    [](const auto& info) { return std::string(info.param.name); });

// In pixels the heights are about 27, 40 and 17; the tolerance of 2 leaves room for fonts of whole
// pixel height.
TEST_F(PageHeader, LabelsFillTheHeightOfTheirCells) {
    boxes(5);
    attach();
    drawHeaderBlock(cv);
    // 40 pixels a centimetre: the cell height asked for is the box height.
    EXPECT_NEAR(rec.text("S1").font.height, 0.68 * 40, 2);
    EXPECT_NEAR(rec.text("S6").font.height, 1.0 * 40, 2);
    EXPECT_NEAR(rec.text("S7").font.height, 0.43 * 40, 2);
}

// A label is drawn as wide as its letters are in Arial at the label's cell
// height and character width: Arial's letters at the em of the cell (2048
// units of its 2288), stretched by the character width over Arial's average
// character width at that cell (983 units for the bold face labels use).
TEST_F(PageHeader, ALabelIsAsWideAsInArialAtItsCharacterWidth) {
    // Two superimposed verticals leave out the title cell, and the other three labels are emptied
    // below, so that the measured label is alone in its part of the strip.
    boxes(5);
    verticals(2);
    options->isSuperimposed(true);
    const std::string text = "North quay, the harbour of the city";
    options->strString1 = text;
    options->strString2 = options->strString3 = options->strString4 = "";
    attach();
    drawHeaderBlock(cv);
    const auto label = rec.text(text);
    ASSERT_EQ(label.text, text);
    const double cell = label.font.height, width = label.font.width;
    // A width of 0 would make the expected ink 0 and the comparison meaningless.
    ASSERT_GT(width, 0);

    QFont arial("Arial");
    arial.setWeight(QFont::Bold);
    // Kerning and hinting would alter the letter distances with the size, and the width could then
    // not be scaled in proportion.
    arial.setKerning(false);
    arial.setHintingPreference(QFont::PreferNoHinting);
    // The pixel size must be whole: a cell of 27 gives 24.17, so 24. The error of under 1 % is
    // covered by the tolerance at the end.
    arial.setPixelSize(static_cast<int>(std::lround(cell * 2048 / 2288)));
    const QFontMetricsF m(arial);
    const QString letters = QString::fromStdString(text);
    // The advance includes the blank before the first letter and after the last, which leaves no
    // ink in the image, so both bearings are taken off.
    const double inkInArial =
        m.horizontalAdvance(letters) - m.leftBearing(letters.front()) - m.rightBearing(letters.back());
    // For a cell of 27 the average width is 27 * 983 / 2288 = 11.6 pixels, so a character width of
    // 12 stretches the text by about 1.034.
    const double expected = inkInArial * width / (cell * 983 / 2288);

    // The ink in the label's row, between the frame and the middle of the strip.
    cv.releasePicture();
    // Page cm are turned into canvas units by origin and scale, then into pixels by the units per
    // pixel, cut to a whole number.
    const auto px = [&](float x) {
        return static_cast<int>((cv.getOriginX() + cv.getScaleX() * x) / cv.tppX());
    };
    const auto py = [&](float y) {
        return static_cast<int>((cv.getOriginY() + cv.getScaleY() * y) / cv.tppY());
    };
    // Starting from opposite ends, the first inked pixel sets both bounds. With no ink at all
    // right stays below left, which the assertion after the loops catches.
    int left = image.width(), right = -1;
    for (int y = py(0.54f - 0.3f); y <= py(0.54f + 0.3f); ++y)
        for (int x = px(0.1f); x < px(13.0f); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left);
    // Any pixel that is not pure white counted as ink, so softened letter edges can widen the
    // result slightly; the 2 pixels allow for that, and the 2 % for rounding.
    EXPECT_NEAR(right - left + 1, expected, 0.02 * expected + 2)
        << "cell " << cell << ", character width " << width << " pixels";
}

// A one-letter title fitted by itself would show a different font from the default text. The
// expected font is obtained by fitting language string 9 to the title's box, which leaves the
// result in cv.font; the recorded title is a copy and is not affected.
TEST_F(PageHeader, ThePageTitleTakesTheSizeOfTheLongerDefaultTitle) {
    boxes(5);
    options->strString9 = "X";
    attach();
    drawHeaderBlock(cv);
    const auto title = rec.text("X");
    cv.fitTextToBox(Strings::getString(9), 0.28f, 9.0f, false, true, 0, 0, "c", 2.9f, 600);
    EXPECT_EQ(title.font.height, cv.font.height);
    EXPECT_EQ(title.font.width, cv.font.width);
    EXPECT_EQ(title.font.escapement, 0);
}

// The parameter is taken from the first part of the setup that names one, the box "M". Although
// there is a single box, a cross section keeps its labels on top: the column layout would draw
// three lines.
TEST_F(PageHeader, ACrossSectionNamesItsParameterAboveTheColumns) {
    options->setGraphTypeCode("P", 0);
    verticals(2);
    Global::gGraphBoxes->push_back(makeBox("M", 1, 3, 4, 14, 0, 10));
    // These give columns 10 cm high, 10 m at 1 m per cm. The expected height of the title follows
    // from it: (18 - 10) / 2 + 2.3 - 2.2 = 4.1, and x = 13.25 is the middle of the 26.5 cm page.
    options->sngZTop = 0;
    options->sngZBottom = 10;
    options->sngZscale = 1;
    attach();
    drawHeaderBlock(cv);
    const std::string title = Strings::getParameterLabel("M", 5);
    const auto t = rec.text(title);
    ASSERT_EQ(t.text, title);
    EXPECT_NEAR(t.x1, 13.25f, 1e-5);
    EXPECT_NEAR(t.y1, (18 - 10) / 2.0f + 2.3f - 2.2f, 1e-5);
    // Several verticals: labels on top, no title cell, no page title.
    EXPECT_EQ(rec.lines().size(), 1u);
    EXPECT_TRUE(rec.texts("S5").empty());
    EXPECT_TRUE(rec.texts("S9").empty());

    // One vertical in the whole graph: the title cell and the page title too.
    rec.clear();
    // The second line is the left edge of the title cell, which returns together with the page
    // title.
    Global::gDataGraph->colDraw.pop_back();
    drawHeaderBlock(cv);
    EXPECT_EQ(rec.lines().size(), 2u);
    EXPECT_EQ(rec.texts("S6").size(), 1u);
    EXPECT_EQ(rec.texts("S9").size(), 1u);

    // No box: no parameter to name.
    rec.clear();
    // The title was drawn in both earlier steps, so its absence now comes from the missing box.
    Global::gGraphBoxes->clear();
    drawHeaderBlock(cv);
    EXPECT_TRUE(rec.texts(title).empty());
}
}  // namespace
