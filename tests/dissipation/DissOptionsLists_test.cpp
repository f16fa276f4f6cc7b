// The axis choices of the graph options dialog, from the readings.
#include <gtest/gtest.h>

#include "dissipation/DissOptionsLists.h"
#include "dissipation/cls_DissTEST.h"

using namespace DissOptionsLists;

namespace {
std::vector<std::string> texts(std::initializer_list<int> values) {
    std::vector<std::string> out;
    for (int v : values) out.push_back(std::to_string(v));
    return out;
}
}  // namespace

TEST(DissOptionsLists, ReadingsFrom180To580KpaOverSevenHundredMinutes) {
    cls_DissTEST test;
    test.setDissData({0.05f, 1, 10, 100, 700}, {580, 500, 400, 250, 180});
    const ScaleLists lists = fillScaleLists(test);
    // MinA / 4 = 45: steps of 50 up to the smallest reading.
    EXPECT_EQ(lists.aMin, texts({0, 50, 100, 150}));
    // 1.05 x 580 = 609: the automatic top 800, then steps of 50 up to twice it.
    EXPECT_EQ(lists.autoTop, 800);
    // From 800 to 1600 in steps of 50 makes (1600 - 800) / 50 + 1 = 17 items.
    ASSERT_EQ(lists.aMax.size(), 17u);
    EXPECT_EQ(lists.aMax.front(), "800");
    EXPECT_EQ(lists.aMax[1], "850");
    EXPECT_EQ(lists.aMax.back(), "1600");
    // The first time choice is the decade that encloses the readings, 0.05 going down to 0.01 and
    // 700 up to 1000; the second lies one decade further out.
    EXPECT_EQ(lists.tMin, (std::vector<std::string>{"0.01", "0.001"}));
    EXPECT_EQ(lists.tMax, (std::vector<std::string>{"1000", "10000"}));
    EXPECT_TRUE(showsAutomaticLimits(test, lists, "0.01", "1000", "0", "800"));
    // One text that differs from the automatic choice, in time or in A, is enough for the answer
    // to be false.
    EXPECT_FALSE(showsAutomaticLimits(test, lists, "0.001", "1000", "0", "800"));
    EXPECT_FALSE(showsAutomaticLimits(test, lists, "0.01", "1000", "50", "800"));
}

TEST(DissOptionsLists, ALimitSelectsTheLastItemOfItsTwoDecimalText) {
    const std::vector<std::string> items = {"0.1", "0.01", "5", "5"};
    EXPECT_EQ(matchingItem(items, 0.1f), 0);
    EXPECT_EQ(matchingItem(items, 0.01f), 1);
    // Two items read 5 and the later one wins, so the search must not stop at the first match.
    EXPECT_EQ(matchingItem(items, 5), 3);
    // 0.001 reads "0" with two decimals: no item.
    EXPECT_EQ(matchingItem(items, 0.001f), -1);
}

TEST(DissOptionsLists, ListsStayShortWhateverTheReadings) {
    cls_DissTEST none;
    const ScaleLists empty = fillScaleLists(none);
    EXPECT_EQ(empty.aMin, texts({0}));
    EXPECT_EQ(empty.aMax, texts({1, 2}));
    cls_DissTEST wide;
    // The step follows the smallest reading, here 1 kPa, while the top follows the largest.
    // Without the limit of kMaxItems the list could run to thousands of items.
    wide.setDissData({0.1f, 10}, {30000, 1});
    EXPECT_LE(fillScaleLists(wide).aMax.size(), static_cast<size_t>(kMaxItems));
}
