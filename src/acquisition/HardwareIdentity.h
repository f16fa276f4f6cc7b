#pragma once
// What the program knows of the acquisition unit and the probe: their firmware
// versions and hardware ids (0 until identified), and the rules that follow from
// them: the hardware generation and the older probes with P-wave receivers.
#include <cstdint>

namespace DMTGlobal {
extern int16_t gUnitFirmware;
extern int16_t gProbeFirmware;
extern int32_t gUnitHardwareId;
extern int32_t gProbeHardwareId;
// DMT acquisition can be offered: set once a unit has been identified, never cleared.
extern bool gDmtAcquisitionAvailable;
// A probe with P-wave receivers has been seen since start-up.
extern bool gProbePSensorsSeen;
// The operator gave up waiting for a unit that kept streaming before it could
// be identified: while it streams, it is not waited for again.
extern bool gUnitWaitGivenUp;

// Start-up state of the serial module: nothing identified, nothing available.
void initHardwareState();
// Forgets the identified unit and probe (start-up defaults, closing of a site).
void resetIdentification();

// Newer hardware generation: probe hardware id above 9999 or unit firmware 30 or later.
bool isNewGenerationUnit();
// Older generation's rule for a probe with P-wave receivers: unit firmware above
// 12 and one of the listed probe ids.
bool probeHasPSensorsLegacy();
}  // namespace DMTGlobal
