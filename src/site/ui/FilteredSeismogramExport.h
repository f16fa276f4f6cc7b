#pragma once
// The export of filtered seismograms: for every vertical of the open site that
// has a shear-wave test, each good strike of its true-interval test is
// processed with the strike's own processing set and its filtered traces are
// written to <target>/<VERT_n>-SWF/<number>.zlk.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace siteui {
struct FilteredExportSummary {
    int32_t written = 0;
    std::vector<std::string> skipped;  // files that could not be read, processed or written
    bool completed = false;            // false when a target folder could not be made
};

// Exports from a fresh copy of the open site read from the store; the open
// site and the current vertical are not touched. Target folders that already
// exist are reused; a file that cannot be read is skipped, never written from
// an empty record.
FilteredExportSummary exportFilteredSeismograms(const std::filesystem::path& target);

// Asks for the target folder, exports and ends with the summary of what was
// written and skipped. Nothing without an open site or a chosen folder.
void exportFilteredSeismogramsToChosenFolder();
}  // namespace siteui
