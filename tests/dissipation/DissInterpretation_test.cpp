// The fit of the decay curve, its flex point and the result texts, on readings
// whose answer is known by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "base/NiceScales.h"
#include "dissipation/DissTestData.h"

using DissTestData::cubicWithFlexAt;
using DissTestData::kFiveToThreeBar;
using DissTestData::onCubic;

// cubicWithFlexAt takes log10 of the flex time, so 1 means 10 min. The fit is log10 T as a cubic
// in x = A / 100, here 41 - 26x + 6x^2 - 0.5x^3, which at x = 4 gives 41 - 104 + 96 - 32 = 1.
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
    // xf stays a float while the sum runs in double. The two exact comparisons below depend on
    // this arithmetic, so a change of precision on either side can break them although the flex
    // point is still right.
    const double yf = c[0] + static_cast<double>(c[1]) * xf + c[2] * std::pow(double(xf), 2) +
                      c[3] * std::pow(double(xf), 3);
    EXPECT_EQ(test.FlexT(), static_cast<float>(std::pow(10.0, yf)));
    EXPECT_EQ(test.FlexA(), 100.0f * xf);
    EXPECT_NEAR(test.FlexT(), 10, 1e-3);
    EXPECT_NEAR(test.FlexA(), 400, 1e-3);
    // The derivative is -26 + 12x - 1.5x^2. Its discriminant 144 - 156 = -12 is negative, so log T
    // never turns back, and its value at x = 4 is -26 + 48 - 24 = -2: time grows as A falls.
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
    // The readings lie symmetrically about the midpoint: for n = 1 the ends are 200 + 400 / 1.125
    // = 556 and 200 + 400 / 9 = 244, which average 400. The tolerances of 0.4 min and 2 kPa leave
    // room for the rounding to whole kPa.
    for (double n : {1.0, 1.5}) {
        std::vector<float> times;
        std::vector<int16_t> readings;
        for (int k = -3; k <= 3; ++k) {
            const double t = T * std::pow(2.0, k);
            times.push_back(static_cast<float>(t));
            readings.push_back(
                static_cast<int16_t>(std::lround(aEnd + (a0 - aEnd) / (1 + std::pow(t / T, n)))));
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
    // With three readings the result is still true, so it does not tell that a fit exists;
    // isGoodFlex() does.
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
    // 10^6.2 is about 1.58 million minutes. The fit itself succeeds, so -1 marks a flex out of
    // range, as distinct from the 0 left when there is no fit.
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
    // With u = (A - 400) / 100 the curve is log T = 1 - 2u - 0.5u^3, so the last reading at u =
    // 0.2 falls at 10^0.596, about 3.9 min. The flex at 10 min is an extrapolation and
    // isGoodFlex() refuses it.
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
    // log10(1) = 0, so a reading at 0 min has to give exactly the same fit as one at 1 min.
    EXPECT_EQ(atZero.coefficients(), atOne.coefficients());
    EXPECT_EQ(atZero.FlexT(), atOne.FlexT());
}

// Equal A values leave a cubic in A undetermined, and a negative time has no logarithm.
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
        // A good fit comes first, so that results left over from it would show after the failed
        // one.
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
    // The second cubic has the discriminant 64 - 72 = -8 against -12 for the first. Fit data
    // shared between objects would therefore show up as a change in first.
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
    // BFinal is still 600, but without readings there is no last A to correct, so the result is 0
    // again.
    test.setN(0);
    EXPECT_EQ(test.Po(), 0);
}

TEST(DissAxisTop, NiceScale) {
    EXPECT_EQ(DMTGlobal::niceScaleUpFine(399), 400);
    EXPECT_EQ(DMTGlobal::niceScaleUpFine(567), 600);
    EXPECT_EQ(DMTGlobal::niceScaleUpFine(1.2f), 1.5f);
    EXPECT_EQ(DMTGlobal::niceScaleUpFine(0), 1);
}
