#pragma once
// Identification of the acquisition unit and the probe by their firmware
// versions and hardware ids, and the hardware check behind the Test buttons.
#include <optional>
#include <string>

namespace zelkCOMM {
// 'R','V','U' / 'R','V','D': store the firmware version; False on a wrong marker.
bool readUnitVersion();
bool readProbeVersion();
// 'R','H','U' / 'R','H','D': store the hardware id; False on a wrong marker or
// an invalid id (high byte 128 or more). On the newer generation the probe id
// read also reads the inclinometer zero and synchronises the receiver distances.
bool readUnitId();
bool readProbeId();

bool isUnitUnknown();
bool isProbeUnknown();
bool isHardwareUnknown();

// Connects and identifies the unit and, when the line and the probe answer, the probe.
void identifyHardware();
// Connects and identifies the unit; True when it is known afterwards.
bool identifyUnit();
void identifyIfUnknown();

// The text of the hardware check of the chain unit - line - probe; nothing when
// the check ends without a message (adapter on a port above 16, invalid id).
std::optional<std::string> hardwareCheckMessage();
// The hardware check shown in a message box.
void showHardwareCheck();
}  // namespace zelkCOMM
