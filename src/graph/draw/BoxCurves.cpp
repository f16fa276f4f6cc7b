// The data curves of a parameter box: polylines that break at missing readings
// and at depth steps wider than the box's gap, step profiles on Vp boxes, dots
// alone, all cut at the box frame; and the hydrostatic pore-pressure line of
// the boxes that show U0 beside P2.
#include <algorithm>
#include <cmath>
#include <optional>

#include "base/Rounding.h"
#include "base/SeismicSetup.h"
#include "dmt/InterpretationOptions.h"
#include "graph/CodeText.h"
#include "graph/DataGraph.h"
#include "graph/GraphPage.h"
#include "canvas/DrawPictureBox.h"
#include "graph/draw/ResultsPageParts.h"

namespace DrawZELK {
namespace {
struct Reading {
    float z = 0, v = 0;
};

float pageX(const Curve& c, float v) { return c.left + (v - c.yOrigin) / c.yScale; }
float pageY(const Curve& c, float z) { return c.top + (z - c.zTop) / c.zScale; }

// Walks a curve as a polyline (or a step profile): every step looks at the
// previous reading P and the next non-missing reading N.
void walk(ResultsCanvas& cv, const Curve& c, bool steps) {
    const auto& zs = *c.z;
    const auto& vs = *c.values;
    if (zs.empty()) return;
    const std::size_t upper = zs.size() - 1;
    // A value vector shorter than the depths ends the curve where it ends.
    const auto value = [&](std::size_t i) -> std::optional<float> {
        if (i >= vs.size()) return std::nullopt;
        return vs[i];
    };

    std::size_t i = 0;
    auto vi = value(i);
    if (!vi) return;
    while (*vi == 0) {
        if (i == upper) return;
        vi = value(++i);
        if (!vi) return;
    }
    Reading P{zs[i], *vi};
    bool runStart = true;

    while (true) {
        std::size_t j = i + 1;
        Reading N;  // (0, 0) when there is no next reading
        if (j > upper) {
            if (P.z == 0) return;
        } else {
            auto vj = value(j);
            if (!vj) return;
            N = {zs[j], *vj};
            while (N.v == 0) {
                if (j == upper) {
                    N = {};
                    break;
                }
                vj = value(++j);
                if (!vj) return;
                N = {zs[j], *vj};
            }
        }
        if (steps && N.v != P.v && N.z != P.z) {
            // Neither a level nor a step: the pair is passed over.
            if (j > upper) return;
            i = j;
            P = N;
            continue;
        }
        const bool joined =
            steps ? (N.z - P.z <= c.maxGap) && N.v != 0 : (N.z - P.z <= c.maxGap) && j == i + 1 && N.v != 0;
        const bool broken = !joined;
        const bool skip = !runStart && broken && (c.style == 0 || (c.style >= 1 && P.z < c.zTop));
        if (!skip) {
            float x1 = pageX(c, P.v), y1 = pageY(c, P.z);
            float x2 = pageX(c, N.v), y2 = pageY(c, N.z);
            int code = 0;
            if (clipSegment(c, x1, y1, x2, y2, code)) {
                if ((c.style >= 1 || broken) && (code == 0 || code == 5 || code == 6)) {
                    // A dot on the bottom edge is lifted into the box.
                    if (y1 == c.bottom) y1 = y1 - 0.03f;
                    pagePoint(cv, x1, y1, c.width);
                }
                if ((c.style == 0 || c.style == 1) && N.v != 0 && !broken) {
                    pageLine(cv, x1, y1, x2, y2, c.width, 0);
                }
            }
        }
        if (j > upper) return;
        i = j;
        P = N;
        runStart = broken;
    }
}

// Draws a loaded curve by its style and box; a scale that is not a positive
// finite number leaves it out.
void drawByStyle(ResultsCanvas& cv, const Curve& c, const std::string& boxName, bool seismic) {
    if (!std::isfinite(c.yScale) || c.yScale <= 0 || !std::isfinite(c.zScale) || c.zScale <= 0) return;
    if (c.style == 2) {
        drawIsolatedPoints(cv, c);
    } else if (seismic && boxName == "VP") {
        Curve step = c;
        step.maxGap = 100.0f;
        drawStepCurve(cv, step);
    } else {
        Curve line = c;
        line.maxGap = seismic ? 1.0f : 0.3f;
        drawCurve(cv, line);
    }
}

// The hydrostatic pore pressure of vertical V, from its water table down to
// the box bottom, over the curve c just drawn.
void drawHydrostaticLine(ResultsCanvas& cv, const cls_BoxOptions& box, const Curve& c,
                         const cls_BoxLine& line, const GraphVertical& V, std::size_t k) {
    const auto& o = cv.options();
    const float z1 = V.Zw();
    const float z2 = o.isZDepth() ? box.ZBY : box.ZBY + V.sngZabs;
    const std::vector<float> depths{z1, z2};
    // 0.01, not 0: a 0 would be a missing reading.
    const std::vector<float> values{0.01f,
                                    std::max(0.0f, (z2 - z1) * DMTGlobal::gWaterDensity * Global::gravity())};
    Curve h = c;
    h.z = &depths;
    h.values = &values;
    h.maxGap = (z2 - z1) + 1;
    h.style = 0;
    h.width = 0.3f * line.sngDimWidth;
    int32_t color = 0;
    const auto& legend = o.colLegend;
    if (o.isSuperimposed() && !cv.isZwSameForVertsToPlot() && legend && k >= 1 && k <= legend->size()) {
        color = (*legend)[k - 1]->color;
    }
    cv.setPenColor(color);
    drawCurve(cv, h);
}
}  // namespace

bool clipSegment(const Curve& c, float& x1, float& y1, float& x2, float& y2, int& code) {
    const float LX = c.left, RX = c.right, TY = c.top, BY = c.bottom;
    code = 0;
    if (x1 < LX && x2 < LX) {
        x1 = x2 = LX;
        code = 1;
    } else if (x1 > RX && x2 > RX) {
        x1 = x2 = RX;
        code = 2;
    } else if (x1 < LX || x1 > RX || x2 < LX || x2 > RX) {
        // Each end outside moves along the unclipped segment to the edge.
        const float slope = (y2 - y1) / (x2 - x1);
        const auto toEdge = [&](float& x, float& y, float edge, int c) {
            y = y + (edge - x) * slope;
            x = edge;
            code = c;
        };
        if (x1 < LX) toEdge(x1, y1, LX, 3);
        if (x1 > RX) toEdge(x1, y1, RX, 4);
        if (x2 < LX) toEdge(x2, y2, LX, 5);
        if (x2 > RX) toEdge(x2, y2, RX, 6);
    }
    if (y1 < TY && y2 < TY) return false;
    if (y1 < TY && TY <= y2) {
        if (x1 != x2) x1 = x1 + (TY - y1) * (x2 - x1) / (y2 - y1);
        y1 = TY;
    }
    if (y1 > BY && y2 > BY) return false;
    if (y1 <= BY && BY < y2) {
        if (x1 != x2) x2 = x2 - (y2 - BY) * (x2 - x1) / (y2 - y1);
        y2 = BY;
    }
    if (code == 1 || code == 2) return false;
    // Within a thousandth of a centimetre of the frame counts as on it (only a
    // point beyond the frame needs the rounding).
    const double below = static_cast<double>(y1) - BY, above = static_cast<double>(y1) - TY;
    if (below > 0 && Rounding::toDecimals(below, 3) > 0) return false;
    if (above < 0 && Rounding::toDecimals(above, 3) < 0) return false;
    return true;
}

void drawCurve(ResultsCanvas& cv, const Curve& c) {
    if (c.z && c.values) walk(cv, c, false);
}

void drawStepCurve(ResultsCanvas& cv, const Curve& c) {
    if (c.z && c.values) walk(cv, c, true);
}

void drawIsolatedPoints(ResultsCanvas& cv, const Curve& c) {
    if (!c.z || !c.values) return;
    const std::size_t n = std::min(c.z->size(), c.values->size());
    for (std::size_t i = 0; i < n; ++i) {
        const float v = (*c.values)[i];
        if (v == 0) continue;
        const float x = pageX(c, v), y = pageY(c, (*c.z)[i]);
        if (c.left <= x && x <= c.right && c.top <= y && y <= c.bottom) pagePoint(cv, x, y, c.width);
    }
}

const GraphVertical* lineVertical(const ResultsPageView& page, std::size_t position, std::size_t k) {
    if (!page.data || !page.options || k < 1) return nullptr;
    const auto& o = *page.options;
    const auto& drawn = page.data->colDraw;
    if (o.isProfile()) {
        // Column `position` shows the position-th marked vertical of the page.
        const auto range = GraphPage::pageRange(o, *page.data);
        if (!range) return nullptr;
        std::size_t column = 0;
        for (int i = range->first; i <= range->second; ++i) {
            const auto& V = drawn[static_cast<std::size_t>(i - 1)];
            if (!V->blnGraphVertical) continue;
            if (column++ == position) return V.get();
        }
        return nullptr;
    }
    return k <= drawn.size() ? drawn[k - 1].get() : nullptr;
}

void drawBoxCurves(ResultsCanvas& cv, const cls_BoxOptions& box, std::size_t position) {
    if (!box.colBoxLines) return;
    const auto& o = cv.options();
    const std::string name = GraphCode::upper(box.boxName());
    const bool hydrostatic = name == "U0P2P0P1" || name == "P2U0";
    std::size_t k = 1;
    for (const auto& line : *box.colBoxLines) {
        if (!line) continue;
        const std::vector<float> depths = line->vZ();
        const std::size_t vectors = line->colY ? line->colY->size() : 0;
        for (std::size_t i = 0; i < vectors; ++i) {
            cv.setPenColor(line->lngColor);
            Curve c;
            c.z = &depths;
            c.values = &(*line->colY)[i];
            c.yOrigin = box.yOrigin();
            c.yScale = box.scalaY;
            c.zTop = box.ZTY - line->sngLineZShift;
            c.zScale = std::fabs(o.sngZscale);
            c.left = box.LX;
            c.top = box.TY;
            c.right = box.RX;
            c.bottom = box.BY;
            c.style = line->intLineStyle;
            c.width = line->sngDimWidth;
            drawByStyle(cv, c, name, box.isSeismicGraph());
            if (hydrostatic && std::isfinite(c.zScale) && c.zScale > 0 && std::isfinite(c.yScale) &&
                c.yScale > 0) {
                if (const GraphVertical* V = lineVertical(cv.page, position, k))
                    drawHydrostaticLine(cv, box, c, *line, *V, k);
            }
        }
        ++k;
    }
}
}  // namespace DrawZELK
