#include "acquisition/SampleTimes.h"

#include <algorithm>
#include <chrono>

namespace {
// The shortest stretch of the stream a rate is taken from.
constexpr double kShortestMeasure = 1.0;
// Sample spacings without a sample that make a hole in the stream.
constexpr double kGapSpacings = 5.0;
}  // namespace

void SampleTimes::restart() {
    sinceCaughtUp_ = -1;
    measured_ = 0;
    samplesPerSecond_ = digitalGuage::kUnitSampleRate;
}

SampleTime SampleTimes::sampleRead(SampleTime now, bool behind) {
    const bool first = sinceCaughtUp_ < 0;
    if (first)
        measuredFrom_ = now.steady;
    else
        ++measured_;
    if (first || !behind) {
        // The loop waited at the sample before for this one, which came late:
        // a loop held meanwhile finds samples waiting behind it instead.
        const bool late =
            !first && lastCaughtUp_ && now.steady - caughtUpAt_.steady > kGapSpacings / samplesPerSecond_;
        const double span = now.steady - measuredFrom_;
        if (span >= kShortestMeasure) samplesPerSecond_ = static_cast<double>(measured_) / span;
        caughtUpAt_ = now;
        caughtUpAt_.afterGap = first || late;
        sinceCaughtUp_ = 0;
        lastCaughtUp_ = true;
        return caughtUpAt_;
    }
    lastCaughtUp_ = false;
    ++sinceCaughtUp_;
    const double counted = static_cast<double>(sinceCaughtUp_) / samplesPerSecond_;
    SampleTime at;
    at.steady = std::min(now.steady, caughtUpAt_.steady + counted);
    at.local = std::min(now.local, caughtUpAt_.local + std::chrono::seconds(static_cast<int64_t>(counted)));
    return at;
}
