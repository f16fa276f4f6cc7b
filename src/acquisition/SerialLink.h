#pragma once
// The single serial link of the process to the acquisition unit, and through it
// to the probe: the port set-up, the search for the port the unit answers on,
// sending and receiving with time-outs, the abort flag that ends any wait, and
// the detection of a unit that is still streaming. The line settings text and
// the latencies are settings of the program (base/AppSettings.h).
//
// Every wait polls the port, calls the event pump on each turn (so Stop buttons
// can run) and ends on the abort flag or its time-out. There are no threads.
//
// While a command holds the unit (UnitUse.h), only its own code reaches it:
// anything else that would send, receive, empty the buffers, stop the unit,
// end the waits or touch the port is refused here, the operator is told which
// window's command holds the unit, and nothing is sent. A refused receive
// fails as on a closed port; the waits of the holder keep their bytes.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>

#include "acquisition/SerialTransport.h"

namespace zelkCOMM {
// The port; none before start-up and after shut-down.
extern SerialTransport* gComm;
// An abort was requested (Stop or Abort button, window change): every later send
// and receive fails at once until a new exchange sequence clears it.
extern bool gAbortRequested;
// The last receive ran out of time / found the port closed.
extern bool gRxTimedOut;
extern bool gPortClosed;
// The time source of the waits and what lets the user interface run during them.
extern LinkClock* gClock;
extern std::function<void()> gEventPump;

// The serial step of the start-up: takes the port, its number from the setting
// "SerPort"/"Number" (default 1), the latencies, the line settings, and sets the
// port up without opening it. clock and pump default to the machine clock and
// no event processing.
void initSerialLink(SerialTransport* port, LinkClock* clock = nullptr, std::function<void()> pump = {});

// A hold on the link. Every wait for a byte keeps one while it waits, and a
// sampling loop keeps one for as long as it runs: the port is never let go
// under them. A wait lets the user interface run, so the port may be let go,
// closed or moved to another number from inside it; the hold tells the wait
// so when it resumes, and the wait then ends without touching the port again.
class LinkHold {
public:
    LinkHold();
    ~LinkHold();
    LinkHold(const LinkHold&) = delete;
    LinkHold& operator=(const LinkHold&) = delete;
    // The port is still as it was when the hold was taken: neither let go nor
    // closed nor moved to another number since.
    bool isCurrent() const;

private:
    uint64_t session_;
};
// A port is set and is not being let go.
bool hasLink();
// A wait or a sampling loop holds the link now.
bool isLinkHeld();
// The shut-down lets go of the port. A wait or a loop still running on the
// link is asked to end first: the port goes, and `afterwards` runs, once the
// last of them has ended, at once when none runs. Until then nothing more is
// sent or received.
void releaseSerialLink(std::function<void()> afterwards = {});
// Takes another port number; an open port is closed first (which ends every
// wait on it). False when the number could not be taken.
bool changePort(int16_t number);
// Ends every wait and every sampling loop on the link, as letting go of the
// port does, but keeps the port: what drives the unit on its own from inside
// such a wait (the quick test) asks it first, so that no wait below reads
// what it was not waiting for, or times out for the time it took.
void takeOverLink();

// Lets the user interface process its events.
void pumpEvents();
// Sleeps on the link's clock.
void sleepMs(int32_t ms);
// The time of day on the link's clock, seconds since midnight.
double timeOfDay();
// The link's clock in seconds that never go back (LinkClock::steadySeconds).
double steadySeconds();

void setupPort();
bool openPort();
bool helloUnit();
bool tryPort(int16_t number);
bool scanPorts();
// Hello on the present port, else a scan of every port: only on the operator's
// command (identification, hardware check), never inside a running loop.
bool connectUnit();
// Hello on the present port alone: what running loops and reconnections use, so
// that no other port is ever written to without the operator asking.
bool helloPresentPort();
// Whether the unit's port is known: a device the user named, or the USB
// adapter of the unit on a usable port, whose number the link then takes.
bool adoptUsbComPort();
// Sets the present port up, opens it and greets the unit without taking the
// port for the unit's: the quick test takes it only once the unit has also
// identified itself. A port without a unit is closed again.
bool greetPort();
// Takes the present port for the unit's: its number is kept in the settings.
void adoptPresentPort();

// Writes one byte / one whole command in one write. Nothing is sent while an
// abort is requested, when the port is closed, or when 3 or more bytes still wait
// to be sent (the transmit buffer is then emptied).
bool sendByte(uint8_t b);
bool sendBytes(std::span<const uint8_t> bytes);
bool sendCommand(std::initializer_list<uint8_t> bytes);

// Waits up to t seconds (0 = no limit) for one byte; 0 on time-out, abort,
// closed port or error. lastExchangeOk tells a received 0 from a failure.
uint8_t receiveByte(float t);
bool lastExchangeOk();
// A new sequence of exchanges begins: the abort an earlier one left set is
// cleared. While a command holds the unit and the code running is not its
// own, no sequence begins: the operator is told, the flag stays as the
// holder's Abort left it, and the result is false.
bool beginSequence();
// Fills `bytes` with a reply of several bytes, each within t seconds. The
// first byte that does not come is a failure of the link: the reading stops
// there (false), and no missing byte is ever taken for a 0.
bool receiveBytes(std::span<uint8_t> bytes, float t);

// Empties the receive buffer, and the transmit buffer of bytes piled up
// there; bytes already written to the line are not taken back.
void clearBuffers();
// Bytes received and not read yet; 0 without an open port.
int32_t bytesWaiting();
bool isUnitStreaming(int16_t n);
bool warnIfUnitBusy();
void stopStreaming();
// Sends the stop (ESC) to a unit of the newer generation, whatever it was
// found doing, waits for it to take effect and drops what came meanwhile.
// Older units cannot be stopped by command: nothing is sent to them.
void sendStop();
void stopExchange();

// The diagnostic line written when a command finds the transmit buffer full.
inline constexpr const char* kOverflowTrace = "Overflow in output buffer.";
}  // namespace zelkCOMM
