#pragma once
// The geometry both dissipation graphs share, the window's graph and the
// printable page: the label step of the A axis, the decades of the
// logarithmic time axis, the mapping of a reading onto the plot, and the walk
// along the fitted curve of a test. Every loop here is bounded, whatever the
// options or the fit: a graph never hangs on axis limits it cannot draw or on
// a fit whose time does not fall as A grows.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "dissipation/cls_DissOptions.h"

class cls_DissTEST;

namespace DissGraph {

// The label step of an A axis running from 0 to r: r divided by the first of
// 3, 4, 5, 6, 7 and 2 that divides it into a whole number; otherwise r / b for
// the largest whole b from 1 up to r rounded that does; 0 when there is none
// (r rounds below 1 or is not whole).
float aAxisStep(float r);

// No axis holds more A labels than this; a range that would needs a coarser step.
inline constexpr int32_t kMaxALabels = 200;

// The whole step (kPa) between the A labels of an axis from aMin to aMax:
// aAxisStep(aMax) rounded when the axis starts at 0, otherwise a quarter of
// the range rounded up to 1, 2, 3, 4 or 5 times a power of ten. Never below
// 1 kPa, and a quarter of the range when the step would give more than
// kMaxALabels labels. None for an axis that cannot be drawn.
std::optional<int32_t> aLabelStep(float aMin, float aMax);
// The number of steps of s kPa that fit the range (the labels are one more).
int32_t aLabelIntervals(float aMin, float aMax, int32_t step);

// The decades of a logarithmic time axis from tMin to tMax: the exponents of
// both rounded to whole numbers (halves to even), `count` decades from
// `first`. None when the axis cannot be drawn: a limit that is not a positive
// finite number, or less than one decade (or more than kMaxDecades) between
// the rounded exponents.
struct TimeDecades {
    int32_t first = 0;
    int32_t count = 0;
};
inline constexpr int32_t kMaxDecades = 12;
std::optional<TimeDecades> timeDecades(float tMin, float tMax);
// The label of the decade 10^exponent minutes: "1000", "1", ".1", ".01".
std::string decadeLabel(int32_t exponent);

// Whether the options give axes a graph can map readings onto.
bool isTimeAxisDrawable(const cls_DissOptions& o);
bool isAAxisDrawable(const cls_DissOptions& o);

// Where a reading (A in kPa, t in minutes) lies, as a fraction of the plot:
// along the time axis from tMin (0) to tMax (1), logarithmically, and along
// the A axis from aMin (0) to aMax (1). Not finite for a time of 0 or less.
float timeFraction(const cls_DissOptions& o, float t);
float aFraction(const cls_DissOptions& o, float a);

// The fitted time in minutes at x = A / 100 of a test's fit (log10 T a cubic
// in x); none when it lies beyond single precision.
std::optional<float> fittedTime(const std::array<float, 4>& c, float x);

// One point of the fitted curve.
struct CurvePoint {
    float a = 0;  // kPa
    float t = 0;  // minutes
};

// The walk along the fitted curve between the first and the last reading of
// a test, in steps of `step` in x = A / 100. The ends are first moved so that
// the fitted time matches the first and the last reading's time; the curve
// then runs from the first to the last reading and on while it stays inside
// the plot and no later than the last reading. With `code` 2 it is extended
// to both ends of the time axis (tMax towards low A, tMin towards high A).
// `code` below 1 draws nothing. `segment` receives every pair of consecutive
// points whose two ends are inside. The walk ends quietly where the fitted
// time leaves single precision, and every loop stops after kMaxCurveSteps.
struct CurveWalk {
    std::array<float, 4> coef{};
    float aFirst = 0, aLast = 0;  // A of the first and last reading, kPa
    float tFirst = 0, tLast = 0;  // their times, minutes
    float step = 0;               // size of a step in x; 0 draws nothing
    int16_t code = 0;             // codePolyPlot
    float tMin = 0, tMax = 0;     // time axis
};
inline constexpr int32_t kMaxCurveSteps = 100000;
void walkFittedCurve(const CurveWalk& walk, const std::function<bool(CurvePoint)>& inside,
                     const std::function<void(CurvePoint, CurvePoint)>& segment);

// The walk of a test as the graphs draw it: its fit, its first and last
// reading and its options; the step is the graph's to choose. None when the
// test has fewer than 4 readings or no good flex (no curve is drawn then).
std::optional<CurveWalk> curveOf(const cls_DissTEST& test);
}  // namespace DissGraph
