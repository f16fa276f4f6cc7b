// The program's link to the simulated unit in the test's own process, as the
// start-up leaves it once the unit has been identified: the port open, the
// unit's identity known, acquisition offered, and the live gauge at the
// simulated unit's zero with no history. Every wait for the unit lets the
// windows run and then calls `onPump` when one is set.
#pragma once

#include <QApplication>
#include <functional>

#include "SimulatedLink.h"
#include "acquisition/HardwareIdentity.h"
#include "acquisition/LiveGauge.h"
#include "acquisition/SerialLink.h"
#include "base/AppSettings.h"

inline bool linkToInProcessUnit(probesim::SimulatedLink& sim, const std::function<void()>& onPump) {
    zelkCOMM::initSerialLink(&sim, &sim, [&onPump] {
        QApplication::processEvents();
        if (onPump) onPump();
    });
    DMTGlobal::gUnitFirmware = sim.unit.unitFirmware;
    DMTGlobal::gUnitHardwareId = sim.unit.unitId;
    DMTGlobal::gProbeHardwareId = sim.unit.probeId;
    DMTGlobal::gDmtAcquisitionAvailable = true;
    digitalGuage::gZOffset = 0.896666f;
    digitalGuage::resetGauge();
    digitalGuage::gPreviousSamplePair = {0, 0};
    return zelkCOMM::openPort();
}
