/*
 * Computes statistics for each vertical and pooled over the site, then answers lookups from them.
 * An evaluation starts from empty state, so repeated runs do not accumulate, and the site summary
 * is usable only after the calculation that follows the loop.
 */
#include "graph/ZELKStatistics.h"

void cls_ZELKStatistics::evaluateStatistics(const std::vector<std::shared_ptr<GraphVertical>>& verticals) {
    colVertStat.clear();
    siteStat = cls_statVars();
    countDmt = countDmtWithC = countVs = countVp = 0;
    for (const auto& FO : verticals) {
        cls_statVars own;
        own.calculate(*FO);
        colVertStat.push_back(std::move(own));
        // The site statistics gather the values of every vertical and are
        // calculated once at the end, with the same result as recalculating
        // after each vertical.
        siteStat.collect(*FO);
        if (FO->isDMT()) ++countDmt;
        if (FO->hasCReadings()) ++countDmtWithC;
        if (FO->isVs()) ++countVs;
        if (FO->isVp()) ++countVp;
    }
    siteStat.calculateCollected();
}

// The pointer leads into colVertStat, so the next evaluateStatistics invalidates it; among equal
// names the first vertical wins.
const cls_statVars* cls_ZELKStatistics::getVerticalStat(const std::string& vertName) const {
    for (const cls_statVars& s : colVertStat) {
        if (s.verticalName() == vertName) return &s;
    }
    return nullptr;
}

std::optional<bool> cls_ZELKStatistics::isPhiTotPercent(float percent, const std::string& codVertical) const {
    const cls_statVec* phi = &siteStat.sPhi;
    if (!codVertical.empty()) {
        const cls_statVars* own = getVerticalStat(codVertical);
        if (own == nullptr) return std::nullopt;
        phi = &own->sPhi;
    }
    // Without readings the share counts as not reached, which also avoids dividing by zero. The
    // share is a fraction: 40 of 50 readings give 0.8.
    if (phi->N < 1) return false;
    return static_cast<float>(static_cast<double>(phi->nNon0) / phi->N) >= percent;
}
