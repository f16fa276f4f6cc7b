// The live acquisition plot, checked in world coordinates through the
// drawing layer's listener: the frame with the caller's amplitude range, the
// trace styles and traces overlaid from records of their own time base.
#include "seismic/draw/LivePlot.h"

#include <gtest/gtest.h>

#include <QImage>

#include "canvas/DrawPictureBox.h"
#include "seismic/SeismicTestSupport.h"
#include "seismic/draw/DrawSismograms.h"
#include "support/TestSupport.h"

using DrawPictureBox::DrawnShape;
using namespace DrawSismograms;

namespace {
class LivePlot : public ZelkTest {
protected:
    void SetUp() override {
        ZelkTest::SetUp();
        DrawPictureBox::setDrawListener([this](const DrawnShape& s) { shapes.push_back(s); });
    }
    void TearDown() override {
        DrawPictureBox::setDrawListener({});
        DrawPictureBox::releasePicture();
        gSeisLineWidth[0] = gSeisLineWidth[1] = 1;
        DMTGlobal::gSeisTracesOnly = false;
        ZelkTest::TearDown();
    }
    // A record of n samples every tcamp us, a ramp on both receivers.
    static cls_SEISMOGRAM ramp(int16_t n, float tcamp, float delay2 = 0) {
        cls_SEISMOGRAM s = SeismicTest::makeRecord(
            n, tcamp, [](int i) { return 100.0 + i; }, [](int i) { return 100.0 + 2 * i; });
        s.sngDelayCh2 = delay2;
        return s;
    }
    std::vector<DrawnShape> lines(int32_t color) const {
        std::vector<DrawnShape> out;
        for (const DrawnShape& s : shapes)
            if (s.kind == DrawnShape::Kind::Line && s.color == color) out.push_back(s);
        return out;
    }
    void frame(const cls_SEISMOGRAM& s, float amplitude, float k) {
        attachLivePlot(image);
        setLiveSeismogram(s);
        setLiveScale(amplitude, k);
        drawLiveFrame();
    }
    QImage image{790, 250, QImage::Format_RGB32};
    std::vector<DrawnShape> shapes;
};
}  // namespace

TEST_F(LivePlot, FrameStandsForTheCallersAmplitudeOverTheWholeRecord) {
    DMTGlobal::gSeisTracesOnly = true;
    const cls_SEISMOGRAM s = ramp(100, 100);  // 10 ms
    frame(s, 2.0f, 0.01f);
    EXPECT_FALSE(DMTGlobal::gSeisTracesOnly);
    EXPECT_FLOAT_EQ(gPlot.timeEnd, 10.0f);
    EXPECT_FLOAT_EQ(gPlot.scaleX, 0.7f);
    EXPECT_FLOAT_EQ(gPlot.scaleY, 2.3f * 0.01f / 4.0f);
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

TEST_F(LivePlot, StylesByWaveTypeAndGreyForAnyOtherText) {
    struct Case {
        int16_t wave;
        std::string mode;
        int32_t c1, c2;
        float width;
    };
    const Case cases[] = {{0, "DEFAULT", 0xFF0000, 0x0000FF, 1},  {1, "DEFAULT", 0x800000, 0xFF00FF, 1},
                          {1, "NODEFAULT", 0x949494, 0x949494, 0.5f}, {0, "default", 0x949494, 0x949494, 0.5f},
                          {7, "DEFAULT", 0x949494, 0x949494, 1}};  // colours left as they were
    for (const Case& c : cases) {
        setLiveTraceStyle(c.wave, c.mode);
        EXPECT_EQ(gSeisColor[0], c.c1) << c.mode << c.wave;
        EXPECT_EQ(gSeisColor[1], c.c2) << c.mode << c.wave;
        EXPECT_FLOAT_EQ(gSeisLineWidth[0], c.width);
        EXPECT_FLOAT_EQ(gSeisLineWidth[1], c.width);
    }
}

TEST_F(LivePlot, ReceiverTwoIsShiftedByItsDelayAndNotCutAtTheFrame) {
    const cls_SEISMOGRAM s = ramp(100, 100, 500);  // 0.5 ms later
    frame(s, 2.0f, 0.01f);
    shapes.clear();
    setLiveTraceStyle(0, "DEFAULT");
    setLiveTraceData(s.vG1r(), 100, s.vG2r(), 100);
    drawLiveTrace(1);
    drawLiveTrace(2);
    const auto one = lines(0xFF0000), two = lines(0x0000FF);
    ASSERT_EQ(one.size(), 99u);
    ASSERT_EQ(two.size(), 99u);
    EXPECT_FLOAT_EQ(one[0].x1, 0.0f);
    EXPECT_FLOAT_EQ(one[0].y2, -1.0f * gPlot.scaleY);  // (mean - sample) x scale
    EXPECT_NEAR(two[0].x1, 0.5f * 0.7f, 1e-5);
    EXPECT_NEAR(two.back().x2, (9.9f + 0.5f) * 0.7f, 1e-4);  // beyond the right edge at 7
    EXPECT_GT(two.back().x2, 7.0f);
    shapes.clear();
    drawLiveTrace(0);
    drawLiveTrace(3);
    EXPECT_TRUE(shapes.empty());
}

TEST_F(LivePlot, OverlaidRecordsKeepTheirOwnSamplingOnTheFirstScale) {
    const cls_SEISMOGRAM first = ramp(100, 100), second = ramp(100, 50);
    frame(first, 2.0f, 0.01f);
    setLiveTraceStyle(1, "NODEFAULT");
    setLiveSeismogram(second);
    setLiveTraceData(second.vG1r(), 100, second.vG2r(), 100);
    shapes.clear();
    drawLiveTrace(1);
    const auto grey = lines(0x949494);
    ASSERT_EQ(grey.size(), 99u);
    EXPECT_NEAR(grey.back().x2, 99 * 0.05f * 0.7f, 1e-4);  // 0.05 ms apart, 0.7 cm per ms
    EXPECT_FLOAT_EQ(grey[0].width, 0.5f);
}

TEST_F(LivePlot, NoAmplitudeOrNoTimeAxisDrawsFlatInsteadOfFailing) {
    cls_SEISMOGRAM empty;
    frame(empty, 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(gPlot.scaleX, 0.0f);
    EXPECT_FLOAT_EQ(gPlot.scaleY, 0.0f);
    EXPECT_EQ(shapes.front().kind, DrawnShape::Kind::Box);
}
