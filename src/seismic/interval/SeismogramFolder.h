#pragma once
// The seismogram files of a folder chosen for an import, and their order by
// depth. Only files named by a file number from 1 to 32767 with the extension
// ".zlk" are taken; any other "*.zlk" entry is set aside by name so that the
// caller can tell the user, and never becomes a list entry or a path.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Seismic {
struct SeismogramListing {
    std::vector<std::filesystem::path> files;  // accepted files, in name order
    std::vector<std::string> skipped;          // names of the refused "*.zlk" entries
};

// Lists the folder (not its sub-folders). A missing or unreadable folder
// gives an empty listing.
SeismogramListing listSeismogramFiles(const std::filesystem::path& folder);

// Called while a long folder operation runs: files done, files in all.
using ImportProgress = std::function<void(int done, int total)>;
}  // namespace Seismic

namespace FS {
// Sorts the paths by the depth in each file's header, ascending; equal depths
// keep their order (the gnome sort of the store). Each header is read once.
void sortSeismogramFilesByZ(std::vector<std::filesystem::path>& files,
                            const Seismic::ImportProgress& progress = {});
}  // namespace FS
