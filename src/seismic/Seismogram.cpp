/*
 * Sizes the channels of a record, gathers statistics as samples arrive and derives amplitudes,
 * velocity, gain advice and the time axis from them. intN must come first, since it allocates the
 * arrays and resets the sums and extremes that storeG1 and storeG2 then feed. calcMeansAndVoltage
 * turns those into the means and the millivolt scale that the amplitude getters read. Trigger
 * type, sample time and filter code have to be set before samples are stored, because they decide
 * which samples count for the extremes.
 */
#include "seismic/Seismogram.h"

#include <algorithm>
#include <cmath>

#include "base/SeismicSetup.h"
#include "base/SignificantDigits.h"
#include "seismic/SeismicNumbers.h"
#include "seismic/UnitIdentity.h"

cls_SEISMOGRAM::cls_SEISMOGRAM() { setNoiseParameters(); }

bool cls_SEISMOGRAM::intN(int16_t vNewValue) {
    if (vNewValue < 1) return false;
    intN_ = vNewValue;
    // The samples that were short are gone, so the mark that makes saveFile refuse the record goes
    // too.
    incompleteFile_.clear();
    vG1r_.assign(static_cast<size_t>(vNewValue), 0.0f);
    vG2r_.assign(static_cast<size_t>(vNewValue), 0.0f);
    vG1f_.assign(static_cast<size_t>(vNewValue), 0.0f);
    vG2f_.assign(static_cast<size_t>(vNewValue), 0.0f);
    resetTraceStatistics();
    return true;
}

std::string cls_SEISMOGRAM::strWaveType() const { return intWaveType_ == 1 ? "Vp" : "Vs"; }

// Any text but exactly "Vp" selects Vs.
void cls_SEISMOGRAM::setWaveTypeFromText(const std::string& text) { intWaveType_ = text == "Vp" ? 1 : 0; }

// ---- Statistics ----

void cls_SEISMOGRAM::resetRawStatistics() {
    dblSumG1r_ = dblSumG2r_ = 0;
    // Minimum and maximum start crossed over, so the first counted sample, say 120, replaces both.
    minG1R_ = minG2R_ = 255;
    maxG1R_ = maxG2R_ = 0;
}

void cls_SEISMOGRAM::resetFilteredStatistics() {
    dblSumG1f_ = dblSumG2f_ = 0;
    minG1F_ = minG2F_ = Extreme{100000, 0};
    maxG1F_ = maxG2F_ = Extreme{-100000, 0};
}

void cls_SEISMOGRAM::resetTraceStatistics() {
    resetRawStatistics();
    resetFilteredStatistics();
}

// The leading samples a filter holds at the channel mean: 2.5 ms after an
// external trigger, otherwise the order of the filter's recursion.
int16_t cls_SEISMOGRAM::filterWarmUpSamples() const {
    if (intTypeTrig == 1) {
        // The file readers refuse a sampling interval that is not positive;
        // a record set up by hand with one has no warm-up to skip.
        if (!(sngTcamp_ > 0)) return 0;
        // At 200 us this is 12.5, rounded to 12. A quotient too large for 16 bits becomes
        // INT16_MAX, and then no sample counts for the extremes.
        return Seismic::toInt16(2500.0 / static_cast<double>(sngTcamp_)).value_or(INT16_MAX);
    }
    if (elab_filterCode <= 2) return 1;
    if (elab_filterCode == 3) return 2;
    if (elab_filterCode == 4 || elab_filterCode == 5) return 4;
    return 0;
}

bool cls_SEISMOGRAM::storeSample(int channel, double val, int16_t index) {
    // Both lengths are tested because the array setters can leave the channels with different
    // sizes.
    if (index < 0 || index >= static_cast<int>(vG1r_.size()) || index >= static_cast<int>(vG2r_.size()))
        return false;
    std::vector<float>& v = channel == 1 ? vG1r_ : vG2r_;
    double& sum = channel == 1 ? dblSumG1r_ : dblSumG2r_;
    float& lo = channel == 1 ? minG1R_ : minG2R_;
    float& hi = channel == 1 ? maxG1R_ : maxG2R_;
    const float sample = static_cast<float>(val);
    v[static_cast<size_t>(index)] = sample;
    // The sum takes warm-up samples as well, and storing an index twice adds both values, so reset
    // the statistics before refilling a record.
    sum += val;
    // With a warm-up of 12, sample 13 is the first to count.
    if (index > filterWarmUpSamples()) {
        if (sample < lo) lo = sample;
        if (sample > hi) hi = sample;
    }
    return true;
}

bool cls_SEISMOGRAM::storeG1(double val, int16_t index) { return storeSample(1, val, index); }
bool cls_SEISMOGRAM::storeG2(double val, int16_t index) { return storeSample(2, val, index); }

double cls_SEISMOGRAM::adcReferenceVolts() const {
    // A probe board id overrides the device type. An unknown type gives 0, which makes K4mV_ and
    // maxmVr_ 0 as well.
    if (lngHardDown != 0) return 3.3;
    switch (intDeviceType) {
        case 0:
            return 5.0;
        case 1:
        case 2:
            return 3.3;
        default:
            return 0;
    }
}

bool cls_SEISMOGRAM::calcMeansAndVoltage() {
    if (intN_ <= 0) return false;
    // The divisor is the full sample count, so samples that were not stored weigh in as 0.
    mediaG1r_ = static_cast<float>(dblSumG1r_ / intN_);
    mediaG2r_ = static_cast<float>(dblSumG2r_ / intN_);
    // Millivolts per count of an 8-bit range: 3.3 V at gain 1 gives about 12.89. Gains below 1 are
    // taken as 1.
    K4mV_ = static_cast<float>((adcReferenceVolts() * 1000) / (256.0 * std::max(1.0f, Gain_)));
    // Has to come last, since maxGr reads the means and the product needs K4mV_.
    maxmVr_ = Global::roundSignificant2(static_cast<float>(K4mV_ * 1.3 * maxGr()));
    return true;
}

// Largest distance from the mean on either side in either channel: with mean 120, minimum 20 and
// maximum 200 in both, it is 100.
float cls_SEISMOGRAM::maxGr() const {
    return std::max(std::max(maxG2R_ - mediaG2r_, maxG1R_ - mediaG1r_),
                    -std::min(minG2R_ - mediaG2r_, minG1R_ - mediaG1r_));
}

float cls_SEISMOGRAM::deltaGr() const { return std::max(maxG2R_ - minG2R_, maxG1R_ - minG1R_); }

float cls_SEISMOGRAM::maxGf() const { return std::max(maxG2F_.value - mediaG2f_, maxG1F_.value - mediaG1f_); }

float cls_SEISMOGRAM::minGf() const { return std::min(minG2F_.value - mediaG2f_, minG1F_.value - mediaG1f_); }

float cls_SEISMOGRAM::peakAbsFiltered() const { return std::max(std::fabs(maxGf()), std::fabs(minGf())); }

// Depends on the means and K4mV_ of the last calcMeansAndVoltage. The floor of 1 keeps a flat
// channel from giving 0.
float cls_SEISMOGRAM::maxGrPseudo(int16_t canale) const {
    if (canale != 1 && canale != 2) return 1;
    const float m = canale == 1 ? mediaG1r_ : mediaG2r_;
    const float hi = canale == 1 ? maxG1R_ : maxG2R_;
    const float lo = canale == 1 ? minG1R_ : minG2R_;
    const float d = std::max(std::fabs(hi - m), std::fabs(lo - m));
    return std::max(1.0f, Global::roundSignificant2(static_cast<float>(d * (K4mV_ * 1.3))));
}

float cls_SEISMOGRAM::maxGfPseudo(int16_t canale) const {
    if (canale != 1 && canale != 2) return 0.01f;
    const float m = canale == 1 ? mediaG1f_ : mediaG2f_;
    const float hi = canale == 1 ? maxG1F_.value : maxG2F_.value;
    const float lo = canale == 1 ? minG1F_.value : minG2F_.value;
    const float d = std::max(std::fabs(hi - m), std::fabs(lo - m));
    return std::max(0.01f, Global::roundSignificant2(static_cast<float>(d * (K4mV_ * 1.3))));
}

float cls_SEISMOGRAM::maxTr() const { return static_cast<float>(intN_) * sngTcamp_; }
float cls_SEISMOGRAM::maxTf() const { return static_cast<float>(intN_) * sngTcamp_; }

// ---- Delay and velocity ----

float cls_SEISMOGRAM::DeltaS() const {
    // Z_ is the midpoint between the receivers, and each path is the slant line from the hammer.
    // With Z 3.5, spacing 1 and hammer distance 3, the paths are 5 and about 4.243, a difference
    // of 0.757 m.
    const double z = Z_, half = static_cast<double>(sngDZG) * 0.5, h = sngDHammer;
    return static_cast<float>(std::sqrt((z + half) * (z + half) + h * h) -
                              std::sqrt((z - half) * (z - half) + h * h));
}

float cls_SEISMOGRAM::DeltaT() const {
    if (sngStoredDeltaT_ == kNotEvaluated) return 0;
    return sngStoredDeltaT_ + sngDelayCh2 / 1000.0f;
}

void cls_SEISMOGRAM::DeltaT(float vNewValue) {
    // The delay is stored without the channel-2 part, which the getter adds back: 5.2 ms with 200
    // us stores 5.0. A later change of sngDelayCh2 therefore shifts DeltaT.
    sngStoredDeltaT_ = vNewValue == 0 ? kNotEvaluated : vNewValue - sngDelayCh2 / 1000.0f;
}

int16_t cls_SEISMOGRAM::V() const {
    const float dt = DeltaT();
    // Stops an unevaluated, zero or negative delay before the division.
    if (!(dt > 0)) return 0;
    // Metres per millisecond times 1000: 1 m in 5 ms is 200 m/s. A speed beyond 16 bits reads as
    // 0.
    const float v = DeltaS() * 1000.0f / dt;
    return Seismic::toInt16(v).value_or(0);
}

// ---- Gain advice ----

float cls_SEISMOGRAM::bestGainCoefficient() const {
    // How often the half-swing fits between its midpoint and the nearer end of 0..255. For 100 to
    // 140 the midpoint is 120, the room 120 and the swing 20, so 6. The floor of 1 avoids dividing
    // by zero on a flat channel.
    const auto ratio = [](float lo, float hi) {
        const float c = (lo + hi) / 2;
        const float room = std::min(c, 255 - c);
        const float swing = std::max(1.0f, std::max(c - lo, hi - c));
        return room / swing;
    };
    // The channel with less room decides, as both share one gain.
    const float k = std::min(ratio(minG1R_, maxG1R_), ratio(minG2R_, maxG2R_));
    return k > 1 ? k : 0.5f;
}

int16_t cls_SEISMOGRAM::bestAssignableGain() const {
    // Just the threshold uses the coefficient; the gain proposed below is half the present one,
    // moved to a listed step.
    if (bestGainCoefficient() > 1.01f) return 0;
    return setClosestLowerGain(Seismic::toInt16(Gain_ * 0.5).value_or(INT16_MAX));
}

int16_t cls_SEISMOGRAM::setClosestLowerGain(int16_t bestGain) {
    const std::vector<int32_t> gains = Global::samplingStepList();
    return static_cast<int16_t>(gains[static_cast<size_t>(Global::samplingStepIndex(bestGain))]);
}

// ---- Time axis ----

bool cls_SEISMOGRAM::hasUnitIds() const {
    return intSoftUp != 0 || intSoftDown != 0 || lngHardUp != 0 || lngHardDown != 0;
}

float cls_SEISMOGRAM::TMin() const {
    const Seismic::UnitIds unit =
        hasUnitIds() ? Seismic::UnitIds{lngHardDown, intSoftUp} : Seismic::identifiedUnit();
    const double base = Seismic::isNewGenerationUnit(unit) ? 1000 : 943.79;
    // A trigger delay of 1 puts the first sample at time 0; a delay of 0 puts it one base earlier,
    // at -1000 us on a new-generation unit.
    return static_cast<float>((TrigDelay_ - 1) * base);
}

// One interval past the last sample, whose own time is vTi(intN_ - 1).
float cls_SEISMOGRAM::TMax() const { return TMin() + static_cast<float>(intN_) * sngTcamp_; }

float cls_SEISMOGRAM::vTi(int16_t i) const { return static_cast<float>(i) * sngTcamp_ + TMin(); }

std::vector<float> cls_SEISMOGRAM::vect() const {
    const float t0 = TMin();
    std::vector<float> t(static_cast<size_t>(std::max<int16_t>(intN_, 0)));
    for (size_t i = 0; i < t.size(); ++i) t[i] = static_cast<float>(i) * sngTcamp_ + t0;
    return t;
}

// Inverse of vTi: a time 2.6 intervals after TMin gives 3. Times before TMin give negative
// indices, so check the result before indexing; a 0 may also mean failure.
int16_t cls_SEISMOGRAM::returnIndexTvec(float T) const {
    if (!(sngTcamp_ > 0)) return 0;
    return Seismic::toInt16((T - TMin()) / sngTcamp_).value_or(0);
}
