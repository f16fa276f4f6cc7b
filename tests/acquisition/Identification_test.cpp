// Identification of unit and probe and the hardware check against the simulated unit.
#include "acquisition/Identification.h"

#include "SimulatedUnitFixture.h"

using namespace zelkCOMM;
using probesim::Fault;
using probesim::ProbeModel;

// Runs the identification and the hardware check against a simulated unit and judges them by the
// globals they fill, the commands the unit received and the messages shown. Each test shapes
// sim.unit first, then calls either a single read such as readProbeId() or a whole sequence such
// as identifyHardware() or showHardwareCheck(). The sequences go along the chain, unit first, then
// line, then probe, so a break shows in the last command sent or in the message. The results stay
// in DMTGlobal between calls, so a test that identifies twice has to reset them in between.
class IdentificationTest : public SimulatedUnitTest {
protected:
    void SetUp() override {
        SimulatedUnitTest::SetUp();
        // The hooks only count, so a test can tell that a button or dialog was asked for without
        // any window. googletest builds a new fixture object for each test, so the counters start
        // at 0.
        DMTGlobal::gWindowHooks.enableInclinometerButton = [this] { ++inclinometerButtons; };
        DMTGlobal::gWindowHooks.showAcquireDmtButton = [this] { ++acquireDmtButtons; };
        DMTGlobal::gWindowHooks.showSerialPortNumberDialog = [this] { ++portDialogs; };
    }
    std::string checkMessage() {
        showHardwareCheck();
        // Messages pile up in shown, so back() belongs to this check only if the check showed one.
        // After an earlier message a silent check would return the old text, which is why the
        // tests for silence look at shown itself.
        if (operatorPrompter.shown.empty()) return "(none)";
        EXPECT_EQ(operatorPrompter.shown.back().title, entry(106));
        return operatorPrompter.shown.back().text;
    }
    int inclinometerButtons = 0;
    int acquireDmtButtons = 0;
    int portDialogs = 0;
};

TEST_F(IdentificationTest, NewerGenerationIdentificationReadsTheProbeSetUp) {
    sim.unit = ProbeModel::newerGeneration();
    // The zero attitude leans 45 degrees about the first axis: sin(45) x 102 + 127 = 199.1, stored
    // as offset 199. The receiver distances go in as 505 and 610 and arrive in gGeometry divided
    // by 1000.
    sim.unit.zeroAttitude = {0, 16000, 16000};
    sim.unit.setReceiverDistances(3, 505, 610);
    identifyHardware();
    EXPECT_EQ(DMTGlobal::gUnitFirmware, 31);
    EXPECT_EQ(DMTGlobal::gUnitHardwareId, 2031);
    EXPECT_EQ(DMTGlobal::gProbeFirmware, 14);
    EXPECT_EQ(DMTGlobal::gProbeHardwareId, 10234);
    EXPECT_FALSE(isHardwareUnknown());
    EXPECT_TRUE(DMTGlobal::isNewGenerationUnit());
    EXPECT_EQ(Inclinometers::gOffsetI1, 199);
    EXPECT_FLOAT_EQ(Global::gGeometry[1], 0.505f);
    EXPECT_FLOAT_EQ(Global::gGeometry[2], 0.61f);
    EXPECT_EQ(inclinometerButtons, 1);
    // The whole exchange in order: the unit's version and id, then the line, then the probe's
    // version and id. The set-up reads IRZ and MR come last because the ids and versions decide
    // whether they are sent at all.
    EXPECT_EQ(sent(), (std::vector<std::string>{"TU", "RVU", "RHU", "TL", "TD", "RVD", "RHD", "IRZ", "MR",
                                                "MR", "MR", "MR", "MR"}));
}

TEST_F(IdentificationTest, OlderGenerationIdentificationReadsNoProbeSetUp) {
    sim.unit = ProbeModel::olderGeneration();
    identifyHardware();
    EXPECT_EQ(DMTGlobal::gUnitFirmware, 21);
    EXPECT_EQ(DMTGlobal::gProbeHardwareId, 315);
    EXPECT_FALSE(DMTGlobal::isNewGenerationUnit());
    EXPECT_FALSE(sentAny("IRZ"));
    EXPECT_FALSE(sentAny("MR"));
}

TEST_F(IdentificationTest, AProbeIdAbove9999MakesTheNewerGeneration) {
    // Only the probe id is read here, not the unit's version, so the id 10000 alone has to bring
    // on the set-up reads IRZ and MR.
    sim.unit = ProbeModel::olderGeneration();
    sim.unit.probeId = 0x2710;  // 'H', 0x10, 0x27
    ASSERT_TRUE(openPort());
    EXPECT_TRUE(readProbeId());
    EXPECT_EQ(DMTGlobal::gProbeHardwareId, 10000);
    EXPECT_TRUE(sentAny("IRZ"));
    EXPECT_TRUE(sentAny("MR"));
}

TEST_F(IdentificationTest, AVersionThatDoesNotComeLeavesTheUnitUnknown) {
    useUnit(ProbeModel::newerGeneration());
    // One byte arrives and the version byte is missing. The read still returns true but stores 0,
    // so a caller has to ask isUnitUnknown() and can't rely on the return value.
    fault(Fault::DropMidTransfer, "RVU", 1, 1);
    EXPECT_TRUE(readUnitVersion());
    EXPECT_EQ(DMTGlobal::gUnitFirmware, 0);
    EXPECT_TRUE(isUnitUnknown());

    sim.unit.restoreLink();
    // 17 is a mark to show whether anything is written. An answer with the wrong marker fails the
    // read and keeps the old value, unlike the cut answer above, which sets 0.
    DMTGlobal::gUnitFirmware = 17;
    fault(Fault::WrongMarker, "RVU", 0, 1);
    EXPECT_FALSE(readUnitVersion());
    EXPECT_EQ(DMTGlobal::gUnitFirmware, 17);  // nothing stored
}

// Id bytes that do not come are no id: before, the missing bytes read as 0
// and a made-up id was stored.
TEST_F(IdentificationTest, AnIdCutShortByTheLinkStoresNothing) {
    useUnit(ProbeModel::newerGeneration());
    // The answer is cut after one byte and after two. Both must fail and keep the 17, so half an
    // id never replaces a stored one.
    for (int32_t delivered : {1, 2}) {
        sim.unit.restoreLink();
        DMTGlobal::gUnitHardwareId = 17;
        fault(Fault::DropMidTransfer, "RHU", delivered, 1);
        EXPECT_FALSE(readUnitId()) << delivered;
        EXPECT_EQ(DMTGlobal::gUnitHardwareId, 17) << delivered;
    }
}

TEST_F(IdentificationTest, AnInvalidIdEndsTheIdentification) {
    sim.unit = ProbeModel::newerGeneration();
    // The id arrives complete but has its top bit set, which makes it invalid. It is stored as 0
    // and RHU stays the last command: neither the line nor the probe is asked.
    sim.unit.unitId = 0x8001;
    identifyHardware();
    EXPECT_EQ(DMTGlobal::gUnitHardwareId, 0);
    EXPECT_EQ(sent().back(), "RHU");
    EXPECT_EQ(inclinometerButtons, 0);
}

TEST_F(IdentificationTest, IdentifyUnitAloneAndOnlyWhenUnknown) {
    sim.unit = ProbeModel::newerGeneration();
    // An abort request left over from before must not keep the unit from being identified.
    gAbortRequested = true;
    EXPECT_TRUE(identifyUnit());
    EXPECT_EQ(sent(), (std::vector<std::string>{"TU", "RVU", "RHU"}));
    EXPECT_TRUE(isProbeUnknown());

    // The unit is known but the probe is not, and that is enough for identifyIfUnknown() to run.
    // With both known, the second call must send no command at all.
    identifyIfUnknown();
    EXPECT_FALSE(isHardwareUnknown());
    const std::size_t before = sim.unit.commands.size();
    identifyIfUnknown();
    EXPECT_EQ(sim.unit.commands.size(), before);

    // The old identity is cleared as well as the unit removed, so the failure can't be hidden by
    // results from the earlier calls.
    sim.unitPort = 0;
    DMTGlobal::resetIdentification();
    EXPECT_FALSE(identifyUnit());
}

TEST_F(IdentificationTest, HardwareCheckOfAWorkingNewerChain) {
    sim.unit = ProbeModel::newerGeneration();
    // The newer probe's byte counts 0.2 V a step: 121 x 0.2 = 24.2 V.
    sim.unit.powerByte = 121;
    const std::string expected =
        entry(407) + blankLine() + entry(412) + blankLine() + "Power voltage ZELK probe = 24.2 V";
    EXPECT_EQ(checkMessage(), expected);
    EXPECT_TRUE(DMTGlobal::gDmtAcquisitionAvailable);
    EXPECT_EQ(acquireDmtButtons, 1);
    EXPECT_EQ(inclinometerButtons, 1);
}

TEST_F(IdentificationTest, HardwareCheckOfAWorkingOlderChain) {
    sim.unit = ProbeModel::olderGeneration();
    // The older chain converts the byte by another scale, 130 giving 20.7 V where 0.2 V a step
    // would give 26.0, and puts a verdict in words before the volts.
    sim.unit.powerByte = 130;
    const std::string expected =
        entry(407) + blankLine() + entry(412) + blankLine() + entry(2037) + " = " + entry(2032) + " (20.7 V)";
    EXPECT_EQ(checkMessage(), expected);
}

TEST_F(IdentificationTest, HardwareCheckNamesTheFirstFailingLink) {
    struct Case {
        const char* what;
        std::function<void(ProbeModel&)> breakIt;
        std::string message;
    };
    const std::string unitOk = entry(407) + blankLine();
    // Each row breaks one link of a working newer chain. The text keeps the good news up to the
    // break: a failed power read still reports the probe as found, while a failed unit id replaces
    // the opening line itself. A missing probe and an unreadable probe id read the same to the
    // operator, and a power byte of 0 counts as not read, not as 0 V.
    const std::vector<Case> cases = {
        {"unit not ready", [](ProbeModel& m) { m.unitReady = false; }, unitOk + entry(5101)},
        {"line", [](ProbeModel& m) { m.lineValue = 81; }, unitOk + entry(2009)},
        {"no probe", [](ProbeModel& m) { m.probeConnected = false; },
         unitOk + entry(411) + blankLine() + entry(105)},
        {"probe id",
         [](ProbeModel& m) {
             m.addFault({Fault::WrongMarker, "RHD"});
         },
         unitOk + entry(411) + blankLine() + entry(105)},
        {"power", [](ProbeModel& m) { m.powerByte = 0; },
         unitOk + entry(412) + blankLine() + "Unable to read power power voltage of ZELK probe"},
        {"unit id",
         [](ProbeModel& m) {
             m.addFault({Fault::WrongMarker, "RHU"});
         },
         entry(408) + blankLine() + entry(105)},
    };
    for (const Case& c : cases) {
        // Identity, port and unit all start afresh, so neither a known id nor a fault from the row
        // before can change which link fails.
        DMTGlobal::initHardwareState();
        sim.close();
        sim.unit = ProbeModel::newerGeneration();
        c.breakIt(sim.unit);
        EXPECT_EQ(checkMessage(), c.message) << c.what;
    }
}

TEST_F(IdentificationTest, HardwareCheckAsksNoReadinessBeforeFirmware24) {
    sim.unit = ProbeModel::olderGeneration();
    // The unit is not ready, but firmware 23 is never asked. The check must therefore go on to the
    // line (TL) and not stop with entry 5101, as it does for the newer unit.
    sim.unit.unitFirmware = 23;
    sim.unit.unitReady = false;
    EXPECT_EQ(checkMessage().find(entry(5101)), std::string::npos);
    EXPECT_FALSE(sentAny("RS"));
    EXPECT_TRUE(sentAny("TL"));
}

TEST_F(IdentificationTest, HardwareCheckWithoutUnit) {
    sim.unitPort = 0;
    EXPECT_EQ(checkMessage(), entry(408) + blankLine() + entry(449) + blankLine() + entry(450));

    // The device captions decide what is said when no unit answers: a port listed as COM4 brings a
    // message, COM17 below brings the port number dialog.
    Global::gDeviceCaptions = [] { return std::vector<std::string>{"USB Serial Port (COM4)"}; };
    EXPECT_EQ(checkMessage(), entry(4400));
    EXPECT_EQ(portDialogs, 0);

    // Earlier messages are still in shown, so silence is proved by an unchanged count.
    const std::size_t boxes = operatorPrompter.shown.size();
    Global::gDeviceCaptions = [] { return std::vector<std::string>{"USB Serial Port (COM17)"}; };
    showHardwareCheck();
    EXPECT_EQ(operatorPrompter.shown.size(), boxes);  // the port dialog instead of a message
    EXPECT_EQ(portDialogs, 1);
    EXPECT_FALSE(DMTGlobal::gDmtAcquisitionAvailable);
}

TEST_F(IdentificationTest, AnInvalidIdEndsTheHardwareCheckWithoutMessage) {
    sim.unit = ProbeModel::newerGeneration();
    // A probe id with its top bit set stops the check silently, without even the line about the
    // working unit. An id answer with a wrong marker, in contrast, does bring a message.
    sim.unit.probeId = 0xC000;
    showHardwareCheck();
    EXPECT_TRUE(operatorPrompter.shown.empty());
}
