// Probe presence, line, power and current checks against the simulated unit.
#include "acquisition/ProbeChecks.h"

#include "SimulatedUnitFixture.h"

using namespace zelkCOMM;
using probesim::Fault;
using probesim::ProbeModel;

// Drives the line, presence, power and current checks through scripted exchanges with a simulated
// unit. A test picks a unit model with useUnit, sets the bytes it will answer or arms a fault for
// a command, then calls the check and compares its result. The checks also read globals such as
// the unit firmware and the probe hardware id, so a test whose result hangs on them sets them
// first.
class ProbeChecksTest : public SimulatedUnitTest {};

TEST_F(ProbeChecksTest, TheLineLimitFollowsTheHardwareGeneration) {
    struct Case {
        int16_t unitFirmware;
        int32_t probeId;
        uint8_t line;
        bool ok;
    };
    const std::vector<Case> cases = {
        {31, 500, 80, true}, {31, 500, 81, false}, {5, 10000, 80, true}, {12, 315, 8, true},
        {12, 315, 9, false}, {9, 315, 144, true},  {9, 315, 145, false},
    };
    useUnit(ProbeModel::newerGeneration());
    for (const Case& c : cases) {
        // The limit hangs on both globals together. Probe 315 is accepted up to 8 at firmware 12
        // but up to 144 at firmware 9, while the other two pairs stop at 80.
        DMTGlobal::gUnitFirmware = c.unitFirmware;
        DMTGlobal::gProbeHardwareId = c.probeId;
        sim.unit.lineValue = c.line;
        EXPECT_EQ(isLineOk(), c.ok) << c.unitFirmware << " " << c.probeId << " " << int(c.line);
    }
}

TEST_F(ProbeChecksTest, ALineThatWasNotReadIsNotUsable) {
    useUnit(ProbeModel::newerGeneration());
    DMTGlobal::gUnitFirmware = 31;
    sim.unit.lineValue = 10;
    fault(Fault::Silence, "TL", 0, 1);
    EXPECT_EQ(readLineValue(), -1);
    fault(Fault::Silence, "TL", 0, 1);
    EXPECT_FALSE(isLineOk());
    // An abort during the read (a Stop button) gives no line value either.
    fault(Fault::Silence, "TL", 0, 1);
    // The silent TL keeps the read waiting, which lets this hook raise the abort flag in the
    // middle of it. The timeout flag must then stay false, so that a stop can be told from a
    // missing reply.
    onPump = [] { gAbortRequested = true; };
    EXPECT_FALSE(isLineOk());
    EXPECT_FALSE(gRxTimedOut);
}

TEST_F(ProbeChecksTest, ProbePresence) {
    useUnit(ProbeModel::newerGeneration());
    EXPECT_TRUE(isProbePresent());
    sim.unit.probeConnected = false;
    EXPECT_FALSE(isProbePresent());
    sim.unit.probeConnected = true;
    fault(Fault::Silence, "TD", 0, 1);
    EXPECT_FALSE(isProbePresent());

    const std::size_t before = sim.written.size();
    gAbortRequested = true;
    EXPECT_FALSE(isProbePresent());
    EXPECT_EQ(sim.written.size(), before);  // nothing sent
}

TEST_F(ProbeChecksTest, PowerVoltsAndClassesOfTheOlderGeneration) {
    EXPECT_EQ(powerVoltsOld(130), static_cast<float>(130 * 0.1539 + 0.6623));
    EXPECT_EQ(powerClass(powerVoltsOld(130)), 2);
    // A zero byte gives exactly 0 V: the offset 0.6623 is not added to it.
    EXPECT_EQ(powerVoltsOld(0), 0.0f);
    EXPECT_EQ(powerClass(powerVoltsOld(0)), 1);
    // Each upper bound belongs to its own class: 20.0 is still class 1 and 20.01 is already class
    // 2.
    const std::vector<std::pair<float, int16_t>> classes = {{20.0f, 1}, {20.01f, 2}, {22.0f, 2}, {23.5f, 3},
                                                            {25.5f, 4}, {26.5f, 5},  {26.6f, 6}};
    for (const auto& [volts, cls] : classes) EXPECT_EQ(powerClass(volts), cls) << volts;
}

TEST_F(ProbeChecksTest, PowerStatusTextNamesTheClassOrTheMissingReply) {
    useUnit(ProbeModel::olderGeneration());
    sim.unit.powerByte = 130;
    EXPECT_EQ(powerStatusText(), entry(2037) + " = " + entry(2032) + " (20.7 V)");
    fault(Fault::Silence, "TB", 0, 1);
    EXPECT_EQ(powerStatusText(), entry(2037) + " = \"" + entry(101) + "\"");
}

TEST_F(ProbeChecksTest, PowerCurrentAndOutputs) {
    useUnit(ProbeModel::newerGeneration());
    sim.unit.powerByte = 121;
    sim.unit.currentByte = 48;
    EXPECT_EQ(readPowerByte(), 121.0f);
    EXPECT_EQ(readRIByte(), 48);
    EXPECT_TRUE(switchLineCOn());
    EXPECT_TRUE(switchLineCOff());
    EXPECT_TRUE(switchLineVOn());
    EXPECT_TRUE(switchLineVOff());
    EXPECT_EQ(sim.unit.commands.back().bytes, (std::vector<uint8_t>{'T', 'V', 0}));
    // This silence lasts over the three calls below, and each reports it in its own type: -1.0f,
    // -1 and false.
    fault(Fault::Silence, "");
    EXPECT_EQ(readPowerByte(), -1.0f);
    EXPECT_EQ(readRIByte(), -1);
    EXPECT_FALSE(switchLineCOn());
}
