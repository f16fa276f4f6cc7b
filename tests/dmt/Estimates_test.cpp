// Estimates of the DMT test record that the interpretation does not use: the
// shear-wave velocity from the DMT and the stress of two loaded bands.
#include <cmath>

#include "DmtFixture.h"

TEST_F(DmtFixture, ShearWaveVelocityFromTheDmtByIdRange) {
    struct Case {
        float id, kd, ed, gamma, vs;
    };
    // Vs = 1000 sqrt(G0 / rho), rho = gamma 1000 / 9.81, G0 by the range of Id:
    // Ed 26.177 Kd^-1.0066 below 0.6, Ed 15.686 Kd^-0.921 below 1.8, else
    // Ed 4.5613 Kd^-0.7967.
    for (const Case& c :
         {Case{0.5f, 4, 10, 18, 187.9929f}, Case{0.6f, 4, 10, 18, 154.4208f},
          Case{1.79f, 2, 25, 19, 327.0089f}, Case{1.8f, 2, 25, 19, 184.1012f},
          Case{3.0f, 1.5f, 40, 20, 254.5352f}, Case{0, 4, 10, 18, 0}, Case{0.5f, 0, 10, 18, 0},
          Case{0.5f, 4, 0, 18, 0}, Case{0.5f, 4, 10, 0, 0}, Case{0.5f, -4, 10, 18, 0}}) {
        EXPECT_NEAR(cls_DmtTEST::vsFromDmt(c.id, c.kd, c.ed, c.gamma), c.vs, 1e-3)
            << c.id << " " << c.kd << " " << c.ed << " " << c.gamma;
    }
}

TEST_F(DmtFixture, InfluenceFactorUnderTheCornerOfALoadedRectangle) {
    struct Case {
        double m, n, factor;
    };
    // The published values of the corner influence factor.
    for (const Case& c : {Case{1, 1, 0.1752}, Case{2, 1, 0.1999}, Case{1, 2, 0.1999}, Case{0.5, 0.5, 0.0840},
                          Case{0.1, 0.1, 0.0047}, Case{1e6, 1e6, 0.25}, Case{0, 3, 0}}) {
        EXPECT_NEAR(cls_DmtTEST::influenceFactor(c.m, c.n), c.factor, 1e-4) << c.m << " " << c.n;
    }
}

TEST_F(DmtFixture, StressOfTwoLoadedBandsFollowsDepthAndWaterTable) {
    struct Case {
        float z, zw, zabs, stress;
    };
    // 2 (I(50/z, 20/z) - I(50/z, 4/z)) (23 (Zw - Zabs) - 13.2 Zw).
    for (const Case& c : {Case{10, 3, 0, 7.30123f}, Case{2, 3, 0, 0.58934f}, Case{30, 3, 1.5f, -1.22948f},
                          Case{5, 0, 0, 0}, Case{0, 3, 0, 0}}) {
        cls_DmtTEST t;
        t.sngZw(c.zw);
        t.sngZabs(c.zabs);
        EXPECT_NEAR(t.influenceStressAt(c.z), c.stress, 1e-4) << c.z;
    }
}
