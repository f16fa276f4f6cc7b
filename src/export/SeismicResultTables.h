#pragma once
// The seismic tables of the tables window: shear-wave velocities of the
// true-interval test beside G0, density and the DMT parameters at the same
// depths ("Vs & DMT"), the shear-wave results alone ("Vs"), and the velocity
// intervals of one receiver of the pseudo-interval compression-wave test.
#include "export/ResultTable.h"

class cls_VERTICAL;

namespace Tabular {
// Tables "Vs & DMT" (withDmt) and "Vs": one row per depth record that has a
// good strike. The DMT results are taken as the test object holds them.
ResultTable buildVsTable(cls_VERTICAL& vertical, bool withDmt, bool showZabs);

// The table of receiver 1 or 2: the receiver's intervals are worked out again
// from the stored picks each time.
ResultTable buildVpTable(cls_VERTICAL& vertical, int16_t receiver);
}  // namespace Tabular
