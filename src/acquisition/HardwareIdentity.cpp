/*
 * Keeps the identity of the connected unit and probe in globals shared by the acquisition code,
 * where 0 stands for unknown. The generation and P-sensor rules are worked out from them at each
 * call, so their answers change as identification proceeds.
 */
#include "acquisition/HardwareIdentity.h"

#include <algorithm>
#include <array>

namespace DMTGlobal {
int16_t gUnitFirmware = 0;
int16_t gProbeFirmware = 0;
int32_t gUnitHardwareId = 0;
int32_t gProbeHardwareId = 0;
bool gDmtAcquisitionAvailable = false;
bool gUnitWaitGivenUp = false;
bool gProbePSensorsSeen = false;

void initHardwareState() {
    resetIdentification();
    gDmtAcquisitionAvailable = false;
    gProbePSensorsSeen = false;
}

void resetIdentification() {
    gUnitFirmware = 0;
    gProbeFirmware = 0;
    gUnitHardwareId = 0;
    gProbeHardwareId = 0;
    gUnitWaitGivenUp = false;
}

// Either sign is enough: a probe id of 10000 decides it even while the unit firmware is still 0.
bool isNewGenerationUnit() { return gProbeHardwareId > 9999 || gUnitFirmware >= 30; }

bool probeHasPSensorsLegacy() {
    static constexpr std::array<int32_t, 15> kProbesWithP = {177, 188, 193, 196, 199, 220, 227, 283,
                                                             307, 315, 317, 319, 337, 360, 630};
    if (gUnitFirmware < 13) return false;
    return std::find(kProbesWithP.begin(), kProbesWithP.end(), gProbeHardwareId) != kProbesWithP.end();
}
}  // namespace DMTGlobal
