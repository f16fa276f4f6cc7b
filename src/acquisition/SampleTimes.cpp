#include "acquisition/SampleTimes.h"

#include <algorithm>
#include <chrono>

namespace {
constexpr double kSecondsPerDay = 86400.0;
// The shortest stretch of the stream a rate is taken from.
constexpr double kShortestMeasure = 1.0;
}  // namespace

void SampleTimes::restart() {
    sinceCaughtUp_ = -1;
    measured_ = 0;
    samplesPerSecond_ = digitalGuage::kUnitSampleRate;
}

DMTGlobal::DateTime SampleTimes::sampleRead(DMTGlobal::DateTime now, double timeOfDay, bool behind) {
    const bool first = sinceCaughtUp_ < 0;
    if (first)
        measuredFrom_ = timeOfDay;
    else
        ++measured_;
    if (first || !behind) {
        double span = timeOfDay - measuredFrom_;
        if (span < 0) span += kSecondsPerDay;
        if (span >= kShortestMeasure) samplesPerSecond_ = static_cast<double>(measured_) / span;
        caughtUpAt_ = now;
        sinceCaughtUp_ = 0;
        return now;
    }
    ++sinceCaughtUp_;
    const auto counted =
        std::chrono::seconds(static_cast<int64_t>(static_cast<double>(sinceCaughtUp_) / samplesPerSecond_));
    return std::min(now, caughtUpAt_ + counted);
}
