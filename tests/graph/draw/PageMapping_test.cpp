// The results page canvas, its portrait mapping, the page primitives and the
// two page entries.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <limits>

#include "PageFixture.h"
#include "graph/draw/DrawZELK.h"

using namespace DrawZELK;

namespace {
// Checks how page coordinates in centimetres become shapes and pixels on the results canvas. Once
// a canvas is attached to an image, the page primitives turn or pass through their coordinates
// according to the graph type, and the recorder keeps what reaches the drawing layer. Setup is
// paired with releasePicture before pixels are read or another picture is set up. The later tests
// run the two page entries whole and compare shapes or pixels.
bool sameShapes(const std::vector<PageRecorder::Shape>& a, const std::vector<PageRecorder::Shape>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto &s = a[i], &t = b[i];
        // Order counts and the floats must match exactly, which suits two recordings of the same
        // drawing code. Pen width, line style, alignment and escapement are not compared.
        if (s.kind != t.kind || s.x1 != t.x1 || s.y1 != t.y1 || s.x2 != t.x2 || s.y2 != t.y2 ||
            s.text != t.text || s.color != t.color || s.font.height != t.font.height ||
            s.font.width != t.font.width)
            return false;
    }
    return true;
}

using PageCanvasTest = PageTest;

TEST_F(PageCanvasTest, TheWholePageFitsAnyPictureWithPensGrowingWithItsArea) {
    // 15000 x 10000 twips (144 dots per inch): a width factor of about 2.22.
    QImage picture(1500, 1000, QImage::Format_RGB32);
    picture.setDotsPerMeterX(5669);
    picture.setDotsPerMeterY(5669);
    ASSERT_TRUE(setupResultsPage(cv, picture, *options));
    EXPECT_NEAR(cv.lineWidthFactor, std::sqrt(15000.0 * 10000.0) / 10000 + 1, 1e-5);
    // 26.5 cm plus the side margins span the width; the top margin leaves room
    // for the page title.
    EXPECT_NEAR(cv.getScaleX(), 15000 / 26.876, 1e-2);
    EXPECT_NEAR(cv.getOriginX(), 0.188 * 15000 / 26.876, 1e-2);
    EXPECT_NEAR(cv.getOriginY(), 0.4032 * 15000 / 26.876, 1e-2);
    // The bottom margin equals the side margin, so the 18 cm of height end at 10000 - 104.9 =
    // 9895.1. That makes about 537.2 twips per centimetre down, not the 558.1 across.
    const float bottom = cv.getOriginY() + 18 * cv.getScaleY();
    EXPECT_NEAR(bottom, 10000 - 0.188 * 15000 / 26.876, 1e-1);
    cv.releasePicture();

    // A quarter of the area: the factor follows the root of it.
    QImage small(750, 500, QImage::Format_RGB32);
    small.setDotsPerMeterX(5669);
    small.setDotsPerMeterY(5669);
    ASSERT_TRUE(setupResultsPage(cv, small, *options));
    // The root is now 6123.7 and the factor 1.612: only the part above 1 halves.
    EXPECT_NEAR(cv.lineWidthFactor, std::sqrt(7500.0 * 5000.0) / 10000 + 1, 1e-5);
    cv.releasePicture();

    QImage empty;
    EXPECT_FALSE(setupResultsPage(cv, empty, *options));
}

TEST_F(PageCanvasTest, ThePageIsClearedInTheBackColourAndDrawnInTheForeColour) {
    options->lngBackColor = 65280;  // green
    options->lngForeColor = 255;    // red
    // Blue is neither page colour, so a pixel left uncleared would show. Pixel (2, 2) lies in the
    // margin, away from the shapes, which start at 1 cm.
    image.fill(Qt::blue);
    attach();
    pageBox(cv, 1, 1, 2, 2);
    pageLine(cv, 1, 1, 2, 2, 1, 0);
    pageText(cv, "A", 1, 1, true, "l");
    cv.releasePicture();
    EXPECT_EQ(image.pixel(2, 2), qRgb(0, 255, 0));
    for (const auto& s : rec.shapes) EXPECT_EQ(s.color, 255);
}

TEST_F(PageCanvasTest, SingleParameterPagesArePortraitPagesTurnedOntoTheCanvas) {
    // A portrait point (x, y) lands on the canvas at (23.8 - y, x). The box corner (2, 3) becomes
    // (20.8, 2) and (16, 23) becomes (0.8, 16), so x1 ends up larger than x2.
    options->graphType("S");
    attach();
    pageBox(cv, 2, 3, 16, 23);
    pageLine(cv, 1, 2, 3, 4, 1.5f, 0);
    pageDottedLine(cv, 1, 2, 3, 4);
    pagePoint(cv, 5, 6, 1);
    pageText(cv, "T", 5, 6, false, "c");
    cv.tickFontW = 7;
    cv.tickFontH = 22;
    pageTextSized(cv, "9", 5, 6, false, "r");
    const auto& s = rec.shapes;
    // Shapes are kept in call order: box, solid line, dotted line, point, text, sized text. The
    // indices below rely on it.
    ASSERT_EQ(s.size(), 6u);
    EXPECT_NEAR(s[0].x1, 20.8f, 1e-5);
    EXPECT_NEAR(s[0].y1, 2, 1e-5);
    EXPECT_NEAR(s[0].x2, 0.8f, 1e-5);
    EXPECT_NEAR(s[0].y2, 16, 1e-5);
    EXPECT_FLOAT_EQ(s[0].width, 1);
    for (int i : {1, 2}) {
        EXPECT_NEAR(s[i].x1, 21.8f, 1e-5);
        EXPECT_NEAR(s[i].y1, 1, 1e-5);
        EXPECT_NEAR(s[i].x2, 19.8f, 1e-5);
        EXPECT_NEAR(s[i].y2, 3, 1e-5);
    }
    EXPECT_FLOAT_EQ(s[1].width, 1.5f);
    EXPECT_EQ(s[2].style, 2);
    for (int i : {3, 4, 5}) {
        EXPECT_NEAR(s[i].x1, 17.8f, 1e-5);
        EXPECT_NEAR(s[i].y1, 5, 1e-5);
    }
    // The flag passes through: false reads normally on the upright page.
    EXPECT_FALSE(s[4].horizontal);
    EXPECT_EQ(s[4].font.escapement, -900);
    EXPECT_EQ(s[5].font.width, 7);
    EXPECT_EQ(s[5].font.height, 22);
    EXPECT_EQ(s[5].align, "r");

    // Landscape pages pass the coordinates through.
    rec.clear();
    // The canvas is not attached again, so the primitives must look up the graph type when they
    // draw.
    options->graphType("C");
    pageBox(cv, 2, 3, 16, 23);
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_FLOAT_EQ(rec.boxes()[0].x1, 2);
    EXPECT_FLOAT_EQ(rec.boxes()[0].y2, 23);
}

TEST_F(PageCanvasTest, PointsThatAreNotNumbersAreNotDrawn) {
    attach();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // One bad coordinate must drop the whole shape, and infinity counts as well as NaN.
    pageBox(cv, nan, 1, 2, 2);
    pageLine(cv, 1, 1, inf, 2, 1, 0);
    pageDottedLine(cv, 1, nan, 2, 2);
    pagePoint(cv, inf, 1, 1);
    pageText(cv, "x", 1, nan, true, "c");
    pageTextSized(cv, "x", nan, 1, true, "c");
    EXPECT_TRUE(rec.shapes.empty());
}

TEST_F(PageCanvasTest, APageWithoutBoxesShowsItsFrameHeaderAndLegendOnly) {
    options->isSuperimposed(true);
    for (const char* name : {"SDMT 1", "SDMT 2"}) {
        auto item = std::make_shared<cls_LegendItem>();
        item->filename = name;
        options->colLegend->push_back(item);
    }
    options->setGraphLegend();
    options->blnChangedGraph(true);
    ASSERT_TRUE(drawResultsGraph(image));
    EXPECT_FALSE(options->blnChangedGraph());
    // Copied before the recorder is cleared. The header must then be drawn before the legend,
    // because sameShapes compares position by position.
    const auto whole = rec.shapes;

    rec.clear();
    attach();
    drawHeaderBlock(cv);
    drawLegend(cv);
    EXPECT_TRUE(sameShapes(whole, rec.shapes));
    EXPECT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.texts("SDMT 2").size(), 1u);
}

TEST_F(PageCanvasTest, DrawingTheSamePageTwiceGivesTheSamePicture) {
    auto box = makeBox("M", 2, 12, 3, 15, 0, 12);
    box->scalaY = 2;
    addLine(*box, {1, 1.2f, 1.4f}, {{4, 6, 5}});
    Global::gGraphBoxes->push_back(box);
    ASSERT_TRUE(drawResultsGraph(image));
    const QImage first = image.copy();
    image.fill(Qt::red);
    ASSERT_TRUE(drawResultsGraph(image));
    EXPECT_EQ(image, first);

    Global::gGraphOptions.reset();
    EXPECT_FALSE(drawResultsGraph(image));
}

TEST_F(PageCanvasTest, TheDissipationPageHandsItsCanvasToItsParts) {
    options->lngBackColor = 65280;
    options->lngForeColor = 255;
    std::vector<std::string> order;
    DissipationPage page;
    page.header = [&](DrawPictureBox::Canvas& cv) {
        order.push_back("header");
        // 1075 pixels of 15 twips are 16125 twips, about 600 per centimetre, by the same width
        // rule as the results page.
        EXPECT_NEAR(cv.getScaleX(), 1075 * 15 / 26.876, 1e-2);
        cv.drawLine(0, 0, 1, 1, 1, 0);
    };
    page.results = [&](DrawPictureBox::Canvas&) { order.push_back("results"); };
    page.body = [&](DrawPictureBox::Canvas&) { order.push_back("body"); };
    ASSERT_TRUE(drawDissipationGraph(image, page, *options));
    EXPECT_EQ(order, (std::vector<std::string>{"header", "results", "body"}));
    ASSERT_EQ(rec.lines().size(), 1u);
    EXPECT_EQ(rec.lines()[0].color, 255);
    EXPECT_EQ(image.pixel(image.width() - 2, image.height() - 2), qRgb(0, 255, 0));

    // A page whose header, results and body are not given draws nothing.
    EXPECT_TRUE(drawDissipationGraph(image, DissipationPage{}, *options));
}
}  // namespace
