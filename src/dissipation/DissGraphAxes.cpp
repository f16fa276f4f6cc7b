/*
 * Turns the axis limits of a test's options into label steps, time decades and plot fractions, and
 * traces the fitted curve as short line segments. aLabelStep picks the step that aLabelIntervals
 * then counts. curveOf fills a CurveWalk from a test, the graph sets its step, and walkFittedCurve
 * evaluates the cubic through fittedTime and passes pairs of points to the segment callback.
 * Nothing is kept between calls, and limits that cannot be drawn come back as nullopt, 0 or NAN.
 */
#include "dissipation/DissGraphAxes.h"

#include <cfloat>
#include <cmath>

#include "base/NiceScales.h"
#include "base/NumberText.h"
#include "base/Rounding.h"
#include "dissipation/cls_DissTEST.h"

namespace DissGraph {
namespace {
bool positiveFinite(float x) { return std::isfinite(x) && x > 0; }

// The rounded quarter of a range, the step of an axis that does not start at 0.
int32_t niceQuarter(float range) {
    // A range of 1003 gives 250.75, raised to 300. The minimum of 1 keeps the step usable as a
    // divisor.
    const double s = Rounding::halfEven(DMTGlobal::niceScaleUp12345(range / 4.0f));
    return s >= 1 ? static_cast<int32_t>(s) : 1;
}
}  // namespace

float aAxisStep(float r) {
    for (int16_t d : {3, 4, 5, 6, 7, 2}) {
        if (DMTGlobal::isMultipleOf(r, d).value_or(false)) return r / static_cast<float>(d);
    }
    const double top = Rounding::halfEven(r);
    if (!(top >= 1) || top > 1e7) return 0;
    // A whole r that none of the divisors above fits, such as 121, stops at once with b = r and a
    // step of 1. An r that is not whole runs the loop out and gives 0.
    for (auto b = static_cast<int32_t>(top); b >= 1; --b) {
        const float q = r / static_cast<float>(b);
        if (std::floor(q) == q) return q;
    }
    return 0;
}

std::optional<int32_t> aLabelStep(float aMin, float aMax) {
    if (!std::isfinite(aMin) || !std::isfinite(aMax) || !(aMax > aMin)) return std::nullopt;
    const float range = aMax - aMin;
    int32_t step = 0;
    if (aMin == 0) {
        const double s = Rounding::halfEven(aAxisStep(aMax));
        step = s >= 1 && s <= 1e9 ? static_cast<int32_t>(s) : 1;
    } else {
        step = niceQuarter(range);
    }
    // An axis from 0 to 1003 gets a step of 1 from aAxisStep, which is too many labels, so it
    // falls back to 300.
    if (range / static_cast<float>(step) > static_cast<float>(kMaxALabels)) step = niceQuarter(range);
    return step;
}

int32_t aLabelIntervals(float aMin, float aMax, int32_t step) {
    if (step < 1 || !(aMax > aMin)) return 0;
    // A range that is a whole number of steps ends on a label, whatever the
    // rounding of the division.
    const double n = std::floor(static_cast<double>(aMax - aMin) / step + 1e-6);
    // The cap of 800 comes before the cast, so a huge range with a small step cannot overflow the
    // integer.
    return static_cast<int32_t>(std::min<double>(n, kMaxALabels * 4.0));
}

std::optional<TimeDecades> timeDecades(float tMin, float tMax) {
    if (!positiveFinite(tMin) || !positiveFinite(tMax)) return std::nullopt;
    // Rounding is needed here, not floor: 0.01 in single precision lies just below 0.01, and floor
    // would make its exponent -3. Limits of 0.01 and 1000 give first -2 and 5 decades.
    const auto first = static_cast<int32_t>(Rounding::halfEven(std::log10(static_cast<double>(tMin))));
    const auto last = static_cast<int32_t>(Rounding::halfEven(std::log10(static_cast<double>(tMax))));
    const int32_t count = last - first;
    if (count < 1 || count > kMaxDecades) return std::nullopt;
    return TimeDecades{first, count};
}

std::string decadeLabel(int32_t exponent) {
    const auto v = static_cast<float>(std::pow(10.0, exponent));
    return Global::formatNumber(v, v >= 1 ? "0" : ".#####");
}

bool isTimeAxisDrawable(const cls_DissOptions& o) {
    return positiveFinite(o.TMin) && positiveFinite(o.TMax) && o.TMax > o.TMin;
}

bool isAAxisDrawable(const cls_DissOptions& o) {
    return std::isfinite(o.AMin) && std::isfinite(o.AMax) && o.AMax > o.AMin;
}

float timeFraction(const cls_DissOptions& o, float t) {
    if (!(t > 0) || !isTimeAxisDrawable(o)) return NAN;
    // With limits 0.1 and 1000, t = 10 gives log 100 / log 10000 = 0.5. The result is not clamped:
    // times outside the limits fall below 0 or above 1.
    return static_cast<float>(std::log(static_cast<double>(t) / o.TMin) /
                              std::log(static_cast<double>(o.TMax) / o.TMin));
}

float aFraction(const cls_DissOptions& o, float a) {
    if (!isAAxisDrawable(o)) return NAN;
    return (a - o.AMin) / (o.AMax - o.AMin);
}

std::optional<float> fittedTime(const std::array<float, 4>& c, float x) {
    const double xd = x;
    const double y = c[0] + c[1] * xd + c[2] * xd * xd + c[3] * xd * xd * xd;
    const double t = std::pow(10.0, y);
    // Tested before the cast, since converting a finite double beyond the float range is undefined
    // behaviour.
    if (!std::isfinite(t) || t > FLT_MAX) return std::nullopt;
    return static_cast<float>(t);
}

void walkFittedCurve(const CurveWalk& w, const std::function<bool(CurvePoint)>& inside,
                     const std::function<void(CurvePoint, CurvePoint)>& segment) {
    const float d = w.step;
    if (!(d > 0) || !std::isfinite(d) || w.code < 1) return;
    const auto T = [&](float x) { return fittedTime(w.coef, x); };

    // The ends: moved until the fitted time meets the reading's time.
    float x1 = w.aFirst / 100.0f, x2 = w.aLast / 100.0f;
    auto t1 = T(x1), t2 = T(x2);
    if (!t1 || !t2) return;
    // The fit is expected to fall as A grows, so a fitted time that is too long moves the end
    // towards higher A and one that is too short towards lower A.
    if (*t1 > w.tFirst) {
        for (int32_t k = 0; t1 && *t1 > w.tFirst && k < kMaxCurveSteps; ++k) t1 = T(x1 += d);
    } else {
        for (int32_t k = 0; t1 && *t1 < w.tFirst && k < kMaxCurveSteps; ++k) t1 = T(x1 -= d);
    }
    if (*t2 < w.tLast) {
        for (int32_t k = 0; t2 && *t2 < w.tLast && k < kMaxCurveSteps; ++k) t2 = T(x2 -= d);
    } else {
        for (int32_t k = 0; t2 && *t2 > w.tLast && k < kMaxCurveSteps; ++k) t2 = T(x2 += d);
    }
    if (!t1 || !t2) return;
    const float dx = x1 > x2 ? -d : d;

    CurvePoint p{100.0f * x1, *t1};
    // One step from p to x; false when the fitted time is out of range there.
    const auto stepTo = [&](float x) {
        const auto t = T(x);
        if (!t) return false;
        const CurvePoint q{100.0f * x, *t};
        // p advances even when nothing is drawn, so the curve resumes by itself after a stretch
        // outside the plot.
        if (inside(p) && inside(q)) segment(p, q);
        p = q;
        return true;
    };

    float x = x1 + dx;
    int32_t k = 0;
    for (; (dx < 0 ? x >= x2 : x <= x2) && k < kMaxCurveSteps; ++k, x += dx) {
        if (!stepTo(x)) return;
    }
    // x carries on from the loop above. The time is tested before stepTo, so no point later than
    // the last reading is drawn here.
    for (k = 0; k < kMaxCurveSteps && inside(p); ++k, x += dx) {
        const auto t = T(x);
        if (!t || *t > w.tLast || !stepTo(x)) break;
    }
    if (w.code != 2) return;
    for (k = 0; k < kMaxCurveSteps; ++k, x -= d) {
        const auto t = T(x);
        if (!t || !(*t < w.tMax) || !stepTo(x)) break;
    }
    // Back to the first end, or the next segment would join the two ends across the plot.
    p = {100.0f * x1, *t1};
    x = x1 + d;
    for (k = 0; k < kMaxCurveSteps; ++k, x += d) {
        const auto t = T(x);
        if (!t || !(*t > w.tMin) || !stepTo(x)) break;
    }
}

// The step stays 0 here, so walkFittedCurve draws nothing until the caller sets it.
std::optional<CurveWalk> curveOf(const cls_DissTEST& test) {
    if (test.N() < 4 || !test.isGoodFlex()) return std::nullopt;
    CurveWalk w;
    w.coef = test.coefficients();
    w.aFirst = test.vA(0);
    w.aLast = test.vA(test.N() - 1);
    w.tFirst = test.vT(0);
    w.tLast = test.vT(test.N() - 1);
    w.code = test.dissOptions.codePolyPlot;
    w.tMin = test.dissOptions.TMin;
    w.tMax = test.dissOptions.TMax;
    return w;
}
}  // namespace DissGraph
