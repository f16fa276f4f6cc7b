#pragma once
// Bringing the shared results of the site up to date: the change flags call
// this when a graph, table or report asks for current data after a change.
#include <functional>
#include <optional>

#include "graph/DataGraph.h"

namespace GraphModel {
// Reads the result sets of every vertical of the open site from the store, in
// site order, each with its drawn mark set from the site; no value when the
// store cannot be read (already reported).
using ResultSetLoader = std::function<std::optional<VerticalList>()>;

// Puts a freshly loaded result set of the site in Global::gDataGraph, with the
// current vertical selected, and evaluates the statistics over it. The set
// being replaced is not interpreted again first: it is discarded, and every
// DMT test is read and interpreted once, by the loader. False (shared results
// and statistics left as they were) when the loader fails.
bool rebuildResults(const ResultSetLoader& load);
}  // namespace GraphModel
