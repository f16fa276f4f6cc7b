#pragma once
// Stacks of the good strikes of one depth of a true-interval test, and
// seismograms built from the stacks of two depths: receiver pairs (one
// receiver at both depths, as a pseudo-interval step) and cross-receiver pairs
// (the lower receiver of one depth with the upper receiver of the next); and
// the matrix of interval velocities in which every other depth serves as the
// reference.
//
// A good strike is stacked when it was recorded with the external trigger and
// has the trigger delay and sampling interval of the stack (the delay-only
// stack compares the trigger delay alone), and at least its sample count. The
// first such strike is copied in; each further one is averaged with the stack
// (Stacking), so the last one weighs one half.
//
// Files are written into the given folders, named by a number and ".zlk".
// A pair whose depths do not both have a stack with samples is not written;
// those depths are told to the user at the end.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "seismic/Seismogram.h"
#include "seismic/interval/cls_VTEST.h"

namespace Seismic {
// The stack of the good strikes of the record at the position (1-based); none
// when its good list is empty; an empty seismogram when no strike is usable.
// The notes name the files used: "3 - 5 - 8 (3)".
std::optional<cls_SEISMOGRAM> stackGoodSeismograms(const cls_VTEST& test, int32_t index);

// One file per record with at least one usable strike, numbered 300 + its
// position. The number of files written.
int saveStackedSeismograms(const cls_VTEST& test, const std::filesystem::path& outputFolder);

// One file per record with good strikes, numbered by its position, stacked by
// the trigger delay alone; the notes give the strikes used over the good ones
// ("2 / 3"). Written also when no strike was usable.
int saveStackedSeismogramsDelayOnly(const cls_VTEST& test, const std::filesystem::path& outputFolder);

// Receiver `channel` (1 upper, 2 lower) at each pair of consecutive records,
// numbered by the upper record's position: channel 1 of the file holds the
// upper depth, channel 2 the lower. Its depth is the midpoint of the two
// receivers, its receiver spacing the depth step.
int savePseudoPairs(const cls_VTEST& test, int16_t channel, const std::filesystem::path& outputFolder);

// The same with each record paired with the first record at least
// minDistance (m) deeper, into the folder outputBase followed by the channel
// number.
int savePseudoPairsMinDistance(const cls_VTEST& test, int16_t channel, float minDistance,
                               const std::filesystem::path& outputBase);

// The lower receiver of each record with the upper receiver of the next,
// numbered by the upper record's position; the receiver spacing is the gap
// between the two receivers and the channel-2 sampling delay changes sign.
int saveCrossReceiverPairs(const cls_VTEST& test, const std::filesystem::path& outputFolder);

// M(i, j), for the step i from record i to i + 1 (i = 1 .. n - 1) and the
// reference record j (1 .. n): the velocity (m/s) of the step from the delays
// of the receiver pairs with record j; 0 on the diagonal, for a delay
// difference of 0 and where a stack has no samples. With positiveOnly, a cell
// whose delay difference is not above 0 is 0. Empty for fewer than two
// records. rows[i - 1] is row i as text, each cell " " and 4 columns wide.
struct VelocityMatrix {
    std::vector<std::vector<float>> cells;  // cells[i - 1][j], j = 0 .. n (column 0 unused)
    std::vector<std::string> rows;
};
VelocityMatrix velocityMatrixByReference(const cls_VTEST& test, int16_t channel, bool positiveOnly = false);
}  // namespace Seismic
