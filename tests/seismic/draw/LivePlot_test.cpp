// The live acquisition plot, checked in world coordinates through the
// drawing layer's listener: the frame with the caller's amplitude range, the
// trace styles and traces overlaid from records of their own time base.
#include "seismic/draw/LivePlot.h"

#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "canvas/DrawPictureBox.h"
#include "seismic/SeismicTestSupport.h"
#include "seismic/draw/DrawSismograms.h"
#include "support/TestSupport.h"

using DrawPictureBox::DrawnShape;
using namespace DrawSismograms;

namespace {
// Each drawing call reaches the tests as a shape appended to `shapes` in drawing order. The list
// grows until a test clears it, so both the index of a shape and the counts depend on what was
// drawn before.
class LivePlotTest : public ZelkTest {
protected:
    void SetUp() override {
        ZelkTest::SetUp();
        DrawPictureBox::setDrawListener([this](const DrawnShape& s) { shapes.push_back(s); });
        plot = std::make_unique<LivePlot>(image);
    }
    void TearDown() override {
        // The listener holds `this`, so it is removed before the plot and the fixture go; a later
        // drawing would otherwise call into a destroyed object.
        DrawPictureBox::setDrawListener({});
        plot.reset();
        ZelkTest::TearDown();
    }
    // A record of n samples every tcamp us, a ramp on both receivers.
    static cls_SEISMOGRAM ramp(int16_t n, float tcamp, float delay2 = 0) {
        cls_SEISMOGRAM s = SeismicTest::makeRecord(
            n, tcamp, [](int i) { return 100.0 + i; }, [](int i) { return 100.0 + 2 * i; });
        s.sngDelayCh2 = delay2;
        return s;
    }
    // Filtering by colour tells the two receivers apart, since each segment of a trace is recorded
    // as a Line of its own.
    std::vector<DrawnShape> lines(int32_t color) const {
        std::vector<DrawnShape> out;
        for (const DrawnShape& s : shapes)
            if (s.kind == DrawnShape::Kind::Line && s.color == color) out.push_back(s);
        return out;
    }
    // A new plot drops the styles and scales set earlier. The record goes in before the scale and
    // the scale before the frame, because the time scale needs the record's length.
    void frame(const cls_SEISMOGRAM& s, float amplitude, float k) {
        plot = std::make_unique<LivePlot>(image);
        plot->setSeismogram(s);
        plot->setScale(amplitude, k);
        plot->drawFrame();
    }
    QImage image{790, 250, QImage::Format_RGB32};
    std::unique_ptr<LivePlot> plot;  // after the image: it lets go of it first
    std::vector<DrawnShape> shapes;
};
}  // namespace

TEST_F(LivePlotTest, FrameStandsForTheCallersAmplitudeOverTheWholeRecord) {
    const cls_SEISMOGRAM s = ramp(100, 100);  // 10 ms
    frame(s, 2.0f, 0.01f);
    EXPECT_FLOAT_EQ(plot->state().timeEnd, 10.0f);
    // The frame is 7 wide for 10 ms, hence 0.7 per ms.
    EXPECT_FLOAT_EQ(plot->state().scaleX, 0.7f);
    // The height of 2.3 spans -2 to +2, a range of 4, and k turns counts into amplitude: 200
    // counts x 0.01 = 2, which lands on the edge at 1.15.
    EXPECT_FLOAT_EQ(plot->state().scaleY, 2.3f * 0.01f / 4.0f);
    ASSERT_FALSE(shapes.empty());
    const DrawnShape& box = shapes[0];
    EXPECT_EQ(box.kind, DrawnShape::Kind::Box);
    EXPECT_FLOAT_EQ(box.x2, 7.0f);
    EXPECT_FLOAT_EQ(box.y1, 1.15f);
    EXPECT_FLOAT_EQ(box.y2, -1.15f);
    EXPECT_EQ(shapes[1].kind, DrawnShape::Kind::Line);
    EXPECT_FLOAT_EQ(shapes[1].y1, 0.0f);
    // The amplitude labels read the range passed, and the time labels its milliseconds.
    std::vector<std::string> texts;
    for (const DrawnShape& t : shapes)
        if (t.kind == DrawnShape::Kind::Text) texts.push_back(t.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "2"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "-2"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "[ms]"), texts.end());
}

TEST_F(LivePlotTest, StylesByWaveTypeAndGreyForAnyOtherText) {
    struct Case {
        int16_t wave;
        std::string mode;
        int32_t c1, c2;
        float width;
    };
    const Case cases[] = {{0, "DEFAULT", 0xFF0000, 0x0000FF, 1},  {1, "DEFAULT", 0x800000, 0xFF00FF, 1},
                          {1, "NODEFAULT", 0x949494, 0x949494, 0.5f}, {0, "default", 0x949494, 0x949494, 0.5f},
                          {7, "DEFAULT", 0x949494, 0x949494, 1}};  // colours left as they were
    // All cases run on one plot, so their order matters: wave type 7 finds the grey left by the
    // row before it, while DEFAULT still brings the width back to 1.
    for (const Case& c : cases) {
        plot->setTraceStyle(c.wave, c.mode);
        EXPECT_EQ(plot->state().color[0], c.c1) << c.mode << c.wave;
        EXPECT_EQ(plot->state().color[1], c.c2) << c.mode << c.wave;
        EXPECT_FLOAT_EQ(plot->state().lineWidth[0], c.width);
        EXPECT_FLOAT_EQ(plot->state().lineWidth[1], c.width);
    }
}

TEST_F(LivePlotTest, ReceiverTwoIsShiftedByItsDelayAndNotCutAtTheFrame) {
    const cls_SEISMOGRAM s = ramp(100, 100, 500);  // 0.5 ms later
    frame(s, 2.0f, 0.01f);
    // Drops the frame's own shapes, so that only trace segments are counted below.
    shapes.clear();
    plot->setTraceStyle(0, "DEFAULT");
    plot->setTraceData(s.vG1r(), 100, s.vG2r(), 100);
    plot->drawTrace(1);
    plot->drawTrace(2);
    const auto one = lines(0xFF0000), two = lines(0x0000FF);
    // 100 samples are joined by 99 segments.
    ASSERT_EQ(one.size(), 99u);
    ASSERT_EQ(two.size(), 99u);
    EXPECT_FLOAT_EQ(one[0].x1, 0.0f);
    // The second sample is 101, so one count of deflection means the zero level here is 100, the
    // ramp's first value.
    EXPECT_FLOAT_EQ(one[0].y2, -1.0f * plot->state().scaleY);  // (mean - sample) x scale
    EXPECT_NEAR(two[0].x1, 0.5f * 0.7f, 1e-5);
    // The last sample sits at 9.9 ms; with the delay it is 10.4 ms x 0.7 = 7.28.
    EXPECT_NEAR(two.back().x2, (9.9f + 0.5f) * 0.7f, 1e-4);  // beyond the right edge at 7
    EXPECT_GT(two.back().x2, 7.0f);
    shapes.clear();
    // Only receivers 1 and 2 exist; other numbers draw nothing.
    plot->drawTrace(0);
    plot->drawTrace(3);
    EXPECT_TRUE(shapes.empty());
}

TEST_F(LivePlotTest, OverlaidRecordsKeepTheirOwnSamplingOnTheFirstScale) {
    const cls_SEISMOGRAM first = ramp(100, 100), second = ramp(100, 50);
    frame(first, 2.0f, 0.01f);
    plot->setTraceStyle(1, "NODEFAULT");
    // Changing the record without a new `setScale` replaces the sampling interval but keeps 0.7
    // per ms. The last sample, at 4.95 ms, falls at 3.465; fitted to its own 5 ms it would fall at
    // 6.93.
    plot->setSeismogram(second);
    plot->setTraceData(second.vG1r(), 100, second.vG2r(), 100);
    shapes.clear();
    plot->drawTrace(1);
    const auto grey = lines(0x949494);
    ASSERT_EQ(grey.size(), 99u);
    EXPECT_NEAR(grey.back().x2, 99 * 0.05f * 0.7f, 1e-4);  // 0.05 ms apart, 0.7 cm per ms
    EXPECT_FLOAT_EQ(grey[0].width, 0.5f);
}

TEST_F(LivePlotTest, NoAmplitudeOrNoTimeAxisDrawsFlatInsteadOfFailing) {
    cls_SEISMOGRAM empty;
    // Both the duration and the amplitude range are zero divisors here; the scales must come out
    // as 0, not infinite, and the box is still drawn first.
    frame(empty, 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(plot->state().scaleX, 0.0f);
    EXPECT_FLOAT_EQ(plot->state().scaleY, 0.0f);
    EXPECT_EQ(shapes.front().kind, DrawnShape::Kind::Box);
}
