#include "acquisition/SampleTimes.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "acquisition/SerialLink.h"

namespace {
// The shortest stretch of the stream a rate is taken from.
constexpr double kShortestMeasure = 1.0;
// Sample spacings a whole stream may leave unfilled between a take and a
// later one: the stretch holding two samples begins at a take up to a
// spacing before the first and ends at one up to a spacing after the second.
constexpr double kGapSpacings = 3.0;
// Samples a measured rate may be out by over what it was measured on.
constexpr double kMeasureSlack = 2.0;
// How far the unit's rate may be from the one asked for, before it is measured.
constexpr double kUnmeasuredShare = 0.5;
constexpr double kBytesPerSample = 2.0;

double samplesBetween(int64_t fromThrough, int64_t toThrough) {
    return static_cast<double>(toThrough - fromThrough) / kBytesPerSample;
}
}  // namespace

void SampleTimes::restart() {
    started_ = false;
    localKnown_ = false;
    measuredSpan_ = 0;
    measuredSamples_ = 0;
    samplesPerSecond_ = digitalGuage::kUnitSampleRate;
}

double SampleTimes::unfilled(double fromAt, int64_t fromThrough, const ByteArrival& to) const {
    return (to.takenAt - fromAt) - samplesBetween(fromThrough, to.takenThrough) / samplesPerSecond_;
}

double SampleTimes::allowance(double span) const {
    const bool measured = measuredSpan_ >= kShortestMeasure;
    const double share = measured ? kMeasureSlack / (samplesPerSecond_ * measuredSpan_) : kUnmeasuredShare;
    return kGapSpacings / samplesPerSecond_ + share * span;
}

SampleTime SampleTimes::sampleRead(SampleTime now, const ByteArrival& arrival) {
    const bool first = !started_;
    const bool newTake = !first && arrival.takenThrough != last_.takenThrough;
    if (newTake) {
        // From the take before to this one: a stretch the unit filled
        // measures its rate.
        const double span = arrival.takenAt - last_.takenAt;
        if (span > 0 && unfilled(last_.takenAt, last_.takenThrough, arrival) <= allowance(span)) {
            measuredSpan_ += span;
            measuredSamples_ += samplesBetween(last_.takenThrough, arrival.takenThrough);
            if (measuredSpan_ >= kShortestMeasure) samplesPerSecond_ = measuredSamples_ / measuredSpan_;
        }
    }
    // The stretch that holds this sample and the one before it begins at the
    // take before the earlier one's.
    const ByteArrival& earlier = newTake ? last_ : arrival;
    const double span = arrival.takenAt - earlier.previousTakeAt;
    SampleTime at;
    at.afterGap = first || measuredSpan_ < kShortestMeasure ||
                  unfilled(earlier.previousTakeAt, earlier.previousTakenThrough, arrival) > allowance(span);
    // Sent before the samples taken after it, and after the take before.
    const double behind = std::floor(arrival.takenAfter / kBytesPerSample) / samplesPerSecond_;
    at.steady = std::min(now.steady, std::max(arrival.previousTakeAt, arrival.takenAt - behind));
    followLocalClock(now);
    at.local = localAt(at.steady);
    started_ = true;
    last_ = arrival;
    return at;
}

void SampleTimes::followLocalClock(const SampleTime& now) {
    // The clock shows a second later than the one foreseen (it began since
    // it was last looked at), or it was set: its second is seen from now on.
    if (!localKnown_ || now.local != localAt(now.steady)) {
        localKnown_ = true;
        localSecond_ = now.local;
        localSecondSeen_ = now.steady;
    }
}

DMTGlobal::DateTime SampleTimes::localAt(double steady) const {
    return localSecond_ + std::chrono::seconds(static_cast<int64_t>(std::floor(steady - localSecondSeen_)));
}

SampleTime SampleTimes::sampleRead(SampleTime now) {
    return sampleRead(now, zelkCOMM::gComm->lastReadArrival());
}
