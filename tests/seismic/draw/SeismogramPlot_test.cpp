// The seismogram plot drawn on a recording device: 790 x 250 pixels at 96
// dots per inch, so that the 7.9 x 2.5 cm strip maps 1 cm onto 100 pixels and
// world (x, y) lands on pixel (80 + 100 x, 125 + 100 y).
#include "seismic/draw/DrawSismograms.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>

#include "seismic/SeismicTestSupport.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"

namespace {
using Line = RecordingPaintDevice::Line;

constexpr double kLeft = 80, kCentre = 125, kPxPerCm = 100;
const QColor kBlue(0, 0, 255), kRed(255, 0, 0), kNavy(0, 0, 128), kMagenta(255, 0, 255);

double pxX(double x) { return kLeft + kPxPerCm * x; }
double pxY(double y) { return kCentre + kPxPerCm * y; }

// processed, correlated, window, tracesOnly.
using Flags = DMTGlobal::SeismogramView;

// n samples every tcamp us; channel 1 = 128 + g1(i), channel 2 = 128 + g2(i).
cls_SEISMOGRAM record(int16_t n, float tcamp, const std::function<double(int)>& g1,
                      const std::function<double(int)>& g2) {
    return SeismicTest::makeRecord(
        n, tcamp, [&](int i) { return 128 + g1(i); }, [&](int i) { return 128 + g2(i); });
}

std::vector<Line> linesOf(const RecordingPaintDevice& d, const QColor& c) {
    std::vector<Line> out;
    for (const Line& l : d.lines)
        if (l.color == c) out.push_back(l);
    return out;
}

int count(const std::vector<std::string>& texts, const std::string& t) {
    return static_cast<int>(std::count(texts.begin(), texts.end(), t));
}

class SeismogramPlot : public ZelkTest {
protected:
    RecordingPaintDevice picture{790, 250};
    DrawSismograms::PlotState plot;  // of the last drawing
    void draw(const cls_SEISMOGRAM& s, const Flags& f = {}) {
        picture.clear();
        plot = DrawSismograms::drawSeismogram(picture, s, f);
    }
};
}  // namespace

TEST_F(SeismogramPlot, TimeTicksStepAboutOneDivisionPerCentimetreAndSwitchToMicroseconds) {
    struct Case {
        const char* name;
        int16_t n;
        float tcamp;
        Flags flags;
        std::vector<std::string> labels;
        double tickStepCm;
        std::string unit;
    };
    const auto flat = [](int) { return 0.0; };
    const std::vector<Case> cases = {
        {"7 ms of raw trace", 70, 100, {false}, {"1", "2", "3", "4", "5", "6"}, 1, "[ms]"},
        {"0.5 ms", 50, 10, {false}, {"100", "200", "300", "400"}, 1.4, "[\xC2\xB5s]"},
        {"100 ms", 1000, 100, {false}, {"20", "40", "60", "80"}, 1.4, "[ms]"},
        {"a window core of 70 samples", 1000, 100, {true, true, false}, {"1", "2", "3", "4", "5", "6"}, 1,
         "[ms]"},
    };
    for (const Case& c : cases) {
        cls_SEISMOGRAM s = record(c.n, c.tcamp, flat, flat);
        if (c.flags.correlated) {
            ASSERT_TRUE(s.set_elabString("6;2,300,370;-1"));
            ASSERT_TRUE(s.evalV());
        }
        draw(s, c.flags);
        const auto texts = picture.textStrings();
        for (const std::string& label : c.labels) EXPECT_EQ(count(texts, label), 2) << c.name << " " << label;
        EXPECT_EQ(count(texts, c.unit), 1) << c.name;
        // One tick on each edge per label, none at 0 and none at the end.
        std::vector<double> ticks;
        for (const Line& l : linesOf(picture, Qt::black))
            if (l.line.x1() == l.line.x2() && std::abs(l.line.length() - 13) < 0.6 && l.line.y1() < kCentre)
                ticks.push_back(l.line.x1());
        ASSERT_EQ(ticks.size(), c.labels.size()) << c.name;
        for (size_t i = 0; i < ticks.size(); ++i)
            EXPECT_NEAR(ticks[i], pxX(c.tickStepCm * static_cast<double>(i + 1)), 0.01) << c.name;
    }
}

TEST_F(SeismogramPlot, AmplitudeLabelsInMillivoltsOrMicrovolts) {
    struct Case {
        float gain;
        int deviation;  // counts either side of the mean
        std::string top, bottom, unit;
    };
    // The frame stands for 1.15 x the peak, rounded to two digits: 10 counts
    // at gain 1 are 254 mV (250 once rounded), framed at 290 mV.
    for (const Case& c : {Case{1, 10, "290", "-290", "[mV]"}, Case{80, 10, "3.7", "-3.7", "[mV]"},
                          Case{1000, 10, "290", "-290", "[\xC2\xB5V]"}, Case{80, 0, "1.2", "-1.2", "[\xC2\xB5V]"}}) {
        const auto g = [&](int i) { return i == 40 ? c.deviation : i == 60 ? -c.deviation : 0; };
        cls_SEISMOGRAM s = record(100, 100, g, g);
        s.Gain(c.gain);
        s.calcMeansAndVoltage();
        draw(s, {false});
        const auto texts = picture.textStrings();
        EXPECT_EQ(count(texts, c.top), 1) << c.gain;
        EXPECT_EQ(count(texts, c.bottom), 1) << c.gain;
        EXPECT_EQ(count(texts, "0"), 1) << c.gain;
        EXPECT_EQ(count(texts, c.unit), 1) << c.gain;
    }
}

// However much taller than the strip a picture is (the previews of the
// filtering dialog), the amplitude labels and their unit start inside it.
TEST_F(SeismogramPlot, AmplitudeLabelsAndTheirUnitStayInsideTallPictures) {
    const auto g = [](int i) { return i == 40 ? 10 : i == 60 ? -10 : 0; };
    cls_SEISMOGRAM s = record(100, 100, g, g);
    s.Gain(1);
    s.calcMeansAndVoltage();
    for (const QSize size : {QSize(790, 250), QSize(450, 230), QSize(300, 300), QSize(240, 76)}) {
        RecordingPaintDevice tall(size.width(), size.height());
        DrawSismograms::drawSeismogram(tall, s, {false});
        int seen = 0;
        for (const auto& t : tall.texts) {
            if (t.text != "[mV]" && t.text != "290" && t.text != "-290") continue;
            ++seen;
            EXPECT_GE(t.origin.x(), 0) << t.text << " in " << size.width() << " x " << size.height();
        }
        EXPECT_EQ(seen, 3) << size.width() << " x " << size.height();
    }
}

TEST_F(SeismogramPlot, TheWindowBoxNeedsAProcessedViewAWindowAndARecordThatIsNoNoise) {
    struct Case {
        const char* name;
        int16_t trigger;
        const char* elab;
        Flags flags;
        bool box;
    };
    const std::vector<Case> cases = {
        {"given limits", 1, "6;2,300,500;-1", {}, true},
        {"automatic shear-wave window", 1, "6;4;0,0", {}, true},
        {"a noise record", 2, "6;2,300,500;-1", {}, false},
        {"the whole trace (0)", 1, "6;0;-1", {}, false},
        {"the whole trace (1)", 1, "6;1;-1", {}, false},
        {"raw view", 1, "6;2,300,500;-1", {false}, false},
        {"window not allowed", 1, "6;2,300,500;-1", {true, false, false}, false},
        {"aligned view", 1, "6;2,300,500;-1", {true, false, true, true}, false},
    };
    for (const Case& c : cases) {
        cls_SEISMOGRAM s = SeismicTest::delayedWavelet(1000, 100, 20);
        s.intTypeTrig = c.trigger;
        ASSERT_TRUE(s.set_elabString(c.elab));
        ASSERT_TRUE(s.evalV());
        draw(s, c.flags);
        int dotted = 0;
        for (const Line& l : picture.lines) dotted += l.style == Qt::DotLine;
        EXPECT_EQ(dotted, c.box ? 4 : 0) << c.name;
    }

    // The box spans the window core, between the extreme filtered deviations.
    cls_SEISMOGRAM s = SeismicTest::delayedWavelet(1000, 100, 20);
    ASSERT_TRUE(s.set_elabString("6;2,300,500;-1"));
    ASSERT_TRUE(s.evalV());
    draw(s);
    std::vector<QLineF> box;
    for (const Line& l : picture.lines)
        if (l.style == Qt::DotLine) box.push_back(l.line);
    const double scaleY = plot.scaleY;
    EXPECT_NEAR(scaleY, 2.3 * s.K4mV() / (2 * std::max(0.001f, s.maxmVf()) * 1.15), 1e-6 * scaleY);
    ASSERT_EQ(box.size(), 4u);
    EXPECT_NEAR(box[0].x1(), pxX(300 * 0.1 * 0.07), 0.01);
    EXPECT_NEAR(box[1].x1(), pxX(500 * 0.1 * 0.07), 0.01);
    EXPECT_NEAR(box[2].y1(), pxY(-s.maxGf() * scaleY), 0.01);
    EXPECT_NEAR(box[3].y1(), pxY(-s.minGf() * scaleY), 0.01);
    EXPECT_EQ(box[0].p1(), box[3].p1());
    EXPECT_EQ(box[1].p2(), box[2].p2());
}

TEST_F(SeismogramPlot, ReceiverTwoIsCutExactlyAtTheFrameInEveryView) {
    // 70 samples every 0.1 ms, channel 2 a ramp; its sampling delay of 0.25 ms
    // pushes its last samples past the 7 ms of the raw and processed views. In
    // the aligned view a delay of 1 ms moves it 0.75 ms to the left.
    struct Case {
        const char* name;
        Flags flags;
        bool rightEdge;
    };
    for (const Case& c : {Case{"raw", {false}, true}, Case{"processed", {}, true},
                          Case{"window core", {true, true, false}, true},
                          Case{"aligned", {true, false, false, true}, false}}) {
        cls_SEISMOGRAM s = record(
            70, 100, [](int i) { return i % 7; }, [](int i) { return i - 35; });
        s.sngDelayCh2 = 250;
        ASSERT_TRUE(s.set_elabString("6;0;3,1"));
        ASSERT_TRUE(s.evalV());
        ASSERT_FLOAT_EQ(s.DeltaT(), 1.0f);
        draw(s, c.flags);
        const auto receiver2 = linesOf(picture, kRed);
        ASSERT_FALSE(receiver2.empty()) << c.name;
        double left = 1e9, right = -1e9;
        for (const Line& l : receiver2) {
            left = std::min({left, l.line.x1(), l.line.x2()});
            right = std::max({right, l.line.x1(), l.line.x2()});
        }
        const auto& s2 = plot.trace2;
        const double off = plot.traceOffset2, scaleY = plot.scaleY;
        if (c.rightEdge) {
            EXPECT_NEAR(right, pxX(7), 0.001) << c.name;
            EXPECT_GE(left, pxX(0.25 * plot.scaleX) - 0.01) << c.name;
            // The last segment ends half-way between the two samples around
            // the edge: the edge lies 0.05 ms after the earlier one.
            const size_t last = static_cast<size_t>(std::floor((plot.timeEnd - 0.25) / 0.1 + 1e-6));
            const double y =
                off - (s2[last] + (s2[last + 1] - s2[last]) * ((plot.timeEnd - 0.25 - 0.1 * last) / 0.1));
            EXPECT_NEAR(receiver2.back().line.y2(), pxY(y * scaleY), 0.01) << c.name;
        } else {
            EXPECT_NEAR(left, pxX(0), 0.001) << c.name;
            EXPECT_LT(right, pxX(7)) << c.name;
            // The first segment starts half-way between samples 7 and 8.
            const double y = off - (s2[7] + s2[8]) / 2;
            EXPECT_NEAR(receiver2.front().line.y1(), pxY(y * scaleY), 0.01) << c.name;
        }
        // Receiver 1 is never shifted.
        const auto receiver1 = linesOf(picture, kBlue);
        ASSERT_FALSE(receiver1.empty());
        EXPECT_DOUBLE_EQ(receiver1.front().line.x1(), pxX(0)) << c.name;
    }
}

TEST_F(SeismogramPlot, ARecordWithoutSamplesDrawsTheFrameAlone) {
    for (const Flags& f : {Flags{false}, Flags{}, Flags{true, true}, Flags{true, false, false, true}}) {
        draw(cls_SEISMOGRAM(), f);
        EXPECT_TRUE(picture.texts.empty());
        ASSERT_EQ(picture.lines.size(), 1u);  // the zero line
        EXPECT_EQ(picture.lines[0].line, QLineF(pxX(0), pxY(0), pxX(7), pxY(0)));
        int frames = 0;
        for (const auto& r : picture.rects)
            if (r.penStyle != Qt::NoPen) {
                ++frames;
                EXPECT_EQ(r.rect, QRectF(QPointF(pxX(0), pxY(-1.15)), QPointF(pxX(7), pxY(1.15))));
            }
        EXPECT_EQ(frames, 1);
    }
}

TEST_F(SeismogramPlot, TraceColoursFollowTheWaveAndWidthsAreAlwaysOne) {
    struct Case {
        int16_t wave;
        QColor first, second;
    };
    for (const Case& c : {Case{0, kBlue, kRed}, Case{1, kNavy, kMagenta}}) {
        cls_SEISMOGRAM s = SeismicTest::delayedWavelet(200, 100, 5);
        s.intWaveType(c.wave);
        draw(s, {false});
        const auto one = linesOf(picture, c.first), two = linesOf(picture, c.second);
        EXPECT_EQ(one.size(), 199u) << c.wave;
        EXPECT_EQ(two.size(), 199u) << c.wave;
        // Width 1 times the factor sqrt(11850 x 3750 twips) / 6000 + 1 = 2.11.
        for (const auto* lines : {&one, &two})
            for (const Line& l : *lines) EXPECT_EQ(l.width, 2);
    }
    // A sample above the zero level is drawn above the centre line.
    cls_SEISMOGRAM s = record(
        3, 100, [](int i) { return i == 1 ? 30 : 0; }, [](int) { return 0; });
    draw(s, {false});
    const auto one = linesOf(picture, kBlue);
    ASSERT_EQ(one.size(), 2u);
    EXPECT_LT(one[0].line.y2(), one[0].line.y1());
}

TEST_F(SeismogramPlot, APictureShowsTheFinishedPlot) {
    QImage image(790, 250, QImage::Format_RGB32);
    image.fill(Qt::green);
    cls_SEISMOGRAM s = SeismicTest::delayedWavelet(1000, 100, 20);
    DrawSismograms::drawSeismogram(image, s, Flags{false});
    // Painting has ended: the image can be read and shows a white strip with
    // the black frame.
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(static_cast<int>(pxX(3.5)), static_cast<int>(pxY(-1.15))), qRgb(0, 0, 0));
}
