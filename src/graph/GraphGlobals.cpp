/*
 * Defines the shared state of the current graph. Resetting drops only these references, so options
 * and panels held by a stored graph survive.
 */
#include "graph/GraphGlobals.h"

namespace Global {
std::shared_ptr<cls_ResultsGraphOptions> gGraphOptions;
std::shared_ptr<cls_DataGraph> gDataGraph;
std::shared_ptr<BoxCollection> gGraphBoxes;
}  // namespace Global

namespace DMTGlobal {
cls_ZELKStatistics gStatistics;

void initGraphGlobals() {
    gStatistics = cls_ZELKStatistics();
    Global::gGraphOptions.reset();
    Global::gDataGraph.reset();
    Global::gGraphBoxes.reset();
}
}  // namespace DMTGlobal
