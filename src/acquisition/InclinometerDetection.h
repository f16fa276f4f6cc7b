#pragma once
// Whether the connected probe carries inclinometers, and the zero offsets of
// the older probes, which come from the factory table kept here.
#include <cstdint>
#include <optional>
#include <utility>

namespace DMTGlobal {
// An inclinometer has been reported by the probe since the program started or
// the open site was last closed.
extern bool gInclinometerSeen;
}  // namespace DMTGlobal

namespace Inclinometers {
// The factory zero offsets (inclinometer 1, inclinometer 2) of an older probe;
// none for a probe without inclinometers.
std::optional<std::pair<int16_t, int16_t>> factoryZero(int32_t probeId);

// The newer generation always has inclinometers (the probe reports its own
// zero). An older unit below firmware 13 has none; otherwise the probe has them
// when the factory table lists it, and its offsets are taken from there.
bool detectInclinometers();
}  // namespace Inclinometers
