#pragma once
// The COM port of the acquisition unit's USB serial adapter, found among the
// captions of the machine's devices ("USB Serial Port (COM5)"). The platform
// layer supplies the captions; the matching is done here.
#include <functional>
#include <string>
#include <vector>

namespace Global {
// The captions of the plug-and-play devices, in the order the system lists
// them; installed by the platform layer (none: no devices).
extern std::function<std::vector<std::string>()> gDeviceCaptions;

// The port number of the first device whose caption holds "COM" and, in
// capitals, "USB" (which covers "USB TO UART" and "USB SERIAL PORT") or
// "CCS_CDC"; the number is read from its "(COMn)". -1 when there is none.
int findUsbComPort(const std::vector<std::string>& captions);
int findUsbComPort();
}  // namespace Global
