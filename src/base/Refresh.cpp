/*
 * Tracks stale views with one counter per kind. A change raises the counters it concerns, and a
 * question compares the count a view last saw with the present one, then remembers the present
 * one. Graph, table and report questions first pass through one shared validity flag, so several
 * changes in a row cost a single rebuild.
 */
#include "base/Refresh.h"

#include <utility>

cls_Refresh::cls_Refresh(Rebuild rebuild) : rebuild_(std::move(rebuild)) { dirtied(); }

void cls_Refresh::setRebuild(Rebuild rebuild) { rebuild_ = std::move(rebuild); }

void cls_Refresh::mark(std::initializer_list<Kind> kinds, bool dataChanged) {
    if (dataChanged) statisticsValid_ = false;
    for (Kind k : kinds) ++generation_[k];
}

void cls_Refresh::dirtied() { mark({VsElab, VpElab, Graph, Table, Report}, true); }
void cls_Refresh::dirtiedDMT() { mark({Graph, Table, Report}, true); }
void cls_Refresh::dirtiedSeismogram() { mark({Graph, Table, Report}, true); }
void cls_Refresh::dirtiedPseudo() { mark({VpElab, Graph, Table, Report}, true); }
void cls_Refresh::dirtiedDissipation() { mark({Graph, Table, Report}, true); }
void cls_Refresh::dirtiedGraph() { mark({Graph}, false); }

bool cls_Refresh::isSync(Kind kind, const std::string& view) {
    // A view that never asked has never loaded under this object: it is out of date.
    auto [it, first] = seen_[kind].try_emplace(view, 0);
    // A view that last saw count 3 is told false at count 5 and true when it asks again: two
    // changes, one reload.
    const bool upToDate = !first && it->second == generation_[kind];
    it->second = generation_[kind];
    return upToDate;
}

bool cls_Refresh::ensureStatistics() {
    if (statisticsValid_) return true;
    // Without a rebuild function the statistics simply count as valid.
    if (rebuild_ && !rebuild_()) return false;
    statisticsValid_ = true;
    return true;
}

bool cls_Refresh::isSyncVsElab(const std::string& view) { return isSync(VsElab, view); }
bool cls_Refresh::isSyncVpElab(const std::string& view) { return isSync(VpElab, view); }

std::optional<bool> cls_Refresh::isSyncGraphSync(const std::string& view) {
    // This must come before isSync, which records the view as reloaded even if it then could not
    // load.
    if (!ensureStatistics()) return std::nullopt;
    return isSync(Graph, view);
}

std::optional<bool> cls_Refresh::isSyncTabSync(const std::string& view) {
    if (!ensureStatistics()) return std::nullopt;
    return isSync(Table, view);
}

std::optional<bool> cls_Refresh::isSyncReportSync(const std::string& view) {
    if (!ensureStatistics()) return std::nullopt;
    return isSync(Report, view);
}

namespace DMTGlobal {
cls_Refresh gRefresh;
}  // namespace DMTGlobal
