/*
 * Logs the probe's inclination at a strike's depth for the current vertical, creating and
 * activating its inclination log first, and does nothing while no vertical is current.
 */
#include "acquisition/seismic/StrikeInclination.h"

#include "acquisition/InclinometerReads.h"
#include "site/CurrentVertical.h"
#include "site/cls_VERTICAL.h"

namespace Inclinometers {
void acquireInclinationAt(float Z) {
    const auto& vertical = Global::gCurrentVertical;
    if (Global::gCurrentVerticalIndex <= 0 || !vertical) return;
    if (!vertical->InclTEST) {
        vertical->createInclinationTest();
        vertical->isInclActive = true;
    }
    logInclinationAt(Z, *vertical->InclTEST);
}
}  // namespace Inclinometers
