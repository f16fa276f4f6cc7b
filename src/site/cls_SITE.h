#pragma once
// A site of the store: its name, its folder SITE_k under the sites root, whether
// it is the open site, and its verticals. The site file SITE_k.dat holds the
// name on line 1 and then one vertical folder name per line, in order.
#include <cstdint>
#include <filesystem>
#include <string>

#include "site/cls_VERTICALS.h"

class cls_SITE {
public:
    std::string siteName;  // line 1 of the site file
    std::string Folder;    // the site folder's real name (SITE_4, SITE_007)
    bool Active = false;   // the open site in use
    // The site file cannot be read, or its name line is blank or not text: the
    // site is listed only so that it can be seen and erased, never opened.
    bool Damaged = false;
    cls_VERTICALS VERTICALS;

    // Reads the site from the store: name, then one vertical per folder name
    // of the site file (or found on disk), each given setFolders and loadInfo.
    // A listed name that is not VERT_<digits> is skipped and reported. False
    // (reported) when the site folder name is not a store name or the site file
    // cannot be read; the name then holds the error text of get_siteName.
    bool sOpen(const std::string& siteFolder);

    // Writes the site file in the store, atomically; failures reported.
    bool saveInfo() const;

    // Writes the site file's lines (name, then the vertical folders in order)
    // to any file; refused when a folder name is not a store name.
    bool writeSiteFile(const std::filesystem::path& file) const;

    // The position of the first active vertical; 0 when none or the site is
    // not active.
    int16_t activeVertical() const;

    // Marks every vertical inactive (only while the site is active).
    void setVerticalsInactive();

    // The number of the site folder (SITE_12 gives 12, SITE_007 gives 7), for
    // display and ordering only: paths are always built from Folder.
    int32_t siteNumber() const;
};
