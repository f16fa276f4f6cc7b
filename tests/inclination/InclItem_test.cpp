// Inclination readings: angles from the raw counts on both scales, and the
// file line.
#include <gtest/gtest.h>

#include <cmath>

#include "inclination/cls_InclItem.h"

namespace {
cls_InclItem reading(int16_t raw1, int16_t raw2, int16_t probeId, int16_t offset1 = 127,
                     int16_t offset2 = 127) {
    cls_InclItem item;
    item.createItem(raw1, raw2, "9:05:41", "5 MAR 2008", probeId, offset1, offset2, 1234);
    return item;
}

double degrees(double radians) { return radians * 180 / 3.14159265358979; }
}  // namespace

TEST(InclItem, CountsEqualToTheirOffsetsAreVertical) {
    const auto item = reading(140, 90, 600, 140, 90);
    EXPECT_EQ(item.angle1, 0);
    EXPECT_EQ(item.angle2, 0);
    EXPECT_EQ(item.angle, 0);
}

TEST(InclItem, TheProbeIdChoosesTheScaleDivisor) {
    // 51 counts above vertical: sine 0.5 on the 102 scale (30 degrees), 0.25 on
    // the 204 scale.
    const double on102 = 30, on204 = degrees(std::asin(0.25));
    struct Case {
        int16_t probeId;
        double angle;
    };
    const Case cases[] = {{0, on204},   {150, on204}, {529, on204}, {530, on102},  {579, on102},
                          {580, on204}, {599, on204}, {600, on102}, {20000, on102}};
    for (const auto& c : cases) {
        const auto item = reading(178, 127, c.probeId);
        EXPECT_NEAR(item.angle1, c.angle, 1e-4) << c.probeId;
        EXPECT_EQ(item.angle2, 0) << c.probeId;
        EXPECT_NEAR(item.angle, c.angle, 1e-4) << c.probeId;
    }
    // 102 counts on the 204 scale: sine 0.5.
    EXPECT_NEAR(reading(229, 127, 150).angle1, 30, 1e-4);
}

TEST(InclItem, SinesBeyondOneAreHeldJustBelowAndAnglesCutAtNinety) {
    const double limit = degrees(std::asin(0.99999));  // about 89.74
    const auto below = reading(0, 127, 600);           // -127 / 102
    EXPECT_NEAR(below.angle1, -limit, 1e-3);
    EXPECT_GT(below.angle1, -89.75);
    const auto across = reading(255, 127, 600, 0, 127);  // +limit - (-limit)
    EXPECT_EQ(across.angle1, 90);
    EXPECT_NEAR(across.angle, 90, 1e-4);
}

TEST(InclItem, TotalInclinationCombinesBothAxes) {
    // Both at 30 degrees: tan^2 + tan^2 = 2/3.
    const auto item = reading(178, 178, 600);
    EXPECT_NEAR(item.angle1, 30, 1e-4);
    EXPECT_NEAR(item.angle2, 30, 1e-4);
    EXPECT_NEAR(item.angle, degrees(std::atan(std::sqrt(2.0 / 3.0))), 1e-4);
    // One of them negative: the total does not depend on the sign.
    EXPECT_EQ(reading(76, 178, 600).angle, item.angle);
}

TEST(InclItem, FileLineRoundTrip) {
    auto item = reading(178, 101, 600, 125, 130);
    struct Case {
        float z;
        const char* depth;
    };
    for (const Case c : {Case{12.5f, "12.50"}, Case{3.125f, "3.125"}, Case{0, "0.00"}}) {
        item.setZ(c.z);
        const std::string line = item.dataToString();
        EXPECT_EQ(line, std::string(c.depth) + ",178,101,9:05:41,5 MAR 2008,600,125,130,1234");
        cls_InclItem back;
        ASSERT_TRUE(back.stringToData(line));
        EXPECT_EQ(back.dataToString(), line);
        EXPECT_EQ(back.sngZ, c.z);
        EXPECT_EQ(back.angle1, item.angle1);
        EXPECT_EQ(back.angle2, item.angle2);
        EXPECT_EQ(back.angle, item.angle);
    }
}

TEST(InclItem, AnIncompleteLineSetsTheFieldsBeforeItsEndAndNoAngles) {
    cls_InclItem item;
    item.intSU = 77;
    EXPECT_FALSE(item.stringToData("1.50,178,127,9:05:41,5 MAR 2008,600,127,127"));  // no unit id
    EXPECT_EQ(item.sngZ, 1.5f);
    EXPECT_EQ(item.strDate, "5 MAR 2008");
    EXPECT_EQ(item.intOffsetI2, 127);
    EXPECT_EQ(item.intSU, 77);
    EXPECT_EQ(item.angle1, 0);

    cls_InclItem bad;
    EXPECT_FALSE(bad.stringToData("2.00,178,x,9:05:41,5 MAR 2008,600,127,127,1"));
    EXPECT_EQ(bad.sngZ, 2.0f);
    EXPECT_EQ(bad.strTime, "");
    EXPECT_EQ(bad.intSD, 0);

    // A depth that is no number reads as 0, but the line is not whole.
    cls_InclItem noDepth;
    EXPECT_FALSE(noDepth.stringToData("?,178,127,9:05:41,5 MAR 2008,600,127,127,1"));
    EXPECT_EQ(noDepth.sngZ, 0.0f);
    EXPECT_EQ(noDepth.intSU, 1);

    // Blanks around a count and a decimal part (halves to even) are accepted.
    cls_InclItem loose;
    EXPECT_TRUE(loose.stringToData("2, 178 ,126.5,t,d,600,127,127,1"));
    EXPECT_EQ(loose.dataToString(), "2.00,178,126,t,d,600,127,127,1");
}
