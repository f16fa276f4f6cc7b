// The processing pipeline (filter, window, delay) and the automatic delay: the
// time by which the wave reaches the lower receiver after the upper one,
// found by cross-correlating the windowed channels after up-sampling them, and
// refined until one lag step changes the velocity by about 1 m/s.
#include <algorithm>
#include <cmath>

#include "base/DMTGlobal.h"
#include "base/Prompter.h"
#include "seismic/Correlation.h"
#include "seismic/SeismicNumbers.h"
#include "seismic/Seismogram.h"

bool cls_SEISMOGRAM::evalV() {
    // Every stage divides by the sampling interval and indexes the samples.
    if (!(sngTcamp_ > 0) || !std::isfinite(sngTcamp_) || vG1r_.empty()) {
        DMTGlobal::showError(DMTGlobal::kErrBadText, "The seismogram has no samples or no sampling interval");
        return false;
    }
    return filterSeismogramManager() && applyCutCode() && applyRephaseCode();
}

bool cls_SEISMOGRAM::applyRephaseCode() {
    switch (elab_rephaseCode) {
        case 3:
            if (elab_rephaseParams.empty()) {
                DMTGlobal::showError(DMTGlobal::kErrSubscript, "Subscript out of range: no manual delay");
                return false;
            }
            DeltaT(Seismic::itemValue(elab_rephaseParams[0]));
            return true;
        case -1:
            DeltaT(0);
            return true;
        default:
            evalAutoDelay();
            return true;
    }
}

float cls_SEISMOGRAM::maxWaveVelocity() const { return intWaveType_ == 1 ? 5000.0f : 2000.0f; }

float cls_SEISMOGRAM::minWaveVelocity() const { return strWaveType() == "Vp" ? 50.0f : 20.0f; }

// Linear interpolation of N_ENHANCEMENT points between windowed samples; the
// last point of the up-sampled channels is left at 0.
void cls_SEISMOGRAM::upsampleWindowedTraces() {
    const int f = N_ENHANCEMENT + 1;
    const int w = static_cast<int>(std::min(vG1w_.size(), vG2w_.size())) - 1;
    sngTcampUp_ = sngTcamp_ / static_cast<float>(f);
    Seismic::upsampleLinear(vG1w_, w, f, sngTcamp_, vG1up_);
    Seismic::upsampleLinear(vG2w_, w, f, sngTcamp_, vG2up_);
}

int32_t cls_SEISMOGRAM::findCorrelationPeakLag(int32_t iFrom, int32_t iTo) const {
    if (iTo == 0) {
        // The longest possible delay, that of the slowest accepted wave.
        const auto t =
            Seismic::toInt32(1e6 * static_cast<double>(DeltaS()) / static_cast<double>(minWaveVelocity()));
        const auto to =
            t ? Seismic::toInt16(static_cast<double>(*t) / static_cast<double>(sngTcampUp_)) : std::nullopt;
        if (!to) {
            // Too many lags to search: reported as a beep only, and no peak.
            Global::prompter().beep();
            DMTGlobal::debugTrace("Error: 6\r\n\r\nOverflow");
            return 0;
        }
        iTo = *to;
    }
    if (peakSearch == Seismic::PeakSearch::Direct)
        return Seismic::correlationPeakLagDirect(vG1up_, vG2up_, iFrom, iTo);
    return Seismic::correlationPeakLagUpsampled(vG1w_, vG2w_, N_ENHANCEMENT + 1, vG1up_, vG2up_, iFrom, iTo);
}

void cls_SEISMOGRAM::evalAutoDelay() {
    sngStoredDeltaT_ = kNotEvaluated;
    // A window that could not hold the wave of both channels apart from the
    // next, or found it at channel 2 first, gives no delay.
    if (waveVerdict_ != WaveVerdict::Held) return;
    const float deltaS = DeltaS();
    const float vmax = maxWaveVelocity();
    // The shortest accepted delay (us) and the first up-sampling: none when
    // that delay already spans more than f0 samples.
    const auto tmin = Seismic::toInt16(1e6 * static_cast<double>(deltaS) / static_cast<double>(vmax));
    if (!tmin) return;
    const int16_t f0 = intWaveType_ == 1 ? 10 : 5;
    N_ENHANCEMENT = static_cast<float>(*tmin) / static_cast<float>(f0) > sngTcamp_
                        ? int16_t{0}
                        : static_cast<int16_t>(f0 - 1);
    upsampleWindowedTraces();
    const float dt1 = sngTcampUp_;

    int32_t lag = findCorrelationPeakLag(0, 0);
    float dt = static_cast<float>(1e-6 * lag * sngTcampUp_);
    if (deltaS / vmax > dt) {
        // Faster than any accepted wave, or no peak at all.
        dt = 0;
        lag = 0;
    }
    if (lag >= 1) {
        // The delay step that lowers the velocity by 1 m/s.
        const float a =
            static_cast<float>(1e6 * static_cast<double>(dt) * dt / static_cast<double>(deltaS - dt));
        if (sngTcampUp_ > a) {
            const int16_t n = Seismic::toInt16(sngTcamp_ / a).value_or(INT16_MAX);
            N_ENHANCEMENT = std::min<int16_t>(n, 120);
            if (N_ENHANCEMENT >= 2) {
                upsampleWindowedTraces();
                const float r = dt1 / sngTcampUp_;
                const auto from = Seismic::toInt16(std::max(0.0f, r * static_cast<float>(lag - 1) - 1));
                const auto to = Seismic::toInt16(r * static_cast<float>(lag + 1) + 1);
                if (!from || !to) {
                    DMTGlobal::showError(DMTGlobal::kErrOverflow, "Overflow");
                    return;
                }
                lag = findCorrelationPeakLag(*from, *to);
                dt = static_cast<float>(1e-6 * lag * sngTcampUp_);
            }
        }
    }
    if (dt > 0) sngStoredDeltaT_ = static_cast<float>(1000 * static_cast<double>(dt));
}
