// The serial port end to end: the simulator program serves the unit on a
// pseudo-terminal, the port opens it by its device path and the link identifies
// the simulated unit and probe through it.
#include "platform/SerialPortTransport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <vector>

#include "acquisition/HardwareIdentity.h"
#include "acquisition/Identification.h"
#include "acquisition/QuickTest.h"
#include "acquisition/SampleTimes.h"
#include "acquisition/UnitAvailability.h"
#include "acquisition/SerialLink.h"
#include "acquisition/UnitCommands.h"
#include "base/Global.h"
#include "base/Strings.h"
#include "base/UsbComPort.h"
#include "support/SimulatorProgram.h"
#include "support/TestSupport.h"
#include "support/Waits.h"

class SerialPortEndToEndTest : public ZelkTest {
protected:
    void SetUp() override {
        ZelkTest::SetUp();
        ASSERT_TRUE(simulator.launch({}));
        devicePath = simulator.devicePath();
        Global::gGeometry = Global::kDefaultGeometry;
    }
    void TearDown() override {
        zelkCOMM::initSerialLink(nullptr);
        port.close();
        simulator.end();
        ZelkTest::TearDown();
    }
    SimulatorProgram simulator;
    QString devicePath;
    Platform::SerialPortTransport port;
};

TEST_F(SerialPortEndToEndTest, IdentifiesTheSimulatedUnitAndProbe) {
    ASSERT_TRUE(devicePath.startsWith("/dev/"));
    Platform::startSerialLink(port, {"zelk", "--port", devicePath});
    EXPECT_EQ(port.devicePath(), devicePath);
    EXPECT_FALSE(port.isOpen());

    zelkCOMM::identifyHardware();
    EXPECT_EQ(DMTGlobal::gUnitFirmware, 31);
    EXPECT_EQ(DMTGlobal::gUnitHardwareId, 2031);
    EXPECT_EQ(DMTGlobal::gProbeFirmware, 14);
    EXPECT_EQ(DMTGlobal::gProbeHardwareId, 10234);
    EXPECT_FLOAT_EQ(Global::gGeometry[1], 0.51f);  // read from the probe's registers
    EXPECT_EQ(Global::getSetting("SerPort", "Number", ""), "1");
}

TEST_F(SerialPortEndToEndTest, CarriesTheStreamAndStopsItWithEsc) {
    Platform::startSerialLink(port, {"zelk", "--port", devicePath});
    zelkCOMM::identifyHardware();
    zelkCOMM::startPressureStream();
    // The unit has heard the command once its first bytes are on the port.
    ASSERT_TRUE(waitUntil([this] { return port.bytesWaiting() > 0; })) << "the unit never began to stream";
    EXPECT_TRUE(zelkCOMM::isUnitStreaming(2));
    zelkCOMM::stopExchange();
    EXPECT_TRUE(zelkCOMM::gAbortRequested);
    EXPECT_FALSE(zelkCOMM::isUnitStreaming(2));
}

// The unit falls silent for a second while the program reads nothing but lets
// its events run (as under a message box): the port takes the unit's bytes as
// they come. Read only afterwards, all at once, the samples show the hole where
// the unit sent nothing, and nowhere else: the simulator program sending late
// on a busy machine, or the port taking late, is no hole.
TEST_F(SerialPortEndToEndTest, AHoleInTheStreamShowsInThePortsTakesHoweverLateItIsRead) {
    constexpr double kSilence = 1.0;
    constexpr int32_t kBytesPerSecond = 40;  // 20 samples of two bytes
    Platform::startSerialLink(port, {"zelk", "--port", devicePath});
    zelkCOMM::identifyHardware();
    zelkCOMM::clearBuffers();
    zelkCOMM::startPressureStream();
    // Two seconds of the stream, the silence, two seconds more.
    ASSERT_TRUE(waitUntil([this] { return port.bytesWaiting() >= 2 * kBytesPerSecond; }));
    simulator.write("silence 1\n");
    QByteArray told;
    ASSERT_TRUE(waitUntil([&] {
        told += simulator.readAllStandardError();
        return told.contains("silent");
    }));
    const int32_t atSilence = port.bytesWaiting();
    ASSERT_TRUE(waitUntil([&] { return port.bytesWaiting() >= atSilence + 2 * kBytesPerSecond; }));

    SampleTimes times;
    times.restart();
    std::vector<SampleTime> samples;
    while (port.bytesWaiting() >= 2) {
        ASSERT_TRUE(port.readByte() && port.readByte());
        const SampleTime now{zelkCOMM::steadySeconds(), DMTGlobal::localNow()};
        samples.push_back(times.sampleRead(now, port.lastReadArrival()));
    }
    // The longest time between two samples is the silence. After the first
    // second, which measures the unit's rate, the samples that follow a hole
    // are the one after the silence and the few after it that the port took
    // with it or next (the hole may lie anywhere in what the port took at
    // once), and no others.
    const auto spacing = [&](size_t i) { return samples[i].steady - samples[i - 1].steady; };
    size_t after = 1;
    for (size_t i = 1; i < samples.size(); ++i) {
        if (spacing(i) > spacing(after)) after = i;
    }
    EXPECT_NEAR(spacing(after), kSilence, 0.25);
    std::vector<size_t> holes;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (samples[i].afterGap && samples[i].steady - samples.front().steady > 1.5) holes.push_back(i);
    }
    ASSERT_FALSE(holes.empty());
    EXPECT_EQ(holes.front(), after);
    EXPECT_EQ(holes.back() - holes.front() + 1, holes.size()) << "holes apart";
    EXPECT_LT(samples[holes.back()].steady - samples[after].steady, 0.5);
}

TEST(SerialPortSettingsTest, TheDevicePathComesFromTheCommandLineOrTheSetting) {
    MemorySettings settings;
    Global::installSettings(&settings);
    EXPECT_EQ(Platform::requestedDevicePath({"zelk"}), "");
    Global::saveSetting("SerPort", "Device", "/dev/ttyUSB3");
    EXPECT_EQ(Platform::requestedDevicePath({"zelk"}), "/dev/ttyUSB3");
    EXPECT_EQ(Platform::requestedDevicePath({"zelk", "--port", "/dev/pts/4"}), "/dev/pts/4");
    Global::installSettings(nullptr);

    Platform::SerialPortTransport port;
    port.setDevicePath("/dev/pts/4");
    EXPECT_EQ(port.deviceFor(1), "/dev/pts/4");
    EXPECT_EQ(port.deviceFor(9), "/dev/pts/4");
    port.setDevicePath({});
    EXPECT_EQ(port.deviceFor(0), "");
}

// "--port" at start-up: the named device is where the unit is looked for, so
// the unit is identified when acquisition is first asked for, as on an
// adapter found among the machine's devices.
TEST_F(SerialPortEndToEndTest, ANamedDeviceIsWhereTheUnitIsIdentified) {
    useShippedEnglish();
    Platform::startSerialLink(port, {"zelk", "--port", devicePath});
    Global::gDeviceCaptions = {};  // no adapter among the machine's devices
    EXPECT_TRUE(DMTGlobal::checkUnitReadyForDmt());
    EXPECT_EQ(DMTGlobal::gUnitHardwareId, 2031);
    DMTGlobal::gDmtAcquisitionAvailable = false;
}

// The quick test on a named path: one line, naming the path, with the reason
// the port will not open, and no advice about a busy unit.
TEST_F(SerialPortEndToEndTest, TheQuickTestNamesTheDeviceAndWhyItWillNotOpen) {
    useShippedEnglish();
    const std::filesystem::path notADevice = tempDir / "readings.txt";
    writeFile("readings.txt", "not a port");
    const struct {
        std::string path;
        int16_t reason;
    } cases[] = {{notADevice.string(), 6811}, {(tempDir / "missing").string(), 6812}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Platform::SerialPortTransport named;
        Platform::startSerialLink(named, {"zelk", "--port", QString::fromStdString(c.path)});
        std::string log;
        QuickTest::runQuickTest([&log](const QuickTest::DiagPiece& p) {
            log += p.text;
            for (int i = 0; i < p.breaks; ++i) log += "\n";
        });
        const std::string portLine = Strings::getString(2000) + " # 1 (" + c.path + ") ...  " +
                                     Strings::getString(160) + ": " + Strings::getString(c.reason) + "\n";
        EXPECT_NE(log.find(portLine), std::string::npos) << log;
        EXPECT_EQ(log.find(Strings::getString(2000), log.find(portLine) + 1), std::string::npos) << log;
        EXPECT_EQ(log.find(Strings::getString(105)), std::string::npos) << log;
        EXPECT_NE(log.find(Strings::getString(2003)), std::string::npos) << log;
        zelkCOMM::initSerialLink(nullptr);
    }
}
