// The advanced data and the blade and rod geometry of the DMT data editor's
// dialogs, without their windows, and the layout of the editor window.
#include <gmock/gmock.h>

#include "DmtFixture.h"
#include "base/NumberText.h"
#include "dmt/DmtEditorLayout.h"
#include "dmt/EditorDialogs.h"

using namespace dmtedit;

TEST_F(DmtFixture, AdvancedDataShowTheFactorChoiceAndTheGaugeZeros) {
    cls_DmtTEST t;
    AdvancedData d = readAdvancedData(t);
    EXPECT_EQ(d.s0Choice, 0);
    EXPECT_EQ(d.s0, "");
    t.factorEd(38.2f);
    EXPECT_EQ(readAdvancedData(t).s0Choice, 1);

    // The user's s0 of 1.10 mm gives 120 / (pi x 1.1) and shows as that s0 again.
    t.factorEd(34.7f);
    AdvancedData edited = readAdvancedData(t);
    edited.s0Choice = 2;
    edited.s0 = kProposedS0;
    EXPECT_TRUE(applyAdvancedData(t, readAdvancedData(t), edited));
    EXPECT_NEAR(t.factorEd(), 34.72f, 0.005f);
    d = readAdvancedData(t);
    EXPECT_EQ(d.s0Choice, 2);
    EXPECT_EQ(d.s0, "1.10");
    EXPECT_FALSE(applyAdvancedData(t, d, d)) << "nothing changed";
}

TEST_F(DmtFixture, OneGaugeZeroWithoutCReadingsThreeWithThem) {
    cls_DmtTEST t;
    t.sngZMAB = 5;
    t.sngZMCal = 2;
    t.sngZMc = 1;
    AdvancedData shown = readAdvancedData(t);
    EXPECT_FALSE(shown.withC);
    EXPECT_EQ(shown.zm, "0.03");
    // Unchanged, the calibration zero stays.
    EXPECT_FALSE(applyAdvancedData(t, shown, shown));
    EXPECT_EQ(t.sngZMCal, 2.0f);
    AdvancedData edited = shown;
    edited.zm = "0.05";
    EXPECT_TRUE(applyAdvancedData(t, shown, edited));
    EXPECT_FLOAT_EQ(t.sngZMAB, 5.0f);
    EXPECT_EQ(t.sngZMCal, 0.0f);
    EXPECT_EQ(t.sngZMc, 0.0f);

    t.isCeditable = true;
    t.sngZMCal = 1;
    t.sngZMc = 4;
    shown = readAdvancedData(t);
    EXPECT_TRUE(shown.withC);
    EXPECT_EQ(shown.zmCal, "0.01");
    EXPECT_EQ(shown.zmAB, "0.05");
    EXPECT_EQ(shown.zmC, "0.04");
    edited = shown;
    edited.zmC = "0.125";
    EXPECT_TRUE(applyAdvancedData(t, shown, edited));
    EXPECT_FLOAT_EQ(t.sngZMc, 12.5f);
    EXPECT_FLOAT_EQ(t.sngZMCal, 1.0f);
}

TEST_F(DmtFixture, AdvancedDataBoxesAreCheckedWhenLeft) {
    struct Case {
        const char* text;
        bool s0, zero;
    };
    const Case cases[] = {{"1.10", true, true}, {"0", false, true}, {"-0.5", false, true}, {"abc", false, false},
                          {"100000000", false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(checkS0(c.text), c.s0) << c.text;
        EXPECT_EQ(checkGaugeZero(c.text, "Zm"), c.zero) << c.text;
    }
    EXPECT_TRUE(prompter.anyContains("S0"));
}

TEST_F(DmtFixture, BladeAndRodGeometryShowsTheCurrentValuesAndRefusesNoWidth) {
    DMTGlobal::gRodType.clear();
    EXPECT_EQ(geometryTexts(currentBladeRodGeometry()),
              (std::array<std::string, 6>{"3.7", "6.5", "4.8", "0.5", "13.7", "96"}));
    DMTGlobal::gRodType = "OTHER";
    DMTGlobal::gThrustGeometry = {3.5f, 6.0f, 4.5f, 0.5f, 14.0f, 95.0f};
    EXPECT_EQ(geometryTexts(currentBladeRodGeometry())[5], "95");

    struct Case {
        std::array<std::string, 6> texts;
        bool ok;
        int refused;
    };
    const Case cases[] = {
        {{"3.6", "", "4.6", "0.4", "13.5", "94"}, true, -1},
        {{"3.6", "6", "4.6", "0.4", "13.5", "0"}, false, 5},
        {{"", "6", "4.6", "0.4", "13.5", "94"}, false, 0},
        {{"3.6", "6", "-1", "0.4", "13.5", "94"}, false, 2},
    };
    for (const Case& c : cases) {
        DMTGlobal::gThrustGeometry = {3.5f, 6.0f, 4.5f, 0.5f, 14.0f, 95.0f};
        int refused = -1;
        EXPECT_EQ(applyBladeRodGeometry(c.texts, refused), c.ok);
        EXPECT_EQ(refused, c.refused);
        if (c.ok) {
            EXPECT_EQ(DMTGlobal::gThrustGeometry, (Geometry{3.6f, 0.0f, 4.6f, 0.4f, 13.5f, 94.0f}));
        } else {
            EXPECT_EQ(DMTGlobal::gThrustGeometry[5], 95.0f) << "nothing written";
        }
    }
    DMTGlobal::gRodType.clear();
}

TEST(EditorLayout, ButtonsShareTheRoomAboveTheEdMinFrame) {
    struct Case {
        double edMinTop;
        double height;
        std::array<double, 6> tops;
    };
    const Case cases[] = {
        {3000, 2890 / 6.7, {130, 581.34, 1032.69, 1484.03, 1935.37, 2386.72}},
        {4000, 500, {260, 910, 1560, 2210, 2860, 3510}},
    };
    for (const Case& c : cases) {
        EditorLayout l = designedLayout(1000);
        l.edMin.top = c.edMinTop;
        layoutButtonColumn(l);
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_NEAR(l.buttons[i].top, c.tops[i], 0.01) << i;
            EXPECT_NEAR(l.buttons[i].height, c.height, 0.01);
        }
        // The mark shares the Save button's vertical centre.
        EXPECT_NEAR(l.modifiedMark.top + l.modifiedMark.height / 2, l.buttons[0].top + c.height / 2, 1e-9);
        EXPECT_EQ(l.modifiedMark.left, 480 + 2004 + 30);
    }
}

TEST(EditorLayout, FramesFollowTheWindowAboveItsThresholds) {
    const double tpp = 15;
    EditorLayout l = designedLayout(1500);
    adjustLayout(l, 15000, 9000, tpp, tpp);
    EXPECT_EQ(l.fraTop.left, 50);
    EXPECT_EQ(l.fraTop.width, 15000 - 300);
    EXPECT_EQ(l.fraBottomRight.left + l.fraBottomRight.width, l.fraTop.left + l.fraTop.width);
    EXPECT_EQ(l.grid.width, l.fraBottomRight.left - 50 - 100);
    EXPECT_EQ(l.fraTopRight.left, l.fraBottomRight.left);
    EXPECT_EQ(l.title.left, (15000 - 1500) / 2.0);
    EXPECT_EQ(l.grid.top, 50 + 3255 + 55);
    EXPECT_EQ(l.grid.height, 9000 - l.grid.top - 600);
    EXPECT_EQ(l.fraBottomRight.top + l.fraBottomRight.height, l.grid.top + l.grid.height - 5);
    EXPECT_EQ(l.edMin.top, l.fraBottomRight.height - 1050 - 30);

    // 500 pixels high or less: the vertical layout stays as designed; the width still follows.
    EditorLayout low = designedLayout(1500);
    adjustLayout(low, 15000, 500 * tpp, tpp, tpp);
    EXPECT_EQ(low.grid.top, 3600);
    EXPECT_EQ(low.buttons[1].top, 600);
    EXPECT_EQ(low.fraTop.width, 15000 - 300);
    EditorLayout narrow = designedLayout(1500);
    adjustLayout(narrow, 794 * tpp, 9000, tpp, tpp);
    EXPECT_EQ(narrow.fraTop.width, 11415);
}
