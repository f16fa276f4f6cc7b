// The fit of the decay curve, its flex point and the result texts, on readings
// whose answer is known by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "dissipation/DissNumbers.h"
#include "dissipation/cls_DissTEST.h"

namespace {
// Readings lying on log10 T = c0 + c1 x + c2 x^2 + c3 x^3, x = A / 100, for the
// A readings given.
cls_DissTEST onCubic(const std::array<double, 4>& c, const std::vector<int16_t>& readings) {
    cls_DissTEST test;
    std::vector<float> times;
    for (int16_t a : readings) {
        const double x = a / 100.0;
        times.push_back(static_cast<float>(std::pow(10.0, c[0] + c[1] * x + c[2] * x * x + c[3] * x * x * x)));
    }
    test.setDissData(times, readings);
    return test;
}

// log10 T = yf - 2 u - 0.5 u^3 with u = x - 4: one inflection at A = 400 kPa,
// where T = 10^yf, slope -2 there, falling everywhere (b^2 - 4ac = -12).
std::array<double, 4> cubicWithFlexAt(double yf) { return {40 + yf, -26, 6, -0.5}; }

const std::vector<int16_t> kFiveToThreeBar = {500, 480, 460, 440, 420, 400, 380, 360, 340, 320, 300};
}  // namespace

TEST(DissInterpretation, ReadingsOnACubicGiveItBackWithItsFlexPoint) {
    cls_DissTEST test = onCubic(cubicWithFlexAt(1), kFiveToThreeBar);
    test.Mh = 10;
    ASSERT_TRUE(test.calculate());
    const auto& c = test.coefficients();
    EXPECT_NEAR(c[0], 41, 2e-3);
    EXPECT_NEAR(c[1], -26, 2e-3);
    EXPECT_NEAR(c[2], 6, 5e-4);
    EXPECT_NEAR(c[3], -0.5, 5e-5);
    // The flex point is computed from the coefficients as stored (singles).
    const float xf = -c[2] / (3.0f * c[3]);
    const double yf = c[0] + static_cast<double>(c[1]) * xf + c[2] * std::pow(double(xf), 2) +
                      c[3] * std::pow(double(xf), 3);
    EXPECT_EQ(test.FlexT(), static_cast<float>(std::pow(10.0, yf)));
    EXPECT_EQ(test.FlexA(), 100.0f * xf);
    EXPECT_NEAR(test.FlexT(), 10, 1e-3);
    EXPECT_NEAR(test.FlexA(), 400, 1e-3);
    EXPECT_NEAR(test.b2minus4ac(), -12, 1e-2);
    EXPECT_NEAR(test.mflex(), -2, 1e-3);
    EXPECT_TRUE(test.isGoodFlex());
    // Ch = 7 / (60 x 10) = 0.01167 cm2/s; 7 / 10 = 0.7 cm2/min; Kh = Ch / (10000 x 10 MPa).
    EXPECT_EQ(test.strCh(), "0.012");
    EXPECT_EQ(test.ChMinutes(), "0.7");
    EXPECT_EQ(test.strKh(), "1.2 * 10 ^ - 7");
}

TEST(DissInterpretation, FlexAtAHundredMinutesWritesChWithAPowerOfTen) {
    cls_DissTEST test = onCubic(cubicWithFlexAt(2), kFiveToThreeBar);
    ASSERT_TRUE(test.calculate());
    EXPECT_NEAR(test.FlexT(), 100, 1e-2);
    EXPECT_EQ(test.strCh(), "1.2 * 10 ^ - 3");
    EXPECT_EQ(test.ChMinutes(), "0.07");
    EXPECT_EQ(test.strKh(), "");  // no Mh
}

TEST(DissInterpretation, SShapedDecayHasItsFlexWhereLogTimeInflects) {
    // A(t) = Aend + (A0 - Aend) / (1 + (t / T)^n): inflection in log t at t = T,
    // at A = (A0 + Aend) / 2. Readings on a doubling time scale around T.
    const double T = 20, a0 = 600, aEnd = 200;
    for (double n : {1.0, 1.5}) {
        std::vector<float> times;
        std::vector<int16_t> readings;
        for (int k = -3; k <= 3; ++k) {
            const double t = T * std::pow(2.0, k);
            times.push_back(static_cast<float>(t));
            readings.push_back(static_cast<int16_t>(std::lround(aEnd + (a0 - aEnd) / (1 + std::pow(t / T, n)))));
        }
        cls_DissTEST test;
        test.setDissData(times, readings);
        ASSERT_TRUE(test.calculate());
        EXPECT_TRUE(test.isGoodFlex()) << n;
        EXPECT_NEAR(test.FlexT(), T, 0.02 * T) << n;
        EXPECT_NEAR(test.FlexA(), (a0 + aEnd) / 2, 2) << n;
    }
}

TEST(DissInterpretation, ThreeReadingsGiveNoFitAndNoFlexPoint) {
    cls_DissTEST test = onCubic(cubicWithFlexAt(1), kFiveToThreeBar);
    test.Mh = 10;
    ASSERT_TRUE(test.calculate());
    ASSERT_TRUE(test.isGoodFlex());
    test.setFinalSize(2);  // three readings left
    EXPECT_TRUE(test.calculate());
    // No fit: the flex point of the earlier fit does not stay.
    EXPECT_EQ(test.coefficients(), (std::array<float, 4>{0, 0, 0, 0}));
    EXPECT_EQ(test.FlexT(), 0);
    EXPECT_EQ(test.FlexA(), 0);
    EXPECT_FALSE(test.isGoodFlex());
    EXPECT_EQ(test.b2minus4ac(), 0);
    EXPECT_EQ(test.mflex(), 0);
    EXPECT_EQ(test.strCh(), "");
    EXPECT_EQ(test.strKh(), "");
    EXPECT_EQ(test.ChMinutes(), "");
}

TEST(DissInterpretation, FlexBeyondAMillionMinutesIsMinusOneAndHasNoTexts) {
    cls_DissTEST test = onCubic(cubicWithFlexAt(6.2), kFiveToThreeBar);
    test.Mh = 10;
    ASSERT_TRUE(test.calculate());
    EXPECT_EQ(test.FlexT(), -1);
    EXPECT_EQ(test.FlexA(), -1);
    EXPECT_FALSE(test.isGoodFlex());
    EXPECT_EQ(test.strCh(), "");
    EXPECT_EQ(test.strKh(), "");  // not "0"
    EXPECT_EQ(test.ChMinutes(), "");
}

TEST(DissInterpretation, FlexOutsideTheTimeSpanOfTheReadingsIsNotGood) {
    // Only the readings before the flex time (u from 1 down to 0.2).
    cls_DissTEST test = onCubic(cubicWithFlexAt(1), {500, 490, 480, 470, 460, 450, 440, 430, 420});
    ASSERT_TRUE(test.calculate());
    EXPECT_NEAR(test.FlexT(), 10, 1e-2);
    EXPECT_LT(test.MaxT(), test.FlexT());
    EXPECT_FALSE(test.isGoodFlex());
}

TEST(DissInterpretation, AReadingAtTimeZeroEntersTheFitAsLogTimeZero) {
    const std::vector<int16_t> readings = {540, 520, 480, 430, 380, 340};
    cls_DissTEST atZero, atOne;
    atZero.setDissData({0, 2, 5, 20, 80, 300}, readings);
    atOne.setDissData({1, 2, 5, 20, 80, 300}, readings);
    ASSERT_TRUE(atZero.calculate());
    ASSERT_TRUE(atOne.calculate());
    EXPECT_EQ(atZero.coefficients(), atOne.coefficients());
    EXPECT_EQ(atZero.FlexT(), atOne.FlexT());
}

TEST(DissInterpretation, AFitThatCannotBeSolvedLeavesNoFlexPoint) {
    struct Case {
        const char* what;
        std::vector<float> t;
        std::vector<int16_t> a;
    };
    const Case cases[] = {
        {"all A equal", {1, 2, 4, 8, 16}, {400, 400, 400, 400, 400}},
        {"negative time", {-1, 2, 4, 8, 16}, {500, 450, 400, 350, 300}},
    };
    for (const auto& c : cases) {
        cls_DissTEST test = onCubic(cubicWithFlexAt(1), kFiveToThreeBar);
        ASSERT_TRUE(test.calculate());
        test.setDissData(c.t, c.a);
        EXPECT_FALSE(test.calculate()) << c.what;
        EXPECT_EQ(test.FlexT(), 0) << c.what;
        EXPECT_FALSE(test.isGoodFlex()) << c.what;
        EXPECT_EQ(test.strCh(), "") << c.what;
    }
}

TEST(DissInterpretation, EachTestKeepsItsOwnFit) {
    cls_DissTEST first = onCubic(cubicWithFlexAt(1), kFiveToThreeBar);
    cls_DissTEST second = onCubic({40.5, -20, 4, -0.3}, kFiveToThreeBar);
    ASSERT_TRUE(first.calculate());
    const float root = first.b2minus4ac();
    const auto coefficients = first.coefficients();
    ASSERT_TRUE(second.calculate());
    EXPECT_NE(second.b2minus4ac(), root);
    EXPECT_EQ(first.b2minus4ac(), root);
    EXPECT_EQ(first.coefficients(), coefficients);
}

TEST(DissInterpretation, LiftOffPressureAtTheEnd) {
    cls_DissTEST test;
    test.setDissData({1, 2}, {360, 350});
    test.Zm = 5;
    test.DeltaA = 15;
    test.DeltaB = 40;
    EXPECT_EQ(test.Po(), 0);  // no final B reading
    test.BFinal = 600;
    // 1.05 x (350 - 5 + 15) - 0.05 x (600 - 5 - 40)
    EXPECT_EQ(test.Po(), 350.25f);
    test.setN(0);
    EXPECT_EQ(test.Po(), 0);
}

TEST(DissNumbers, ScientificTextOfResults) {
    struct Case {
        float x;
        int n;
        const char* text;
    };
    const Case cases[] = {
        {7.0f / 600.0f, 2, "0.012"},          {7.0f / 6000.0f, 2, "1.2 * 10 ^ - 3"},
        {7.0f / 10.0f, 3, "0.7"},             {7.0f / 6e7f, 2, "1.2 * 10 ^ - 7"},
        {140.0f, 3, "140"},                   {123456.0f, 2, "1.2 * 10 ^ 5"},
        {0.0f, 2, "0"},                       {-3.0f, 2, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(DissNumbers::scientificText(c.x, c.n), c.text) << c.x;
}

TEST(DissNumbers, RoundingAndScales) {
    EXPECT_EQ(DissNumbers::roundSignificant(12.345f, 3), 12.3f);
    EXPECT_EQ(DissNumbers::roundSignificant(0.0012345f, 2), 0.0012f);
    EXPECT_EQ(DissNumbers::roundSignificant(0.0f, 3), 0.0f);
    EXPECT_EQ(DissNumbers::niceScaleUpFine(399), 400);
    EXPECT_EQ(DissNumbers::niceScaleUpFine(567), 600);
    EXPECT_EQ(DissNumbers::niceScaleUpFine(1.2f), 1.5f);
    EXPECT_EQ(DissNumbers::niceScaleUpFine(0), 1);
    EXPECT_EQ(DissNumbers::parseInteger(" 412 "), int16_t{412});
    EXPECT_EQ(DissNumbers::parseInteger("12.5"), int16_t{12});  // half to even
    EXPECT_EQ(DissNumbers::parseInteger("13.5"), int16_t{14});
    EXPECT_EQ(DissNumbers::parseInteger("abc"), std::nullopt);
    EXPECT_EQ(DissNumbers::parseInteger(""), std::nullopt);
    EXPECT_EQ(DissNumbers::parseInteger("40000"), std::nullopt);
}
