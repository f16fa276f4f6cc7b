// The interpretation of the readings: a hand-computed case against the
// textbook correlations, and the edge cases where the bounds, the reading
// codes, the carried unit weight and the rejection rules decide the result.
#include <gmock/gmock.h>

#include <cmath>

#include "DmtFixture.h"

namespace {
constexpr double kWater = 9.81;

// One interpreted row, read from the result vectors.
struct Result {
    int16_t code;
    float p0, p1, p2, u0, gamma, sigmaV, sigmaEff, sigmaH, Id, logId, Kd, Ed, Ud, Ko, OCR, M, Cu, Phi, soil;
};

Result row(const cls_DmtTEST& t, int16_t i) {
    const size_t k = static_cast<size_t>(i);
    return {t.vecCODREAD()[k], t.vecPo()[k],     t.vecP1()[k],       t.vecP2()[k],     t.vecUo()[k],
            t.vecGamma()[k],   t.vecSigmaV()[k], t.vecSigmaEff()[k], t.vecSigmah()[k], t.vecId()[k],
            t.vecLogId()[k],   t.vecKd()[k],     t.vecEd()[k],       t.vecUd()[k],     t.vecKo()[k],
            t.vecOCR()[k],     t.vecM()[k],      t.vecCu()[k],       t.vecPhi()[k],    t.getSoilType(i)};
}
}  // namespace

// The standard published forms, computed here in double precision from the
// readings: Ko = (Kd/1.5)^0.47 - 0.6, OCR = (0.5 Kd)^1.56,
// Cu = 0.22 sigma'v (0.5 Kd)^1.25, RM by Id and Kd, Ed = 34.7 (p1 - p0),
// Phi = 28 + 14.6 log Kd - 2.1 log^2 Kd.
TEST_F(DmtFixture, ResultsFollowTheTextbookCorrelations) {
    struct Case {
        double A, B;
    };
    for (const Case c : {Case{300, 550}, Case{300, 900}}) {
        cls_DmtTEST t;
        fill(t, {{5.0f, static_cast<float>(c.A), static_cast<float>(c.B), 0}});
        ASSERT_EQ(t.evalDMT(gamma, u), 0);
        const Result r = row(t, 0);

        const double Ap = c.A + 15, Bp = c.B - 40;
        const double p0 = std::max(1.05 * Ap - 0.05 * Bp, 0.6 * Ap), p1 = Bp;
        const double u0 = (5.0 - 3.0) * kWater, sigmaEff = 5.0 * 17.0 - u0;
        const double Id = (p1 - p0) / (p0 - u0), Kd = (p0 - u0) / sigmaEff, Ed = 34.7 * (p1 - p0) / 1000;
        const double rm0 = 0.14 + 0.15 * (Id - 0.6), rm = std::max(rm0 + (2.5 - rm0) * std::log10(Kd), 0.85);
        // Within 1 %: the system's coefficients are these forms rounded.
        const auto near = [](float got, double expected) {
            EXPECT_NEAR(got, expected, std::fabs(expected) * 0.01);
        };

        EXPECT_EQ(r.code, 100);
        near(r.p0, p0);
        near(r.p1, p1);
        near(r.u0, u0);
        near(r.sigmaEff, sigmaEff);
        near(r.Id, Id);
        near(r.Kd, Kd);
        near(r.Ed, Ed);
        near(r.M, rm * Ed);
        if (Id <= 1.2) {
            near(r.Ko, std::pow(Kd / 1.5, 0.47) - 0.6);
            near(r.OCR, std::pow(0.5 * Kd, 1.56));
            near(r.Cu, 0.22 * sigmaEff * std::pow(0.5 * Kd, 1.25));
            EXPECT_EQ(r.Phi, 0);
        } else {
            ASSERT_GE(Id, 1.8);
            const double L = std::log10(Kd);
            near(r.Phi, 28 + 14.6 * L - 2.1 * L * L);
            EXPECT_EQ(r.Cu, 0);
            EXPECT_EQ(r.Ko, 0);
        }
    }
}

TEST_F(DmtFixture, ReadingCodesAndRejectionKeepPressuresAndStresses) {
    // B below A: A only (code 50); p1 <= p0 rejects the row.
    cls_DmtTEST t;
    fill(t, {{5.0f, 300, 250, 0}, {5.2f, 0, 400, 0}, {5.4f, 300, 550, 0}});
    ASSERT_EQ(t.evalDMT(gamma, u), 0);
    const Result a = row(t, 0);
    EXPECT_EQ(a.code, 50);
    EXPECT_EQ(a.p0, 315.0f);
    EXPECT_EQ(a.p1, 0.0f);
    EXPECT_EQ(a.Kd, 0.0f);
    EXPECT_EQ(a.Id, 0.0f);
    EXPECT_EQ(a.Ko, 0.0f);
    EXPECT_EQ(a.sigmaH, 0.0f);
    EXPECT_EQ(a.soil, 0.0f);
    EXPECT_FLOAT_EQ(a.sigmaEff, 85.0f - 19.62f);
    // The first row was not classified: its unit weight is 0, so the vertical
    // stress does not grow over the next interval.
    EXPECT_EQ(a.gamma, 0.0f);
    // A = 0 with B: no reading (code 0), p0 = p1 = 0, the stress still counts.
    const Result b = row(t, 1);
    EXPECT_EQ(b.code, 0);
    EXPECT_EQ(b.p0, 0.0f);
    EXPECT_EQ(b.p1, 0.0f);
    EXPECT_EQ(b.sigmaV, a.sigmaV);
    const Result c = row(t, 2);
    EXPECT_EQ(c.code, 100);
    EXPECT_EQ(c.soil, 12.0f);
    EXPECT_FLOAT_EQ(c.gamma, 9.81f * 1.7f);
}

TEST_F(DmtFixture, P0BoundsInTheirOrder) {
    struct Case {
        const char* what;
        bool feeler;
        float z, zw, A, B;
        float p0;
        float soil;
    };
    const Case cases[] = {
        // B' above 9 A': p0 is held at 0.6 A'.
        {"floor 0.6 A'", true, 2.0f, 3.0f, 100, 2000, 69.0f, 0},
        // Below the pore pressure: lifted to u0 + 0.11.
        // Id = 163.7 / 0.11 is held at 99.9, which classifies the reading as sand.
        {"lifted to u0", true, 20.0f, 0.0f, 150, 400,
         static_cast<float>(static_cast<double>(20.0f * 9.81f) + 0.11), 31},
        // Without the feeler correction p0 is A'; below u0 it gives Id = 0.001.
        {"no feeler", false, 20.0f, 0.0f, 150, 400, 165.0f, 4},
    };
    for (const Case& c : cases) {
        DMTGlobal::gIFeeler = c.feeler;
        cls_DmtTEST t;
        t.sngZw(c.zw);
        fill(t, {{c.z, c.A, c.B, 0}});
        ASSERT_EQ(t.evalDMT(gamma, u), 0);
        const Result r = row(t, 0);
        EXPECT_EQ(r.p0, c.p0) << c.what;
        if (c.soil != 0) {
            EXPECT_EQ(r.soil, c.soil) << c.what;
        }
    }
}

TEST_F(DmtFixture, IdIsNotStoredWhereP0IsCloseToU0ButStillClassifies) {
    cls_DmtTEST t;
    t.sngZw(0);
    fill(t, {{20.0f, 185, 500, 0}});
    ASSERT_EQ(t.evalDMT(gamma, u), 0);
    const Result r = row(t, 0);
    EXPECT_LT(std::fabs(r.p0 / r.u0), 1.05f);
    EXPECT_EQ(r.Id, 0.0f);
    EXPECT_EQ(r.logId, 0.0f);
    EXPECT_NE(r.soil, 0.0f);
    EXPECT_GT(r.Kd, 0.0f);
}

TEST_F(DmtFixture, TinyP0AboveTheWaterCarriesTheClassAndUnitWeight) {
    // With the gauge zero 15.95 kPa the second reading corrects to 0 < p0 <= 0.1.
    cls_DmtTEST t;
    t.sngZMAB = 15.95f;
    fill(t, {{1.0f, 300, 550, 0}, {1.2f, 1, 100, 0}});
    ASSERT_EQ(t.evalDMT(gamma, u), 0);
    const Result first = row(t, 0), second = row(t, 1);
    EXPECT_EQ(second.code, 100);
    EXPECT_GT(second.p0, 0.0f);
    EXPECT_LE(second.p0, 0.1f);
    EXPECT_EQ(second.u0, 0.0f);
    EXPECT_EQ(second.Id, 0.001f);
    // No class of its own: it carries those of the row above.
    EXPECT_NE(first.soil, 0.0f);
    EXPECT_EQ(second.soil, first.soil);
    EXPECT_EQ(second.gamma, first.gamma);
}

TEST_F(DmtFixture, WaterAboveTheGroundAddsItsColumn) {
    cls_DmtTEST t;
    t.sngZw(-1.0f);
    fill(t, {{2.0f, 300, 550, 0}});
    ASSERT_EQ(t.evalDMT(gamma, u), 0);
    const Result r = row(t, 0);
    EXPECT_EQ(r.u0, (2.0f - -1.0f) * 1.0f * 9.81f);
    EXPECT_EQ(r.sigmaV, (2.0f * 17.0f + 1.0f * 1.0f * 9.81f - r.u0) + r.u0);
}

TEST_F(DmtFixture, KdCapIsStoredAs100AndLowOcrIsRaised) {
    cls_DmtTEST shallow;
    fill(shallow, {{0.1f, 300, 550, 0}});
    ASSERT_EQ(shallow.evalDMT(gamma, u), 0);
    EXPECT_EQ(row(shallow, 0).Kd, 100.0f);

    DMTGlobal::gOcrFactor = 2;
    cls_DmtTEST deep;
    deep.sngZw(0);
    fill(deep, {{10.0f, 180, 300, 0}});
    ASSERT_EQ(deep.evalDMT(gamma, u), 0);
    const Result r = row(deep, 0);
    ASSERT_LT(0.34 * std::pow(r.Kd, 1.56), 0.8);
    EXPECT_EQ(r.OCR, 0.8f * 2);
}

TEST_F(DmtFixture, FilterLimitRejectsTheRowButKeepsItsPressures) {
    DMTGlobal::gFilterLimits[3] = 5.0f;
    cls_DmtTEST t;
    fill(t, {{5.0f, 300, 470, 120}});
    ASSERT_EQ(t.evalDMT(gamma, u), 0);
    const Result r = row(t, 0);
    EXPECT_EQ(r.code, 100);
    EXPECT_FLOAT_EQ(r.p0, 309.25f);
    EXPECT_FLOAT_EQ(r.p1, 430.0f);
    EXPECT_FLOAT_EQ(r.p2, 135.0f);
    EXPECT_NE(r.Ud, 0.0f);
    EXPECT_NE(r.gamma, 0.0f);
    for (float v : {r.Id, r.Ed, r.OCR, r.Kd, r.Ko, r.sigmaH, r.M, r.Cu, r.Phi, r.soil}) EXPECT_EQ(v, 0.0f);
    EXPECT_TRUE(t.isCeditable);
}

TEST_F(DmtFixture, AnEmptyTestKeepsItsResults) {
    cls_DmtTEST t;
    fill(t, {{5.0f, 300, 550, 0}});
    ASSERT_EQ(t.evalDMT(gamma, u), 0);
    t.N(0);
    EXPECT_EQ(t.evalDMT(gamma, u), 0);
    EXPECT_EQ(t.vecPo().size(), 1u);
}

TEST_F(DmtFixture, UserProfilesReplaceTheChartAndHydrostaticValues) {
    gamma.Method(2);
    gamma.N(1);
    gamma.setZi(0, 0.0f);
    gamma.setYi(0, 20.0f);
    u.Method(1);
    u.N(1);
    u.setZi(0, 5.0f);
    u.setUi(0, -5.0f);
    cls_DmtTEST t;
    fill(t, {{5.0f, 300, 550, 0}, {5.2f, 300, 550, 0}});
    ASSERT_EQ(t.evalDMT(gamma, u), 0);
    EXPECT_EQ(row(t, 0).gamma, 20.0f);
    EXPECT_EQ(row(t, 0).u0, -5.0f);  // a profile's pore pressure is taken as it is
    EXPECT_FLOAT_EQ(row(t, 1).sigmaV, 5.0f * 17.0f + 20.0f * 1.0f * t.depthStep());
}

TEST_F(DmtFixture, RealValuesAndTheirMinima) {
    cls_DmtTEST t;
    fill(t, {{5.0f, 300, 550, 0}, {5.2f, 300, 0, 600}, {5.4f, 310, 500, 0}});
    ASSERT_EQ(t.evalDMT(gamma, u), 0);
    // Row 1 has no B: only its Ud, with A' in place of p0.
    const float Ap = 315.0f;
    const float u0 = t.vecUo()[1];
    const float p2 = 600.0f + 15.0f;
    EXPECT_FLOAT_EQ(t.getUdReal(1), (p2 - u0) / (Ap - u0));
    EXPECT_TRUE(t.UdOutOfRange);
    EXPECT_EQ(t.getEdReal(1), 0.0f);
    // Row 2 has the lowest Ed and Id of the rows with B.
    EXPECT_EQ(t.EdMin_I, 2.0f);
    EXPECT_EQ(t.EdMin_Value, t.getEdReal(2));
    EXPECT_EQ(t.IdMin_I, 2.0f);
}

TEST_F(DmtFixture, PrecalculationOfAReadingBeingTyped) {
    cls_DmtTEST t;
    const std::vector<float> at5 = t.getColPrecalculate(u, 5.0f, 300, 550, 0);
    ASSERT_EQ(at5.size(), 5u);
    EXPECT_FLOAT_EQ(at5[4], 305.25f);
    EXPECT_FLOAT_EQ(at5[0], 34.7f * (510.0f - 305.25f) / 1000.0f);
    EXPECT_EQ(at5[3], 12.0f);
    EXPECT_EQ(t.getColPrecalculate(u, 0.0f, 300, 550, 0)[3], 0.0f);
    const std::vector<float> bBelowA = t.getColPrecalculate(u, 5.0f, 300, 200, 0);
    EXPECT_EQ(bBelowA[0], 0.0f);
    EXPECT_EQ(bBelowA[1], 0.0f);
}

TEST_F(DmtFixture, AValueOutOfRangeStopsTheInterpretation) {
    // A Ko correlation with a negative power meets Kd = 0 (sigma'v below 0.01).
    DMTGlobal::gK0Coef = {1.0f, -0.5f, 0.0f};
    u.Method(1);
    u.N(2);
    u.setZi(0, 1.0f);
    u.setUi(0, 0.0f);
    u.setZi(1, 1.2f);
    u.setUi(1, 1000.0f);
    cls_DmtTEST t;
    fill(t, {{1.0f, 300, 550, 0}, {1.2f, 300, 550, 0}, {1.4f, 300, 550, 0}});
    EXPECT_EQ(t.evalDMT(gamma, u), 1);
    EXPECT_TRUE(prompter.anyContains("Error: 6"));
    EXPECT_NE(t.vecPo()[0], 0.0f);
    EXPECT_EQ(t.vecPo()[1], 0.0f);
    EXPECT_EQ(t.vecPo()[2], 0.0f);
    EXPECT_EQ(t.EdMin_I, 0.0f);  // the real values were not worked out
}
