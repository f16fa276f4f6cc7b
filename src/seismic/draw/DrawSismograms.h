#pragma once
// The seismogram plot: one two-receiver blow drawn as a strip 7.9 cm wide and
// 2.5 cm high stretched over the whole picture, the two traces against time in
// a 7 x 2.3 cm frame with a time scale on the top and bottom edges and an
// amplitude scale on the left. Windows, the clipboard and report pictures all
// draw through it, on any paint device.
//
// What is drawn follows the view (SeismogramView) the caller passes; the
// processed views need what evalV left in the record.
#include <QPaintDevice>
#include <cstdint>
#include <vector>

#include "canvas/DrawPictureBox.h"
#include "seismic/SeismogramView.h"

class cls_SEISMOGRAM;

namespace DrawSismograms {
// The plot being drawn; the live acquisition plot fills and uses the same.
struct PlotState {
    QPaintDevice* picture = nullptr;
    // Colours (0x00BBGGRR) and widths of the traces of receiver 1 and 2, from
    // the record's wave type.
    int32_t color[2] = {0xFF0000, 0x0000FF};
    float lineWidth[2] = {1, 1};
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

// Draws the whole plot on the picture from a cleared surface and ends painting
// on it. A record without samples or without a positive time axis draws the
// frame alone. The plot's state is returned for the caller to look at.
PlotState drawSeismogram(QPaintDevice& picture, const cls_SEISMOGRAM& seismogram,
                         const DMTGlobal::SeismogramView& view);

// The steps of a plot, in the order drawSeismogram runs them, on the plot's
// canvas and state. setup returns false when there is nothing to draw beyond
// the frame.
bool setupSeismogramPlot(DrawPictureBox::Canvas& cv, PlotState& plot, QPaintDevice& picture,
                         const cls_SEISMOGRAM& seismogram, const DMTGlobal::SeismogramView& view);
void drawSeismogramAxes(DrawPictureBox::Canvas& cv, const PlotState& plot);
void drawTraces(DrawPictureBox::Canvas& cv, const PlotState& plot);
void drawAlignedTraces(DrawPictureBox::Canvas& cv, const PlotState& plot);
void drawWindowBox(DrawPictureBox::Canvas& cv, const PlotState& plot, const DMTGlobal::SeismogramView& view);
}  // namespace DrawSismograms
