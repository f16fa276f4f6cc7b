/*
 * Chooses positions of the gain list from how far recorded traces are from clipping. After a
 * strike adviseGainAfterStrike works on that one record; at a new depth the two autoGainFrom
 * functions read stored strikes back from their files, reduce each to a gain and a coefficient,
 * and leave the decision to proposeGainIndex. An empty result means there is no proposal and the
 * caller keeps its gain.
 */
#include "acquisition/seismic/AutoGain.h"

#include <algorithm>

#include "acquisition/seismic/StrikeFiling.h"
#include "base/FileSystem.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/SeismicSetup.h"
#include "base/Strings.h"
#include "seismic/Seismogram.h"
#include "seismic/interval/ListText.h"
#include "seismic/interval/cls_VTEST.h"
#include "seismic/pseudo/cls_VPseudo.h"

namespace SeismicAcq {
namespace {
// Start value of the search for the lowest clipped gain, meaning none was found. It has to lie
// above the gains in use, the largest of which is 20480.
constexpr float kNoClip = 25000.0f;

int lastGainIndex() { return static_cast<int>(Global::samplingStepList().size()) - 1; }

int32_t gainAt(int index) {
    const std::vector<int32_t> gains = Global::samplingStepList();
    return gains[static_cast<size_t>(std::clamp(index, 0, lastGainIndex()))];
}

// The position of the largest table gain not above x (x at most the largest gain).
int indexNotAbove(double x) {
    // The cap must come before the narrowing to 16 bits: gain 20480 with coefficient 4 asks for
    // 40960, more than an int16_t holds.
    const double capped = std::min(Rounding::halfEven(x), static_cast<double>(Global::maxSamplingStep()));
    return Global::samplingStepIndex(static_cast<int16_t>(std::max(capped, 0.0)));
}

// The record of a file number text of the folder, read; none for a text that
// is no file number or a file that cannot be read (the reader has said why).
std::optional<cls_SEISMOGRAM> readStrike(const std::filesystem::path& folder, const std::string& entry,
                                         bool mustExist) {
    // With mustExist a missing file is passed over before the reader is called.
    const auto path = strikeFile(folder, entry);
    if (!path || (mustExist && !FS::fileExists(*path))) return std::nullopt;
    cls_SEISMOGRAM s;
    if (s.loadFile(*path) != 0) return std::nullopt;
    return s;
}
}  // namespace

// Half the possible growth is kept in reserve: gain 100 with coefficient 5 gives 250, and the list
// entry below that is 200.
int32_t suggestedGainForWeakTrace(float gain, float coefficient) {
    return gainAt(indexNotAbove(static_cast<double>(gain * coefficient / 2)));
}

int adviseGainAfterStrike(const cls_SEISMOGRAM& s, bool isAutoGain, int gainIndex) {
    if (s.intTypeTrig == 2) return gainIndex;
    const float c = s.bestGainCoefficient();
    if (!isAutoGain) {
        if (c <= 1) {
            Strings::msgBoxRange("418-419", 2, Prompt::Exclamation, Strings::getString(102));
        } else if (c >= 4) {
            const std::string text = Strings::getStringRange("420-421", 2) + " " +
                                     std::to_string(suggestedGainForWeakTrace(s.Gain(), c)) + ".";
            Global::msgBox(text, Prompt::Exclamation, Strings::getString(102));
        }
        return gainIndex;
    }
    // Coefficients between 1 and 4 leave the gain alone. The step stops at both ends of the list.
    if (c >= 4) return std::min(gainIndex + 1, lastGainIndex());
    if (c <= 1) return std::max(gainIndex - 1, 0);
    return gainIndex;
}

std::optional<int> proposeGainIndex(const std::vector<StoredGain>& strikes, int gainIndex) {
    float sum = 0;
    int count = 0;
    float lowestClipped = kNoClip;
    for (const StoredGain& s : strikes) {
        if (s.coefficient > 1) {
            sum += s.gain * s.coefficient;
            ++count;
        } else {
            lowestClipped = std::min(lowestClipped, s.gain);
        }
    }
    // One clipped strike outweighs the others: clipping at 400 proposes 200, whatever the mean
    // would say.
    if (lowestClipped < kNoClip) return indexNotAbove(static_cast<double>(lowestClipped * 0.5f));
    if (count == 0) return std::nullopt;
    const int last = lastGainIndex();
    if (gainIndex >= last) return last;
    const float mean = sum / static_cast<float>(count);
    const auto g = static_cast<float>(gainAt(gainIndex));
    // From gain 100 with a mean of 500 the target is 100 + 0.35 x 400 = 240, which the list lowers
    // to 200. A mean of 200 gives 135, so the gain stays at 100.
    const float target = g + 0.35f * (mean - g);
    return std::clamp(indexNotAbove(static_cast<double>(target)), 0, last);
}

std::optional<int> autoGainFromStoredStrikes(const cls_VTEST& test, float strikeZ, int gainIndex) {
    if (test.STRIKES.Count() == 0) return std::nullopt;
    const int16_t found = test.STRIKES.getIndex_ClosestZ(strikeZ);
    // Zero or more ends the search without a proposal; a negative result is the position of the
    // closest record with its sign reversed, undone for item() below.
    if (found >= 0) return std::nullopt;
    const auto record = test.STRIKES.item(-found);
    if (!record || record->goodList().empty()) return std::nullopt;
    std::vector<StoredGain> strikes;
    for (const std::string& entry : Seismic::splitList(record->goodList(), ',')) {
        if (const auto s = readStrike(test.strSeismogramFolder, entry, false))
            strikes.push_back({s->Gain(), s->bestGainCoefficient()});
    }
    return proposeGainIndex(strikes, gainIndex);
}

std::optional<int> autoGainFromPseudoStrikes(const cls_VPseudo& test, float z2, int gainIndex) {
    if (test.N(2) == 0) return std::nullopt;
    const auto item = test.returnClosestZItem(z2, 2);
    if (!item) return std::nullopt;
    const std::vector<std::string> traces = item->returnVecAllTraces();
    if (traces.size() < 2) return std::nullopt;
    std::vector<StoredGain> strikes;
    for (const std::string& entry : traces) {
        const auto s = readStrike(test.strSeismogramFolder, entry, true);
        // One unreadable trace drops the whole proposal, whereas autoGainFromStoredStrikes goes on
        // with the strikes it could read.
        if (!s) return std::nullopt;
        strikes.push_back({s->Gain(), s->bestGainCoefficient()});
    }
    return proposeGainIndex(strikes, gainIndex);
}
}  // namespace SeismicAcq
