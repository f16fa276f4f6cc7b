#pragma once
// Every site of the store, each opened (its name and all its verticals read).
#include <memory>
#include <vector>

#include "site/cls_SITE.h"

namespace FS {
// One opened site per SITE_<digits> folder of the sites root, in listing order.
// A bare "SITE_" folder, links and anything else are skipped. A site whose
// file cannot be read is still listed (its name is the error text) so that it
// can be seen and erased.
std::vector<std::shared_ptr<cls_SITE>> getSites();
}  // namespace FS
