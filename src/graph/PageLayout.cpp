// The Z side of a results page: the window over the drawn verticals, the Z
// scale, the first Z tick and the frame of every panel.
#include <cmath>

#include "graph/DrawManager.h"
#include "graph/GraphPage.h"
#include "graph/ParameterScales.h"

namespace {
constexpr double kLandscapeHeight = 18.0;  // cm the panels are centred in, types "C" and "P"
constexpr double kPortraitHeight = 23.8;   // type "S"

// Index of the Z scale that shows a Z range over the available height.
bool setZScaleFor(float top, float bottom) {
    auto& o = *Global::gGraphOptions;
    const double available = o.getAvailableYcm();
    if (available == 0) return false;
    // A 36 m window over 18 cm of available height asks for 2 m per cm; the zero check above
    // protects this division.
    const float metresPerCm = static_cast<float>((bottom - top) / available);
    return o.indScalaZ(DMTGlobal::scaleIndexFor("Z", metresPerCm));
}

// The verticals of the current cross-section page, the j-th with panel j.
template <typename Fn>
bool forEachColumn(Fn&& fn) {
    // With 4 tests per page and 6 verticals drawn, page 1 covers items 5 to 8, cut to 5 and 6,
    // which go with panels 0 and 1. An empty range calls nothing and still succeeds. Too few
    // panels gives false, but the columns before that point have already been changed.
    const auto range = GraphPage::pageRange();
    if (!range) return false;
    const auto& drawn = Global::gDataGraph->colDraw;
    auto& boxes = *Global::gGraphBoxes;
    std::size_t j = 0;
    for (int i = range->first; i <= range->second; ++i, ++j) {
        if (j >= boxes.size()) return false;
        fn(*drawn[static_cast<std::size_t>(i - 1)], *boxes[j]);
    }
    return true;
}
}  // namespace

namespace DrawManager {
// Z grows downwards in both frames, so elevations are negated: ground at 120 m is Z = -120, and
// the smallest value is the highest ground. In the elevation frame the start value 10000 is
// returned when nothing is drawn.
float zTopOfVerticals() {
    if (!Global::gGraphOptions || !Global::gDataGraph) return 0.0f;
    const auto& o = *Global::gGraphOptions;
    const auto& drawn = Global::gDataGraph->colDraw;
    if (o.isZDepth() && !o.isProfile()) return 0.0f;
    float top = 10000.0f;
    for (const auto& V : drawn) {
        const float z = o.isZDepth() ? V->sngZShift : -V->sngZabs;
        if (z < top) top = z;
    }
    // A depth cross section starts at the ground unless a column is shifted up.
    if (o.isZDepth()) return std::min(0.0f, top);
    return top;
}

float zBottomOfVerticals() {
    if (!Global::gGraphOptions || !Global::gDataGraph) return 0.0f;
    const auto& o = *Global::gGraphOptions;
    float bottom = o.isZDepth() && !o.isProfile() ? 0.0f : -10000.0f;
    for (const auto& V : Global::gDataGraph->colDraw) {
        // Depth is added to the negated ground elevation: ground at 120 m with data down to 30 m
        // ends at Z = -90.
        const float z = o.isZDepth() ? V->ZBottomDepth() + V->sngZShift : V->ZBottomDepth() - V->sngZabs;
        if (z > bottom) bottom = z;
    }
    return bottom;
}

bool setFullZRange() {
    if (!Global::gGraphOptions || !Global::gDataGraph) return false;
    auto& o = *Global::gGraphOptions;
    o.sngZTop = zTopOfVerticals();
    o.sngZBottom = zBottomOfVerticals();
    o.strFullProfile = "FULL";
    return true;
}

bool setWindowZScale() {
    if (!Global::gGraphOptions) return false;
    // Fits the scale to the window as it stands, so sngZTop and sngZBottom must be set first.
    return setZScaleFor(Global::gGraphOptions->sngZTop, Global::gGraphOptions->sngZBottom);
}

bool setBestZScale() {
    if (!Global::gGraphOptions || !Global::gDataGraph) return false;
    // Uses the best range of the result set and leaves the page's own window unchanged.
    return setZScaleFor(Global::gDataGraph->bestZTop(), Global::gDataGraph->bestZBottom());
}

// Returns z when its distance from the window top fits the page, otherwise the Z at the end of the
// available height. With top 0, 2 m per cm and 18 cm, 30 stays 30 and 50 becomes 36. It divides by
// the scale, which setBoxFrames checks for zero beforehand.
float limitZToPage(float z) {
    if (!Global::gGraphOptions) return z;
    const auto& o = *Global::gGraphOptions;
    const double available = o.getAvailableYcm();
    if (available > std::fabs((z - o.sngZTop) / o.sngZscale)) return z;
    return static_cast<float>(o.sngZTop + available * std::fabs(o.sngZscale));
}

// Rounds down to a multiple of a positive step, also below zero, where truncation alone would
// round up. With step 5, 127 gives 125, -127 gives -130, and -125 stays because it is already a
// multiple.
float floorToStep(float x, float step) {
    if (x >= 0) return std::trunc(x / step) * step;
    const float b = -(std::trunc(-x / step) * step);
    return b == x ? b : b - step;
}

bool setFirstZTicks() {
    if (!GraphPage::ready()) return false;
    auto& o = *Global::gGraphOptions;
    auto& boxes = *Global::gGraphBoxes;
    const std::string& type = o.graphType();
    if (type == "C" || type == "S") {
        // Elevation labels are multiples of the Z scale.
        if (!o.isZDepth() && o.sngZscale == 0) return false;
        for (const auto& B : boxes) {
            if (o.isZDepth()) {
                B->sngZFirstTick = o.sngZTop;
                B->sngZFirstTickLabel = B->sngZFirstTick;
            } else {
                const float step = type == "S" ? std::fabs(o.sngZscale) : o.sngZscale;
                // The label is an elevation and the tick its negated Z. With the window top at
                // -123 and step 5 the label is 120 and the tick -120, 3 m below the top edge;
                // rounding up would put the tick above the panel.
                B->sngZFirstTickLabel = floorToStep(-o.sngZTop, step);
                B->sngZFirstTick = -B->sngZFirstTickLabel;
            }
            if (type == "S") break;  // one panel
        }
        return true;
    }
    if (type == "P") {
        if (!o.isZDepth() && o.sngZscale == 0) return false;
        return forEachColumn([&](const GraphVertical& V, cls_BoxOptions& B) {
            if (o.isZDepth()) {
                // setBoxFrames reads this shift to place the column. The tick sits at the shifted
                // ground and is labelled 0, so each column counts depth from its own ground.
                B.sngBoxZShift = V.sngZShift;
                B.sngZFirstTick = V.sngZShift;
                B.sngZFirstTickLabel = 0;
            } else {
                B.sngBoxZShift = -V.sngZabs;
                B.sngZFirstTickLabel = floorToStep(V.sngZabs, o.sngZscale);
                B.sngZFirstTick = -B.sngZFirstTickLabel;
            }
        });
    }
    return true;
}

bool setBoxFrames() {
    if (!GraphPage::ready()) return false;
    auto& o = *Global::gGraphOptions;
    if (o.sngZscale == 0) return false;
    auto& boxes = *Global::gGraphBoxes;
    const std::string& type = o.graphType();
    if (type == "C" || type == "S") {
        for (const auto& B : boxes) {
            B->sngBoxZShift = 0;
            B->ZTY = o.sngZTop;
            B->ZBY = limitZToPage(o.sngZBottom);
            // Height of the panel in centimetres, after the bottom has been limited to the page.
            const double h = (B->ZBY - B->ZTY) / o.sngZscale;
            if (type == "C") {
                // Centres the panel with its bottom at the larger coordinate: h = 10 gives 4 and
                // 14 before the offset.
                B->TY = static_cast<float>((kLandscapeHeight - h) * 0.5 + o.getOffset());
                B->BY = static_cast<float>(B->TY + h);
            } else {
                // Here the top has the larger coordinate: h = 20 gives 21.9 for the top and 1.9
                // for the bottom before the offset.
                B->TY = static_cast<float>((h + kPortraitHeight) * 0.5 + o.getOffset());
                B->BY = static_cast<float>(B->TY - h);
                break;  // one panel
            }
        }
        return true;
    }
    if (type == "P") {
        return forEachColumn([&](const GraphVertical& V, cls_BoxOptions& B) {
            if (o.isZDepth()) {
                B.ZTY = V.sngZShift;
                B.ZBY = limitZToPage(V.ZBottomDepth() + V.sngZShift);
                // The window is cut to what the page can show.
                o.sngZBottom = std::min(o.sngZBottom, limitZToPage(o.sngZBottom - o.sngZTop));
                // The centring uses the whole window, so it is common to the columns, and the
                // column's shift is then added. A 0 to 20 m window at 2 m per cm starts at 4 cm; a
                // 2 m shift moves the panel to 5 cm, before the offset.
                B.TY =
                    static_cast<float>((kLandscapeHeight - (o.sngZBottom - o.sngZTop) / o.sngZscale) * 0.5 +
                                       o.getOffset() + B.sngBoxZShift / o.sngZscale);
                B.BY = (B.ZBY - B.ZTY) / o.sngZscale + B.TY;
            } else {
                const double t =
                    (kLandscapeHeight - (o.sngZBottom - o.sngZTop) / o.sngZscale) * 0.5 + o.getOffset();
                B.ZTY = -V.sngZabs;
                B.ZBY = limitZToPage(V.ZBottomDepth() - V.sngZabs);
                // Places the column by its ground relative to the window top: with the top at
                // -120, ground at 110 m and 2 m per cm, the panel starts 5 cm below t.
                B.TY = static_cast<float>((B.sngBoxZShift - o.sngZTop) / o.sngZscale + t);
                B.BY = V.ZBottomDepth() / o.sngZscale + B.TY;
            }
        });
    }
    return true;
}

// The ticks come first because they set the sngBoxZShift that the frames of a cross section read.
// A failure there leaves the frames untouched.
bool layoutGraph() { return setFirstZTicks() && setBoxFrames(); }
}  // namespace DrawManager
