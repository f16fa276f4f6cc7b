// Availability of DMT acquisition, the port range check, the generation rules
// and the shut-down against the simulated unit.
#include "acquisition/UnitAvailability.h"

#include "SimulatedUnitFixture.h"
#include "acquisition/UnitCommands.h"

using namespace zelkCOMM;
using probesim::Fault;
using probesim::ProbeModel;

// Checks when DMT acquisition is offered and how the program lets go of the unit when it ends. The
// readiness check goes from finding an adapter or named device, through waiting out a unit that
// streams, to identifying it. The shut-down tests for a stream, tries to stop it, then releases
// the port and calls the end hook. SetUp replaces the window hooks with counters, so ending the
// program or opening the port dialog only raises a number. Scripted answers and onBox play the
// operator.
class UnitAvailabilityTest : public SimulatedUnitTest {
protected:
    void SetUp() override {
        // Must come first, because the base SetUp clears the window hooks set below.
        SimulatedUnitTest::SetUp();
        DMTGlobal::gWindowHooks.endProgram = [this] { ++ends; };
        DMTGlobal::gWindowHooks.showSerialPortNumberDialog = [this] { ++portDialogs; };
    }
    void adapterOn(int port) {
        // Takes the place of the system's device list. The port is captured by value, as the
        // function is called long after adapterOn has returned.
        Global::gDeviceCaptions = [port] {
            return std::vector<std::string>{"USB Serial Port (COM" + std::to_string(port) + ")"};
        };
    }
    int ends = 0;
    int portDialogs = 0;
};

TEST_F(UnitAvailabilityTest, HardwareGenerationRules) {
    struct Case {
        int16_t firmware;
        int32_t probeId;
        bool newer;
    };
    // The rows sit on the edges of two separate conditions: firmware from 30 or a probe number
    // from 10000 is enough alone, while 29 with 9999 fails both.
    for (const Case& c :
         std::vector<Case>{{30, 500, true}, {29, 9999, false}, {5, 10000, true}, {0, 0, false}}) {
        DMTGlobal::gUnitFirmware = c.firmware;
        DMTGlobal::gProbeHardwareId = c.probeId;
        EXPECT_EQ(DMTGlobal::isNewGenerationUnit(), c.newer) << c.firmware << " " << c.probeId;
    }
    // Both conditions are needed here: probe 177 passes with firmware 13 but not 12, and probe 178
    // fails even with 13.
    DMTGlobal::gProbeHardwareId = 177;
    DMTGlobal::gUnitFirmware = 12;
    EXPECT_FALSE(DMTGlobal::probeHasPSensorsLegacy());
    DMTGlobal::gUnitFirmware = 13;
    EXPECT_TRUE(DMTGlobal::probeHasPSensorsLegacy());
    DMTGlobal::gProbeHardwareId = 178;
    EXPECT_FALSE(DMTGlobal::probeHasPSensorsLegacy());
}

TEST_F(UnitAvailabilityTest, ReadinessIdentifiesTheUnitOnTheAdapterPort) {
    sim.unitPort = 3;
    sim.unit = ProbeModel::newerGeneration();
    // The test never sets the link's port number, so it can reach 3 only through the adapter's
    // caption.
    adapterOn(3);
    EXPECT_TRUE(DMTGlobal::checkUnitReadyForDmt());
    EXPECT_TRUE(DMTGlobal::gDmtAcquisitionAvailable);
    EXPECT_EQ(sim.portNumber(), 3);
    EXPECT_EQ(DMTGlobal::gUnitHardwareId, 2031);
}

TEST_F(UnitAvailabilityTest, OnceAvailableNothingIsSentAgain) {
    sim.unit = ProbeModel::newerGeneration();
    adapterOn(1);
    ASSERT_TRUE(DMTGlobal::checkUnitReadyForDmt());
    // Clears the identification but not the availability, and the latter alone must be enough to
    // answer the next check without writing a byte.
    DMTGlobal::resetIdentification();  // the open site was closed
    const std::size_t written = sim.written.size();
    EXPECT_TRUE(DMTGlobal::checkUnitReadyForDmt());
    EXPECT_EQ(sim.written.size(), written);
}

TEST_F(UnitAvailabilityTest, WithoutAnAdapterOrUnitAcquisitionStaysUnavailable) {
    sim.unit = ProbeModel::newerGeneration();
    EXPECT_FALSE(DMTGlobal::checkUnitReadyForDmt());  // no adapter: nothing is tried
    EXPECT_TRUE(sim.written.empty());
    // 17 is above the highest usable port, 16. The next step takes a usable port on which no unit
    // answers.
    adapterOn(17);
    EXPECT_FALSE(DMTGlobal::checkUnitReadyForDmt());
    sim.unitPort = 0;
    adapterOn(2);
    EXPECT_FALSE(DMTGlobal::checkUnitReadyForDmt());
    EXPECT_FALSE(DMTGlobal::gDmtAcquisitionAvailable);
    EXPECT_TRUE(operatorPrompter.shown.empty());
}

TEST_F(UnitAvailabilityTest, AStreamingUnitIsWaitedForBeforeItIsIdentified) {
    useUnit(ProbeModel::olderGeneration());
    startPressureStream();
    adapterOn(1);
    int boxes = 0;
    operatorPrompter.onBox = [&](const std::string&) {
        // The first box leaves the unit streaming, so the check has to ask again. The stream ends
        // during the second box, and no third may appear.
        if (++boxes == 2) sim.unit.switchOff(sim.elapsed());  // the operator stops the unit
    };
    EXPECT_TRUE(DMTGlobal::checkUnitReadyForDmt());
    ASSERT_EQ(operatorPrompter.shown.size(), 2u);
    EXPECT_EQ(operatorPrompter.shown[0].text, entry(105));
    EXPECT_EQ(operatorPrompter.shown[0].style, Prompt::OkCancel + Prompt::Exclamation);
    EXPECT_EQ(operatorPrompter.shown[0].title, entry(102));
}

// An operator who cannot stop the unit (an older one, out of reach) gives up
// waiting: nothing is sent to identify it, and acquisition is not offered.
TEST_F(UnitAvailabilityTest, AStreamingUnitGivenUpIsNeitherIdentifiedNorOffered) {
    useUnit(ProbeModel::olderGeneration());
    startPressureStream();
    // The command that starts the stream has to reach the unit before the commands are counted
    // below, or its late arrival would look like an attempt to identify the unit.
    sim.waitUntilSent();
    adapterOn(1);
    // One answer is used for each box: Ok goes on waiting, Cancel gives up.
    operatorPrompter.answers = {Prompt::Ok, Prompt::Cancel};
    // Should the wait not let go, the unit is switched off at the fifth box,
    // so that the test ends all the same.
    operatorPrompter.onBox = [this](const std::string&) {
        // The box is already in the list when onBox runs, so a size of 5 means the fifth box is on
        // show.
        if (operatorPrompter.shown.size() == 5) sim.unit.switchOff(sim.elapsed());
    };
    const std::size_t commands = sim.unit.commands.size();
    EXPECT_FALSE(DMTGlobal::checkUnitReadyForDmt());
    EXPECT_EQ(operatorPrompter.shown.size(), 2u);
    EXPECT_EQ(sim.unit.commands.size(), commands);
    EXPECT_FALSE(DMTGlobal::gDmtAcquisitionAvailable);
    EXPECT_EQ(DMTGlobal::gUnitHardwareId, 0);
    // The next checks of the same selection ask no more while it streams.
    EXPECT_FALSE(DMTGlobal::checkUnitReadyForDmt());
    // Still two boxes: the operator's Cancel is remembered, and a unit that streams is refused
    // without a new question.
    EXPECT_EQ(operatorPrompter.shown.size(), 2u);
    EXPECT_EQ(sim.unit.commands.size(), commands);
    // Stopped at last, the unit is identified at the next check.
    sim.unit.switchOff(sim.elapsed());
    // The earlier Cancel must not block this check. Switching off ends the stream, and the model
    // answers again afterwards.
    EXPECT_TRUE(DMTGlobal::checkUnitReadyForDmt());
    EXPECT_EQ(operatorPrompter.shown.size(), 2u);
    EXPECT_EQ(DMTGlobal::gUnitHardwareId, 412);
}

TEST_F(UnitAvailabilityTest, PortRangeCheck) {
    EXPECT_EQ(DMTGlobal::usbComPortAbove16(), 0);
    EXPECT_TRUE(DMTGlobal::checkComPortRange());
    adapterOn(16);
    // The function gives 0 both without an adapter and for a port up to 16. Above that it gives
    // the port number itself, as 17 does below.
    EXPECT_EQ(DMTGlobal::usbComPortAbove16(), 0);
    EXPECT_TRUE(DMTGlobal::checkComPortRange());
    adapterOn(17);
    EXPECT_EQ(DMTGlobal::usbComPortAbove16(), 17);
    EXPECT_FALSE(DMTGlobal::checkComPortRange());
    EXPECT_EQ(portDialogs, 1);
}

TEST_F(UnitAvailabilityTest, ShutDownOfAQuietUnitCostsOneTest) {
    sim.unit = ProbeModel::newerGeneration();
    DMTGlobal::closeLinkAndEnd();
    // One second is the time a single streaming test listens to a quiet unit, so a second test
    // would show here.
    EXPECT_NEAR(sim.elapsed(), 1.0, 0.01);
    EXPECT_EQ(gComm, nullptr);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(operatorPrompter.shown.empty());
}

TEST_F(UnitAvailabilityTest, ShutDownStopsAStreamingNewerUnitWithEsc) {
    useUnit(ProbeModel::newerGeneration());
    // useUnit changes the model only. The program's own idea of the generation comes from this
    // firmware number, and ESC is sent only to a newer unit.
    DMTGlobal::gUnitFirmware = 31;
    startPressureStream();
    DMTGlobal::closeLinkAndEnd();
    EXPECT_TRUE(sentAny("ESC"));
    EXPECT_EQ(sim.unit.mode(), probesim::Mode::Idle);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(operatorPrompter.shown.empty());
}

TEST_F(UnitAvailabilityTest, ShutDownAsksTheOperatorToStopAnOlderUnit) {
    useUnit(ProbeModel::olderGeneration());
    startPressureStream();
    // ESC is no help with an older unit, so the stream ends only when the operator acts on the
    // box.
    operatorPrompter.onBox = [&](const std::string&) { sim.unit.switchOff(sim.elapsed()); };
    DMTGlobal::closeLinkAndEnd();
    ASSERT_EQ(operatorPrompter.shown.size(), 1u);
    EXPECT_EQ(operatorPrompter.shown[0].text, entry(1738));
    EXPECT_FALSE(sentAny("ESC"));
    EXPECT_EQ(ends, 1);
}

TEST_F(UnitAvailabilityTest, AUnitThatNeverStopsCannotKeepTheProgramFromEnding) {
    for (bool newer : {true, false}) {
        // The pass before released the port and left gComm null, so the link has to be set up
        // again.
        initSerialLink(&sim, &sim);
        operatorPrompter.shown.clear();
        ends = 0;
        useUnit(newer ? ProbeModel::newerGeneration() : ProbeModel::olderGeneration());
        // Even the newer unit keeps streaming after ESC, so both generations come down to the
        // operator's answers.
        sim.unit.ignoresEsc = true;
        DMTGlobal::gUnitFirmware = newer ? 31 : 21;
        startPressureStream();
        // For the older unit five boxes ask for it to be stopped, then a question follows. No
        // starts another round and Yes ends the program: 2 * (5 + 1) = 12 boxes.
        operatorPrompter.answers = {Prompt::Ok, Prompt::Ok, Prompt::Ok, Prompt::Ok, Prompt::Ok, Prompt::No,
                                    Prompt::Ok, Prompt::Ok, Prompt::Ok, Prompt::Ok, Prompt::Ok, Prompt::Yes};
        // The newer unit brings up the question alone, so No and then Yes make two boxes.
        if (newer) operatorPrompter.answers = {Prompt::No, Prompt::Yes};
        DMTGlobal::closeLinkAndEnd();
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(gComm, nullptr);
        std::vector<std::string> questions;
        for (const auto& box : operatorPrompter.shown) {
            if (box.text == entry(1741)) questions.push_back(box.text);
        }
        EXPECT_EQ(questions.size(), 2u);
        EXPECT_EQ(operatorPrompter.shown.size(), newer ? 2u : 12u);
    }
}

TEST_F(UnitAvailabilityTest, ShutDownWithoutPortReturnsAtOnce) {
    initSerialLink(nullptr);
    DMTGlobal::closeLinkAndEnd();
    // With no port set up the call returns before the end hook, so the program is not ended from
    // here.
    EXPECT_EQ(ends, 0);
}

TEST_F(UnitAvailabilityTest, WorkWindowsAreUnloadedInTheirOrder) {
    std::vector<int> order;
    // Registered out of order on purpose: the windows must be unloaded by ascending TestWindow
    // value, not in the order they were registered.
    const std::vector<DMTGlobal::TestWindow> registered = {
        DMTGlobal::TestWindow::ReportSections, DMTGlobal::TestWindow::AcquireDmt,
        DMTGlobal::TestWindow::Notes, DMTGlobal::TestWindow::Graphs};
    for (auto w : registered) {
        DMTGlobal::setTestWindowUnloader(w, [&order, w] {
            order.push_back(static_cast<int>(w));
            // The window is noted before the throw, so it still counts in the order. The exception
            // must not escape unloadTestWindows.
            if (w == DMTGlobal::TestWindow::Notes) throw std::runtime_error("not loaded");
        });
    }
    DMTGlobal::unloadTestWindows();
    EXPECT_EQ(order, (std::vector<int>{0, 5, 9, 11}));
    // The unloaders outlive this test and hold a reference to the local order, so they have to be
    // removed before it goes out of scope.
    for (auto w : registered) DMTGlobal::setTestWindowUnloader(w, {});
}

// A device named on the command line ("--port") or in the settings is where
// the unit is: it is identified there as on an adapter found, without one.
TEST_F(UnitAvailabilityTest, ReadinessIdentifiesTheUnitOnANamedDevice) {
    sim.unit = ProbeModel::newerGeneration();
    // No adapter caption is set, so the named device alone must lead the check to the unit.
    sim.fixedDevice = "/dev/pts/7";
    EXPECT_TRUE(DMTGlobal::checkUnitReadyForDmt());
    EXPECT_TRUE(DMTGlobal::gDmtAcquisitionAvailable);
    EXPECT_EQ(DMTGlobal::gUnitHardwareId, 2031);
    EXPECT_TRUE(operatorPrompter.shown.empty());
}
