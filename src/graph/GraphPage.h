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

// Items first to last (1-based, in colDraw) of the current cross-section page;
// none when the 16-bit page arithmetic overflows or the page number is negative.
inline std::optional<std::pair<int, int>> pageRange() {
    const auto& o = *Global::gGraphOptions;
    const int first = o.curPageProfile * o.intTestsPerPage() + 1;
    const int last = first + o.intTestsPerPage() - 1;
    if (first < 1 || last > 32767) return std::nullopt;
    return std::make_pair(first, std::min(last, static_cast<int>(Global::gDataGraph->colDraw.size())));
}
}  // namespace GraphPage
