#pragma once
// The check of the receivers' zero offsets before a strike of the newer
// hardware generation: the offsets of both channels are measured at the gain
// of the strike, and while either is out of tolerance the probe re-adjusts
// its trimmers at that gain, up to ten times. The check never stops the
// strike.
#include <cstdint>

namespace SeismicAcq {
// The largest offset (in counts) either channel may have at a gain before a strike.
float toleranceBeforeStrike(int32_t gain);

// Failed measurements in a row after which the check gives up: a probe that
// does not answer would otherwise keep the operator waiting a second per try.
inline constexpr int kMaxFailedMeasurements = 3;
// Adjustments after which the check ends whatever the offsets.
inline constexpr int kMaxAdjustments = 10;

enum class SensorCheckEnd {
    WithinTolerance,  // the offsets are within tolerance (possibly after adjustments)
    StillOut,         // ten adjustments did not bring them within tolerance
    NoMeasurement,    // the probe did not report its offsets (or the link was stopped)
    LinkFailed,       // an adjustment lost the link (already told to the user)
};
struct SensorCheckResult {
    SensorCheckEnd end = SensorCheckEnd::WithinTolerance;
    int measurements = 0;  // successful measurements
    int adjustments = 0;
};

// The check at the gain of a position of the gain list.
SensorCheckResult checkAdjustTaraturaSensori2(int gainIndex);
}  // namespace SeismicAcq
