#include <gtest/gtest.h>

#include "FakeVertical.h"
#include "GraphFixture.h"
#include "graph/DataGraph.h"

namespace {
class DataGraph : public GraphTest {
protected:
    std::vector<std::shared_ptr<FakeVertical>> v;
    cls_DataGraph data;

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
    EXPECT_FLOAT_EQ(data.bestZTopAbs, -12.5f);
    EXPECT_FLOAT_EQ(data.bestZBottomAbs, 7.5f);
    EXPECT_EQ(data.selectedVertical(), v[1]);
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
    EXPECT_FALSE(data.setVertIndexes({1, 7}));
    EXPECT_EQ(data.colDraw, VerticalList{v[0]});
    data.setAllVertsNotDraw();
    EXPECT_TRUE(data.getVertIndexes().empty());
}

TEST_F(DataGraph, ContentChecksWalkTheDrawnVerticals) {
    site(2, 1);
    v[1]->vsData = true;
    v[1]->cReadings = true;
    EXPECT_FALSE(data.checkGraphHasSense());
    EXPECT_FALSE(data.colDrawHasCReading());
    data.selectSeimogramVerts();
    EXPECT_TRUE(data.checkGraphHasSense());
    EXPECT_TRUE(data.colDrawHasCReading());
}
