/*
 * Checks the panels of a graph page and the stored graphs that own them. A panel gets its flags,
 * unit, origin and curve collection when its code is set, and its scale when a position is set, so
 * the code comes first. Stored graphs keep page options, panels and vertical numbers together;
 * cloning copies them and setThisGraph puts them back into the shared pointers of Global. Several
 * tests replace those pointers, since label counting and the saving of vertical numbers read them.
 */
#include <gtest/gtest.h>

#include "FakeVertical.h"
#include "GraphFixture.h"
#include "graph/BoxOptions.h"
#include "graph/Graph.h"

namespace {
class Panels : public GraphTest {};

std::shared_ptr<cls_BoxOptions> panel(const std::string& code) {
    auto box = std::make_shared<cls_BoxOptions>();
    box->boxName(code);
    return box;
}
}  // namespace

TEST_F(Panels, ANewPanelIsEmpty) {
    cls_BoxOptions box;
    EXPECT_FALSE(box.blnlabelValid || box.blnWaterIcon || box.blnSeaBed || box.blnTicksYAlternate);
    EXPECT_TRUE(box.strUnits.empty());
    EXPECT_EQ(box.indScalaY(), 0);
    EXPECT_EQ(box.scalaY, 0);
    // The curve collection does not exist until a code is given; clone relies on this to recognise
    // an empty source.
    EXPECT_EQ(box.colBoxLines, nullptr);
}

TEST_F(Panels, TheCodeGivesFlagsUnitAndFixedAxes) {
    auto kd = panel("kd");
    // The code is stored in upper case, whatever the caller wrote.
    EXPECT_EQ(kd->strBoxName, "KD");
    EXPECT_TRUE(kd->blnlabelValid && kd->blnWaterIcon);
    EXPECT_FALSE(kd->blnSeaBed || kd->blnTicksYAlternate);
    EXPECT_TRUE(kd->strUnits.empty());
    ASSERT_NE(kd->colBoxLines, nullptr);
    EXPECT_TRUE(kd->colBoxLines->empty());
    EXPECT_EQ(kd->yOrigin(), 0);
    EXPECT_FALSE(kd->isException());

    auto phi = panel("Phi");
    EXPECT_FALSE(phi->blnlabelValid || phi->blnWaterIcon || phi->blnSeaBed || phi->blnTicksYAlternate);
    EXPECT_EQ(phi->strUnits, "deg");
    // Phi starts its axis at 20 and UD at -0.5, where KD starts at 0.
    EXPECT_EQ(phi->yOrigin(), 20);
    EXPECT_TRUE(phi->isBoxPhi() && phi->isException());

    auto ud = panel("UD");
    EXPECT_EQ(ud->yOrigin(), -0.5f);
    EXPECT_FALSE(ud->blnlabelValid);
    EXPECT_TRUE(ud->blnWaterIcon && ud->blnTicksYAlternate);
    EXPECT_FALSE(ud->blnSeaBed);

    auto m = panel("M");
    m->colBoxLines->push_back(std::make_shared<cls_BoxLine>());
    // Giving a new code starts the panel over: the curve added under "M" is dropped and the unit
    // is cleared. An unknown code gets all four flags set.
    m->boxName("XYZ");
    EXPECT_TRUE(m->blnlabelValid && m->blnWaterIcon && m->blnSeaBed && m->blnTicksYAlternate);
    EXPECT_TRUE(m->strUnits.empty());
    EXPECT_TRUE(m->colBoxLines->empty());

    for (const char* code : {"G0", "VS", "VP"}) EXPECT_TRUE(panel(code)->isSeismicGraph()) << code;
    // The whole code is compared, so a receiver profile such as VS1 does not count as seismic
    // here.
    EXPECT_FALSE(panel("VS1")->isSeismicGraph());
    EXPECT_FALSE(panel("M")->isSeismicGraph());
}

TEST_F(Panels, ScalePositionSetsTheScale) {
    auto m = panel("M");
    EXPECT_TRUE(m->indScalaY(3));
    EXPECT_FLOAT_EQ(m->scalaY, 0.4f);
    EXPECT_EQ(m->indScalaY(), 3);
    // Position 0 is accepted and kept as 0, but the scale takes the first value, 0.1.
    EXPECT_TRUE(m->indScalaY(0));
    EXPECT_FLOAT_EQ(m->scalaY, 0.1f);
    EXPECT_EQ(m->indScalaY(), 0);
    // "M" has 16 scale values. Position 17 fails and is still stored, while the scale stays at
    // 0.1.
    EXPECT_FALSE(m->indScalaY(17));
    EXPECT_EQ(m->indScalaY(), 17);
    EXPECT_FLOAT_EQ(m->scalaY, 0.1f);
    // ID has no row in the scale table, so even position 1 is refused.
    EXPECT_FALSE(panel("ID")->indScalaY(1));
}

TEST_F(Panels, CopiedCurvesHaveOwnDepthsAndSharedValues) {
    auto orig = panel("M");
    for (int i = 0; i < 2; ++i) {
        auto line = std::make_shared<cls_BoxLine>();
        line->vZ({1, 2});
        line->colY = std::make_shared<std::vector<ResultVector>>(std::vector<ResultVector>{{5, 6}});
        line->lngColor = 255 * (i + 1);
        line->intCodSymbol = static_cast<int16_t>(i);
        orig->colBoxLines->push_back(line);
    }
    orig->blnSeaBed = false;  // differs from what "M" gives
    orig->LX = 7;
    orig->strProfileFilename = "V1";
    orig->indScalaY(5);
    cls_BoxOptions copy;
    ASSERT_TRUE(copy.clone(*orig));
    ASSERT_EQ(copy.colBoxLines->size(), 2u);
    EXPECT_FALSE(copy.blnSeaBed);
    EXPECT_EQ(copy.LX, 7);
    EXPECT_EQ(copy.strProfileFilename, "V1");
    EXPECT_EQ(copy.indScalaY(), 5);
    EXPECT_EQ(copy.scalaY, orig->scalaY);
    const auto& first = *(*copy.colBoxLines)[0];
    // Each curve is a new object with its own depths, so changing vZ in the copy leaves the
    // original alone. The values behind colY are shared instead: a vector pushed through the
    // original is seen by the copy too.
    EXPECT_NE(&first, (*orig->colBoxLines)[0].get());
    EXPECT_EQ(first.lngColor, 255);
    EXPECT_EQ(first.vZ(), (ResultVector{1, 2}));
    (*copy.colBoxLines)[0]->vZ({9});
    EXPECT_EQ((*orig->colBoxLines)[0]->vZ(), (ResultVector{1, 2}));
    (*orig->colBoxLines)[0]->colY->push_back({7, 8});
    EXPECT_EQ(first.colY->size(), 2u);

    cls_BoxOptions fromNothing;
    // A source without a curve collection makes clone fail.
    EXPECT_FALSE(fromNothing.clone(cls_BoxOptions()));
}

TEST_F(Panels, LabelledPanelsAreCountedSkippingFixedAxes) {
    EXPECT_EQ(DMTGlobal::getLabelledBox(1), nullptr);  // no panels at all
    Global::gGraphBoxes =
        std::make_shared<BoxCollection>(BoxCollection{panel("ID"), panel("M"), panel("CU"), panel("KD")});
    // Counting starts at 1 and passes over ID, so M is 1, CU is 2 and KD is 3. Numbers 0 and 4
    // find nothing.
    EXPECT_EQ(DMTGlobal::getLabelledBox(1)->strBoxName, "M");
    EXPECT_EQ(DMTGlobal::getLabelledBox(3)->strBoxName, "KD");
    EXPECT_EQ(DMTGlobal::getLabelledBox(4), nullptr);
    EXPECT_EQ(DMTGlobal::getLabelledBox(0), nullptr);
}

TEST_F(Panels, IdTickLists) {
    EXPECT_EQ(DMTGlobal::idLogMinorTicks().size(), 11u);
    cls_ResultsGraphOptions page;
    page.setGraphTypeCode("C", 0);
    EXPECT_EQ(DMTGlobal::idLogLabelTicks(page).size(), 5u);
    page.setGraphTypeCode("P", 4);
    // Whatever the shared page model shows.
    Global::gGraphOptions = std::make_shared<cls_ResultsGraphOptions>();
    // The ticks follow the page passed in: the shared page has just been replaced by a new one,
    // and the list is still the short one of three.
    EXPECT_EQ(DMTGlobal::idLogLabelTicks(page), (std::vector<float>{0.1f, 1, 10}));
    EXPECT_EQ(DMTGlobal::idLogMinorTicks().size(), 11u);
}

TEST_F(Panels, StoredGraphsAreCopiedRestoredAndMadeCurrent) {
    auto data = std::make_shared<cls_DataGraph>();
    data->loadResults({fakeVertical("A"), fakeVertical("B"), fakeVertical("C")}, 0);
    Global::gDataGraph = data;

    cls_Graph fresh;
    EXPECT_TRUE(fresh.isZELK());
    EXPECT_TRUE(fresh.vertIndici().empty());
    EXPECT_TRUE(fresh.cBoxes()->empty());

    cls_Graph model;
    model.ResGO()->setGraphTypeCode("C", 0);
    model.ResGO()->strString1 = "Firm";
    model.cBoxes(std::make_shared<BoxCollection>(BoxCollection{panel("ID"), panel("M")}));
    data->setVertIndexes({1, 3});
    // Takes the numbers from the shared result set, so setVertIndexes has to run first. They count
    // from 1: here A and C.
    model.saveVertIndex();
    EXPECT_EQ(model.vertIndici(), (std::vector<int16_t>{1, 3}));

    cls_Graph copy;
    ASSERT_TRUE(copy.cloneGraph(model));
    EXPECT_NE(copy.ResGO(), model.ResGO());
    EXPECT_EQ(copy.ResGO()->strString1, "Firm");
    // The options object is new, but its legend collection is the same one as in the model.
    EXPECT_EQ(copy.ResGO()->colLegend, model.ResGO()->colLegend);
    ASSERT_EQ(copy.cBoxes()->size(), 2u);
    EXPECT_NE((*copy.cBoxes())[1], (*model.cBoxes())[1]);
    EXPECT_EQ((*copy.cBoxes())[1]->strBoxName, "M");
    EXPECT_EQ(copy.vertIndici(), model.vertIndici());
    // The model saves another selection after the cloning, and the copy must keep its own list.
    data->setVertIndexes({2});
    model.saveVertIndex();
    EXPECT_EQ(copy.vertIndici(), (std::vector<int16_t>{1, 3}));

    // Besides the two shared pointers, this restores the selection: verticals 1 and 3 are drawn
    // again, so the second entry of colDraw is C.
    ASSERT_TRUE(copy.setThisGraph());
    EXPECT_EQ(Global::gGraphOptions, copy.ResGO());
    EXPECT_EQ(Global::gGraphBoxes, copy.cBoxes());
    EXPECT_EQ(DMTGlobal::getLabelledBox(1), (*copy.cBoxes())[1]);
    ASSERT_EQ(data->colDraw.size(), 2u);
    EXPECT_EQ(data->colDraw[1]->strVertName, "C");

    cls_Graph beyond;
    beyond.cloneGraph(copy);
    // The stored number 3 no longer exists in a set of one vertical, so loading the selection
    // fails.
    data->loadResults({fakeVertical("A")}, 0);
    EXPECT_FALSE(beyond.loadVertIndex());
}
