#include "acquisition/SerialLink.h"

#include <set>
#include <vector>

#include "acquisition/CommandBytes.h"
#include "acquisition/HardwareIdentity.h"
#include "acquisition/UnitUse.h"
#include "base/AppSettings.h"
#include "base/DMTGlobal.h"
#include "base/EventRuns.h"
#include "base/Prompter.h"
#include "base/Settings.h"
#include "base/Strings.h"
#include "base/UsbComPort.h"

namespace zelkCOMM {
SerialTransport* gComm = nullptr;
bool gAbortRequested = false;
bool gRxTimedOut = false;
bool gPortClosed = false;
LinkClock* gClock = nullptr;
std::function<void()> gEventPump;

namespace {
constexpr int32_t kReceiveBufferSize = 1024;
constexpr int32_t kTransmitBufferSize = 100;
constexpr int16_t kHighestPort = 16;
constexpr double kSecondsPerDay = 86400.0;

// The port's present session: it changes whenever the port is let go,
// closed, or moved to another number, so that a wait that let events run can
// tell that the port it waited on is gone. The holds kept now, and a release
// waiting for them.
uint64_t gSession = 0;
int gHolds = 0;
bool gReleasePending = false;
std::function<void()> gAfterRelease;

// A command holds the unit and the code running now is not its own: the
// operator is told, and nothing reaches the unit or the port.
bool refused() { return !UnitUse::mayStart(); }

void closePort() {
    gComm->close();
    ++gSession;
}

bool renumber(int16_t number) {
    if (number == gComm->portNumber()) return true;
    if (!gComm->setPortNumber(number)) return false;
    ++gSession;
    return true;
}

void finishRelease() {
    gComm = nullptr;
    gReleasePending = false;
    const std::function<void()> afterwards = std::move(gAfterRelease);
    gAfterRelease = {};
    if (afterwards) afterwards();
}

LinkClock& clock() {
    static SystemClock machine;
    return gClock ? *gClock : machine;
}

int16_t settingNumber(const std::string& key, const std::string& def) {
    try {
        return static_cast<int16_t>(std::stoi(Global::getSetting("SerPort", key, def)));
    } catch (const std::exception&) {
        return static_cast<int16_t>(std::stoi(def));
    }
}

// Greets the unit on the open port: 'T','U' answered by 'Y' within 1.0 s. A port
// without a unit is closed again.
bool greetUnit() {
    pumpEvents();
    sendCommand({cmd::T, cmd::U});
    if (receiveByte(1.0f) == cmd::Y && lastExchangeOk()) return true;
    if (hasLink()) closePort();
    return false;
}

// A device that greets back is taken for the unit only when it also answers the
// version and id reads: anything else on a port may happen to send a 'Y'.
bool answersIdentity() {
    sendCommand({cmd::R, cmd::V, cmd::U});
    if (receiveByte(1.0f) != cmd::V || !lastExchangeOk()) return false;
    receiveByte(1.0f);
    if (!lastExchangeOk()) return false;
    sendCommand({cmd::R, cmd::H, cmd::U});
    if (receiveByte(1.0f) != cmd::H || !lastExchangeOk()) return false;
    receiveByte(1.0f);
    if (!lastExchangeOk()) return false;
    const uint8_t high = receiveByte(1.0f);
    return lastExchangeOk() && high < 128;
}

std::string lowerCase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

void savePortNumber() { Global::saveSetting("SerPort", "Number", std::to_string(gComm->portNumber())); }

// Sets the port up and opens it on a number, without greeting.
bool openOn(int16_t number) {
    if (number > 0) renumber(number);
    setupPort();
    return openPort();
}
}  // namespace

void initSerialLink(SerialTransport* port, LinkClock* linkClock, std::function<void()> pump) {
    gComm = port;
    ++gSession;
    gReleasePending = false;
    gAfterRelease = {};
    gClock = linkClock;
    gEventPump = std::move(pump);
    gAbortRequested = gRxTimedOut = gPortClosed = false;
    gTxTxLatency = settingNumber("txtx", "10");
    gTxRxLatency = settingNumber("txrx", "10");
    gCommSettings = "9600,N,8,1";
    if (!gComm) return;
    const int16_t number = settingNumber("Number", "1");
    if (number >= 1 && number <= kHighestPort) gComm->setPortNumber(number);
    setupPort();
}

LinkHold::LinkHold() : session_(gSession) { ++gHolds; }

LinkHold::~LinkHold() {
    if (--gHolds == 0 && gReleasePending) finishRelease();
}

bool LinkHold::isCurrent() const { return session_ == gSession && hasLink(); }

bool hasLink() { return gComm != nullptr && !gReleasePending; }

bool isLinkHeld() { return gHolds > 0; }

void releaseSerialLink(std::function<void()> afterwards) {
    ++gSession;
    gAbortRequested = true;
    gAfterRelease = std::move(afterwards);
    gReleasePending = true;
    if (gHolds == 0) finishRelease();
}

void takeOverLink() {
    if (refused()) return;
    ++gSession;
}

bool changePort(int16_t number) {
    if (!hasLink() || refused()) return false;
    if (number == gComm->portNumber()) return true;
    if (gComm->isOpen()) closePort();
    return renumber(number);
}

void pumpEvents() {
    const Global::EventRun run;
    if (gEventPump) gEventPump();
}

void sleepMs(int32_t ms) { clock().sleepMs(ms); }

double timeOfDay() { return clock().secondsSinceMidnight(); }

double steadySeconds() { return clock().steadySeconds(); }

void setupPort() {
    if (!hasLink() || refused()) return;
    const auto line = LineSettings::parse(gCommSettings);
    gComm->clearInput();
    if (!line || !gComm->configure(*line, kReceiveBufferSize, kTransmitBufferSize)) {
        if (gComm->isOpen()) closePort();
    }
}

bool openPort() {
    if (!hasLink()) return false;
    if (!gComm->isOpen() && !gComm->open()) {
        if (gComm->isOpen()) closePort();
        return false;
    }
    return true;
}

bool helloUnit() {
    if (!hasLink() || refused()) return false;
    if (!greetUnit()) return false;
    savePortNumber();
    return true;
}

bool tryPort(int16_t number) { return hasLink() && openOn(number) && helloUnit(); }

namespace {
// The scan over the port numbers, greeting each device once: several numbers
// may name one device, and a device that was greeted without an answer
// (`tried`) would only keep the user waiting a second more each time.
bool scanDevices(std::set<std::string> tried) {
    const int16_t before = gComm->portNumber();
    for (int16_t n = 1; n <= kHighestPort; ++n) {
        const std::string device = gComm->deviceName(n);
        if (device.empty() || !tried.insert(device).second) continue;
        if (!openOn(n) || !greetUnit()) continue;
        if (answersIdentity()) {
            savePortNumber();
            return true;
        }
        closePort();
    }
    renumber(before);
    setupPort();
    return false;
}
}  // namespace

bool scanPorts() { return hasLink() && !refused() && scanDevices({}); }

bool connectUnit() {
    if (!hasLink() || refused()) return false;
    if (helloPresentPort()) return true;
    return scanDevices({gComm->deviceName(gComm->portNumber())});
}

bool helloPresentPort() { return openPort() && helloUnit(); }

bool greetPort() { return hasLink() && !refused() && openOn(0) && greetUnit(); }

void adoptPresentPort() {
    if (hasLink()) savePortNumber();
}

bool adoptUsbComPort() {
    // A device the user named is the unit's port, whatever adapters there are.
    if (hasLink() && gComm->isDeviceNamed()) return true;
    const int found = Global::findUsbComPort();
    const bool inRange = found >= 1 && found <= kHighestPort;
    if (inRange && hasLink() && !refused()) renumber(static_cast<int16_t>(found));
    return inRange;
}

bool sendByte(uint8_t b) { return sendBytes(std::span<const uint8_t>(&b, 1)); }

bool sendCommand(std::initializer_list<uint8_t> bytes) {
    return sendBytes(std::span<const uint8_t>(bytes.begin(), bytes.size()));
}

bool sendBytes(std::span<const uint8_t> bytes) {
    if (gAbortRequested || !hasLink() || !gComm->isOpen() || refused()) return false;
    // A unit that stopped reading shows as bytes piling up in the transmit buffer:
    // they are dropped rather than sent late, in the middle of another exchange.
    if (gComm->bytesToSend() > 2) {
        DMTGlobal::debugTrace(kOverflowTrace);
        gComm->clearOutput();
        return false;
    }
    return gComm->write(bytes);
}

uint8_t receiveByte(float t) {
    double start = clock().secondsSinceMidnight();
    gRxTimedOut = false;
    gPortClosed = false;
    SerialTransport* const port = hasLink() ? gComm : nullptr;
    if (!port || !port->isOpen() || refused()) {
        gPortClosed = true;
        return 0;
    }
    const LinkHold hold;
    for (;;) {
        if (gAbortRequested) return 0;
        // Events run below may have let the port go or moved it: the bytes
        // this wait was for will not come on it.
        if (!hold.isCurrent() || !port->isOpen()) {
            gRxTimedOut = false;
            gPortClosed = true;
            return 0;
        }
        if (port->bytesWaiting() > 0) break;
        if (t > 0) {
            const double now = clock().secondsSinceMidnight();
            if (now < start) start -= kSecondsPerDay;
            if (now - start > t) {
                gRxTimedOut = true;
                return 0;
            }
            clock().sleepMs(1);
        }
        pumpEvents();
    }
    if (const auto b = port->readByte()) {
        // Whatever ran in the events meanwhile, this wait got its byte.
        gRxTimedOut = gPortClosed = false;
        return *b;
    }
    // A failed read delivered no byte: it counts as one that did not come, so no
    // caller takes the 0 for data. Read errors of the device are expected on a
    // disturbed line and stay silent; anything else is reported.
    const TransportError error = port->lastError();
    if (!port->isOpen()) {
        gPortClosed = true;
    } else {
        gRxTimedOut = true;
    }
    if (error.number != SerialTransport::kReadError) DMTGlobal::showError(error.number, error.description);
    return 0;
}

bool lastExchangeOk() { return !gAbortRequested && !gPortClosed && !gRxTimedOut; }

bool beginSequence() {
    if (refused()) return false;
    gAbortRequested = false;
    return true;
}

bool receiveBytes(std::span<uint8_t> bytes, float t) {
    for (uint8_t& b : bytes) {
        b = receiveByte(t);
        if (!lastExchangeOk()) return false;
    }
    return true;
}

void clearBuffers() {
    if (!hasLink() || refused()) return;
    gComm->clearInput();
    // A command written just before (the stream's start right before a loop
    // begins) is still on the line for a few milliseconds; emptying the
    // driver's transmit queue then would take it back, and the unit would
    // never hear it. Only bytes the port could not hand on at all, from a
    // unit that stopped reading, are dropped.
    if (gComm->bytesToSend() > 0) gComm->clearOutput();
}

int32_t bytesWaiting() { return hasLink() && gComm->isOpen() ? gComm->bytesWaiting() : 0; }

bool isUnitStreaming(int16_t n) {
    if (!hasLink() || refused()) return false;
    if (!gComm->isOpen()) {
        setupPort();
        if (!gComm->open()) return false;
    }
    gAbortRequested = false;
    clearBuffers();
    for (int16_t i = 0; i < n; ++i) {
        receiveByte(1.0f);
        if (!lastExchangeOk()) return false;
    }
    return true;
}

bool warnIfUnitBusy() {
    const bool streaming = isUnitStreaming(2);
    if (streaming) {
        Global::msgBox(Strings::getString(105) + " " + lowerCase(Strings::getString(167)) + " " +
                           lowerCase(Strings::getString(168)),
                       Prompt::OkOnly);
    }
    return streaming;
}

void stopStreaming() {
    if (DMTGlobal::isNewGenerationUnit() && isUnitStreaming(2)) sendStop();
}

void sendStop() {
    if (!DMTGlobal::isNewGenerationUnit() || refused()) return;
    sendByte(cmd::ESC);
    sleepMs(100);
    clearBuffers();
}

void stopExchange() {
    if (!hasLink() || refused()) return;
    stopStreaming();
    // Set only now: the streaming check above clears the flag.
    gAbortRequested = true;
    clearBuffers();
    pumpEvents();
}
}  // namespace zelkCOMM
