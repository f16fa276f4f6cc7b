#include "canvas/DrawPictureBox.h"

#include <gtest/gtest.h>

#include <QImage>

#include "base/Strings.h"
#include "support/TestSupport.h"

using namespace DrawPictureBox;

namespace {
constexpr int32_t kRed = 255;
constexpr int32_t kBlue = 16711680;

// A 1000 x 700 pixel image at 96 dots per inch (15 twips a pixel) showing a
// page of 10 x 7 world units: 1 unit margins around an 8 x 5 plot area, so one
// world unit is 1500 twips, 100 pixels.
class Canvas : public ZelkTest {
protected:
    QImage image{1000, 700, QImage::Format_RGB32};

    void SetUp() override {
        ZelkTest::SetUp();
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        gCanvasLayout = {1, 1, 1, 1, 8, 5, "L", "T"};
        gCanvasLineWidthFactor = 1;
        gCanvasFont = CanvasFont();
        ASSERT_TRUE(attachPicture(image));
        setColors(0, 16777215);
        setPenColor(kRed);
    }
    void TearDown() override {
        releasePicture();
        ZelkTest::TearDown();
    }

    // Bounding box of the pixels that are not white.
    QRect inked() {
        releasePicture();
        int left = image.width(), top = image.height(), right = -1, bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    }
    int inkedInColumn(int x) {
        releasePicture();
        int n = 0;
        for (int y = 0; y < image.height(); ++y) n += image.pixel(x, y) != qRgb(255, 255, 255);
        return n;
    }
};
}  // namespace

TEST_F(Canvas, TheLayoutMapsWorldToSurfaceExactly) {
    EXPECT_FLOAT_EQ(tppX(), 15);
    EXPECT_FLOAT_EQ(getOriginX(), 1500);
    EXPECT_FLOAT_EQ(getOriginY(), 1500);
    EXPECT_FLOAT_EQ(getScaleX(), 1500);
    EXPECT_FLOAT_EQ(getScaleY(), 1500);

    gCanvasLayout.alignH = "C";
    gCanvasLayout.alignV = "C";
    ASSERT_TRUE(attachPicture(image));
    EXPECT_FLOAT_EQ(getOriginX(), 7500);
    EXPECT_FLOAT_EQ(getOriginY(), 5250);
    gCanvasLayout.alignH = "R";
    gCanvasLayout.alignV = "x";  // not a letter of the layout: keeps the last origin
    ASSERT_TRUE(attachPicture(image));
    EXPECT_FLOAT_EQ(getOriginX(), 13500);
    EXPECT_FLOAT_EQ(getOriginY(), 5250);
    gCanvasLayout.alignV = "B";
    ASSERT_TRUE(attachPicture(image));
    EXPECT_FLOAT_EQ(getOriginY(), 9000);

    // A picture of another aspect ratio stretches the height only.
    QImage tall(1000, 1400, QImage::Format_RGB32);
    tall.setDotsPerMeterX(3780);
    tall.setDotsPerMeterY(3780);
    gCanvasLayout = {1, 1, 1, 1, 8, 5, "L", "T"};
    ASSERT_TRUE(attachPicture(tall));
    EXPECT_FLOAT_EQ(getScaleX(), 1500);
    EXPECT_FLOAT_EQ(getScaleY(), (21000.0f - 1500 - 1500) / 5);
    releasePicture();

    gCanvasLayout.plotHeight = 0;
    EXPECT_FALSE(attachPicture(image));
}

TEST_F(Canvas, LinesLandWhereTheWorldSays) {
    drawLine(0, 1, 8, 1, 1, 0);  // y = 1 unit below the plot top: pixel row 200
    releasePicture();
    EXPECT_EQ(image.pixel(500, 200), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(500, 203), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(99, 200), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(101, 200), qRgb(255, 0, 0));
    EXPECT_EQ(inked(), QRect(QPoint(100, 200), QPoint(899, 200)));
}

TEST_F(Canvas, PenWidthsRoundHalvesToEven) {
    struct Case {
        float factor, width;
        int16_t style;
        int pixels;
    };
    for (const Case c :
         {Case{1, 0.5f, 0, 1}, {1, 2.5f, 0, 2}, {1, 3.5f, 0, 4}, {2, 3, 0, 6}, {1, 7, 1, 1}, {1, 7, 3, 1}}) {
        ASSERT_TRUE(attachPicture(image));
        gCanvasLineWidthFactor = c.factor;
        drawLine(0, 2, 8, 2, c.width, c.style);
        // A dashed line may leave a gap in one column: look at a few.
        int widest = 0;
        for (int x = 300; x < 340; ++x) widest = std::max(widest, inkedInColumn(x));
        EXPECT_EQ(widest, c.pixels) << c.factor << " x " << c.width << " style " << c.style;
    }
}

TEST_F(Canvas, BoxesAreOutlinesInTheForeColour) {
    setForeColor(kBlue);
    drawBox(0, 0, 2, 1, 1);
    releasePicture();
    EXPECT_EQ(image.pixel(100, 150), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(300, 150), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(200, 100), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(200, 200), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(200, 150), qRgb(255, 255, 255));
}

TEST_F(Canvas, PointsAreRoundDotsOfTheirSize) {
    drawPoint(4, 2, 1);  // 2.4 rounds to 2 pixels
    QRect dot = inked();
    EXPECT_LE(dot.width(), 3);
    EXPECT_GE(dot.width(), 1);
    EXPECT_NEAR(dot.center().x(), 500, 1);
    EXPECT_NEAR(dot.center().y(), 300, 1);

    ASSERT_TRUE(attachPicture(image));
    drawPoint(4, 2, 5);  // 12 pixels across
    dot = inked();
    EXPECT_NEAR(dot.width(), 12, 1);
    EXPECT_NEAR(dot.height(), 12, 1);
    releasePicture();
    EXPECT_EQ(image.pixel(500, 300), qRgb(255, 0, 0));

    ASSERT_TRUE(attachPicture(image));
    drawPoint(4, 2, 0.1f);  // rounds to 0: still marks its pixel
    EXPECT_EQ(inked().width(), 1);
}

TEST_F(Canvas, TextsAreCentredAcrossAndAlignedAlongTheirDirection) {
    drawTextSized("WWWW", 4, 2, true, "l", 10, 30, 600);
    QRect text = inked();
    EXPECT_NEAR(text.left(), 500, 3);
    EXPECT_NEAR(text.center().y(), 300, 6);
    EXPECT_GT(text.width(), 20);

    ASSERT_TRUE(attachPicture(image));
    drawText("WWWW", 4, 2, true, "r", 600);
    text = inked();
    EXPECT_NEAR(text.right(), 500, 3);

    ASSERT_TRUE(attachPicture(image));
    drawText("WWWW", 4, 2, true, "c", 600);
    text = inked();
    EXPECT_NEAR(text.center().x(), 500, 3);

    // Reading downwards: taller than wide, centred across on x, starting at y.
    ASSERT_TRUE(attachPicture(image));
    drawText("WWWW", 4, 2, false, "l", 600);
    text = inked();
    EXPECT_GT(text.height(), text.width());
    EXPECT_NEAR(text.center().x(), 500, 6);
    EXPECT_NEAR(text.top(), 300, 3);

    // Reading upwards, centred on the point.
    ASSERT_TRUE(attachPicture(image));
    drawTextVerticalCentered("WWWW", 4, 2, 600);
    text = inked();
    EXPECT_GT(text.height(), text.width());
    EXPECT_NEAR(text.center().x(), 500, 6);
    EXPECT_NEAR(text.center().y(), 300, 6);

    // Any other letter starts the text at surface 0 along its direction.
    ASSERT_TRUE(attachPicture(image));
    drawText("WWWW", 4, 2, true, "L", 600);
    text = inked();
    EXPECT_LT(text.left(), 4);
}

TEST_F(Canvas, TextsAtASurfacePointKeepTheFont) {
    gCanvasFont.height = 30;
    gCanvasFont.width = 10;
    gCanvasFont.weight = 400;
    drawTextAt("WW", 7500, 4500, "r", "b", 900);
    EXPECT_EQ(gCanvasFont.weight, 400);
    const QRect text = inked();
    EXPECT_NEAR(text.right(), 500, 3);
    EXPECT_LE(text.bottom(), 300);
    EXPECT_GT(text.bottom(), 285);
}

TEST_F(Canvas, FittedTextsFillTheirBox) {
    // A box 0.4 units high (40 pixels) and 3 units wide (300 pixels).
    fitTextToBox("Depth (m)", 0.4f, 3, true, true, 4, 2, "c", 2.9f, 600);
    EXPECT_NEAR(gCanvasTextExtent.cy, 40, 1);
    EXPECT_LE(gCanvasTextExtent.cx, 300);
    const QRect text = inked();
    EXPECT_NEAR(text.center().x(), 500, 3);
    EXPECT_LE(text.width(), 300);

    // A long text in a narrow box: the width gives way, never below 1.
    fitTextToBox(std::string(200, 'W'), 0.4f, 0.01f, false, true, 0, 0, "l", 2.9f, 600);
    EXPECT_EQ(gCanvasFont.width, 1);

    // Measuring a text: length in world units along its direction.
    gCanvasFont.escapement = 0;
    const float length = measureTextWidth("WWWW", 10, 30);
    EXPECT_FLOAT_EQ(length, gCanvasTextExtent.cx * 15.0f / 1500);
}

TEST_F(Canvas, FittingEndsAtTheSmallestFontAndIgnoresEmptyTexts) {
    fitTextWidth("99", 1, 3.2f, true, 600);  // 100 pixels
    EXPECT_LE(gCanvasTextExtent.cx, 100);
    EXPECT_GT(gCanvasFont.width, 10);

    fitTextWidth(std::string(50, 'W'), 0.001f, 3.2f, true, 600);
    EXPECT_EQ(gCanvasFont.width, 1);
    EXPECT_EQ(gCanvasFont.height, 3);  // the ratio, rounded

    fitFontToTwips(std::string(50, 'W'), 15, 15, 2.9f, 600, "");
    EXPECT_EQ(gCanvasFont.width, 1);
    EXPECT_EQ(gCanvasFont.height, 3);
    EXPECT_EQ(gCanvasFont.faceName, "Arial");

    fitFontToTwips("Site", 1500, 450, 2.9f, 600, "Arial");
    EXPECT_LE(gCanvasTextExtent.cx * 15, 1500);
    EXPECT_LE(gCanvasTextExtent.cy * 15, 450);

    const CanvasFont before = gCanvasFont;
    fitTextToBox("", 1, 1, true, true, 0, 0, "l", 2.9f, 100);
    fitTextWidth("", 1, 2.9f, true, 100);
    fitFontToTwips("", 100, 100, 2.9f, 100, "");
    EXPECT_EQ(gCanvasFont.height, before.height);
    EXPECT_EQ(gCanvasFont.width, before.width);
    EXPECT_EQ(gCanvasFont.weight, before.weight);
    EXPECT_EQ(inked(), QRect());
}

TEST_F(Canvas, ARussianInterfaceSelectsTheCyrillicCharacterSet) {
    EXPECT_EQ(gCanvasFont.charSet, 0);
    const std::string language = Strings::gLanguage;
    Strings::gLanguage = "Russian";
    ASSERT_TRUE(attachPicture(image));
    Strings::gLanguage = language;
    EXPECT_EQ(gCanvasFont.charSet, 204);
    gCanvasFont.charSet = 0;
}

TEST_F(Canvas, TextWithoutAPictureIsReported) {
    releasePicture();
    drawText("x", 0, 0, true, "l", 400);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find("Error: "), std::string::npos);
}
