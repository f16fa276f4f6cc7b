// The byte transport of the serial link against the simulated unit.
#include "SimulatedUnitFixture.h"
#include "acquisition/CommandBytes.h"
#include "acquisition/SeismicRecording.h"
#include "acquisition/UnitCommands.h"
#include "base/AppSettings.h"

using namespace zelkCOMM;
using probesim::Fault;
using probesim::ProbeModel;

class SerialLinkTest : public SimulatedUnitTest {};

TEST_F(SerialLinkTest, StartUpTakesThePortNumberFromTheSettingsAndLeavesThePortClosed) {
    Global::saveSetting("SerPort", "Number", "5");
    Global::saveSetting("SerPort", "txrx", "25");
    initSerialLink(&sim, &sim);
    EXPECT_EQ(sim.portNumber(), 5);
    EXPECT_FALSE(sim.isOpen());
    EXPECT_EQ(gTxRxLatency, 25);
    EXPECT_EQ(gTxTxLatency, 10);
    EXPECT_EQ(sim.line.baudRate, 9600);
    EXPECT_EQ(sim.line.parity, 'N');
    EXPECT_EQ(sim.line.dataBits, 8);
    EXPECT_EQ(sim.line.stopBits, 1);
}

TEST_F(SerialLinkTest, ReceiveWithoutTimeOutWaitsUntilTheAbortFlag) {
    useUnit(ProbeModel::newerGeneration());
    onPump = [this] {
        if (pumps == 50) gAbortRequested = true;
    };
    EXPECT_EQ(receiveByte(0), 0);
    EXPECT_EQ(pumps, 50);
    EXPECT_FALSE(gRxTimedOut);
    EXPECT_FALSE(lastExchangeOk());
    EXPECT_EQ(sim.elapsed(), 0.0);  // no time-out, no sleep
}

TEST_F(SerialLinkTest, ReceiveTimesOutAfterItsTimeAlsoAcrossMidnight) {
    useUnit(ProbeModel::newerGeneration());
    for (double startOfWait : {36000.0, 86399.5}) {
        const double before = sim.elapsed();
        sim.setTimeOfDay(startOfWait);
        EXPECT_EQ(receiveByte(1.0f), 0);
        EXPECT_TRUE(gRxTimedOut);
        EXPECT_GT(sim.elapsed() - before, 1.0);
        EXPECT_LT(sim.elapsed() - before, 1.01);
    }
}

TEST_F(SerialLinkTest, AZeroByteIsData) {
    useUnit(ProbeModel::newerGeneration());
    sim.unit.injectNoise({0}, sim.elapsed());
    EXPECT_EQ(receiveByte(1.0f), 0);
    EXPECT_TRUE(lastExchangeOk());
}

TEST_F(SerialLinkTest, ReceiveOnAClosedPortFailsAtOnce) {
    EXPECT_EQ(receiveByte(1.0f), 0);
    EXPECT_TRUE(gPortClosed);
    EXPECT_FALSE(gRxTimedOut);
    EXPECT_FALSE(lastExchangeOk());
}

TEST_F(SerialLinkTest, SendingRespectsTheAbortFlagAndAFullTransmitBuffer) {
    useUnit(ProbeModel::newerGeneration());
    gAbortRequested = true;
    sim.stuckOutput = 2;
    EXPECT_FALSE(sendByte(cmd::T));
    EXPECT_EQ(sim.stuckOutput, 2);  // untouched
    gAbortRequested = false;

    sim.stuckOutput = 3;
    EXPECT_FALSE(sendCommand({cmd::T, cmd::U}));
    EXPECT_EQ(sim.stuckOutput, 0);  // emptied
    EXPECT_TRUE(sim.written.empty());

    sim.stuckOutput = 2;
    EXPECT_TRUE(sendByte(cmd::T));
    EXPECT_EQ(sim.written, std::vector<uint8_t>{cmd::T});
}

TEST_F(SerialLinkTest, ACommandIsWrittenWholeInOneWrite) {
    useUnit(ProbeModel::newerGeneration());
    sim.stuckOutput = 2;  // a guard applied byte by byte would cut the command after its first byte
    EXPECT_EQ(writeSeismicConfig(), 0);
    EXPECT_EQ(sim.writes, 1);
    const std::vector<uint8_t> expected = {'W', 0, 0, 0, 1, 0, 0, 0, 0, 100, 2, 0, 100, 0};
    EXPECT_EQ(sim.written, expected);
}

// A loop empties the buffers right after the command that starts the unit's
// stream, while that command is still on the line: it must reach the unit,
// or the loop waits for a stream that never starts and tells of a lost
// signal. Bytes that piled up unsent are still dropped.
TEST_F(SerialLinkTest, EmptyingTheBuffersTakesBackNoCommandAlreadyWritten) {
    useUnit(ProbeModel::newerGeneration());
    startPressureStream();
    clearBuffers();
    EXPECT_EQ(sent(), std::vector<std::string>{"B"});
    EXPECT_EQ(sim.unit.mode(), probesim::Mode::PressureStream);
    receiveByte(1.0f);
    EXPECT_TRUE(lastExchangeOk()) << "the stream did not start";

    sim.stuckOutput = 2;
    clearBuffers();
    EXPECT_EQ(sim.stuckOutput, 0);
}
TEST_F(SerialLinkTest, ScanFindsTheUnitAndSavesItsPortButNotAPortThatOnlyGreets) {
    sim.unitPort = 7;
    sim.greetingDevicePorts = {3};
    sim.missingPorts = {2};
    sim.unit = ProbeModel::newerGeneration();
    EXPECT_TRUE(scanPorts());
    EXPECT_EQ(sim.portNumber(), 7);
    EXPECT_TRUE(sim.isOpen());
    EXPECT_EQ(Global::getSetting("SerPort", "Number", ""), "7");
    EXPECT_EQ(sim.opens, 6);  // 1, 3, 4, 5, 6, 7
}

TEST_F(SerialLinkTest, ScanWithoutUnitRestoresThePortNumber) {
    sim.unitPort = 0;
    sim.setPortNumber(4);
    EXPECT_FALSE(scanPorts());
    EXPECT_EQ(sim.portNumber(), 4);
    EXPECT_FALSE(sim.isOpen());
    EXPECT_EQ(Global::getSetting("SerPort", "Number", "none"), "none");
}

// A device given by its path (--port) is what every port number names: a unit
// that does not answer there is greeted once, not sixteen times.
TEST_F(SerialLinkTest, EachDeviceIsGreetedOnce) {
    sim.fixedDevice = "/dev/pts/7";
    sim.unitPort = 0;
    sim.setPortNumber(3);
    double before = sim.elapsed();
    EXPECT_FALSE(connectUnit());
    EXPECT_EQ(sim.opens, 1);
    EXPECT_LT(sim.elapsed() - before, 1.5);
    EXPECT_EQ(sim.portNumber(), 3);

    sim.opens = 0;
    before = sim.elapsed();
    EXPECT_FALSE(scanPorts());
    EXPECT_EQ(sim.opens, 1);
    EXPECT_LT(sim.elapsed() - before, 1.5);

    // Numbered devices: the present one is not greeted a second time by the scan.
    sim.fixedDevice.clear();
    sim.unitPort = 9;
    sim.setPortNumber(4);
    sim.opens = 0;
    EXPECT_TRUE(connectUnit());
    EXPECT_EQ(sim.portNumber(), 9);
    EXPECT_EQ(sim.opens, 9);  // 4, then 1 to 3 and 5 to 9
}

TEST_F(SerialLinkTest, ConnectGreetsOnThePresentPortFirst) {
    sim.unitPort = 2;
    sim.setPortNumber(2);
    EXPECT_TRUE(connectUnit());
    EXPECT_EQ(sent(), std::vector<std::string>{"TU"});
    EXPECT_EQ(Global::getSetting("SerPort", "Number", ""), "2");
}

TEST_F(SerialLinkTest, TheUsbAdapterPortIsAdoptedOnlyInRange) {
    struct Case {
        std::vector<std::string> captions;
        bool inRange;
        int16_t portAfter;
    };
    const std::vector<Case> cases = {
        {{"Communications Port (COM1)", "USB Serial Port (COM17)"}, false, 1},
        {{"USB Serial Port (COM3)"}, true, 3},
        {{"USB Communications Port (COM7)"}, true, 7},
        {{"USB Serial Port (COMx)", "CCS_CDC device (COM9)"}, true, 9},
        {{}, false, 1},
    };
    for (const Case& c : cases) {
        sim.close();
        sim.setPortNumber(1);
        Global::gDeviceCaptions = [&c] { return c.captions; };
        EXPECT_EQ(adoptUsbComPort(), c.inRange);
        EXPECT_EQ(sim.portNumber(), c.portAfter);
    }
    // While the port is open its number cannot change.
    ASSERT_TRUE(openPort());
    Global::gDeviceCaptions = [] { return std::vector<std::string>{"USB Serial Port (COM3)"}; };
    EXPECT_TRUE(adoptUsbComPort());
    EXPECT_EQ(sim.portNumber(), 1);
}

TEST_F(SerialLinkTest, StreamingCheckTellsAQuietUnitFromAStreamingOne) {
    useUnit(ProbeModel::newerGeneration());
    EXPECT_FALSE(isUnitStreaming(2));
    EXPECT_NEAR(sim.elapsed(), 1.0, 0.01);

    startPressureStream();
    gAbortRequested = true;
    EXPECT_TRUE(isUnitStreaming(2));
    EXPECT_FALSE(gAbortRequested);
    EXPECT_TRUE(sim.isOpen());
}

TEST_F(SerialLinkTest, StreamingCheckOpensAClosedPort) {
    sim.unit = ProbeModel::newerGeneration();
    EXPECT_FALSE(isUnitStreaming(2));
    EXPECT_TRUE(sim.isOpen());
    sim.close();
    sim.missingPorts = {1};
    EXPECT_FALSE(isUnitStreaming(2));
    EXPECT_LT(sim.elapsed(), 1.1);  // no second wait on a port that would not open
}

TEST_F(SerialLinkTest, BusyWarningNamesTheStreamingUnit) {
    useUnit(ProbeModel::newerGeneration());
    EXPECT_FALSE(warnIfUnitBusy());
    EXPECT_TRUE(operatorPrompter.shown.empty());
    startPressureStream();
    EXPECT_TRUE(warnIfUnitBusy());
    ASSERT_EQ(operatorPrompter.shown.size(), 1u);
    EXPECT_EQ(operatorPrompter.shown[0].text,
              entry(105) + " please wait until the unit has stopped sending data.");
}

TEST_F(SerialLinkTest, StopExchangeStopsTheStreamOfTheNewerGenerationAndSetsTheAbortFlag) {
    useUnit(ProbeModel::newerGeneration());
    DMTGlobal::gUnitFirmware = 31;
    startPressureStream();
    stopExchange();
    EXPECT_TRUE(gAbortRequested);
    EXPECT_EQ(sim.unit.mode(), probesim::Mode::Idle);
    EXPECT_TRUE(sentAny("ESC"));
}

TEST_F(SerialLinkTest, StopExchangeCannotStopAnOlderUnit) {
    useUnit(ProbeModel::olderGeneration());
    startPressureStream();
    stopExchange();
    EXPECT_TRUE(gAbortRequested);
    EXPECT_FALSE(sentAny("ESC"));
    EXPECT_EQ(sim.unit.mode(), probesim::Mode::PressureStream);
}

TEST_F(SerialLinkTest, StopExchangeBeforeStartUpDoesNothing) {
    initSerialLink(nullptr);
    stopExchange();
    EXPECT_FALSE(gAbortRequested);
}

TEST_F(SerialLinkTest, AStopButtonDuringAWaitEndsIt) {
    useUnit(ProbeModel::newerGeneration());
    onPump = [this] {
        if (pumps == 10) stopExchange();  // the Stop button, handled inside the wait
    };
    EXPECT_EQ(receiveByte(5.0f), 0);
    EXPECT_TRUE(gAbortRequested);
    EXPECT_FALSE(sendByte(cmd::T));
}

TEST_F(SerialLinkTest, ALinkThatDropsEndsTheWaitByItsTimeOut) {
    useUnit(ProbeModel::newerGeneration());
    fault(Fault::DropMidTransfer, "RHU", 2);
    sendCommand({cmd::R, cmd::H, cmd::U});
    EXPECT_EQ(receiveByte(1.0f), 'H');
    receiveByte(1.0f);
    EXPECT_TRUE(lastExchangeOk());
    receiveByte(1.0f);
    EXPECT_TRUE(gRxTimedOut);
}

TEST_F(SerialLinkTest, UnitStatusCommands) {
    useUnit(ProbeModel::newerGeneration());
    EXPECT_TRUE(isUnitReady());
    EXPECT_EQ(selectPressureMode(), 1);
    fault(Fault::Refuse, "P", 0, 1);
    EXPECT_EQ(selectPressureMode(), -1);
    fault(Fault::Silence, "P", 0, 1);
    EXPECT_EQ(selectPressureMode(), 0);
    fault(Fault::WrongMarker, "P", 0, 1);
    EXPECT_EQ(selectPressureMode(), 0);
    sim.unit.unitReady = false;
    EXPECT_FALSE(isUnitReady());
    sim.unit.unitReady = true;
    fault(Fault::Silence, "RS");
    EXPECT_FALSE(isUnitReady());
}

TEST(LineSettingsTest, ReadsTheSettingsText) {
    const auto s = LineSettings::parse("9600,N,8,1");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->baudRate, 9600);
    for (const char* bad : {"", "9600,N,8", "x,N,8,1", "9600,Q,8,1", "9600,N,9,1", "9600,N,8,3"}) {
        EXPECT_FALSE(LineSettings::parse(bad)) << bad;
    }
}

// The shut-down asked for from inside a wait (a menu command run while the
// wait lets events through): the wait ends first, and only then is the port
// let go and the program ended. Until then nothing more is sent.
TEST_F(SerialLinkTest, ThePortIsLetGoOnlyOnceTheWaitsOnItHaveEnded) {
    useUnit(ProbeModel::newerGeneration());
    int released = 0;
    bool heldWhenReleased = true;
    onPump = [&] {
        if (pumps != 10) return;
        releaseSerialLink([&] {
            ++released;
            heldWhenReleased = isLinkHeld();
        });
        // Asked for, not yet done: the wait below still holds the port.
        EXPECT_EQ(gComm, &sim);
        EXPECT_FALSE(hasLink());
        EXPECT_FALSE(sendByte(cmd::T));
        EXPECT_EQ(receiveByte(1.0f), 0);
        EXPECT_EQ(released, 0);
    };
    EXPECT_EQ(receiveByte(0), 0);
    EXPECT_FALSE(lastExchangeOk());
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(heldWhenReleased);
    EXPECT_EQ(gComm, nullptr);
    EXPECT_TRUE(sim.written.empty());
    // With nothing waiting the port goes at once.
    initSerialLink(&sim, &sim);
    releaseSerialLink([&] { ++released; });
    EXPECT_EQ(released, 2);
    EXPECT_EQ(gComm, nullptr);
}

// The port closed, moved to another number or taken over by the quick test
// from inside a wait: the bytes that wait was for will not come on it, so it
// ends at once as on a closed port, and reads nothing of what arrives later.
TEST_F(SerialLinkTest, APortClosedMovedOrTakenOverUnderAWaitEndsThatWait) {
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"moved to another number and back",
         [] {
             EXPECT_TRUE(changePort(2));
             EXPECT_TRUE(changePort(1));
             EXPECT_TRUE(openPort());
         }},
        {"closed by a greeting nobody answered",
         [this] {
             sim.unit.switchOff(sim.elapsed());
             fault(Fault::Silence, "TU", 0, 1);
             EXPECT_FALSE(greetPort());
             EXPECT_TRUE(openPort());
         }},
        {"taken over", [] { takeOverLink(); }},
    };
    for (const auto& [name, act] : cases) {
        SCOPED_TRACE(name);
        useUnit(ProbeModel::newerGeneration());
        const double begin = sim.elapsed();
        bool acted = false;
        onPump = [&, act = act] {
            if (acted || sim.elapsed() - begin < 0.2) return;
            acted = true;
            act();
            // Something the wait below was not waiting for.
            sim.unit.injectNoise({0x41}, sim.elapsed());
        };
        EXPECT_EQ(receiveByte(5.0f), 0);
        EXPECT_TRUE(gPortClosed);
        EXPECT_FALSE(gRxTimedOut);
        EXPECT_LT(sim.elapsed() - begin, 2.0);  // the greeting's own second at most
        EXPECT_EQ(receiveByte(1.0f), 0x41);     // still there for the next exchange
        onPump = nullptr;
    }
}
