/*
 * Defines the single shared plot view, which starts with processed, uncorrelated traces.
 */
#include "seismic/SeismogramView.h"

namespace DMTGlobal {
SeismogramView gChosenSeismogramView;
}  // namespace DMTGlobal
