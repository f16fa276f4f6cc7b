/*
 * Checks how the graph boxes get their vertical scales, water levels, depth shifts and line styles
 * from the data and the options. A test first calls site(), which fills fake verticals and hands
 * data and options over through Global, and then build(), which picks a graph type, makes the
 * boxes and scales them. Colours, symbols and shifts are read only after applyLineStyles, which
 * the tests call themselves. State carries over within a test, so a later build works with the
 * options and marks set before it.
 */
#include <gtest/gtest.h>

#include "FakeVertical.h"
#include "GraphFixture.h"
#include "graph/DrawManager.h"
#include "graph/ParameterScales.h"

namespace {
class AutoScales : public GraphTest {
protected:
    std::vector<std::shared_ptr<FakeVertical>> v;
    std::shared_ptr<cls_DataGraph> data = std::make_shared<cls_DataGraph>();
    std::shared_ptr<cls_ResultsGraphOptions> options = std::make_shared<cls_ResultsGraphOptions>();

    // Readings are alike in every vertical, so the maxima don't depend on n. Water level and
    // ground level differ (1.5 and 101 for the first, 3 and 102 for the second), so a result shows
    // which vertical it came from.
    void site(int n) {
        VerticalList all;
        for (int i = 1; i <= n; ++i) {
            auto f = fakeVertical("V" + std::to_string(i));
            f->dmtData = true;
            f->dmt[DmtResult::M] = {10, 20, 30, 40};  // automatic maximum: the largest value, 40 MPa
            f->dmt[DmtResult::Cu] = {0, 0};
            f->dmt[DmtResult::Kd] = {2, 4, 6};
            f->zw = 1.5f * static_cast<float>(i);
            f->sngZabs = 100.0f + static_cast<float>(i);
            f->sngZShift = 0.5f;
            v.push_back(f);
            all.push_back(f);
        }
        data->loadResults(all, 1);
        Global::gDataGraph = data;
        Global::gGraphOptions = options;
        data->setAutoStyle();
        DMTGlobal::gStatistics.evaluateStatistics(data->allVerticals());
    }
    void build(const char* type, int16_t code) {
        options->setGraphTypeCode(type, code);
        ASSERT_TRUE(DrawManager::buildBoxLines());
        ASSERT_TRUE(DrawManager::autorangeBoxes());
    }
    // Looked up at each call, so a test sees the boxes of the latest build.
    const BoxCollection& boxes() { return *Global::gGraphBoxes; }
};
}  // namespace

TEST_F(AutoScales, CompositePanelsFromTheStatisticsAndFixedAxes) {
    site(1);
    build("C", 0);
    DrawManager::applyLineStyles();
    EXPECT_FLOAT_EQ(boxes()[0]->scalaY, 1);  // Id: 5 over 5 cm
    EXPECT_EQ(boxes()[1]->indScalaY(), DMTGlobal::scaleIndexFor("M", 40.0f / 5));
    EXPECT_FLOAT_EQ(boxes()[1]->scalaY, 10);  // 8 MPa/cm needs 10
    EXPECT_EQ(boxes()[2]->indScalaY(), 1);    // Cu without values: the smallest scale
    EXPECT_FLOAT_EQ(boxes()[2]->scalaY, 1);
    for (const auto& b : boxes()) {
        EXPECT_FLOAT_EQ(b->Zw, 1.5f);
        for (const auto& line : *b->colBoxLines) {
            EXPECT_EQ(line->lngColor, 0);
            EXPECT_FLOAT_EQ(line->sngLineZShift, 0.5f);
            EXPECT_EQ(line->intCodSymbol, 1);
            EXPECT_FLOAT_EQ(line->sngDimWidth, 1.1f);
        }
    }
    // Axes fixed by the graph type: site() gives neither parameter any values.
    build("C", 9);
    EXPECT_FLOAT_EQ(boxes()[1]->scalaY, 2.0f / 6);  // Ud
    build("C", 3);
    EXPECT_FLOAT_EQ(boxes()[2]->scalaY, 25.0f / 5);  // Phi
}

TEST_F(AutoScales, ElevationPagesShiftCurvesByTheGroundOnly) {
    site(1);
    options->isZDepth(false);
    build("C", 1);
    ASSERT_TRUE(DrawManager::applyLineStyles());
    // Minus the ground level, 100 + 1. The vertical's own shift of 0.5 stays out, or the result
    // would be off by a half.
    for (const auto& b : boxes())
        for (const auto& line : *b->colBoxLines) EXPECT_FLOAT_EQ(line->sngLineZShift, -101);
}

TEST_F(AutoScales, ReceiversAreBlueAndRedUnlessSuperimposed) {
    site(2);
    build("S", 15);
    ASSERT_TRUE(DrawManager::applyLineStyles());
    const auto& single = *boxes()[0]->colBoxLines;
    ASSERT_EQ(single.size(), 2u);
    // Colours hold red in the low byte: 16711680 is 0xFF0000, blue, and 255 is red.
    EXPECT_EQ(single[0]->lngColor, 16711680);
    EXPECT_EQ(single[1]->lngColor, 255);

    options->isSuperimposed(true);
    data->setAllVertsDraw();
    data->selectCollection();
    build("S", 15);
    ASSERT_TRUE(DrawManager::applyLineStyles());
    const auto& both = *boxes()[0]->colBoxLines;
    ASSERT_EQ(both.size(), 4u);
    // Two curves per vertical, in vertical order, both in that vertical's colour.
    const int32_t colours[] = {v[0]->lngColor, v[0]->lngColor, v[1]->lngColor, v[1]->lngColor};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(both[i]->lngColor, colours[i]) << i;
    EXPECT_NE(v[0]->lngColor, v[1]->lngColor);
    EXPECT_FLOAT_EQ(boxes()[0]->Zw, 3);  // the last curve's vertical
}

TEST_F(AutoScales, CrossSectionsShareOneScale) {
    site(3);
    data->setAllVertsDraw();
    data->selectCollection();
    build("P", 4);  // Id: no statistics asked
    for (const auto& b : boxes()) EXPECT_FLOAT_EQ(b->scalaY, 5 / (b->RX - b->LX));

    build("P", 0);
    EXPECT_FLOAT_EQ(options->sngProfileMaxYLab, 40);  // already a nice value
    // The maximum plus 15 percent, 46, spread over the box width: 11.5 per cm if a box were 4 cm
    // wide.
    for (const auto& b : boxes()) EXPECT_FLOAT_EQ(b->scalaY, static_cast<float>(1.15 * 40 / (b->RX - b->LX)));
    EXPECT_EQ(boxes()[0]->indScalaY(), 0);

    options->intStyleCod = 3;
    options->setGraphTypeCode("P", 15);
    DrawManager::buildBoxLines();
    ASSERT_TRUE(DrawManager::applyLineStyles());
    for (const auto& b : boxes()) {
        EXPECT_EQ((*b->colBoxLines)[0]->lngColor, 16711680);
        EXPECT_EQ((*b->colBoxLines)[1]->lngColor, 255);
    }
    options->setGraphTypeCode("P", 0);
    DrawManager::buildBoxLines();
    // Set between building and styling. The box's shift replaces the vertical's 0.5; added
    // together they would give 3.
    boxes()[1]->sngBoxZShift = 2.5f;
    ASSERT_TRUE(DrawManager::applyLineStyles());
    EXPECT_EQ((*boxes()[1]->colBoxLines)[0]->lngColor, v[1]->lngColor);
    EXPECT_FLOAT_EQ((*boxes()[1]->colBoxLines)[0]->sngLineZShift, 2.5f);
}

TEST_F(AutoScales, CurvesFollowTheMarkedVerticals) {
    site(3);
    options->isSuperimposed(true);
    data->setAllVertsDraw();
    data->selectCollection();
    build("C", 0);
    v[0]->blnGraphVertical = false;  // still in colDraw, no longer marked
    build("C", 0);
    ASSERT_EQ(boxes()[0]->colBoxLines->size(), 2u);
    ASSERT_TRUE(DrawManager::applyLineStyles());
    // The first curve left belongs to the second vertical and has symbol 2, so symbols aren't
    // renumbered from 1 over the marked verticals.
    EXPECT_EQ((*boxes()[0]->colBoxLines)[0]->intCodSymbol, 2);
}
