#pragma once
// Operations on every strike of a true-interval test at once: re-evaluation
// (with its own processing, a new filter or a new source offset), marking the
// deep strikes bad, grouping close depths, and copies of its seismograms
// (depth-shifted or with channel 2 inverted) into other folders; and the
// re-saving of a folder of seismograms.
//
// They go through the strikes in the order the elaboration window lists them
// (Seismic::strikeRows) and find each strike through the record that holds its
// file. A file that cannot be read is left as it is, nothing is written for it
// and it is named to the user at the end. Long operations call the progress
// after each file; it can stop them. What was done before stays, and the test
// file is written whenever its lists were changed.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "seismic/ElabParams.h"
#include "seismic/interval/cls_VTEST.h"

class cls_SEISMOGRAM;

namespace Seismic {
// Files done and files in all; false stops the operation after that file.
using BatchProgress = std::function<bool(int done, int total)>;

// What one file became.
struct FileOutcome {
    std::string fileNumber;
    bool read = false;
    int16_t V = 0;                // velocity of the new processing
    std::string filterText;       // readable filter description (returnElabString)
};

struct BatchResult {
    std::vector<FileOutcome> files;    // the files handled, in order (read or not)
    std::vector<std::string> unread;   // names of the files that could not be read
    bool stopped = false;              // the progress stopped it
    bool saved = true;                 // the test file was written when it had to be
    bool refused = false;              // nothing done: the target folder is not allowed
};

// Tells the user which seismograms could not be read and were left unchanged.
void reportUnreadSeismograms(const std::vector<std::string>& names);

// Every strike evaluated again with its own processing text and filed again
// in its list (a good strike moves to the end of its good list with its new
// velocity).
BatchResult reevaluateAllSeismograms(cls_VTEST& test, const BatchProgress& progress = {});

// The strikes of `files` (in that order) given the filter, the automatic
// window of the test's wave and the automatic delay, evaluated and filed again
// in their lists, whatever their quality.
BatchResult filterSeismograms(cls_VTEST& test, const std::vector<std::string>& files, int16_t filterCode,
                              const ElabList& filterParams, const BatchProgress& progress = {});

// Every strike evaluated with the source offset (m) and written back to its
// file with it, then filed again with the new velocity.
BatchResult reevaluateWithSourceOffset(cls_VTEST& test, float sourceOffset, const BatchProgress& progress = {});

// Every strike whose seismogram lies at or below the depth (m) moved to the
// bad list of its record.
BatchResult markDeepSeismogramsBad(cls_VTEST& test, float depthLimit, const BatchProgress& progress = {});

// Copies of the test's seismograms deeper than the limit, their depth raised
// by the offset, written into the output folder under their own numbers. The
// test and its files stay as they are; a copy is never written into the
// test's own folder (refused and told).
BatchResult exportDepthShiftedCopies(const cls_VTEST& test, float depthLimit, float depthOffset,
                                     const std::filesystem::path& outputFolder,
                                     const BatchProgress& progress = {});

// Copies of the files 1 .. fileCount of the vertical's compression-wave folder
// with their depth lowered by the offset, written into the output folder
// under the same names (missing numbers are skipped). Neither folder of the
// vertical is written into.
BatchResult exportShiftedSeries(const cls_VTEST& test, const std::filesystem::path& compressionFolder,
                                int16_t fileCount, float depthOffset,
                                const std::filesystem::path& outputFolder, const BatchProgress& progress = {});

// Copies of every strike's seismogram with the polarity of channel 2 reversed
// (each raw sample s becomes 255 - s), into the output folder under their own
// numbers; never into the test's own folder.
BatchResult saveInvertedChannel2(const cls_VTEST& test, const std::filesystem::path& outputFolder,
                                 const BatchProgress& progress = {});

// Strikes whose seismogram depths lie within 0.05 m of the depth of the group
// they follow are moved to it (file and lists); a strike farther away starts a
// new group at its depth rounded to the centimetre. The first strike of a
// group keeps its file and record. The test file is written after each move.
BatchResult groupCloseDepths(cls_VTEST& test, const BatchProgress& progress = {});

// Advances one raw channel (1, or 2 for any other value) by n samples: sample
// k takes sample k + n and the last n samples become noise of the given
// amplitude (counts, peak to peak) around the channel's raw mean. A count of
// n not above 0 is told to the user and leaves the channel unchanged; a count
// beyond the samples makes the whole channel noise.
void shiftChannelSamples(cls_SEISMOGRAM& seism, int16_t channel, int16_t nShiftSamples, int16_t amplitude,
                         std::mt19937& random);

// Every seismogram file ("*.zlk") of the folder read and written again in
// place, in the current file format.
BatchResult resaveSeismogramFolder(const std::filesystem::path& folder, const BatchProgress& progress = {});
}  // namespace Seismic
