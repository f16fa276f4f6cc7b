#pragma once
// Every site of the store, each opened (its name and all its verticals read).
#include <memory>
#include <vector>

#include "site/cls_SITE.h"

namespace FS {
// One opened site per SITE_<digits> folder of the sites root, in listing order.
// A bare "SITE_" folder, links and anything else are skipped. A site whose
// file does not read as a site file is still listed, once, marked Damaged and
// not opened (so the listing shows no reports for it), so that it can be seen
// and erased.
std::vector<std::shared_ptr<cls_SITE>> getSites();

// Deletes a site folder with everything in it, by its real name as listed
// (SITE_007 stays SITE_007: the name is never rebuilt from the number). Only a
// SITE_<digits> folder inside the sites root is deleted; a refusal or a failure
// is reported and gives false.
bool eraseSite(const std::string& siteFolder);
}  // namespace FS
