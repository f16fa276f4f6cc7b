#pragma once
// Statistics of the results of every vertical of the open site and of the site
// as a whole: the automatic axis maxima of the results graphs, the share of
// readings with a friction angle, and the vertical counts of the report.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "graph/GraphVertical.h"
#include "graph/StatVars.h"

class cls_ZELKStatistics {
public:
    cls_statVars siteStat;
    int16_t countDmt = 0;
    int16_t countDmtWithC = 0;
    int16_t countVs = 0;
    int16_t countVp = 0;

    // Rebuilds everything from the verticals of the site, in site order (all of
    // them, drawn or not).
    void evaluateStatistics(const std::vector<std::shared_ptr<GraphVertical>>& verticals);

    // The statistics of the named vertical (exact comparison), or none.
    const cls_statVars* getVerticalStat(const std::string& vertName) const;

    // Whether the friction angle was obtained for at least `percent` of the
    // readings of the site (empty name) or of the named vertical; no value when
    // the named vertical has no statistics.
    std::optional<bool> isPhiTotPercent(float percent, const std::string& codVertical) const;

private:
    std::vector<cls_statVars> colVertStat;
};
