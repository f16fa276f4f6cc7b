#pragma once
// Import of a folder of shear-wave (or compression-wave) seismograms into the
// strike lists of a true-interval test: every seismogram is processed with
// the default set of its wave, written into the test's folder and filed at
// its depth, as a good strike or, for a noise recording, as a noise strike.
#include <cstdint>
#include <filesystem>

#include "seismic/interval/SeismogramFolder.h"
#include "seismic/interval/cls_VTEST.h"

namespace FS {
// Imports the seismogram files of the folder into the test and saves it.
// The result is the number of seismogram files found (0: nothing changed).
// Files not named as seismograms are left out; a file whose number the test
// already holds is filed under the next free number, so no strike of the test
// is overwritten; both are told to the user at the end. A file that cannot be
// read is reported by the seismogram reader and left out.
int16_t importSeismicStrikes(const std::filesystem::path& folder, cls_VTEST& test,
                             const Seismic::ImportProgress& progress = {});
}  // namespace FS

namespace Seismic {
// Tells the user which "*.zlk" names of an import folder were not taken.
void reportSkippedSeismograms(const std::vector<std::string>& skipped);
}  // namespace Seismic
