/*
 * Draws a log's two angle curves against depth, and the needles of a dial. The profile uses a plot
 * 100 units high: it attaches a canvas, draws border, title and angle axis, then the depth axis
 * and the curves, and releases the canvas on every exit after attaching. The dial works on a
 * canvas the caller owns, which prepareDial must set up before drawDialNeedle draws on it.
 */
#include "acquisition/draw/InclinationDrawing.h"

#include <cmath>
#include <string>

#include "inclination/cls_Inclination.h"
#include "base/DMTGlobal.h"
#include "base/NumberText.h"
#include "base/Strings.h"
#include "base/NiceScales.h"
#include "canvas/DrawPictureBox.h"

namespace Inclinometers {
namespace {
// Blue is the high byte of these colours and red the low one.
constexpr int32_t kBlue = 0xFF0000;  // RGB(0, 0, 255)
constexpr int32_t kRed = 0x0000FF;   // RGB(255, 0, 0)
constexpr int32_t kBlack = 0;
constexpr int32_t kBackground = 0xF0F0F0;  // RGB(240, 240, 240)
constexpr float kPlotHeight = 100;
// Readings further apart than this are not joined: a gap shows as a break.
constexpr float kLargestJoin = 1.05f;

template <class F>
void eachStep(float from, float to, float step, F f) {
    if (step <= 0) return;
    // The small allowance saves the last mark when the division falls just short: 5.99995 gives 6
    // steps, while 6.4 also gives 6 and drops the rest.
    const int n = static_cast<int>(std::floor((to - from) / step + 1e-4f));
    for (int k = 0; k <= n; ++k) f(from + static_cast<float>(k) * step);
}

std::string whole(float v) { return Global::formatNumber(v, "0"); }
}  // namespace

// Takes the narrowest axis that leaves room beyond the largest angle: 26 still gets 30 to each
// side, 27 gets 40, and anything above 56 gets 90.
AngleAxis angleAxisFor(float m) {
    if (m <= 26) return {30, 15, 5};
    if (m <= 39) return {40, 20, 5};
    if (m <= 56) return {60, 30, 10};
    return {90, 30, 15};
}

// Splits a major step by its leading digit: 1 gives 0.2, 5 gives 1, and 20 is taken as 2 times 10
// and gives 0.5 times 10, so 5. A step that rounds to 0 gives 0, for which eachStep draws nothing.
float minorDepthStep(float majorStep) {
    const double r = std::nearbyint(static_cast<double>(majorStep));
    double m = 0, e = 0;
    if (r > 10) {
        e = std::floor(std::log10(r));
        m = r / std::pow(10.0, e);
    } else if (r >= 1) {
        m = r;
    }
    if (m == 1)
        m = 0.2;
    else if (m == 2)
        m = 0.5;
    else if (m >= 3 && m <= 5)
        m = 1;
    if (m >= 6) m = 5;
    return static_cast<float>(m * std::pow(10.0, e));
}

void drawInclinationCurve(DrawPictureBox::Canvas& cv, float xOrigin, const std::vector<float>& depths,
                          float depthScale, const std::vector<float>& angles, float angleScale,
                          int32_t color) {
    cv.setPenColor(color);
    const std::size_t n = std::min(depths.size(), angles.size());
    const auto x = [&](std::size_t k) { return angles[k] * angleScale + xOrigin; };
    const auto y = [&](std::size_t k) { return depths[k] * depthScale; };
    // Depths are expected to rise; a step back gives a negative difference and is joined as well.
    const auto joined = [&](std::size_t k) { return depths[k + 1] - depths[k] <= kLargestJoin; };
    for (std::size_t k = 0; k < n; ++k) {
        const bool toNext = k + 1 < n && joined(k);
        const bool fromPrevious = k > 0 && joined(k - 1);
        if (toNext) cv.drawLine(x(k), y(k), x(k + 1), y(k + 1), 1, 0);
        // A reading with no neighbour near enough has no line and would not show without its dot.
        // Of depths 0.5, 1 and 2.5, the first two are joined and the third is a dot.
        if (!toNext && !fromPrevious) cv.drawPoint(x(k), y(k), 1.5f);
    }
}

void drawInclinationProfile(QPaintDevice& picture, const cls_Inclination* log) {
    if (!log || log->NItems() == 0) return;
    const float PW = static_cast<float>(picture.width()) * 15.0f;
    const float PH = static_cast<float>(picture.height()) * 15.0f;
    if (PW <= 0 || PH <= 0) return;
    const float T = PH * 0.001f + 15.0f;
    const float L = PW * 0.002f + 7.0f;
    // Chosen so that a unit is as long across as down: plot and margins together keep the
    // picture's proportions. A picture of 6000 by 6000 twips has T 21 and L 19, so W is 131.5 -
    // 26.6 = 104.9.
    const float W = (kPlotHeight + T + T / 2) * PW / PH - (L + 0.4f * L);
    DrawPictureBox::Canvas cv({L, T, 0.4f * L, T / 2, W, kPlotHeight, "L", "T"},
                              std::sqrt(PW * PH) / 10000.0f + 1.7f);
    if (!cv.attachPicture(picture)) return;
    cv.setColors(kBlack, kBackground);
    cv.setPenColor(kBlack);
    cv.drawBox(0, 0, W, kPlotHeight, 1);

    const std::string title = Strings::getString(5188);
    cv.fitTextToBox(title, 0.41f * T, W, false, true, 0, 0, "c", 2.9f, 600);
    cv.drawTextSized(title, W / 2, -0.65f * T, true, "c", static_cast<float>(cv.font.width),
                     static_cast<float>(cv.font.height), 600);
    // Replaces the title's font size with that of the labels, so the title has to be drawn before
    // this.
    cv.fitTextToBox("-30", kPlotHeight / 15, W / 3.7f, false, true, 0, 0, "c", 3.2f, 600);
    const auto label = [&](const std::string& text, float x, float y, const std::string& align) {
        cv.drawTextSized(text, x, y, true, align, static_cast<float>(cv.font.width),
                         static_cast<float>(cv.font.height), 600);
    };

    const AngleAxis axis = angleAxisFor(log->maxAngle());
    const float R = axis.halfRange;
    // Maps -R to 0, zero to the middle and R to W; with R 30, an angle of 15 lies at three
    // quarters of the width.
    const auto xOf = [&](float a) { return a * W / (2 * R) + W / 2; };
    const float tickLength = 0.015f * kPlotHeight;
    const bool narrow = PW < 3100;
    int majorIndex = 0;
    eachStep(-R, R, axis.majorStep, [&](float a) {
        const float x = xOf(a);
        cv.drawLine(x, 0, x, tickLength, 1, 0);
        // A narrow picture numbers every other major tick: -30, 0 and 30, but not -15 and 15.
        if (!narrow || majorIndex % 2 == 0) {
            label(whole(a), x, -0.2f * T, "c");
            label(whole(a), x, kPlotHeight + 0.2f * T, "c");
        }
        cv.drawLine(x, kPlotHeight, x, kPlotHeight - tickLength, 1, 0);
        ++majorIndex;
    });
    eachStep(-R, R, axis.minorStep, [&](float a) {
        const float x = xOf(a);
        cv.drawLine(x, 0, x, 0.015f * W, 1, 0);
        cv.drawLine(x, kPlotHeight, x, kPlotHeight - 0.015f * W, 1, 0);
    });
    cv.drawDottedLine(W / 2, 0, W / 2, kPlotHeight);

    // A log at the surface alone has no depth range to divide.
    const float D = log->getMaxZ();
    if (D <= 0) {
        cv.releasePicture();
        return;
    }
    const float yScale = kPlotHeight / D;
    // At least 1, because the depth labels are printed without decimals.
    const float major = std::max(1.0f, DMTGlobal::niceStepDown(D / 7));
    eachStep(0, D, major, [&](float z) {
        const float y = z * yScale;
        cv.drawLine(0, y, 1.5f, y, 1, 0);
        label(whole(z), -0.3f * L, y, "r");
        cv.drawLine(W, y, W - 1.5f, y, 1, 0);
    });
    eachStep(0, D, minorDepthStep(major), [&](float z) {
        const float y = z * yScale;
        cv.drawLine(0, y, 0.75f, y, 1, 0);
        cv.drawLine(W, y, W - 0.75f, y, 1, 0);
    });
    // Origin and scale repeat the mapping of xOf, so the curves agree with the angle axis.
    drawInclinationCurve(cv, W / 2, log->vecZ(), yScale, log->vecA1(), W / (2 * R), kBlue);
    drawInclinationCurve(cv, W / 2, log->vecZ(), yScale, log->vecA2(), W / (2 * R), kRed);
    cv.releasePicture();
}

// Leaves the canvas attached, since the needles are drawn on it afterwards.
void prepareDial(DrawPictureBox::Canvas& cv, QPaintDevice& picture) {
    // The plot is 75 by 100 with the origin in its centre, hence the limits of 37.5 and 50 in
    // drawDialNeedle.
    cv.layout = {7.5f, 10, 7.5f, 10, 75, 100, "C", "C"};
    cv.lineWidthFactor = std::sqrt(static_cast<float>(picture.width()) * 15.0f *
                                   static_cast<float>(picture.height()) * 15.0f) /
                             10000.0f +
                         1.7f;
    if (!cv.attachPicture(picture)) return;
    cv.setColors(kBlack, kBackground);
    cv.setPenColor(kBlack);
}

void drawDialNeedle(DrawPictureBox::Canvas& cv, float a, int32_t color) {
    // The angle is in radians. The ends keep their height and move sideways only: at 30 degrees
    // the sine is 0.5 and the needle runs from -25 to 25.
    const float s = std::sin(a);
    cv.setPenColor(color);
    cv.drawLine(-50 * s, -50, 50 * s, 50, 3, 0);
    // The cross comes after the needle and so stays visible over it.
    cv.setPenColor(kBlack);
    cv.drawLine(-37.5f, 0, 37.5f, 0, 1, 0);
    cv.drawLine(0, -50, 0, 50, 1, 0);
}
}  // namespace Inclinometers
