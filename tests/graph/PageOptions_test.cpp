/*
 * Exercises cls_ResultsGraphOptions, from the flags that follow a graph type and code to column
 * widths, legend positions, free height and the automatic choice of a graph. Most tests build the
 * object locally, but part of its input comes from shared pointers in Global: the result set, the
 * panels and, for some rules, the current page itself. A test therefore installs that state first,
 * then calls the setter that computes, then reads the results. The drawn and legend helpers do
 * this preparation for the tests that need verticals or legend items.
 */
#include <gtest/gtest.h>

#include "FakeVertical.h"
#include "GraphFixture.h"
#include "dmt/DmtTest.h"
#include "graph/ResultsGraphOptions.h"

namespace {
class PageOptions : public GraphTest {
protected:
    // A site of n verticals, the first n drawn.
    void drawn(int n, int total) {
        // Builds verticals V1 to V<total> and flags the first n. All flags are cleared before the
        // n are set, and selectCollection comes last because the drawn collection has to reflect
        // the final flags. n must not exceed total, or the index would run past the end of the
        // list.
        VerticalList all;
        for (int i = 1; i <= total; ++i) all.push_back(fakeVertical("V" + std::to_string(i)));
        auto data = std::make_shared<cls_DataGraph>();
        data->loadResults(all, 1);
        data->setAllVertsNotDraw();
        for (int i = 0; i < n; ++i) all[static_cast<std::size_t>(i)]->blnGraphVertical = true;
        data->selectCollection();
        Global::gDataGraph = data;
    }
    // Each call starts from a new collection, so items of an earlier call are not counted again.
    // setGraphLegend runs after filling because rows and columns depend on the number of items.
    void legend(cls_ResultsGraphOptions& o, const std::vector<std::string>& names) {
        o.colLegend = std::make_shared<LegendCollection>();
        for (const auto& n : names) {
            auto item = std::make_shared<cls_LegendItem>();
            item->filename = n;
            o.colLegend->push_back(item);
        }
        o.setGraphLegend();
    }
};
}  // namespace

TEST_F(PageOptions, ANewObject) {
    cls_ResultsGraphOptions o;
    EXPECT_FALSE(o.isHorizontal() || o.isComposite() || o.isSingle() || o.isProfile());
    EXPECT_DOUBLE_EQ(o.getAvailableYcm(), 14.2);
    EXPECT_FLOAT_EQ(o.getOffset(), 0.15f);
    EXPECT_EQ(o.distanceLabelsYTick(), 0);
    EXPECT_EQ(o.distanceLabelsZTick(), 0);
    EXPECT_TRUE(o.isOneVertical());
    EXPECT_TRUE(o.blnChangedGraph());
    EXPECT_EQ(o.intTestsXPage, 12);
    EXPECT_EQ(o.sngNSpace, 0);
}

TEST_F(PageOptions, TypeAndCodeGiveTheDataFlags) {
    cls_ResultsGraphOptions o;
    // The type is set twice so that its own change is over; the change seen below can then come
    // from the code alone.
    o.graphType("C");
    o.graphType("C");
    o.graphCode(5);
    EXPECT_TRUE(o.blnChangedGraph());  // the code changed
    o.graphCode(5);
    EXPECT_FALSE(o.blnChangedGraph());

    struct Case {
        const char* type;
        int16_t code;
        bool dmt, vs, vp;
    };
    // Type and code count together: code 13 gives no flag under "C" but the Vs flag under "S".
    // Codes outside the known ones, such as -1, and an unknown type such as "X" leave the three
    // flags false.
    for (const Case c : {Case{"C", 1, true, true, false},
                         {"C", 11, true, true, false},
                         {"C", 0, true, false, false},
                         {"C", 12, true, false, false},
                         {"C", 13, false, false, false},
                         {"C", -1, false, false, false},
                         {"S", 13, false, true, false},
                         {"P", 14, false, true, false},
                         {"S", 15, false, false, true},
                         {"S", 16, true, false, false},
                         {"P", 17, false, false, false},
                         {"X", 1, false, false, false}}) {
        o.setGraphTypeCode(c.type, c.code);
        EXPECT_EQ(o.blnGraphDMT, c.dmt) << c.type << c.code;
        EXPECT_EQ(o.blnGraphVs, c.vs) << c.type << c.code;
        EXPECT_EQ(o.blnGraphVp, c.vp) << c.type << c.code;
    }
    o.setGraphTypeCode("S", 15);
    EXPECT_TRUE(o.isGraphVpOnly());
    o.setGraphTypeCode("P", 14);
    // Both grid fields are switched on by hand, yet the getters still answer false for this
    // horizontal page, so a caller must ask the getters and not read the fields.
    o.blnGridY = o.blnGridZ = true;
    EXPECT_TRUE(o.isHorizontal() && o.isUpLabels() && o.isMultiVertical());
    EXPECT_FALSE(o.isGridZ() || o.isGridY());
    o.setGraphTypeCode("C", 10);
    EXPECT_TRUE(o.isFiveGraphs());
}

TEST_F(PageOptions, ZScaleSignFollowsTheSharedPage) {
    auto o = std::make_shared<cls_ResultsGraphOptions>();
    Global::gGraphOptions = o;
    // Position 2 of the Z scale is 0.2. It is stored as -0.2 because the page is not composite;
    // after type "C" is set, position 15 is stored as +50. The sign is settled when the position
    // is set, so the type has to be known first.
    EXPECT_TRUE(o->indScalaZ(2));
    EXPECT_FLOAT_EQ(o->sngZscale, -0.2f);
    drawn(1, 1);
    Global::gGraphOptions = o;
    o->setBestRGO();  // chooses nothing here, and the sign stays negative even on a composite page
    EXPECT_LT(o->sngZscale, 0);
    o->graphType("C");
    EXPECT_TRUE(o->indScalaZ(15));
    EXPECT_FLOAT_EQ(o->sngZscale, 50);
    // The Z scale has 15 values. Position 16 is refused, but the position itself is still stored
    // while the scale keeps its last good value, 50.
    EXPECT_FALSE(o->indScalaZ(16));
    EXPECT_EQ(o->indScalaZ(), 16);
    EXPECT_FLOAT_EQ(o->sngZscale, 50);
}

TEST_F(PageOptions, CrossSectionColumnsAndPages) {
    cls_ResultsGraphOptions o;
    // 25 drawn verticals at 12 a page need 3 pages. Column width N and gap B fill 26.5 with B =
    // 0.38 N, and there is one gap more than there are columns: N = 26.5 / (12 x 1.38 + 0.38) =
    // 1.564 and B = 0.594.
    drawn(25, 25);
    o.intTestsPerPage(12);
    EXPECT_EQ(o.maxPageProfile, 3);
    EXPECT_NEAR(o.NSPace(), 1.564, 0.001);
    EXPECT_NEAR(o.BSPace(), 0.594, 0.001);
    EXPECT_FLOAT_EQ(o.getLXforProfile(1), o.BSPace());
    // The right edge of column 12 is 12 x (1.564 + 0.594), about 25.9, which leaves one gap before
    // the full width of 26.5.
    EXPECT_FLOAT_EQ(o.getRXforProfile(12), 12 * (o.NSPace() + o.BSPace()));
    o.curPageProfile = 2;
    o.intTestsPerPage(12);  // same page count: the page stays
    EXPECT_EQ(o.curPageProfile, 2);
    // 24 verticals fill exactly 2 pages, with no empty third one. The page count has changed, so
    // the current page goes back to 0.
    drawn(24, 25);
    o.intTestsPerPage(12);
    EXPECT_EQ(o.maxPageProfile, 2);
    EXPECT_EQ(o.curPageProfile, 0);
    // With no columns only the gap term 0.38 N is left, so the gap alone takes the whole 26.5 and
    // the page count is 0 instead of a division by zero.
    o.intTestsPerPage(0);
    EXPECT_FLOAT_EQ(o.NSPace(), static_cast<float>(26.5 / 0.38));
    EXPECT_FLOAT_EQ(o.BSPace(), 26.5f);
    EXPECT_EQ(o.maxPageProfile, 0);
    // Setting the width directly does not recompute the gap.
    o.NSPace(2.0f);
    EXPECT_FLOAT_EQ(o.BSPace(), 26.5f);
}

TEST_F(PageOptions, LegendGridAndPositions) {
    cls_ResultsGraphOptions o;
    o.setGraphTypeCode("C", 1);
    struct Case {
        int n;
        int16_t rows, cols;
    };
    // In these cases up to 6 items share one row and more are split over two. The columns do not
    // drop below 5: 7 items would need only 4 per row but get 5, while 11 items need 6.
    for (const Case c : {Case{7, 2, 5}, {6, 1, 6}, {11, 2, 6}, {3, 1, 5}}) {
        legend(o, std::vector<std::string>(static_cast<std::size_t>(c.n), "x"));
        EXPECT_EQ(o.legendNumRows, c.rows) << c.n;
        EXPECT_EQ(o.legendNumCols, c.cols) << c.n;
    }
    // With five panels the labels stand above them.
    Global::gGraphBoxes = std::make_shared<BoxCollection>();
    for (int i = 0; i < 5; ++i) Global::gGraphBoxes->push_back(std::make_shared<cls_BoxOptions>());
    legend(o, std::vector<std::string>(11, "x"));
    // 11 items give 6 columns over a width of 24.1. Item numbers start at 1, so item 7 is the
    // first of the second row: X returns to 1.2 and Y moves by 0.55, from 16.9 to 17.45.
    EXPECT_FLOAT_EQ(o.legendCmX, 24.1f / 6);
    EXPECT_FLOAT_EQ(*o.getLegendCMOffsetY(1), 16.9f);
    EXPECT_FLOAT_EQ(*o.getLegendCMOffsetX(7), 1.2f);
    EXPECT_FLOAT_EQ(*o.getLegendCMOffsetY(7), 17.45f);
    EXPECT_FLOAT_EQ(*o.getLegendCMOffsetX(2), 1.2f + 24.1f / 6);

    cls_ResultsGraphOptions noGrid;
    // Without a call to setGraphLegend there is no grid, and the position comes back empty.
    EXPECT_FALSE(noGrid.getLegendCMOffsetX(1));

    // "abc" and "xyz" are equally long; the first one met wins.
    legend(o, {"ab", "abc", "xyz"});
    EXPECT_EQ(o.maxStringLegend(), "abc");
    EXPECT_TRUE(prompter.shown.empty());
    // An empty collection is reported with one message and gives an empty text.
    o.colLegend = std::make_shared<LegendCollection>();
    EXPECT_EQ(o.maxStringLegend(), "");
    EXPECT_EQ(prompter.shown.size(), 1u);
}

TEST_F(PageOptions, HeaderPositionAndAvailableHeight) {
    cls_ResultsGraphOptions o;
    o.setGraphTypeCode("C", 0);
    // The four entries point to the same panel, which is enough here because the number of panels
    // is what matters.
    Global::gGraphBoxes = std::make_shared<BoxCollection>(4, std::make_shared<cls_BoxOptions>());
    legend(o, std::vector<std::string>(7, "x"));  // 2 rows
    EXPECT_NEAR(o.getAvailableYcm(), 12.995, 1e-6);
    // The fifth panel moves the labels above the panels, which changes the free height to 12 and
    // the offset to 1.1.
    Global::gGraphBoxes->push_back(std::make_shared<cls_BoxOptions>());
    o.colLegend = std::make_shared<LegendCollection>();
    EXPECT_TRUE(o.isUpLabels());
    EXPECT_DOUBLE_EQ(o.getAvailableYcm(), 12);
    EXPECT_FLOAT_EQ(o.getOffset(), 1.1f);
    EXPECT_FLOAT_EQ(o.offsetPaper(), 1);

    o.setGraphTypeCode("P", 0);
    // On a "P" page the tick label distances shrink as the columns get narrower: 0.266 at 12 tests
    // a page, 0.2 at 20.
    o.intTestsPerPage(12);
    EXPECT_FLOAT_EQ(o.distanceLabelsYTick(), 0.266f);
    EXPECT_FLOAT_EQ(o.distanceLabelsZTick(), 0.098f);
    o.intTestsPerPage(20);
    EXPECT_FLOAT_EQ(o.distanceLabelsYTick(), 0.2f);
    EXPECT_FLOAT_EQ(o.distanceLabelsZTick(), 0.035f);
    o.setGraphTypeCode("S", 0);
    EXPECT_FLOAT_EQ(o.distanceLabelsYTick(), 0.47f);
    EXPECT_FLOAT_EQ(o.getOffset(), 0.7f);
}

TEST_F(PageOptions, OneVerticalAndTheWaterTable) {
    cls_ResultsGraphOptions o;
    o.isSuperimposed(true);
    drawn(2, 3);
    EXPECT_FALSE(o.isOneVertical());
    EXPECT_TRUE(o.isZwSameForVertsToPlot());
    // colDraw counts from 0, so this changes the second drawn vertical. The cast holds because
    // drawn fills the set with fakeVertical objects.
    static_cast<FakeVertical&>(*Global::gDataGraph->colDraw[1]).zw = 2.5f;
    EXPECT_FALSE(o.isZwSameForVertsToPlot());
    drawn(1, 3);
    EXPECT_TRUE(o.isOneVertical());
}

TEST_F(PageOptions, AutomaticOptionsFollowTheSelectedVertical) {
    auto v = fakeVertical("V");
    auto data = std::make_shared<cls_DataGraph>();
    data->loadResults({v, fakeVertical("W")}, 1);
    Global::gDataGraph = data;
    std::vector<float> phi(20, 30.0f);
    v->dmt[DmtResult::Phi] = phi;
    v->dmtData = true;
    v->vsData = true;

    struct Case {
        bool dmt, vs, vp;
        int phiCount;
        const char* type;
        int16_t code;
    };
    // A zero phi counts as missing. With 16 of 20 values present the page is still code 1, without
    // phi; with 17 of 20 and no Vs it is code 3. DMT data lead to a "C" page, and without them Vs
    // is preferred to Vp.
    for (const Case c : {Case{true, true, false, 20, "C", 11},
                         {true, true, false, 16, "C", 1},
                         {true, false, false, 17, "C", 3},
                         {true, false, false, 0, "C", 0},
                         {false, true, true, 0, "S", 13},
                         {false, false, true, 0, "S", 15}}) {
        v->dmtData = c.dmt;
        v->vsData = c.vs;
        v->vpData = c.vp;
        std::fill(phi.begin(), phi.end(), 0.0f);
        std::fill(phi.begin(), phi.begin() + c.phiCount, 30.0f);
        v->dmt[DmtResult::Phi] = phi;
        // The statistics are evaluated again for each case, after the vector has changed and
        // before the choice is made; otherwise they would still describe the phi values of the
        // previous case.
        DMTGlobal::gStatistics.evaluateStatistics(data->allVerticals());
        auto o = std::make_shared<cls_ResultsGraphOptions>();
        Global::gGraphOptions = o;
        // Switched on beforehand so that the check below shows that setBestRGO turns it off.
        o->blnGridZ = true;
        o->setBestRGO();
        EXPECT_EQ(o->graphType(), c.type);
        EXPECT_EQ(o->graphCode(), c.code);
        EXPECT_FALSE(o->blnGridZ);
        EXPECT_EQ(o->intTestsXPage, 2);
        EXPECT_EQ(o->indScalaZ(), 2);
    }
}

TEST_F(PageOptions, CloneSharesTheLegendCollection) {
    cls_ResultsGraphOptions source;
    source.setGraphTypeCode("C", 4);
    source.strString6 = "V1";
    cls_ResultsGraphOptions copy;
    copy.clone(source);
    EXPECT_EQ(copy.graphCode(), 4);
    EXPECT_EQ(copy.strString6, "V1");
    // The clone holds the same collection pointer, so an item added through the source shows up in
    // the copy. Giving the source a new collection later cuts that link, and the copy keeps the
    // old one with its single item.
    source.colLegend->push_back(std::make_shared<cls_LegendItem>());
    EXPECT_EQ(copy.colLegend->size(), 1u);
    source.colLegend = std::make_shared<LegendCollection>();
    EXPECT_EQ(copy.colLegend->size(), 1u);
}

TEST_F(PageOptions, CommonMaximumOfACrossSection) {
    auto v = fakeVertical("V");
    v->dmt[DmtResult::M] = {3, 7, 11};
    // setBestProfileMax receives only the parameter code, so the shared statistics must already
    // hold the maximum.
    DMTGlobal::gStatistics.evaluateStatistics({v});
    cls_ResultsGraphOptions o;
    o.setBestProfileMax("M");
    EXPECT_FLOAT_EQ(o.sngProfileMaxYLab, 20);  // 11 rounded up to a nice value
}

TEST_F(PageOptions, TheDmtTablesShowElevationsWhenThePageDoes) {
    cls_ResultsGraphOptions o;
    cls_DmtTEST test;
    // A table without a page is headed like one with a new page, that is, with depths.
    const std::string depthHeader = test.tabForWord(40, &o);
    EXPECT_EQ(depthHeader, test.tabForWord(40, nullptr));
    o.isZDepth(false);
    EXPECT_NE(test.tabForWord(40, &o), depthHeader);
}
