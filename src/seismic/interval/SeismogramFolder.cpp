/*
 * Collects the seismogram files of an import folder and puts them in order of depth. The listing
 * splits the ".zlk" entries into accepted paths and refused names, both sorted by name. The depth
 * sort then reorders a path list in place, and since it is stable, files of equal depth stay in
 * the name order the listing gave them.
 */
#include "seismic/interval/SeismogramFolder.h"

#include <algorithm>
#include <cctype>

#include "seismic/Seismogram.h"
#include "seismic/interval/SeismogramNames.h"

namespace fs = std::filesystem;

namespace {
bool hasZlkExtension(const std::string& name) {
    if (name.size() < 4) return false;
    std::string extension = name.substr(name.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".zlk";
}
}  // namespace

namespace Seismic {
SeismogramListing listSeismogramFiles(const fs::path& folder) {
    SeismogramListing listing;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!hasZlkExtension(name)) continue;
        // A directory named like a seismogram, such as "5.zlk", fails the second test and is
        // reported as skipped.
        if (isSeismogramFileName(name) && it->is_regular_file(ec))
            listing.files.push_back(it->path());
        else
            listing.skipped.push_back(name);
    }
    // The folder's own order differs between file systems: name order keeps an
    // import, and the order of its equal depths, the same everywhere.
    std::sort(listing.files.begin(), listing.files.end());
    std::sort(listing.skipped.begin(), listing.skipped.end());
    return listing;
}
}  // namespace Seismic

namespace FS {
void sortSeismogramFilesByZ(std::vector<fs::path>& files, const Seismic::ImportProgress& progress) {
    if (files.size() < 2) return;
    const int total = static_cast<int>(files.size());
    // Each depth travels with its path, so swaps need no further file access.
    std::vector<std::pair<float, fs::path>> keyed;
    for (int k = 0; k < total; ++k) {
        if (progress) progress(0, total);
        keyed.emplace_back(cls_SEISMOGRAM::loadZ(files[static_cast<size_t>(k)]),
                           files[static_cast<size_t>(k)]);
    }
    // Everything before i is in order. A swap steps back to recheck the moved entry: depths 3, 1,
    // 2 become 1, 3, 2, then 1, 2, 3. The strict comparison never swaps equal depths.
    size_t i = 1;
    while (i < keyed.size()) {
        if (progress) progress(0, total);
        if (keyed[i].first < keyed[i - 1].first) {
            std::swap(keyed[i], keyed[i - 1]);
            if (i > 1) --i;
        } else {
            ++i;
        }
    }
    for (size_t k = 0; k < keyed.size(); ++k) files[k] = keyed[k].second;
}
}  // namespace FS
