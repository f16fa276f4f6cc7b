/*
 * Checks which panels DrawManager builds for a page type and which curves they carry. The tests
 * load in-memory verticals, whose values are tagged with their number, and publish the result set
 * and the options through the graph globals. DrawManager::buildBoxLines() takes no arguments: it
 * reads those globals and leaves its panels in Global::gGraphBoxes, where boxes() finds them. The
 * order is therefore site(), then drawAll() if more than the first vertical is to be drawn, then
 * the type code, then the build, repeated after a change of options.
 */
#include <gtest/gtest.h>

#include "FakeVertical.h"
#include "GraphFixture.h"
#include "graph/DrawManager.h"

namespace {
class BoxSets : public GraphTest {
protected:
    std::vector<std::shared_ptr<FakeVertical>> v;
    std::shared_ptr<cls_DataGraph> data = std::make_shared<cls_DataGraph>();
    std::shared_ptr<cls_ResultsGraphOptions> options = std::make_shared<cls_ResultsGraphOptions>();

    // A site of n verticals, each with one vector per code tagged by its number.
    void site(int n) {
        VerticalList all;
        for (int i = 1; i <= n; ++i) {
            auto f = fakeVertical("V" + std::to_string(i));
            const float tag = static_cast<float>(i);
            for (const char* code : {"ID", "M", "CU", "KD", "VS", "G0", "PHI", "ED", "OCR", "K0", "UD",
                                     "P2U0", "SIGMAH", "SIGMAV"})
                f->plot[code] = {{tag}};
            f->plot["P0P1"] = {{tag}, {tag}};
            f->plot["U0P2P0P1"] = {{tag}, {tag}, {tag}};
            f->plot["VP1"] = {{100 * tag}};
            f->plot["VP2"] = {{200 * tag}};
            // Codes without an entry of their own take depth 1, so 2 and 3 show that a curve was
            // given the VP1 or VP2 depths.
            f->depths[""] = {1};
            f->depths["VP1"] = {2};
            f->depths["VP2"] = {3};
            f->sngZabs = 10.0f * tag;
            v.push_back(f);
            all.push_back(f);
        }
        data->loadResults(all, 1);
        Global::gDataGraph = data;
        Global::gGraphOptions = options;
    }
    // The drawn list is collected from the marks on the verticals, so the marks have to be set
    // before selectCollection() runs.
    void drawAll() {
        data->setAllVertsDraw();
        data->selectCollection();
    }
    const BoxCollection& boxes() { return *Global::gGraphBoxes; }
};
}  // namespace

TEST_F(BoxSets, CompositeSetsAndFrames) {
    site(1);
    options->setGraphTypeCode("C", 9);
    ASSERT_TRUE(DrawManager::buildBoxLines());
    ASSERT_EQ(boxes().size(), 3u);
    // The frames are 6, 6 and 5 wide with a gap of 1.7: 1.9 + 6 = 7.9 ends the first, and 7.9 +
    // 1.7 = 9.6 starts the second.
    const std::tuple<const char*, float, float> expected[] = {
        {"P2U0", 1.9f, 7.9f}, {"UD", 9.6f, 15.6f}, {"ID", 17.3f, 22.3f}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(boxes()[i]->strBoxName, std::get<0>(expected[i]));
        EXPECT_FLOAT_EQ(boxes()[i]->LX, std::get<1>(expected[i]));
        EXPECT_FLOAT_EQ(boxes()[i]->RX, std::get<2>(expected[i]));
        EXPECT_EQ(boxes()[i]->colBoxLines->size(), 1u);
        EXPECT_FLOAT_EQ(boxes()[i]->ZAbs, 10);
    }
    options->setGraphTypeCode("C", 4);
    DrawManager::buildBoxLines();
    ASSERT_EQ(boxes().size(), 3u);
    EXPECT_FLOAT_EQ(boxes()[0]->RX - boxes()[0]->LX, 5);
    EXPECT_FLOAT_EQ(boxes()[1]->RX - boxes()[1]->LX, 7);
    EXPECT_FLOAT_EQ(boxes()[2]->RX - boxes()[2]->LX, 8);

    // Every code gives its panels; codes outside the table none.
    const std::size_t counts[] = {4, 5, 5, 4, 3, 4, 4, 4, 3, 3, 5, 5, 5};
    for (int16_t code = 0; code <= 12; ++code) {
        options->setGraphTypeCode("C", code);
        DrawManager::buildBoxLines();
        EXPECT_EQ(boxes().size(), counts[code]) << code;
        for (const auto& b : boxes()) EXPECT_LT(b->RX, 26.5f);
    }
    options->setGraphTypeCode("C", 11);
    DrawManager::buildBoxLines();
    EXPECT_EQ(boxes()[2]->strBoxName, "PHI");
    EXPECT_EQ(boxes()[4]->strBoxName, "VS");
    for (int16_t code : {13, -1}) {
        options->setGraphTypeCode("C", code);
        DrawManager::buildBoxLines();
        EXPECT_TRUE(boxes().empty());
    }
}

TEST_F(BoxSets, CurvesCarryTheVectorsOfTheirCode) {
    site(2);
    options->isSuperimposed(true);
    drawAll();
    options->setGraphTypeCode("C", 8);
    DrawManager::buildBoxLines();
    const auto& pressure = *boxes()[0]->colBoxLines;
    ASSERT_EQ(pressure.size(), 2u);
    EXPECT_EQ(pressure[0]->colY->size(), 3u);
    EXPECT_EQ((*pressure[1]->colY)[0], ResultVector{2});
    EXPECT_EQ(pressure[1]->vZ(), ResultVector{1});
    // Superimposed: the panels keep the elevation they were made with.
    EXPECT_FLOAT_EQ(boxes()[0]->ZAbs, 0);

    options->setGraphTypeCode("S", 15);
    DrawManager::buildBoxLines();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_FLOAT_EQ(boxes()[0]->LX, 4.4f);
    EXPECT_FLOAT_EQ(boxes()[0]->RX, 14.4f);
    const auto& vp = *boxes()[0]->colBoxLines;
    ASSERT_EQ(vp.size(), 4u);
    // The curves run vertical by vertical, VP1 before VP2: 100 and 200 for V1, then 200 and 400
    // for V2. As 200 occurs twice, the depths 2 and 3 tell the two parameters apart.
    const float values[] = {100, 200, 200, 400};
    const float depths[] = {2, 3, 2, 3};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ((*vp[i]->colY)[0], ResultVector{values[i]}) << i;
        EXPECT_EQ(vp[i]->vZ(), ResultVector{depths[i]}) << i;
    }

    options->setGraphTypeCode("S", 13);
    DrawManager::buildBoxLines();
    EXPECT_EQ(boxes()[0]->strBoxName, "VS");
    EXPECT_EQ(boxes()[0]->colBoxLines->size(), 2u);

    options->setGraphTypeCode("S", 17);  // a panel without a parameter: no curves
    DrawManager::buildBoxLines();
    ASSERT_EQ(boxes().size(), 1u);
    // The pointer is null rather than an empty list, so a reader has to test it before walking the
    // curves.
    EXPECT_EQ(boxes()[0]->colBoxLines, nullptr);
}

TEST_F(BoxSets, CrossSectionColumnsPageByPage) {
    site(25);
    drawAll();
    options->setGraphTypeCode("P", 0);
    options->intTestsPerPage(12);
    DrawManager::buildBoxLines();
    ASSERT_EQ(boxes().size(), 12u);
    EXPECT_EQ(boxes()[0]->strProfileFilename, "V1");
    EXPECT_EQ(boxes()[11]->strProfileFilename, "V12");
    EXPECT_FALSE(boxes()[0]->blnSeaBed);
    // Columns count from 1 while the boxes count from 0, so box 1 is column 2.
    EXPECT_FLOAT_EQ(boxes()[1]->LX, options->getLXforProfile(2));
    EXPECT_FLOAT_EQ(boxes()[1]->RX, options->getRXforProfile(2));
    EXPECT_FLOAT_EQ(boxes()[0]->ZAbs, 0);

    options->curPageProfile = 2;
    DrawManager::buildBoxLines();
    // Pages count from 0: page 2 starts after 2 * 12 = 24 verticals and holds just the 25th,
    // placed back in column 1.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->strProfileFilename, "V25");
    EXPECT_FLOAT_EQ(boxes()[0]->LX, options->getLXforProfile(1));

    // A drawn vertical no longer marked gets no column: the next moves left.
    options->curPageProfile = 0;
    v[1]->blnGraphVertical = false;
    DrawManager::buildBoxLines();
    // The page still spans the first twelve drawn verticals, because the mark was cleared without
    // collecting the list again. Skipping V2 leaves 11 columns, and V13 does not move up from the
    // next page.
    ASSERT_EQ(boxes().size(), 11u);
    EXPECT_EQ(boxes()[1]->strProfileFilename, "V3");

    options->curPageProfile = 3;  // beyond the drawn set
    DrawManager::buildBoxLines();
    EXPECT_TRUE(boxes().empty());
    options->curPageProfile = -1;
    EXPECT_FALSE(DrawManager::buildBoxLines());
    // At 12 columns a page this one would start after 36000 verticals, past the 16-bit maximum of
    // 32767.
    options->curPageProfile = 3000;  // beyond 16 bits
    EXPECT_FALSE(DrawManager::buildBoxLines());

    options->setGraphTypeCode("P", 15);
    options->curPageProfile = 0;
    DrawManager::buildBoxLines();
    EXPECT_EQ(boxes()[0]->colBoxLines->size(), 2u);
}
