#include "seismic/draw/LivePlot.h"

#include "canvas/CanvasLayouts.h"
#include "canvas/DrawPictureBox.h"
#include "seismic/Seismogram.h"
#include "seismic/draw/DrawSismograms.h"

namespace DrawSismograms {
namespace {
constexpr int32_t kBlack = 0;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kGrey = 0x949494;  // RGB(148, 148, 148)
constexpr float kPlotWidth = 7;
constexpr float kFrameEdge = 1.15f;
}  // namespace

void attachLivePlot(QPaintDevice& picture) {
    gPlot.picture = &picture;
    const float W = static_cast<float>(picture.width()) * 1440.0f / static_cast<float>(picture.logicalDpiX());
    const float H = static_cast<float>(picture.height()) * 1440.0f / static_cast<float>(picture.logicalDpiY());
    DrawPictureBox::applyCanvas(DrawPictureBox::seismogramStripCanvas(W, H));
    gSeisForeColor = kBlack;
    gSeisBackColor = kWhite;
    DMTGlobal::gSeisTracesOnly = false;
    DMTGlobal::gSeisShowCorrelated = false;
}

void setLiveSeismogram(const cls_SEISMOGRAM& s) {
    gPlot.seismogram = &s;
    gPlot.timeStart = s.minTr();
    gPlot.timeEnd = s.maxTr() / 1000;
    gPlot.sampleTime = s.sngTcamp() / 1000;
    gPlot.delay2 = s.sngDelayCh2 / 1000;
}

void setLiveScale(float amplitude, float mVPerCount) {
    gPlot.amplitudeMax = amplitude;
    gPlot.amplitudeMin = -amplitude;
    const float span = gPlot.timeEnd - gPlot.timeStart;
    gPlot.scaleX = span > 0 ? kPlotWidth / span : 0;
    gPlot.scaleY = amplitude > 0 ? 2.3f * mVPerCount / (gPlot.amplitudeMax - gPlot.amplitudeMin) : 0;
}

void drawLiveFrame() {
    if (!gPlot.picture || !DrawPictureBox::attachPicture(*gPlot.picture)) return;
    DrawPictureBox::setColors(gSeisForeColor, gSeisBackColor);
    DrawPictureBox::setPenColor(gSeisForeColor);
    DrawPictureBox::drawBox(0, kFrameEdge, kPlotWidth, -kFrameEdge, 1);
    DrawPictureBox::drawLine(0, 0, kPlotWidth, 0, 1, 0);
    if (gPlot.timeEnd > gPlot.timeStart) drawSeismogramAxes();
}

void setLiveTraceStyle(int16_t waveType, const std::string& mode) {
    if (mode != "DEFAULT") {
        gSeisColor[0] = gSeisColor[1] = kGrey;
        gSeisLineWidth[0] = gSeisLineWidth[1] = 0.5f;
        return;
    }
    if (waveType == 0) {
        gSeisColor[0] = 0xFF0000;  // blue
        gSeisColor[1] = 0x0000FF;  // red
    } else if (waveType == 1) {
        gSeisColor[0] = 0x800000;  // navy
        gSeisColor[1] = 0xFF00FF;  // magenta
    }
    gSeisLineWidth[0] = gSeisLineWidth[1] = 1;
}

void setLiveTraceData(const std::vector<float>& samples1, float mean1, const std::vector<float>& samples2,
                      float mean2) {
    gPlot.trace1 = samples1;
    gPlot.trace2 = samples2;
    gPlot.traceOffset1 = mean1;
    gPlot.traceOffset2 = mean2;
}

void drawLiveTrace(int16_t receiver) {
    if (receiver != 1 && receiver != 2) return;
    const size_t k = static_cast<size_t>(receiver - 1);
    const std::vector<float>& s = receiver == 1 ? gPlot.trace1 : gPlot.trace2;
    const float offset = receiver == 1 ? gPlot.traceOffset1 : gPlot.traceOffset2;
    const float shift = receiver == 1 ? 0.0f : gPlot.delay2;
    DrawPictureBox::setPenColor(gSeisColor[k]);
    for (size_t i = 1; i < s.size(); ++i) {
        const float t1 = static_cast<float>(i - 1) * gPlot.sampleTime + shift;
        const float t2 = static_cast<float>(i) * gPlot.sampleTime + shift;
        DrawPictureBox::drawLine(t1 * gPlot.scaleX, (offset - s[i - 1]) * gPlot.scaleY, t2 * gPlot.scaleX,
                                 (offset - s[i]) * gPlot.scaleY, gSeisLineWidth[k], 0);
    }
}
}  // namespace DrawSismograms
