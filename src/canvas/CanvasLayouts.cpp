/*
 * Describes the page of each plot: margins, plot area, origin alignment, colours and a pen width
 * factor that grows with the picture. The page functions work from the picture's size in twips and
 * keep no state. applyCanvas copies layout and factor into a Canvas, whose attachPicture turns the
 * layout into origin and scale.
 */
#include "canvas/CanvasLayouts.h"

#include <algorithm>
#include <cmath>

namespace DrawPictureBox {
namespace {
constexpr int32_t kBlack = 0;
constexpr int32_t kWhite = 16777215;
constexpr int32_t kLightGrey = 240 + 256 * 240 + 65536 * 240;

// Pen widths grow with the picture: the root of its area over a divisor, plus
// a base (the root taken in double, then single precision).
float widthFactor(float W, float H, double divisor, float base) {
    // A picture of 16000 by 9000 twips has the root 12000; over 6000, plus 1, the factor is 3.
    const float root = static_cast<float>(std::sqrt(static_cast<double>(H) * W));
    return static_cast<float>(root / divisor) + base;
}

PageCanvas blackOn(int32_t back, const CanvasLayout& layout, float factor) {
    PageCanvas page;
    page.layout = layout;
    page.lineWidthFactor = factor;
    page.fore = kBlack;
    page.back = back;
    page.pen = kBlack;
    return page;
}
}  // namespace

PageCanvas resultsPageCanvas(float W, float H, int32_t fore, int32_t back) {
    PageCanvas page;
    page.layout = {0.188f, 0.4032f, 0.188f, 0.188f, 26.5f, 18, "L", "T"};
    page.lineWidthFactor = widthFactor(W, H, 10000, 1);
    page.fore = fore;
    page.back = back;
    page.pen = fore;
    return page;
}

PageCanvas seismogramStripCanvas(float W, float H) {
    // Centred vertically, y = 0 runs through the middle of the strip and the plot reaches from
    // -1.15 to 1.15.
    return blackOn(kWhite, {0.8f, 0.1f, 0.1f, 0.1f, 7, 2.3f, "L", "C"}, widthFactor(W, H, 6000, 1));
}

PageCanvas stackedTracesCanvas(float W, float H) {
    // The floor of 1800 holds up to W = 10000. Margins and plot add up to W by H, so one unit is
    // one twip.
    const float left = std::max(1800.0f, 0.18f * W);
    const float top = std::min(1200.0f, 0.07f * H);
    const float right = std::min(500.0f, 0.03f * W);
    return blackOn(kWhite, {left, top, right, top, W - left - right, H - top - top, "L", "T"},
                   widthFactor(W, H, 10000, 1));
}

PageCanvas traceDetailCanvas(float W, float H) {
    const float left = std::max(1800.0f, 0.2f * W);
    const float top = std::min(700.0f, 0.08f * H);
    const float right = std::min(500.0f, 0.045f * W);
    return blackOn(kWhite, {left, top, right, top, W, H, "L", "T"}, widthFactor(W, H, 10000, 1));
}

PageCanvas inclinationProfileCanvas(float W, float H) {
    // With W = H = 10000 the margins are 27, 25, 10.8 and 12.5, the width is 137.5 - 37.8 = 99.7,
    // and both scales are about 72.7 twips a unit.
    const float left = 0.002f * W + 7;
    const float top = 0.001f * H + 15;
    const float right = 0.4f * left;
    const float bottom = top / 2;
    // The plot width that gives both axes the same scale.
    const float width = (100 + top + bottom) * W / H - (left + right);
    return blackOn(kLightGrey, {left, top, right, bottom, width, 100, "L", "T"},
                   widthFactor(W, H, 10000, 1.7f));
}

PageCanvas inclinationIndicatorCanvas(float W, float H) {
    return blackOn(kLightGrey, {7.5f, 10, 7.5f, 10, 75, 100, "C", "C"}, widthFactor(W, H, 10000, 1.7f));
}

PageCanvas dissipationCanvas(float W, float H) {
    const float height = (H - 15 - 5) * 100 / (W - 18 - 5);
    // The factor stays at 1.5 until the root of the area passes 2500 twips.
    return blackOn(kWhite, {18, 5, 5, 15, 100, height, "L", "T"}, std::max(1.5f, widthFactor(W, H, 5000, 1)));
}

void applyCanvas(Canvas& canvas, const PageCanvas& page) {
    // A new layout counts from the next attachPicture, a new factor from the next shape.
    canvas.layout = page.layout;
    canvas.lineWidthFactor = page.lineWidthFactor;
}
}  // namespace DrawPictureBox
