#pragma once
// The inclination log fills itself during the seismic test: after each strike
// the probe's inclinometers are read at the strike's depth.
namespace Inclinometers {
// Adds a reading at depth Z to the current vertical's inclination log (which
// is created when the vertical has none) unless it has one there already or
// the reading looks like a jump; the log file is written at once. Called after
// each strike while an inclinometer has been detected.
void acquireInclinationAt(float Z);
}  // namespace Inclinometers
