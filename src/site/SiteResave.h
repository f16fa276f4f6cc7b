#pragma once
// Re-saving a whole site in the current file formats: every vertical's tests
// are read, its seismogram folders read and written again file by file, and
// the vertical written back with its tests, inclination log and notes; then
// the site file. What a vertical does not have (an inclination log, a notes
// file) is not written for it, and a vertical whose tests could not all be
// read is left as it is on disk (told at the end).
#include <string>
#include <vector>

#include "seismic/interval/BatchTools.h"
#include "site/cls_SITE.h"

namespace Seismic {
struct SiteResaveResult {
    int verticals = 0;                    // verticals written again
    std::vector<std::string> leftAlone;   // test names of the verticals not written
    bool stopped = false;
};

// The progress counts verticals; it is asked after every seismogram file too,
// and can stop the work there.
SiteResaveResult resaveSite(cls_SITE& site, const BatchProgress& progress = {});
}  // namespace Seismic
