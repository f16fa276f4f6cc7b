/*
 * Defines the one shared trace store, whose three curves start out empty.
 */
#include "seismic/TraceCurve.h"

namespace DMTGlobal {
std::array<TraceCurve, 3> gTraceStats;
}
