#pragma once
// The machine's serial port behind the link's port seam: 9600 baud, 8N1, no
// flow control, raw bytes. The port numbers 1 to 16 of the settings name the
// machine's serial devices (COMn on Windows; elsewhere the n-th serial device
// in the order of their paths); a device path given on the command line
// ("--port PATH") or in the setting "SerPort"/"Device" is used in their place,
// which is how the probe simulator's pseudo-terminal is reached.
#include <QSerialPort>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "acquisition/PortTakes.h"
#include "acquisition/SerialTransport.h"

namespace Platform {

class SerialPortTransport : public SerialTransport {
public:
    SerialPortTransport();

    // A device path used for every port number; empty for the numbered devices.
    void setDevicePath(const QString& path) { devicePath_ = path; }
    const QString& devicePath() const { return devicePath_; }
    // The device a port number stands for; empty when there is none.
    QString deviceFor(int16_t number) const;

    int16_t portNumber() const override { return number_; }
    bool setPortNumber(int16_t number) override;
    std::string deviceName(int16_t number) const override { return deviceFor(number).toStdString(); }
    bool isDeviceNamed() const override { return !devicePath_.isEmpty(); }
    bool configure(const LineSettings& line, int32_t receiveBuffer, int32_t transmitBuffer) override;
    bool open() override;
    void close() override;
    bool isOpen() const override { return port_.isOpen(); }
    bool write(std::span<const uint8_t> bytes) override;
    int32_t bytesWaiting() override;
    int32_t bytesToSend() override;
    std::optional<uint8_t> readByte() override;
    ByteArrival lastReadArrival() const override { return lastRead_; }
    void clearInput() override;
    void clearOutput() override;
    TransportError lastError() const override { return error_; }

private:
    void noteError(int number);
    // The bytes the port took from the device since it last looked.
    void noteTakes();

    QSerialPort port_;
    PortTakes takes_;
    ByteArrival lastRead_;
    int16_t number_ = 1;
    QString devicePath_;
    TransportError error_;
};

// The captions of the machine's serial devices, each ending with the port
// number the link knows it by: "USB Serial Port (COM5)".
std::vector<std::string> serialDeviceCaptions();

// The device path asked for: "--port PATH" on the command line, else the
// setting "SerPort"/"Device"; empty for the numbered ports.
QString requestedDevicePath(const QStringList& arguments);

// The serial step of the start-up: the device path asked for, the device list
// for the USB adapter lookup, and the link itself on this port, waiting with the
// application's event processing. The port must live until the shut-down.
void startSerialLink(SerialPortTransport& port, const QStringList& arguments);

}  // namespace Platform
