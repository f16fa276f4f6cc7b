// The filter stage: causal recursive low-pass filters obtained from analogue
// prototypes by the bilinear transform (no prewarping). Each filter holds its
// leading outputs at the raw channel mean, so the recursion starts settled.
// The precision of every step is part of the result: stored velocities depend
// on the filtered samples digit for digit.
#include <algorithm>
#include <cmath>

#include "base/DMTGlobal.h"
#include "base/SignificantDigits.h"
#include "seismic/Seismogram.h"

namespace {
constexpr double kTwoPi = 6.28318530717958;

// Butterworth and Bessel fourth-order prototypes as two sections
// 1 + p S + q S^2, given as (2p, 4q, 8q).
constexpr float kButterworth1[3] = {3.6956f, 4.0f, 8.0f};
constexpr float kButterworth2[3] = {1.5308f, 4.0f, 8.0f};
constexpr float kBessel1[3] = {2.6794f, 1.9556f, 3.9112f};
constexpr float kBessel2[3] = {1.5486f, 1.556f, 3.112f};

// y[i] = step(u, y, i) for i = start .. end of the channel.
template <class Step>
void recurse(const std::vector<float>& u, std::vector<float>& y, size_t start, Step step) {
    for (size_t i = start; i < y.size(); ++i) y[i] = step(u.data(), y.data(), i);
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
    const long double x = static_cast<long double>(sngTcamp_) * static_cast<long double>(1e-6) *
                          static_cast<long double>(kTwoPi) * static_cast<long double>(sngFilterFreq_);
    const double a = static_cast<double>((2 - x) / (x + 2));
    const float b = static_cast<float>(x / (x + 2));
    const auto step = [a, b](const float* u, const float* y, size_t i) {
        const float input = b * (u[i - 1] + u[i]);
        return static_cast<float>(a * y[i - 1] + input);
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
    const float fc = Seismic::itemValue(elab_filterParams[0]);
    const float w = static_cast<float>(kTwoPi * fc);
    const float dt = static_cast<float>(sngTcamp_ * 1e-6);
    const float x = w * dt;
    const float x2 = x * x;
    const float A = x2 + 4 * x + 4;
    const float B = 2 * x2 - 8;
    const float C = x2 - 4 * x + 4;
    const float x2twice = 2 * x2;
    const auto step = [=](const float* u, const float* y, size_t i) {
        return (x2 * u[i] + x2twice * u[i - 1] + x2 * u[i - 2] - B * y[i - 1] - C * y[i - 2]) / A;
    };
    size_t start = 0;
    if (!startFilteredChannels(2, start)) return false;
    recurse(vG1r_, vG1f_, start, step);
    recurse(vG2r_, vG2f_, start, step);
    finishFilteredStatistics(start);
    return true;
}

void cls_SEISMOGRAM::setFourthOrderCoefficients(float fc, const float (&s1)[3], const float (&s2)[3]) {
    const float w = static_cast<float>(kTwoPi * fc);
    const float dt = static_cast<float>(sngTcamp_ * 1e-6);
    const long double x = static_cast<long double>(w) * dt;
    const double x2 = static_cast<double>(x * x);
    const double x4 = x2 * x2;
    const auto section = [&](const float(&s)[3], float& A, float& B, float& C) {
        A = static_cast<float>(x2 + s[0] * x + s[1]);
        B = static_cast<float>(2 * x2 - s[2]);
        C = static_cast<float>(x2 - s[0] * x + s[1]);
    };
    float A1, B1, C1, A2, B2, C2;
    section(s1, A1, B1, C1);
    section(s2, A2, B2, C2);
    using L = long double;
    filterDen_[0] = static_cast<float>(L(A2) * A1);
    filterDen_[1] = static_cast<float>(L(A2) * B1 + L(B2) * A1);
    filterDen_[2] = static_cast<float>(L(B2) * B1 + L(C2) * A1 + L(A2) * C1);
    filterDen_[3] = static_cast<float>(L(B2) * C1 + L(C2) * B1);
    filterDen_[4] = static_cast<float>(L(C2) * C1);
    filterNum_[0] = static_cast<float>(x4);
    filterNum_[1] = static_cast<float>(4 * x4);
    filterNum_[2] = static_cast<float>(6 * x4);
    filterNum_[3] = static_cast<float>(4 * x4);
    filterNum_[4] = static_cast<float>(x4);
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
    using L = long double;
    const float* num = filterNum_;
    const float* den = filterDen_;
    const auto step = [num, den](const float* u, const float* y, size_t i) {
        const L forward = L(num[0]) * u[i] + L(num[1]) * u[i - 1] + L(num[2]) * u[i - 2] +
                          L(num[3]) * u[i - 3] + L(num[4]) * u[i - 4];
        const L feedback =
            L(den[1]) * y[i - 1] + L(den[2]) * y[i - 2] + L(den[3]) * y[i - 3] + L(den[4]) * y[i - 4];
        return static_cast<float>((forward - feedback) / den[0]);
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
