/*
 * Checks how DrawManager turns a Z window and a scale into frames and first ticks, and how it
 * fills the legend and the header texts. Its functions work through the graph globals: the options
 * hold the window and the scale, and the boxes receive the frames and ticks. A layout test
 * therefore builds the panels, sets the window, chooses the scale, calls layoutGraph() and then
 * reads the boxes. Page positions are in centimetres and grow downwards; levels are in metres,
 * with elevations stored under a changed sign so that they grow downwards too.
 */
#include <gtest/gtest.h>

#include "FakeVertical.h"
#include "GraphFixture.h"
#include "base/Strings.h"
#include "graph/DrawManager.h"

namespace {
class PageLayout : public GraphTest {
protected:
    std::vector<std::shared_ptr<FakeVertical>> v;
    std::shared_ptr<cls_DataGraph> data = std::make_shared<cls_DataGraph>();
    std::shared_ptr<cls_ResultsGraphOptions> options = std::make_shared<cls_ResultsGraphOptions>();

    void site(const std::vector<float>& bottoms) {
        VerticalList all;
        int i = 0;
        for (float bottom : bottoms) {
            auto f = fakeVertical("V" + std::to_string(++i));
            f->bottomDepth = bottom;
            f->plot["M"] = {{1}};
            v.push_back(f);
            all.push_back(f);
        }
        data->loadResults(all, 1);
        Global::gDataGraph = data;
        Global::gGraphOptions = options;
        // An empty set stands in for the panels in tests that go straight to ranges, scales or
        // limits without a build.
        Global::gGraphBoxes = std::make_shared<BoxCollection>();
    }
    void drawAll() {
        data->setAllVertsDraw();
        data->selectCollection();
    }
    const BoxCollection& boxes() { return *Global::gGraphBoxes; }
};
}  // namespace

TEST_F(PageLayout, FullRangeOverNoVerticals) {
    site({});
    options->setGraphTypeCode("C", 0);
    DrawManager::setFullZRange();
    EXPECT_EQ(options->sngZTop, 0);
    EXPECT_EQ(options->sngZBottom, 0);
    options->setGraphTypeCode("P", 0);
    DrawManager::setFullZRange();
    EXPECT_EQ(options->sngZTop, 0);
    // With no drawn vertical to move them, the cross-section bounds stay at these values, the top
    // greater than the bottom, which is the reverse of a usable window.
    EXPECT_EQ(options->sngZBottom, -10000);
    options->isZDepth(false);
    DrawManager::setFullZRange();
    EXPECT_EQ(options->sngZTop, 10000);
    EXPECT_EQ(options->sngZBottom, -10000);
    EXPECT_EQ(options->strFullProfile, "FULL");
}

TEST_F(PageLayout, ZWindowOfTheDrawnVerticals) {
    site({12, 20, 8});
    drawAll();
    v[0]->sngZShift = -2;
    v[2]->sngZShift = 3;
    options->setGraphTypeCode("P", 0);
    DrawManager::setFullZRange();
    // The shifts move the columns: the tops are -2, 0 and 3, the bottoms 12 - 2 = 10, 20 and 8 + 3
    // = 11.
    EXPECT_FLOAT_EQ(options->sngZTop, -2);
    EXPECT_FLOAT_EQ(options->sngZBottom, 20);
    v[0]->sngZShift = 1;
    EXPECT_FLOAT_EQ(DrawManager::zTopOfVerticals(), 0);

    options->isZDepth(false);
    v[0]->sngZabs = 5;
    v[1]->sngZabs = 2;
    v[2]->sngZabs = 7.5f;
    DrawManager::setFullZRange();
    // By elevation the ground level replaces the shift: the tops are -5, -2 and -7.5, the bottoms
    // 7, 20 - 2 = 18 and 0.5.
    EXPECT_FLOAT_EQ(options->sngZTop, -7.5f);
    EXPECT_FLOAT_EQ(options->sngZBottom, 18);
}

TEST_F(PageLayout, ZScaleFromTheWindowOrTheBestRange) {
    site({20, 31});
    options->setGraphTypeCode("C", 0);
    options->sngZTop = 0;
    options->sngZBottom = 20;
    ASSERT_TRUE(DrawManager::setWindowZScale());  // 20 m over 14.2 cm: 1.41 m/cm needs 2
    EXPECT_EQ(options->indScalaZ(), 5);
    EXPECT_FLOAT_EQ(options->sngZscale, 2);
    ASSERT_TRUE(DrawManager::setBestZScale());  // 31 m: 2.18 m/cm needs 3
    EXPECT_FLOAT_EQ(options->sngZscale, 3);
    // The best range went into the scale alone; the window set above is untouched.
    EXPECT_FLOAT_EQ(options->sngZBottom, 20);
}

TEST_F(PageLayout, LimitsAndSteps) {
    site({});
    options->setGraphTypeCode("C", 0);
    options->sngZTop = 0;
    options->sngZscale = 1;  // 14.2 cm of page show 14.2 m
    EXPECT_FLOAT_EQ(DrawManager::limitZToPage(10), 10);
    EXPECT_FLOAT_EQ(DrawManager::limitZToPage(20), 14.2f);
    EXPECT_FLOAT_EQ(DrawManager::limitZToPage(-10), -10);  // above the top, within the height
    EXPECT_FLOAT_EQ(DrawManager::floorToStep(7.3f, 2), 6);
    // Rounding goes towards minus infinity, not towards zero: -7.3 / 2 = -3.65 goes down to -4,
    // hence -8.
    EXPECT_FLOAT_EQ(DrawManager::floorToStep(-7.3f, 2), -8);
    EXPECT_FLOAT_EQ(DrawManager::floorToStep(-8, 2), -8);
    EXPECT_FLOAT_EQ(DrawManager::floorToStep(0, 2), 0);
}

TEST_F(PageLayout, CompositeFramesAndTicks) {
    site({10});
    options->setGraphTypeCode("C", 0);
    ASSERT_TRUE(DrawManager::buildBoxLines());
    options->sngZTop = 0;
    options->sngZBottom = 10;
    options->indScalaZ(4);  // 1 m per cm: a 10 cm axis
    ASSERT_TRUE(DrawManager::layoutGraph());
    for (const auto& b : boxes()) {
        EXPECT_FLOAT_EQ(b->TY, 4.15f);
        EXPECT_FLOAT_EQ(b->BY, 14.15f);
        EXPECT_FLOAT_EQ(b->ZTY, 0);
        EXPECT_FLOAT_EQ(b->ZBY, 10);
        EXPECT_FLOAT_EQ(b->sngZFirstTick, 0);
    }

    options->isZDepth(false);
    options->sngZTop = -123.4f;
    options->indScalaZ(8);  // 5 m per cm
    ASSERT_TRUE(DrawManager::setFirstZTicks());
    // The label is the elevation, a round value below the top at 123.4 m, while the tick keeps the
    // changed sign used for positions.
    EXPECT_FLOAT_EQ(boxes()[0]->sngZFirstTickLabel, 120);
    EXPECT_FLOAT_EQ(boxes()[0]->sngZFirstTick, -120);

    options->sngZscale = 0;
    // Metres are divided by the scale to give centimetres, so a scale of 0 is refused.
    EXPECT_FALSE(DrawManager::setBoxFrames());
}

TEST_F(PageLayout, SingleParameterPagesGrowDownFromTheirTop) {
    site({10});
    Global::gGraphOptions = nullptr;
    options->setGraphTypeCode("S", 0);
    Global::gGraphOptions = options;
    DrawManager::buildBoxLines();
    options->sngZTop = 0;
    options->sngZBottom = 10;
    options->indScalaZ(4);
    // Index 4 gives 1 on a composite page, but here the scale is negative, and the frame position
    // depends on that sign.
    EXPECT_FLOAT_EQ(options->sngZscale, -1);
    ASSERT_TRUE(DrawManager::layoutGraph());
    const auto& b = *boxes()[0];
    // The 10 m window over a scale of -1 gives the -10. The frame is centred in 23.8 cm, so it
    // starts at 6.9 + 0.7 = 7.6 and ends at 17.6.
    EXPECT_FLOAT_EQ(b.TY, static_cast<float>((-10 + 23.8) * 0.5 + 0.7));
    EXPECT_FLOAT_EQ(b.BY, b.TY + 10);
    options->isZDepth(false);
    options->sngZTop = -12.5f;
    ASSERT_TRUE(DrawManager::setFirstZTicks());
    EXPECT_FLOAT_EQ(b.sngZFirstTickLabel, 12);
}

TEST_F(PageLayout, CrossSectionColumnsHangFromTheirOwnTop) {
    site({10, 6});
    drawAll();
    v[1]->sngZShift = 2;
    options->setGraphTypeCode("P", 0);
    options->intTestsPerPage(2);
    DrawManager::buildBoxLines();
    DrawManager::setFullZRange();
    options->indScalaZ(4);  // 1 m per cm
    ASSERT_TRUE(DrawManager::layoutGraph());
    const float offset = options->getOffset();
    EXPECT_FLOAT_EQ(boxes()[1]->sngBoxZShift, 2);
    // The tick lies at the shifted top of the column, while its label stays 0 because depths are
    // read from the vertical's own top.
    EXPECT_FLOAT_EQ(boxes()[1]->sngZFirstTick, 2);
    EXPECT_FLOAT_EQ(boxes()[1]->sngZFirstTickLabel, 0);
    EXPECT_FLOAT_EQ(boxes()[0]->TY, static_cast<float>((18 - 10) * 0.5 + offset));
    // V2 ends at 2 + 6 = 8, so the window is 0 to 10. V1 starts at (18 - 10) / 2 = 4 plus the
    // offset, and V2 hangs 2 cm lower.
    EXPECT_FLOAT_EQ(boxes()[1]->TY, static_cast<float>((18 - 10) * 0.5 + offset + 2));
    EXPECT_FLOAT_EQ(boxes()[1]->BY, boxes()[1]->TY + 6);

    options->isZDepth(false);
    v[0]->sngZabs = 3;
    v[1]->sngZabs = 1;
    DrawManager::setFullZRange();  // -3 to 7
    ASSERT_TRUE(DrawManager::layoutGraph());
    // The boxes were not rebuilt, so the layout itself takes up the new ground levels: -1 lies 2 m
    // below the window top of -3, again 2 cm on the page.
    EXPECT_FLOAT_EQ(boxes()[1]->sngBoxZShift, -1);
    EXPECT_FLOAT_EQ(boxes()[1]->sngZFirstTickLabel, 1);
    EXPECT_FLOAT_EQ(boxes()[1]->ZTY, -1);
    const float t = static_cast<float>((18 - 10) * 0.5 + offset);
    EXPECT_FLOAT_EQ(boxes()[0]->TY, t);
    EXPECT_FLOAT_EQ(boxes()[1]->TY, 2 + t);
}

TEST_F(PageLayout, LegendOfSuperimposedOrVpPages) {
    site({5, 5, 5});
    data->setAutoStyle();
    options->setGraphTypeCode("S", 15);
    ASSERT_TRUE(DrawManager::buildLegend());
    // A Vp page has a legend without being superimposed: two entries, although the site has three
    // verticals.
    ASSERT_EQ(options->colLegend->size(), 2u);
    EXPECT_EQ((*options->colLegend)[0]->color, 16711680);
    EXPECT_EQ((*options->colLegend)[1]->color, 255);
    EXPECT_EQ((*options->colLegend)[0]->filename, Strings::getString(5200));
    EXPECT_FLOAT_EQ((*options->colLegend)[1]->dimWidth, 1.1f);

    options->isSuperimposed(true);
    options->setGraphTypeCode("C", 0);
    drawAll();
    ASSERT_TRUE(DrawManager::buildLegend());
    ASSERT_EQ(options->colLegend->size(), 3u);
    EXPECT_EQ((*options->colLegend)[2]->filename, "V3");
    EXPECT_EQ((*options->colLegend)[2]->color, v[2]->lngColor);
    EXPECT_EQ((*options->colLegend)[2]->codSymbol, 0);
    EXPECT_EQ(options->legendNumCols, 5);

    options->isSuperimposed(false);
    ASSERT_TRUE(DrawManager::buildLegend());
    // Rebuilding drops the three entries of the superimposed page but leaves an empty list, not a
    // null pointer.
    EXPECT_TRUE(options->colLegend->empty());
}

TEST_F(PageLayout, HeaderLabels) {
    site({5, 5});
    v[0]->strFirm = "Geo";
    v[1]->strFirm = "Other";
    v[0]->strCustomer = v[1]->strCustomer = "City";
    v[0]->strDate = "12 MAR 2024";
    options->setGraphTypeCode("C", 0);
    ASSERT_TRUE(DrawManager::setDefaultLabels());
    EXPECT_EQ(options->strString1, "Geo");
    EXPECT_EQ(options->strString6, "V1");
    EXPECT_EQ(options->strString7, "12 MAR 2024");
    EXPECT_EQ(options->strString5, Strings::getString(5));
    EXPECT_EQ(options->strString9, Strings::getString(8));
    EXPECT_EQ(options->strString10, Strings::getString(9));
    // The caption numbers do not follow the field numbers: fields 9 and 10 take strings 8 and 9,
    // fields 11 and 12 take 6 and 7.
    EXPECT_EQ(options->strString11, Strings::getString(6));
    EXPECT_EQ(options->strString12, Strings::getString(7));
    EXPECT_EQ(options->strString8, "");

    options->isSuperimposed(true);
    drawAll();
    ASSERT_TRUE(DrawManager::setDefaultLabels());
    // A superimposed page shows the texts its drawn verticals have in common, which drawAll()
    // collected after they were set; the differing firms leave this one empty. The name is still
    // that of the selected vertical.
    EXPECT_EQ(options->strString1, "");
    EXPECT_EQ(options->strString2, "City");
    EXPECT_EQ(options->strString6, "V1");

    data->loadResults({}, 0);
    EXPECT_FALSE(DrawManager::setDefaultLabels());
}
