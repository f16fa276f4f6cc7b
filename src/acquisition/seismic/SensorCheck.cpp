/*
 * Brings the zero offsets of both receiver channels within the tolerance for the strike's gain, or
 * gives up at a limit. Each pass measures first and adjusts only after a reading out of tolerance,
 * so receivers already in tolerance are left as they are.
 */
#include "acquisition/seismic/SensorCheck.h"

#include <cmath>
#include <string>

#include "acquisition/ReceiverTrimmers.h"
#include "acquisition/SerialLink.h"
#include "acquisition/seismic/AcquireSettings.h"
#include "base/DMTGlobal.h"
#include "base/SeismicSetup.h"

namespace SeismicAcq {
float toleranceBeforeStrike(int32_t gain) {
    struct Step {
        int32_t upTo;
        float tolerance;
    };
    static constexpr Step kSteps[] = {{80, 1.0f},   {200, 2.0f},   {1000, 3.0f}, {1600, 4.0f},
                                      {3200, 5.0f}, {6400, 8.0f}, {10240, 10.0f}};
    // The steps ascend, so the first one reaching the gain applies: 200 gives 2, 320 gives 3, and
    // 20480 passes them all.
    for (const Step& s : kSteps)
        if (gain <= s.upTo) return s.tolerance;
    return 15.0f;
}

SensorCheckResult checkAdjustTaraturaSensori2(int gainIndex) {
    SensorCheckResult result;
    uint8_t g1 = 0, g2 = 0;
    translateGain(gainIndex, g1, g2);
    const std::vector<int32_t> gains = Global::samplingStepList();
    // A position outside the list takes the first gain, matching the codes 0 and 0 that
    // translateGain then leaves in place.
    const int32_t gain = gainIndex >= 0 && gainIndex < static_cast<int>(gains.size())
                             ? gains[static_cast<size_t>(gainIndex)]
                             : gains.front();
    const float tolerance = toleranceBeforeStrike(gain);
    int failures = 0;
    for (;;) {
        float o1 = 0, o2 = 0;
        if (!zelkCOMM::readReceiverLevels(g1, g2, 200, o1, o2)) {
            DMTGlobal::debugTrace("Unable to evaluate error (" + std::to_string(failures) + ")");
            if (++failures >= kMaxFailedMeasurements) {
                result.end = SensorCheckEnd::NoMeasurement;
                return result;
            }
            continue;
        }
        // Only failures in a row count, while adjustments add up over the whole check.
        failures = 0;
        ++result.measurements;
        if (std::fabs(o1) <= tolerance && std::fabs(o2) <= tolerance) {
            result.end = SensorCheckEnd::WithinTolerance;
            return result;
        }
        ++result.adjustments;
        DMTGlobal::debugTrace("Tentativo #" + std::to_string(result.adjustments));
        zelkCOMM::calibrateTrimmers2(g1, g2);
        // Tested before the limit, so a link lost during the tenth adjustment ends as LinkFailed.
        if (!zelkCOMM::lastExchangeOk()) {
            result.end = SensorCheckEnd::LinkFailed;
            return result;
        }
        if (result.adjustments >= kMaxAdjustments) {
            result.end = SensorCheckEnd::StillOut;
            return result;
        }
    }
}
}  // namespace SeismicAcq
