#include "platform/SerialPortTransport.h"

#include <QCoreApplication>
#include <QSerialPortInfo>
#include <algorithm>
#include <filesystem>

#include "acquisition/HardwareIdentity.h"
#include "acquisition/SerialLink.h"
#include "base/Settings.h"
#include "base/Strings.h"
#include "base/UsbComPort.h"

namespace Platform {
namespace {
bool isUsbDevice(const QSerialPortInfo& info) {
    return info.hasVendorIdentifier() || info.portName().startsWith("ttyUSB") ||
           info.portName().startsWith("ttyACM");
}

// The machine's serial devices in a fixed order, so that a port number names the
// same device from one run to the next. USB devices come first: a machine may
// list dozens of built-in serial ports, and the unit's adapter must get a number
// the link can use.
QList<QSerialPortInfo> orderedPorts() {
    QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    std::sort(ports.begin(), ports.end(), [](const QSerialPortInfo& a, const QSerialPortInfo& b) {
        if (isUsbDevice(a) != isUsbDevice(b)) return isUsbDevice(a);
        return a.systemLocation() < b.systemLocation();
    });
    return ports;
}

QSerialPort::Parity parityOf(char p) {
    switch (p) {
        case 'E':
            return QSerialPort::EvenParity;
        case 'O':
            return QSerialPort::OddParity;
        case 'M':
            return QSerialPort::MarkParity;
        case 'S':
            return QSerialPort::SpaceParity;
        default:
            return QSerialPort::NoParity;
    }
}
}  // namespace

SerialPortTransport::SerialPortTransport() {
    // The port takes the device's bytes whenever the program's events run
    // (a message box open included), whether or not the link reads them:
    // each take is noted as it comes.
    QObject::connect(&port_, &QSerialPort::readyRead, [this] { noteTakes(); });
}

void SerialPortTransport::noteTakes() {
    if (port_.isOpen()) takes_.noteHeld(port_.bytesAvailable(), zelkCOMM::steadySeconds());
}

QString SerialPortTransport::deviceFor(int16_t number) const {
    if (!devicePath_.isEmpty()) return devicePath_;
#ifdef Q_OS_WIN
    return number > 0 ? QString("COM%1").arg(number) : QString();
#else
    const QList<QSerialPortInfo> ports = orderedPorts();
    if (number < 1 || number > ports.size()) return {};
    return ports[number - 1].systemLocation();
#endif
}

bool SerialPortTransport::setPortNumber(int16_t number) {
    if (port_.isOpen()) {
        error_ = {8005, "The port is already open."};
        return false;
    }
    number_ = number;
    return true;
}

bool SerialPortTransport::configure(const LineSettings& line, int32_t receiveBuffer, int32_t) {
    const bool ok = port_.setBaudRate(line.baudRate) &&
                    port_.setDataBits(static_cast<QSerialPort::DataBits>(line.dataBits)) &&
                    port_.setParity(parityOf(line.parity)) &&
                    port_.setStopBits(line.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
                    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.isOpen()) port_.setReadBufferSize(receiveBuffer);
    if (!ok) noteError(8015);
    return ok;
}

bool SerialPortTransport::open() {
    if (port_.isOpen()) return true;
    const QString device = deviceFor(number_);
    if (device.isEmpty()) {
        error_ = {8002, Strings::getString(6812)};
        return false;
    }
#ifndef Q_OS_WIN
    // A path that names nothing, or a file that is no device, is told as
    // such: the driver's own words ("inappropriate ioctl") would not say it.
    if (device.startsWith('/')) {
        std::error_code ec;
        const auto status = std::filesystem::status(device.toStdString(), ec);
        if (!std::filesystem::exists(status)) {
            error_ = {8002, Strings::getString(6812)};
            return false;
        }
        if (!std::filesystem::is_character_file(status)) {
            error_ = {8002, Strings::getString(6811)};
            return false;
        }
    }
#endif
    port_.setPortName(device);
    if (!port_.open(QIODevice::ReadWrite)) {
        noteError(8002);
        return false;
    }
    takes_.emptied(zelkCOMM::steadySeconds());
    return true;
}

void SerialPortTransport::close() {
    if (port_.isOpen()) port_.close();
}

bool SerialPortTransport::write(std::span<const uint8_t> bytes) {
    const auto size = static_cast<qint64>(bytes.size());
    if (port_.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
        noteError(8012);
        return false;
    }
    port_.flush();
    return true;
}

int32_t SerialPortTransport::bytesWaiting() {
    if (!port_.isOpen()) return 0;
    // Bytes reach the port's buffer through the event loop; a poll fetches any the
    // device already holds, so a wait never depends on who runs the events.
    if (port_.bytesAvailable() == 0 && !port_.waitForReadyRead(0)) {
        if (port_.error() == QSerialPort::ResourceError) {
            noteError(SerialTransport::kReadError);
            port_.close();
            return 0;
        }
        port_.clearError();
    }
    noteTakes();
    return static_cast<int32_t>(port_.bytesAvailable());
}

int32_t SerialPortTransport::bytesToSend() {
    return port_.isOpen() ? static_cast<int32_t>(port_.bytesToWrite()) : 0;
}

std::optional<uint8_t> SerialPortTransport::readByte() {
    noteTakes();
    char c = 0;
    if (port_.getChar(&c)) {
        lastRead_ = takes_.byteRead();
        return static_cast<uint8_t>(c);
    }
    noteError(SerialTransport::kReadError);
    return std::nullopt;
}

void SerialPortTransport::clearInput() {
    if (!port_.isOpen()) return;
    port_.clear(QSerialPort::Input);
    takes_.emptied(zelkCOMM::steadySeconds());
}

void SerialPortTransport::clearOutput() {
    if (port_.isOpen()) port_.clear(QSerialPort::Output);
}

void SerialPortTransport::noteError(int number) { error_ = {number, port_.errorString().toStdString()}; }

std::vector<std::string> serialDeviceCaptions() {
    std::vector<std::string> captions;
#ifdef Q_OS_WIN
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        captions.push_back((info.description() + " (" + info.portName() + ")").toStdString());
    }
#else
    // Elsewhere a device's port number is its place in the ordered device list.
    const QList<QSerialPortInfo> ports = orderedPorts();
    for (qsizetype i = 0; i < ports.size(); ++i) {
        const QSerialPortInfo& info = ports[i];
        const QString name = isUsbDevice(info) ? "USB Serial Port " + info.portName() : info.portName();
        captions.push_back((name + QString(" (COM%1)").arg(i + 1)).toStdString());
    }
#endif
    return captions;
}

QString requestedDevicePath(const QStringList& arguments) {
    const qsizetype at = arguments.indexOf("--port");
    if (at >= 0 && at + 1 < arguments.size()) return arguments[at + 1];
    return QString::fromStdString(Global::getSetting("SerPort", "Device", ""));
}

void startSerialLink(SerialPortTransport& port, const QStringList& arguments) {
    port.setDevicePath(requestedDevicePath(arguments));
    Global::gDeviceCaptions = serialDeviceCaptions;
    DMTGlobal::initHardwareState();
    zelkCOMM::initSerialLink(&port, nullptr, [] { QCoreApplication::processEvents(); });
}

}  // namespace Platform
