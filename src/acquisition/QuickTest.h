#pragma once
// The quick test of the acquisition chain: serial port, unit, line switching,
// the current and line to the probe, the probe with its receivers, its power
// and a seismic recording. Every step writes its outcome into a log, so the
// operator sees where the chain breaks; nothing of the site data changes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace QuickTest {
// One piece of the log: the text as shown, the language entries it is made of
// (in order) and the line breaks that follow it.
struct DiagPiece {
    std::string text;
    std::vector<int16_t> entries;
    int16_t breaks = 0;

    DiagPiece& entry(int16_t n);
    DiagPiece& add(const std::string& more);
};
// Where the pieces go; the log's view appends them and lets the user
// interface run, so it is redrawn while the test goes on.
using DiagLog = std::function<void(const DiagPiece&)>;

// The dash line of the heading.
inline constexpr const char* kDashLine = "------------------------------------------";

// The port as the log names it: entry 2000 and its number, with its device
// when the number alone does not say it (a device path, or the n-th serial
// device of the machine).
DiagPiece portHeading(int16_t port);
// Why the link's port would not open, in the port's own words; empty when
// it did not say.
std::string portOpenFailure();

// What trying one port came to: it would not open (the log says why), it
// opened and nothing greeted, or something greeted back.
enum class PortTry { NotOpened, Silent, Greeted };
// Tries one port: settings, open, then the unit's greeting. The port is not
// taken as the unit's until the unit has also identified itself.
PortTry testSerialPort(int16_t port, const DiagLog& log);
// The log of the seismic self test's outcome (0 passed, 10 configuration
// refused, 20 no recording, 31-33 / 41-43 data block 1 / 2 with a wrong
// checksum, a read error or no data); True only when it passed.
bool logSelfTestOutcome(int16_t code, const DiagLog& log);
// The whole sequence; True only when every step passed.
bool runQuickTest(const DiagLog& log);
}  // namespace QuickTest
