#pragma once
// The statistics of every result parameter for one vertical, or for the whole
// site when several verticals are fed into one object.
#include <string>

#include "graph/GraphVertical.h"
#include "graph/StatVec.h"

class cls_statVars {
public:
    cls_statVec sPo, sP1, sP2, sGamma, sSigmaEFF, sSigmaH, sSigmaV, sEd, sUo, sUD, sID, sKd, sKo, sOCR, sM,
        sCu, sPhi, sVs, sVp, sG0;

    const std::string& verticalName() const { return name_; }

    // Appends the vertical's values to every statistic and recalculates them.
    void calculate(const GraphVertical& FO);
    // Appends the vertical's values without recalculating: after the last
    // vertical, calculateCollected gives what calculate on each would have given.
    void collect(const GraphVertical& FO);
    void calculateCollected();

    // Merges the summaries of d, statistic by statistic.
    void add(const cls_statVars& d);
    std::string debugPrint() const;

    // Automatic axis maximum of a parameter code (upper-cased): the mean plus a
    // share of the mean excess of the high values, never above the largest value.
    // 0 for a statistic without non-zero values; a code without statistics is
    // reported and gives 0.
    float getNameBestMax(const std::string& p) const;

private:
    template <typename Fn>
    void forEachSource(const GraphVertical& FO, Fn&& fn);

    std::string name_;
};
