// The reference lines, the water-table symbol and the water-head and ground
// marks of a box.
#include <gtest/gtest.h>

#include <cmath>

#include "PageFixture.h"
#include "base/Strings.h"
#include "graph/FakeVertical.h"

using namespace DrawZELK;

namespace {
using BoxMarks = PageTest;

// The Id positions agree with 0.6 and 1.8 on a logarithmic axis from 0.1 to 10 across the 5 cm
// box: (log10 0.6 + 1) / 2 * 5 = 1.95 puts the first at x = 3.95, and 1.8 gives 3.14, so x = 5.14.
TEST_F(BoxMarks, ReferenceLinesMarkTheIdClassLimitsUdAndKd) {
    attach();
    auto id = makeBox("ID", 2, 7, 3, 15);
    drawReferenceLines(cv, *id);
    auto grid = rec.dottedLines();
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_NEAR(grid[0].x1, 3.95f, 0.01);
    EXPECT_NEAR(grid[1].x1, 5.14f, 0.01);
    for (const auto& g : grid) {
        EXPECT_FLOAT_EQ(g.x1, g.x2);
        EXPECT_FLOAT_EQ(g.y1, 3);
        EXPECT_FLOAT_EQ(g.y2, 15);
    }

    rec.clear();
    auto kd = makeBox("KD", 2, 12, 3, 15);
    // At 2 units per cm the lines expected at x = 2.75 and 3 are the KD values 1.5 and 2: 2 + 1.5
    // / 2 and 2 + 2 / 2.
    kd->scalaY = 2;
    drawReferenceLines(cv, *kd);
    EXPECT_EQ(rec.countLines(2.75f, 3, 2.75f, 15), 1);
    EXPECT_EQ(rec.countLines(3, 3, 3, 15), 1);
    // Where the values fall, also beyond a scale that ends below them.
    rec.clear();
    // The value 1.5 now falls at 2 + 1.5 / 0.1 = 17, past the right edge at 12, and its line is
    // still expected there.
    kd->scalaY = 0.1f;
    drawReferenceLines(cv, *kd);
    EXPECT_EQ(rec.countLines(17, 3, 17, 15, 1e-4f), 1);
    rec.clear();
    // A position is value / scalaY, so a zero scale has none and must draw nothing.
    kd->scalaY = 0;
    drawReferenceLines(cv, *kd);
    EXPECT_TRUE(rec.shapes.empty());

    auto m = makeBox("M", 2, 12, 3, 15);
    drawReferenceLines(cv, *m);
    EXPECT_TRUE(rec.shapes.empty());
}

// The caption is centred on the left line, so that line starts 1 cm below the box top, at y = 4,
// under the words at 3.4 and 3.7. The right line has no caption and starts at the top, y = 3.
TEST_F(BoxMarks, TheUdLinesLeaveRoomForTheirTwoWordCaption) {
    attach();
    auto ud = makeBox("UD", 2, 6, 3, 15);
    drawReferenceLines(cv, *ud);
    EXPECT_EQ(rec.countLines(3, 4, 3, 15), 1);
    EXPECT_EQ(rec.countLines(5, 3, 5, 15), 1);
    const std::string caption = Strings::getString(18);
    const auto space = caption.find(' ');
    // Without a space find gives npos, and npos + 1 wraps to 0, so the second word would be the
    // whole caption.
    ASSERT_NE(space, std::string::npos);
    const auto first = rec.text(caption.substr(0, space));
    const auto second = rec.text(caption.substr(space + 1));
    EXPECT_NEAR(first.x1, 3, 1e-5);
    EXPECT_NEAR(first.y1, 3.4f, 1e-5);
    EXPECT_NEAR(second.x1, 3, 1e-5);
    EXPECT_NEAR(second.y1, 3.7f, 1e-5);
    EXPECT_EQ(first.align, "c");
    // Both words in the font fitted to the first: 0.31 cm high.
    EXPECT_NEAR(first.font.height, 0.31 * 40, 2);
    EXPECT_EQ(second.font.height, first.font.height);
    EXPECT_EQ(second.font.width, first.font.width);
}

// The water-table symbol's water line: the widest of its lines.
PageRecorder::Shape waterLine(const PageRecorder& rec) {
    // Lengths are compared without sign, so the direction a line was drawn in does not matter, and
    // the margin keeps the first of equally wide lines. Only the x extent counts: on a portrait
    // page the water line is vertical on the canvas, so that test looks for its lines by position
    // instead.
    PageRecorder::Shape widest;
    for (const auto& l : rec.solidLines())
        if (std::fabs(l.x2 - l.x1) > std::fabs(widest.x2 - widest.x1) + 1e-4f) widest = l;
    return widest;
}

// With 1 m per cm, water at 3 m lies at y = 2 + 3 = 5. The symbol is centred 2 cm inside the right
// edge: a triangle standing on its tip at (10, 5), and water lines narrowing from 0.7 cm at y = 5
// to 0.1 cm at y = 5.3.
TEST_F(BoxMarks, TheWaterTableSymbolStandsAtTheWaterTable) {
    attach();
    auto m = makeBox("M", 2, 12, 2, 16, 0, 14);
    m->Zw = 3;
    drawWaterTableMark(cv, *m);
    const auto lines = rec.solidLines();
    ASSERT_EQ(lines.size(), 7u);
    for (const auto& l : lines) EXPECT_FLOAT_EQ(l.width, 0.75f);
    EXPECT_EQ(rec.countLines(9.65f, 5, 10.35f, 5), 1);
    EXPECT_EQ(rec.countLines(9.95f, 5.3f, 10.05f, 5.3f), 1);
    EXPECT_EQ(rec.countLines(10, 5, 9.8f, 4.75f), 1);
    EXPECT_EQ(rec.countLines(9.8f, 4.75f, 10.2f, 4.75f), 1);

    // At the box top it moves to the left edge.
    rec.clear();
    m->Zw = 0;
    drawWaterTableMark(cv, *m);
    EXPECT_NEAR(waterLine(rec).x1, 3 - 0.35f, 1e-5);
    EXPECT_NEAR(waterLine(rec).y1, 2, 1e-5);

    // On an elevation page the water level is taken into the box's Z.
    rec.clear();
    // Elevations are held negated, so that Z still grows downwards: the water at 40 - 3 = 37 m
    // becomes -37, and y = 2 + (-37 + 40) = 5, the same place as on the depth page.
    options->isZDepth(false);
    m->ZAbs = 40;
    m->Zw = 3;
    m->ZTY = -40;
    m->ZBY = -26;
    drawWaterTableMark(cv, *m);
    EXPECT_NEAR(waterLine(rec).y1, 5, 1e-5);
}

// A portrait point (x, y) is drawn at canvas (23.8 - y, x), so the horizontal water line becomes a
// vertical one. Here the symbol stands 1 cm inside the right edge, and 0.5 cm inside the left edge
// when the water is at the box top.
TEST_F(BoxMarks, TheWaterTableSymbolOfAPortraitPage) {
    options->graphType("S");
    options->sngZscale = -1;
    attach();
    auto m = makeBox("M", 4.4f, 14.4f, 2, 16, 0, 14);
    m->Zw = 3;
    drawWaterTableMark(cv, *m);
    // Portrait (13.4 +- 0.35, 5) on the canvas.
    EXPECT_EQ(rec.countLines(23.8f - 5, 13.05f, 23.8f - 5, 13.75f), 1);
    rec.clear();
    m->Zw = 0;
    drawWaterTableMark(cv, *m);
    EXPECT_EQ(rec.countLines(23.8f - 2, 4.55f, 23.8f - 2, 5.25f), 1);
}

// The recorder is not cleared between the calls, so the one check at the end covers every case.
// Each condition is put right before the next is broken, so that a single reason is left for
// drawing nothing.
TEST_F(BoxMarks, NoWaterTableSymbolWhereItDoesNotBelong) {
    attach();
    auto m = makeBox("M", 2, 12, 2, 16, 0, 14);
    m->Zw = 15;  // below the box
    drawWaterTableMark(cv, *m);
    m->Zw = 3;
    auto cu = makeBox("CU", 2, 12, 2, 16, 0, 14);  // no symbol in its box
    cu->Zw = 3;
    drawWaterTableMark(cv, *cu);
    options->isSuperimposed(true);
    drawWaterTableMark(cv, *m);
    options->isSuperimposed(false);
    options->graphType("P");
    drawWaterTableMark(cv, *m);
    options->graphType("C");
    options->sngZscale = 0;
    drawWaterTableMark(cv, *m);
    EXPECT_TRUE(rec.shapes.empty());
}

// textY and groundY use 0 as "not drawn", which is free because the boxes start at y = 2. The
// words "ground" and "elevation" in text, and an empty text, are keys that the test replaces by
// language strings; other text is compared as it is.
struct SeaBedCase {
    const char* name;
    bool depth;
    bool superimposed;
    int verticals;  // of the site
    float zTop;     // Z at the box top
    std::string text;
    float textY;    // 0: no caption
    float groundY;  // 0: no ground line
};

class SeaBeds : public BoxMarks, public ::testing::WithParamInterface<SeaBedCase> {};

TEST_P(SeaBeds, MarkTheWaterHeadOrTheGround) {
    const SeaBedCase& c = GetParam();
    options->isZDepth(c.depth);
    options->isSuperimposed(c.superimposed);
    // The count matters together with isSuperimposed: one superimposed vertical is still captioned
    // with its own water head, two get the general caption.
    for (int i = 0; i < c.verticals; ++i) Global::gDataGraph->add(fakeVertical("V"));
    auto m = makeBox("M", 2, 12, 2, 16, c.zTop, c.zTop + 14);
    // A negative Zw is a head of water above the ground, here 12 m.
    m->Zw = -12;
    m->ZAbs = 40;
    attach();
    drawSeaBedMark(cv, *m);
    if (c.textY == 0) {
        EXPECT_TRUE(rec.shapes.empty());
        return;
    }
    std::string want = c.text;
    if (want.empty()) want = Strings::getString(19);
    if (want == "ground") want = Strings::getString(20);
    // The 40.0 is the ZAbs set above.
    if (want == "elevation") want = Strings::getString(22) + " Z = 40.0 m";
    const auto t = rec.text(want);
    ASSERT_EQ(t.text, want) << ::testing::PrintToString(rec.textStrings());
    EXPECT_NEAR(t.x1, 7, 1e-5);
    EXPECT_NEAR(t.y1, c.textY, 1e-5);
    EXPECT_EQ(t.align, "c");
    if (c.groundY == 0) {
        EXPECT_TRUE(rec.lines().empty());
    } else {
        EXPECT_EQ(rec.countLines(2, c.groundY, 12, c.groundY), 1);
        EXPECT_EQ(rec.dottedLines().size(), 1u);
    }
}

// The ground is at Z = 0 on a depth page and at -ZAbs = -40 on an elevation page. With the box top
// at -5 or at -45 it lies 5 m down, so the line is at y = 2 + 5 = 7 and its caption 0.3 cm below.
// With the top at 1 or -30 the ground is above the box and nothing is drawn.
INSTANTIATE_TEST_SUITE_P(
    Verticals, SeaBeds,
    ::testing::Values(SeaBedCase{"WaterHead", true, false, 1, 0, "WATER HEAD = 12.0 m", 2.45f, 0},
                      SeaBedCase{"SeveralSuperimposed", true, true, 2, 0, "", 2.45f, 0},
                      SeaBedCase{"OneSuperimposed", true, true, 1, 0, "WATER HEAD = 12.0 m", 2.45f, 0},
                      SeaBedCase{"AboveTheGround", true, false, 1, -5, "ground", 7.3f, 7},
                      SeaBedCase{"BelowTheGround", true, false, 1, 1, "", 0, 0},
                      SeaBedCase{"GroundElevation", false, false, 1, -40, "elevation", 2.45f, 0},
                      SeaBedCase{"ElevationAboveTheGround", false, false, 1, -45, "ground", 7.3f, 7},
                      SeaBedCase{"ElevationSeveralSuperimposed", false, true, 2, -40, "", 0, 0},
                      SeaBedCase{"ElevationBelowTheGround", false, false, 1, -30, "", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoxMarks, OnlyBoxesOfAVerticalUnderWaterGetTheMark) {
    attach();
    auto m = makeBox("M", 2, 12, 2, 16, 0, 14);
    m->Zw = 0;
    drawSeaBedMark(cv, *m);
    auto cu = makeBox("CU", 2, 12, 2, 16, 0, 14);
    cu->Zw = -12;
    drawSeaBedMark(cv, *cu);
    EXPECT_TRUE(rec.shapes.empty());
}
}  // namespace
