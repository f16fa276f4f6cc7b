/*
 * Turns the operator's choices for a strike into the 12 configuration bytes, and converts between
 * those choices and what the lists, slider and labels of the window show. Two constant tables
 * carry the unit's codes for gain and sampling time; translateGain and translateTs look them up
 * and leave their outputs alone when nothing matches. buildSeismicConfig counts on that: it starts
 * from zeros and ignores the flags they return. Set_AcquireSettings passes its result on for the
 * next configuration write.
 */
#include "acquisition/seismic/AcquireSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/AppSettings.h"
#include "base/NumberText.h"
#include "base/Rounding.h"
#include "base/SeismicSetup.h"
#include "base/Settings.h"
#include "base/Word16.h"

namespace SeismicAcq {
namespace {
// One gain as two codes: position 4 holds {1, 2}, which is 20 x 2 x 4 = 160. The position is the
// only link to the gain list, so both must keep the same order and length.
struct StagePair {
    uint8_t a1, a2;
};
// Stage codes of the 21 gains, in the order of the gain list: 20 x the
// multipliers of the two codes (1, 2, 4, 5, 8, 10, 16, 32).
constexpr std::array<StagePair, 21> kGainPairs = {{{0, 0}, {0, 1}, {1, 1}, {0, 3}, {1, 2}, {1, 3}, {2, 2},
                                                   {2, 3}, {3, 3}, {2, 4}, {3, 4}, {3, 5}, {4, 4}, {4, 5},
                                                   {5, 5}, {4, 6}, {5, 6}, {6, 6}, {5, 7}, {6, 7}, {7, 7}}};

// One sampling time with its two timing bytes. The table must stay in ascending order of Ts,
// because closerTs_idx stops at the first time that brings it no closer.
struct TimingBytes {
    int16_t Ts;
    uint8_t LSB, MSB;
};
constexpr std::array<TimingBytes, 11> kTimings = {{{50, 1, 0},
                                                   {100, 5, 3},
                                                   {150, 0, 8},
                                                   {200, 4, 11},
                                                   {250, 0, 16},
                                                   {300, 3, 19},
                                                   {400, 0, 27},
                                                   {500, 0, 35},
                                                   {600, 3, 42},
                                                   {800, 3, 58},
                                                   {1000, 0, 73}}};

// A value the unit takes as one byte; 0 for anything else.
uint8_t byteOf(int value) { return value >= 0 && value <= 255 ? static_cast<uint8_t>(value) : 0; }
}  // namespace

const std::vector<int16_t>& samplingTimes() {
    // Built on the first call and kept for the rest of the program, so the reference handed out
    // stays valid.
    static const std::vector<int16_t> times = [] {
        std::vector<int16_t> t;
        for (const TimingBytes& b : kTimings) t.push_back(b.Ts);
        return t;
    }();
    return times;
}

std::vector<std::string> samplingTimeTexts() {
    std::vector<std::string> texts;
    for (int16_t t : samplingTimes()) texts.push_back(std::to_string(t));
    return texts;
}

std::vector<std::string> gainTexts() {
    std::vector<std::string> texts;
    for (int32_t g : Global::samplingStepList()) texts.push_back(std::to_string(g));
    return texts;
}

bool translateGain(int gainIndex, uint8_t& a1, uint8_t& a2) {
    if (gainIndex < 0 || gainIndex >= static_cast<int>(kGainPairs.size())) return false;
    a1 = kGainPairs[static_cast<size_t>(gainIndex)].a1;
    a2 = kGainPairs[static_cast<size_t>(gainIndex)].a2;
    return true;
}

bool translateTs(int32_t Ts, uint8_t& LSB, uint8_t& MSB) {
    for (const TimingBytes& b : kTimings) {
        if (b.Ts != Ts) continue;
        LSB = b.LSB;
        MSB = b.MSB;
        return true;
    }
    return false;
}

int closerTs_idx(int32_t Ts) {
    const std::vector<int16_t>& t = samplingTimes();
    // Moves on while the next time is at least as close. For 350 the times 300 and 400 are both 50
    // away, and the >= takes the step to 400, position 6. A value beyond either end gives the end
    // position.
    size_t i = 0;
    while (i + 1 < t.size() && std::abs(Ts - t[i]) >= std::abs(Ts - t[i + 1])) ++i;
    return static_cast<int>(i);
}

int getIdx_byValue(const std::string& text, const std::vector<std::string>& entries) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == text) return static_cast<int>(i);
    return 0;
}

int trigDelayMaximum(int value) { return value > 150 ? 500 : 200; }

int16_t samplesOfSlider(int position) { return static_cast<int16_t>(position * 100 + kFewestSamples); }

// Dividing by 100.0 keeps the fraction for the rounding: 750 samples give 0.5 and position 0, 850
// give 1.5 and position 2.
int sliderOfSamples(int16_t samples) { return Rounding::toInteger((samples - kFewestSamples) / 100.0); }

zelkCOMM::SeismicConfig buildSeismicConfig(const AcquireSettings& s) {
    zelkCOMM::SeismicConfig c{};
    // Shared by both splits, and copied only after a successful one, so a refused delay cannot
    // pick up the bytes of the sample count.
    std::array<uint8_t, 2> word{};
    if (DMTGlobal::splitWord16(s.numSamples, word)) {
        c[10] = word[0];
        c[11] = word[1];
    }
    // A text that is no whole number skips the lookup. "200" puts 4 into byte 5 and 11 into byte
    // 6.
    if (const auto ts = Global::parseWholeNumber(s.samplingText)) translateTs(*ts, c[5], c[6]);
    if (DMTGlobal::splitWord16(s.delay, word)) {
        c[3] = word[0];
        c[4] = word[1];
    }
    translateGain(s.gainIndex, c[0], c[1]);
    c[7] = byteOf(s.shift);
    c[2] = byteOf(s.sensitivity);
    c[8] = byteOf(s.triggerType);
    c[9] = byteOf(s.waveType);
    return c;
}

void Set_AcquireSettings(const AcquireSettings& settings) { zelkCOMM::setSeismicConfig(buildSeismicConfig(settings)); }

// The comparison is exact: an empty text or a lower-case "p" gives 0, just as "S" does.
int16_t waveTypeOf(const std::string& wave) { return wave == "P" ? 1 : 0; }

std::string waveLabel(const std::string& wave) {
    if (wave == "S") return "Vs";
    if (wave == "P") return "Vp";
    return {};
}

int16_t samplesOfWave(const std::string& wave, int16_t current) {
    if (wave == "S") return Global::gNumSamplesS;
    if (wave == "P") return Global::gNumSamplesP;
    return current;
}

void saveSamplesOfWave(const std::string& wave, int16_t samples) {
    if (wave == "S") Global::saveSetting("Seismic", "numSamplesS", std::to_string(samples));
    if (wave == "P") Global::saveSetting("Seismic", "numSamplesP", std::to_string(samples));
}
}  // namespace SeismicAcq
