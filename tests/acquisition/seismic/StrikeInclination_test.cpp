// The inclination logged at a strike goes to the current vertical's log, which
// is created when the vertical has none.
#include "acquisition/seismic/StrikeInclination.h"

#include "acquisition/SimulatedUnitFixture.h"
#include "site/CurrentVertical.h"
#include "site/cls_VERTICAL.h"

class StrikeInclinationOfTheVertical : public SimulatedUnitTest {
protected:
    void TearDown() override {
        Global::clearCurrentVertical();
        SimulatedUnitTest::TearDown();
    }
};

TEST_F(StrikeInclinationOfTheVertical, TheFirstStrikeGivesTheVerticalItsLog) {
    useUnit(probesim::ProbeModel::newerGeneration());
    DMTGlobal::gProbeHardwareId = sim.unit.probeId;
    Global::gSitesFolder = tempDir / "SITES";
    auto v = std::make_shared<cls_VERTICAL>();
    ASSERT_TRUE(v->setFolders("SITE_1", "VERT_1"));
    std::filesystem::create_directories(v->pathFolder);
    Global::gCurrentVertical = v;
    Global::gCurrentVerticalIndex = 1;
    ASSERT_FALSE(v->InclTEST);

    Inclinometers::acquireInclinationAt(3.0f);
    ASSERT_TRUE(v->InclTEST);
    EXPECT_TRUE(v->isInclActive);
    EXPECT_EQ(v->InclTEST->NItems(), 1);
    EXPECT_TRUE(std::filesystem::exists(v->InclinationFileFolder));

    // Without a current vertical nothing is read.
    Global::clearCurrentVertical();
    const size_t before = sim.unit.commands.size();
    Inclinometers::acquireInclinationAt(3.5f);
    EXPECT_EQ(sim.unit.commands.size(), before);
}
