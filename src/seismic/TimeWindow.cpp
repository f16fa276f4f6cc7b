// The window stage: the stretch of each centred filtered channel that holds
// the useful wave, with full weight in its core and quarter-cosine tails, so
// that the delay is measured on that wave and not on noise or later arrivals.
#include <algorithm>
#include <cmath>

#include "base/DMTGlobal.h"
#include "base/MathHelpers.h"
#include "base/NumberText.h"
#include "base/TextFile.h"
#include "seismic/SeismicNumbers.h"
#include "seismic/Seismogram.h"

namespace {
constexpr double kPi = 3.14159265358979;

int16_t signOf(float x) { return static_cast<int16_t>(DMTGlobal::signOf(x)); }
}  // namespace

// ---- Centred channels ----

int cls_SEISMOGRAM::lastFilteredIndex() const { return static_cast<int>(vG1f_.size()) - 1; }

float cls_SEISMOGRAM::centredFiltered(int channel, int i) const {
    return channel == 1 ? vG1f_[static_cast<size_t>(i)] - mediaG1f_
                        : vG2f_[static_cast<size_t>(i)] - mediaG2f_;
}
float cls_SEISMOGRAM::centredFilteredG1(int i) const { return centredFiltered(1, i); }
float cls_SEISMOGRAM::centredFilteredG2(int i) const { return centredFiltered(2, i); }

// ---- Window limits ----

int16_t cls_SEISMOGRAM::iEP1() const {
    if (elab_cutParams.empty()) return 0;
    const float first = std::max(Seismic::itemValue(elab_cutParams[0]), 0.0f);
    return Seismic::toInt16(first).value_or(INT16_MAX);
}

int16_t cls_SEISMOGRAM::iEP2() const {
    if (!hasCutLimits()) return static_cast<int16_t>(lastFilteredIndex());
    const float last =
        std::min(Seismic::itemValue(elab_cutParams[1]), static_cast<float>(lastFilteredIndex()));
    return Seismic::toInt16(last).value_or(INT16_MIN);
}

int16_t cls_SEISMOGRAM::tailSamples() const {
    const float tenth = static_cast<float>(iEP2() - iEP1()) / 10;
    const float longest = 12500 / sngTcamp_;
    const float tail = std::floor(std::min(tenth, longest));
    return tail > 0 ? static_cast<int16_t>(tail) : int16_t{0};
}

int16_t cls_SEISMOGRAM::iMin() const { return static_cast<int16_t>(std::max(0, iEP1() - tailSamples())); }

int16_t cls_SEISMOGRAM::iMax() const {
    return static_cast<int16_t>(std::min(lastFilteredIndex(), iEP2() + tailSamples()));
}

float cls_SEISMOGRAM::cutLow_ms() {
    if (elab_cutParams.empty()) {
        elab_cutParams.emplace_back(0.0f);
        return 0;
    }
    return Seismic::itemValue(elab_cutParams[0]) * sngTcamp_ / 1000;
}

float cls_SEISMOGRAM::cutHigh_ms() {
    const int last = lastFilteredIndex();
    if (elab_cutParams.size() < 2) {
        elab_cutParams.emplace_back(int32_t{last});
        return static_cast<float>(last) * sngTcamp_ / 1000;
    }
    return Seismic::itemValue(elab_cutParams[1]) * sngTcamp_ / 1000;
}

bool cls_SEISMOGRAM::cutLow_ms(float vNewValue) {
    if (!hasCutLimits()) return false;
    const float index = std::max(vNewValue * 1000 / sngTcamp_, 0.0f);
    elab_cutParams = {Global::formatNumber(index, "0"), elab_cutParams[1]};
    updateCutCodeFromLimits();
    return true;
}

bool cls_SEISMOGRAM::cutHigh_ms(float vNewValue) {
    if (elab_cutParams.empty()) return false;
    const float index = std::min(vNewValue * 1000 / sngTcamp_, static_cast<float>(intN_ - 1));
    elab_cutParams = {elab_cutParams[0], Global::formatNumber(index, "0")};
    updateCutCodeFromLimits();
    return true;
}

void cls_SEISMOGRAM::updateCutCodeFromLimits() {
    const float first = Seismic::itemValue(elab_cutParams[0]);
    const float last = Seismic::itemValue(elab_cutParams[1]);
    elab_cutCode = first <= 0 && last >= static_cast<float>(static_cast<int>(vG1r_.size()) - 1) ? 0 : 2;
}

std::vector<float> cls_SEISMOGRAM::vG1cc() const {
    std::vector<float> core;
    for (int i = iEP1(); i <= iEP2(); ++i) core.push_back(centredFilteredG1(i));
    return core;
}

std::vector<float> cls_SEISMOGRAM::vG2cc() const {
    std::vector<float> core;
    for (int i = iEP1(); i <= iEP2(); ++i) core.push_back(centredFilteredG2(i));
    return core;
}

float cls_SEISMOGRAM::maxTcc() const {
    return static_cast<float>(static_cast<int16_t>(iEP2() - iEP1())) * sngTcamp_;
}

// ---- Window stage ----

bool cls_SEISMOGRAM::applyCutCode() {
    switch (elab_cutCode) {
        case 0:
        case 1:
            windowWholeTrace();
            return true;
        case 2:
            return windowGivenLimits();
        case 3:
            return windowLargeHalfWaves();
        case 4:
            return windowSWave();
        case 5:
            return windowPWave();
        default:
            return true;
    }
}

void cls_SEISMOGRAM::windowWholeTrace() {
    const int n = lastFilteredIndex() + 1;
    vG1w_.assign(static_cast<size_t>(n), 0.0f);
    vG2w_.assign(static_cast<size_t>(n), 0.0f);
    for (int i = 0; i < n; ++i) {
        vG1w_[static_cast<size_t>(i)] = centredFilteredG1(i);
        vG2w_[static_cast<size_t>(i)] = centredFilteredG2(i);
    }
    intNw_ = static_cast<int16_t>(n);
}

bool cls_SEISMOGRAM::windowGivenLimits() { return applyTaperedWindow(); }

bool cls_SEISMOGRAM::windowLargeHalfWaves() {
    findLargeHalfWaves();
    setCutParamsFromHalfWaves();
    return applyTaperedWindow();
}

bool cls_SEISMOGRAM::windowSWave() {
    findHalfWavesG1();
    findHalfWavesG2();
    selectPeakHalfWaves(1);
    selectPeakHalfWaves(2);
    setCutParamsFromHalfWaves();
    return applyTaperedWindow();
}

bool cls_SEISMOGRAM::windowPWave() {
    findHalfWavesG1();
    findHalfWavesG2();
    selectFirstStrongHalfWaveG1();
    matchHalfWaveG2ToG1();
    setCutParamsFromHalfWaves();
    return applyTaperedWindow();
}

// ---- Half-waves ----

// Runs of one sign of the centred channel. The first run may have begun before
// the recording and is skipped; the run that reaches the last sample is never
// kept; runs of one or two samples are dropped.
std::vector<cls_Semionda> cls_SEISMOGRAM::findHalfWaves(int channel) const {
    std::vector<cls_Semionda> list;
    const int last = lastFilteredIndex();
    if (last < 0) return list;
    const auto e = [&](int i) { return centredFiltered(channel, i); };
    int i = 0;
    while (signOf(e(i)) == 0) {
        if (++i >= last) return list;
    }
    const int16_t first = signOf(e(i));
    do {
        if (++i >= last) return list;
    } while (signOf(e(i)) == first);
    for (;;) {
        cls_Semionda h;
        h.sign = signOf(e(i));
        h.iStart = static_cast<int16_t>(i);
        double energy = 0;
        do {
            const float a = std::fabs(e(i));
            if (a > h.max) {
                h.max = a;
                h.iMax = static_cast<int16_t>(i);
            }
            energy += e(i);
            if (++i >= last) return list;
        } while (signOf(e(i)) == h.sign);
        h.iEnd = static_cast<int16_t>(i - 1);
        if (h.iEnd - h.iStart > 1) {
            h.energy = energy;
            list.push_back(h);
        }
    }
}

void cls_SEISMOGRAM::findHalfWavesG1() { colSemiondeG1_ = findHalfWaves(1); }
void cls_SEISMOGRAM::findHalfWavesG2() { colSemiondeG2_ = findHalfWaves(2); }

void cls_SEISMOGRAM::findLargeHalfWaves() {
    findHalfWavesG1();
    findHalfWavesG2();
    dropSmallHalfWaves(0.75f);
}

float cls_SEISMOGRAM::channelPeakDeviation(int channel) const {
    return channel == 1 ? std::max(maxG1F_.value - mediaG1f_, mediaG1f_ - minG1F_.value)
                        : std::max(maxG2F_.value - mediaG2f_, mediaG2f_ - minG2F_.value);
}

void cls_SEISMOGRAM::dropSmallHalfWaves(float ratio) {
    for (int channel = 1; channel <= 2; ++channel) {
        const float threshold = channelPeakDeviation(channel) * ratio;
        auto& list = channel == 1 ? colSemiondeG1_ : colSemiondeG2_;
        std::erase_if(list, [threshold](const cls_Semionda& h) { return std::fabs(h.max) < threshold; });
    }
}

// The half-wave reaching the channel's peak and the one before it: the S wave
// and its onset.
void cls_SEISMOGRAM::selectPeakHalfWaves(int16_t channel) {
    auto& list = channel == 1 ? colSemiondeG1_ : colSemiondeG2_;
    const double threshold = 0.99 * static_cast<double>(channelPeakDeviation(channel));
    if (list.empty()) return;
    const auto reaches = [threshold](const cls_Semionda& h) { return std::fabs(h.max) >= threshold; };
    if (reaches(list[0])) {
        list.resize(1);
        return;
    }
    size_t first = 0;
    while (list.size() - first >= 2 && !reaches(list[first + 1])) ++first;
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(first));
    if (list.size() >= 2) list.resize(2);
}

// The first channel-1 half-wave of P-wave length (5 to 50 ms) with a fifth of
// the largest energy and of the positive peak.
void cls_SEISMOGRAM::selectFirstStrongHalfWaveG1() {
    const float stepMs = sngTcamp_ / 1000;
    const int minLen = static_cast<int>(std::floor(5 / stepMs));
    const int maxLen = static_cast<int>(std::floor(50 / stepMs));
    double emax = 0;
    for (const cls_Semionda& h : colSemiondeG1_) emax = std::max(emax, std::fabs(h.energy));
    const float peakShare = static_cast<float>(0.2 * (maxG1F_.value - mediaG1f_));
    for (const cls_Semionda& h : colSemiondeG1_) {
        if (h.deltaI() >= minLen && h.deltaI() <= maxLen && std::fabs(h.energy) > 0.2 * emax &&
            h.max > peakShare) {
            colSemiondeG1_ = {h};
            return;
        }
    }
}

// The channel-2 half-wave that answers the chosen channel-1 one: the first
// that does not end before it, or the next when that overlaps it more.
void cls_SEISMOGRAM::matchHalfWaveG2ToG1() {
    if (colSemiondeG1_.empty() || colSemiondeG2_.empty()) return;
    const int s1 = colSemiondeG1_[0].iStart, e1 = colSemiondeG1_[0].iEnd;
    const auto overlap = [&](const cls_Semionda& h) {
        return std::min<int>(h.iEnd, e1) - std::max<int>(h.iStart, s1);
    };
    size_t k = 0;
    while (k < colSemiondeG2_.size() && colSemiondeG2_[k].iEnd <= s1) ++k;
    if (k == colSemiondeG2_.size()) {
        // Every channel-2 half-wave ends before the channel-1 one starts:
        // nothing answers it, and the core comes from channel 1 alone.
        colSemiondeG2_.clear();
        return;
    }
    size_t chosen = k;
    const cls_Semionda& h = colSemiondeG2_[k];
    if (h.iStart < e1 && k + 1 < colSemiondeG2_.size()) {
        const cls_Semionda& next = colSemiondeG2_[k + 1];
        if (next.iStart < e1 && overlap(next) > overlap(h)) chosen = k + 1;
    }
    colSemiondeG2_ = {colSemiondeG2_[chosen]};
}

void cls_SEISMOGRAM::setCutParamsFromHalfWaves() {
    const int last = lastFilteredIndex();
    int start = last, end = 0;
    for (const auto* list : {&colSemiondeG1_, &colSemiondeG2_}) {
        int channelStart = last, channelEnd = 0;
        for (const cls_Semionda& h : *list) {
            channelStart = std::min<int>(channelStart, h.iStart);
            channelEnd = std::max<int>(channelEnd, h.iEnd);
        }
        start = std::min(start, channelStart);
        end = std::max(end, channelEnd);
    }
    if (start < end)
        elab_cutParams = {int32_t{start}, int32_t{end}};
    else
        elab_cutParams = {int32_t{0}, int32_t{last}};
}

// Core at full weight, quarter-cosine tails down to 0 at iMin and iMax.
bool cls_SEISMOGRAM::applyTaperedWindow() {
    if (!hasCutLimits()) {
        DMTGlobal::showError(DMTGlobal::kErrSubscript, "Subscript out of range: no window limits");
        return false;
    }
    const int first = iEP1(), last = iEP2(), lo = iMin(), hi = iMax();
    if (last < first || hi < lo || lo < 0 || hi > lastFilteredIndex()) {
        DMTGlobal::showError(DMTGlobal::kErrSubscript,
                             "Subscript out of range: the window ends before it starts");
        return false;
    }
    const size_t n = static_cast<size_t>(hi - lo + 1);
    vG1w_.assign(n, 0.0f);
    vG2w_.assign(n, 0.0f);
    for (int channel = 1; channel <= 2; ++channel) {
        std::vector<float>& w = channel == 1 ? vG1w_ : vG2w_;
        for (int i = lo; i < first; ++i) {
            const double weight = std::cos(static_cast<double>(first - i) / (first - lo) * kPi / 2);
            w[static_cast<size_t>(i - lo)] = static_cast<float>(centredFiltered(channel, i) * weight);
        }
        for (int i = first; i <= last; ++i) w[static_cast<size_t>(i - lo)] = centredFiltered(channel, i);
        for (int i = last + 1; i <= hi; ++i) {
            const double weight = std::cos(static_cast<double>(i - last) / (hi - last) * kPi / 2);
            w[static_cast<size_t>(i - lo)] = static_cast<float>(centredFiltered(channel, i) * weight);
        }
    }
    intNw_ = static_cast<int16_t>(n);
    return true;
}

// ---- Half-wave diagnostics ----

bool cls_SEISMOGRAM::halfWaveTable(const std::vector<cls_Semionda>& list,
                                   const std::filesystem::path& path) const {
    return Global::writeTextFile(Seismic::halfWaveTableText(list, sngTcamp_), path);
}

void cls_SEISMOGRAM::dropLowEnergyHalfWaves(std::vector<cls_Semionda>& list, float ratio) {
    double largest = 0;
    for (const cls_Semionda& h : list) largest = std::max(largest, std::fabs(h.energy));
    const double threshold = static_cast<double>(ratio) * largest;
    std::erase_if(list, [threshold](const cls_Semionda& h) { return std::fabs(h.energy) < threshold; });
}

void cls_SEISMOGRAM::keepFirstHalfWaves(std::vector<cls_Semionda>& list, int16_t n) {
    list.resize(std::min(list.size(), static_cast<size_t>(std::max<int16_t>(n, 0))));
}
