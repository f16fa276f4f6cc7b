/*
 * Draws one seismogram plot in stages on a picture: a frame with axes, then receiver traces laid
 * over it one call at a time. The setters only fill the shared plot state, and the draw calls read
 * it through one attached canvas. The scale is worked out from the time limits already stored, so
 * the record comes before the scale, and the frame before the traces.
 */
#include "seismic/draw/LivePlot.h"

#include "canvas/CanvasLayouts.h"
#include "seismic/Seismogram.h"

namespace DrawSismograms {
namespace {
constexpr int32_t kBlack = 0;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kGrey = 0x949494;  // RGB(148, 148, 148)
constexpr float kPlotWidth = 7;
constexpr float kFrameEdge = 1.15f;
}  // namespace

LivePlot::LivePlot(QPaintDevice& picture) {
    plot_.picture = &picture;
    // Pixels become twips, 1440 to the inch: 600 pixels at 96 dpi give 9000.
    const float W = static_cast<float>(picture.width()) * 1440.0f / static_cast<float>(picture.logicalDpiX());
    const float H = static_cast<float>(picture.height()) * 1440.0f / static_cast<float>(picture.logicalDpiY());
    DrawPictureBox::applyCanvas(cv_, DrawPictureBox::seismogramStripCanvas(W, H));
}

void LivePlot::setSeismogram(const cls_SEISMOGRAM& s) {
    // Only the address is kept, so the record must outlive its use through the plot state.
    plot_.seismogram = &s;
    plot_.timeStart = s.minTr();
    plot_.timeEnd = s.maxTr() / 1000;
    plot_.sampleTime = s.sngTcamp() / 1000;
    plot_.delay2 = s.sngDelayCh2 / 1000;
}

void LivePlot::setScale(float amplitude, float mVPerCount) {
    plot_.amplitudeMax = amplitude;
    plot_.amplitudeMin = -amplitude;
    const float span = plot_.timeEnd - plot_.timeStart;
    // A later setSeismogram leaves this scale alone, so a record of another time base is still
    // drawn on the frame's axis.
    plot_.scaleX = span > 0 ? kPlotWidth / span : 0;
    // 2.3 is the frame's height, twice 1.15. With amplitude 50 and 0.5 mV per count the scale is
    // 0.0115, so 100 counts (50 mV) reach 1.15, the frame's edge.
    plot_.scaleY = amplitude > 0 ? 2.3f * mVPerCount / (plot_.amplitudeMax - plot_.amplitudeMin) : 0;
}

void LivePlot::drawFrame() {
    if (!plot_.picture || !cv_.attachPicture(*plot_.picture)) return;
    cv_.setColors(kBlack, kWhite);
    cv_.setPenColor(kBlack);
    cv_.drawBox(0, kFrameEdge, kPlotWidth, -kFrameEdge, 1);
    cv_.drawLine(0, 0, kPlotWidth, 0, 1, 0);
    if (plot_.timeEnd > plot_.timeStart) drawSeismogramAxes(cv_, plot_);
}

void LivePlot::setTraceStyle(int16_t waveType, const std::string& mode) {
    if (mode != "DEFAULT") {
        plot_.color[0] = plot_.color[1] = kGrey;
        plot_.lineWidth[0] = plot_.lineWidth[1] = 0.5f;
        return;
    }
    if (waveType == 0) {
        plot_.color[0] = 0xFF0000;  // blue
        plot_.color[1] = 0x0000FF;  // red
    } else if (waveType == 1) {
        plot_.color[0] = 0x800000;  // navy
        plot_.color[1] = 0xFF00FF;  // magenta
    }
    plot_.lineWidth[0] = plot_.lineWidth[1] = 1;
}

void LivePlot::setTraceData(const std::vector<float>& samples1, float mean1,
                            const std::vector<float>& samples2, float mean2) {
    plot_.trace1 = samples1;
    plot_.trace2 = samples2;
    plot_.traceOffset1 = mean1;
    plot_.traceOffset2 = mean2;
}

void LivePlot::drawTrace(int16_t receiver) {
    // Receiver numbers index the two-entry colour and width arrays below, so others must stop
    // here.
    if (receiver != 1 && receiver != 2) return;
    const size_t k = static_cast<size_t>(receiver - 1);
    const std::vector<float>& s = receiver == 1 ? plot_.trace1 : plot_.trace2;
    const float offset = receiver == 1 ? plot_.traceOffset1 : plot_.traceOffset2;
    const float shift = receiver == 1 ? 0.0f : plot_.delay2;
    cv_.setPenColor(plot_.color[k]);
    // Starting at 1 pairs each sample with the one before it; an empty or one-sample trace draws
    // nothing.
    for (size_t i = 1; i < s.size(); ++i) {
        const float t1 = static_cast<float>(i - 1) * plot_.sampleTime + shift;
        const float t2 = static_cast<float>(i) * plot_.sampleTime + shift;
        cv_.drawLine(t1 * plot_.scaleX, (offset - s[i - 1]) * plot_.scaleY, t2 * plot_.scaleX,
                     (offset - s[i]) * plot_.scaleY, plot_.lineWidth[k], 0);
    }
}
}  // namespace DrawSismograms
