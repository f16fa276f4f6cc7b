/*
 * Draws a simplified results page straight from the shared options and boxes in Global, both of
 * which must exist before the call. The entry turns the picture's pixel size into twips, applies
 * the canvas layout, attaches the picture, sets the colours, lets drawPanels paint and then
 * releases the picture. No canvas object is passed along: the drawing calls work on state that the
 * drawing layer keeps, so this order matters.
 */
#include "graph/draw/ResultsPageOutline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "graph/GraphGlobals.h"
#include "graph/draw/CanvasLayouts.h"
#include "graph/draw/DrawPictureBox.h"

namespace DrawPictureBox {
namespace {
// The part of the segment between x = left and x = right; false when none is.
bool clipToColumn(float left, float right, float& x1, float& y1, float& x2, float& y2) {
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (x2 < left || x1 > right) return false;
    const auto yAt = [&](float x) { return x2 == x1 ? y1 : y1 + (y2 - y1) * (x - x1) / (x2 - x1); };
    // The height is taken before x1 moves, because yAt reads the current ends. With a column from
    // 2 to 6, the segment (0, 0) to (8, 4) first starts at (2, 1) and then ends at (6, 3).
    if (x1 < left) {
        y1 = yAt(left);
        x1 = left;
    }
    if (x2 > right) {
        y2 = yAt(right);
        x2 = right;
    }
    return true;
}

void drawPanels() {
    const auto& o = *Global::gGraphOptions;
    for (const auto& box : *Global::gGraphBoxes) {
        setForeColor(0);
        drawBox(box->LX, box->TY, box->RX, box->BY, 1.5f);
        fitTextToBox(box->strBoxName, 0.4f, box->RX - box->LX, true, true, (box->LX + box->RX) / 2,
                     box->TY - 0.35f, "c", 2.9f, 600);
        // Z ticks every scale step, labelled from the first tick.
        const float step = std::fabs(o.sngZscale);
        // The small margin keeps the last tick at ZBY when repeated adding has drifted slightly
        // past it.
        for (float z = box->sngZFirstTick; z <= box->ZBY + 1e-3f; z += step) {
            const float y = box->TY + (z - box->ZTY) / o.sngZscale;
            setPenColor(12632256);
            if (o.isGridZ()) drawDottedLine(box->LX, y, box->RX, y);
            setPenColor(0);
            drawLine(box->LX - 0.1f, y, box->LX, y, 1, 0);
        }
        for (const auto& line : *box->colBoxLines) {
            const ResultVector depths = line->vZ();
            setPenColor(line->lngColor);
            // With yOrigin 0 and scalaY 5, a value of 20 lies 4 cm to the right of the panel's
            // left edge.
            auto x = [&](float value) { return box->LX + (value - box->yOrigin()) / box->scalaY; };
            auto y = [&](float z) { return box->TY + (z + line->sngLineZShift - box->ZTY) / o.sngZscale; };
            for (const ResultVector& values : *line->colY) {
                // A zero is a missing value: the curve breaks there.
                for (std::size_t i = 1; i < values.size() && i < depths.size(); ++i) {
                    // Both ends must hold a reading: 3, 0, 4, 5 draws just the piece from 4 to 5,
                    // and a reading between two zeros leaves no trace.
                    if (values[i - 1] == 0 || values[i] == 0) continue;
                    // A value beyond the panel's scale stops at the panel's side.
                    float x1 = x(values[i - 1]), y1 = y(depths[i - 1]), x2 = x(values[i]), y2 = y(depths[i]);
                    if (!clipToColumn(box->LX, box->RX, x1, y1, x2, y2)) continue;
                    drawLine(x1, y1, x2, y2, line->sngDimWidth * 2, 0);
                }
            }
        }
    }
    setForeColor(0);
    fitTextToBox(o.strString1, 0.5f, 12, true, true, 0.25f, 0.5f, "l", 2.9f, 600);
    fitTextToBox(o.strString4, 0.5f, 12, true, true, 12.0f, 0.5f, "l", 2.9f, 600);
}
}  // namespace

bool drawResultsPageOutline(QPaintDevice& picture) {
    const auto& o = *Global::gGraphOptions;
    // The page's outer size in twips, as the layer maps the device's pixels.
    const auto twips = [](int pixels, int dpi) {
        return static_cast<float>(pixels) * static_cast<float>(1440.0 / std::max(1, dpi));
    };
    const float W = twips(picture.width(), picture.logicalDpiX());
    const float H = twips(picture.height(), picture.logicalDpiY());
    const PageCanvas page =
        resultsPageCanvas(W, H, static_cast<int32_t>(o.lngForeColor), static_cast<int32_t>(o.lngBackColor));
    applyCanvas(page);
    if (!attachPicture(picture)) return false;
    setColors(page.fore, page.back);
    setPenColor(page.pen);
    drawPanels();
    releasePicture();
    return true;
}
}  // namespace DrawPictureBox
