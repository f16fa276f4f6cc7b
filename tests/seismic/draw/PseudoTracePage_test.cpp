// The pseudo-interval trace page and the trace details page drawn on a
// recording device at 96 dots per inch (15 twips a pixel), with what the
// drawing layer was asked to draw (world units are twips on both pages).
#include "seismic/draw/PseudoTracePage.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <thread>

#include "canvas/DrawPictureBox.h"
#include "canvas/FontCache.h"
#include "seismic/TraceCurve.h"
#include "seismic/draw/DrawSismograms.h"
#include "seismic/pseudo/PseudoTestSupport.h"
#include "support/RecordingPaintDevice.h"

namespace {
using Shape = DrawPictureBox::DrawnShape;
using Kind = DrawPictureBox::DrawnShape::Kind;
constexpr int32_t kBlue = 0xFF0000, kRed = 0x0000FF, kGrey = 0x646464, kLightGrey = 0xC8C8C8;

int count(const std::vector<std::string>& texts, const std::string& t) {
    return static_cast<int>(std::count(texts.begin(), texts.end(), t));
}

// Records what the drawing layer draws while it lives.
class ShapeRecorder {
public:
    std::vector<Shape> shapes;
    ShapeRecorder() {
        DrawPictureBox::setDrawListener([this](const Shape& s) { shapes.push_back(s); });
    }
    ~ShapeRecorder() { DrawPictureBox::setDrawListener({}); }
    std::vector<Shape> lines(int32_t color) const {
        std::vector<Shape> out;
        for (const Shape& s : shapes)
            if (s.kind == Kind::Line && s.color == color && s.style == 0) out.push_back(s);
        return out;
    }
    const Shape* text(const std::string& t) const {
        for (const Shape& s : shapes)
            if (s.kind == Kind::Text && s.text == t) return &s;
        return nullptr;
    }
    bool anyStartsWith(const std::string& prefix) const {
        for (const Shape& s : shapes)
            if (s.kind == Kind::Text && s.text.rfind(prefix, 0) == 0) return true;
        return false;
    }
    void clear() { shapes.clear(); }
};
}  // namespace

class PseudoTracePage : public PseudoTest {
protected:
    void SetUp() override {
        PseudoTest::SetUp();
        DMTGlobal::initPseudoPageSettings();
        cls_SEISMOGRAM s = strike(1, 2.0f);
        s.sngDelayCh2 = 120;
        stored(s);
    }
    // A receiver item at depth z whose stack is strike 1 (or none).
    cls_VPseudo::Item item(int16_t canale, float z, float tArrival, bool selected = true) {
        auto it = pseudo.returnItemFromZ(z, canale);
        it->tArrival = tArrival;
        if (selected) it->strSelectedTraces("1");
        return it;
    }
    void window(int16_t canale, float tmin, float tmax) {
        pseudo.setTmin(canale, tmin);
        pseudo.setTmax(canale, tmax);
    }
    // Draws on a device of w x h pixels (15 twips each).
    void draw(int w, int h, int16_t canale = 1, int16_t first = 1, int16_t rows = 15) {
        device = std::make_unique<RecordingPaintDevice>(w, h);
        drawn = DrawSismograms::drawPseudoInterval(pseudo, canale, *device, first, rows);
    }
    std::unique_ptr<RecordingPaintDevice> device;
    DrawSismograms::TracePageDrawn drawn;  // of the last page
};

// About one time division for every 3000 twips of width beyond 7500, plus 6;
// the step is a round number of microseconds, labelled in ms; ticks and grid
// lines only inside the window.
TEST_F(PseudoTracePage, TimeAxisDivisionsFollowThePictureWidth) {
    item(1, 1.75f, 0);
    struct Case {
        int widthPx;  // x 15 twips
        float tmin, tmax;
        std::vector<std::string> labels;
        size_t inner;  // ticks strictly inside the window
    };
    const std::vector<Case> cases = {
        {600, 0, 6000, {"0", "1", "2", "3", "4", "5", "6"}, 5},            // 9000 twips: 6 divisions
        {700, 0, 8000, {"0", "2", "4", "6", "8"}, 3},                      // 7 divisions: 1143 -> 2000
        {900, 0, 8000, {"0", "1", "2", "3", "4", "5", "6", "7", "8"}, 7},  // 13500 twips: 8 -> 1000
        {600, -1000, 2000, {"-1.0", "-0.5", "0.0", "0.5", "1.0", "1.5", "2.0"}, 5},  // 500 us
        {600, -900, 1900, {"-0.5", "0.0", "0.5", "1.0", "1.5"}, 5},  // the first multiple after tmin
    };
    for (const Case& c : cases) {
        window(1, c.tmin, c.tmax);
        ShapeRecorder rec;
        draw(c.widthPx, 600);
        const auto texts = device->textStrings();
        for (const std::string& l : c.labels) EXPECT_EQ(count(texts, l), 2) << c.widthPx << " " << l;
        EXPECT_EQ(count(texts, "[ms]"), 1) << c.widthPx;
        size_t dotted = 0;
        for (const Shape& s : rec.shapes) dotted += s.kind == Kind::Line && s.style == 2;
        EXPECT_EQ(dotted, c.inner) << c.widthPx;
        // Ticks of plot width / 50 from the frame inwards, at (t - tmin) x S.
        const auto& l = drawn.layout;
        const float S = l.plotWidth / (c.tmax - c.tmin);
        const auto ticks = DrawSismograms::timeAxisTicks(c.tmin, c.tmax, c.widthPx * 15.0f);
        const float t1 =
            *std::find_if(ticks.times.begin(), ticks.times.end(), [&](float t) { return t > c.tmin; });
        bool found = false;
        for (const Shape& s : rec.lines(0))
            if (s.y1 == 0 && std::abs(s.y2 - l.plotWidth / 50) < 0.01f &&
                std::abs(s.x1 - (t1 - c.tmin) * S) < 0.01f)
                found = true;
        EXPECT_TRUE(found) << c.widthPx;
    }
}

// A window of (tmax - tmin) / n at most 0.5 us has a step below 1 us: no
// labels, ticks or unit; from just above it the step is 1 us.
TEST_F(PseudoTracePage, NoTimeAxisWhenTheStepIsUnderAMicrosecond) {
    item(1, 1.75f, 0);
    window(1, 0, 3);  // 6 divisions of 0.5 us
    draw(600, 600);
    EXPECT_EQ(count(device->textStrings(), "[ms]"), 0);
    EXPECT_EQ(count(device->textStrings(), "0.0"), 0);
    window(1, 0, 3.1f);
    draw(600, 600);
    EXPECT_EQ(count(device->textStrings(), "[ms]"), 1);
    EXPECT_EQ(count(device->textStrings(), "0.001"), 2);
    EXPECT_EQ(DrawSismograms::timeAxisTicks(0, 3.1f, 9000).step, 1.0f);
}

// Rows lower than 550 twips hold one label line; higher rows two, offset by
// 0.18 of the top margin (0.14 on pages of more rows than the screen's).
TEST_F(PseudoTracePage, RowLabelsByRowHeightAndRowsPerPage) {
    item(1, 1.25f, 912.5f);
    window(1, 0, 6000);
    struct Case {
        int heightPx;
        int16_t rows;
        bool oneLine;
        float offset;  // x top margin
    };
    for (const Case& c : {Case{400, 15, true, 0}, Case{700, 15, false, 0.18f}, Case{1400, 30, false, 0.14f},
                          Case{700, 30, true, 0}}) {
        ShapeRecorder rec;
        draw(600, c.heightPx, 1, 1, c.rows);
        const auto& l = drawn.layout;
        const float R = l.plotHeight / static_cast<float>(c.rows);
        ASSERT_EQ(R < 550, c.oneLine) << c.heightPx;
        const std::string both = "Z = 1.250   T* = 0.913";
        if (c.oneLine) {
            const Shape* s = rec.text(both);
            ASSERT_NE(s, nullptr) << c.heightPx;
            EXPECT_FLOAT_EQ(s->y1, 0.5f * R);
            EXPECT_FLOAT_EQ(s->x1, -0.5f * l.marginLeft);
        } else {
            EXPECT_EQ(rec.text(both), nullptr);
            const Shape* z = rec.text("Z = 1.250");
            const Shape* t = rec.text("T* = 0.913");
            ASSERT_TRUE(z && t) << c.heightPx;
            EXPECT_NEAR(z->y1, 0.5f * R - c.offset * l.marginTop, 0.01f) << c.heightPx;
            EXPECT_NEAR(t->y1, 0.5f * R + c.offset * l.marginTop, 0.01f) << c.heightPx;
            EXPECT_EQ(z->color, kGrey);
        }
        ASSERT_NE(rec.text("Z " + Strings::getString(5206) + " [m]"), nullptr);
        ASSERT_NE(rec.text("T* " + Strings::getString(5207) + " [ms]"), nullptr);
    }
}

// A row too low for two lines holds one, as high as the row allows without
// squeezing its letters into the label column: the face keeps its own width.
TEST_F(PseudoTracePage, OneLineLabelsKeepTheShapeOfTheirLetters) {
    item(1, 1.25f, 912.5f);
    window(1, 0, 6000);
    for (const int heightPx : {300, 400, 500}) {
        ShapeRecorder rec;
        draw(600, heightPx);
        const auto& l = drawn.layout;
        const float R = l.plotHeight / 15;
        ASSERT_LT(R, 550) << heightPx;
        const Shape* s = rec.text("Z = 1.250   T* = 0.913");
        ASSERT_NE(s, nullptr) << heightPx;
        const QFont& font = DrawPictureBox::FontCache::forThisThread().font(s->font);
        EXPECT_TRUE(font.stretch() == QFont::AnyStretch || font.stretch() == QFont::Unstretched)
            << heightPx << ": stretched to " << font.stretch() << "%";
        EXPECT_LE(static_cast<float>(s->font.height), R / 15 + 1) << heightPx;
        // Inside the label column.
        const auto at = std::find_if(device->texts.begin(), device->texts.end(),
                                     [](const auto& t) { return t.text == "Z = 1.250   T* = 0.913"; });
        ASSERT_NE(at, device->texts.end());
        EXPECT_GE(at->origin.x(), 0.1 * l.marginLeft / 15) << heightPx;
        EXPECT_EQ(s->color, kGrey);
    }
}

// The time labels are as wide as the first of them needs as it is drawn, in
// ms: a first label "-1" keeps its minus.
TEST_F(PseudoTracePage, TheTimeLabelsFitTheFirstLabelAsDrawn) {
    item(1, 1.25f, 912.5f);
    for (const float tmin : {-1000.0f, 0.0f}) {
        window(1, tmin, 9000);
        ShapeRecorder rec;
        draw(1333, 1917, 1, 1, 30);
        const Shape* first = rec.text(tmin < 0 ? "-1" : "0");
        ASSERT_NE(first, nullptr) << tmin;
        EXPECT_GE(first->font.width, std::round(static_cast<float>(first->font.height) / 3) - 1) << tmin;
    }
}

// Items without selected traces take no row: the next item moves up, and
// the row map gives each row's item; rows not drawn map to 0.
TEST_F(PseudoTracePage, RowMapSkipsItemsWithoutSelectedTraces) {
    item(1, 1.0f, 0);
    item(1, 1.5f, 0, false);
    item(1, 2.0f, 0);
    item(1, 2.5f, 0);
    ShapeRecorder rec;
    draw(600, 700);
    EXPECT_EQ(drawn.plotMap, (std::vector<int16_t>{1, 3, 4, 0}));
    const float R = drawn.layout.plotHeight / 15;
    const Shape* second = rec.text("Z = 2.000");
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(second->y1, 1.5f * R - 0.18f * drawn.layout.marginTop, 0.01f);
    EXPECT_EQ(rec.text("Z = 1.500"), nullptr);

    draw(600, 700, 1, 2, 2);  // items 2 and 3 on a page of two rows
    EXPECT_EQ(drawn.plotMap, (std::vector<int16_t>{3, 0}));
    draw(600, 700, 1, 2, 15);
    EXPECT_EQ(drawn.plotMap, (std::vector<int16_t>{3, 4, 0}));
}

// The arrival mark stands at the arrival when it lies in the window, in the
// receiver's colour and without the receiver-2 delay, which moves the trace.
TEST_F(PseudoTracePage, ArrivalMarksAndTraces) {
    struct Case {
        int16_t canale;
        float arrival;
        bool mark;
    };
    for (const Case& c :
         {Case{1, 15000, true}, Case{1, 0, false}, Case{1, 60000, false}, Case{2, 15000, true}}) {
        pseudo = cls_VPseudo();
        pseudo.strSeismogramFolder = vertical / "VP_1";
        item(c.canale, 2.0f, c.arrival);
        window(c.canale, 10000, 30000);
        ShapeRecorder rec;
        draw(800, 700, c.canale);
        const int32_t colour = c.canale == 1 ? kBlue : kRed;
        const auto lines = rec.lines(colour);
        const auto& l = drawn.layout;
        const float S = l.plotWidth / 20000, R = l.plotHeight / 15;
        const auto mark = std::find_if(lines.begin(), lines.end(), [&](const Shape& s) {
            return s.x1 == s.x2 && std::abs(s.y1 - (0.5f * R - R / 8)) < 0.01f;
        });
        EXPECT_EQ(mark != lines.end(), c.mark) << c.canale << " " << c.arrival;
        if (c.mark) {
            EXPECT_FLOAT_EQ(mark->x1, (c.arrival - 10000) * S);
            EXPECT_FLOAT_EQ(mark->y2, 0.5f * R + R / 8);
        }
        // The trace: a segment per sample pair in the window, inside its row.
        cls_SEISMOGRAM stack =
            pseudo.collectionCanale(c.canale)->front()->returnStackedSeismogram(pseudo.strSeismogramFolder);
        const size_t segments = lines.size() - (c.mark ? 1 : 0);
        EXPECT_EQ(segments,
                  static_cast<size_t>(stack.returnIndexTvec(30000) - stack.returnIndexTvec(10000) - 1));
        const float shift = c.canale == 2 ? stack.sngDelayCh2 : 0.0f;
        EXPECT_FLOAT_EQ(lines.front().x1, (stack.vTi(stack.returnIndexTvec(10000)) - 10000 + shift) * S);
        for (const Shape& s : lines) EXPECT_TRUE(s.y1 > 0 && s.y1 < R && s.y2 > 0 && s.y2 < R);
        // Rows: a separator and a zero line.
        EXPECT_EQ(rec.lines(kLightGrey).size(), 1u);
    }
}

// A strongly enlarged trace leaves its row: those segments are left out
// whole, with the receiver's filter or without one.
TEST_F(PseudoTracePage, EnlargedTracesShowGaps) {
    item(1, 2.0f, 0);
    window(1, 10000, 30000);
    ShapeRecorder rec;
    draw(800, 700);
    const size_t whole = rec.lines(kBlue).size();
    pseudo.setScaleA(1, 0.05f);
    pseudo.setFilterCode(1, 6);
    rec.clear();
    draw(800, 700);
    EXPECT_LT(rec.lines(kBlue).size(), whole);
    EXPECT_GT(rec.lines(kBlue).size(), 0u);
    pseudo.setFilterCode(1, 5);
    rec.clear();
    draw(800, 700);
    EXPECT_LT(rec.lines(kBlue).size(), whole);
    EXPECT_GT(rec.lines(kBlue).size(), 0u);
}

// A receiver without items, or with items none of which has selected
// traces, shows frame, axis, titles and label column only.
TEST_F(PseudoTracePage, APageWithoutDrawnRows) {
    item(1, 2.0f, 1000, false);
    window(1, 0, 6000);
    ShapeRecorder rec;
    draw(600, 600);
    EXPECT_EQ(drawn.plotMap, (std::vector<int16_t>{0}));
    EXPECT_TRUE(rec.lines(kBlue).empty());
    EXPECT_FALSE(rec.anyStartsWith("Z = "));
    EXPECT_NE(rec.text("[ms]"), nullptr);
    draw(600, 600, 2);
    EXPECT_TRUE(drawn.plotMap.empty());
    // A window without length has no time scale: no axis, no traces.
    item(1, 2.5f, 1000);
    window(1, 5000, 5000);
    rec.clear();
    draw(600, 600);
    EXPECT_EQ(rec.text("[ms]"), nullptr);
    EXPECT_TRUE(rec.lines(kBlue).empty());
    EXPECT_TRUE(rec.anyStartsWith("Z = 2.500"));
}

// A page read once is drawn the same every time, also on two threads at
// once, whatever happens to the test and its files meanwhile: the drawing
// takes nothing but the page. A file that cannot be read is reported once,
// when the page is read, and never when it is drawn.
TEST_F(PseudoTracePage, APageReadOnceDrawsTheSameAnywhereAndReportsOnlyWhenRead) {
    item(1, 1.0f, 12000);
    item(1, 1.5f, 14000)->strSelectedTraces("7");  // no such file
    item(1, 2.0f, 16000);
    window(1, 10000, 30000);
    const DrawSismograms::TracePage page = DrawSismograms::readTracePage(pseudo, 1, 1, 30);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find("7.zlk"), std::string::npos) << prompter.shown[0].text;
    ASSERT_EQ(page.rows.size(), 3u);
    EXPECT_EQ(page.positions, 3u);
    EXPECT_TRUE(page.smallLettering);
    EXPECT_TRUE(page.rows[0].stack && page.rows[2].stack);
    EXPECT_FALSE(page.rows[1].stack);
    EXPECT_EQ(page.rows[1].position, 2);
    EXPECT_FLOAT_EQ(page.rows[1].tArrival, 14000);

    const auto drawn = [&page] {
        QImage image(800, 1000, QImage::Format_RGB32);
        image.fill(Qt::black);
        DrawSismograms::drawTracePage(page, image);
        return image;
    };
    const QImage first = drawn();
    // Receiver 1's traces and marks are blue.
    bool blue = false;
    for (int y = 0; y < first.height() && !blue; ++y)
        for (int x = 0; x < first.width() && !blue; ++x) blue = first.pixel(x, y) == qRgb(0, 0, 255);
    EXPECT_TRUE(blue);

    // The test and its files change after reading: the page drawn does not.
    prompter.shown.clear();
    pseudo.setFilterCode(1, 6);
    pseudo.setTmax(1, 20000);
    pseudo.collectionCanale(1)->front()->tArrival = 25000;
    std::filesystem::remove(pseudo.strSeismogramFolder / "1.zlk");
    EXPECT_TRUE(drawn() == first);
    QImage a, b;
    std::thread one([&] { a = drawn(); });
    std::thread two([&] { b = drawn(); });
    one.join();
    two.join();
    EXPECT_TRUE(a == first);
    EXPECT_TRUE(b == first);
    EXPECT_TRUE(prompter.shown.empty());
}

// Reading a page takes only the items of its rows: no file of an item on
// another page is read, and each page reports its own unreadable files.
TEST_F(PseudoTracePage, EachPageReadsAndReportsItsOwnItems) {
    item(1, 1.0f, 0)->strSelectedTraces("7");
    item(1, 1.5f, 0, false);
    item(1, 2.0f, 0)->strSelectedTraces("8");
    const auto page1 = DrawSismograms::readTracePage(pseudo, 1, 1, 2);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find("7.zlk"), std::string::npos);
    EXPECT_EQ(page1.rows.size(), 1u);  // the item without selected traces takes no row
    const auto page2 = DrawSismograms::readTracePage(pseudo, 1, 3, 2);
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_NE(prompter.shown[1].text.find("8.zlk"), std::string::npos);
    EXPECT_EQ(page2.positions, 1u);
    ASSERT_EQ(page2.rows.size(), 1u);
    EXPECT_EQ(page2.rows[0].position, 3);
    EXPECT_FALSE(page2.smallLettering);
}

// ---- Trace details ----

class TraceDetailPage : public ZelkTest {
protected:
    void SetUp() override {
        ZelkTest::SetUp();
        useShippedEnglish();
        // A ramp sampled every 100 us from 0: the trace goes 0, 1, 2, ... around 50.
        for (int k = 0; k < 3; ++k) {
            TraceCurve c;
            for (int i = 0; i < 101; ++i) {
                c.vT.push_back(static_cast<float>(i * 100 + (k == 1 ? 50 : 0)));
                c.vA.push_back(static_cast<float>(i));
            }
            c.media = 50;
            c.maxAbs = 50;
            DMTGlobal::gTraceStats[static_cast<size_t>(k)] = c;
        }
    }
    void TearDown() override {
        DMTGlobal::gTraceStats = {};
        ZelkTest::TearDown();
    }
    std::unique_ptr<RecordingPaintDevice> device;
    void draw(const DrawSismograms::TraceDetailView& v, int w = 700, int h = 600) {
        device = std::make_unique<RecordingPaintDevice>(w, h);
        DrawSismograms::drawTraceDetails(*device, v);
    }
};

// Tmin 0, Tmax 6000 us on a picture 10500 twips wide: 7 divisions, a step of
// 1000 us, labels 0 to 6 ms and ticks at 1 to 5 only.
TEST_F(TraceDetailPage, TimeAxisAndBandTitles) {
    ShapeRecorder rec;
    draw({1, 0, 6000, 1, 0, 0});
    const auto texts = device->textStrings();
    for (const char* l : {"0", "1", "2", "3", "4", "5", "6"}) EXPECT_EQ(count(texts, l), 2) << l;
    size_t dotted = 0;
    for (const Shape& s : rec.shapes) dotted += s.kind == Kind::Line && s.style == 2;
    EXPECT_EQ(dotted, 5u);
    for (int16_t n : {5209, 5210})
        EXPECT_EQ(count(texts, Strings::getString(n) + (n == 5209 ? ": A(t)" : ": A'(t)")), 1);
    EXPECT_EQ(count(texts, Strings::getString(5211) + ": A''(t)"), 1);
    // No pick: no grey line and no ticks on the curves.
    EXPECT_TRUE(rec.lines(kLightGrey).empty());
}

// The pick: a light grey line across the plot and a tick on each curve at
// the arrival, without the receiver-2 delay that moves the curves.
TEST_F(TraceDetailPage, ArrivalLineAndTicksAndTheReceiverTwoDelay) {
    for (int16_t channel : {1, 2}) {
        ShapeRecorder rec;
        draw({channel, 0, 10000, 1, 3000, 250});
        const float W = 700 * 15, H = 600 * 15, xs = W / 10000;
        const auto grey = rec.lines(kLightGrey);
        ASSERT_EQ(grey.size(), 1u);
        EXPECT_FLOAT_EQ(grey[0].x1, 3000 * xs);
        EXPECT_EQ(grey[0].y1, 0);
        EXPECT_EQ(grey[0].y2, H);
        const auto lines = rec.lines(channel == 1 ? kBlue : kRed);
        int ticks = 0;
        for (const Shape& s : lines)
            if (s.x1 == s.x2 && s.x1 == 3000 * xs && std::abs((s.y2 - s.y1) - H / 12) < 0.1f) ++ticks;
        EXPECT_EQ(ticks, 3) << channel;
        const float shift = channel == 2 ? 250 * xs : 0;
        EXPECT_NEAR(lines.front().x1, shift, 0.01f) << channel;
    }
}

// A smaller scale draws the curves larger, clipped to their band; a time
// window without length draws the frame and titles alone.
TEST_F(TraceDetailPage, ScaleClipsToTheBandAndEqualLimitsDrawNoCurve) {
    for (float scale : {1.0f, 0.5f}) {
        ShapeRecorder rec;
        draw({1, 0, 10000, scale, 0, 0});
        const float H = 600 * 15;
        float top = 1e9f, bottom = -1e9f;
        for (const Shape& s : rec.lines(kBlue))
            if (std::max(s.y1, s.y2) <= H / 3 + 0.01f) {
                top = std::min({top, s.y1, s.y2});
                bottom = std::max({bottom, s.y1, s.y2});
            }
        const float c = H / 6, half = 0.45f * H / 3;
        if (scale == 1.0f) {
            EXPECT_NEAR(top, c - half, 1);
            EXPECT_NEAR(bottom, c + half * 50 / 50, 1);
        } else {
            EXPECT_NEAR(top, 0, 0.01f);  // cut at the band's top
            EXPECT_NEAR(bottom, H / 3, 0.01f);
        }
    }
    ShapeRecorder rec;
    draw({1, 5000, 5000, 1, 5000, 0});
    EXPECT_TRUE(rec.lines(kBlue).empty());
    EXPECT_EQ(count(device->textStrings(), "5"), 0);
}
