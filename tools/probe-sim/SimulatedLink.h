#pragma once
// The simulated unit behind the link's port seam, on a virtual clock: waits of
// the link advance the clock instead of sleeping, so a test runs through any
// time-out at once. Ports 1 to 16 exist; the unit hangs on one of them, and
// other ports may hold a device that greets back but is no unit.
//
// The port takes the unit's bytes from the line whenever the program looks at
// it (asks what it holds, reads, empties it), or when a test lets it take
// them as a driver does while the program's events run: a program that does
// not look for a while takes all that came meanwhile at once.
//
// Bytes written travel the line at its speed (ten bit times a byte, start and
// stop bit included) and reach the unit only then. Until they have, emptying
// the transmit buffer takes them back, as on a real port: a command cleared
// away right after it was written never reaches the unit.
#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "ProbeModel.h"
#include "acquisition/PortTakes.h"
#include "acquisition/SerialTransport.h"

namespace probesim {

class SimulatedLink : public SerialTransport, public LinkClock {
public:
    explicit SimulatedLink(ProbeModel model = ProbeModel::newerGeneration());

    ProbeModel unit;

    // The port the unit is on (0: none), ports that cannot be opened, and ports
    // with a device that answers 'Y' to anything.
    int16_t unitPort = 1;
    std::set<int16_t> missingPorts;
    std::set<int16_t> greetingDevicePorts;
    // A device path given on the command line: every port number names it.
    std::string fixedDevice;
    // Bytes that seem stuck in the transmit buffer (a unit that stopped reading).
    int32_t stuckOutput = 0;

    // Virtual time of day; starts at 10:00 unless set.
    void setTimeOfDay(double seconds);
    double elapsed() const { return elapsed_; }
    void advance(double seconds) { elapsed_ += seconds; }
    // Lets the line carry every byte written so far to the unit, as a test
    // does before it looks at what the unit was told.
    void waitUntilSent();
    // The port takes every byte the unit has sent by now.
    void takeFromLine();

    // Every byte written to the port, in order, and the count of writes.
    std::vector<uint8_t> written;
    int32_t writes = 0;
    int32_t opens = 0;

    // SerialTransport
    int16_t portNumber() const override { return port_; }
    bool setPortNumber(int16_t number) override;
    std::string deviceName(int16_t number) const override {
        return fixedDevice.empty() ? SerialTransport::deviceName(number) : fixedDevice;
    }
    bool isDeviceNamed() const override { return !fixedDevice.empty(); }
    bool configure(const LineSettings& line, int32_t receiveBuffer, int32_t transmitBuffer) override;
    bool open() override;
    // Closing waits until the bytes written have left, as a serial driver does.
    void close() override {
        waitUntilSent();
        open_ = false;
    }
    bool isOpen() const override { return open_; }
    bool write(std::span<const uint8_t> bytes) override;
    int32_t bytesWaiting() override;
    int32_t bytesToSend() override { return stuckOutput; }
    std::optional<uint8_t> readByte() override;
    ByteArrival lastReadArrival() const override { return lastRead_; }
    void clearInput() override;
    void clearOutput() override;
    TransportError lastError() const override { return error_; }

    // LinkClock
    double secondsSinceMidnight() override;
    double steadySeconds() override { return elapsed_; }
    void sleepMs(int32_t ms) override { elapsed_ += ms / 1000.0; }

    LineSettings line;

private:
    bool onUnit() const { return open_ && port_ == unitPort; }
    double now() const { return elapsed_; }
    // Hands the unit every written byte whose time on the line is over.
    void deliverArrived();

    struct InFlight {
        double arrival;
        uint8_t byte;
    };
    std::deque<InFlight> inFlight_;
    PortTakes takes_;
    ByteArrival lastRead_;

    int16_t port_ = 1;
    bool open_ = false;
    double startOfDay_ = 36000.0;
    double elapsed_ = 0.0;
    std::vector<uint8_t> deviceReplies_;
    TransportError error_;
};

}  // namespace probesim
