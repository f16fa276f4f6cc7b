#pragma once
// The header a new vertical of the open site starts with.
class cls_SITE;
class cls_VERTICAL;

namespace FS {
// The first vertical of a site takes the default firm and the captions of
// customer, job and site in capitals; every later one copies firm, customer,
// job, site and water table depth from the site's last vertical (the one at the
// highest position, not the current one).
void initNewVertical(cls_VERTICAL& vertical, const cls_SITE& openSite);
}  // namespace FS
