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
// A page is read first (the test's settings and the items' trace files, with
// the reports of files that cannot be read), then drawn from what was read
// alone: the drawing reads no file, shows no message and takes nothing that
// may change meanwhile, so the report draws its pages on other threads.
//
// The trace details page draws one item's stacked trace A(t) with its first
// and second derivatives A'(t) and A''(t) in three bands, from the shared
// trace store (DMTGlobal::gTraceStats) as the picking left it.
#include <QPaintDevice>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "canvas/DrawPictureBox.h"
#include "seismic/Seismogram.h"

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

// What one trace page shows, as read: the drawing needs nothing else.
struct TracePage {
    int16_t canale = 1;        // receiver: colours, trace and delay of receiver 2
    float tmin = 0, tmax = 0;  // time window (us)
    float scaleA = 1;          // amplitude scale: 1 fills 0.9 of a row, smaller enlarges
    int16_t filterCode = 6;    // the receiver's filter; 6 shows the raw traces
    int16_t cutFrequency = 0;  // Hz
    int16_t rowsPerPage = 0;
    bool smallLettering = false;           // more rows than the screen's page: the report's lettering
    std::string depthTitle, arrivalTitle;  // over the label column
    size_t positions = 0;                  // item positions the page covers, each an entry of the row map
    // A row drawn: an item with selected traces.
    struct Row {
        int16_t position = 0;  // of the item among the receiver's items (1-based)
        float Z = 0;           // m
        float tArrival = 0;    // us; 0 = not picked
        // The stack of the item's selected traces as read, unfiltered; none
        // when no selected file could be read.
        std::optional<cls_SEISMOGRAM> stack;
    };
    std::vector<Row> rows;
};

// Reads the page of receiver canale (1 or 2) from the item at position
// `first` (1-based), rowsPerPage rows: the receiver's settings and, for each
// item with selected traces, the stack of its files. Files that cannot be
// read are reported as they are met, row by row; the test is not changed.
TracePage readTracePage(const cls_VPseudo& test, int16_t canale, int16_t first, int16_t rowsPerPage);

// Draws the page on the picture; each row's stack is filtered with the
// page's filter on a copy of its own. Painting on the picture has ended when
// it returns. Safe on any thread, several pages at a time.
TracePageDrawn drawTracePage(const TracePage& page, QPaintDevice& picture);

// Reads the page and draws it: the pseudo-interval window's page.
TracePageDrawn drawPseudoInterval(const cls_VPseudo& test, int16_t canale, QPaintDevice& picture,
                                  int16_t first, int16_t rowsPerPage);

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
