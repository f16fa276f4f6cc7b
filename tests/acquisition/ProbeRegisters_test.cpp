// Probe registers, receiver distances and the inclinometer zero against the simulated probe.
#include "acquisition/ProbeRegisters.h"

#include "SimulatedUnitFixture.h"

using namespace zelkCOMM;
using probesim::Fault;
using probesim::ProbeModel;

// Checks how probe registers become sensor configuration, receiver distances and inclinometer
// offsets, and how values are written back. The fixture starts each test with a newer probe and
// copies its id into the global, because the default distances depend on that id. Tests preset
// registers or attitudes, run one operation, and then look at three places: the settings, the
// simulated registers and the list of commands sent. The last one shows what was left undone, such
// as a write that must not happen after a failed read.
class ProbeRegistersTest : public SimulatedUnitTest {
protected:
    void SetUp() override {
        SimulatedUnitTest::SetUp();
        useUnit(ProbeModel::newerGeneration());
        DMTGlobal::gProbeHardwareId = sim.unit.probeId;
    }
    // Joins two neighbouring registers, low byte first: 244 and 1 give 244 + 256 x 1 = 500.
    int32_t stored(uint8_t first) const {
        return sim.unit.registers[first] + 256 * sim.unit.registers[first + 1];
    }
};

TEST_F(ProbeRegistersTest, ConfigurationReadGivesItsFailureCodes) {
    sim.unit.registers[10] = 3;
    EXPECT_EQ(readSensorConfig(), 3);
    // The three failures must stay distinguishable: no reply gives -1, a wrong marker -2 and a
    // reply that breaks off -3. Each fault is spent after one exchange, so it is armed anew.
    fault(Fault::Silence, "MR", 0, 1);
    EXPECT_EQ(readSensorConfig(), -1);
    fault(Fault::WrongMarker, "MR", 0, 1);
    EXPECT_EQ(readSensorConfig(), -2);
    fault(Fault::DropMidTransfer, "MR", 1, 1);
    EXPECT_EQ(readSensorConfig(), -3);
}

TEST_F(ProbeRegistersTest, DistancesTravelInMillimetresLowByteFirst) {
    sim.unit.registers[11] = 244;
    sim.unit.registers[12] = 1;
    EXPECT_FLOAT_EQ(readReceiverDistance("S"), 0.5f);
    // 0.604 m becomes 604 mm, stored as 92 in register 13 and 2 in register 14.
    EXPECT_TRUE(writeReceiverDistance("P", 0.604f));
    EXPECT_EQ(stored(13), 604);
    fault(Fault::Silence, "MR");
    EXPECT_EQ(readReceiverDistance("S"), 0.0f);
}

TEST_F(ProbeRegistersTest, SynchronisationTakesPlausibleDistancesIntoTheSettings) {
    sim.unit.setReceiverDistances(3, 480, 600);
    syncReceiverDistances();
    EXPECT_FLOAT_EQ(Global::gGeometry[1], 0.48f);
    EXPECT_FLOAT_EQ(Global::gGeometry[2], 0.6f);
    // The stored text has two decimals, so 600 mm is kept as 0.60.
    EXPECT_EQ(Global::getSetting("Geometry", "dG1G2", ""), "0.48");
    EXPECT_EQ(Global::getSetting("Geometry", "dG3G4", ""), "0.60");
    EXPECT_FALSE(sentAny("MW"));
}

TEST_F(ProbeRegistersTest, SynchronisationWritesTheDefaultOverAnImplausibleDistance) {
    struct Case {
        int32_t probeId;
        int32_t sMm, pMm;
        int32_t sExpected, pExpected;
    };
    const std::vector<Case> cases = {
        {10234, 0, 0, 510, 604},      // the newer probe's S default is 0.51 m
        {829, 100, 10000, 500, 620},  // exactly 0.1 m and 10 m are not plausible
        {823, 10001, 99, 500, 620},
    };
    for (const Case& c : cases) {
        // The synchronisation of the row before has changed the geometry, so each row starts again
        // from the defaults.
        Global::gGeometry = Global::kDefaultGeometry;
        DMTGlobal::gProbeHardwareId = c.probeId;
        sim.unit.setReceiverDistances(3, c.sMm, c.pMm);
        syncReceiverDistances();
        // The default must reach both sides, the probe in whole millimetres and the settings in
        // metres. The tolerance below is half a millimetre.
        EXPECT_EQ(stored(11), c.sExpected) << c.probeId;
        EXPECT_EQ(stored(13), c.pExpected) << c.probeId;
        EXPECT_NEAR(Global::gGeometry[1], c.sExpected / 1000.0, 0.0005);
        EXPECT_NEAR(Global::gGeometry[2], c.pExpected / 1000.0, 0.0005);
    }
}

TEST_F(ProbeRegistersTest, AProbeWithAValidDistanceKeepsIt) {
    DMTGlobal::gProbeHardwareId = 829;
    sim.unit.setReceiverDistances(4, 0, 600);
    syncReceiverDistances();
    EXPECT_FLOAT_EQ(Global::gGeometry[2], 0.6f);
    EXPECT_FLOAT_EQ(Global::gGeometry[1], 0.5f);
    // Configuration 4 reads only the P distance.
    for (const auto& c : sim.unit.commands) {
        if (c.name == "MR") {
            // The register address follows the two command letters, and 11 is the low byte of the
            // S distance. That distance is 0 here, which would be replaced by a default if it were
            // read.
            EXPECT_NE(c.bytes[2], 11);
        }
    }
}

TEST_F(ProbeRegistersTest, ConfigurationOneReadsNoDistance) {
    sim.unit.setReceiverDistances(1, 0, 0);
    syncReceiverDistances();
    // The single MR is the read of the configuration itself.
    EXPECT_EQ(sent(), std::vector<std::string>{"MR"});
}

TEST_F(ProbeRegistersTest, AFailedDistanceReadChangesNeitherProbeNorSettings) {
    Global::gGeometry[1] = 0.47f;
    sim.unit.setReceiverDistances(3, 470, 0);
    // The configuration is answered; every distance read after it is not.
    sim.unit.addFault({Fault::Silence, "MR", 0, -1, 1});
    syncReceiverDistances();
    EXPECT_FALSE(sentAny("MW"));
    EXPECT_FLOAT_EQ(Global::gGeometry[1], 0.47f);
    EXPECT_FLOAT_EQ(Global::gGeometry[2], 0.604f);
    EXPECT_EQ(Global::getSetting("Geometry", "dG1G2", "unchanged"), "unchanged");
    // A P distance of 0 that was read would be replaced by the default. Here it was not read, so
    // the probe must keep it.
    EXPECT_EQ(stored(11), 470);
    EXPECT_EQ(stored(13), 0);
}

TEST_F(ProbeRegistersTest, ARefusedWriteEndsTheSynchronisation) {
    sim.unit.setReceiverDistances(3, 0, 0);
    fault(Fault::Refuse, "MW");
    syncReceiverDistances();
    std::vector<std::vector<uint8_t>> writes;
    for (const auto& c : sim.unit.commands) {
        if (c.name == "MW") writes.push_back(c.bytes);
    }
    ASSERT_EQ(writes.size(), 1u);  // the low byte of S, refused: no high byte, no P
    EXPECT_EQ(writes[0][2], 11);
}

TEST_F(ProbeRegistersTest, AMissingWriteReplyDoesNotEndTheSynchronisation) {
    sim.unit.setReceiverDistances(3, 0, 0);
    // Only the replies are lost: the simulated probe still stores the bytes, so both defaults
    // arrive complete. A refusal, in contrast, stops after the first byte.
    fault(Fault::Silence, "MW");
    syncReceiverDistances();
    EXPECT_EQ(stored(11), 510);
    EXPECT_EQ(stored(13), 604);
}

TEST_F(ProbeRegistersTest, PReceivers) {
    DMTGlobal::gUnitFirmware = 31;
    sim.unit.registers[10] = 2;
    EXPECT_FALSE(probeHasPReceivers());
    sim.unit.registers[10] = 4;
    EXPECT_TRUE(probeHasPReceivers());
    EXPECT_TRUE(DMTGlobal::gProbePSensorsSeen);
    const std::size_t before = sim.unit.commands.size();
    sim.unit.registers[10] = 2;
    EXPECT_TRUE(probeHasPReceivers());  // once seen, no exchange at all
    EXPECT_EQ(sim.unit.commands.size(), before);

    // The flag has to be cleared by hand, or the remembered answer would hide the failed read
    // tested next.
    DMTGlobal::gProbePSensorsSeen = false;
    fault(Fault::Silence, "MR", 0, 1);
    EXPECT_TRUE(probeHasPReceivers());  // a failed read does not rule the receivers out
    // Register 10 still holds 2, which gave false on a good read above. With a line value of 200
    // the answer must nevertheless be true.
    sim.unit.lineValue = 200;
    EXPECT_TRUE(probeHasPReceivers());
}

TEST_F(ProbeRegistersTest, InclinometerZeroGivesTheOffsets) {
    struct Case {
        std::array<int16_t, 3> zero;
        int16_t i1, i2;
    };
    // The second component moves I1 and the first moves I2. For -16000 against 16000 the angle is
    // -45 degrees: -0.7071 x 102 + 127 = 54.88, which is rounded to 55, not cut to 54.
    const std::vector<Case> cases = {
        {{0, 0, 16000}, 127, 127},
        {{0, 16000, 16000}, 199, 127},  // 45 degrees: sin(pi/4) x 102 + 127 = 199.12
        {{-16000, 0, 16000}, 127, 55},
        {{0, 0, 0}, 127, 127},  // Z = 0 counts as 1
    };
    for (const Case& c : cases) {
        sim.unit.zeroAttitude = c.zero;
        readInclinometerZero();
        EXPECT_EQ(Inclinometers::gOffsetI1, c.i1);
        EXPECT_EQ(Inclinometers::gOffsetI2, c.i2);
    }
}

TEST_F(ProbeRegistersTest, ABadOrMissingZeroPacketKeepsTheOffsets) {
    // The packet below would give 199 and 127, so offsets of 130 and 120 prove that nothing was
    // taken from it.
    Inclinometers::gOffsetI1 = 130;
    Inclinometers::gOffsetI2 = 120;
    sim.unit.zeroAttitude = {0, 16000, 16000};
    fault(Fault::StrayBytes, "IRZ", 1, 1);  // every marker lands one place late
    readInclinometerZero();
    EXPECT_EQ(Inclinometers::gOffsetI1, 130);
    EXPECT_TRUE(operatorPrompter.shown.empty());

    fault(Fault::DropMidTransfer, "IRZ", 5, 1);
    readInclinometerZero();
    EXPECT_EQ(Inclinometers::gOffsetI1, 130);
    EXPECT_EQ(Inclinometers::gOffsetI2, 120);
    // One message in all: the misplaced markers were passed over silently, and only the broken
    // transfer was reported to the operator.
    ASSERT_EQ(operatorPrompter.shown.size(), 1u);
    EXPECT_EQ(operatorPrompter.shown[0].text, kZeroReadFailed);
}

TEST_F(ProbeRegistersTest, SettingTheZeroTakesThePresentAttitude) {
    sim.unit.attitude = {100, -200, 15000};
    gAbortRequested = true;  // a new sequence: the flag of an earlier Stop does not block it
    EXPECT_TRUE(setInclinometerZero());
    EXPECT_EQ(sim.unit.zeroAttitude, sim.unit.attitude);
    fault(Fault::Silence, "IWZ");
    const double before = sim.elapsed();
    EXPECT_FALSE(setInclinometerZero());
    // Without a reply the call gives up only after 20.0 on the simulated clock.
    EXPECT_NEAR(sim.elapsed() - before, 20.0, 0.01);
}

TEST_F(ProbeRegistersTest, HardwareIdWrites) {
    // Both ids are above 255, so a write that carried only one byte would show up here.
    EXPECT_TRUE(writeUnitId(10500));
    EXPECT_EQ(sim.unit.unitId, 10500);
    EXPECT_TRUE(writeProbeId(829));
    EXPECT_EQ(sim.unit.probeId, 829);
    fault(Fault::Refuse, "WHU");
    EXPECT_FALSE(writeUnitId(1));
}
