#pragma once
// Transfers between the store and any other folder: the export of the open
// site into a new exchange folder "ZELK Data N", the import of such a folder
// as a new site, and the import of one vertical folder into the open site.
//
// Each transfer is built in a private folder of its own and becomes visible
// only by one final rename, so a transfer that fails half-way leaves the store
// (and the export target) as it was; the user is told why. Names read from the
// data are checked before anything is copied.
#include <filesystem>

class cls_SITE;

namespace SiteTransfer {
// Writes the site into a new folder "ZELK Data N" (N the first free number)
// inside `target`: its site file "ZELK Data N.dat" and a copy of every vertical
// folder. The store is only read. Nothing happens for a target that is not a
// folder; a target inside the store is refused.
bool exportSite(const cls_SITE& site, const std::filesystem::path& target);

// Adds the exchange folder `source` to the store as the next free SITE_k, its
// site file renamed SITE_k.dat. The folder must be named "ZELK Data..." (letter
// case ignored), hold its site file, and list only VERT_<digits> folders;
// otherwise it is refused with a message before anything is copied. Nothing
// happens for a source that is not a folder.
bool importSite(const std::filesystem::path& source);

// Copies the vertical folder `source` (VERT_n holding VERT_n.dat) into `site`
// as its next free VERT_m, renames the vertical's numbered files and folders
// from n to m, appends the vertical and rewrites the site file. Any other
// folder is refused with a message before anything is copied.
bool importVertical(cls_SITE& site, const std::filesystem::path& source);
}  // namespace SiteTransfer
