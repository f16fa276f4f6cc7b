#pragma once
// The shared results of the open site, read from the store: one result set
// per vertical, in site order, each from a vertical read afresh from its files
// (the site's own vertical objects are not used, so unsaved edits of the work
// windows do not show).
#include <optional>

#include "graph/DataGraph.h"

namespace GraphModel {
// One cls_FileOptions per vertical of startup::gCurrentSite, in site order,
// its drawn mark set when the vertical is the active one. A vertical whose
// files cannot be read whole keeps its place with what was read (each failure
// reported by the reader), so a position in the list stays the vertical's
// position in the site. No open site gives an empty list.
std::optional<VerticalList> loadSiteResults();

// Makes the change flags rebuild Global::gDataGraph and the statistics from
// the open site (loadSiteResults) when a graph, table or report asks for
// current data after a change. Called once at start-up.
void installSiteRebuild();
}  // namespace GraphModel
