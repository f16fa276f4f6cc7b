/*
 * Moves a site between its site file and memory. sOpen turns the listed folder names into
 * verticals and loads their headers; saveInfo builds the file path from Folder and leaves the
 * lines to writeSiteFile. Folder names are checked before writing, since they become paths when
 * the site is next opened.
 */
#include "site/cls_SITE.h"

#include "base/DMTGlobal.h"
#include "base/Global.h"
#include "base/NumberText.h"
#include "base/TextFile.h"
#include "site/SiteFolders.h"
#include "site/StoreNames.h"

bool cls_SITE::sOpen(const std::string& siteFolder) {
    // The old contents are dropped before the file is read, so a failed opening leaves no
    // verticals of the previous site behind.
    Folder = siteFolder;
    siteName = FS::get_siteName(siteFolder);
    VERTICALS.Clear();
    std::vector<std::string> refused;
    const auto folders = FS::getVerticalFolders(siteFolder, &refused);
    if (!folders) {
        DMTGlobal::showError(
            DMTGlobal::kErrFileNotFound,
            "The site file of \"" + siteFolder + "\" cannot be read: the site cannot be opened.");
        return false;
    }
    if (!refused.empty()) {
        DMTGlobal::showErrorList(DMTGlobal::kErrPathAccess,
                                 "The site file of \"" + siteFolder +
                                     "\" lists names that are not vertical folders of the site; "
                                     "they were left out:",
                                 refused);
    }
    for (const auto& name : *folders) {
        auto v = std::make_shared<cls_VERTICAL>();
        // setFolders must come first, as it sets the path loadInfo reads. The vertical is added
        // whatever loadInfo returns, so one with an unreadable file keeps its line when the site
        // is saved.
        v->setFolders(siteFolder, name);
        v->loadInfo();
        VERTICALS.load(std::move(v));
    }
    return true;
}

bool cls_SITE::writeSiteFile(const std::filesystem::path& file) const {
    std::vector<std::string> lines{siteName};
    for (const auto& v : VERTICALS) {
        // The lines are gathered completely before writing, so a refused name leaves the existing
        // file as it was.
        if (!FS::isVertFolder(v->Folder)) {
            DMTGlobal::showError(DMTGlobal::kErrPathAccess,
                                 "\"" + v->Folder +
                                     "\" is not a vertical folder name: the site file "
                                     "was not written.");
            return false;
        }
        lines.push_back(v->Folder);
    }
    return Global::writeLines(lines, file);
}

bool cls_SITE::saveInfo() const {
    if (!FS::isSiteFolder(Folder)) {
        DMTGlobal::showError(DMTGlobal::kErrPathAccess,
                             "\"" + Folder + "\" is not a site folder name: the site file was not written.");
        return false;
    }
    return writeSiteFile(Global::gSitesFolder / Folder / (Folder + ".dat"));
}

int16_t cls_SITE::activeVertical() const {
    if (!Active) return 0;
    // The collection counts from 1, which leaves 0 free to mean none.
    for (int32_t i = 1; i <= VERTICALS.Count(); ++i) {
        if (VERTICALS.item(i)->Active) return static_cast<int16_t>(i);
    }
    return 0;
}

void cls_SITE::setVerticalsInactive() {
    if (!Active) return;
    for (const auto& v : VERTICALS) v->Active = false;
}

int32_t cls_SITE::siteNumber() const {
    const size_t underscore = Folder.rfind('_');
    if (underscore == std::string::npos) return 0;
    int32_t n = 0;
    for (size_t i = underscore + 1; i < Folder.size(); ++i) {
        // The limit is tested before multiplying: from 99999999 the next digit gives at most
        // 999999999, which fits in 32 bits. A tenth significant digit gives 0, as does any
        // character that is not a digit.
        if (Folder[i] < '0' || Folder[i] > '9' || n > 99999999) return 0;
        n = n * 10 + (Folder[i] - '0');
    }
    return n;
}
