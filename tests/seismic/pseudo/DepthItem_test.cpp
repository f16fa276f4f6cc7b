// The depth item of one receiver: its three trace lists, the travel path and
// the stack of its selected traces.
#include <gtest/gtest.h>

#include "seismic/pseudo/PseudoTestSupport.h"
#include "seismic/pseudo/cls_ZPItem.h"

// Checks a single depth item, first on its own and then against stored seismogram files. Each list
// is set and read back as comma-separated text, and the counts, the membership tests and the
// largest file number are read from the same lists. The stack tests store their files first,
// because the item reads from the folder the files that its selected list names.
TEST(DepthItem, NewItemAndItsLists) {
    cls_ZPItem item;
    EXPECT_EQ(item.hammerDistance, 1.0f);
    EXPECT_EQ(item.Z, 0.0f);
    EXPECT_EQ(item.tArrival, 0.0f);
    EXPECT_EQ(item.N(), 0);
    EXPECT_EQ(item.strSelectedTraces(), "");
    EXPECT_EQ(item.returnStrAllTraces(), "");
    EXPECT_TRUE(item.returnVecAllTraces().empty());

    item.addSelectedTraces(12);
    item.addSelectedTraces(12);
    EXPECT_EQ(item.strSelectedTraces(), "12,12");
    // Unlike addSelectedTraces above, which took 12 twice, this call skips a number already
    // listed.
    item.addTraceSelected("12");
    EXPECT_EQ(item.strSelectedTraces(), "12,12");

    item.strSelectedTraces("10,2");
    item.addTraceSelected("3");
    // The order is numeric: sorted as text, 10 would stand before 2 and 3.
    EXPECT_EQ(item.strSelectedTraces(), "2,3,10");

    item.strNoiseTraces("");
    EXPECT_EQ(item.NNT(), 0);
    item.strNoiseTraces("8,9");
    EXPECT_EQ(item.NNT(), 2);
    // The joined text keeps list order, selected before noise, so it is not sorted as a whole.
    EXPECT_EQ(item.returnStrAllTraces(), "2,3,10,8,9");
    EXPECT_TRUE(item.isTraceNoise("8"));
    EXPECT_FALSE(item.isTraceSelected("03"));
}

TEST(DepthItem, MovingBetweenSelectedAndDiscarded) {
    cls_ZPItem item;
    item.strSelectedTraces("4,5,6");
    item.setTraceDiscarded("5");
    EXPECT_EQ(item.strSelectedTraces(), "4,6");
    EXPECT_EQ(item.strDiscardedTraces(), "5");
    // 5 returns to its sorted place between 4 and 6, not to the end.
    item.setTraceSelected("5");
    EXPECT_EQ(item.strSelectedTraces(), "4,5,6");
    EXPECT_EQ(item.strDiscardedTraces(), "");
    EXPECT_EQ(item.NST(), 3);
    EXPECT_EQ(item.NDT(), 0);
}

TEST(DepthItem, MaxFileNumberAndTravelPath) {
    cls_ZPItem item;
    item.strSelectedTraces("3,11");
    item.strDiscardedTraces("7");
    item.strNoiseTraces("2");
    // Compared by value across the three lists; as text, 7 would beat 11.
    EXPECT_EQ(item.getMaxFileNumber(), 11);
    EXPECT_TRUE(item.hasOnlyWholeNumbers());
    item.strNoiseTraces("x");
    EXPECT_FALSE(item.hasOnlyWholeNumbers());

    item.Z = 3;
    item.hammerDistance = 4;
    // The path is the hypotenuse of depth and source distance: sqrt(9 + 16) = 5.
    EXPECT_EQ(item.travelpath(), 5.0f);
}

class DepthItemStack : public PseudoTest {};

// The stack has the first file's header; the item keeps its own source
// distance, the one its velocities use.
TEST_F(DepthItemStack, StacksTheSelectedFilesUnderTheHeaderOfTheFirst) {
    cls_SEISMOGRAM four = strike(4, 6.0f, 1, 300, 20, 60);
    four.sngDHammer = 1.6f;
    cls_SEISMOGRAM seven = strike(7, 6.0f, 1, 310, 20, 40);
    seven.sngDHammer = 2.5f;
    const cls_SEISMOGRAM a = stored(four), b = stored(seven);

    cls_ZPItem item;
    // Set to the second file's distance, so that the 1.6 of the stack can come only from the first
    // file.
    item.hammerDistance = 2.5f;
    item.strSelectedTraces("4,7");
    item.strDiscardedTraces("9");  // not stacked
    const cls_SEISMOGRAM stack = item.returnStackedSeismogram(pseudo.strSeismogramFolder);
    EXPECT_EQ(stack.sngDHammer, 1.6f);
    EXPECT_EQ(item.hammerDistance, 2.5f);

    cls_SEISMOGRAM expected;
    expected.cloneSeismogram(a);
    expected.addTracks(b);
    EXPECT_EQ(stack.vG1r(), expected.vG1r());
    EXPECT_EQ(stack.vG2r(), expected.vG2r());

    // With nothing selected the stack is empty.
    cls_ZPItem none;
    EXPECT_EQ(none.returnStackedSeismogram(pseudo.strSeismogramFolder).intN(), 0);
}

TEST_F(DepthItemStack, EntriesThatAreNoFileNumberNeverBecomePaths) {
    const cls_SEISMOGRAM a = stored(strike(4, 6.0f));
    writeFile("app/SITES/x.zlk", "not a seismogram");
    cls_ZPItem item;
    item.strSelectedTraces("../../x,4");
    const cls_SEISMOGRAM stack = item.returnStackedSeismogram(pseudo.strSeismogramFolder);
    EXPECT_EQ(stack.vG1r(), a.vG1r());  // the first file read is 4.zlk
    ASSERT_EQ(prompter.shown.size(), 1u);
    // The rejected entry is named in the single message, and the stack goes on with 4.
    EXPECT_NE(prompter.shown[0].text.find("../../x"), std::string::npos);
}
