// The Id-Ed chart, the class unit weights and descriptions, and the lookups of
// interpreted values at a depth.
#include <gmock/gmock.h>

#include "DmtFixture.h"

TEST_F(DmtFixture, ChartClassesByIdAndEd) {
    struct Case {
        float Id, Ed;
        int16_t cls;
    };
    const Case cases[] = {
        {0.05f, 0.8f, 36},  // very low modulus, Id below 0.1
        {2.0f, 1.0f, 37},   // very low modulus
        {0.05f, 30.0f, 5},  // lines taken at Id 0.1, above the last one
        {0.05f, 2.0f, 2},   // 10 Ed = 20 lies between the first two lines at Id 0.1
        {0.7168f, 7.1f, 12},
        // Id exactly on a band limit falls into the upper band.
        {0.33f, 500.0f, 10},
        {0.6f, 500.0f, 15},
        {0.8f, 500.0f, 20},
        {1.2f, 500.0f, 25},
        {1.8f, 500.0f, 30},
        {3.3f, 500.0f, 35},
        {3.29f, 500.0f, 30},
    };
    for (const Case& c : cases) EXPECT_EQ(cls_DmtTEST::classSoil(c.Id, c.Ed), c.cls) << c.Id << " " << c.Ed;
}

TEST_F(DmtFixture, ClassUnitWeightsAndDescriptions) {
    const std::pair<int16_t, float> weights[] = {{1, 1.6f},  {5, 2.05f}, {10, 2.05f}, {14, 1.95f}, {15, 2.1f},
                                                 {23, 1.8f}, {26, 1.7f}, {30, 2.15f}, {35, 2.15f}, {36, 1.4f},
                                                 {37, 1.5f}, {0, 0.0f},  {38, 0.0f}};
    for (const auto& [cls, w] : weights) EXPECT_EQ(cls_DmtTEST::gammaOfSoilClass(cls), w) << cls;
    EXPECT_EQ(cls_DmtTEST::getDescrGamma(1), Strings::getString(3800));
    EXPECT_EQ(cls_DmtTEST::getDescrGamma(12), Strings::getString(3802));
    EXPECT_EQ(cls_DmtTEST::getDescrGamma(35), Strings::getString(3806));
    EXPECT_EQ(cls_DmtTEST::getDescrGamma(36), Strings::getString(3807));
    EXPECT_EQ(cls_DmtTEST::getDescrGamma(37), Strings::getString(3808));
    EXPECT_EQ(cls_DmtTEST::getDescrGamma(0), "");
    EXPECT_EQ(cls_DmtTEST::getDescrGamma(38), "");
    EXPECT_TRUE(prompter.shown.empty());  // every entry is in the language file
}

TEST_F(DmtFixture, ChartUnitWeightOfThreeIdRanges) {
    struct Case {
        float Id, Ed, gamma;
    };
    const Case cases[] = {
        {0.05f, 0.8f, 1.4f},                           // below 1.2 MPa, Id below 0.1
        {2.0f, 1.0f, 1.5f},                            // below 1.2 MPa
        {0.05f, 2.0f, 1.7f},                           // lowest range, second Ed band
        {0.59f, 500.0f, 2.05f}, {0.6f, 500.0f, 2.1f},  // a range limit belongs to the upper range
        {0.7168f, 7.1f, 1.7f},  {1.79f, 500.0f, 2.1f},
        {1.8f, 500.0f, 2.15f},  {2.5f, 5.0f, 1.7f},  // 10 Ed = 50 lies below the first line (93) at Id 2.5
        {3.5f, 500.0f, 2.15f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cls_DmtTEST::chartGammaByIdRange(c.Id, c.Ed), c.gamma) << c.Id << " " << c.Ed;
}

TEST_F(DmtFixture, LookupsAtADepth) {
    cls_DmtTEST empty;
    EXPECT_EQ(empty.getIdFromZ(2.0f), 0.0f);

    cls_DmtTEST t;
    fill(t, {{5.0f, 300, 550, 0}, {5.2f, 320, 600, 0}, {5.4f, 340, 700, 0}});
    ASSERT_EQ(t.evalDMT(gamma, u), 0);
    const std::vector<float> id = t.vecId(), sig = t.vecSigmaEff();
    EXPECT_EQ(t.getIdFromZ(5.2f), id[1]);
    EXPECT_FLOAT_EQ(t.getIdFromZ(5.1f), id[0] + (id[1] - id[0]) * (5.1f - 5.0f) / (5.2f - 5.0f));
    EXPECT_EQ(t.getIdFromZ(5.7f), id[2]);  // 0.3 m below the last reading
    EXPECT_EQ(t.getIdFromZ(6.0f), 0.0f);   // 0.6 m below
    EXPECT_EQ(t.getIdFromZ(4.6f), id[0]);  // 0.4 m above the first
    EXPECT_EQ(t.getIdFromZ(4.4f), 0.0f);   // 0.6 m above
    EXPECT_EQ(t.getSigmaEffVFromZ(5.5f), sig[2]);
    EXPECT_EQ(t.getSigmaEffVFromZ(5.6f), 0.0f);
    EXPECT_EQ(t.getEdFromZ(5.0f), t.vecEd()[0]);
    EXPECT_EQ(t.getKdFromZ(5.4f), t.vecKd()[2]);
    EXPECT_EQ(t.getOCRFromZ(5.0f), t.vecOCR()[0]);
    EXPECT_EQ(t.getMhFromZ(5.0f), t.vecKo()[0] * t.vecM()[0]);
}
