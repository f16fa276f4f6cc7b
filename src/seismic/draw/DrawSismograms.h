#pragma once
// The seismogram plot: one two-receiver blow drawn as a strip 7.9 cm wide and
// 2.5 cm high stretched over the whole picture, the two traces against time in
// a 7 x 2.3 cm frame with a time scale on the top and bottom edges and an
// amplitude scale on the left. Windows, the clipboard and report pictures all
// draw through it, on any paint device.
//
// What is drawn follows the four view flags, which every caller sets right
// before it draws:
//   gSeisShowProcessed False: the raw traces over the recorded time axis;
//   gSeisShowProcessed True, gSeisShowCorrelated False: the filtered traces;
//   both True: the window core (filtered, centred, from the window start to
//     its end) over a time axis from 0 to its length;
//   gSeisTracesOnly True: receiver 2 moved back by the measured delay onto
//     receiver 1, without the window box;
//   gSeisShowWindow: allows the dotted box of the processing window.
// The processed views need what evalV left in the record.
#include <QPaintDevice>
#include <cstdint>
#include <vector>

class cls_SEISMOGRAM;

namespace DMTGlobal {
extern bool gSeisShowProcessed;   // default true
extern bool gSeisShowCorrelated;  // default false
extern bool gSeisShowWindow;      // default true
extern bool gSeisTracesOnly;      // default false
}  // namespace DMTGlobal

namespace DrawSismograms {
// Colours (0x00BBGGRR) and widths of the traces of receiver 1 and 2, set by
// every plot from the record's wave type.
extern int32_t gSeisColor[2];
extern float gSeisLineWidth[2];
extern int32_t gSeisBackColor;
extern int32_t gSeisForeColor;
// Time divisions assumed when the font of the time labels is sized.
extern int16_t gSeisTimeDivisions;

// The plot being drawn; the live acquisition plot fills and uses the same.
struct PlotState {
    QPaintDevice* picture = nullptr;
    const cls_SEISMOGRAM* seismogram = nullptr;
    float timeStart = 0;  // ms, always 0
    float timeEnd = 0;    // ms
    float amplitudeMax = 0, amplitudeMin = 0;  // mV, one scale for both receivers
    std::vector<float> trace1, trace2;         // ADC counts
    float traceOffset1 = 0, traceOffset2 = 0;  // zero level of each trace (counts)
    float sampleTime = 0;                      // ms
    float delay2 = 0;                          // ms, shift of receiver 2 in the raw and processed views
    float alignedDelay2 = 0;                   // ms, shift of receiver 2 in the aligned view
    float scaleX = 0;                          // cm per ms
    float scaleY = 0;                          // cm per count
};
extern PlotState gPlot;

// Draws the whole plot on the picture from a cleared surface and ends painting
// on it. A record without samples or without a positive time axis draws the
// frame alone.
void drawSeismogram(QPaintDevice& picture, const cls_SEISMOGRAM& seismogram);

// The steps of a plot, in the order drawSeismogram runs them. setup returns
// false when there is nothing to draw beyond the frame.
bool setupSeismogramPlot(QPaintDevice& picture, const cls_SEISMOGRAM& seismogram);
void drawSeismogramAxes();
void drawTraces();
void drawAlignedTraces();
void drawWindowBox();
}  // namespace DrawSismograms
