/*
 * Builds the new result set in a local object and publishes it only once loaded, so the early
 * return on failure touches nothing shared.
 */
#include "graph/ResultsRebuild.h"

#include "graph/GraphGlobals.h"
#include "site/CurrentVertical.h"

namespace GraphModel {
bool rebuildResults(const ResultSetLoader& load) {
    auto verticals = load();
    if (!verticals) return false;
    auto data = std::make_shared<cls_DataGraph>();
    data->loadResults(std::move(*verticals), Global::gCurrentVerticalIndex);
    Global::gDataGraph = data;
    DMTGlobal::gStatistics.evaluateStatistics(data->allVerticals());
    return true;
}
}  // namespace GraphModel
