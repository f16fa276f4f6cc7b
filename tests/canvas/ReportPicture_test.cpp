/*
 * Checks that sizing a report picture gives the pixel size of its kind at the set resolution, at
 * 96 dots an inch, starts it white and registers it globally.
 */
#include "canvas/ReportPicture.h"

#include <gtest/gtest.h>

#include "base/AppSettings.h"
#include "support/TestSupport.h"

namespace {
class ReportPictureTest : public ZelkTest {
protected:
    void TearDown() override {
        Global::gResultsImageResolution = 1250;
        Global::gSeismicImageResolution = 1250;
        // The registered pointer is to an image local to the test, so it must not outlive it.
        Global::gReportPicture = nullptr;
        ZelkTest::TearDown();
    }
};
}  // namespace

TEST_F(ReportPictureTest, EachKindHasItsSizeAtTheImageResolutions) {
    struct Case {
        const char* kind;
        int32_t resolution;
        QSize size;
    };
    // 1250 twips a unit at 15 twips a pixel: 7.9 x 2.5 units are 658 x 208 pixels.
    for (const Case& c : {Case{"SISM", 1250, {658, 208}}, Case{"SISM", 3000, {1580, 500}},
                          Case{"ZELK", 1250, {2240, 1549}}, Case{"PSEUDO", 1250, {1333, 1917}}}) {
        // 3000 twips a unit is 200 pixels, so 7.9 x 2.5 units become 1580 x 500.
        Global::gResultsImageResolution = Global::gSeismicImageResolution = c.resolution;
        QImage pic;
        Report::sizeReportPicture(pic, c.kind);
        EXPECT_EQ(pic.size(), c.size) << c.kind << " " << c.resolution;
        EXPECT_EQ(pic.logicalDpiX(), 96);
        EXPECT_EQ(Global::gReportPicture, &pic);
        EXPECT_EQ(pic.pixel(0, 0), qRgb(255, 255, 255));
    }
}
