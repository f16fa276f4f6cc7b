// The automatic windows of a shear and of a compression wave: the stretch of
// each channel that holds the wave whose delay is measured. The delay is the
// lag at which the two windowed channels best match, so each channel must
// keep the same stretch of its wave: a window that cuts the two channels' wave
// differently moves the lag.
#include <algorithm>
#include <cmath>
#include <optional>

#include "seismic/Seismogram.h"

// ---- Shear wave ----

// The shear wave's window holds the wave of both channels whole: a core
// around the half-wave of each channel's peak and the one before it would end
// within the later channel's wave while the earlier one keeps the start of
// its next swing, and the lag would come out short (the velocity several
// percent high). The shear wave is the blow's last and largest: the core
// runs from the first strong sample of either channel to the end of both
// channels' wave.
bool cls_SEISMOGRAM::windowSWave() {
    findHalfWavesG1();
    findHalfWavesG2();
    const std::optional<WaveSpan> upper = firstWave(1), lower = firstWave(2);
    if (!upper || !lower) return windowWithoutWave(WaveVerdict::NotWhole);
    elab_cutParams = {int32_t{std::min(upper->begin, lower->begin)}, int32_t{std::max(upper->end, lower->end)}};
    // As for a compression wave, a wave at the lower receiver first has no
    // delay the search could find.
    if (lower->start < upper->start - std::max(1, upper->swing / 4)) waveVerdict_ = WaveVerdict::LowerFirst;
    return applyTaperedWindow();
}

// ---- Compression wave ----

namespace {
// The middle value (the upper one of an even count); reorders the values.
float median(std::vector<float>& values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}
}  // namespace

// The compression wave's window holds the first arrival of each channel and
// ends with it: a blow's later waves (its shear wave above all) follow the
// first arrival closely, and a window that took them in would match them
// between the channels instead. Each channel keeps the same stretch around
// its own first arrival, from a period before the peak of its main swing to
// half a period after it, as the arrival's period gives (a wave that follows
// two periods after the onset stays out, tails included); the cut list spans
// both channels' stretches. A later wave that has come in within that
// stretch cannot be told from the first arrival: then, as when a channel
// does not hold its first arrival whole, no delay is measured.
bool cls_SEISMOGRAM::windowPWave() {
    findHalfWavesG1();
    findHalfWavesG2();
    const std::optional<Arrival> upper = firstArrival(1), lower = firstArrival(2);
    if (!upper || !lower) return windowWithoutWave(WaveVerdict::NotWhole);
    const int period = std::max(upper->period, lower->period);
    const auto core = [period](const Arrival& a) {
        const int peak = a.mainSwing().iMax;
        return ChannelCore{std::max(0, peak - period), peak + period / 2, a.level};
    };
    channelCores_ = {core(*upper), core(*lower)};
    auto& [c1, c2] = *channelCores_;
    elab_cutParams = {int32_t{std::min(c1.first, c2.first)}, int32_t{std::max(c1.last, c2.last)}};
    const int tail = tailSamples();
    // A recording that ends within a stretch or its tail shortens both
    // stretches alike, as long as a quarter of a period after each peak
    // remains.
    const int overshoot = std::max(c1.last, c2.last) + tail - lastFilteredIndex();
    if (overshoot > period / 4) return windowWithoutWave(WaveVerdict::NotWhole);
    if (overshoot > 0) {
        for (ChannelCore* c : {&c1, &c2}) c->last -= overshoot;
        elab_cutParams[1] = int32_t{std::max(c1.last, c2.last)};
    }
    if (!upper->alone || !lower->alone || laterWaveWithin(1, *upper, c1.last + tail) ||
        laterWaveWithin(2, *lower, c2.last + tail))
        return windowWithoutWave(WaveVerdict::ArrivalsTooClose);
    // A wave that reaches the lower receiver first has no delay the search
    // could find: it looks for channel 2 behind channel 1 only, and would
    // take a side lobe of the match for it.
    if (lower->mainSwing().iMax < upper->mainSwing().iMax - std::max(1, upper->period / 12))
        waveVerdict_ = WaveVerdict::LowerFirst;
    return applyTaperedWindow();
}

// No window around the wave: the whole trace, and no delay measured on it.
bool cls_SEISMOGRAM::windowWithoutWave(WaveVerdict verdict) {
    waveVerdict_ = verdict;
    channelCores_.reset();
    elab_cutParams = {int32_t{0}, int32_t{lastFilteredIndex()}};
    return applyTaperedWindow();
}

// The wave was already under way when the recording could first take it: a
// raw sample is strong (a fifth of the channel's raw peak deviation) at the
// first sample or while the filter held its start.
bool cls_SEISMOGRAM::waveUnderWayAtStart(int channel) const {
    const std::vector<float>& raw = channel == 1 ? vG1r_ : vG2r_;
    const float rawMean = channel == 1 ? mediaG1r_ : mediaG2r_;
    const float rawPeak = channel == 1 ? std::max(maxG1R_ - rawMean, rawMean - minG1R_)
                                       : std::max(maxG2R_ - rawMean, rawMean - minG2R_);
    const int held = std::min<int>(static_cast<int>(raw.size()), std::max(filteredFrom_, 1));
    for (int i = 0; i < held; ++i)
        if (std::fabs(raw[static_cast<size_t>(i)] - rawMean) >= 0.2f * rawPeak) return true;
    return false;
}

// The first arrival of a channel. Before its wave (the samples before the
// first one that reaches a twentieth of the channel's peak deviation) the channel
// has its level, the median there, and its noise, the standard deviation of
// normal noise of the same median distance from that level: a later wave
// that rings to one side moves the channel's mean, so the trace before it
// lies off the mean but is no noisier. The first swing about that level that
// stands out (a tenth of the peak deviation and five times the noise) begins
// the arrival, so a later, larger wave does not hide one a few times smaller;
// its main swing is where the swings that follow on from there stop growing.
std::optional<cls_SEISMOGRAM::Arrival> cls_SEISMOGRAM::firstArrival(int channel) const {
    const float peak = channelPeakDeviation(channel);
    if (!(peak > 0) || waveUnderWayAtStart(channel)) return std::nullopt;
    std::vector<float> before;
    for (int i = 0; i <= lastFilteredIndex() && std::fabs(centredFiltered(channel, i)) < 0.05f * peak; ++i)
        before.push_back(centredFiltered(channel, i));
    Arrival a;
    float noise = 0;
    if (!before.empty()) {
        a.level = median(before);
        for (float& v : before) v = std::fabs(v - a.level);
        noise = 1.4826f * median(before);
    }
    a.swings = findHalfWaves(channel, a.level);
    const float standsOut = std::max(0.1f * peak, 5 * noise);
    const std::vector<cls_Semionda>& s = a.swings;
    size_t k = 0;
    while (k < s.size() && s[k].max < standsOut) ++k;
    if (k == s.size()) return std::nullopt;
    const size_t first = k;
    while (k + 1 < s.size() && s[k + 1].iStart == s[k].iEnd + 1 && s[k + 1].max > s[k].max) ++k;
    a.main = k;
    // A swing's breadth at half its height is a third of the period for a
    // sine as for the main swing of a pulse, and unlike its length it does
    // not take in the noise the swing rose out of. The swings of one arrival
    // share its period: a swing on the way up to the main one twice as broad
    // or as narrow belongs to another wave.
    const auto breadth = [&](const cls_Semionda& h) {
        int n = 0;
        for (int i = h.iStart; i <= h.iEnd; ++i) n += std::fabs(centredFiltered(channel, i) - a.level) >= 0.5f * h.max;
        return n;
    };
    const int mainBreadth = breadth(s[k]);
    a.period = 3 * mainBreadth;
    for (size_t j = first; j < k; ++j) {
        const int b = breadth(s[j]);
        if (2 * b < mainBreadth || b > 2 * mainBreadth) a.alone = false;
    }
    return a;
}

// A later wave has come in before `end`: after the arrival's main swing, a
// swing grows beyond the one before it to a quarter of the main swing or
// more (counting its samples up to `end` only), where the arrival's own
// swings die away.
bool cls_SEISMOGRAM::laterWaveWithin(int channel, const Arrival& arrival, int end) const {
    const std::vector<cls_Semionda>& s = arrival.swings;
    const float mainSize = arrival.mainSwing().max;
    float before = mainSize;
    for (size_t k = arrival.main + 1; k < s.size() && s[k].iStart <= end; ++k) {
        float size = 0;
        for (int i = s[k].iStart; i <= std::min<int>(s[k].iEnd, end); ++i)
            size = std::max(size, std::fabs(centredFiltered(channel, i) - arrival.level));
        if (size > before && size >= 0.25f * mainSize) return true;
        before = size;
    }
    return false;
}

// A channel's first wave: from its first strong sample (a fifth of the
// channel's peak deviation from its mean, or more) on, as long as strong
// samples follow each other with gaps no longer than that first strong swing;
// widened on both sides over the samples that still stand out of the quiet
// (a twentieth of the peak). None when the channel has no wave, when the wave
// was under way when the recording could first take it, or when the
// recording ends within the wave or before it has been quiet for a quarter of
// the first swing.
std::optional<cls_SEISMOGRAM::WaveSpan> cls_SEISMOGRAM::firstWave(int channel) const {
    constexpr float kStrong = 0.2f, kQuiet = 0.05f;
    const int last = lastFilteredIndex();
    const float peak = channelPeakDeviation(channel);
    if (last < 0 || !(peak > 0) || waveUnderWayAtStart(channel)) return std::nullopt;

    const auto size = [&](int i) { return std::fabs(centredFiltered(channel, i)); };
    int start = 0;
    while (start <= last && size(start) < kStrong * peak) ++start;
    if (start > last) return std::nullopt;
    int swing = 0;
    while (start + swing <= last && size(start + swing) >= kStrong * peak) ++swing;
    int strongEnd = start;
    for (int i = start; i <= last && i - strongEnd <= swing; ++i)
        if (size(i) >= kStrong * peak) strongEnd = i;

    WaveSpan span{start, strongEnd, start, swing};
    while (span.begin > 0 && size(span.begin - 1) >= kQuiet * peak) --span.begin;
    while (span.end < last && size(span.end + 1) >= kQuiet * peak) ++span.end;
    // The wave has ended when the trace has fallen quiet for a while before
    // the recording ends: a moment's quiet is a swing crossing the mean.
    if (last - span.end < std::max(1, swing / 4)) return std::nullopt;
    return span;
}
