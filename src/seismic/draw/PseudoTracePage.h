#pragma once
// The trace page of a pseudo-interval test: for one receiver, one row per
// depth item that has selected traces, holding the stack of those traces
// (filtered with the receiver's filter and cut to its time window), a mark at
// the item's arrival time and the item's depth Z and arrival T* in the label
// column on the left; a time axis in ms along the top and bottom. The page
// works in twips: one world unit is one twip of the picture. The
// pseudo-interval window draws it on screen, the report writes it into
// report pictures, on any paint device.
//
// The trace details page draws one item's stacked trace A(t) with its first
// and second derivatives A'(t) and A''(t) in three bands, from the shared
// trace store (DMTGlobal::gTraceStats) as the picking left it.
#include <QPaintDevice>
#include <cstdint>
#include <string>
#include <vector>

#include "canvas/DrawPictureBox.h"

class cls_VPseudo;

namespace DMTGlobal {
// Rows per trace page on screen and in the report; a page of more rows than
// the screen's uses the smaller lettering of the report.
extern int16_t gPseudoTracesScreen;  // 15
extern int16_t gPseudoTracesReport;  // 30
// The defaults of the page settings.
void initPseudoPageSettings();
}  // namespace DMTGlobal

namespace DrawSismograms {
// What a trace page drawn tells its caller (to find the item under the mouse).
struct TracePageDrawn {
    // For each row (entry r - 1 for row r), the position (1-based) of its item
    // among the receiver's items; 0 for rows not drawn.
    std::vector<int16_t> plotMap;
    DrawPictureBox::CanvasLayout layout;
    DrawPictureBox::CanvasMapping mapping;
};

// Draws the page of receiver canale (1 or 2) from the item at position
// `first` (1-based), rowsPerPage rows; the traces are filtered with the
// receiver's filter (raw for no filter). Painting on the picture has ended
// when it returns. Stacking a row reads the item's files and gives the item
// their source distance.
TracePageDrawn drawPseudoInterval(cls_VPseudo& test, int16_t canale, QPaintDevice& picture, int16_t first,
                                  int16_t rowsPerPage);

// The ticks of a time axis of the trace pages: about one division for every
// 3000 twips of picture width beyond 7500 plus 6, a round step (us), the label
// pattern of the milliseconds and the tick times from the first multiple of
// the step at or after tmin up to tmax. No step (0) and no ticks when the step
// would be under 1 us.
struct TimeTicks {
    int16_t divisions = 0;
    float step = 0;
    std::string pattern;
    std::vector<float> times;
};
TimeTicks timeAxisTicks(float tmin, float tmax, float pictureWidth);

// What the trace details page shows of the item.
struct TraceDetailView {
    int16_t channel = 1;       // receiver: colours, and the delay of receiver 2
    float tmin = 0, tmax = 0;  // time window (us)
    float scaleA = 1;          // amplitude scale: 1 fills 0.9 of a band, smaller enlarges
    float arrival = 0;         // us; 0 = not picked
    float delayCh2 = 0;        // sampling delay of receiver 2 (us), added to its curves
};
// Draws the frame, the time axis, the three bands with their titles, the
// arrival line and the curves of the trace store on the picture; painting on
// it has ended. The picture's transform is returned for the caller (to turn a
// mouse position into a time).
DrawPictureBox::CanvasMapping drawTraceDetails(QPaintDevice& picture, const TraceDetailView& view);
}  // namespace DrawSismograms
