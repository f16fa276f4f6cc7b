#pragma once
// The results graph being built, shown or drawn is process-wide state: its page
// options, its panels, the results of the site's verticals with the drawn ones
// marked, and the statistics behind the automatic scales.
#include <memory>

#include "graph/BoxOptions.h"
#include "graph/DataGraph.h"
#include "graph/ResultsGraphOptions.h"
#include "graph/ZELKStatistics.h"

namespace Global {
// Page options of the results graph being shown, edited or built.
extern std::shared_ptr<cls_ResultsGraphOptions> gGraphOptions;
// Results of every vertical of the open site; replaced whole when out of date.
extern std::shared_ptr<cls_DataGraph> gDataGraph;
// Panels of the results graph being built, left to right; none at start.
extern std::shared_ptr<BoxCollection> gGraphBoxes;
}  // namespace Global

namespace DMTGlobal {
// Statistics of the site's results at the last rebuild.
extern cls_ZELKStatistics gStatistics;

// Start-up state of the graph model: empty statistics, no page options, no
// result set and no panels.
void initGraphGlobals();
}  // namespace DMTGlobal
