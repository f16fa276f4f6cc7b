// The program's link to the simulator program's unit, as at start-up with
// "--port": the port opened, the unit and probe identified, acquisition made
// available, and the live gauge at the simulated unit's zero with no history.
#pragma once

#include "acquisition/Identification.h"
#include "acquisition/LiveGauge.h"
#include "acquisition/UnitAvailability.h"
#include "base/AppSettings.h"
#include "platform/SerialPortTransport.h"

inline void linkToSimulatedUnit(Platform::SerialPortTransport& port, const QString& devicePath) {
    Platform::startSerialLink(port, {"zelk", "--port", devicePath});
    zelkCOMM::identifyHardware();
    DMTGlobal::checkUnitReadyForDmt();
    digitalGuage::gZOffset = 0.896666f;
    digitalGuage::resetGauge();
    digitalGuage::gPreviousSamplePair = {0, 0};
}
