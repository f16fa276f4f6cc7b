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

// Any channel other than 1 reads channel 2. Index i must lie within 0..lastFilteredIndex(), which
// is measured on channel 1.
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
    // When toInt16 gives no value the start becomes the largest int16_t, so that any earlier end
    // makes applyTaperedWindow refuse the window.
    return Seismic::toInt16(first).value_or(INT16_MAX);
}

// Last sample of the core, inclusive. Without limits the core runs to the end of the channel, and
// a limit past the end is pulled back to the last index.
int16_t cls_SEISMOGRAM::iEP2() const {
    if (!hasCutLimits()) return static_cast<int16_t>(lastFilteredIndex());
    const float last =
        std::min(Seismic::itemValue(elab_cutParams[1]), static_cast<float>(lastFilteredIndex()));
    // This fallback lies before the start of the core, so applyTaperedWindow refuses the window.
    return Seismic::toInt16(last).value_or(INT16_MIN);
}

// A tail is a tenth of the core, but at most 12.5 ms. For a core of 100..400 at a step of 500 us
// the two bounds are 30 and 25 samples, so the tail is 25.
int16_t cls_SEISMOGRAM::tailSamples() const {
    const float tenth = static_cast<float>(iEP2() - iEP1()) / 10;
    const float longest = 12500 / sngTcamp_;
    const float tail = std::floor(std::min(tenth, longest));
    // A core shorter than ten steps, or one that ends before it starts, gets no tails.
    return tail > 0 ? static_cast<int16_t>(tail) : int16_t{0};
}

// The tail is cut short at the start of the channel: a core from sample 10 with a tail of 25
// begins at 0, not at -15.
int16_t cls_SEISMOGRAM::iMin() const { return static_cast<int16_t>(std::max(0, iEP1() - tailSamples())); }

int16_t cls_SEISMOGRAM::iMax() const {
    return static_cast<int16_t>(std::min(lastFilteredIndex(), iEP2() + tailSamples()));
}

// Not a plain getter: on an empty list it also stores 0 as the first limit.
float cls_SEISMOGRAM::cutLow_ms() {
    if (elab_cutParams.empty()) {
        elab_cutParams.emplace_back(0.0f);
        return 0;
    }
    return Seismic::itemValue(elab_cutParams[0]) * sngTcamp_ / 1000;
}

// Appends the last index when the high limit is absent. On an empty list cutLow_ms() has to be
// called first, so that the value appended here lands in second place.
float cls_SEISMOGRAM::cutHigh_ms() {
    const int last = lastFilteredIndex();
    if (elab_cutParams.size() < 2) {
        elab_cutParams.emplace_back(int32_t{last});
        return static_cast<float>(last) * sngTcamp_ / 1000;
    }
    return Seismic::itemValue(elab_cutParams[1]) * sngTcamp_ / 1000;
}

// Turns milliseconds into a sample index, so 5 ms at a step of 500 us becomes 10, and raises
// negative values to 0. Both limits must already be there, since the second one is carried over.
bool cls_SEISMOGRAM::cutLow_ms(float vNewValue) {
    if (!hasCutLimits()) return false;
    const float index = std::max(vNewValue * 1000 / sngTcamp_, 0.0f);
    elab_cutParams = {Global::formatNumber(index, "0"), elab_cutParams[1]};
    updateCutCodeFromLimits();
    return true;
}

// One existing limit is enough here, because the second is replaced or added. The two limits are
// not compared with each other; applyTaperedWindow refuses a pair that is the wrong way round.
bool cls_SEISMOGRAM::cutHigh_ms(float vNewValue) {
    if (elab_cutParams.empty()) return false;
    const float index = std::min(vNewValue * 1000 / sngTcamp_, static_cast<float>(intN_ - 1));
    elab_cutParams = {elab_cutParams[0], Global::formatNumber(index, "0")};
    updateCutCodeFromLimits();
    return true;
}

// Replaces whatever cut code was set. For 1000 raw samples, limits 0 and 999 give code 0, the
// whole trace without tails, while 0 and 998 give code 2, the tapered window. Both limits must be
// present.
void cls_SEISMOGRAM::updateCutCodeFromLimits() {
    const float first = Seismic::itemValue(elab_cutParams[0]);
    const float last = Seismic::itemValue(elab_cutParams[1]);
    elab_cutCode = first <= 0 && last >= static_cast<float>(static_cast<int>(vG1r_.size()) - 1) ? 0 : 2;
}

// The core alone at full weight, without tails. It follows iEP1 and iEP2 and ignores the cores in
// channelCores_; it is empty when the end lies before the start.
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

// Counts steps, not samples: a core of 100..400 at 500 us lasts 150000 us.
float cls_SEISMOGRAM::maxTcc() const {
    return static_cast<float>(static_cast<int16_t>(iEP2() - iEP1())) * sngTcamp_;
}

// ---- Window stage ----

bool cls_SEISMOGRAM::applyCutCode() {
    waveVerdict_ = WaveVerdict::Held;
    // Cores left from an earlier run would take precedence over the limits in applyTaperedWindow,
    // so they are cleared before any code is handled.
    channelCores_.reset();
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

// Copies the centred channels at full weight from end to end, so sample 0 of the window is sample
// 0 of the record and the cut limits play no part.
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
    // Must come between the search and the taper: it overwrites the cut limits, from which
    // applyTaperedWindow then takes its core.
    setCutParamsFromHalfWaves();
    return applyTaperedWindow();
}

// ---- Half-waves ----

// Runs of one sign of the centred channel (of its distance from `level`, when
// given). The first run may have begun before
// the recording and is skipped; the run that reaches the last sample is never
// kept; runs of one or two samples are dropped.
std::vector<cls_Semionda> cls_SEISMOGRAM::findHalfWaves(int channel, float level) const {
    std::vector<cls_Semionda> list;
    const int last = lastFilteredIndex();
    if (last < 0) return list;
    const auto e = [&](int i) { return centredFiltered(channel, i) - level; };
    int i = 0;
    // Example with last = 8 and level 0, for 0 0 1 2 -1 -3 -2 4 5: the zeros and the first run
    // 2..3 are skipped, 4..6 is kept with energy -6 and peak 3 at index 5, and the run from 7
    // reaches the end and is left out.
    while (signOf(e(i)) == 0) {
        if (++i >= last) return list;
    }
    const int16_t first = signOf(e(i));
    do {
        if (++i >= last) return list;
    } while (signOf(e(i)) == first);
    for (;;) {
        cls_Semionda h;
        // The sign may be 0 here: samples exactly on the level form a run of their own.
        h.sign = signOf(e(i));
        h.iStart = static_cast<int16_t>(i);
        double energy = 0;
        do {
            const float a = std::fabs(e(i));
            if (a > h.max) {
                h.max = a;
                h.iMax = static_cast<int16_t>(i);
            }
            // The sum keeps its sign, so a negative half-wave has negative energy and comparisons
            // of strength need the absolute value.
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

// Uses the stored extremes and mean, which must belong to the current filtered channel. With a
// mean of 1, a maximum of 9 and a minimum of -5 the result is 8.
float cls_SEISMOGRAM::channelPeakDeviation(int channel) const {
    return channel == 1 ? std::max(maxG1F_.value - mediaG1f_, mediaG1f_ - minG1F_.value)
                        : std::max(maxG2F_.value - mediaG2f_, mediaG2f_ - minG2F_.value);
}

// Measures each channel against its own peak, so a weak channel is not emptied by a strong one.
// That peak may lie in a run findHalfWaves leaves out, in which case a list can end up empty.
void cls_SEISMOGRAM::dropSmallHalfWaves(float ratio) {
    for (int channel = 1; channel <= 2; ++channel) {
        const float threshold = channelPeakDeviation(channel) * ratio;
        auto& list = channel == 1 ? colSemiondeG1_ : colSemiondeG2_;
        std::erase_if(list, [threshold](const cls_Semionda& h) { return std::fabs(h.max) < threshold; });
    }
}

void cls_SEISMOGRAM::setCutParamsFromHalfWaves() {
    const int last = lastFilteredIndex();
    // Starting from the reversed pair last and 0 lets any half-wave narrow it, and a channel
    // without half-waves has no influence on the result. G1 waves at 120..180 and 260..300 with a
    // G2 wave at 130..320 give 120..320.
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
    // Without half-waves in either channel start stays at last and end at 0, and the whole trace
    // becomes the core.
    if (start < end)
        elab_cutParams = {int32_t{start}, int32_t{end}};
    else
        elab_cutParams = {int32_t{0}, int32_t{last}};
}

// Core at full weight, quarter-cosine tails down to 0 at iMin and iMax. A
// channel with a core of its own has its weight there, with tails as long,
// and none outside them; its values are taken from the level it has there.
bool cls_SEISMOGRAM::applyTaperedWindow() {
    if (!hasCutLimits()) {
        DMTGlobal::showError(DMTGlobal::kErrSubscript, "Subscript out of range: no window limits");
        return false;
    }
    const int first = iEP1(), last = iEP2(), lo = iMin(), hi = iMax();
    // Checked before the output is touched, so a refused window leaves vG1w_, vG2w_ and intNw_ as
    // they were.
    if (last < first || hi < lo || lo < 0 || hi > lastFilteredIndex()) {
        DMTGlobal::showError(DMTGlobal::kErrSubscript,
                             "Subscript out of range: the window ends before it starts");
        return false;
    }
    const size_t n = static_cast<size_t>(hi - lo + 1);
    // The zeros matter: samples outside a channel's own core and tails are not written again
    // below.
    vG1w_.assign(n, 0.0f);
    vG2w_.assign(n, 0.0f);
    const int tail = tailSamples();
    for (int channel = 1; channel <= 2; ++channel) {
        std::vector<float>& w = channel == 1 ? vG1w_ : vG2w_;
        const ChannelCore core =
            channelCores_ ? (*channelCores_)[static_cast<size_t>(channel - 1)] : ChannelCore{first, last, 0};
        const auto value = [&](int i) { return centredFiltered(channel, i) - core.level; };
        const int from = std::max(lo, core.first - tail), to = std::min(hi, core.last + tail);
        for (int i = from; i < core.first; ++i) {
            // Dividing by the tail length after clipping brings the weight to 0 at the first tail
            // sample even when the trace cuts the tail short. In a tail of 30 samples, the one 20
            // before the core gets cos(60 degrees) = 0.5. Without a tail the loop does not run, so
            // there is no division by zero.
            const double weight = std::cos(static_cast<double>(core.first - i) / (core.first - from) * kPi / 2);
            w[static_cast<size_t>(i - lo)] = static_cast<float>(value(i) * weight);
        }
        // Only the tails are clipped to lo..hi, so a channel's own core must already lie within
        // that range.
        for (int i = core.first; i <= core.last; ++i) w[static_cast<size_t>(i - lo)] = value(i);
        for (int i = core.last + 1; i <= to; ++i) {
            const double weight = std::cos(static_cast<double>(i - core.last) / (to - core.last) * kPi / 2);
            w[static_cast<size_t>(i - lo)] = static_cast<float>(value(i) * weight);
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

// The threshold is relative to the strongest entry of this list: energies -40, 12 and 6 with ratio
// 0.25 give 10, and the 6 is dropped. Magnitudes are compared because energies are signed here.
void cls_SEISMOGRAM::dropLowEnergyHalfWaves(std::vector<cls_Semionda>& list, float ratio) {
    double largest = 0;
    for (const cls_Semionda& h : list) largest = std::max(largest, std::fabs(h.energy));
    const double threshold = static_cast<double>(ratio) * largest;
    std::erase_if(list, [threshold](const cls_Semionda& h) { return std::fabs(h.energy) < threshold; });
}

// A negative n counts as 0 and empties the list; an n beyond its size changes nothing.
void cls_SEISMOGRAM::keepFirstHalfWaves(std::vector<cls_Semionda>& list, int16_t n) {
    list.resize(std::min(list.size(), static_cast<size_t>(std::max<int16_t>(n, 0))));
}
