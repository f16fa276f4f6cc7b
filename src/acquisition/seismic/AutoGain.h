#pragma once
// The gain help of the seismic acquisition windows, built on the gain
// coefficient of a record (how far its gain could grow before it clips):
// after a strike the gain is advised (manual gain) or moved one step
// (automatic gain), and at a new depth a gain is proposed from the strikes
// already recorded at the closest depth. Both only choose a position of the
// gain list; the next strike sends it.
#include <cstdint>
#include <optional>
#include <vector>

class cls_SEISMOGRAM;
class cls_VTEST;
class cls_VPseudo;

namespace SeismicAcq {
// The table gain a weak trace could take: the largest gain of the list not
// above gain x coefficient / 2.
int32_t suggestedGainForWeakTrace(float gain, float coefficient);

// After a strike: the new position of the gain list. A noise record (the
// immediate trigger) changes nothing. With manual gain a trace that clips or
// one that is weak (coefficient 4 or more) is told to the user and the gain
// stays; with automatic gain the gain moves one step down or up.
int adviseGainAfterStrike(const cls_SEISMOGRAM& seismogram, bool isAutoGain, int gainIndex);

// One stored strike as the proposal sees it.
struct StoredGain {
    float gain = 0;
    float coefficient = 0;
};
// The proposal from the strikes of the closest depth: half the lowest gain
// that clipped when one did, else 35 % of the way from the present gain to
// the mean gain at which the strikes would have reached full range. None when
// no strike gives a proposal.
std::optional<int> proposeGainIndex(const std::vector<StoredGain>& strikes, int gainIndex);

// The proposal of the true-interval window at a new depth: from the good
// strikes of the record closest to the strike depth (the receivers' centre,
// as the records hold it), only when no record lies exactly at that depth.
// Entries that are no file number, and files that cannot be read, are left
// out.
std::optional<int> autoGainFromStoredStrikes(const cls_VTEST& test, float strikeZ, int gainIndex);

// The proposal of the pseudo-interval window: from every trace of the lower
// receiver's item closest to its depth z2, when it holds at least two. A
// trace whose file cannot be read leaves the gain as it was.
std::optional<int> autoGainFromPseudoStrikes(const cls_VPseudo& test, float z2, int gainIndex);
}  // namespace SeismicAcq
