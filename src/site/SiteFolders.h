#pragma once
// The folders of the store under the sites root (Global::gSitesFolder): the
// first free folder numbers, the site file's name line and vertical order, and
// the vertical folders found on disk.
#include <optional>
#include <string>
#include <vector>

namespace FS {
// The first SITE_<i> (i = 1, 2, ...) with nothing of that name in the sites
// root; empty when every number up to 32767 is taken. Gaps are reused.
std::string nextSiteFolder();

// The first VERT_<i> with nothing of that name inside the site folder; empty
// when the site folder name is not a store name or every number is taken.
std::string nextVertFolder(const std::string& siteFolder);

// Line 1 of the site file, as stored; one of the error texts
// "(ERROR) invalid sitename", "(ERROR) 'SITE_k' not found" or
// "(ERROR) 'SITE_k.dat not found" when it cannot be read.
std::string get_siteName(const std::string& siteFolder);

// The name line of a site file that reads as a site name: the file can be
// read and its first line is neither blank nor holds control characters
// (binary content). None otherwise.
std::optional<std::string> readSiteName(const std::string& siteFolder);

// The vertical folder names found in the site folder, in listing order.
std::vector<std::string> scanVertFolders(const std::string& siteFolder);

// The site's vertical folder names in its order: the lines after the name line
// of the site file up to the first blank one, or the folders found on disk when
// the file lists none. Listed names that are not VERT_<digits>, and folders
// that are links or lead outside the site folder, are never used: they are
// left out and handed back in `refused`. No value
// when the site file is missing or empty.
std::optional<std::vector<std::string>> getVerticalFolders(const std::string& siteFolder,
                                                           std::vector<std::string>* refused = nullptr);
}  // namespace FS
