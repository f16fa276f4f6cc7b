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
    // A vertical of the store, its folder made, with the newer unit and probe
    // on the link.
    std::shared_ptr<cls_VERTICAL> verticalOnTheNewerUnit() {
        useUnit(probesim::ProbeModel::newerGeneration());
        DMTGlobal::gProbeHardwareId = sim.unit.probeId;
        Global::gSitesFolder = tempDir / "SITES";
        auto v = std::make_shared<cls_VERTICAL>();
        EXPECT_TRUE(v->setFolders("SITE_1", "VERT_1"));
        std::filesystem::create_directories(v->pathFolder);
        return v;
    }
};

TEST_F(StrikeInclinationOfTheVertical, TheFirstStrikeGivesTheVerticalItsLog) {
    const auto v = verticalOnTheNewerUnit();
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

// A log file with a line that is no reading still takes every reading taken at
// a strike; the line stays in it byte for byte.
TEST_F(StrikeInclinationOfTheVertical, AStrikeWritesItsReadingIntoALogWithAnUnreadableLine) {
    const auto v = verticalOnTheNewerUnit();
    const std::string fixture = readFile(testData("acquisition/inclination_bad_line.dat"));
    std::filesystem::copy_file(testData("acquisition/inclination_bad_line.dat"), v->InclinationFileFolder);
    v->isInclActive = true;
    EXPECT_FALSE(v->loadData());  // the line is reported
    ASSERT_TRUE(v->InclTEST);
    Global::gCurrentVertical = v;
    Global::gCurrentVerticalIndex = 1;

    Inclinometers::acquireInclinationAt(2.5f);
    Inclinometers::acquireInclinationAt(3.0f);
    EXPECT_EQ(v->InclTEST->NItems(), 4);

    const std::string written = readFile(v->InclinationFileFolder);
    const size_t from = fixture.find("\r\n1.50,") + 2;
    const std::string bad = fixture.substr(from, fixture.find("\r\n", from) + 2 - from);
    EXPECT_NE(written.find(bad), std::string::npos);
    EXPECT_EQ(written.compare(0, fixture.size(), fixture), 0);
    EXPECT_NE(written.find("\r\n2.50,"), std::string::npos);
    EXPECT_NE(written.find("\r\n3.00,"), std::string::npos);

    cls_Inclination back;
    back.setPathFile(v->InclinationFileFolder);
    ASSERT_TRUE(back.loadFile());
    EXPECT_EQ(back.vecZ(), (std::vector<float>{1, 2, 2.5f, 3}));
}
