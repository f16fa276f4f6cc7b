// The geometry both dissipation graphs share: the A label step, the time
// decades, the mapping onto the plot and the walk along the fitted curve,
// with the limits and fits that must not hang a graph.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dissipation/DissGraphAxes.h"
#include "dissipation/DissTestData.h"

using namespace DissGraph;

TEST(DissGraphAxes, TheAStepDividesTheTopByTheFirstWholeDivisor) {
    struct Case {
        float r, step;
    };
    for (const Case c : {Case{300, 100}, Case{400, 100}, Case{500, 125}, Case{250, 50}, Case{2, 1},
                         Case{1000, 250}, Case{1600, 400}, Case{151, 1}, Case{1.5f, 0}, Case{0.4f, 0}, Case{0, 0}}) {
        EXPECT_EQ(aAxisStep(c.r), c.step) << c.r;
    }
}

TEST(DissGraphAxes, TheLabelStepIsWholeAtLeastOneAndLeavesFewLabels) {
    struct Case {
        float aMin, aMax;
        int32_t step, intervals;
    };
    for (const Case c : {Case{0, 500, 125, 4}, Case{100, 600, 200, 2}, Case{0, 400, 100, 4},
                         // A prime top has only the step 1; a top below 1 kPa gets 1 too.
                         Case{0, 151, 1, 151}, Case{0, 1.5f, 1, 1},
                         // A range too wide for steps of 1 kPa takes a nice quarter.
                         Case{0, 100003, 30000, 3}, Case{50, 52, 1, 2}}) {
        const auto step = aLabelStep(c.aMin, c.aMax);
        ASSERT_TRUE(step.has_value()) << c.aMax;
        EXPECT_EQ(*step, c.step) << c.aMin << " " << c.aMax;
        EXPECT_EQ(aLabelIntervals(c.aMin, c.aMax, *step), c.intervals) << c.aMax;
    }
    for (float top : {0.0f, -5.0f, NAN, INFINITY}) EXPECT_FALSE(aLabelStep(0, top).has_value()) << top;
}

TEST(DissGraphAxes, TimeDecadesFollowTheRoundedExponents) {
    const auto four = timeDecades(0.1f, 1000);
    ASSERT_TRUE(four.has_value());
    EXPECT_EQ(four->first, -1);
    EXPECT_EQ(four->count, 4);
    const auto fromHundredth = timeDecades(0.01f, 100);
    ASSERT_TRUE(fromHundredth.has_value());
    EXPECT_EQ(fromHundredth->first, -2);
    // Limits that give no decade, or none at all, cannot be drawn.
    for (auto limits : std::vector<std::pair<float, float>>{
             {0.1f, 0.2f}, {0, 100}, {-1, 100}, {100, 1}, {1, 1e30f}, {0.1f, NAN}}) {
        EXPECT_FALSE(timeDecades(limits.first, limits.second).has_value()) << limits.first << " " << limits.second;
    }
    EXPECT_EQ(decadeLabel(-2), ".01");
    EXPECT_EQ(decadeLabel(-1), ".1");
    EXPECT_EQ(decadeLabel(0), "1");
    EXPECT_EQ(decadeLabel(3), "1000");
}

TEST(DissGraphAxes, ReadingsMapLogarithmicallyInTimeAndLinearlyInA) {
    cls_DissOptions o;
    o.TMin = 0.1f;
    o.TMax = 1000;
    o.AMin = 100;
    o.AMax = 600;
    EXPECT_FLOAT_EQ(timeFraction(o, 0.1f), 0);
    EXPECT_FLOAT_EQ(timeFraction(o, 1), 0.25f);
    EXPECT_FLOAT_EQ(timeFraction(o, 1000), 1);
    EXPECT_FLOAT_EQ(aFraction(o, 350), 0.5f);
    EXPECT_FALSE(std::isfinite(timeFraction(o, 0)));
    o.TMin = 0;
    EXPECT_FALSE(std::isfinite(timeFraction(o, 1)));
    o.AMax = o.AMin;
    EXPECT_FALSE(std::isfinite(aFraction(o, 100)));
}

TEST(DissGraphAxes, TheFittedTimeIsThePowerOfTheCubicAndFailsBeyondSinglePrecision) {
    const std::array<float, 4> c = {1, -2, 0.5f, 0};
    EXPECT_NEAR(*fittedTime(c, 2), std::pow(10.0, 1 - 4 + 2), 1e-6);
    EXPECT_FALSE(fittedTime({50, 0, 0, 0}, 1).has_value());
}

namespace {
// A test on the cubic with its flex at 10 min and A = 400 kPa, interpreted,
// with its default options.
cls_DissTEST goodTest() {
    cls_DissTEST test = DissTestData::onCubic(DissTestData::cubicWithFlexAt(1), DissTestData::kFiveToThreeBar);
    test.calculate();
    test.setAutoDissOptions();
    return test;
}

struct Walked {
    std::vector<CurvePoint> from, to;
};
Walked walk(const CurveWalk& w, float aMin = 0, float aMax = 1e9f) {
    Walked out;
    walkFittedCurve(
        w, [&](CurvePoint p) { return p.a >= aMin && p.a <= aMax && p.t >= w.tMin && p.t <= w.tMax; },
        [&](CurvePoint a, CurvePoint b) {
            out.from.push_back(a);
            out.to.push_back(b);
        });
    return out;
}
}  // namespace

TEST(DissGraphAxes, TheCurveRunsFromTheFirstToTheLastReadingAndCode2ReachesTheAxisEnds) {
    const cls_DissTEST test = goodTest();
    ASSERT_TRUE(test.isGoodFlex());
    auto w = curveOf(test);
    ASSERT_TRUE(w.has_value());
    w->step = 0.01f;
    const Walked readings = walk(*w);
    ASSERT_GT(readings.from.size(), 100u);
    // One step of 1 kPa from the readings at both ends; time grows as A falls.
    EXPECT_NEAR(readings.from.front().a, 500, 1.01);
    EXPECT_NEAR(readings.to.back().a, 300, 1.01);
    for (size_t i = 0; i < readings.from.size(); ++i) {
        EXPECT_LT(readings.to[i].a, readings.from[i].a);
        EXPECT_GT(readings.to[i].t, readings.from[i].t);
    }

    w->code = 2;
    const Walked axis = walk(*w);
    float tLow = 1e9f, tHigh = 0;
    for (const auto& p : axis.to) {
        tLow = std::min(tLow, p.t);
        tHigh = std::max(tHigh, p.t);
    }
    EXPECT_GT(axis.from.size(), readings.from.size());
    EXPECT_LT(tLow, test.vT(0));
    EXPECT_GT(tHigh, test.vT(test.N() - 1));

    w->code = 0;
    EXPECT_TRUE(walk(*w).from.empty());
    w->code = 1;
    w->step = 0;  // first and last reading with the same A on the page
    EXPECT_TRUE(walk(*w).from.empty());
}

TEST(DissGraphAxes, AFitThatNeverReachesItsTargetsEndsTheWalk) {
    CurveWalk w;
    w.aFirst = 500;
    w.aLast = 300;
    w.tFirst = 0.1f;
    w.tLast = 100;
    w.tMin = 0.01f;
    w.tMax = 1000;
    w.step = 0.01f;
    w.code = 2;
    // log10 T rises with A: the end searches and the extensions walk away from
    // their targets; a flat fit never meets them.
    for (const std::array<float, 4>& c :
         {std::array<float, 4>{-2, 1, 0, 0}, std::array<float, 4>{0.5f, 0, 0, 0}, std::array<float, 4>{1, 0, 1, -0.2f}}) {
        w.coef = c;
        const Walked out = walk(w);
        EXPECT_LE(out.from.size(), static_cast<size_t>(4 * kMaxCurveSteps));
    }
    // A time beyond single precision ends the curve quietly.
    w.coef = {30, -1, 0, 0};
    EXPECT_LE(walk(w).from.size(), static_cast<size_t>(4 * kMaxCurveSteps));
}

TEST(DissGraphAxes, OnlyATestWithAGoodFlexAndMoreThanThreeReadingsHasACurve) {
    cls_DissTEST test = goodTest();
    EXPECT_TRUE(curveOf(test).has_value());
    cls_DissTEST three = DissTestData::onCubic(DissTestData::cubicWithFlexAt(1), {500, 400, 300});
    three.calculate();
    EXPECT_FALSE(curveOf(three).has_value());
    cls_DissTEST noFlex = DissTestData::onCubic(DissTestData::cubicWithFlexAt(6.2), DissTestData::kFiveToThreeBar);
    noFlex.calculate();
    EXPECT_FALSE(noFlex.isGoodFlex());
    EXPECT_FALSE(curveOf(noFlex).has_value());
}
