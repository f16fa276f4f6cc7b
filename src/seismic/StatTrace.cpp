/*
 * Picks P and S arrival times on one curve, entry 0 of the shared store, and computes the two
 * derivative curves kept beside it. setData has to come first: it fills entry 0 and the sampling
 * step, and while the step is 0 both picks return no value. A pick gets its sample range from
 * pickWindow, clamps it to the trace and scans forward. For the automatic range, pickWindow splits
 * the trace into half-waves and leaves them in colSemionde_ for the table writer. The picks work
 * out slope and curvature from entry 0 themselves, so they do not depend on evalDerivate.
 */
#include "seismic/StatTrace.h"

#include <algorithm>
#include <cmath>

#include "base/MathHelpers.h"
#include "base/NumberText.h"
#include "base/TextFile.h"
#include "base/TextHelpers.h"
#include "seismic/TraceCurve.h"

namespace {
TraceCurve& trace() { return DMTGlobal::gTraceStats[0]; }

int16_t signOf(float x) { return static_cast<int16_t>(DMTGlobal::signOf(x)); }

// Largest absolute value, as the drawing scale of a derivative.
float scaleOf(const std::vector<float>& values) {
    // The lowest value is tracked as well because the steepest stretch may be a falling one: for 2
    // and -3 the result is 3.
    float largest = 0, smallest = 100000000;
    for (float v : values) {
        if (v > largest) largest = v;
        if (v < smallest) smallest = v;
    }
    return std::max(std::fabs(largest), std::fabs(smallest));
}

// A time of the trace as a sample index counted from its first sample.
std::optional<int> indexOfTime(float t, float t0, float tcamp) {
    // Both sides of the division are in milliseconds, and floor takes the sample at or before t:
    // 1200 us after t0 at a step of 500 us gives 2.4, so index 2. A time before t0 gives a
    // negative index, which the picks clamp.
    const double index = std::floor(static_cast<double>(t - t0) * 0.001 / (tcamp / 1000));
    // The negated range test refuses NaN too, ahead of a cast that is undefined outside the range
    // of int.
    if (!(index >= -2147483647.0 && index <= 2147483647.0)) return std::nullopt;
    return static_cast<int>(index);
}
}  // namespace

void cls_StatTrace::setData(const cls_SEISMOGRAM& Seismogram, int16_t canale, bool blnFiltered) {
    sngTcamp_ = Seismogram.sngTcamp();
    // Built as a local and moved in at the end, so the stored curve is replaced whole and keeps no
    // values, mean or scale of the previous trace.
    TraceCurve curve;
    curve.vT = Seismogram.vect();
    if (canale == 1 || canale == 2) {
        const bool one = canale == 1;
        float hi, lo;
        if (blnFiltered) {
            curve.vA = one ? Seismogram.vG1f() : Seismogram.vG2f();
            curve.media = one ? Seismogram.mediaG1f() : Seismogram.mediaG2f();
            hi = one ? Seismogram.maxG1F() : Seismogram.maxG2F();
            lo = one ? Seismogram.minG1F() : Seismogram.minG2F();
        } else {
            curve.vA = one ? Seismogram.vG1r() : Seismogram.vG2r();
            curve.media = one ? Seismogram.mediaG1r() : Seismogram.mediaG2r();
            hi = one ? Seismogram.maxG1R() : Seismogram.maxG2R();
            lo = one ? Seismogram.minG1R() : Seismogram.minG2R();
        }
        // With a mean of 2, a maximum of 10 and a minimum of -9 the distances are 8 and 11, so
        // maxAbs is 11.
        curve.maxAbs = std::max(std::fabs(hi - curve.media), std::fabs(lo - curve.media));
    }
    trace() = std::move(curve);
}

// ---- Half-waves of the trace ----

// The deviation from the mean, or 0 for a quiet sample (one whose deviation
// stays below the quiet level).
float cls_StatTrace::clippedAmplitudeAt(int i, float quietLevel) const {
    const float deviation = trace().vA[static_cast<size_t>(i)] - trace().media;
    return std::fabs(deviation) >= quietLevel ? deviation : 0.0f;
}

// Stops at the last index whether that sample is quiet or not, so callers take the last index as
// the end of the trace. Index i must exist.
int cls_StatTrace::skipQuietSamples(int i, float quietLevel) const {
    const int last = static_cast<int>(trace().vA.size()) - 1;
    while (clippedAmplitudeAt(i, quietLevel) == 0 && i < last) ++i;
    return i;
}

// The quiet level is a tenth of the trace's largest deviation.
void cls_StatTrace::splitHalfWaves() {
    sngQuietLevel_ = static_cast<float>(0.1 * trace().maxAbs);
    splitHalfWavesAbove(sngQuietLevel_);
}

// At level 0 a sample is quiet just when it lies exactly on the mean.
void cls_StatTrace::splitHalfWavesAboutMean() { splitHalfWavesAbove(0.0f); }

// Walks the trace run by run: skip the quiet samples, then collect while the clipped sign stays
// the same. A quiet sample has sign 0 and ends the run, so a half-wave covers its loud part and
// not the whole stretch between two crossings of the mean. iStart and iEnd are both inclusive.
void cls_StatTrace::splitHalfWavesAbove(float quietLevel) {
    colSemionde_.clear();
    const int last = static_cast<int>(trace().vA.size()) - 1;
    if (last < 0) return;
    const auto amplitude = [this, quietLevel](int i) { return clippedAmplitudeAt(i, quietLevel); };
    int i = skipQuietSamples(0, quietLevel);
    if (i == last) return;
    int16_t s = signOf(amplitude(i));
    for (;;) {
        cls_Semionda h;
        h.sign = s;
        h.iStart = static_cast<int16_t>(i);
        double sum = 0;
        do {
            const float c = amplitude(i);
            if (std::fabs(c) > h.max) {
                h.max = std::fabs(c);
                h.iMax = static_cast<int16_t>(i);
            }
            sum += c;
            if (++i == last) return;  // the run into the last sample is never kept
        } while (signOf(amplitude(i)) == s);
        h.iEnd = static_cast<int16_t>(i - 1);
        // A difference above 1 means at least three samples: 4..6 is kept, 4..5 is dropped.
        if (h.iEnd - h.iStart > 1) {
            // Samples of one run share a sign, so this equals the sum of their magnitudes; the
            // direction is kept in h.sign.
            h.energy = std::fabs(sum);
            colSemionde_.push_back(h);
        }
        i = skipQuietSamples(i, quietLevel);
        if (i == last) return;
        s = signOf(amplitude(i));
    }
}

// Reads the current colSemionde_, so a split must come first. A sign without half-waves keeps 0 as
// its reference.
void cls_StatTrace::evalHalfWaveReference() {
    maxEnergyPos_ = maxEnergyNeg_ = maxPeakPos_ = maxPeakNeg_ = 0;
    for (const cls_Semionda& h : colSemionde_) {
        if (h.isPositive()) {
            if (h.energy > maxEnergyPos_) maxEnergyPos_ = static_cast<float>(h.energy);
            if (h.max > maxPeakPos_) maxPeakPos_ = h.max;
        } else if (h.isNegative()) {
            if (h.energy > maxEnergyNeg_) maxEnergyNeg_ = static_cast<float>(h.energy);
            if (h.max > maxPeakNeg_) maxPeakNeg_ = h.max;
        }
    }
}

// ---- Window ----

// Sample indices start..end of the search: the given times, or the first
// strong negative half-wave of 2.5 to 10 ms; none when no half-wave qualifies.
std::optional<std::pair<int, int>> cls_StatTrace::pickWindow(float tMinArrival, float tMaxArrival) {
    const float stepMs = sngTcamp_ / 1000;
    if (tMinArrival == -1) {
        // At a step of 500 us stepMs is 0.5, so deltaI() must lie in 5..20. Both picks make sure
        // the step is positive before this division.
        const float shortest = std::floor(2.5f / stepMs), longest = std::floor(10.0f / stepMs);
        splitHalfWaves();
        evalHalfWaveReference();
        // With a largest negative energy of 50 and a highest negative peak of 8, a half-wave needs
        // at least 10 and 1.6. The two maxima may come from different half-waves.
        const double energyShare = 0.2 * static_cast<double>(maxEnergyNeg_);
        const float peakShare = static_cast<float>(0.2 * maxPeakNeg_);
        // The list is in time order, so the first match is the earliest.
        for (const cls_Semionda& h : colSemionde_) {
            if (h.isNegative() && h.deltaI() >= shortest && h.deltaI() <= longest &&
                h.energy >= energyShare && h.max >= peakShare)
                return std::pair{static_cast<int>(h.iStart), static_cast<int>(h.iEnd)};
        }
        return std::nullopt;
    }
    // Given times leave colSemionde_ untouched, and the indices they yield may lie outside the
    // trace.
    if (trace().vT.empty()) return std::nullopt;
    const auto start = indexOfTime(tMinArrival, trace().vT[0], sngTcamp_);
    const auto end = indexOfTime(tMaxArrival, trace().vT[0], sngTcamp_);
    if (!start || !end) return std::nullopt;
    return std::pair{*start, *end};
}

// ---- Picks ----

std::optional<float> cls_StatTrace::returnArrivalTimeP(float tMinArrival, float tMaxArrival) {
    if (!(sngTcamp_ > 0) || trace().vA.empty()) return std::nullopt;
    const auto window = pickWindow(tMinArrival, tMaxArrival);
    if (!window) return std::nullopt;
    const std::vector<float>& a = trace().vA;
    const std::vector<float>& t = trace().vT;
    const int last = static_cast<int>(std::min(a.size(), t.size())) - 1;
    const int start = std::min(std::max(window->first, 0), last);
    const int end = std::max(std::min(window->second, last), 0);
    const auto g = [&](int k) {
        return (a[static_cast<size_t>(k) + 1] - a[static_cast<size_t>(k)]) / sngTcamp_;
    };
    const auto m = [&](int k) { return (t[static_cast<size_t>(k)] + t[static_cast<size_t>(k) + 1]) / 2; };
    // The first sign change of the slope, interpolated between the midpoints
    // of the two steps; a zero slope is no sign change.
    int previous = start;
    // g(i) reads sample i + 1, so the scan uses samples up to end - 1. The first comparison needs
    // end to be at least start + 3; a shorter window gives no pick.
    for (int i = start + 1; i < end - 1; ++i) {
        const float gp = g(previous), gi = g(i);
        // Slopes of -3 at 100 us and 1 at 200 us cross zero at 100 - 100 * -3 / 4 = 175 us.
        if (gp * gi < 0) return m(previous) - (m(i) - m(previous)) * gp / (gi - gp);
        previous = i;
    }
    return std::nullopt;
}

std::optional<float> cls_StatTrace::returnArrivalTimeS(float tMinArrival, float tMaxArrival) {
    if (!(sngTcamp_ > 0) || trace().vA.size() < 3) return std::nullopt;
    const auto window = pickWindow(tMinArrival, tMaxArrival);
    if (!window) return std::nullopt;
    const std::vector<float>& a = trace().vA;
    const std::vector<float>& t = trace().vT;
    const int last = static_cast<int>(std::min(a.size(), t.size())) - 1;
    // Kept within 1..last - 1 because the curvature reads a neighbour on both sides.
    const int start = std::min(std::max(window->first, 1), last - 1);
    const int end = std::max(std::min(window->second, last - 1), 1);
    const double tcamp2 = static_cast<double>(sngTcamp_) * sngTcamp_;
    std::optional<int> best;
    float dmin = 999999;
    for (int i = start; i <= end; ++i) {
        const size_t k = static_cast<size_t>(i);
        const float d2 = static_cast<float>((a[k + 1] - 2 * a[k] + a[k - 1]) / tcamp2);
        // The first upward curvature ends the scan even when nothing has been found yet; zero
        // curvature lets it go on.
        if (d2 > 0) break;
        // The strict comparison keeps the earlier of two equally curved samples. A sample at or
        // above the mean is passed over without ending the scan.
        if (d2 < dmin && a[k] < trace().media) {
            dmin = d2;
            best = i;
        }
    }
    // No sample below the mean curving downwards: no pick (not the time of
    // the first sample, which would read as an arrival).
    if (!best) return std::nullopt;
    return t[static_cast<size_t>(*best)];
}

// ---- Derivatives and the half-wave table ----

void cls_StatTrace::evalDerivate() {
    const std::vector<float>& a = trace().vA;
    const std::vector<float>& t = trace().vT;
    const size_t n = std::min(a.size(), t.size());
    TraceCurve first, second;
    // A slope belongs midway between its two samples, so n samples give n - 1 slopes.
    for (size_t i = 0; i + 1 < n; ++i) {
        first.vA.push_back((a[i + 1] - a[i]) / sngTcamp_);
        first.vT.push_back((t[i] + t[i + 1]) / 2);
    }
    for (size_t j = 0; j + 1 < first.vA.size(); ++j) {
        second.vA.push_back((first.vA[j + 1] - first.vA[j]) / sngTcamp_);
        // On an even time axis sample j + 1 lies midway between the two slopes, so its own time is
        // used. Five samples give four slopes and three curvatures.
        second.vT.push_back(t[j + 1]);
    }
    first.maxAbs = scaleOf(first.vA);
    second.maxAbs = scaleOf(second.vA);
    DMTGlobal::gTraceStats[1] = std::move(first);
    DMTGlobal::gTraceStats[2] = std::move(second);
}

bool cls_StatTrace::printcolSemiondeCollection(const std::filesystem::path& strFilename) const {
    return Global::writeTextFile(Seismic::halfWaveTableText(colSemionde_, sngTcamp_), strFilename);
}
