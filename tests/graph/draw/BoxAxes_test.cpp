// The value axes across the boxes, the Z axis down their left edge and the page
// font of their labels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PageFixture.h"
#include "base/Rounding.h"

using namespace DrawZELK;

namespace {
// Shared base of the axis tests. A test sets the options, calls attach(), draws one box through cv
// and reads the recorded shapes back from rec. Positions are in centimetres with y growing
// downwards, so TY is smaller than BY. The options are read at drawing time: several tests change
// them after attach() and simply draw again.
class BoxAxes : public PageTest {
protected:
    // Ticks from the top edge down (top) or from the bottom edge up.
    std::vector<float> ticksAt(const cls_BoxOptions& box, bool top) const {
        std::vector<float> xs;
        for (const auto& l : rec.solidLines()) {
            const float edge = top ? box.TY : box.BY;
            const float inner = top ? box.TY + 0.18f : box.BY - 0.18f;
            // A tick is a vertical line that starts on the edge and ends 0.18 cm inside the box.
            // The direction counts, and so does the length: a box side or a grid line starts on
            // the same edge but ends elsewhere, and is left out.
            if (l.x1 == l.x2 && PageRecorder::near(l.y1, edge, 1e-5f) &&
                PageRecorder::near(l.y2, inner, 1e-5f))
                xs.push_back(l.x1);
        }
        return xs;
    }
    // Texts drawn at this y, left to right.
    std::vector<std::string> labelsAt(float y) const {
        // Nothing is sorted here: the texts come in the order they were drawn, so comparing the
        // result with a list also checks that the axis is drawn from left to right.
        std::vector<std::string> out;
        for (const auto& t : rec.texts())
            if (PageRecorder::near(t.y1, y, 1e-4f)) out.push_back(t.text);
        return out;
    }
};

// One linear value axis: the box width in centimetres, whether every other label is skipped, and
// the labels expected both above and below the box.
struct LinearCase {
    const char* name;
    float width;
    bool alternate;
    std::vector<std::string> labels;
};

class LinearAxes : public BoxAxes, public ::testing::WithParamInterface<LinearCase> {};

TEST_P(LinearAxes, TickEveryCentimetreFromTheLeftEdge) {
    const LinearCase& c = GetParam();
    auto box = makeBox("M", 2, 2 + c.width, 3, 15);
    // scalaY is the number of units per centimetre, so 6 cm at 5 units run from 0 to 30.
    box->scalaY = 5;
    box->blnTicksYAlternate = c.alternate;
    options->blnGridY = true;
    attach();
    drawValueAxisTicks(cv, *box);
    // The same seven ticks are expected in all the cases. In the 6.5 cm box the last one stands at
    // 8, half a centimetre before the right edge, and skipping labels removes neither ticks nor
    // grid lines. Whole numbers are exact in float, so the lists can be compared without a
    // tolerance.
    const std::vector<float> xs{2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(ticksAt(*box, true), xs);
    EXPECT_EQ(ticksAt(*box, false), xs);
    EXPECT_EQ(labelsAt(3 - 0.35f), c.labels);
    EXPECT_EQ(labelsAt(15 + 0.35f), c.labels);
    // The grid runs the full height at every tick.
    const auto grid = rec.dottedLines();
    ASSERT_EQ(grid.size(), 7u);
    for (const auto& g : grid) {
        EXPECT_FLOAT_EQ(g.y1, 3);
        EXPECT_FLOAT_EQ(g.y2, 15);
    }
}

// The last argument names the cases in the test output. GoogleTest needs these names to be unique
// and made of letters, digits and underscores, hence "SixAndAHalfCm" rather than "6.5".
INSTANTIATE_TEST_SUITE_P(
    Boxes, LinearAxes,
    ::testing::Values(LinearCase{"SixCm", 6.0f, false, {"0", "5", "10", "15", "20", "25", "30"}},
                      LinearCase{"SixAndAHalfCm", 6.5f, false, {"0", "5", "10", "15", "20", "25", "30"}},
                      LinearCase{"EveryOtherLabel", 6.0f, true, {"0", "10", "20", "30"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoxAxes, LabelsStandInThePageFontAndReadUprightOnPortraitPages) {
    options->graphType("S");
    auto box = makeBox("KD", 4, 6, 3, 20);
    box->scalaY = 10;
    // The font is set by hand, so the test shows that the labels take whatever size cv holds and
    // do not work out their own.
    cv.tickFontW = 6;
    cv.tickFontH = 19;
    attach();
    drawValueAxisTicks(cv, *box);
    const auto texts = rec.texts();
    // The 2 cm box has ticks at 4, 5 and 6, each with one label above and one below.
    ASSERT_EQ(texts.size(), 6u);
    // Above and below at each tick; the labels at the edges read inward.
    const char* aligns[] = {"l", "l", "c", "c", "r", "r"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_FALSE(texts[i].horizontal);
        EXPECT_EQ(texts[i].font.width, 6);
        EXPECT_EQ(texts[i].font.height, 19);
        EXPECT_EQ(texts[i].align, aligns[i]) << texts[i].text;
    }
    // Above the box on the upright page: portrait (4, 3 - 0.47).
    EXPECT_NEAR(texts[0].x1, 23.8f - (3 - 0.47f), 1e-5);
    EXPECT_NEAR(texts[0].y1, 4, 1e-5);
}

TEST_F(BoxAxes, TheIdAxisIsLogarithmicWithItsClassLimitsBelow) {
    // Two decades, 0.1 to 10, share the 5 cm of the box, so each takes 2.5 cm and a value v stands
    // at 3.5 + 2.5 * log10(v). For 1.8 that is 3.5 + 0.638 = 4.138.
    auto box = makeBox("ID", 1, 6, 3, 15);
    options->blnGridY = true;
    attach();
    drawValueAxisTicks(cv, *box);
    const auto top = ticksAt(*box, true);
    ASSERT_EQ(top.size(), 11u);
    EXPECT_EQ(ticksAt(*box, false).size(), 11u);
    EXPECT_NEAR(top.front(), 1, 1e-3);                       // 0.1
    EXPECT_NEAR(top[5], 3.5f, 1e-3);                         // 1
    EXPECT_NEAR(top.back(), 6, 1e-3);                        // 10
    EXPECT_NEAR(top[1], 1 + 2.5f * std::log10(2.0f), 1e-3);  // 0.2
    EXPECT_EQ(labelsAt(3 - 0.35f), (std::vector<std::string>{".1", ".5", "1", "5", "10"}));
    EXPECT_EQ(labelsAt(15 + 0.35f), (std::vector<std::string>{".6", "1.8"}));
    EXPECT_NEAR(rec.text("1.8").x1, 3.5f + 2.5f * std::log10(1.8f), 1e-3);
    // This axis has no grid even though blnGridY is set.
    EXPECT_TRUE(rec.dottedLines().empty());

    rec.clear();
    options->graphType("P");
    options->intTestsPerPage(12);
    drawValueAxisTicks(cv, *box);
    // On a cross section the distance of the labels from the box shrinks as the tests per page
    // grow: with 12 it is 0.53 - 0.264 = 0.266 cm.
    const float d = 0.53f - 0.022f * 12;
    EXPECT_EQ(labelsAt(3 - d), (std::vector<std::string>{".1", "1", "10"}));
    // The three decade labels are the only texts, so the class limits below the box are gone too.
    EXPECT_EQ(rec.texts().size(), 3u);
}

TEST_F(BoxAxes, UdAndPhiAxesHaveFixedValues) {
    auto ud = makeBox("UD", 2, 6, 3, 15);
    // The axis starts at -0.5, not at 0: at 0.5 units per centimetre the 4 cm end at 1.5.
    ud->scalaY = 0.5f;  // 2 units over 4 cm
    options->blnGridY = true;
    attach();
    drawValueAxisTicks(cv, *ud);
    EXPECT_EQ(ticksAt(*ud, true), (std::vector<float>{2, 3, 4, 5, 6}));
    const std::vector<std::string> udLabels{"-.5", ".0", ".5", "1.0", "1.5"};
    EXPECT_EQ(labelsAt(3 - 0.35f), udLabels);
    EXPECT_EQ(labelsAt(15 + 0.35f), udLabels);
    // The grid option is on for both boxes of this test, but only the PHI axis, further down,
    // draws grid lines.
    EXPECT_TRUE(rec.dottedLines().empty());

    rec.clear();
    auto phi = makeBox("PHI", 1, 6, 3, 15);
    // The axis starts at 20 degrees, and 5 cm at 5 degrees each end at 45, which gives six ticks
    // with both edges included.
    phi->scalaY = 5;  // 25 degrees over 5 cm
    drawValueAxisTicks(cv, *phi);
    EXPECT_EQ(ticksAt(*phi, true), (std::vector<float>{1, 2, 3, 4, 5, 6}));
    const std::vector<std::string> phiLabels{"20", "25", "30", "35", "40", "45"};
    EXPECT_EQ(labelsAt(3 - 0.35f), phiLabels);
    EXPECT_EQ(labelsAt(15 + 0.35f), phiLabels);
    EXPECT_EQ(rec.dottedLines().size(), 6u);

    // A cross section labels the ends only, above the column, without a grid.
    rec.clear();
    options->graphType("P");
    options->intTestsPerPage(12);
    drawValueAxisTicks(cv, *phi);
    EXPECT_EQ(rec.textStrings(), (std::vector<std::string>{"20", "45"}));
    EXPECT_TRUE(rec.dottedLines().empty());
}

// A label at an edge of the box reads inward from it: centred there it ran
// into the depth label at the top left corner ("0" and ".1" read "0.1", "0"
// and "-.5" read "0-.5") and reached the next box. The others stay centred.
TEST_F(BoxAxes, LabelsAtTheEdgesReadInwardFromThem) {
    struct EdgeCase {
        const char* code;
        float RX, scalaY;
        std::string left, middle, right;
    };
    // In each case the scale makes the last value fall exactly on the right edge, as in M, where 6
    // cm at 5 units end at 30. Otherwise the right label would not be an edge label at all.
    for (const EdgeCase& c : {EdgeCase{"ID", 6, 1, ".1", "1", "10"}, EdgeCase{"UD", 6, 0.5f, "-.5", ".5", "1.5"},
                              EdgeCase{"PHI", 7, 5, "20", "30", "45"}, EdgeCase{"M", 8, 5, "0", "10", "30"}}) {
        SCOPED_TRACE(c.code);
        rec.clear();
        auto box = makeBox(c.code, 2, c.RX, 3, 15);
        box->scalaY = c.scalaY;
        attach();
        drawValueAxisTicks(cv, *box);
        // The same text can also stand below the box, so the height picks out the one above it.
        const auto above = [&](const std::string& text) {
            for (const auto& t : rec.texts(text))
                if (PageRecorder::near(t.y1, 3 - 0.35f, 1e-4f)) return t;
            return PageRecorder::Shape{};
        };
        EXPECT_EQ(above(c.left).align, "l");
        EXPECT_NEAR(above(c.left).x1, 2, 1e-3);
        EXPECT_EQ(above(c.middle).align, "c");
        EXPECT_EQ(above(c.right).align, "r");
        EXPECT_NEAR(above(c.right).x1, c.RX, 1e-3);
    }
}

TEST_F(BoxAxes, CrossSectionColumnsDivideTheirCommonMaximum) {
    struct IntervalCase {
        const char* text;
        int n;
    };
    // The count depends on the digits and not on the power of ten: 1.5 and 150 both give 3
    // intervals. The steps come out round, as in 20 / 4 = 5 or 0.7 / 7 = 0.1. Maxima such as 12
    // and 125 keep a single interval, and so does 0, which leaves no count of zero to divide by.
    for (const IntervalCase& c : {IntervalCase{"20", 4}, IntervalCase{"1.5", 3}, IntervalCase{"150", 3},
                                  IntervalCase{"12", 1}, IntervalCase{"10", 5}, IntervalCase{"0.7", 7},
                                  IntervalCase{"900", 3}, IntervalCase{"0", 1}, IntervalCase{"125", 1}})
        EXPECT_EQ(profileIntervals(c.text), c.n) << c.text;

    options->graphType("P");
    options->intTestsPerPage(12);
    options->sngProfileMaxYLab = 20;
    // The column is 1.15 cm wide, so its axis is 1.15 / 1.15 = 1 cm long and runs from 2 to 3. The
    // rest of the width stays free on the right.
    auto column = makeBox("M", 2, 3.15f, 4, 14);
    attach();
    drawProfileColumnAxes(cv, *column);
    drawProfileColumnTicks(cv, *column);
    EXPECT_EQ(rec.countLines(2, 4, 3, 4, 1e-5f), 1);  // the value axis covers 1/1.15 of the column
    EXPECT_EQ(rec.countLines(2, 4, 2, 14), 1);
    // A maximum of 20 gives four intervals of 0.25 cm. The first tick is at 2.25, so there is none
    // at zero, where the left side of the column stands; only the label "0" marks it.
    EXPECT_EQ(ticksAt(*column, true).size(), 4u);
    EXPECT_NEAR(ticksAt(*column, true).front(), 2.25f, 1e-5);
    const float d = 0.53f - 0.022f * 12;
    EXPECT_NEAR(rec.text("20").x1, 3, 1e-5);
    EXPECT_NEAR(rec.text("20").y1, 4 - d, 1e-5);
    EXPECT_NEAR(rec.text("0").x1, 2, 1e-5);
}

TEST_F(BoxAxes, AnAxisThatCannotBeDrawnIsLeftOut) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    attach();
    for (const char* code : {"M", "UD", "PHI"}) {
        // Zero, negative, infinite and NaN scales give no usable step. NaN needs care in a guard,
        // since a test such as scale <= 0 is false for it. The recorder is not cleared between
        // rounds, so the single check after the loops covers every pairing of code and scale.
        for (float scale : {0.0f, -1.0f, inf, nan}) {
            auto box = makeBox(code, 2, 6, 3, 15);
            box->scalaY = scale;
            drawValueAxisTicks(cv, *box);
        }
    }
    EXPECT_TRUE(rec.shapes.empty());

    // A box wider than any page still ends.
    options->blnGridY = false;
    // A float x that grows by 1 stops changing at 16777216, so a loop that only waited for the
    // right edge would not end. The number of ticks needs a limit of its own.
    auto wide = makeBox("M", 0, 1e30f, 3, 15);
    wide->scalaY = 1;
    drawValueAxisTicks(cv, *wide);
    EXPECT_LE(rec.lines().size(), 2000u);
    EXPECT_FALSE(rec.lines().empty());
}

// The Z axis: a tick every centimetre, labelled in steps of the Z scale.
struct ZCase {
    const char* name;
    bool depth;
    float scale, firstTick, firstLabel;
    std::vector<std::string> firstLabels;
    std::size_t ticks;
};

class ZAxes : public BoxAxes, public ::testing::WithParamInterface<ZCase> {};

TEST_P(ZAxes, TickEveryCentimetreDownToTheBottomEdge) {
    const ZCase& c = GetParam();
    options->isZDepth(c.depth);
    options->sngZscale = c.scale;
    // The last two arguments are the depths at the top and bottom edges. The box is 14 cm high, so
    // the bottom lies 14 scale steps below the first tick and there are 15 ticks with both ends.
    auto box = makeBox("M", 2, 7, 2, 16, c.firstTick, c.firstTick + 14 * c.scale);
    box->sngZFirstTick = c.firstTick;
    box->sngZFirstTickLabel = c.firstLabel;
    attach();
    drawZAxisTicks(cv, *box);
    const auto ticks = rec.solidLines();
    ASSERT_EQ(ticks.size(), c.ticks);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_NEAR(ticks[i].y1, 2 + static_cast<float>(i), 1e-4);
        EXPECT_FLOAT_EQ(ticks[i].x1, 2);
        EXPECT_FLOAT_EQ(ticks[i].x2, 2.18f);
    }
    const auto texts = rec.texts();
    ASSERT_EQ(texts.size(), c.ticks);
    for (std::size_t i = 0; i < c.firstLabels.size(); ++i) EXPECT_EQ(texts[i].text, c.firstLabels[i]);
    // The labels end 0.19 cm to the left of the box, so longer numbers grow away from it.
    EXPECT_NEAR(texts[0].x1, 2 - 0.19f, 1e-5);
    EXPECT_EQ(texts[0].align, "r");
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ZAxes,
    ::testing::Values(ZCase{"MetrePerCm", true, 1, 0, 0, {"0", "1", "2", "3"}, 15},
                      ZCase{"Elevation", false, 1, -102.5f, 102.5f, {"102.5", "101.5", "100.5"}, 15},
                      ZCase{"QuarterMetre", true, 0.25f, 0, 0, {"0", "0.25", "0.5", "0.75", "1"}, 15}),
    [](const auto& info) { return std::string(info.param.name); });

// The tick that falls on the bottom edge is drawn at any Z scale, labelled
// with its own value: the ticks are counted, not summed step by step.
TEST_F(BoxAxes, TheTickOnTheBottomEdgeIsDrawnAtAnyScale) {
    struct EdgeCase {
        const char* name;
        bool depth;
        float scale, firstTick, firstLabel, height;
        std::vector<std::string> labels;
    };
    // Each height is a whole number of centimetres, so the last tick belongs exactly on the bottom
    // edge and n centimetres give n + 1 labels: 2.3 + 5 * 0.3 = 3.8 is the sixth. Steps of 0.1 and
    // 0.3 have no exact float value, so a running sum could pass the edge and lose that tick.
    const EdgeCase cases[] = {
        {"ElevationTwoToOne", false, 0.1f, -2, 2, 10,
         {"2", "1.9", "1.8", "1.7", "1.6", "1.5", "1.4", "1.3", "1.2", "1.1", "1"}},
        {"DepthZeroTo1.4", true, 0.1f, 0, 0, 14,
         {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1", "1.1", "1.2", "1.3", "1.4"}},
        {"DepthFrom2.3", true, 0.3f, 2.3f, 2.3f, 5, {"2.3", "2.6", "2.9", "3.2", "3.5", "3.8"}},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        rec.clear();
        options->isZDepth(c.depth);
        options->sngZscale = c.scale;
        auto box = makeBox("M", 2, 7, 2, 2 + c.height, c.firstTick, c.firstTick + c.height * c.scale);
        box->sngZFirstTick = c.firstTick;
        box->sngZFirstTickLabel = c.firstLabel;
        attach();
        drawZAxisTicks(cv, *box);
        // The whole list is compared, so a missing last label, an extra one or a rounding tail
        // such as 1.4000001 fails here.
        EXPECT_EQ(rec.textStrings(), c.labels);
        const auto ticks = rec.solidLines();
        ASSERT_EQ(ticks.size(), c.labels.size());
        EXPECT_NEAR(ticks.back().y1, 2 + c.height, 1e-4);
    }
}

TEST_F(BoxAxes, TheZGridCrossesTheBoxAtEveryTickButNeverOnACrossSection) {
    options->blnGridZ = true;
    auto box = makeBox("M", 2, 7, 2, 6, 0, 4);
    attach();
    drawZAxisTicks(cv, *box);
    const auto grid = rec.dottedLines();
    // Four centimetres give five lines, because the ticks on the top and bottom edges get one too.
    ASSERT_EQ(grid.size(), 5u);
    EXPECT_FLOAT_EQ(grid[0].x1, 2);
    EXPECT_FLOAT_EQ(grid[0].x2, 7);

    rec.clear();
    // blnGridZ stays on, so it is the graph type alone that removes the grid.
    options->graphType("P");
    drawZAxisTicks(cv, *box);
    EXPECT_TRUE(rec.dottedLines().empty());
}

TEST_F(BoxAxes, AZAxisThatCannotAdvanceIsLeftOutOrEnds) {
    attach();
    auto box = makeBox("M", 2, 7, 2, 16, 0, 14);
    for (float scale :
         {0.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        options->sngZscale = scale;
        drawZAxisTicks(cv, *box);
    }
    EXPECT_TRUE(rec.shapes.empty());

    // A step lost in the depth's precision: the ticks still stand a
    // centimetre apart down to the bottom edge.
    options->sngZscale = 1e-3f;
    // Near 1e8 neighbouring floats are 8 apart, so adding 0.001 changes nothing. Ticks placed from
    // the depth would pile up at the top; 15 of them over 14 cm shows that their count comes from
    // the height of the box.
    box->ZTY = box->sngZFirstTick = 1e8f;
    drawZAxisTicks(cv, *box);
    EXPECT_EQ(rec.solidLines().size(), 15u);
    // A bottom edge beyond any page.
    rec.clear();
    options->sngZscale = 1;
    box->ZTY = box->sngZFirstTick = 0;
    // At one tick per centimetre this edge would ask for a thousand million ticks, so the drawing
    // has to stop at a limit.
    box->BY = 1e9f;
    drawZAxisTicks(cv, *box);
    EXPECT_LE(rec.solidLines().size(), 1000u);
}

// One page layout with the width its tick labels may take. On cross sections this shrinks as the
// tests per page grow: 0.35 / 12 + 0.37 is about 0.399 cm, and with 6 tests about 0.428 cm.
struct FontCase {
    const char* type;
    int16_t testsPerPage;
    float width;  // cm "99" may take
};

class PageFonts : public BoxAxes, public ::testing::WithParamInterface<FontCase> {};

TEST_P(PageFonts, AreTheLargestInWhich99FitsItsWidth) {
    const FontCase& c = GetParam();
    options->graphType(c.type);
    options->intTestsPerPage(c.testsPerPage);
    auto box = makeBox("M", 2, 7, 2, 16, 0, 14);
    attach();
    // The chosen size is left in cv.tickFontW and cv.tickFontH, where the axis functions read it,
    // so this call has to come before the drawing.
    setTickLabelFont(cv, *box);
    const int16_t w = cv.tickFontW, h = cv.tickFontH;
    ASSERT_GT(w, 1);
    // The height follows from the width: 6 gives 19.2, rounded to 19.
    EXPECT_EQ(h, Rounding::toInteger(w * 3.2f));
    EXPECT_LE(cv.measureTextWidth("99", w, h), c.width);
    // One unit wider, with the height worked out again, no longer fits. Together with the check
    // above, this shows that w is the largest width and not merely one that fits.
    EXPECT_GT(cv.measureTextWidth("99", w + 1, Rounding::toInteger((w + 1) * 3.2f)), c.width);

    // The Z labels are written in it.
    drawZAxisTicks(cv, *box);
    for (const auto& t : rec.texts()) {
        EXPECT_EQ(t.font.width, w);
        EXPECT_EQ(t.font.height, h);
    }
}

// The case names join the type and the tests per page, as in "P12" and "P6". The type alone would
// repeat, and GoogleTest rejects duplicate names.
INSTANTIATE_TEST_SUITE_P(Pages, PageFonts,
                         ::testing::Values(FontCase{"C", 12, 0.5f}, FontCase{"S", 12, 0.5f},
                                           FontCase{"P", 12, 0.35f / 12 + 0.37f},
                                           FontCase{"P", 6, 0.35f / 6 + 0.37f}),
                         [](const auto& info) {
                             return std::string(info.param.type) + std::to_string(info.param.testsPerPage);
                         });
}  // namespace
