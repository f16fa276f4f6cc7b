#pragma once
// The serial port as the link to the acquisition unit sees it. The platform
// puts a real port behind it; the tests and the probe simulator put a simulated
// unit behind it. Everything is polled from the one user-interface thread: there
// are no receive events.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Line settings of the port, read from a text such as "9600,N,8,1".
struct LineSettings {
    int32_t baudRate = 9600;
    char parity = 'N';  // N, E, O, M or S
    int16_t dataBits = 8;
    int16_t stopBits = 1;

    // The settings of a text "baud,parity,data bits,stop bits"; nothing when the
    // text does not describe a usable line.
    static std::optional<LineSettings> parse(const std::string& text);
};

// When a received byte reached the program. The unit's bytes carry no time of
// their own: a port takes from its device, at one moment, every byte the
// device holds, and those moments, with the bytes taken by each, tell when
// the unit sent them and where it sent nothing.
struct ByteArrival {
    // The moment the port took the byte, on the link's steady clock, and the
    // bytes it had taken from the device by then (counted since it opened).
    double takenAt = 0;
    int64_t takenThrough = 0;
    // The same of the port's take before: the byte came after it. A port
    // emptied starts afresh there, what it dropped from the device uncounted.
    double previousTakeAt = 0;
    int64_t previousTakenThrough = 0;
    // Bytes of the same take that came after this one.
    int32_t takenAfter = 0;
};

// A failure of the port itself (not a silent unit): the number and text that go
// to the common error report.
struct TransportError {
    int number = 0;
    std::string description;
};

class SerialTransport {
public:
    // Error number of a read failure of the device; receives end silently on it.
    static constexpr int kReadError = 8020;

    virtual ~SerialTransport() = default;

    // The port number 1 to 16 the link uses. It cannot change while the port is
    // open: setPortNumber then returns false and keeps the number.
    virtual int16_t portNumber() const = 0;
    virtual bool setPortNumber(int16_t number) = 0;
    // The device a port number names; several numbers may name one device (a
    // device path given on the command line names itself for every number).
    virtual std::string deviceName(int16_t number) const { return "COM" + std::to_string(number); }
    // The user named the unit's device (on the command line or in the
    // settings): the unit is looked for there, as on a USB adapter found.
    virtual bool isDeviceNamed() const { return false; }

    // Applies the line settings: no flow control, raw bytes (0 is data), the
    // receive and transmit buffer sizes only while the port is closed.
    virtual bool configure(const LineSettings& line, int32_t receiveBuffer, int32_t transmitBuffer) = 0;

    virtual bool open() = 0;  // false when the port is missing or in use
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Hands all the bytes to the port in one write; false when the port refused them.
    virtual bool write(std::span<const uint8_t> bytes) = 0;

    // Bytes waiting in the receive buffer, and still waiting to be sent.
    virtual int32_t bytesWaiting() = 0;
    virtual int32_t bytesToSend() = 0;

    // One received byte; nothing when the read failed (lastError says why).
    virtual std::optional<uint8_t> readByte() = 0;
    // When the byte readByte gave last reached the program.
    virtual ByteArrival lastReadArrival() const = 0;

    virtual void clearInput() = 0;
    virtual void clearOutput() = 0;

    // The failure behind the last false or empty result.
    virtual TransportError lastError() const = 0;
};

// Time as the waits of the link see it: the time of day and a short sleep. The
// tests run the link on a virtual clock so that time-outs cost no real time.
class LinkClock {
public:
    virtual ~LinkClock() = default;
    virtual double secondsSinceMidnight() = 0;
    // Seconds from any fixed moment on a clock that never goes back, as the
    // time of day does when the machine's clock is set or summer time ends:
    // what lies between two moments of the link is measured on it.
    virtual double steadySeconds() = 0;
    virtual void sleepMs(int32_t ms) = 0;
};

// The machine's clock.
class SystemClock : public LinkClock {
public:
    double secondsSinceMidnight() override;
    double steadySeconds() override;
    void sleepMs(int32_t ms) override;
};
