#pragma once
// The live acquisition plot of the pseudo-interval acquisition window: the
// frame, scales and labels of the seismogram plot, with the amplitude range
// chosen by the caller and any number of receiver traces drawn over it, each
// from its own samples, sampling interval and receiver-2 delay. It keeps the
// plot state of the seismogram plot (DrawSismograms::PlotState) and a canvas
// of its own.
//
// Order of the calls: make the plot on its picture, setSeismogram, setScale,
// drawFrame, then for each trace setTraceStyle, setTraceData (and
// setSeismogram again for a record of another time base) and drawTrace; the
// picture is released with canvas().releasePicture() or at the plot's end.
#include <QPaintDevice>
#include <cstdint>
#include <string>
#include <vector>

#include "canvas/DrawPictureBox.h"
#include "seismic/draw/DrawSismograms.h"

class cls_SEISMOGRAM;

namespace DrawSismograms {
class LivePlot {
public:
    // The picture as the plot's target with the seismogram strip's layout and
    // line widths, black on white; raw-trace view. Draws nothing.
    explicit LivePlot(QPaintDevice& picture);

    // The record's time base: its whole raw time axis (ms), its sampling
    // interval and its receiver-2 delay.
    void setSeismogram(const cls_SEISMOGRAM& seismogram);
    // The frame's edges stand for +/- amplitude (mV); mVPerCount converts the
    // samples. An amplitude or a time axis of no size draws the traces flat.
    void setScale(float amplitude, float mVPerCount);
    // Clears the picture and draws the frame, the zero line, the time and
    // amplitude scales and their labels.
    void drawFrame();
    // "DEFAULT": the receivers' colours of the wave type, width 1; any other
    // text both receivers grey, width 0.5.
    void setTraceStyle(int16_t waveType, const std::string& mode);
    // The samples of both receivers and their zero levels (counts).
    void setTraceData(const std::vector<float>& samples1, float mean1, const std::vector<float>& samples2,
                      float mean2);
    // The trace of receiver 1 or 2 (receiver 2 shifted by its delay and not
    // cut at the frame's edge); any other number draws nothing.
    void drawTrace(int16_t receiver);

    const PlotState& state() const { return plot_; }
    DrawPictureBox::Canvas& canvas() { return cv_; }

private:
    DrawPictureBox::Canvas cv_;
    PlotState plot_;
};
}  // namespace DrawSismograms
