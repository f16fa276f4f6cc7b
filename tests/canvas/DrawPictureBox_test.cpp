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
class PictureCanvas : public ZelkTest {
protected:
    QImage image{1000, 700, QImage::Format_RGB32};
    Canvas cv;  // after the image: it lets go of the image first

    void SetUp() override {
        ZelkTest::SetUp();
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        cv.layout = {1, 1, 1, 1, 8, 5, "L", "T"};
        cv.lineWidthFactor = 1;
        cv.font = CanvasFont();
        ASSERT_TRUE(cv.attachPicture(image));
        cv.setColors(0, 16777215);
        cv.setPenColor(kRed);
    }
    void TearDown() override {
        cv.releasePicture();
        ZelkTest::TearDown();
    }

    // Bounding box of the pixels that are not white.
    QRect inked() {
        cv.releasePicture();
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
        cv.releasePicture();
        int n = 0;
        for (int y = 0; y < image.height(); ++y) n += image.pixel(x, y) != qRgb(255, 255, 255);
        return n;
    }
};
}  // namespace

TEST_F(PictureCanvas, TheLayoutMapsWorldToSurfaceExactly) {
    EXPECT_FLOAT_EQ(cv.tppX(), 15);
    EXPECT_FLOAT_EQ(cv.getOriginX(), 1500);
    EXPECT_FLOAT_EQ(cv.getOriginY(), 1500);
    EXPECT_FLOAT_EQ(cv.getScaleX(), 1500);
    EXPECT_FLOAT_EQ(cv.getScaleY(), 1500);

    cv.layout.alignH = "C";
    cv.layout.alignV = "C";
    ASSERT_TRUE(cv.attachPicture(image));
    EXPECT_FLOAT_EQ(cv.getOriginX(), 7500);
    EXPECT_FLOAT_EQ(cv.getOriginY(), 5250);
    cv.layout.alignH = "R";
    cv.layout.alignV = "x";  // not a letter of the layout: keeps the last origin
    ASSERT_TRUE(cv.attachPicture(image));
    EXPECT_FLOAT_EQ(cv.getOriginX(), 13500);
    EXPECT_FLOAT_EQ(cv.getOriginY(), 5250);
    cv.layout.alignV = "B";
    ASSERT_TRUE(cv.attachPicture(image));
    EXPECT_FLOAT_EQ(cv.getOriginY(), 9000);

    // A picture of another aspect ratio stretches the height only.
    QImage tall(1000, 1400, QImage::Format_RGB32);
    tall.setDotsPerMeterX(3780);
    tall.setDotsPerMeterY(3780);
    cv.layout = {1, 1, 1, 1, 8, 5, "L", "T"};
    ASSERT_TRUE(cv.attachPicture(tall));
    EXPECT_FLOAT_EQ(cv.getScaleX(), 1500);
    EXPECT_FLOAT_EQ(cv.getScaleY(), (21000.0f - 1500 - 1500) / 5);
    cv.releasePicture();

    cv.layout.plotHeight = 0;
    EXPECT_FALSE(cv.attachPicture(image));
}

TEST_F(PictureCanvas, LinesLandWhereTheWorldSays) {
    cv.drawLine(0, 1, 8, 1, 1, 0);  // y = 1 unit below the plot top: pixel row 200
    cv.releasePicture();
    EXPECT_EQ(image.pixel(500, 200), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(500, 203), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(99, 200), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(101, 200), qRgb(255, 0, 0));
    EXPECT_EQ(inked(), QRect(QPoint(100, 200), QPoint(899, 200)));
}

TEST_F(PictureCanvas, PenWidthsRoundHalvesToEven) {
    struct Case {
        float factor, width;
        int16_t style;
        int pixels;
    };
    for (const Case c :
         {Case{1, 0.5f, 0, 1}, {1, 2.5f, 0, 2}, {1, 3.5f, 0, 4}, {2, 3, 0, 6}, {1, 7, 1, 1}, {1, 7, 3, 1}}) {
        ASSERT_TRUE(cv.attachPicture(image));
        cv.lineWidthFactor = c.factor;
        cv.drawLine(0, 2, 8, 2, c.width, c.style);
        // A dashed line may leave a gap in one column: look at a few.
        int widest = 0;
        for (int x = 300; x < 340; ++x) widest = std::max(widest, inkedInColumn(x));
        EXPECT_EQ(widest, c.pixels) << c.factor << " x " << c.width << " style " << c.style;
    }
}

TEST_F(PictureCanvas, BoxesAreOutlinesInTheForeColour) {
    cv.setForeColor(kBlue);
    cv.drawBox(0, 0, 2, 1, 1);
    cv.releasePicture();
    EXPECT_EQ(image.pixel(100, 150), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(300, 150), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(200, 100), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(200, 200), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(200, 150), qRgb(255, 255, 255));
}

TEST_F(PictureCanvas, PointsAreRoundDotsOfTheirSize) {
    cv.drawPoint(4, 2, 1);  // 2.4 rounds to 2 pixels
    QRect dot = inked();
    EXPECT_LE(dot.width(), 3);
    EXPECT_GE(dot.width(), 1);
    EXPECT_NEAR(dot.center().x(), 500, 1);
    EXPECT_NEAR(dot.center().y(), 300, 1);

    ASSERT_TRUE(cv.attachPicture(image));
    cv.drawPoint(4, 2, 5);  // 12 pixels across
    dot = inked();
    EXPECT_NEAR(dot.width(), 12, 1);
    EXPECT_NEAR(dot.height(), 12, 1);
    cv.releasePicture();
    EXPECT_EQ(image.pixel(500, 300), qRgb(255, 0, 0));

    ASSERT_TRUE(cv.attachPicture(image));
    cv.drawPoint(4, 2, 0.1f);  // rounds to 0: still marks its pixel
    EXPECT_EQ(inked().width(), 1);
}

TEST_F(PictureCanvas, TextsAreCentredAcrossAndAlignedAlongTheirDirection) {
    cv.drawTextSized("WWWW", 4, 2, true, "l", 10, 30, 600);
    QRect text = inked();
    EXPECT_NEAR(text.left(), 500, 3);
    EXPECT_NEAR(text.center().y(), 300, 6);
    EXPECT_GT(text.width(), 20);

    ASSERT_TRUE(cv.attachPicture(image));
    cv.drawText("WWWW", 4, 2, true, "r", 600);
    text = inked();
    EXPECT_NEAR(text.right(), 500, 3);

    ASSERT_TRUE(cv.attachPicture(image));
    cv.drawText("WWWW", 4, 2, true, "c", 600);
    text = inked();
    EXPECT_NEAR(text.center().x(), 500, 3);

    // Reading downwards: taller than wide, centred across on x, starting at y.
    ASSERT_TRUE(cv.attachPicture(image));
    cv.drawText("WWWW", 4, 2, false, "l", 600);
    text = inked();
    EXPECT_GT(text.height(), text.width());
    EXPECT_NEAR(text.center().x(), 500, 6);
    EXPECT_NEAR(text.top(), 300, 3);

    // Reading upwards, centred on the point.
    ASSERT_TRUE(cv.attachPicture(image));
    cv.drawTextVerticalCentered("WWWW", 4, 2, 600);
    text = inked();
    EXPECT_GT(text.height(), text.width());
    EXPECT_NEAR(text.center().x(), 500, 6);
    EXPECT_NEAR(text.center().y(), 300, 6);

    // Any other letter starts the text at surface 0 along its direction.
    ASSERT_TRUE(cv.attachPicture(image));
    cv.drawText("WWWW", 4, 2, true, "L", 600);
    text = inked();
    EXPECT_LT(text.left(), 4);
}

TEST_F(PictureCanvas, TextsAtASurfacePointKeepTheFont) {
    cv.font.height = 30;
    cv.font.width = 10;
    cv.font.weight = 400;
    cv.drawTextAt("WW", 7500, 4500, "r", "b", 900);
    EXPECT_EQ(cv.font.weight, 400);
    const QRect text = inked();
    EXPECT_NEAR(text.right(), 500, 3);
    EXPECT_LE(text.bottom(), 300);
    EXPECT_GT(text.bottom(), 285);
}

TEST_F(PictureCanvas, FittedTextsFillTheirBox) {
    // A box 0.4 units high (40 pixels) and 3 units wide (300 pixels).
    cv.fitTextToBox("Depth (m)", 0.4f, 3, true, true, 4, 2, "c", 2.9f, 600);
    EXPECT_NEAR(cv.textExtent.cy, 40, 1);
    EXPECT_LE(cv.textExtent.cx, 300);
    const QRect text = inked();
    EXPECT_NEAR(text.center().x(), 500, 3);
    EXPECT_LE(text.width(), 300);

    // A long text in a narrow box: the width gives way, never below 1.
    cv.fitTextToBox(std::string(200, 'W'), 0.4f, 0.01f, false, true, 0, 0, "l", 2.9f, 600);
    EXPECT_EQ(cv.font.width, 1);

    // Measuring a text: length in world units along its direction.
    cv.font.escapement = 0;
    const float length = cv.measureTextWidth("WWWW", 10, 30);
    EXPECT_FLOAT_EQ(length, cv.textExtent.cx * 15.0f / 1500);
}

// A text's character width is the average advance of the lowercase letters
// and the space, weighted by how often they occur in text: in Arial 904 units
// of its 2048 (983 bold), its cell 2288 units high. Asked for a character
// width, the letters are drawn that much wider or narrower than the face's
// own, whichever face of Arial's metrics the machine draws with.
TEST_F(PictureCanvas, ACharacterWidthStretchesTheLettersAsInArial) {
    const std::string text = "the depth";
    const float cell = 100;  // pixels
    struct Case {
        int32_t weight;
        double arialAverage;  // units of 2048, the cell being 2288
        int32_t width;        // pixels
    };
    for (const Case& c : {Case{400, 904, 20}, Case{400, 904, 40}, Case{400, 904, 79}, Case{700, 983, 30},
                          Case{700, 983, 86}}) {
        ASSERT_TRUE(cv.attachPicture(image));
        cv.drawTextSized(text, 0.5f, 2, true, "l", 0, cell, c.weight);  // the face's own width
        const int natural = inked().width();
        ASSERT_TRUE(cv.attachPicture(image));
        cv.drawTextSized(text, 0.5f, 2, true, "l", static_cast<float>(c.width), cell, c.weight);
        const double expected = natural * c.width / (cell * c.arialAverage / 2288);
        // Hinted, each letter's edges stand on whole pixels.
        EXPECT_NEAR(inked().width(), expected, 0.02 * expected + 2)
            << "weight " << c.weight << ", width " << c.width << ": " << natural
            << " pixels at the face's own";
    }
}

TEST_F(PictureCanvas, FittingEndsAtTheSmallestFontAndIgnoresEmptyTexts) {
    cv.fitTextWidth("99", 1, 3.2f, true, 600);  // 100 pixels
    EXPECT_LE(cv.textExtent.cx, 100);
    EXPECT_GT(cv.font.width, 10);

    cv.fitTextWidth(std::string(50, 'W'), 0.001f, 3.2f, true, 600);
    EXPECT_EQ(cv.font.width, 1);
    EXPECT_EQ(cv.font.height, 3);  // the ratio, rounded

    cv.fitFontToTwips(std::string(50, 'W'), 15, 15, 2.9f, 600, "");
    EXPECT_EQ(cv.font.width, 1);
    EXPECT_EQ(cv.font.height, 3);
    EXPECT_EQ(cv.font.faceName, "Arial");

    cv.fitFontToTwips("Site", 1500, 450, 2.9f, 600, "Arial");
    EXPECT_LE(cv.textExtent.cx * 15, 1500);
    EXPECT_LE(cv.textExtent.cy * 15, 450);

    const CanvasFont before = cv.font;
    cv.fitTextToBox("", 1, 1, true, true, 0, 0, "l", 2.9f, 100);
    cv.fitTextWidth("", 1, 2.9f, true, 100);
    cv.fitFontToTwips("", 100, 100, 2.9f, 100, "");
    EXPECT_EQ(cv.font.height, before.height);
    EXPECT_EQ(cv.font.width, before.width);
    EXPECT_EQ(cv.font.weight, before.weight);
    EXPECT_EQ(inked(), QRect());
}

TEST_F(PictureCanvas, ARussianInterfaceSelectsTheCyrillicCharacterSet) {
    EXPECT_EQ(cv.font.charSet, 0);
    const std::string language = Strings::gLanguage;
    Strings::gLanguage = "Russian";
    ASSERT_TRUE(cv.attachPicture(image));
    Strings::gLanguage = language;
    EXPECT_EQ(cv.font.charSet, 204);
    cv.font.charSet = 0;
}

TEST_F(PictureCanvas, TextWithoutAPictureIsReported) {
    cv.releasePicture();
    cv.drawText("x", 0, 0, true, "l", 400);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find("Error: "), std::string::npos);
}
