/*
 * Exercises cls_DataGraph directly on in-memory verticals: loading, selecting, collecting the
 * drawn list and finding the depth range. Two states are kept apart: the blnGraphVertical mark on
 * a vertical, which getVertIndexes() reports, and colDraw, the list that is drawn. loadResults()
 * comes first, as it fills the range and draws the selected vertical alone. Later selections
 * rebuild colDraw, some along with the marks and others, such as the report ones, without touching
 * them. Indexes passed in and out count from 1, whereas v counts from 0.
 */
#include "graph/DataGraph.h"

#include <gtest/gtest.h>

#include "FakeVertical.h"
#include "GraphFixture.h"
#include "site/CurrentVertical.h"

namespace {
class DataGraph : public GraphTest {
protected:
    std::vector<std::shared_ptr<FakeVertical>> v;
    cls_DataGraph data;

    // The argument current is the number of the vertical to select, counted from 1; with 0 the
    // first one is taken.
    void site(int n, int16_t current) {
        VerticalList all;
        for (int i = 1; i <= n; ++i) {
            v.push_back(fakeVertical("V" + std::to_string(i)));
            all.push_back(v.back());
        }
        data.loadResults(all, current);
    }
};
}  // namespace

TEST_F(DataGraph, ASiteWithoutVerticals) {
    data.loadResults({}, 0);
    EXPECT_EQ(data.Count(), 0);
    EXPECT_TRUE(data.colDraw.empty());
    EXPECT_EQ(data.bestZTopDepth, 0);
    EXPECT_EQ(data.bestZBottomAbs, 0);
    EXPECT_EQ(data.selectedVertical(), nullptr);
    EXPECT_FALSE(data.checkGraphHasSense());
}

TEST_F(DataGraph, TheCurrentOrFirstVerticalIsSelectedAndAloneDrawn) {
    site(3, 0);
    ASSERT_EQ(data.colDraw.size(), 1u);
    EXPECT_EQ(data.selectedVertical(), v[0]);
    EXPECT_FALSE(v[1]->blnGraphVertical);
    EXPECT_TRUE(data.selectVerticalIndex(3));
    EXPECT_EQ(data.selectedVertical(), v[2]);
    EXPECT_EQ(data.colDraw, VerticalList{v[2]});
    EXPECT_FALSE(data.selectVerticalIndex(4));
    EXPECT_FALSE(data.setVelmorsSelectedVertical(9));
}

TEST_F(DataGraph, BestRangeCoversEveryVertical) {
    v.push_back(fakeVertical("A"));
    v.back()->bottomDepth = 20;
    v.back()->sngZabs = 12.5f;
    v.push_back(fakeVertical("B"));
    v.back()->topDepth = -0.2f;
    v.back()->bottomDepth = 8;
    v.back()->sngZabs = 3;
    data.loadResults({v[0], v[1]}, 2);
    EXPECT_FLOAT_EQ(data.bestZTopDepth, -0.2f);
    EXPECT_FLOAT_EQ(data.bestZBottomDepth, 20);
    // Absolute levels are elevations with the sign changed, so the highest ground has the smallest
    // value: the top is the lesser of -12.5 and -3, the bottom the greater of 20 - 12.5 = 7.5 and
    // 8 - 3 = 5.
    EXPECT_FLOAT_EQ(data.bestZTopAbs, -12.5f);
    EXPECT_FLOAT_EQ(data.bestZBottomAbs, 7.5f);
    EXPECT_EQ(data.selectedVertical(), v[1]);
    // Loading an empty site has to reset the range, or the extremes of the previous site would
    // remain.
    data.loadResults({}, 0);
    EXPECT_EQ(data.bestZBottomDepth, 0);
    EXPECT_EQ(data.bestZTopAbs, 0);
}

TEST_F(DataGraph, CommonHeaderTextsOfTheDrawnVerticals) {
    site(3, 1);
    v[0]->strFirm = "Geo";
    v[1]->strFirm = "GEO";
    v[2]->strFirm = "Geo";
    for (auto& x : v) x->strCustomer = "City";
    v[2]->strJob = "J";
    data.setAllVertsDraw();
    data.selectCollection();
    EXPECT_EQ(data.colDraw.size(), 3u);
    // The comparison is case-sensitive, so Geo and GEO share nothing and give an empty text. The
    // job is empty too, because just one of the three verticals has it.
    EXPECT_EQ(data.strCommonFirm, "");
    EXPECT_EQ(data.strCommonCustomer, "City");
    EXPECT_EQ(data.strCommonJob, "");
    EXPECT_EQ(data.selectedVertical(), v[0]);

    // One drawn vertical: it becomes the selected one, the texts stay.
    data.setAllVertsNotDraw();
    v[1]->blnGraphVertical = true;
    data.selectCollection();
    EXPECT_EQ(data.selectedVertical(), v[1]);
    EXPECT_EQ(data.strCommonCustomer, "City");
}

TEST_F(DataGraph, IndexListsRestoreTheSameSelection) {
    site(4, 1);
    v[1]->dmtData = true;
    v[3]->dmtData = true;
    data.selectDmtVerts();
    const auto kept = data.getVertIndexes();
    EXPECT_EQ(kept, (std::vector<int16_t>{2, 4}));
    data.selectVerticalIndex(1);
    EXPECT_TRUE(data.setVertIndexes(kept));
    EXPECT_EQ(data.colDraw, (VerticalList{v[1], v[3]}));
    EXPECT_EQ(data.getVertIndexes(), kept);
    // Index 7 is beyond the four verticals: the call returns false, yet index 1 has been applied
    // and replaces the earlier selection.
    EXPECT_FALSE(data.setVertIndexes({1, 7}));
    EXPECT_EQ(data.colDraw, VerticalList{v[0]});
    data.setAllVertsNotDraw();
    EXPECT_TRUE(data.getVertIndexes().empty());
}

TEST_F(DataGraph, ContentChecksWalkTheDrawnVerticals) {
    site(2, 1);
    v[1]->vsData = true;
    v[1]->cReadings = true;
    // Just V1 is drawn after loading, so the data of V2 does not count until a selection draws it.
    EXPECT_FALSE(data.checkGraphHasSense());
    EXPECT_FALSE(data.colDrawHasCReading());
    data.selectSeimogramVerts();
    EXPECT_TRUE(data.checkGraphHasSense());
    EXPECT_TRUE(data.colDrawHasCReading());
}

TEST_F(DataGraph, VerticalsToPlotFollowThePageOptions) {
    auto options = std::make_shared<cls_ResultsGraphOptions>();
    Global::gGraphOptions = options;
    site(20, 1);
    // Number 4 is the one without DMT data, so 19 of 20 qualify for the cross section, and picking
    // index 4 on a composite page leaves nothing to draw.
    for (int i = 0; i < 20; ++i) v[static_cast<std::size_t>(i)]->dmtData = i != 3;
    options->setGraphTypeCode("P", 0);
    ASSERT_TRUE(data.selectVerticalsToPlot());
    EXPECT_EQ(data.colDraw.size(), 19u);
    EXPECT_EQ(options->intTestsPerPage(), 12);
    options->setGraphTypeCode("P", 15);  // nothing has Vp
    data.selectVerticalsToPlot();
    EXPECT_TRUE(data.colDraw.empty());
    EXPECT_EQ(options->intTestsPerPage(), 0);

    // One vertical: the selected one, only when it has what the page needs.
    options->setGraphTypeCode("C", 0);
    data.selectVerticalIndex(4);
    data.selectVerticalsToPlot();
    EXPECT_TRUE(data.colDraw.empty());
    data.selectVerticalIndex(5);
    data.selectVerticalsToPlot();
    EXPECT_EQ(data.colDraw, VerticalList{v[4]});
}

TEST_F(DataGraph, AutomaticStylesAndTheBestRangeOfThePage) {
    auto options = std::make_shared<cls_ResultsGraphOptions>();
    Global::gGraphOptions = options;
    options->intStyleCod = 2;
    site(16, 1);
    v[15]->sngZabs = 40;
    v[15]->bottomDepth = 30;
    // The elevation and depth were changed after the first load, so a second one takes them into
    // the best range.
    data.loadResults(data.allVerticals(), 1);
    data.setAutoStyle();
    EXPECT_EQ(v[15]->intCodSymbol, 16);
    EXPECT_EQ(v[15]->intLineType, 16);
    EXPECT_EQ(v[15]->intLineStyle, 2);
    EXPECT_FLOAT_EQ(v[15]->sngDimWidth, 1.1f);
    // Colours repeat sooner than symbols and line types: vertical 16 has the colour of vertical 1
    // but still its own number for the other two.
    EXPECT_EQ(v[15]->lngColor, v[0]->lngColor);
    EXPECT_FLOAT_EQ(data.bestZTop(), 0);
    EXPECT_FLOAT_EQ(data.bestZBottom(), 30);
    options->isZDepth(false);
    EXPECT_FLOAT_EQ(data.bestZTop(), -40);  // the highest ground, drawn or not
    // The bottom comes from the other fifteen, which end at 0; vertical 16 ends at 30 - 40 = -10,
    // which is higher up.
    EXPECT_FLOAT_EQ(data.bestZBottom(), 0);

    cls_DataGraph none;
    EXPECT_TRUE(none.selectVerticalsToPlot());
    EXPECT_TRUE(none.colDraw.empty());
    EXPECT_FLOAT_EQ(none.bestZTop(), 0);
}

TEST_F(DataGraph, ReportSelectionsFollowTheReportSwitches) {
    site(4, 2);
    v[0]->blnTabularDMT = true;
    v[1]->blnTabularDMT = true;
    v[1]->intCodTabularDMT = 1;
    v[2]->blnTabVsVert = true;
    v[3]->blnSismVpVert = true;
    v[3]->blnTabVpVert = true;
    // V1 and V2 both ask for a DMT table, and intCodTabularDMT of 1 sends V2 to the field tables.
    // The return value is the number of verticals selected.
    EXPECT_EQ(data.selectDmtTabularInterpVerts(), 1);
    EXPECT_EQ(data.colDraw, VerticalList{v[0]});
    EXPECT_EQ(data.selectDmtTabularFieldVerts(), 1);
    EXPECT_EQ(data.colDraw, VerticalList{v[1]});
    EXPECT_EQ(data.selectVsTabularVerts(), 1);
    EXPECT_EQ(data.selectVpTabularVerts(), 1);
    EXPECT_EQ(data.selectVpSeismogramVerts(), 1);
    EXPECT_EQ(data.selectVsSeismogramVerts(), 0);
    EXPECT_TRUE(data.colDraw.empty());
    // The marks and the selected vertical stay.
    EXPECT_EQ(data.selectedVertical(), v[1]);
    EXPECT_EQ(data.getVertIndexes(), std::vector<int16_t>{2});
    Global::gCurrentVerticalIndex = 2;
    EXPECT_TRUE(data.setVelmorsSelectedVertical());
    // The call without an argument took its index from this global; setting it back to 0 leaves
    // the drawn list as picked.
    Global::gCurrentVerticalIndex = 0;
    EXPECT_EQ(data.colDraw, VerticalList{v[1]});
}

TEST_F(DataGraph, ReportContentAndReinterpretation) {
    site(3, 1);
    EXPECT_FALSE(data.checkReportHasSense());
    EXPECT_FALSE(data.existsDissipTabs());
    v[2]->dissData = true;
    v[2]->dissTab = true;
    // V3 is not drawn, so this check, unlike checkGraphHasSense(), looks beyond the drawn list.
    EXPECT_TRUE(data.checkReportHasSense());
    EXPECT_TRUE(data.existsDissipTabs());
    data.refreshDMTElabVerticals();
    for (const auto& x : v) EXPECT_EQ(x->refreshed, 1);
}
