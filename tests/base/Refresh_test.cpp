/*
 * Checks how cls_Refresh tells named views whether they are up to date. A question also records
 * the view as reloaded, so asking twice gives false and then true, and the order of calls in a
 * test matters. Graph, table and report questions run the rebuild first when the data changed and
 * return an empty optional if it fails; the Vs and Vp questions answer without it.
 */
#include "base/Refresh.h"

#include <gtest/gtest.h>

namespace {
// Change flags with a rebuild that counts its calls and can be made to fail.
class ChangeFlags : public ::testing::Test {
protected:
    int rebuilds = 0;
    bool failRebuild = false;
    // Declared after the counter and the switch, so both are initialised before the object whose
    // callback uses them.
    cls_Refresh flags{[this] {
        ++rebuilds;
        return !failRebuild;
    }};
};

TEST_F(ChangeFlags, FreshObjectReportsEveryViewOutOfDateOnce) {
    EXPECT_FALSE(flags.isSyncVsElab("elab"));
    EXPECT_TRUE(flags.isSyncVsElab("elab"));
    EXPECT_EQ(rebuilds, 0);  // nothing is built until a graph, table or report view asks
}

TEST_F(ChangeFlags, TwoViewsOfTheSameFlagBothReload) {
    EXPECT_FALSE(flags.isSyncVpElab("seismicElab"));
    EXPECT_FALSE(flags.isSyncVpElab("pseudoElab"));
    flags.dirtiedPseudo();
    EXPECT_FALSE(flags.isSyncVpElab("seismicElab"));
    EXPECT_TRUE(flags.isSyncVpElab("seismicElab"));
    EXPECT_FALSE(flags.isSyncVpElab("pseudoElab"));  // it never reloaded after the change
    EXPECT_TRUE(flags.isSyncVpElab("pseudoElab"));
    // A view first asking after several changes reloads once.
    flags.dirtied();
    flags.dirtied();
    EXPECT_FALSE(flags.isSyncVpElab("newView"));
    EXPECT_TRUE(flags.isSyncVpElab("newView"));
}

TEST_F(ChangeFlags, EachMarkingNamesItsViews) {
    for (const char* v : {"vs", "vp"}) flags.isSyncVsElab(v), flags.isSyncVpElab(v);
    ASSERT_TRUE(flags.isSyncGraphSync("g").has_value());
    flags.isSyncTabSync("t");
    flags.isSyncReportSync("r");

    flags.dirtiedPseudo();
    EXPECT_TRUE(flags.isSyncVsElab("vs"));
    EXPECT_FALSE(flags.isSyncVpElab("vp"));
    // The questions in each round bring the views up to date again, so the next mark is tested on
    // its own.
    for (void (cls_Refresh::*mark)() :
         {&cls_Refresh::dirtiedDMT, &cls_Refresh::dirtiedSeismogram, &cls_Refresh::dirtiedDissipation}) {
        (flags.*mark)();
        EXPECT_TRUE(flags.isSyncVsElab("vs"));
        EXPECT_TRUE(flags.isSyncVpElab("vp"));
        // An empty optional does not equal false, so this also shows that the rebuild succeeded.
        EXPECT_EQ(flags.isSyncGraphSync("g"), false);
        EXPECT_EQ(flags.isSyncTabSync("t"), false);
        EXPECT_EQ(flags.isSyncReportSync("r"), false);
    }
    flags.dirtied();
    EXPECT_FALSE(flags.isSyncVsElab("vs"));
    EXPECT_FALSE(flags.isSyncVpElab("vp"));
}

TEST_F(ChangeFlags, GraphMarkKeepsTheStatistics) {
    flags.isSyncGraphSync("g");
    flags.isSyncTabSync("t");
    EXPECT_EQ(rebuilds, 1);
    flags.dirtiedGraph();
    EXPECT_EQ(flags.isSyncGraphSync("g"), false);
    EXPECT_EQ(flags.isSyncTabSync("t"), true);
    EXPECT_EQ(rebuilds, 1);
}

TEST_F(ChangeFlags, OneRebuildPerChangeHoweverManyViewsAsk) {
    flags.dirtied();
    EXPECT_EQ(flags.isSyncGraphSync("g"), false);
    EXPECT_EQ(flags.isSyncTabSync("t"), false);
    EXPECT_EQ(flags.isSyncReportSync("r"), false);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(flags.isSyncGraphSync("g"), true);
    EXPECT_EQ(rebuilds, 1);
}

TEST_F(ChangeFlags, FailedRebuildLeavesTheViewOutOfDateAndIsTriedAgain) {
    failRebuild = true;
    EXPECT_FALSE(flags.isSyncGraphSync("g").has_value());
    EXPECT_FALSE(flags.isSyncTabSync("t").has_value());
    // A failed rebuild is not taken as done: each of the two questions tried it, which makes two
    // calls. After the first success the table finds the data built, so the count stops at three.
    EXPECT_EQ(rebuilds, 2);
    failRebuild = false;
    EXPECT_EQ(flags.isSyncGraphSync("g"), false);
    EXPECT_EQ(flags.isSyncTabSync("t"), false);
    EXPECT_EQ(rebuilds, 3);
}

TEST(ChangeFlagsWithoutData, QuestionsStillAnswer) {
    // Built without a rebuild function, the object must still answer with a value and not with an
    // empty optional.
    cls_Refresh flags;
    EXPECT_EQ(flags.isSyncGraphSync("g"), false);
    EXPECT_EQ(flags.isSyncGraphSync("g"), true);
}
}  // namespace
