#pragma once
// Shared reading of the graph model's process-wide objects for the build steps.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "graph/GraphGlobals.h"

namespace GraphPage {
// The shared page options, plotted verticals and panels all exist.
inline bool ready() { return Global::gGraphOptions && Global::gDataGraph && Global::gGraphBoxes; }

// Items first to last (1-based, in colDraw) of the cross-section page the
// options show; none when the 16-bit page arithmetic overflows or the page
// number is negative.
inline std::optional<std::pair<int, int>> pageRange(const cls_ResultsGraphOptions& o, const cls_DataGraph& data) {
    const int first = o.curPageProfile * o.intTestsPerPage() + 1;
    const int last = first + o.intTestsPerPage() - 1;
    if (first < 1 || last > 32767) return std::nullopt;
    return std::make_pair(first, std::min(last, static_cast<int>(data.colDraw.size())));
}
// The same for the shared page model.
inline std::optional<std::pair<int, int>> pageRange() { return pageRange(*Global::gGraphOptions, *Global::gDataGraph); }
}  // namespace GraphPage
