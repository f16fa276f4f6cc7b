/*
 * Checks that rebuildResults turns the verticals delivered by a loader into the shared result set
 * and the site statistics, and that a loader without a result leaves both untouched.
 */
#include "graph/ResultsRebuild.h"

#include <gtest/gtest.h>

#include "FakeVertical.h"
#include "GraphFixture.h"
#include "site/CurrentVertical.h"

namespace {
class ResultsRebuild : public GraphTest {
protected:
    void TearDown() override {
        // The current vertical is global state and would otherwise carry over into later tests.
        Global::gCurrentVerticalIndex = 0;
        GraphTest::TearDown();
    }
};
}  // namespace

TEST_F(ResultsRebuild, ANewResultSetWithTheCurrentVerticalAndItsStatistics) {
    auto a = fakeVertical("A");
    auto b = fakeVertical("B");
    b->dmtData = true;
    b->dmt[DmtResult::M] = {10, 30};
    // Counts from 1, so 2 selects b. Only b has DMT data, hence the mean (10 + 30) / 2 = 20.
    Global::gCurrentVerticalIndex = 2;
    ASSERT_TRUE(GraphModel::rebuildResults([&] { return std::optional<VerticalList>(VerticalList{a, b}); }));
    ASSERT_NE(Global::gDataGraph, nullptr);
    EXPECT_EQ(Global::gDataGraph->Count(), 2);
    EXPECT_EQ(Global::gDataGraph->selectedVertical(), b);
    EXPECT_EQ(DMTGlobal::gStatistics.countDmt, 1);
    EXPECT_FLOAT_EQ(DMTGlobal::gStatistics.siteStat.sM.media, 20);

    const auto before = Global::gDataGraph;
    EXPECT_FALSE(GraphModel::rebuildResults([] { return std::optional<VerticalList>(); }));
    EXPECT_EQ(Global::gDataGraph, before);
    EXPECT_EQ(DMTGlobal::gStatistics.countDmt, 1);
}
