/*
 * Draws one test as a black on white graph that fills a paint device. The device's size is turned
 * into a canvas with a plot of fixed width and a height that follows the picture, and a small
 * struct shared by the drawing steps maps time and A to points in that plot. The steps run in a
 * fixed order, since text drawn without a fit of its own uses the font the previous step left.
 * Each step checks its own limits and leaves out what cannot be placed.
 */
#include "dissipation/draw/DissipationGraph.h"

#include <cmath>

#include "base/NumberText.h"
#include "base/Strings.h"
#include "dissipation/DissGraphAxes.h"
#include "dissipation/cls_DissTEST.h"
#include "canvas/CanvasLayouts.h"
#include "canvas/DrawPictureBox.h"

namespace drawDissipationsGraph {
namespace {
using namespace DrawPictureBox;
constexpr int32_t kWeight = 600;
constexpr int32_t kWhite = 16777215;

// The plot being drawn: its size in world units and the test's options.
struct Plot {
    // World units with the origin at the top left corner of the frame and y growing downwards, so
    // titles and labels outside the frame have negative coordinates or a y above PH. The test
    // pointer must be set before o(), x() or y() is used.
    float PW = kPlotWidth;
    float PH = 0;
    const cls_DissTEST* test = nullptr;
    const cls_DissOptions& o() const { return test->dissOptions; }

    // World point of a reading; not finite where it has no place.
    float x(float t) const { return PW * DissGraph::timeFraction(o(), t); }
    // Turned over because y grows downwards: AMax lies at 0 and AMin at PH.
    float y(float a) const { return PH - PH * DissGraph::aFraction(o(), a); }
    // The border counts as inside. A NaN or infinite coordinate fails a comparison, so callers
    // need no separate check for readings without a place.
    bool inside(float px, float py) const { return px >= 0 && px <= PW && py >= 0 && py <= PH; }
};

void drawAxisTitles(DrawPictureBox::Canvas& cv, const Plot& p) {
    const std::string title = Strings::getString(5427) + " (min)";
    // This call only chooses the font that fits the box; the drawText below puts the title on the
    // canvas.
    cv.fitTextToBox(title, p.PW / 15, p.PW / 2, false, true, 0, 0, "c", 2.2f, kWeight);
    cv.drawText(title, p.PW / 2, 1.122f * p.PH, true, "c", kWeight);
    cv.drawTextVerticalCentered("A (kPa)", -0.165f * p.PH, p.PH / 2, kWeight);
}

void drawTimeAxis(DrawPictureBox::Canvas& cv, const Plot& p) {
    const auto decades = DissGraph::timeDecades(p.o().TMin, p.o().TMax);
    if (!decades) return;
    const float L0 = p.PW / 60;
    // With 4 decades a decade is 100 / 4 = 25 units wide, so the tick for 2 stands 0.301 * 25 =
    // 7.5 units after its decade line.
    const float d = p.PW / static_cast<float>(decades->count);
    for (int32_t i = 0; i <= decades->count; ++i) {
        const float x = static_cast<float>(i) * d;
        const std::string label = DissGraph::decadeLabel(i + decades->first);
        cv.fitTextToBox(label, p.PW / 20, 40, false, true, 0, 0, "c", 2.9f, kWeight);
        cv.drawText(label, x, p.PH + 0.8f * p.PW / 20, true, "c", kWeight);
        // The last pass only writes the label at the right end; ticks after it would fall outside
        // the frame.
        if (i == decades->count) break;
        cv.drawLine(x, p.PH, x, p.PH - L0, 1, 0);
        cv.drawLine(x, 0, x, L0, 1, 0);
        if (i > 0) cv.drawLine(x, L0, x, p.PH - L0, 0, 0);
        for (int j = 2; j <= 9; ++j) {
            const float xm = x + static_cast<float>(std::log10(j)) * d;
            // The tick for 5 is longer than its neighbours, to help reading between the decades.
            const float L = L0 * (j == 5 ? 0.7f : 0.4f);
            cv.drawLine(xm, p.PH, xm, p.PH - 1.5f * L, 1, 0);
            cv.drawLine(xm, 0, xm, L, 1, 0);
            if (p.o().TGrid) cv.drawDottedLine(xm, L, xm, p.PH - L);
        }
    }
}

void drawAAxis(DrawPictureBox::Canvas& cv, const Plot& p) {
    const cls_DissOptions& o = p.o();
    const auto step = DissGraph::aLabelStep(o.AMin, o.AMax);
    if (!step) return;
    const float L0 = p.PW / 60;
    // For A from 0 to 400 in steps of 100 and a plot 80 high, h is 20: label 400 stands at y = 0,
    // 300 at 20. The division needs AMax above AMin, which the missing step has already ruled on.
    const float h = static_cast<float>(*step) * p.PH / (o.AMax - o.AMin);
    const int32_t n = DissGraph::aLabelIntervals(o.AMin, o.AMax, *step);
    for (int32_t k = 0; k <= n; ++k) {
        const float y = static_cast<float>(k) * h;
        // The labels keep the font of the last time label.
        cv.drawText(Global::formatNumber(o.AMax - static_cast<float>(k * *step)), -0.25f * p.PW / 20, y, true,
                    "r", kWeight);
        cv.drawLine(0, y, L0, y, 1, 0);
        cv.drawLine(p.PW, y, p.PW - L0, y, 1, 0);
        // No grid line on the top edge or within a fifth of an interval of the bottom edge, where
        // it would run into the frame.
        if (o.AGrid && y != 0 && y < p.PH - 0.2f * h) cv.drawLine(0, y, p.PW, y, 0, 0);
    }
}

void drawReadings(DrawPictureBox::Canvas& cv, const Plot& p) {
    const float s = p.PW / 80;
    const auto& t = p.test->vect();
    const auto& a = p.test->vecA();
    // One index serves both vectors, so vecA must be at least as long as vect.
    for (size_t i = 0; i < t.size(); ++i) {
        const float x = p.x(t[i]), y = p.y(a[i]);
        if (!p.inside(x, y)) continue;
        cv.drawLine(x - s, y - s, x + s, y + s, 0.35f * s + 1, 0);
        cv.drawLine(x - s, y + s, x + s, y - s, 0.35f * s + 1, 0);
    }
}

void drawCurve(DrawPictureBox::Canvas& cv, const Plot& p) {
    auto walk = DissGraph::curveOf(*p.test);
    if (!walk) return;
    // The step follows the span of A but never drops below 0.01, which a span up to 1000 gives; a
    // falling curve, with its negative difference, gets 0.01 too.
    walk->step = std::max(0.01f, (walk->aLast - walk->aFirst) / 100.0f / 1000.0f);
    DissGraph::walkFittedCurve(
        *walk, [&](DissGraph::CurvePoint c) { return p.inside(p.x(c.t), p.y(c.a)); },
        [&](DissGraph::CurvePoint a, DissGraph::CurvePoint b) {
            cv.drawLine(p.x(a.t), p.y(a.a), p.x(b.t), p.y(b.a), 1.2f, 0);
        });
}

void drawTFlexSegment(DrawPictureBox::Canvas& cv, const Plot& p) {
    const cls_DissOptions& o = p.o();
    const float t = p.test->FlexT(), a = p.test->FlexA();
    // Written as a negated range test so that a NaN time or A is refused as well.
    if (!(o.TMin <= t && t <= o.TMax && o.AMin <= a && a <= o.AMax)) return;
    const float e = p.PH / 15;
    const float x = p.x(t), y = p.y(a);
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    cv.drawLine(x, y - e, x, y + e, 2, 0);
    cv.fitTextToBox("TFlex", p.PW / 14, 40, false, true, 0, 0, "c", 2.9f, kWeight);
    cv.drawText("TFlex", x, y - 2.7f * e, true, "c", kWeight);
}

void drawU0Line(DrawPictureBox::Canvas& cv, const Plot& p) {
    const cls_DissOptions& o = p.o();
    const float u0 = p.test->U0;
    if (!(u0 > 0)) return;
    const float x1 = p.x(o.TMin), x2 = p.x(o.TMax), y = p.y(u0);
    // Both ends must lie in the frame, otherwise the whole line is left out rather than clipped.
    if (!p.inside(x1, y) || !p.inside(x2, y)) return;
    cv.drawLine(x1, y, x2, y, 1, 2);
    cv.fitTextToBox("Uo", p.PW / 20, 20, false, true, 0, 0, "l", 2.9f, kWeight);
    cv.drawText("Uo", x1 + 3, y - 2.2f, true, "l", kWeight);
}
}  // namespace

bool plotDissipation(QPaintDevice& pic, const cls_DissTEST& test) {
    if (test.N() < 1) return false;
    // Pixels become units of 1440 to the inch: 480 pixels at 96 dpi give 7200. The shape is thus
    // taken from the physical size, even if the two resolutions differ.
    const float W = static_cast<float>(pic.width()) * 1440.0f / static_cast<float>(pic.logicalDpiX());
    const float H = static_cast<float>(pic.height()) * 1440.0f / static_cast<float>(pic.logicalDpiY());
    const PageCanvas canvas = dissipationCanvas(W, H);
    Canvas cv;
    applyCanvas(cv, canvas);
    // From here on every way out must pass releasePicture, which ends the drawing on pic.
    if (!cv.attachPicture(pic)) return false;
    cv.setColors(0, kWhite);
    cv.setPenColor(0);

    Plot p;
    p.PH = canvas.layout.plotHeight;
    p.test = &test;
    drawAxisTitles(cv, p);
    cv.drawBox(0, 0, p.PW, p.PH, 1);
    drawTimeAxis(cv, p);
    drawAAxis(cv, p);
    drawReadings(cv, p);
    // The curve is the fit's: only more than 3 readings with a good flex have one.
    drawCurve(cv, p);
    if (test.dissOptions.blnDrawTFlexSegment) drawTFlexSegment(cv, p);
    drawU0Line(cv, p);
    cv.releasePicture();
    return true;
}
}  // namespace drawDissipationsGraph
