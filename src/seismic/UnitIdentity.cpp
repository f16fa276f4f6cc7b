/*
 * Tells newer hardware from older and forwards identity queries to the installed source, answering
 * with zero ids without one.
 */
#include "seismic/UnitIdentity.h"

namespace Seismic {
namespace {
// Not owned: the object must outlive its installation.
const IdentifiedUnit* installedUnit = nullptr;
}

bool isNewGenerationUnit(const UnitIds& ids) { return ids.probeHardwareId > 9999 || ids.unitFirmware >= 30; }

UnitIds identifiedUnit() { return installedUnit ? installedUnit->identifiedUnit() : UnitIds{}; }

void installIdentifiedUnit(const IdentifiedUnit* unit) { installedUnit = unit; }
}  // namespace Seismic
