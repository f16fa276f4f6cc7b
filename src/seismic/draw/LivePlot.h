#pragma once
// The live acquisition plot of the pseudo-interval acquisition window: the
// frame, scales and labels of the seismogram plot, with the amplitude range
// chosen by the caller and any number of receiver traces drawn over it, each
// from its own samples, sampling interval and receiver-2 delay. It shares the
// plot state of the seismogram plot (DrawSismograms::gPlot).
//
// Order of the calls: attachLivePlot, setLiveSeismogram, setLiveScale,
// drawLiveFrame, then for each trace setLiveTraceStyle, setLiveTraceData
// (and setLiveSeismogram again for a record of another time base) and
// drawLiveTrace; the caller releases the picture at the end
// (DrawPictureBox::releasePicture).
#include <QPaintDevice>
#include <cstdint>
#include <string>
#include <vector>

class cls_SEISMOGRAM;

namespace DrawSismograms {
// Makes the picture the live plot's target with the seismogram strip's layout
// and line widths, black on white; raw-trace view (no aligned, no correlated
// traces). Draws nothing.
void attachLivePlot(QPaintDevice& picture);
// The record's time base: its whole raw time axis (ms), its sampling interval
// and its receiver-2 delay.
void setLiveSeismogram(const cls_SEISMOGRAM& seismogram);
// The frame's edges stand for +/- amplitude (mV); mVPerCount converts the
// samples. An amplitude or a time axis of no size draws the traces flat.
void setLiveScale(float amplitude, float mVPerCount);
// Clears the picture and draws the frame, the zero line, the time and
// amplitude scales and their labels.
void drawLiveFrame();
// "DEFAULT": the receivers' colours of the wave type, width 1; any other text
// both receivers grey, width 0.5.
void setLiveTraceStyle(int16_t waveType, const std::string& mode);
// The samples of both receivers and their zero levels (counts).
void setLiveTraceData(const std::vector<float>& samples1, float mean1, const std::vector<float>& samples2,
                      float mean2);
// The trace of receiver 1 or 2 (receiver 2 shifted by its delay and not cut at
// the frame's edge); any other number draws nothing.
void drawLiveTrace(int16_t receiver);
}  // namespace DrawSismograms
