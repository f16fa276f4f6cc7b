// The DMT test record: its defaults, the Ed factor, the rows and the row layout.
#include <gmock/gmock.h>

#include "DmtFixture.h"
#include "base/DateText.h"

TEST_F(DmtFixture, NewRecordDefaults) {
    cls_DmtTEST t;
    EXPECT_EQ(t.N(), 0);
    EXPECT_EQ(t.Zi(), 0.0f);
    EXPECT_EQ(t.Zf(), 0.0f);
    EXPECT_EQ(t.intDeltaA(), 15);
    EXPECT_EQ(t.intDeltaB(), 40);
    EXPECT_EQ(t.sngZw(), 3.0f);
    EXPECT_EQ(t.sngGammaTop(), 17.0f);
    EXPECT_EQ(t.depthStep(), 0.2f);
    EXPECT_EQ(t.strDate(), DMTGlobal::todayText());
    EXPECT_EQ(t.strFirm(), "");
    EXPECT_NEAR(t.s0(), 1.1008f, 5e-5);
    EXPECT_EQ(t.p0Coefficient1(), 1.05f);
    EXPECT_EQ(t.p0Coefficient2(), 0.05f);
    EXPECT_EQ(t.CReadingPercentAge(), 0.0f);
}

TEST_F(DmtFixture, EdFactorSetsTheP0Coefficients) {
    cls_DmtTEST t;
    t.factorEd(30.0f);
    EXPECT_NEAR(t.s0(), 1.2732f, 5e-5);
    EXPECT_NEAR(t.p0Coefficient1(), 1.0409f, 5e-5);
    EXPECT_NEAR(t.p0Coefficient2(), 0.0409f, 5e-5);
    t.factorEd(34.7f);
    EXPECT_EQ(t.p0Coefficient1(), 1.05f);
    EXPECT_EQ(t.p0Coefficient2(), 0.05f);
}

TEST_F(DmtFixture, DepthStepAndRowLayout) {
    struct Case {
        std::vector<float> depths;
        float step;  // 0: not evenly stepped
        bool zEditable;
    };
    const Case cases[] = {
        {{1.0f, 1.2f, 1.4f, 1.6f}, 1.2f - 1.0f, false},
        {{1.0f, 1.2f, 1.5f}, 0.0f, true},
        {{1.0f, 0.8f}, 0.8f - 1.0f, true},
        {{1.0f, 1.2f, 1.4004f}, 1.2f - 1.0f, false},       // 0.2 and 0.2004 at 3 decimals
        {{1.0f, 1.0004f, 1.0008f}, 1.0004f - 1.0f, true},  // a step of 0 at 3 decimals places no row
        {{1.0f}, 0.2f, false},
        {{}, 0.2f, false},
    };
    for (const Case& c : cases) {
        cls_DmtTEST t;
        std::vector<Row> rows;
        for (float z : c.depths) rows.push_back({z, 100, 200, 0});
        fill(t, rows);
        EXPECT_EQ(t.depthStep(), c.step) << c.depths.size();
        EXPECT_EQ(t.isZeditable, c.zEditable) << c.depths.size();
    }
    cls_DmtTEST t;
    fill(t, {{1.0f, 100, 200, 0}, {1.2f, 100, 200, 0}, {1.4f, 100, 200, 0}, {1.6f, 100, 200, 0}});
    t.checkCeditable();
    EXPECT_FALSE(t.isCeditable);
    t.setCi(2, 80);
    t.checkCeditable();
    EXPECT_TRUE(t.isCeditable);
    t.setDatPath(tempDir / "DMT_1.dat");
    ASSERT_EQ(t.saveFile(), 0);  // the layout is chosen before writing: "ABC"
    EXPECT_EQ(t.CReadingPercentAge(), 0.25f);
}

TEST_F(DmtFixture, RowsAndReadings) {
    cls_DmtTEST t;
    t.N(5);
    EXPECT_EQ(t.N(), 5);
    EXPECT_THAT(t.vA(), ::testing::Each(0));
    EXPECT_EQ(t.vTH().size(), 5u);
    EXPECT_TRUE(t.setAi(0, 12.5f));
    EXPECT_EQ(t.getAi(0), 12);
    t.setAi(1, 13.5f);
    EXPECT_EQ(t.getAi(1), 14);
    t.setBi(1, -2.5f);
    EXPECT_EQ(t.getBi(1), -2);
    t.setZi(0, 0.2f);
    t.setZi(4, 1.0f);
    EXPECT_EQ(t.Zi(), 0.2f);
    EXPECT_EQ(t.Zf(), 1.0f);
    t.N(0);
    EXPECT_EQ(t.N(), 0);
    EXPECT_TRUE(t.vC().empty());
    EXPECT_TRUE(t.vTH().empty());

    // Whole vectors keep every array at the bounds of the depth vector.
    t.vZ({1.0f, 1.2f, 1.4f});
    EXPECT_EQ(t.N(), 3);
    EXPECT_EQ(t.vB().size(), 3u);
    t.vA({100, 110});
    EXPECT_THAT(t.vA(), ::testing::ElementsAre(100, 110, 0));
    t.vTH({5, 6, 7, 8});
    EXPECT_THAT(t.vTH(), ::testing::ElementsAre(5, 6, 7));
}
