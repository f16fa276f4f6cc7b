#pragma once
// The page each plot of the system describes to the drawing layer: margins,
// plot area, alignment, pen width factor and colours, from the picture's outer
// width W and height H in twips. A plot puts these in its canvas (apply) and
// then attaches its picture.
#include <cstdint>

#include "canvas/DrawPictureBox.h"

namespace DrawPictureBox {
struct PageCanvas {
    CanvasLayout layout;
    float lineWidthFactor = 1;
    int32_t fore = 0;         // rectangles and texts
    int32_t back = 16777215;  // background
    int32_t pen = 0;          // lines and points
};

// The results page (graph windows and report graphs) in cm: 26.5 x 18, in the
// page options' colours.
PageCanvas resultsPageCanvas(float W, float H, int32_t fore, int32_t back);
// A seismogram strip (seismic windows, live acquisition plot) in cm: 7 x 2.3.
PageCanvas seismogramStripCanvas(float W, float H);
// The stacked traces of a pseudo-interval test and the trace detail page, in twips.
PageCanvas stackedTracesCanvas(float W, float H);
PageCanvas traceDetailCanvas(float W, float H);
// The inclination profile (equal scales both ways) and indicator, on light grey.
PageCanvas inclinationProfileCanvas(float W, float H);
PageCanvas inclinationIndicatorCanvas(float W, float H);
// The dissipation graph: 100 units wide.
PageCanvas dissipationCanvas(float W, float H);

// Puts the page in the canvas's layout and pen width factor; the colours are
// set with setColors and setPenColor once the picture is attached.
void applyCanvas(Canvas& canvas, const PageCanvas& page);
}  // namespace DrawPictureBox
