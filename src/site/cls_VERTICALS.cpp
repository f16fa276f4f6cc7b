/*
 * Keeps a site's verticals in a vector of shared pointers and turns the 1-based positions of the
 * callers into vector indexes. A position outside the list never reaches the vector: it gives a
 * null pointer or false, or leaves no vertical active. Remove is the one edit that also deletes on
 * disk, and it does so before it touches the list.
 */
#include "site/cls_VERTICALS.h"

#include <algorithm>

#include "base/DMTGlobal.h"
#include "base/Global.h"
#include "site/CurrentVertical.h"
#include "site/StoreGuard.h"
#include "site/StoreNames.h"

void cls_VERTICALS::load(Vertical vert) { list_.push_back(std::move(vert)); }

cls_VERTICALS::Vertical cls_VERTICALS::item(int32_t index) const {
    if (index < 1 || index > Count()) return nullptr;
    return list_[static_cast<size_t>(index - 1)];
}

bool cls_VERTICALS::unLoad(int32_t index) {
    if (index < 1 || index > Count()) return false;
    list_.erase(list_.begin() + (index - 1));
    return true;
}

bool cls_VERTICALS::Remove(int32_t index, const std::string& siteFolder) {
    const Vertical v = item(index);
    if (!v) return false;
    // Both names are checked before they are joined, because the whole tree at that path is
    // deleted. With an empty vertical name the path would be the site folder itself.
    if (!FS::isSiteFolder(siteFolder) || !FS::isVertFolder(v->Folder)) {
        DMTGlobal::showError(DMTGlobal::kErrPathAccess,
                             "\"" + siteFolder + "\\" + v->Folder +
                                 "\" is not a vertical folder of the store: nothing was deleted");
        return false;
    }
    if (!StoreGuard::removeTree(Global::gSitesFolder, Global::gSitesFolder / siteFolder / v->Folder))
        return false;
    list_.erase(list_.begin() + (index - 1));
    return true;
}

int16_t cls_VERTICALS::activate(int32_t index, const std::string&) {
    for (int32_t a = 1; a <= Count(); ++a) {
        cls_VERTICAL& v = *list_[static_cast<size_t>(a - 1)];
        if (a == index) {
            v.loadData();
            v.Active = true;
            Global::setCurrentVertical(static_cast<int16_t>(a));
        } else {
            v.Active = false;
        }
    }
    return 0;
}

bool cls_VERTICALS::reOrder(const std::vector<int16_t>& sequence) {
    if (static_cast<int32_t>(sequence.size()) != Count()) {
        DMTGlobal::debugTrace("Reorder sequence has more or less items than verticals collection.");
        return false;
    }
    // With the size already equal to Count, being in range and unrepeated is enough to prove a
    // permutation. For three verticals {3, 1, 2} puts the third one first, while {1, 1, 2} stops
    // at the second 1. The new order grows in its own vector, so a refusal leaves list_ intact.
    std::vector<bool> seen(list_.size(), false);
    std::vector<Vertical> ordered;
    ordered.reserve(list_.size());
    for (int16_t position : sequence) {
        if (position < 1 || position > Count() || seen[static_cast<size_t>(position - 1)]) {
            DMTGlobal::debugTrace("Reorder sequence is not a permutation of the verticals.");
            return false;
        }
        seen[static_cast<size_t>(position - 1)] = true;
        ordered.push_back(list_[static_cast<size_t>(position - 1)]);
    }
    list_ = std::move(ordered);
    return true;
}

bool cls_VERTICALS::overWriteVertical(int32_t index, Vertical vert) {
    if (index < 1 || index > Count()) return false;
    list_[static_cast<size_t>(index - 1)] = std::move(vert);
    return true;
}
