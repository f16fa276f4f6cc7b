// Operations that combine or rearrange raw traces before processing: copying a
// record, stacking another shot onto it, moving, copying and inverting
// channels, and recomputing the raw statistics afterwards.
#include <algorithm>
#include <cmath>
#include <optional>

#include "base/DMTGlobal.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextHelpers.h"
#include "seismic/Seismogram.h"

namespace {
// Average full period, in samples, between successive crossings of the
// trace's mean in one direction; 0 without two such crossings.
double meanCrossingPeriod(const std::vector<float>& trace) {
    if (trace.empty()) return 0;
    double sum = 0;
    for (float v : trace) sum += v;
    const double m = sum / static_cast<double>(trace.size());
    const int last = static_cast<int>(trace.size()) - 1;
    const auto d = [&](int i) { return trace[static_cast<size_t>(i)] - m; };
    // Where the line through samples j - 1 and j meets the mean, as a
    // fractional index; none for a flat step.
    const auto crossing = [&](int j) -> std::optional<double> {
        const double a = trace[static_cast<size_t>(j - 1)], b = trace[static_cast<size_t>(j)];
        if (a == b) {
            DMTGlobal::debugTrace("EvaluateZero: same Y, zero to infinite");
            return std::nullopt;
        }
        return (j - 1) + (m - a) / (b - a);
    };

    int i = 0;
    float p = 0;  // the previous crossing, kept in single precision
    while (d(i) == 0 && i < last) ++i;
    // A sample at the mean counts as above it when falling crossings are
    // counted, as below it for rising ones.
    const bool falling = d(i) > 0;
    if (falling) {
        while (d(i) >= 0 && i < last) ++i;
    } else {
        while (d(i) <= 0 && i < last) ++i;
    }
    // A trace that never leaves its mean has no crossing: p stays.
    if (i >= 1) p = static_cast<float>(crossing(i).value_or(p));

    double periods = 0;
    int count = 0;
    while (i < last) {
        if (falling) {
            while (d(i) <= 0 && i < last) ++i;
            while (d(i) >= 0 && i < last) ++i;
        } else {
            while (d(i) >= 0 && i < last) ++i;
            while (d(i) <= 0 && i < last) ++i;
        }
        if (i >= last) break;
        // Both loops advanced, so samples i - 1 and i lie on either side of
        // the mean and the crossing exists.
        const double c = crossing(i).value_or(p);
        periods += c - p;
        ++count;
        p = static_cast<float>(c);
    }
    return count > 0 ? periods / count : 0;
}
}  // namespace

void cls_SEISMOGRAM::cloneSeismogram(const cls_SEISMOGRAM& seism) {
    Z_ = seism.Z_;
    sngDZG = seism.sngDZG;
    sngDHammer = seism.sngDHammer;
    intN_ = seism.intN_;
    sngTcamp_ = seism.sngTcamp_;
    sngDelayCh2 = seism.sngDelayCh2;
    Gain_ = seism.Gain_;
    intTypeTrig = seism.intTypeTrig;
    LoopS_ = seism.LoopS_;
    intSensTrig = seism.intSensTrig;
    TrigDelay_ = seism.TrigDelay_;
    intDeviceType = seism.intDeviceType;
    Data_ = seism.Data_;
    strTime = seism.strTime;
    strNotes = seism.strNotes;
    intSoftUp = seism.intSoftUp;
    intSoftDown = seism.intSoftDown;
    lngHardUp = seism.lngHardUp;
    lngHardDown = seism.lngHardDown;
    intWaveType_ = seism.intWaveType_;
    vG1r_ = seism.vG1r_;
    vG2r_ = seism.vG2r_;
    incompleteFile_ = seism.incompleteFile_;  // the copy holds the same missing samples
    converterStep_ = seism.converterStep_;
}

bool cls_SEISMOGRAM::addTracks(const cls_SEISMOGRAM& seism) {
    if (seism.Gain_ == 0) {
        DMTGlobal::showError(11, "Division by zero");
        return false;
    }
    if (seism.vG1r_.size() < vG1r_.size() || seism.vG2r_.size() < vG1r_.size() ||
        vG2r_.size() < vG1r_.size()) {
        DMTGlobal::showError(DMTGlobal::kErrSubscript, "Subscript out of range");
        return false;
    }
    // The other shot's deviations, scaled to this record's gain, are averaged
    // pairwise with this record's; the level stays at this record's mean.
    const float r = Gain_ / seism.Gain_;
    const float o1 = seism.mediaG1r_, o2 = seism.mediaG2r_;
    const float m1 = mediaG1r_, m2 = mediaG2r_;
    for (size_t i = 0; i < vG1r_.size(); ++i) {
        vG1r_[i] = ((seism.vG1r_[i] - o1) * r + (vG1r_[i] - m1)) / 2 + m1;
        vG2r_[i] = ((seism.vG2r_[i] - o2) * r + (vG2r_[i] - m2)) / 2 + m2;
    }
    converterStep_ = (seism.converterStep_ * r + converterStep_) / 2;
    return true;
}

float cls_SEISMOGRAM::converterSwing(int16_t canale) const {
    if (canale != 1 && canale != 2) return 0;
    const std::vector<float>& trace = canale == 1 ? vG1r_ : vG2r_;
    if (trace.empty()) return 0;
    double sum = 0;
    for (float v : trace) sum += v;
    const double mean = sum / static_cast<double>(trace.size());
    double swing = 0;
    for (float v : trace) swing = std::max(swing, std::fabs(v - mean));
    return static_cast<float>(swing / converterStep_);
}

void cls_SEISMOGRAM::copyTrace(const cls_SEISMOGRAM& seismSource, int16_t iSource, int16_t iDestination) {
    const std::vector<float>* source = nullptr;
    if (iSource == 1)
        source = &seismSource.vG1r_;
    else if (iSource == 2)
        source = &seismSource.vG2r_;
    else
        Global::msgBox("Incorrect Source", Prompt::OkOnly);
    if (iDestination != 1 && iDestination != 2) {
        Global::msgBox("Incorrect Destination", Prompt::OkOnly);
        return;
    }
    // An unknown source leaves the destination as it was.
    if (!source) return;
    const std::vector<float> copy = *source;
    (iDestination == 1 ? vG1r_ : vG2r_) = copy;
}

void cls_SEISMOGRAM::moveTrace(int16_t iSource, int16_t iDestination) {
    copyTrace(*this, iSource, iDestination);
}

void cls_SEISMOGRAM::invertChannel2() {
    for (float& s : vG2r_) s = 255 - s;
}

void cls_SEISMOGRAM::pairReceiverAcrossDepths(const cls_SEISMOGRAM& lower, int16_t canale) {
    if (canale == 2) {
        moveTrace(2, 1);
        copyTrace(lower, 2, 2);
    } else {
        copyTrace(lower, 1, 2);
    }
    // Within one blow the lower receiver is sampled a little after the upper
    // one. Both traces of a pair are one receiver's, each sampled with its own
    // blow's delay: the upper receiver's never lag, the lower receiver's lag
    // each other by the difference of their blows' delays.
    sngDelayCh2 = canale == 2 ? lower.sngDelayCh2 - sngDelayCh2 : 0;
    const float upper = Z_, middle = (upper + lower.Z_) / 2;
    Z_ = canale == 2 ? middle + sngDZG / 2 : middle - sngDZG / 2;
    sngDZG = lower.Z_ - upper;
}

void cls_SEISMOGRAM::prepareForEvalv() {
    resetRawStatistics();
    resetFilteredStatistics();
    const int16_t w = filterWarmUpSamples();
    const size_t n = std::min(vG1r_.size(), vG2r_.size());
    for (size_t i = 0; i < vG1r_.size(); ++i) {
        dblSumG1r_ += vG1r_[i];
        if (i < n) dblSumG2r_ += vG2r_[i];
        if (static_cast<int>(i) > w && i < n) {
            if (vG1r_[i] < minG1R_) minG1R_ = vG1r_[i];
            if (vG1r_[i] > maxG1R_) maxG1R_ = vG1r_[i];
            if (vG2r_[i] < minG2R_) minG2R_ = vG2r_[i];
            if (vG2r_[i] > maxG2R_) maxG2R_ = vG2r_[i];
        }
    }
    calcMeansAndVoltage();
}

float cls_SEISMOGRAM::ZSensor(int16_t canale) const {
    if (canale == 1) return Z_ - sngDZG / 2;
    if (canale == 2) return Z_ + sngDZG / 2;
    return 0;
}

void cls_SEISMOGRAM::setFilter(int16_t code, int16_t param) {
    elab_filterCode = code;
    elab_filterParams = {param};
}

double cls_SEISMOGRAM::Evaluate_Frequency(int16_t Chan) const {
    double period = 0;
    if (Chan == 1)
        period = meanCrossingPeriod(vG1r_);
    else if (Chan == 2)
        period = meanCrossingPeriod(vG2r_);
    if (period == 0) return 0;
    return 1000000 / (static_cast<double>(sngTcamp_) * period);
}

std::string cls_SEISMOGRAM::triggerDescription() const {
    switch (intTypeTrig) {
        case 0:
            return headerLabel(5) + " (" + std::to_string(LoopS_) + "," + std::to_string(intSensTrig) + ")";
        case 1:
            return headerLabel(8) + " (" + std::to_string(TrigDelay_) + ")";
        case 2:
            return headerLabel(10);
        default:
            return {};
    }
}

std::vector<std::string> cls_SEISMOGRAM::traceFirstSamples() const {
    std::vector<std::string> lines;
    const size_t count = std::min({vG1r_.size(), vG2r_.size(), size_t{6}});
    for (size_t i = 0; i < count; ++i) {
        lines.push_back(Global::padLeft(Global::formatNumber(vG1r_[i], "0"), 5) + "  " +
                        Global::padLeft(Global::formatNumber(vG2r_[i], "0"), 5));
        DMTGlobal::debugTrace(lines.back());
    }
    return lines;
}
