// The filter stage: causal recursive low-pass filters obtained from analogue
// prototypes by the bilinear transform (no prewarping). Each filter holds its
// leading outputs at the raw channel mean, so the recursion starts settled.
// Coefficients and past outputs are kept in double precision: at short
// sampling times the poles lie close to 1, and coefficients rounded to single
// precision there make another filter (at 25 us a gain of 2 at zero
// frequency, at 50 us one that keeps ringing after a small wave). Stored
// velocities depend on the filtered samples digit for digit.
#include <algorithm>
#include <cmath>

#include "base/DMTGlobal.h"
#include "base/SignificantDigits.h"
#include "seismic/Seismogram.h"

namespace {
constexpr double kTwoPi = 6.28318530717958;

// Butterworth and Bessel fourth-order prototypes as two sections
// 1 + p S + q S^2, given as (2p, 4q, 8q).
constexpr double kButterworth1[3] = {3.6956, 4.0, 8.0};
constexpr double kButterworth2[3] = {1.5308, 4.0, 8.0};
constexpr double kBessel1[3] = {2.6794, 1.9556, 3.9112};
constexpr double kBessel2[3] = {1.5486, 1.556, 3.112};

// y[i] = step(u, past, i) for i = start .. end of the channel, where past
// holds the earlier outputs unrounded; the channel stores them as floats.
template <class Step>
void recurse(const std::vector<float>& u, std::vector<float>& y, size_t start, Step step) {
    std::vector<double> past(y.begin(), y.end());
    for (size_t i = start; i < y.size(); ++i) {
        past[i] = step(u.data(), past.data(), i);
        y[i] = static_cast<float>(past[i]);
    }
}

// w dt of the cut-off fc (Hz) at the sampling interval (us).
double angularStep(float fc, float tcamp) {
    return kTwoPi * static_cast<double>(fc) * static_cast<double>(tcamp) * 1e-6;
}

bool missingCutOff(const Seismic::ElabList& params) {
    if (!params.empty()) return false;
    DMTGlobal::showError(DMTGlobal::kErrSubscript, "Subscript out of range: no cut-off frequency");
    return true;
}
}  // namespace

bool cls_SEISMOGRAM::filterSeismogramManager() {
    switch (elab_filterCode) {
        case 0:
        case 1:
            sngFilterFreq_ = 180;
            elab_filterParams = {180.0f};
            return filterFirstOrderLowPass();
        case 2:
            if (missingCutOff(elab_filterParams)) return false;
            sngFilterFreq_ = Seismic::itemValue(elab_filterParams[0]);
            return filterFirstOrderLowPass();
        case 3:
            return filterSecondOrderLowPass();
        case 4:
            if (missingCutOff(elab_filterParams)) return false;
            setBessel4Coefficients(Seismic::itemValue(elab_filterParams[0]));
            return filterFourthOrder();
        case 5:
            if (missingCutOff(elab_filterParams)) return false;
            setButterworth4Coefficients(Seismic::itemValue(elab_filterParams[0]));
            return filterFourthOrder();
        case 6:
            copyRawToFiltered();
            return true;
        default:
            DMTGlobal::debugTrace("filter code: " + std::to_string(elab_filterCode));
            return true;
    }
}

// Resets the filtered statistics, sizes the filtered channels like raw channel
// 1 and holds the warm-up samples at the raw means; false when raw channel 2
// is too short to be filtered. The recursion starts at `start`: after the
// warm-up, and not before the filter has the earlier samples it needs.
bool cls_SEISMOGRAM::startFilteredChannels(int order, size_t& start) {
    const size_t n = vG1r_.size();
    if (vG2r_.size() < n) {
        DMTGlobal::showError(DMTGlobal::kErrSubscript, "Subscript out of range");
        return false;
    }
    resetFilteredStatistics();
    start = std::min(n, static_cast<size_t>(std::max<int>(filterWarmUpSamples(), order)));
    filteredFrom_ = static_cast<int>(start);
    vG1f_.assign(n, 0.0f);
    vG2f_.assign(n, 0.0f);
    std::fill(vG1f_.begin(), vG1f_.begin() + static_cast<std::ptrdiff_t>(start), mediaG1r_);
    std::fill(vG2f_.begin(), vG2f_.begin() + static_cast<std::ptrdiff_t>(start), mediaG2r_);
    dblSumG1f_ = static_cast<double>(start) * mediaG1r_;
    dblSumG2f_ = static_cast<double>(start) * mediaG2r_;
    return true;
}

void cls_SEISMOGRAM::noteFilteredSample(int channel, int index, float y) {
    double& sum = channel == 1 ? dblSumG1f_ : dblSumG2f_;
    Extreme& lo = channel == 1 ? minG1F_ : minG2F_;
    Extreme& hi = channel == 1 ? maxG1F_ : maxG2F_;
    sum += y;
    if (!(y >= lo.value)) lo = {y, static_cast<float>(index)};
    if (y > hi.value) hi = {y, static_cast<float>(index)};
}

// Statistics of the computed samples (from the first recursive index on),
// then the means over all samples and the filtered peak in millivolts.
void cls_SEISMOGRAM::finishFilteredStatistics(size_t start) {
    const size_t n = vG1f_.size();
    for (size_t i = start; i < n; ++i) {
        noteFilteredSample(1, static_cast<int>(i), vG1f_[i]);
        noteFilteredSample(2, static_cast<int>(i), vG2f_[i]);
    }
    if (n > 0) {
        mediaG1f_ = static_cast<float>(dblSumG1f_ / static_cast<double>(n));
        mediaG2f_ = static_cast<float>(dblSumG2f_ / static_cast<double>(n));
    }
    maxmVf_ = Global::roundSignificant2(static_cast<float>(K4mV_ * 1.3 * peakAbsFiltered()));
}

bool cls_SEISMOGRAM::filterFirstOrderLowPass() {
    const double x = angularStep(sngFilterFreq_, sngTcamp_);
    const double a = (2 - x) / (x + 2);
    const double b = x / (x + 2);
    const auto step = [a, b](const float* u, const double* y, size_t i) {
        return a * y[i - 1] + b * (static_cast<double>(u[i - 1]) + u[i]);
    };
    size_t start = 0;
    if (!startFilteredChannels(1, start)) return false;
    recurse(vG1r_, vG1f_, start, step);
    recurse(vG2r_, vG2f_, start, step);
    finishFilteredStatistics(start);
    return true;
}

bool cls_SEISMOGRAM::filterSecondOrderLowPass() {
    if (missingCutOff(elab_filterParams)) return false;
    const double x = angularStep(Seismic::itemValue(elab_filterParams[0]), sngTcamp_);
    const double x2 = x * x;
    const double A = x2 + 4 * x + 4;
    const double B = 2 * x2 - 8;
    const double C = x2 - 4 * x + 4;
    const auto step = [=](const float* u, const double* y, size_t i) {
        return (x2 * (static_cast<double>(u[i]) + 2.0 * u[i - 1] + u[i - 2]) - B * y[i - 1] - C * y[i - 2]) / A;
    };
    size_t start = 0;
    if (!startFilteredChannels(2, start)) return false;
    recurse(vG1r_, vG1f_, start, step);
    recurse(vG2r_, vG2f_, start, step);
    finishFilteredStatistics(start);
    return true;
}

void cls_SEISMOGRAM::setFourthOrderCoefficients(float fc, const double (&s1)[3], const double (&s2)[3]) {
    const double x = angularStep(fc, sngTcamp_);
    const double x2 = x * x;
    const double x4 = x2 * x2;
    struct Section {
        double A, B, C;
    };
    const auto section = [&](const double(&s)[3]) {
        return Section{x2 + s[0] * x + s[1], 2 * x2 - s[2], x2 - s[0] * x + s[1]};
    };
    const Section p = section(s1), q = section(s2);
    filterDen_[0] = q.A * p.A;
    filterDen_[1] = q.A * p.B + q.B * p.A;
    filterDen_[2] = q.B * p.B + q.C * p.A + q.A * p.C;
    filterDen_[3] = q.B * p.C + q.C * p.B;
    filterDen_[4] = q.C * p.C;
    filterNum_[0] = x4;
    filterNum_[1] = 4 * x4;
    filterNum_[2] = 6 * x4;
    filterNum_[3] = 4 * x4;
    filterNum_[4] = x4;
}

void cls_SEISMOGRAM::setBessel4Coefficients(float fc) { setFourthOrderCoefficients(fc, kBessel1, kBessel2); }

void cls_SEISMOGRAM::setButterworth4Coefficients(float fc) {
    setFourthOrderCoefficients(fc, kButterworth1, kButterworth2);
}

bool cls_SEISMOGRAM::filterFourthOrder() {
    size_t start = 0;
    if (!startFilteredChannels(4, start)) return false;
    runFourthOrderRecursion(start);
    return true;
}

// The recursion of both channels from `start` (at least 4, the filter's
// order), then the statistics.
void cls_SEISMOGRAM::runFourthOrderRecursion(size_t start) {
    const double* num = filterNum_;
    const double* den = filterDen_;
    const auto step = [num, den](const float* u, const double* y, size_t i) {
        const double forward = num[0] * u[i] + num[1] * u[i - 1] + num[2] * u[i - 2] + num[3] * u[i - 3] +
                               num[4] * u[i - 4];
        const double feedback = den[1] * y[i - 1] + den[2] * y[i - 2] + den[3] * y[i - 3] + den[4] * y[i - 4];
        return (forward - feedback) / den[0];
    };
    recurse(vG1r_, vG1f_, start, step);
    recurse(vG2r_, vG2f_, start, step);
    finishFilteredStatistics(start);
}

void cls_SEISMOGRAM::copyRawToFiltered() {
    filteredFrom_ = 0;
    vG1f_ = vG1r_;
    vG2f_ = vG2r_;
    minG1F_ = {minG1R_, 0};
    maxG1F_ = {maxG1R_, 0};
    minG2F_ = {minG2R_, 0};
    maxG2F_ = {maxG2R_, 0};
    mediaG1f_ = mediaG1r_;
    mediaG2f_ = mediaG2r_;
    maxmVf_ = maxmVr_;
}
