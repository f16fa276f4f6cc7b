// The dissipation window's graph: axes, readings, curve, Tflex segment and U0
// line as the test's options steer them, and the limits that must not hang it.
#include "dissipation/draw/DissipationGraph.h"

#include <gtest/gtest.h>

#include "DissDrawFixture.h"
#include "base/Strings.h"
#include "canvas/CanvasLayouts.h"

using drawDissipationsGraph::plotDissipation;

namespace {
class DissGraphTest : public DissDrawTest {
protected:
    float PH = 0;
    bool plot() {
        rec.clear();
        const bool drawn = plotDissipation(image, test);
        // The plot height the graph's canvas takes on this picture.
        PH = DrawPictureBox::dissipationCanvas(static_cast<float>(image.width()) * 15.0f,
                                               static_cast<float>(image.height()) * 15.0f)
                 .layout.plotHeight;
        return drawn;
    }
    // The texts right-aligned left of the frame: the A labels, top first.
    std::vector<std::string> aLabels() const {
        std::vector<std::string> out;
        for (const auto& s : rec.texts())
            if (s.align == "r") out.push_back(s.text);
        return out;
    }
    // The centred texts below the frame: the time labels.
    std::vector<std::string> timeLabels() const {
        std::vector<std::string> out;
        for (const auto& s : rec.texts())
            if (s.align == "c" && s.y1 > PH && s.text.find("(min)") == std::string::npos) out.push_back(s.text);
        return out;
    }
};
}  // namespace

TEST_F(DissGraphTest, ATestWithoutReadingsLeavesThePictureUntouched) {
    test.setN(0);
    const QImage before = image.copy();
    EXPECT_FALSE(plot());
    EXPECT_TRUE(rec.shapes.empty());
    EXPECT_EQ(image, before);
}

TEST_F(DissGraphTest, FourDecadesAreLabelledWithDecadeLinesInside) {
    axes(0.1f, 1000, 0, 500);
    ASSERT_TRUE(plot());
    EXPECT_EQ(timeLabels(), (std::vector<std::string>{".1", "1", "10", "100", "1000"}));
    // Decade lines (one pixel) at 1, 10 and 100 minutes, 25 units apart.
    const auto decade = linesOf(0);
    std::vector<float> xs;
    for (const auto& l : decade)
        if (l.x1 == l.x2) xs.push_back(l.x1);
    EXPECT_EQ(xs, (std::vector<float>{25, 50, 75}));
    EXPECT_EQ(rec.texts(Strings::getString(5427) + " (min)").size(), 1u);
    EXPECT_EQ(rec.texts("A (kPa)").size(), 1u);
}

TEST_F(DissGraphTest, ALabelsRunDownFromTheTop) {
    axes(0.01f, 1000, 0, 500);
    ASSERT_TRUE(plot());
    EXPECT_EQ(aLabels(), (std::vector<std::string>{"500", "375", "250", "125", "0"}));
    axes(0.01f, 1000, 100, 600);
    ASSERT_TRUE(plot());
    EXPECT_EQ(aLabels(), (std::vector<std::string>{"600", "400", "200"}));
}

TEST_F(DissGraphTest, TheTimeGridSwitchRemovesOnlyTheDottedMinorLines) {
    axes(0.1f, 1000, 0, 600);
    test.U0 = 0;
    ASSERT_TRUE(plot());
    EXPECT_EQ(linesOf(1, 2).size(), 4u * 8u);
    const size_t decades = linesOf(0).size();
    test.dissOptions.TGrid = false;
    ASSERT_TRUE(plot());
    EXPECT_TRUE(linesOf(1, 2).empty());
    EXPECT_EQ(linesOf(0).size(), decades);
}

TEST_F(DissGraphTest, TheCurveAndTheTflexSegmentNeedAGoodFlexAndFourReadings) {
    ASSERT_TRUE(plot());
    EXPECT_GT(linesOf(1.2f).size(), 50u);
    EXPECT_EQ(linesOf(2).size(), 1u);
    EXPECT_EQ(rec.texts("TFlex").size(), 1u);

    cls_DissTEST three = DissTestData::onCubic(DissTestData::cubicWithFlexAt(1), {500, 400, 300});
    three.calculate();
    three.setAutoDissOptions();
    test = three;
    ASSERT_TRUE(plot());
    EXPECT_TRUE(linesOf(1.2f).empty());
    EXPECT_TRUE(linesOf(2).empty());
    EXPECT_TRUE(rec.texts("TFlex").empty());
}

TEST_F(DissGraphTest, TheU0LineNeedsAU0InsideTheAAxis) {
    axes(0.01f, 1000, 0, 600);
    for (const float u0 : {0.0f, 650.0f, 250.0f}) {
        test.U0 = u0;
        test.dissOptions.TGrid = false;
        ASSERT_TRUE(plot());
        const auto dotted = linesOf(1, 2);
        if (u0 == 250) {
            ASSERT_EQ(dotted.size(), 1u);
            EXPECT_FLOAT_EQ(dotted[0].x1, 0);
            EXPECT_FLOAT_EQ(dotted[0].x2, 100);
            EXPECT_NEAR(dotted[0].y1, PH - PH * 250 / 600, 1e-3);
            EXPECT_EQ(rec.texts("Uo").size(), 1u);
        } else {
            EXPECT_TRUE(dotted.empty()) << u0;
        }
    }
}

TEST_F(DissGraphTest, AReadingOnTheFrameIsDrawnAndOneOutsideIsNot) {
    test.setDissData({0.01f, 5, 2000}, {0, 300, 300});
    axes(0.01f, 1000, 0, 600);
    ASSERT_TRUE(plot());
    // Two strokes for each of the readings at (0, PH) and at 5 min; none at 2000 min.
    const auto crosses = linesOf(0.35f * 100 / 80 + 1);
    ASSERT_EQ(crosses.size(), 4u);
    EXPECT_FLOAT_EQ(crosses[0].x1 + 100.0f / 80, 0);
    EXPECT_NEAR(crosses[0].y1 + 100.0f / 80, PH, 1e-4);
}

TEST_F(DissGraphTest, LimitsThatCannotBeDrawnNeverHangTheGraph) {
    // A top whose only whole divisor step is 1 kPa: 152 labels, all finite.
    axes(0.01f, 1000, 0, 151);
    ASSERT_TRUE(plot());
    EXPECT_EQ(aLabels().size(), 152u);
    // No decade between the limits, a time limit of 0, A limits reversed: the
    // axes are left out, the frame and readings drawn.
    for (auto limits : std::vector<std::array<float, 4>>{{0.1f, 0.2f, 0, 600}, {0, 100, 0, 600}, {0.1f, 1000, 600, 0}}) {
        axes(limits[0], limits[1], limits[2], limits[3]);
        ASSERT_TRUE(plot());
        EXPECT_EQ(rec.boxes().size(), 1u);
    }
    // A fit whose time rises with A, drawn over the whole axis.
    test.setDissData({0.1f, 1, 10, 100}, {300, 350, 380, 500});
    test.calculate();
    test.setAutoDissOptions();
    test.dissOptions.codePolyPlot = 2;
    ASSERT_TRUE(plot());
}
