/*
 * Turns one record into a strip plot: setup picks the traces of the chosen view, derives the
 * scales and draws frame and axes, then the trace and window steps draw over them. The steps share
 * a PlotState holding times in ms and samples in counts, which the two scales turn into
 * centimetres only at the moment of drawing. Setup has to run first, as it fills that state and
 * attaches the canvas. An empty first trace is the sign for the later steps to draw nothing.
 */
#include "seismic/draw/DrawSismograms.h"

#include <algorithm>
#include <string>

#include "base/NumberText.h"
#include "base/SignificantDigits.h"
#include "base/NiceScales.h"
#include "canvas/CanvasLayouts.h"
#include "canvas/DrawPictureBox.h"
#include "seismic/Seismogram.h"

namespace DrawSismograms {
namespace {
// Blue is the high byte and red the low one, the reverse of the usual web order.
constexpr int32_t kBlue = 0xFF0000;
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kNavy = 0x800000;
constexpr int32_t kMagenta = 0xFF00FF;
constexpr int32_t kBlack = 0;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kBold = 600;

// The frame in world cm: x from 0 to 7, y from -1.15 (top) to 1.15 (bottom).
constexpr float kPlotWidth = 7;
// Half the frame's height of 2.3 cm, measured from the zero line in the middle.
constexpr float kFrameEdge = 1.15f;
// Ticks reach inwards from 1.15 to 1.02 cm, just short of the 1 cm at which the scale puts the
// record's peak.
constexpr float kTickEnd = 1.02f;
constexpr float kTimeLabelY = 0.90f;
constexpr float kLabelHeight = 0.28f;
constexpr float kTextRatio = 2.9f;
// Time divisions assumed when the font of the time labels is sized.
constexpr int16_t kTimeDivisions = 8;

// Takes ms and counts. Since y grows downwards, callers pass the zero level minus the sample, so
// that a positive swing points up.
void drawSegment(DrawPictureBox::Canvas& cv, const PlotState& plot, float t1, float y1, float t2, float y2,
                 float width) {
    cv.drawLine(t1 * plot.scaleX, y1 * plot.scaleY, t2 * plot.scaleX, y2 * plot.scaleY, width, 0);
}

// Receiver 1 lies inside the time window; it is drawn sample to sample.
void drawReceiver1(DrawPictureBox::Canvas& cv, const PlotState& plot) {
    cv.setPenColor(plot.color[0]);
    const std::vector<float>& s = plot.trace1;
    for (size_t i = 1; i < s.size(); ++i) {
        const float t1 = static_cast<float>(i - 1) * plot.sampleTime;
        const float t2 = static_cast<float>(i) * plot.sampleTime;
        drawSegment(cv, plot, t1, plot.traceOffset1 - s[i - 1], t2, plot.traceOffset1 - s[i],
                    plot.lineWidth[0]);
    }
}

// Receiver 2 shifted by `shift` ms and clipped to the time window: a segment
// that crosses an edge is cut there, the cut point interpolated on it.
void drawReceiver2(DrawPictureBox::Canvas& cv, const PlotState& plot, float shift) {
    cv.setPenColor(plot.color[1]);
    const std::vector<float>& s = plot.trace2;
    const float end = plot.timeEnd, dt = plot.sampleTime;
    for (size_t i = 1; i < s.size(); ++i) {
        float t1 = static_cast<float>(i - 1) * dt + shift;
        const float t2 = static_cast<float>(i) * dt + shift;
        float y1 = plot.traceOffset2 - s[i - 1];
        float y2 = plot.traceOffset2 - s[i];
        // A segment wholly outside the window, or only touching its edge, is dropped before any
        // cutting.
        if (t2 <= 0 || t1 >= end) continue;
        if (t1 < 0) {
            // t1 is negative here, so the subtraction moves y1 towards y2. With dt 0.2, t1 -0.05,
            // y1 0 and y2 8, the cut point at time 0 gets y = 2.
            y1 = y1 - (y2 - y1) * t1 / dt;
            t1 = 0;
        }
        if (t2 > end) {
            // For a segment that starts inside the window at 99.9 with dt 0.2, end 100, y1 0 and
            // y2 8, the cut falls halfway and y2 becomes 4.
            y2 = y1 + (end - t1) * (y2 - y1) / dt;
            drawSegment(cv, plot, t1, y1, end, y2, plot.lineWidth[1]);
            continue;
        }
        drawSegment(cv, plot, t1, y1, t2, y2, plot.lineWidth[1]);
    }
}

void drawFrame(DrawPictureBox::Canvas& cv) {
    cv.drawBox(0, kFrameEdge, kPlotWidth, -kFrameEdge, 1);
    cv.drawLine(0, 0, kPlotWidth, 0, 1, 0);
}
}  // namespace

// The aligned view shows the traces without the window box. The returned state still points to the
// caller's picture and record, so those pointers hold only while both live.
PlotState drawSeismogram(QPaintDevice& picture, const cls_SEISMOGRAM& seismogram,
                         const DMTGlobal::SeismogramView& view) {
    DrawPictureBox::Canvas cv;
    PlotState plot;
    if (setupSeismogramPlot(cv, plot, picture, seismogram, view)) {
        if (view.tracesOnly) {
            drawAlignedTraces(cv, plot);
        } else {
            drawTraces(cv, plot);
            drawWindowBox(cv, plot, view);
        }
    }
    // The picture is finished when the call returns: its image can be shown,
    // copied or stored.
    cv.releasePicture();
    return plot;
}

bool setupSeismogramPlot(DrawPictureBox::Canvas& cv, PlotState& plot, QPaintDevice& picture,
                         const cls_SEISMOGRAM& seismogram, const DMTGlobal::SeismogramView& view) {
    // The reset matters for a state that is used again: the correlated branch sets no trace
    // offsets and relies on them being 0.
    plot = PlotState();
    if (seismogram.intWaveType() == 0) {
        plot.color[0] = kBlue;
        plot.color[1] = kRed;
    } else {
        plot.color[0] = kNavy;
        plot.color[1] = kMagenta;
    }
    plot.picture = &picture;
    plot.seismogram = &seismogram;
    const cls_SEISMOGRAM& s = seismogram;
    float peak = 0;
    bool haveTraces = false;
    if (!view.processed) {
        plot.timeStart = s.minTr();
        plot.timeEnd = s.maxTr() / 1000;
        peak = s.maxmVr();
        plot.trace1 = s.vG1r();
        plot.trace2 = s.vG2r();
        plot.traceOffset1 = s.mediaG1r();
        plot.traceOffset2 = s.mediaG2r();
        haveTraces = true;
    } else if (!s.vG1f().empty() && s.vG1f().size() == s.vG2f().size()) {
        // The processed views need the filter's output; a record that was
        // never processed shows its frame alone.
        haveTraces = true;
        // The filtered and the correlated view share this peak, so switching between them keeps
        // the amplitude scale.
        peak = s.maxmVf();
        if (!view.correlated) {
            plot.timeStart = s.minTf();
            plot.timeEnd = s.maxTf() / 1000;
            plot.trace1 = s.vG1f();
            plot.trace2 = s.vG2f();
            plot.traceOffset1 = s.mediaG1f();
            plot.traceOffset2 = s.mediaG2f();
        } else {
            plot.timeStart = s.minTcc();
            plot.timeEnd = s.maxTcc() / 1000;
            plot.trace1 = s.vG1cc();
            plot.trace2 = s.vG2cc();
        }
    }
    // The floor keeps the range above zero for a flat record, as scaleY divides by it. The factor
    // 1.15 equals the frame's half height, so a peak of 2 mV gives limits of ±2.3 mV and is drawn
    // 1 cm from the zero line.
    plot.amplitudeMax = std::max(0.001f, peak) * 1.15f;
    plot.amplitudeMin = -plot.amplitudeMax;
    plot.delay2 = s.sngDelayCh2 / 1000;
    // Taking the measured delay off the shift lays receiver 2's wave over receiver 1's: a channel
    // delay of 5000 becomes 5 ms, and with a DeltaT of 4 the aligned shift is 1 ms.
    plot.alignedDelay2 = s.sngDelayCh2 / 1000 - s.DeltaT();
    plot.sampleTime = s.sngTcamp() / 1000;

    // Pixels become twips, 1440 to the inch: 800 pixels at 96 dpi give 12000.
    const float W = static_cast<float>(picture.width()) * 1440.0f / static_cast<float>(picture.logicalDpiX());
    const float H = static_cast<float>(picture.height()) * 1440.0f / static_cast<float>(picture.logicalDpiY());
    DrawPictureBox::applyCanvas(cv, DrawPictureBox::seismogramStripCanvas(W, H));
    const float span = plot.timeEnd - plot.timeStart;
    plot.scaleX = span > 0 ? kPlotWidth / span : 0;
    // Frame height over the mV range gives cm per mV; K4mV, the mV of one count, makes it cm per
    // count.
    plot.scaleY = 2.3f * s.K4mV() / (plot.amplitudeMax - plot.amplitudeMin);
    if (!cv.attachPicture(picture)) return false;
    cv.setColors(kBlack, kWhite);
    cv.setPenColor(kBlack);
    drawFrame(cv);
    const bool drawable = haveTraces && !plot.trace1.empty() && plot.sampleTime > 0 && span > 0;
    if (!drawable) {
        // Cleared so that a trace or window step called later on this state returns at once
        // instead of drawing with a zero scale or sample time.
        plot.trace1.clear();
        plot.trace2.clear();
        return false;
    }
    drawSeismogramAxes(cv, plot);
    return true;
}

void drawSeismogramAxes(DrawPictureBox::Canvas& cv, const PlotState& plot) {
    cv.setPenColor(kBlack);

    // The time that one centimetre of the frame covers, turned into a round step. Below 1 ms the
    // labels change to microseconds, so that 0.5 ms reads 500 and needs no decimals.
    const float step = DMTGlobal::niceScaleUp12345(plot.timeEnd / kPlotWidth);
    const bool inMs = step >= 1;
    const float factor = inMs ? 1.0f : 0.001f;
    const std::string timeUnit = inMs ? "[ms]" : "[\xC2\xB5s]";
    // One font serves all time labels, sized on the number at the eighth division: with a step of
    // 10 ms that is 80.
    cv.fitTextToBox(Global::formatNumber(static_cast<float>(kTimeDivisions) * step / factor, "0"),
                    kLabelHeight, kPlotWidth / 3, false, true, 0, 0, "c", kTextRatio, kBold);
    // Starting at 1 and stopping before timeEnd leaves both frame edges without a label: 100 ms in
    // steps of 20 gives 20 to 80. The step must be positive for the loop to end.
    for (int i = 1; step * static_cast<float>(i) < plot.timeEnd; ++i) {
        const float t = step * static_cast<float>(i);
        const float x = t * plot.scaleX;
        cv.drawLine(x, -kFrameEdge, x, -kTickEnd, 1, 0);
        cv.drawLine(x, kFrameEdge, x, kTickEnd, 1, 0);
        const std::string label = Global::formatNumber(t / factor, "0");
        cv.drawText(label, x, -kTimeLabelY, true, "c", kBold);
        cv.drawText(label, x, kTimeLabelY, true, "c", kBold);
    }

    // The limit at the frame's edge, not the record's peak, is what gets labelled. A peak of 0.4
    // mV gives a limit of 0.46, shown as 460 with the unit in microvolts.
    float A = Global::roundSignificant2(plot.amplitudeMax);
    std::string amplitudeUnit = "[mV]";
    if (A < 1) {
        A *= 1000;
        amplitudeUnit = "[\xC2\xB5V]";
    }
    const float unitHeight = kLabelHeight * 0.95f;
    const float labelX = -0.1f;
    // The amplitude labels and their unit stand in the left margin, right of
    // the picture's edge, however much taller than wide the picture is drawn:
    // their fonts fit the margin as well.
    const float margin = cv.layout.marginLeft + labelX;
    cv.fitTextToBox(amplitudeUnit, unitHeight, std::min(kPlotWidth / 3, margin), false, true, 0, 0, "r", kTextRatio,
                    kBold);
    // Moved in from the edge by nearly half a label height, so that the vertically centred text
    // stays level with the inside of the frame.
    cv.drawText(Global::formatNumber(A, "0.#"), labelX, -(kFrameEdge - kLabelHeight * 0.45f), true, "r",
                kBold);
    cv.drawText(Global::formatNumber(-A, "0.#"), labelX, kFrameEdge - kLabelHeight * 0.45f, true, "r", kBold);
    cv.drawText("0", labelX, 0, true, "r", kBold);

    // The units get a font of their own, limited to the width of one time division as well as to
    // the margin, because the time unit stands inside the frame before the first division.
    cv.fitTextToBox(amplitudeUnit, unitHeight, std::min(plot.scaleX * step, margin), false, true, 0, 0, "l",
                    kTextRatio, kBold);
    cv.drawText(timeUnit, 0.1f, 0.88f, true, "l", kBold);
    cv.drawText(amplitudeUnit, labelX, kLabelHeight * 1.4f - kFrameEdge, true, "r", kBold);
}

void drawTraces(DrawPictureBox::Canvas& cv, const PlotState& plot) {
    if (plot.trace1.empty()) return;
    drawReceiver1(cv, plot);
    drawReceiver2(cv, plot, plot.delay2);
}

// Differs from drawTraces only in receiver 2's shift; receiver 1 stays in place as the reference.
void drawAlignedTraces(DrawPictureBox::Canvas& cv, const PlotState& plot) {
    if (plot.trace1.empty()) return;
    drawReceiver1(cv, plot);
    drawReceiver2(cv, plot, plot.alignedDelay2);
}

void drawWindowBox(DrawPictureBox::Canvas& cv, const PlotState& plot, const DMTGlobal::SeismogramView& view) {
    const cls_SEISMOGRAM* s = plot.seismogram;
    if (s == nullptr || plot.trace1.empty()) return;
    // The box belongs to the processed views alone, and only to a record whose cut code is 2 or
    // more.
    if (s->intTypeTrig == 2 || !view.processed || s->elab_cutCode < 2 || !view.window) return;
    // Window limits are sample indices on receiver 1's unshifted time axis: index 100 at 0.2 ms
    // and 0.07 cm per ms lies at 1.4 cm.
    const float x1 = static_cast<float>(s->iEP1()) * plot.sampleTime * plot.scaleX;
    const float x2 = static_cast<float>(s->iEP2()) * plot.sampleTime * plot.scaleX;
    // Negated because y grows downwards, which puts the largest value at the top. No trace offset
    // is applied, so the heights count from the zero line.
    const float yTop = -s->maxGf() * plot.scaleY;
    const float yBottom = -s->minGf() * plot.scaleY;
    cv.setPenColor(kBlack);
    cv.drawDottedLine(x1, yBottom, x1, yTop);
    cv.drawDottedLine(x2, yBottom, x2, yTop);
    cv.drawDottedLine(x1, yTop, x2, yTop);
    cv.drawDottedLine(x1, yBottom, x2, yBottom);
}
}  // namespace DrawSismograms
