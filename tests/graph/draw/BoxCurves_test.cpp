// The curves of a parameter box: how readings are joined, broken, stepped, cut
// at the frame and dotted, and the hydrostatic line of the U0 boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PageFixture.h"
#include "graph/FakeVertical.h"

using DrawZELK::drawBoxCurves;

namespace {
// A segment or dot in page cm.
struct Seg {
    float x1, y1, x2, y2;
};

class BoxCurves : public PageTest {
protected:
    // A box 10 cm wide at LX = 2 and TY = 2, 1 m per cm from 0 m: a reading
    // (z, v) lies at x = 2 + v / scalaY, y = 2 + z.
    std::shared_ptr<cls_BoxOptions> box(const std::string& code, float scalaY = 2) {
        auto b = makeBox(code, 2, 12, 2, 16, 0, 14);
        b->scalaY = scalaY;
        return b;
    }

    static std::vector<Seg> segs(const std::vector<PageRecorder::Shape>& shapes) {
        std::vector<Seg> out;
        for (const auto& s : shapes) out.push_back({s.x1, s.y1, s.x2, s.y2});
        return out;
    }
};

void expectSegs(const std::vector<Seg>& got, const std::vector<Seg>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].x1, want[i].x1, 1e-4);
        EXPECT_NEAR(got[i].y1, want[i].y1, 1e-4);
        EXPECT_NEAR(got[i].x2, want[i].x2, 1e-4);
        EXPECT_NEAR(got[i].y2, want[i].y2, 1e-4);
    }
}

struct CurveCase {
    const char* name;
    const char* code;
    float scalaY;
    float zTop;  // Z on the box's top edge
    int16_t style;
    std::vector<float> z, v;
    std::vector<Seg> lines;
    std::vector<Seg> dots;  // x1, y1 used
};

class CurveCases : public BoxCurves, public ::testing::WithParamInterface<CurveCase> {};

TEST_P(CurveCases, AreDrawnAsTheirStyleAndBoxAsk) {
    const CurveCase& c = GetParam();
    auto b = box(c.code, c.scalaY);
    b->ZTY = c.zTop;
    addLine(*b, c.z, {c.v}, c.style);
    attach();
    drawBoxCurves(cv, *b, 0);
    expectSegs(segs(rec.lines()), c.lines);
    expectSegs(segs(rec.points()), c.dots);
}

INSTANTIATE_TEST_SUITE_P(
    Readings, CurveCases,
    ::testing::Values(
        // A missing reading splits the curve into two polylines; no segment spans it.
        CurveCase{"MissingReading",
                  "M",
                  2,
                  0,
                  0,
                  {1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f},
                  {4, 4, 4, 0, 6, 6},
                  {{4, 3, 4, 3.2f}, {4, 3.2f, 4, 3.4f}, {5, 3.8f, 5, 4}},
                  {}},
        // Connected points: the same lines, and a dot at every drawn reading.
        CurveCase{"MissingReadingWithDots",
                  "M",
                  2,
                  0,
                  1,
                  {1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f},
                  {4, 4, 4, 0, 6, 6},
                  {{4, 3, 4, 3.2f}, {4, 3.2f, 4, 3.4f}, {5, 3.8f, 5, 4}},
                  {{4, 3, 4, 3}, {4, 3.2f, 4, 3.2f}, {4, 3.4f, 4, 3.4f}, {5, 3.8f, 5, 3.8f}, {5, 4, 5, 4}}},
        // 0.35 m apart: wider than a DMT box joins, each reading a dot of its own.
        CurveCase{"DmtGap", "M", 2, 0, 0, {1.0f, 1.35f}, {4, 6}, {}, {{4, 3, 4, 3}, {5, 3.35f, 5, 3.35f}}},
        // A Vs box joins readings up to 1 m apart.
        CurveCase{"VsGap", "VS", 2, 0, 0, {1.0f, 1.35f}, {4, 6}, {{4, 3, 5, 3.35f}}, {}},
        // Vp steps: levels and steps only, none across a rejected interval.
        CurveCase{"VpSteps",
                  "VP",
                  100,
                  0,
                  0,
                  {2, 3, 3, 4},
                  {300, 300, 350, 350},
                  {{5, 4, 5, 5}, {5, 5, 5.5f, 5}, {5.5f, 5, 5.5f, 6}},
                  {}},
        CurveCase{"VpRejectedInterval",
                  "VP",
                  100,
                  0,
                  0,
                  {2, 3, 3, 3.5f, 3.5f, 4.5f},
                  {300, 300, 0, 0, 350, 350},
                  {{5, 4, 5, 5}, {5.5f, 5.5f, 5.5f, 6.5f}},
                  {}},
        // Out of the right edge: cut there at the interpolated depth; the
        // segment wholly right of the box is not drawn, not even on the edge.
        CurveCase{"RightEdge", "M", 2, 0, 0, {1, 1.2f, 1.4f}, {16, 24, 26}, {{10, 3, 12, 3.1f}}, {}},
        // A curve from above the box top starts on the top edge, with a dot there.
        CurveCase{"AboveTheTop",
                  "M",
                  2,
                  1.5f,
                  1,
                  {1.4f, 1.6f},
                  {4, 8},
                  {{5, 2, 6, 2.1f}},
                  {{5, 2, 5, 2}, {6, 2.1f, 6, 2.1f}}},
        // A dot on the bottom edge is lifted 0.03 cm into the box.
        CurveCase{"BottomEdge", "M", 2, 0, 1, {14}, {4}, {}, {{4, 15.97f, 4, 15.97f}}},
        // Isolated points: dots only, and only inside the frame.
        CurveCase{"IsolatedPoints", "M", 2, 0, 2, {1, 2, 20}, {4, 30, 6}, {}, {{4, 3, 4, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoxCurves, EveryValueVectorIsACurveInTheLinesColourWidthAndZShift) {
    auto b = box("P0P1");
    auto line = addLine(*b, {1, 1.2f}, {{4, 4}, {8, 8}}, 0, 1.5f, 255);
    line->sngLineZShift = 0.5f;  // a shifted vertical moves down
    attach();
    drawBoxCurves(cv, *b, 0);
    const auto lines = rec.lines();
    expectSegs(segs(lines), {{4, 3.5f, 4, 3.7f}, {6, 3.5f, 6, 3.7f}});
    for (const auto& l : lines) {
        EXPECT_EQ(l.color, 255);
        EXPECT_FLOAT_EQ(l.width, 1.5f);
        EXPECT_EQ(l.style, 0);
    }
}

TEST_F(BoxCurves, ShortValueVectorsNonFiniteValuesAndBadScalesEndTheCurveQuietly) {
    auto b = box("M");
    addLine(*b, {1, 1.2f, 1.4f, 1.6f}, {{4, 4}});                            // shorter than its depths
    addLine(*b, {1, 1.2f}, {{std::numeric_limits<float>::quiet_NaN(), 4}});  // not a number
    addLine(*b, {}, {{}});                                                   // empty
    attach();
    drawBoxCurves(cv, *b, 0);
    expectSegs(segs(rec.lines()), {{4, 3, 4, 3.2f}});
    for (const auto& p : rec.points()) EXPECT_TRUE(std::isfinite(p.x1) && std::isfinite(p.y1));

    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    for (float scale : {0.0f, -2.0f, inf, nan}) {
        rec.clear();
        b->scalaY = scale;
        drawBoxCurves(cv, *b, 0);
        EXPECT_TRUE(rec.shapes.empty()) << scale;
    }
    b->scalaY = 2;
    for (float scale : {0.0f, inf, nan}) {
        rec.clear();
        options->sngZscale = scale;
        drawBoxCurves(cv, *b, 0);
        EXPECT_TRUE(rec.shapes.empty()) << scale;
    }
    EXPECT_TRUE(prompter.shown.empty());
}

// The hydrostatic pore pressure line of the boxes that show U0.
class Hydrostatic : public BoxCurves {
protected:
    std::shared_ptr<FakeVertical> vertical(const std::string& name, float zw) {
        auto v = fakeVertical(name);
        v->zw = zw;
        Global::gDataGraph->colDraw.push_back(v);
        return v;
    }
    std::vector<PageRecorder::Shape> thinLines() const {
        std::vector<PageRecorder::Shape> out;
        for (const auto& l : rec.lines())
            if (PageRecorder::near(l.width, 0.3f * 2, 1e-6f)) out.push_back(l);
        return out;
    }
};

TEST_F(Hydrostatic, RunsFromTheWaterTableToTheBoxBottom) {
    vertical("SDMT 1", 2.0f);
    auto b = makeBox("P2U0", 2, 12, 2, 22, 0, 20);
    b->scalaY = 50;
    addLine(*b, {5, 6}, {{100, 120}}, 0, 2, 255);
    attach();
    drawBoxCurves(cv, *b, 0);
    const auto h = thinLines();
    ASSERT_EQ(h.size(), 1u);
    expectSegs(segs(h), {{2 + 0.01f / 50, 4, 2 + 176.58f / 50, 22}});
    EXPECT_EQ(h[0].color, 0);

    // On an elevation page the box bottom is taken back to a depth.
    rec.clear();
    options->isZDepth(false);
    Global::gDataGraph->colDraw[0]->sngZabs = 40;
    b->ZTY = -40;
    b->ZBY = -20;
    (*b->colBoxLines)[0]->sngLineZShift = -40;
    drawBoxCurves(cv, *b, 0);
    expectSegs(segs(thinLines()), {{2 + 0.01f / 50, 4, 2 + 176.58f / 50, 22}});
}

TEST_F(Hydrostatic, AWaterTableAtOrBelowTheBottomLeavesADotAtMost) {
    vertical("SDMT 1", 20.0f);
    auto b = makeBox("P2U0", 2, 12, 2, 22, 0, 20);
    b->scalaY = 50;
    addLine(*b, {5}, {{100}}, 2, 2);
    attach();
    drawBoxCurves(cv, *b, 0);
    EXPECT_TRUE(thinLines().empty());
    ASSERT_EQ(rec.points().size(), 2u);  // the reading and the water table
    EXPECT_NEAR(rec.points()[1].y1, 21.97f, 1e-4);

    rec.clear();
    std::static_pointer_cast<FakeVertical>(Global::gDataGraph->colDraw[0])->zw = 25;
    drawBoxCurves(cv, *b, 0);
    EXPECT_EQ(rec.points().size(), 1u);
    EXPECT_TRUE(thinLines().empty());
}

TEST_F(Hydrostatic, SuperimposedVerticalsTakeTheirLegendColourWhenTheirWaterTablesDiffer) {
    options->isSuperimposed(true);
    for (int32_t color : {255, 65280}) {
        auto item = std::make_shared<cls_LegendItem>();
        item->color = color;
        options->colLegend->push_back(item);
    }
    auto first = vertical("SDMT 1", 1.0f);
    auto second = vertical("SDMT 2", 3.0f);
    auto b = makeBox("U0P2P0P1", 2, 12, 2, 22, 0, 20);
    b->scalaY = 50;
    addLine(*b, {5, 6}, {{100, 120}, {200, 220}, {300, 320}}, 0, 2, 255);
    addLine(*b, {5, 6}, {{100, 120}, {200, 220}, {300, 320}}, 0, 2, 65280);
    attach();
    drawBoxCurves(cv, *b, 0);
    // Drawn again over itself after each of the three value vectors.
    auto h = thinLines();
    ASSERT_EQ(h.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(h[i].y1, 3, 1e-5);
        EXPECT_EQ(h[i].color, 255);
        EXPECT_NEAR(h[3 + i].y1, 5, 1e-5);
        EXPECT_EQ(h[3 + i].color, 65280);
    }

    rec.clear();
    second->zw = 1.0f;
    drawBoxCurves(cv, *b, 0);
    h = thinLines();
    ASSERT_EQ(h.size(), 6u);
    for (const auto& l : h) EXPECT_EQ(l.color, 0);
}

TEST_F(Hydrostatic, EachCrossSectionColumnTakesItsOwnVertical) {
    options->graphType("P");
    vertical("SDMT 1", 1.0f);
    vertical("SDMT 2", 4.0f);
    options->intTestsPerPage(2);
    std::vector<std::shared_ptr<cls_BoxOptions>> columns;
    for (int k = 0; k < 2; ++k) {
        auto b = makeBox("P2U0", 2 + 12.0f * k, 12 + 12.0f * k, 2, 22, 0, 20);
        b->scalaY = 50;
        addLine(*b, {5, 6}, {{100, 120}}, 0, 2);
        Global::gGraphBoxes->push_back(b);
        columns.push_back(b);
    }
    attach();
    drawBoxCurves(cv, *columns[1], 1);
    const auto h = thinLines();
    ASSERT_EQ(h.size(), 1u);
    const float bottom = (20 - 4) * 9.81f;
    expectSegs(segs(h), {{14 + 0.01f / 50, 6, 14 + bottom / 50, 22}});
}
}  // namespace
