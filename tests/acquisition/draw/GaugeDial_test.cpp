// The live gauge's dial drawn on an image.
#include "acquisition/draw/GaugeDial.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace digitalGuage;

namespace {
QPoint at(const DialGeometry& g, float angle, float radius) {
    return {static_cast<int>(dialX(g, angle, radius) / GaugeDial::kTwipsPerPixel),
            static_cast<int>(dialY(g, angle, radius) / GaugeDial::kTwipsPerPixel)};
}
}  // namespace

TEST(GaugeDial, FaceTicksAndNeedleLieWhereTheScaleSays) {
    QImage pic(400, 340, QImage::Format_ARGB32);
    const GaugeScale scale = scaleFor(kModeDmt, 0);
    const QColor back(12, 12, 127), fore(255, 255, 255);
    GaugeDial::drawFace(pic, scale, kModeDmt, back, fore, false);
    const DialGeometry g = GaugeDial::geometryOf(pic);
    EXPECT_EQ(pic.pixelColor(2, 2), back);
    // The arc at the middle of the scale, straight above the centre, and the
    // major tick of 5 bar just inside it.
    EXPECT_EQ(pic.pixelColor(at(g, 135, g.radius)), fore);
    EXPECT_EQ(pic.pixelColor(at(g, dialAngle(scale, 5), 0.95f * g.radius)), fore);
    // No needle yet: halfway along the needle of 7.5 bar is background.
    EXPECT_EQ(pic.pixelColor(at(g, dialAngle(scale, 7.5f), 0.5f * g.radius)), back);
    GaugeDial::drawNeedle(pic, scale, 7.5f, fore);
    EXPECT_EQ(pic.pixelColor(at(g, dialAngle(scale, 7.5f), 0.5f * g.radius)), fore);
    // The needle keeps off the hub and stops short of the ticks.
    EXPECT_EQ(pic.pixelColor(at(g, dialAngle(scale, 7.5f), 0.085f * g.radius)), back);
    EXPECT_EQ(pic.pixelColor(at(g, dialAngle(scale, 7.5f), 0.88f * g.radius)), back);
}

// The numbers beside the arc stay inside the picture whatever its shape: no
// number touches the picture's edges.
TEST(GaugeDial, TheNumbersStayInsideThePicture) {
    const QColor back(127, 12, 12), fore(255, 255, 255);
    for (const QSize size : {QSize(400, 340), QSize(300, 340), QSize(260, 420), QSize(700, 300)}) {
        for (const int16_t mode : {kModeCalibration, kModeDmt}) {
            SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height() << " mode " << mode);
            QImage pic(size, QImage::Format_ARGB32);
            GaugeDial::drawFace(pic, scaleFor(mode, 0), mode, back, fore, false);
            int touching = 0;
            for (int x = 0; x < size.width(); ++x)
                for (const int y : {0, size.height() - 1}) touching += pic.pixelColor(x, y) != back;
            for (int y = 0; y < size.height(); ++y)
                for (const int x : {0, size.width() - 1}) touching += pic.pixelColor(x, y) != back;
            EXPECT_EQ(touching, 0);
        }
    }
}
