#pragma once
// Whether DMT acquisition can be offered (identifying the unit on demand), the
// range of ports the link can address, and the shut-down that stops a unit that
// is still streaming before the program ends.
#include <cstdint>

namespace DMTGlobal {
// Highest port number the link addresses.
inline constexpr int16_t kHighestComPort = 16;
// Tests at shut-down that find the unit still streaming before the user may end anyway.
inline constexpr int16_t kShutDownTries = 5;

// True when DMT acquisition is available; identifies the unit when that has not
// been done yet and its USB adapter sits on a usable port. A unit still
// streaming is waited for (the operator stops it) or given up (Cancel: nothing
// is sent, acquisition stays unavailable, and the unit is not waited for
// again while it streams).
bool checkUnitReadyForDmt();
// The USB adapter's port number when it is 17 or more, else 0.
int16_t usbComPortAbove16();
// True when the adapter's port is usable (or there is none); otherwise shows the
// port-number help dialog and gives False.
bool checkComPortRange();
// The shut-down: stops a unit that is still streaming, lets go of the port and
// ends the program; asked for from inside a running sampling loop, the port
// goes and the program ends once that loop has ended. Without a port it
// returns at once (the caller ends the program).
void closeLinkAndEnd();
}  // namespace DMTGlobal
