/*
 * Checks the page layouts that several plots derive from a picture's size in twips: margins, plot
 * area, line width factor and back colour. The results page is also applied to a real canvas, to
 * see the scale and origin that come out.
 */
#include "canvas/CanvasLayouts.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "support/TestSupport.h"

using namespace DrawPictureBox;

namespace {
class CanvasLayouts : public ZelkTest {};
}  // namespace

TEST_F(CanvasLayouts, TheResultsPageSpansItsPictureWidth) {
    // A 1320 x 900 pixel picture: 19800 x 13500 twips.
    const PageCanvas page = resultsPageCanvas(19800, 13500, 0, 16777215);
    EXPECT_FLOAT_EQ(page.lineWidthFactor, static_cast<float>(std::sqrt(19800.0 * 13500) / 10000 + 1));
    QImage image(1320, 900, QImage::Format_RGB32);
    Canvas cv;
    // The layout has to be in place before the picture is attached, because attaching works out
    // scale and origin from it.
    applyCanvas(cv, page);
    // 3780 dots a metre is 96 an inch, so a pixel is 15 twips and 1320 pixels give the 19800.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    ASSERT_TRUE(cv.attachPicture(image));
    EXPECT_FLOAT_EQ(cv.getScaleX(), 19800 / (0.188f + 26.5f + 0.188f));
    EXPECT_FLOAT_EQ(cv.getOriginX(), 0.188f * cv.getScaleX());
    // The top margin is converted with the scale across, about 736.7 twips a unit, giving about
    // 297.
    EXPECT_FLOAT_EQ(cv.getOriginY(), 0.4032f * cv.getScaleX());
    cv.releasePicture();  // before the image goes
}

TEST_F(CanvasLayouts, PagesOfTheOtherPlots) {
    const PageCanvas strip = seismogramStripCanvas(6000, 6000);
    EXPECT_FLOAT_EQ(strip.lineWidthFactor, 2);
    EXPECT_EQ(strip.layout.alignV, "C");

    const PageCanvas stacked = stackedTracesCanvas(20000, 10000);
    EXPECT_FLOAT_EQ(stacked.layout.marginLeft, 3600);
    EXPECT_FLOAT_EQ(stacked.layout.marginTop, 700);
    EXPECT_FLOAT_EQ(stacked.layout.marginRight, 500);
    // Margins and plot add up to the 20000 given, so one unit is one twip across.
    EXPECT_FLOAT_EQ(stacked.layout.plotWidth, 20000 - 3600 - 500);
    EXPECT_FLOAT_EQ(stacked.layout.plotHeight, 10000 - 1400);

    // The inclination profile has equal scales across and down.
    const PageCanvas incl = inclinationProfileCanvas(9000, 12000);
    const CanvasLayout& l = incl.layout;
    const float across = 9000 / (l.marginLeft + l.plotWidth + l.marginRight);
    const float down = 12000 / (l.marginTop + l.plotHeight + l.marginBottom);
    EXPECT_NEAR(across, down, 1e-3);
    // Red is the low byte and blue the high one: a light grey.
    EXPECT_EQ(incl.back, 240 + 256 * 240 + 65536 * 240);

    EXPECT_FLOAT_EQ(dissipationCanvas(100, 100).lineWidthFactor, 1.5f);
    EXPECT_FLOAT_EQ(dissipationCanvas(23 + 100, 20 + 50).layout.plotHeight, 50);
}
