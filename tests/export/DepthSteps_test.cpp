// The depth-step check behind the blank rows of the DMT results table.
#include <gtest/gtest.h>

#include "export/DepthSteps.h"

using Tabular::checkDepthSteps;

namespace {
// Depths from the first one down by the steps given, added as the store's
// single-precision depths are.
std::vector<float> depthsBy(float first, const std::vector<float>& steps) {
    std::vector<float> z{first};
    for (float s : steps) z.push_back(z.back() + s);
    return z;
}
}  // namespace

TEST(DepthSteps, RegularWhenEveryStepIsAWholeMultipleOfTheMostFrequent) {
    struct Case {
        std::vector<float> steps;
        bool regular;
        float typical;
    };
    const Case cases[] = {
        {{0.2f, 0.2f, 0.4f, 0.2f}, true, 0.2f},
        {{0.2f, 0.2f, 0.3f}, false, 0.2f},         // 1.5 steps
        {{0.2f, 0.1f, 0.2f}, false, 0.2f},         // half a step rounds to 0
        {{0.2f, 0.2f, 0.2f, 0.6f}, true, 0.2f},    // three steps at once
        {{0.3f, 0.2f, 0.2f, 0.3f}, false, 0.3f},   // a tie goes to the step met first
        {{0.5f}, true, 0.5f},
    };
    for (const Case& c : cases) {
        const auto s = checkDepthSteps(depthsBy(1.0f, c.steps));
        EXPECT_EQ(s.regular, c.regular) << c.steps.size() << " steps from " << c.steps.front();
        EXPECT_NEAR(s.typicalStep, c.typical, 1e-5f);
    }
}

TEST(DepthSteps, StepsEqualToThreeDecimalsAreOneEntryKeepingTheFirstValue) {
    const auto s = checkDepthSteps({1.0f, 1.2f, 1.4001f, 1.6001f, 1.9f});
    ASSERT_EQ(s.values.size(), 2u);
    EXPECT_FLOAT_EQ(s.values[0], 1.2f - 1.0f);
    EXPECT_EQ(s.counts[0], 3);
    EXPECT_EQ(s.counts[1], 1);
    EXPECT_FLOAT_EQ(s.shares[0], 75.0f);
    EXPECT_FALSE(s.regular);  // 0.3 / 0.2
}

TEST(DepthSteps, FewerThanTwoDepthsOrRepeatedDepthsAreNotRegular) {
    EXPECT_FALSE(checkDepthSteps({}).regular);
    const auto one = checkDepthSteps({2.0f});
    EXPECT_FALSE(one.regular);
    EXPECT_TRUE(one.values.empty());
    // Repeated depths make 0 the most frequent step: no step to measure by.
    const auto repeated = checkDepthSteps({1.0f, 1.0f, 1.0f, 1.2f});
    EXPECT_FLOAT_EQ(repeated.typicalStep, 0.0f);
    EXPECT_FALSE(repeated.regular);
    // Depths out of order: a negative typical step.
    EXPECT_FALSE(checkDepthSteps({3.0f, 2.8f, 2.6f, 2.2f}).regular);
}

TEST(DepthSteps, IsMultipleRoundsTheRatioToThreeDecimals) {
    EXPECT_TRUE(Tabular::isMultiple(0.4f, 0.2f));
    EXPECT_TRUE(Tabular::isMultiple(3.2f - 2.8f, 0.2f));  // 2.0000005
    EXPECT_FALSE(Tabular::isMultiple(0.3f, 0.2f));
    EXPECT_FALSE(Tabular::isMultiple(0.1f, 0.2f));
    EXPECT_FALSE(Tabular::isMultiple(0.2f, 0.0f));
    EXPECT_FALSE(Tabular::isMultiple(0.2f, -0.2f));
}

TEST(DepthSteps, AMissingDepthIsAGapOfAtLeastTwoSteps) {
    EXPECT_TRUE(Tabular::isMissingDepth(3.2f - 2.8f, 0.2f));
    EXPECT_TRUE(Tabular::isMissingDepth(0.6f, 0.2f));
    EXPECT_FALSE(Tabular::isMissingDepth(0.2f, 0.2f));
    EXPECT_TRUE(Tabular::isMissingDepth(0.3996f, 0.2f));  // 0.400 to 3 decimals
    EXPECT_FALSE(Tabular::isMissingDepth(0.3994f, 0.2f));
}
