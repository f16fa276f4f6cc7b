// Reading entry during a sounding and the recommended membrane calibration.
#include <gmock/gmock.h>

#include "DmtFixture.h"
#include "dmt/Calibration.h"

struct DmtTestAccess {
    static void searchBestCalibration(cls_DmtTEST& t, int16_t target, const cls_Calibration& c) {
        t.searchBestCalibration(target, c);
    }
};

TEST_F(DmtFixture, NextDepthAndSameDepth) {
    cls_DmtTEST t;
    EXPECT_EQ(t.suggestNextZ(), 0.2f);
    EXPECT_EQ(t.isZCollision(0.2f), -1);
    fill(t, {{0.2f, 100, 200, 0}});
    EXPECT_FLOAT_EQ(t.suggestNextZ(), 0.4f);
    fill(t, {{0.2f, 100, 200, 0}, {0.4f, 100, 200, 0}});
    EXPECT_FLOAT_EQ(t.suggestNextZ(), 0.6f);
    fill(t, {{0.2f, 100, 200, 0}, {0.4f, 100, 200, 0}, {0.5f, 100, 200, 0}});
    EXPECT_FLOAT_EQ(t.suggestNextZ(), 0.6f);
    EXPECT_EQ(t.isZCollision(0.405f), 1);
    EXPECT_EQ(t.isZCollision(0.41f), -1);
    EXPECT_EQ(t.isZCollision(0.395f), 1);
    EXPECT_EQ(t.isZCollision(0.3f), -1);
}

TEST_F(DmtFixture, StoringReadings) {
    cls_DmtTEST t;
    t.addZABCtoData(0, 150, 300, 0, false);
    EXPECT_EQ(t.N(), 0);
    t.addZABCtoData(0.2f, 150, 300, 0, false);
    ASSERT_EQ(t.N(), 1);
    EXPECT_EQ(t.getZi(0), 0.2f);
    t.addZABCtoData(0.4f, 12.5f, 13.5f, 0, false);
    EXPECT_EQ(t.getAi(1), 12);
    EXPECT_EQ(t.getBi(1), 14);
    t.addZABCtoData(0.4f, 200, 400, 50, false);
    EXPECT_EQ(t.getAi(1), 12);
    t.addZABCtoData(0.4f, 200, 400, 50, true);
    EXPECT_EQ(t.getAi(1), 200);
    EXPECT_EQ(t.getCi(1), 50);
    t.addZABCtoData(0.6f, 210, 410, 0, false);
    t.addZABCtoData(0.3f, 1, 2, 0, true);  // shallower than the last row and no row there
    EXPECT_EQ(t.N(), 3);
    t.addCReading(0.6f, 90, false);
    EXPECT_EQ(t.getCi(2), 0);
    t.addCReading(0.6f, 90, true);
    EXPECT_EQ(t.getCi(2), 90);
    EXPECT_EQ(t.getAi(2), 210);
    t.addCReading(0.8f, 120, false);
    ASSERT_EQ(t.N(), 4);
    EXPECT_EQ(t.getAi(3), 0);
    EXPECT_EQ(t.getBi(3), 0);
    EXPECT_EQ(t.getCi(3), 120);
    EXPECT_EQ(t.getTHi(3), 0.0f);
    EXPECT_EQ(t.vTH().size(), 4u);
}

TEST_F(DmtFixture, LastAndAverageA) {
    cls_DmtTEST t;
    EXPECT_EQ(t.lastAValue(), 0.0f);
    EXPECT_EQ(t.averageAValue(), 0.0f);
    fill(t, {{0.2f, 100, 300, 0}, {0.4f, 200, 300, 0}, {0.6f, 250, 300, 0}});
    EXPECT_EQ(t.lastAValue(), 2.5f);
    t.setAi(2, 300);
    EXPECT_EQ(t.averageAValue(), 200.0f);
}

TEST_F(DmtFixture, RecommendedCalibration) {
    const auto calibrations = [](std::vector<std::pair<int16_t, int16_t>> values) {
        cls_Calibration c;
        for (const auto& [a, b] : values) c.addCalibration(a, b, "", "");
        return c;
    };
    // No readings: the averages.
    cls_DmtTEST empty;
    empty.setRecommendedCalibrationValues(calibrations({{10, 30}, {20, 61}}));
    EXPECT_EQ(empty.intDeltaA(), 15);
    EXPECT_EQ(empty.intDeltaB(), 45);

    // Row 2 conflicts at the averages (15, 45) and not at the minima (10, 30):
    // the per-cent search visits t = 50, 25, 12, 18, 22, 20, 19 and ends with
    // lo = 19, the pair (11, 35) whose margin is 2 kPa; (12, 36) gives 0.
    cls_DmtTEST t;
    fill(t, {{0.2f, 150, 600, 0}, {0.4f, 160, 650, 0}, {0.6f, 100, 148, 0}});
    t.setRecommendedCalibrationValues(calibrations({{10, 30}, {20, 60}, {15, 45}}));
    EXPECT_EQ(t.intDeltaA(), 11);
    EXPECT_EQ(t.intDeltaB(), 35);
    EXPECT_TRUE(t.calibrationConflicts().empty());

    cls_DmtTEST good;
    fill(good, {{0.2f, 150, 600, 0}, {0.4f, 160, 650, 0}});
    const cls_Calibration wide = calibrations({{10, 30}, {20, 60}});
    good.setRecommendedCalibrationValues(wide);
    EXPECT_EQ(good.intDeltaA(), 15);  // no conflict at the averages
    EXPECT_EQ(good.intDeltaB(), 45);
    EXPECT_TRUE(good.calibrationConflicts().empty());

    // A row without B is a conflict under every pair: the minima stay.
    cls_DmtTEST noB;
    fill(noB, {{0.2f, 150, 600, 0}, {0.4f, 150, 0, 0}});
    noB.setRecommendedCalibrationValues(wide);
    EXPECT_EQ(noB.intDeltaA(), 10);
    EXPECT_EQ(noB.intDeltaB(), 30);
    EXPECT_THAT(noB.calibrationConflicts(), ::testing::ElementsAre(1));
}

TEST_F(DmtFixture, BestCalibrationWithOneDeltaA) {
    const auto margin = [](int a, int b) {
        const double Ap = 100 + a, Bp = 160 - b;
        return Bp - std::max(1.05 * Ap - 0.05 * Bp, 0.6 * Ap);
    };
    // One Delta A in the list: the search keeps it and bisects Delta B only.
    cls_Calibration oneA;
    oneA.addCalibration(15, 30, "", "");
    oneA.addCalibration(15, 60, "", "");
    oneA.addCalibration(15, 58, "", "");
    cls_DmtTEST u2;
    fill(u2, {{0.2f, 100, 160, 0}});
    u2.setRecommendedCalibrationValues(oneA);
    EXPECT_EQ(u2.intDeltaA(), 15);
    EXPECT_GT(margin(15, u2.intDeltaB()), 0.5);
    EXPECT_LE(margin(15, u2.intDeltaB() + 1), 0.5);
}

TEST_F(DmtFixture, PerCentSearchStopsBelowTheMaxima) {
    // Readings consistent even at the maxima: t never reaches 100 and the
    // search ends with lo = 99, Delta A 10 + 10 x 0.99 and Delta B 30 + 30 x 0.99
    // rounded down.
    cls_Calibration c;
    c.addCalibration(10, 30, "", "");
    c.addCalibration(20, 60, "", "");
    cls_DmtTEST t;
    fill(t, {{0.2f, 150, 600, 0}, {0.4f, 160, 650, 0}});
    DmtTestAccess::searchBestCalibration(t, 0, c);
    EXPECT_EQ(t.intDeltaA(), 19);
    EXPECT_EQ(t.intDeltaB(), 59);
}
