// The trace details page: the stacked trace of one depth item and its two
// derivatives in three bands over a common time axis. The plot area is the
// whole picture in twips, set inside margins for the titles and the labels.
#include <algorithm>
#include <cmath>

#include "base/NumberText.h"
#include "base/Strings.h"
#include "canvas/CanvasLayouts.h"
#include "canvas/DrawPictureBox.h"
#include "seismic/TraceCurve.h"
#include "seismic/draw/PseudoTracePage.h"
#include "seismic/draw/TracePageParts.h"

namespace DrawSismograms {
namespace {
using namespace DrawPictureBox;

using namespace pages;

// "Signal", "First derivative", "Second derivative"
constexpr int16_t kBandNames[3] = {5209, 5210, 5211};
constexpr const char* kBandCurves[3] = {": A(t)", ": A'(t)", ": A''(t)"};

// Measures shared by the drawing steps, filled in by drawTraceDetails before it calls them. A zero
// xs is the signal for those steps to skip whatever is placed by time.
struct Detail {
    float W = 0, H = 0;          // plot area = picture (twips)
    float left = 0, bottom = 0;  // margins
    float xs = 0;                // twips per us; 0 when the time window has no length
};

// The part of the segment inside [0, W] x [top, bottom], cut by linear
// interpolation; false when nothing of it is inside.
bool clip(float& x1, float& y1, float& x2, float& y2, float W, float top, float bottom) {
    // The segment is treated as start + u * (dx, dy) with u from 0 to 1, and each edge narrows the
    // range u0 to u1 that stays inside. From x = -10 to 30, the left edge gives u = -10 / -40 =
    // 0.25, so the kept part starts at x = 0.
    const double dx = double(x2) - x1, dy = double(y2) - y1;
    double u0 = 0, u1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {double(x1) - 0, W - double(x1), double(y1) - top, bottom - double(y1)};
    for (int k = 0; k < 4; ++k) {
        // The segment runs parallel to this edge: it is either wholly outside or not limited by
        // it, and dividing by p would fail.
        if (p[k] == 0) {
            if (q[k] < 0) return false;
            continue;
        }
        const double u = q[k] / p[k];
        // Negative p means the segment enters across this edge, which raises the start; positive p
        // means it leaves, which lowers the end.
        if (p[k] < 0)
            u0 = std::max(u0, u);
        else
            u1 = std::min(u1, u);
        if (u0 > u1) return false;
    }
    // Both new ends are computed before the arguments are overwritten, because the second end is
    // also measured from the old x1 and y1.
    const float nx1 = static_cast<float>(x1 + u0 * dx), ny1 = static_cast<float>(y1 + u0 * dy);
    const float nx2 = static_cast<float>(x1 + u1 * dx), ny2 = static_cast<float>(y1 + u1 * dy);
    x1 = nx1, y1 = ny1, x2 = nx2, y2 = ny2;
    return true;
}

void drawTimeAxis(DrawPictureBox::Canvas& cv, const Detail& d, const TraceDetailView& v) {
    const TimeTicks ticks = timeAxisTicks(v.tmin, v.tmax, d.W);
    // The step is 0 when a round step would be under 1 us; there are then no ticks to label.
    if (ticks.step == 0 || d.xs == 0) return;
    cv.setForeColor(kBlack);
    const float t0 = ticks.times.empty() ? v.tmin : ticks.times.front();
    // The lettering is fitted once, to the first label in ms, and used for the labels in the loop;
    // half a division of width keeps neighbours apart.
    cv.fitTextToBox(Global::formatNumber(t0 * 0.001f, ticks.pattern), 0.6f * cv.layout.marginTop,
                    0.5f * d.W / static_cast<float>(ticks.divisions), false, true, 0, 0, "c", 3, kBold);
    const float tick = 0.5f * d.bottom;
    for (const float t : ticks.times) {
        const float x = (t - v.tmin) * d.xs;
        const std::string label = Global::formatNumber(t * 0.001f, ticks.pattern);
        cv.drawText(label, x, -0.5f * d.bottom, true, "c", kBold);
        cv.drawText(label, x, d.H + 0.5f * d.bottom, true, "c", kBold);
        // Ticks exactly on the window's limits get labels but no lines, as they would fall on the
        // frame.
        if (v.tmin < t && t < v.tmax) {
            cv.setPenColor(kBlack);
            cv.drawLine(x, 0, x, tick, 1, 0);
            cv.drawLine(x, d.H - tick, x, d.H, 1, 0);
            cv.setPenColor(kGrey);
            cv.drawDottedLine(x, tick, x, d.H - tick);
        }
    }
}

// Curve k (0 the trace, 1 and 2 its derivatives) in band k.
void drawCurve(DrawPictureBox::Canvas& cv, const Detail& d, const TraceDetailView& v, int k) {
    const int32_t color = receiverColor(v.channel);
    const float delay = v.channel == 2 ? v.delayCh2 : 0.0f;
    cv.setForeColor(color);
    // With H = 9000 a band is 3000 high, so curve 1 lies between 3000 and 6000 around its zero
    // line at 4500.
    const float band = d.H / 3;
    const float top = static_cast<float>(k) * band;
    const float bottom = top + band;
    const float c = (static_cast<float>(k) + 0.5f) * band;
    cv.setPenColor(kGrey);
    cv.drawLine(0, c, d.W, c, 0.5f, 0);
    cv.setPenColor(color);

    const TraceCurve& curve = DMTGlobal::gTraceStats[static_cast<size_t>(k)];
    const std::vector<float>& t = curve.vT;
    // Times and amplitudes are read by the same index, so the shorter of the two sets the limit.
    const size_t n = std::min(t.size(), curve.vA.size());
    bool drawable = n >= 2 && d.xs != 0 && t[1] != t[0];
    if (drawable) {
        // The first interval stands for the whole curve when times are turned into indexes, so the
        // sampling is taken as even.
        const double dt = double(t[1]) - t[0];
        const double U = static_cast<double>(n - 1);
        // With t[0] = 0, dt = 2 and a window of 5 to 9, i0 is 2 and i1 is 5: one sample beyond
        // either limit, so the curve can reach the window's edges.
        const double i0 = std::max(0.0, std::floor((v.tmin - t[0]) / dt));
        const double i1 = std::min(U, std::floor((v.tmax - t[0]) / dt) + 1);
        // Rejects a window that misses the samples. i1 serves only this test; the loop below ends
        // by time.
        drawable = i0 >= 0 && i0 <= U && i1 >= 0 && i1 <= U && i0 < i1;
        // A smaller scaleA enlarges the curve. With a band of 3000, maxAbs 500 and scaleA 1, s is
        // 2700 / 1000 = 2.7, so a deviation of 500 lies 1350 from the zero line, 150 short of the
        // band's edge.
        const float scaled = curve.maxAbs * v.scaleA;
        // A flat trace has no amplitude: it lies on the zero line.
        const float s = scaled > 0 ? (0.9f * band) / (2 * scaled) : 0.0f;
        // A curve that cannot be drawn starts at n, so the loop body never runs.
        for (size_t i = drawable ? static_cast<size_t>(i0) : n; i + 1 < n;) {
            float x1 = (t[i] - v.tmin + delay) * d.xs, y1 = c - (curve.vA[i] - curve.media) * s;
            float x2 = (t[i + 1] - v.tmin + delay) * d.xs, y2 = c - (curve.vA[i + 1] - curve.media) * s;
            // clip shortens the ends in place, keeping an enlarged curve out of the neighbouring
            // bands. A segment that only touches a side edge shrinks to a point and is dropped, as
            // are those lying along the band's bottom.
            if (clip(x1, y1, x2, y2, d.W, top, bottom) && x1 != x2 && !(y1 == bottom && y2 == bottom))
                cv.drawLine(x1, y1, x2, y2, 1, 0);
            ++i;
            if (t[i] > v.tmax) break;
        }
    }
    // Outside the drawable test, so a picked arrival is marked even without a curve. The mark
    // reaches an eighth of a band to either side of the zero line.
    if (v.arrival > 0 && d.xs != 0) {
        const float xa = (v.arrival - v.tmin) * d.xs;
        cv.drawLine(xa, c - d.H / 24, xa, c + d.H / 24, 1, 0);
    }
}
}  // namespace

CanvasMapping drawTraceDetails(QPaintDevice& picture, const TraceDetailView& v) {
    Detail d;
    // A reported resolution of 0 counts as 1, which avoids a division by zero.
    d.W = static_cast<float>(picture.width()) * 1440.0f /
          static_cast<float>(std::max(1, picture.logicalDpiX()));
    d.H = static_cast<float>(picture.height()) * 1440.0f /
          static_cast<float>(std::max(1, picture.logicalDpiY()));
    Canvas cv;
    // The layout must be applied first, since the margins read next come from it.
    applyCanvas(cv, traceDetailCanvas(d.W, d.H));
    d.left = cv.layout.marginLeft;
    d.bottom = cv.layout.marginBottom;
    if (!cv.attachPicture(picture)) return cv.mapping();
    cv.setColors(kBlack, kWhite);
    cv.setPenColor(kBlack);
    cv.drawBox(0, 0, d.W, d.H, 1);
    // Equal limits give the time axis no length: nothing is drawn against it.
    d.xs = v.tmax != v.tmin ? d.W / (v.tmax - v.tmin) : 0;
    drawTimeAxis(cv, d, v);

    cv.setPenColor(kBlack);
    cv.drawLine(0, d.H / 3, d.W, d.H / 3, 0, 0);
    cv.drawLine(0, 2 * d.H / 3, d.W, 2 * d.H / 3, 0.5f, 0);
    cv.setForeColor(kBlack);
    // Refits the lettering after the time axis has set its own size; the second derivative's title
    // is the measure for all three.
    cv.fitTextToBox(Strings::getString(kBandNames[2]) + kBandCurves[2], 0.7f * cv.layout.marginTop,
                    0.95f * d.left, false, true, 0, 0, "r", 2.9f, kBold);
    for (int k = 0; k < 3; ++k) {
        cv.drawText(Strings::getString(kBandNames[k]) + kBandCurves[k], -0.08f * d.left,
                    (static_cast<float>(k) + 0.5f) * d.H / 3, true, "r", kBold);
    }
    // Drawn before the curves so that they, and their short arrival marks, lie on top of this
    // line.
    if (v.arrival > 0 && d.xs != 0) {
        cv.setPenColor(kLightGrey);
        const float xa = (v.arrival - v.tmin) * d.xs;
        cv.drawLine(xa, 0, xa, d.H, 0, 0);
    }
    for (int k = 0; k < 3; ++k) drawCurve(cv, d, v, k);
    cv.releasePicture();
    return cv.mapping();
}
}  // namespace DrawSismograms
