#pragma once
// The unit's status and pressure-stream commands used by the live gauge.
#include <cstdint>

namespace zelkCOMM {
// 'R','S': True when the unit answers 'Y' within 1.0 s.
bool isUnitReady();
// 'P',1: 1 on 'Y', -1 on 'N', 0 on anything else or nothing.
int16_t selectPressureMode();
// 'B',20: the unit then streams two-byte pressure samples until stopped.
void startPressureStream();
}  // namespace zelkCOMM
