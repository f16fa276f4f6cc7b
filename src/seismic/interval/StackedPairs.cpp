/*
 * Averages the usable good recordings of a depth record into one seismogram and combines the
 * stacks of two depths into pair files or a velocity matrix. Work starts in stackOf, which reads
 * the recordings from disk on each call; pairable then decides whether two stacks fit together,
 * and saveInto writes the results. The pair savers collect the depths that gave no pair and report
 * them in one message after their loop. The functions keep no state between calls and take the
 * test as const.
 */
#include "seismic/interval/StackedPairs.h"

#include <cmath>
#include <map>

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "seismic/interval/ListText.h"
#include "seismic/interval/SeismogramNames.h"

namespace fs = std::filesystem;

namespace Seismic {
namespace {
// "No receiver pair was written for these depths ..." followed by the depths.
constexpr int16_t kMsgNoPair = 2432;

struct Stack {
    cls_SEISMOGRAM seism;
    int used = 0;
    bool hasSamples() const { return used > 0 && seism.intN() > 0; }
};

// Stacks the usable good files of the record. byDelayOnly compares the
// trigger delay alone and names no file in the notes.
std::optional<Stack> stackOf(const cls_VTEST& test, int32_t index, bool byDelayOnly) {
    const auto record = test.STRIKES.item(index);
    // An empty optional means there was nothing to stack; a Stack with used at 0 means good files
    // are listed but none was usable. The delay-only saver depends on that difference.
    if (!record || record->goodList().empty()) return std::nullopt;
    Stack stack;
    for (const std::string& f : splitList(record->goodList(), ',')) {
        const auto path = seismogramPath(test.strSeismogramFolder, f);
        cls_SEISMOGRAM s;
        // The order matters: the path is tested before it is dereferenced, and the trigger type is
        // read after a successful load.
        if (!path || s.loadFile(*path) != 0 || s.intTypeTrig != 1) continue;
        // The first usable file sets the delay, sampling interval and sample count that later
        // files are held to, so the order of the good list decides what is stacked. Delay and
        // interval are compared exactly, without a tolerance.
        if (stack.used > 0) {
            if (s.TrigDelay() != stack.seism.TrigDelay()) continue;
            if (!byDelayOnly && s.sngTcamp() != stack.seism.sngTcamp()) continue;
            // A shorter recording cannot be laid over the whole stack.
            if (s.intN() < stack.seism.intN() || !stack.seism.addTracks(s)) continue;
            if (!byDelayOnly) stack.seism.strNotes += " - " + f;
        } else {
            stack.seism.cloneSeismogram(s);
            stack.seism.strNotes = byDelayOnly ? std::string() : f;
        }
        ++stack.used;
    }
    if (!byDelayOnly && stack.used > 0) stack.seism.strNotes += " (" + std::to_string(stack.used) + ")";
    return stack;
}

// The index must lie in 1..Count: item gives a null record outside it, and the result is
// dereferenced here.
float depthOf(const cls_VTEST& test, int32_t index) { return test.STRIKES.item(index)->Z(); }

void reportSkipped(const std::vector<float>& depths) {
    if (depths.empty()) return;
    std::vector<std::string> lines;
    for (float z : depths) lines.push_back(Global::formatNumber(z, "0.00#") + " m");
    Strings::msgBoxList(Strings::getString(kMsgNoPair) + Global::vbCrLf, lines,
                        Prompt::OkOnly + Prompt::Exclamation, Strings::getString(101));
}

// Receiver `channel` of the upper and of the lower stack side by side, its
// notes naming both stacks.
cls_SEISMOGRAM receiverPair(cls_SEISMOGRAM s1, const cls_SEISMOGRAM& s2, int16_t channel) {
    // s1 is a copy, so the caller's stack stays as it was and can join further pairs, as the
    // velocity matrix needs.
    s1.pairReceiverAcrossDepths(s2, channel);
    s1.strNotes = s1.strNotes + " - " + s2.strNotes;
    return s1;
}

bool pairable(const std::optional<Stack>& a, const std::optional<Stack>& b) {
    // The test is not symmetric: b may be longer than a but not shorter. An upper stack of 1000
    // samples pairs with a lower one of 1200, but not the other way round.
    return a && b && a->hasSamples() && b->hasSamples() && b->seism.intN() >= a->seism.intN();
}

bool saveInto(const cls_SEISMOGRAM& s, const fs::path& folder, int number) {
    std::error_code ec;
    // With ec, a file-system error does not throw; the outcome is judged by saveFile alone.
    fs::create_directories(folder, ec);
    return s.saveFile(folder / (std::to_string(number) + ".zlk")) == 0;
}
}  // namespace

std::optional<cls_SEISMOGRAM> stackGoodSeismograms(const cls_VTEST& test, int32_t index) {
    const auto stack = stackOf(test, index, false);
    if (!stack) return std::nullopt;
    return stack->seism;
}

int saveStackedSeismograms(const cls_VTEST& test, const fs::path& outputFolder) {
    int written = 0;
    for (int32_t i = 1; i <= test.STRIKES.Count(); ++i) {
        const auto stack = stackOf(test, i, false);
        // Without the test of used, a record whose good files all failed would leave an empty
        // file. Record 5 is written as 305.zlk here and as 5.zlk by the delay-only saver.
        if (stack && stack->used > 0 && saveInto(stack->seism, outputFolder, 300 + i)) ++written;
    }
    return written;
}

int saveStackedSeismogramsDelayOnly(const cls_VTEST& test, const fs::path& outputFolder) {
    int written = 0;
    for (int32_t i = 1; i <= test.STRIKES.Count(); ++i) {
        auto stack = stackOf(test, i, true);
        if (!stack) continue;
        // item(i) cannot be null here, since stackOf gives no stack for a missing record. The
        // count includes listed files that could not be loaded.
        const size_t good = splitList(test.STRIKES.item(i)->goodList(), ',').size();
        stack->seism.strNotes = std::to_string(stack->used) + " / " + std::to_string(good);
        // With no usable strike the file holds an empty seismogram: its notes
        // say so.
        if (saveInto(stack->seism, outputFolder, i)) ++written;
    }
    return written;
}

int savePseudoPairs(const cls_VTEST& test, int16_t channel, const fs::path& outputFolder) {
    int written = 0;
    std::vector<float> skipped;
    for (int32_t i = 1; i < test.STRIKES.Count(); ++i) {
        const auto s1 = stackOf(test, i, false), s2 = stackOf(test, i + 1, false);
        if (!pairable(s1, s2)) {
            // The depth noted is that of the upper record, even when the lower one is at fault.
            // With records at 1, 2 and 3 m and no stack at 2 m, both 1 and 2 are reported.
            skipped.push_back(depthOf(test, i));
            continue;
        }
        if (saveInto(receiverPair(s1->seism, s2->seism, channel), outputFolder, i)) ++written;
    }
    reportSkipped(skipped);
    return written;
}

int savePseudoPairsMinDistance(const cls_VTEST& test, int16_t channel, float minDistance,
                               const fs::path& outputBase) {
    int written = 0;
    std::vector<float> skipped;
    // The channel is appended to the text of the path, so "out/pair" with channel 2 gives
    // "out/pair2", not a subfolder.
    const fs::path folder = outputBase.string() + std::to_string(channel);
    for (int32_t i = 1; i < test.STRIKES.Count(); ++i) {
        const auto s1 = stackOf(test, i, false);
        if (!s1 || !s1->hasSamples()) continue;
        for (int32_t j = i + 1; j <= test.STRIKES.Count(); ++j) {
            // Records ascend in depth, so the first one to pass is the shallowest far enough away.
            // From 1 m with minDistance 1, the record at 1.5 m is passed over and that at 2.2 m
            // taken. The upper depth comes from the stacked seismogram, the lower from its record.
            if (depthOf(test, j) - s1->seism.Z() < minDistance) continue;
            const auto s2 = stackOf(test, j, false);
            if (!pairable(s1, s2))
                skipped.push_back(depthOf(test, i));
            else if (saveInto(receiverPair(s1->seism, s2->seism, channel), folder, i))
                ++written;
            // The search ends at the first record far enough away, whether or not its pair was
            // written; no deeper one is tried.
            break;
        }
    }
    reportSkipped(skipped);
    return written;
}

int saveCrossReceiverPairs(const cls_VTEST& test, const fs::path& outputFolder) {
    int written = 0;
    std::vector<float> skipped;
    for (int32_t i = 1; i < test.STRIKES.Count(); ++i) {
        const auto s1 = stackOf(test, i, false), s2 = stackOf(test, i + 1, false);
        if (!pairable(s1, s2)) {
            skipped.push_back(depthOf(test, i));
            continue;
        }
        cls_SEISMOGRAM pair = s1->seism;
        const cls_SEISMOGRAM& lower = s2->seism;
        // Trace 2 has to be moved before the copy, which overwrites it with the first trace of the
        // lower stack.
        pair.moveTrace(2, 1);
        pair.copyTrace(lower, 1, 2);
        pair.strNotes = "(" + s1->seism.strNotes + ") - (" + lower.strNotes + ")";
        // For depths 2 and 3 m with spacings of 0.5 m the receivers lie at 2.25 and 2.75 m, which
        // gives a gap of 0.5 m and, below, a pair depth of 2.5 m.
        pair.sngDZG = (lower.Z() - lower.sngDZG * 0.5f) - (s1->seism.Z() + s1->seism.sngDZG * 0.5f);
        pair.Z((s1->seism.Z() + lower.Z()) * 0.5f);
        pair.sngDelayCh2 = -pair.sngDelayCh2;
        if (saveInto(pair, outputFolder, i)) ++written;
    }
    reportSkipped(skipped);
    return written;
}

VelocityMatrix velocityMatrixByReference(const cls_VTEST& test, int16_t channel, bool positiveOnly) {
    VelocityMatrix m;
    const int32_t n = test.STRIKES.Count();
    if (n < 2) return m;
    // Each record's stack is the same whichever pair it joins: built once.
    std::vector<std::optional<Stack>> stacks(static_cast<size_t>(n) + 1);
    for (int32_t k = 1; k <= n; ++k) stacks[static_cast<size_t>(k)] = stackOf(test, k, false);
    const auto stackAt = [&](int32_t k) -> const std::optional<Stack>& { return stacks[static_cast<size_t>(k)]; };
    std::map<std::pair<int32_t, int32_t>, std::optional<float>> delays;
    const auto delay = [&](int32_t a, int32_t b) -> std::optional<float> {
        const auto key = std::make_pair(a, b);
        // Failures are remembered too, as an empty value, so a pair without a delay is not
        // evaluated again. Callers pass the shallower record first, as pairable and receiverPair
        // expect.
        if (const auto found = delays.find(key); found != delays.end()) return found->second;
        std::optional<float> t;
        if (pairable(stackAt(a), stackAt(b))) {
            cls_SEISMOGRAM pair = receiverPair(stackAt(a)->seism, stackAt(b)->seism, channel);
            pair.setDefaultElabParameters();
            pair.prepareForEvalv();
            if (pair.evalV()) t = pair.DeltaT();
        }
        return delays[key] = t;
    };
    const auto path = [&](int32_t k) -> std::optional<double> {
        if (!stackAt(k) || !stackAt(k)->hasSamples()) return std::nullopt;
        const cls_SEISMOGRAM& s = stackAt(k)->seism;
        const double zr = channel == 2 ? s.Z() + s.sngDZG * 0.5 : s.Z() - s.sngDZG * 0.5;
        // Straight-line distance from the hammer to the receiver: a hammer offset of 3 m and a
        // receiver depth of 4 m give 5 m.
        return std::sqrt(static_cast<double>(s.sngDHammer) * s.sngDHammer + zr * zr);
    };
    for (int32_t i = 1; i < n; ++i) {
        std::vector<float> row(static_cast<size_t>(n) + 1, 0.0f);
        std::string text;
        for (int32_t j = 1; j <= n; ++j) {
            std::optional<float> t;
            if (j < i) {
                // With the reference above the step, the part down to record i cancels out: 12 to
                // record i + 1 less 8 to record i leaves 4 for the step.
                const auto near = delay(j, i), far = delay(j, i + 1);
                if (near && far) t = *far - *near;
            } else if (j == i + 1) {
                t = delay(i, i + 1);
            } else if (j > i + 1) {
                // With the reference below, the longer delay starts at record i, so the
                // subtraction runs the other way: 12 from i less 7 from i + 1 leaves 5.
                const auto first = delay(i, j), second = delay(i + 1, j);
                if (first && second) t = *first - *second;
            }
            const auto p1 = path(i), p2 = path(i + 1);
            float cell = 0;
            // The factor 1000 takes the delay as milliseconds: paths of 5 and 5.8 m with a delay
            // of 4 give 200 m/s. Whatever fails a test here stays 0, and a zero delay never
            // reaches the division.
            if (j != i && t && p1 && p2 && *t != 0 && !(positiveOnly && *t <= 0))
                cell = static_cast<float>((*p2 - *p1) * 1000 / *t);
            row[static_cast<size_t>(j)] = cell;
            text += " " + Global::padLeft(Global::formatNumber(cell, "0"), 4);
        }
        m.cells.push_back(row);
        m.rows.push_back(text);
    }
    return m;
}
}  // namespace Seismic
