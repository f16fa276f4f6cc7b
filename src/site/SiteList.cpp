/*
 * Lists the sites of the store as objects and erases a site folder. The folder names are collected
 * first and the sites opened afterwards, so the directory listing is finished before any site file
 * is read.
 */
#include "site/SiteList.h"

#include <filesystem>

#include "base/DMTGlobal.h"
#include "base/FileSystem.h"
#include "base/Global.h"
#include "site/SiteFolders.h"
#include "site/StoreGuard.h"
#include "site/StoreNames.h"

namespace fs = std::filesystem;

namespace FS {
std::vector<std::shared_ptr<cls_SITE>> getSites() {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(Global::gSitesFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code dec;
        const std::string name = it->path().filename().string();
        if (it->is_directory(dec) && !it->is_symlink(dec) && isSiteFolder(name)) names.push_back(name);
    }
    std::vector<std::shared_ptr<cls_SITE>> sites;
    for (const auto& name : names) {
        auto site = std::make_shared<cls_SITE>();
        // The name line is tested before sOpen; a damaged site gets its folder name only, which is
        // what eraseSite needs.
        if (readSiteName(name)) {
            site->sOpen(name);
        } else {
            site->Folder = name;
            site->Damaged = true;
        }
        sites.push_back(std::move(site));
    }
    return sites;
}

bool eraseSite(const std::string& siteFolder) {
    if (!isSiteFolder(siteFolder)) {
        DMTGlobal::showError(DMTGlobal::kErrPathAccess,
                             "\"" + siteFolder + "\" is not a site folder of the store: nothing was deleted");
        return false;
    }
    const fs::path folder = Global::gSitesFolder / siteFolder;
    // Tested here because removeTree counts a missing folder as success, while erasing a site that
    // is not there must give false.
    if (!FS::folderExists(folder)) return false;
    return StoreGuard::removeTree(Global::gSitesFolder, folder);
}
}  // namespace FS
