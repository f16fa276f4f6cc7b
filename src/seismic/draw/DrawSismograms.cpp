#include "seismic/draw/DrawSismograms.h"

#include <algorithm>
#include <string>

#include "base/NumberText.h"
#include "base/SignificantDigits.h"
#include "base/NiceScales.h"
#include "canvas/CanvasLayouts.h"
#include "canvas/DrawPictureBox.h"
#include "seismic/Seismogram.h"

namespace DMTGlobal {
bool gSeisShowProcessed = true;
bool gSeisShowCorrelated = false;
bool gSeisShowWindow = true;
bool gSeisTracesOnly = false;
}  // namespace DMTGlobal

namespace DrawSismograms {
namespace {
constexpr int32_t kBlue = 0xFF0000;
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kNavy = 0x800000;
constexpr int32_t kMagenta = 0xFF00FF;
constexpr int32_t kBlack = 0;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kBold = 600;

// The frame in world cm: x from 0 to 7, y from -1.15 (top) to 1.15 (bottom).
constexpr float kPlotWidth = 7;
constexpr float kFrameEdge = 1.15f;
constexpr float kTickEnd = 1.02f;
constexpr float kTimeLabelY = 0.90f;
constexpr float kLabelHeight = 0.28f;
constexpr float kTextRatio = 2.9f;

void drawSegment(float t1, float y1, float t2, float y2, float width) {
    DrawPictureBox::drawLine(t1 * gPlot.scaleX, y1 * gPlot.scaleY, t2 * gPlot.scaleX, y2 * gPlot.scaleY, width,
                             0);
}

// Receiver 1 lies inside the time window; it is drawn sample to sample.
void drawReceiver1() {
    DrawPictureBox::setPenColor(gSeisColor[0]);
    const std::vector<float>& s = gPlot.trace1;
    for (size_t i = 1; i < s.size(); ++i) {
        const float t1 = static_cast<float>(i - 1) * gPlot.sampleTime;
        const float t2 = static_cast<float>(i) * gPlot.sampleTime;
        drawSegment(t1, gPlot.traceOffset1 - s[i - 1], t2, gPlot.traceOffset1 - s[i], gSeisLineWidth[0]);
    }
}

// Receiver 2 shifted by `shift` ms and clipped to the time window: a segment
// that crosses an edge is cut there, the cut point interpolated on it.
void drawReceiver2(float shift) {
    DrawPictureBox::setPenColor(gSeisColor[1]);
    const std::vector<float>& s = gPlot.trace2;
    const float end = gPlot.timeEnd, dt = gPlot.sampleTime;
    for (size_t i = 1; i < s.size(); ++i) {
        float t1 = static_cast<float>(i - 1) * dt + shift;
        const float t2 = static_cast<float>(i) * dt + shift;
        float y1 = gPlot.traceOffset2 - s[i - 1];
        float y2 = gPlot.traceOffset2 - s[i];
        if (t2 <= 0 || t1 >= end) continue;
        if (t1 < 0) {
            y1 = y1 - (y2 - y1) * t1 / dt;
            t1 = 0;
        }
        if (t2 > end) {
            y2 = y1 + (end - t1) * (y2 - y1) / dt;
            drawSegment(t1, y1, end, y2, gSeisLineWidth[1]);
            continue;
        }
        drawSegment(t1, y1, t2, y2, gSeisLineWidth[1]);
    }
}

void drawFrame() {
    DrawPictureBox::drawBox(0, kFrameEdge, kPlotWidth, -kFrameEdge, 1);
    DrawPictureBox::drawLine(0, 0, kPlotWidth, 0, 1, 0);
}
}  // namespace

int32_t gSeisColor[2] = {kBlue, kRed};
float gSeisLineWidth[2] = {1, 1};
int32_t gSeisBackColor = kWhite;
int32_t gSeisForeColor = kBlack;
int16_t gSeisTimeDivisions = 8;
PlotState gPlot;

void drawSeismogram(QPaintDevice& picture, const cls_SEISMOGRAM& seismogram) {
    if (seismogram.intWaveType() == 0) {
        gSeisColor[0] = kBlue;
        gSeisColor[1] = kRed;
    } else {
        gSeisColor[0] = kNavy;
        gSeisColor[1] = kMagenta;
    }
    gSeisLineWidth[0] = gSeisLineWidth[1] = 1;
    if (setupSeismogramPlot(picture, seismogram)) {
        if (DMTGlobal::gSeisTracesOnly) {
            drawAlignedTraces();
        } else {
            drawTraces();
            drawWindowBox();
        }
    }
    // The picture is finished when the call returns: its image can be shown,
    // copied or stored.
    DrawPictureBox::releasePicture();
}

bool setupSeismogramPlot(QPaintDevice& picture, const cls_SEISMOGRAM& seismogram) {
    gPlot = PlotState();
    gPlot.picture = &picture;
    gPlot.seismogram = &seismogram;
    const cls_SEISMOGRAM& s = seismogram;
    float peak = 0;
    bool haveTraces = false;
    if (!DMTGlobal::gSeisShowProcessed) {
        gPlot.timeStart = s.minTr();
        gPlot.timeEnd = s.maxTr() / 1000;
        peak = s.maxmVr();
        gPlot.trace1 = s.vG1r();
        gPlot.trace2 = s.vG2r();
        gPlot.traceOffset1 = s.mediaG1r();
        gPlot.traceOffset2 = s.mediaG2r();
        haveTraces = true;
    } else if (!s.vG1f().empty() && s.vG1f().size() == s.vG2f().size()) {
        // The processed views need the filter's output; a record that was
        // never processed shows its frame alone.
        haveTraces = true;
        peak = s.maxmVf();
        if (!DMTGlobal::gSeisShowCorrelated) {
            gPlot.timeStart = s.minTf();
            gPlot.timeEnd = s.maxTf() / 1000;
            gPlot.trace1 = s.vG1f();
            gPlot.trace2 = s.vG2f();
            gPlot.traceOffset1 = s.mediaG1f();
            gPlot.traceOffset2 = s.mediaG2f();
        } else {
            gPlot.timeStart = s.minTcc();
            gPlot.timeEnd = s.maxTcc() / 1000;
            gPlot.trace1 = s.vG1cc();
            gPlot.trace2 = s.vG2cc();
        }
    }
    gPlot.amplitudeMax = std::max(0.001f, peak) * 1.15f;
    gPlot.amplitudeMin = -gPlot.amplitudeMax;
    gPlot.delay2 = s.sngDelayCh2 / 1000;
    gPlot.alignedDelay2 = s.sngDelayCh2 / 1000 - s.DeltaT();
    gPlot.sampleTime = s.sngTcamp() / 1000;

    const float W = static_cast<float>(picture.width()) * 1440.0f / static_cast<float>(picture.logicalDpiX());
    const float H = static_cast<float>(picture.height()) * 1440.0f / static_cast<float>(picture.logicalDpiY());
    DrawPictureBox::applyCanvas(DrawPictureBox::seismogramStripCanvas(W, H));
    const float span = gPlot.timeEnd - gPlot.timeStart;
    gPlot.scaleX = span > 0 ? kPlotWidth / span : 0;
    gPlot.scaleY = 2.3f * s.K4mV() / (gPlot.amplitudeMax - gPlot.amplitudeMin);
    if (!DrawPictureBox::attachPicture(picture)) return false;
    DrawPictureBox::setColors(gSeisForeColor, gSeisBackColor);
    DrawPictureBox::setPenColor(gSeisForeColor);
    drawFrame();
    const bool drawable = haveTraces && !gPlot.trace1.empty() && gPlot.sampleTime > 0 && span > 0;
    if (!drawable) {
        gPlot.trace1.clear();
        gPlot.trace2.clear();
        return false;
    }
    drawSeismogramAxes();
    return true;
}

void drawSeismogramAxes() {
    using DrawPictureBox::drawLine;
    using DrawPictureBox::drawText;
    using DrawPictureBox::fitTextToBox;
    DrawPictureBox::setPenColor(gSeisForeColor);

    const float step = DMTGlobal::niceScaleUp12345(gPlot.timeEnd / kPlotWidth);
    const bool inMs = step >= 1;
    const float factor = inMs ? 1.0f : 0.001f;
    const std::string timeUnit = inMs ? "[ms]" : "[\xC2\xB5s]";
    fitTextToBox(Global::formatNumber(static_cast<float>(gSeisTimeDivisions) * step / factor, "0"), kLabelHeight,
                 kPlotWidth / 3, false, true, 0, 0, "c", kTextRatio, kBold);
    for (int i = 1; step * static_cast<float>(i) < gPlot.timeEnd; ++i) {
        const float t = step * static_cast<float>(i);
        const float x = t * gPlot.scaleX;
        drawLine(x, -kFrameEdge, x, -kTickEnd, 1, 0);
        drawLine(x, kFrameEdge, x, kTickEnd, 1, 0);
        const std::string label = Global::formatNumber(t / factor, "0");
        drawText(label, x, -kTimeLabelY, true, "c", kBold);
        drawText(label, x, kTimeLabelY, true, "c", kBold);
    }

    float A = Global::roundSignificant2(gPlot.amplitudeMax);
    std::string amplitudeUnit = "[mV]";
    if (A < 1) {
        A *= 1000;
        amplitudeUnit = "[\xC2\xB5V]";
    }
    const float unitHeight = kLabelHeight * 0.95f;
    fitTextToBox(amplitudeUnit, unitHeight, kPlotWidth / 3, false, true, 0, 0, "r", kTextRatio, kBold);
    const float labelX = -0.1f;
    drawText(Global::formatNumber(A, "0.#"), labelX, -(kFrameEdge - kLabelHeight * 0.45f), true, "r", kBold);
    drawText(Global::formatNumber(-A, "0.#"), labelX, kFrameEdge - kLabelHeight * 0.45f, true, "r", kBold);
    drawText("0", labelX, 0, true, "r", kBold);

    fitTextToBox(amplitudeUnit, unitHeight, gPlot.scaleX * step, false, true, 0, 0, "l", kTextRatio, kBold);
    drawText(timeUnit, 0.1f, 0.88f, true, "l", kBold);
    drawText(amplitudeUnit, labelX, kLabelHeight * 1.4f - kFrameEdge, true, "r", kBold);
}

void drawTraces() {
    if (gPlot.trace1.empty()) return;
    drawReceiver1();
    drawReceiver2(gPlot.delay2);
}

void drawAlignedTraces() {
    if (gPlot.trace1.empty()) return;
    drawReceiver1();
    drawReceiver2(gPlot.alignedDelay2);
}

void drawWindowBox() {
    const cls_SEISMOGRAM* s = gPlot.seismogram;
    if (s == nullptr || gPlot.trace1.empty()) return;
    if (s->intTypeTrig == 2 || !DMTGlobal::gSeisShowProcessed || s->elab_cutCode < 2 ||
        !DMTGlobal::gSeisShowWindow)
        return;
    const float x1 = static_cast<float>(s->iEP1()) * gPlot.sampleTime * gPlot.scaleX;
    const float x2 = static_cast<float>(s->iEP2()) * gPlot.sampleTime * gPlot.scaleX;
    const float yTop = -s->maxGf() * gPlot.scaleY;
    const float yBottom = -s->minGf() * gPlot.scaleY;
    DrawPictureBox::setPenColor(kBlack);
    DrawPictureBox::drawDottedLine(x1, yBottom, x1, yTop);
    DrawPictureBox::drawDottedLine(x2, yBottom, x2, yTop);
    DrawPictureBox::drawDottedLine(x1, yTop, x2, yTop);
    DrawPictureBox::drawDottedLine(x1, yBottom, x2, yBottom);
}
}  // namespace DrawSismograms
