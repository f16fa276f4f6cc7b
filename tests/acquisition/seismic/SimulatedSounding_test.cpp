// A sounding acquired against the simulated probe gives the ground's velocity
// back: between the receivers of each blow (true interval) and between the
// depths of each receiver (pseudo interval).
#include "SeismicAcqSupport.h"
#include "StrikeFixture.h"
#include "acquisition/seismic/StrikeFiling.h"

using namespace SeismicAcq;

// Fixture for a whole sounding: blow acquires a record from the simulated ground, the tests file
// it by depth, and the velocity computed from the files is compared with the one set in the
// ground. The compression-wave test and the pseudo-interval test share the folder VP_1.
class SimulatedSounding : public StrikeTest {
protected:
    void SetUp() override {
        // The base goes first because the paths below are built on its tempDir.
        StrikeTest::SetUp();
        useUnit(probesim::ProbeModel::newerGeneration());
        folder = tempDir / "VERT_1";
        vs.setStrWave("S", folder / "VS_1", folder / "VS_1.dat");
        vp.setStrWave("P", folder / "VP_1", folder / "VP_1.dat");
        pseudo.strWaveType = "P";
        pseudo.strSeismogramFolder = folder / "VP_1";
        pseudo.strFileSism = folder / "VP_PISISM_1.dat";
    }
    // One blow with the blade at the depth, as the window would take it.
    cls_SEISMOGRAM blow(float blade, const std::string& wave, bool evaluate) {
        // The ground and the header must be given the same blade depth: the first shapes the
        // simulated arrivals, the second decides under which depth the record is filed.
        sim.unit.ground.bladeDepth = blade;
        const bool p = wave == "P";
        // The compression wave is faster and gets the finer step with more samples: 1700 x 50 =
        // 85000 units of time, against 700 x 200 = 140000 for the shear wave.
        AcquireSettings s = settings(kTriggerExternal, p ? "50" : "200", p ? 1700 : 700, p ? 1 : 0);
        StrikeHeader h = header(Global::formatNumber(blade, "0.00"), wave);
        cls_SEISMOGRAM rec;
        StrikeResult result;
        // EXPECT rather than ASSERT, because a function that returns a value cannot use ASSERT.
        // After a failure the record is still returned.
        EXPECT_TRUE(acquireStrike(rec, s, h, view, {false, false, evaluate}, result));
        return rec;
    }
    std::filesystem::path folder;
    cls_VTEST vs, vp;
    cls_VPseudo pseudo;
};

TEST_F(SimulatedSounding, TrueIntervalStrikesGiveTheShearVelocity) {
    for (float blade : {3.0f, 4.0f, 5.0f}) {
        cls_SEISMOGRAM rec = blow(blade, "S", true);
        ASSERT_EQ(saveTrueIntervalStrike(vs, rec, blade - 0.5f, "").outcome, SaveOutcome::Saved);
    }
    // Stops here if a strike is missing, since the loop below would pass without checking anything
    // on an empty list.
    ASSERT_EQ(vs.STRIKES.Count(), 3);
    for (const auto& record : vs.STRIKES)
        EXPECT_NEAR(record->V, sim.unit.ground.velocityS, 0.03 * sim.unit.ground.velocityS) << record->Z();
}

TEST_F(SimulatedSounding, PseudoIntervalItemsGiveTheCompressionVelocity) {
    for (float blade : {3.0f, 4.0f, 5.0f}) {
        // No evaluation at the blow: this velocity compares one receiver at successive depths, so
        // evalV can run only when the depths are filed.
        cls_SEISMOGRAM rec = blow(blade, "P", false);
        ASSERT_EQ(savePseudoIntervalStrike(pseudo, &vp, rec, blade - 0.5f, "").outcome, SaveOutcome::Saved);
    }
    for (int16_t receiver : {1, 2}) {
        pseudo.evalV(receiver);
        const auto* intervals = pseudo.colPseudoCanale(receiver);
        // Three depths enclose two intervals. The size is checked first so that an empty list
        // cannot pass the loop.
        ASSERT_EQ(intervals->size(), 2u);
        for (const cls_PseudoChannel& c : *intervals)
            EXPECT_NEAR(c.V, sim.unit.ground.velocityP, 0.05 * sim.unit.ground.velocityP) << receiver << " " << c.ZTop;
    }
}
