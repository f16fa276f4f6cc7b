/*
 * Feeds the result vectors of a vertical into one statistic per parameter and derives automatic
 * axis maxima from the summaries. A single routine pairs statistics with vectors, and the function
 * passed to it decides whether a vector is appended and calculated at once or only stored. After
 * collect the summaries are out of date until calculateCollected runs, so getNameBestMax is
 * meaningful only after that.
 */
#include "graph/StatVars.h"

#include <algorithm>

#include "base/DMTGlobal.h"
#include "graph/CodeText.h"

namespace {
constexpr int kErrObjectNotSet = 91;
}

// Hands every statistic its vector of the vertical, in the order of the fields.
template <typename Fn>
void cls_statVars::forEachSource(const GraphVertical& FO, Fn&& fn) {
    // Overwritten on each call, so an object fed with several verticals carries the name of the
    // last one.
    name_ = FO.strVertName;
    fn(sPo, FO.dmtVector(DmtResult::Po));
    fn(sP1, FO.dmtVector(DmtResult::P1));
    fn(sP2, FO.dmtVector(DmtResult::P2));
    fn(sGamma, FO.dmtVector(DmtResult::Gamma));
    fn(sSigmaEFF, FO.dmtVector(DmtResult::SigmaEff));
    fn(sSigmaH, FO.dmtVector(DmtResult::Sigmah));
    fn(sSigmaV, FO.dmtVector(DmtResult::SigmaV));
    fn(sEd, FO.dmtVector(DmtResult::Ed));
    fn(sUo, FO.dmtVector(DmtResult::Uo));
    fn(sUD, FO.dmtVector(DmtResult::Ud));
    fn(sID, FO.dmtVector(DmtResult::Id));
    fn(sKd, FO.dmtVector(DmtResult::Kd));
    fn(sKo, FO.dmtVector(DmtResult::Ko));
    fn(sOCR, FO.dmtVector(DmtResult::OCR));
    fn(sM, FO.dmtVector(DmtResult::M));
    fn(sCu, FO.dmtVector(DmtResult::Cu));
    fn(sPhi, FO.dmtVector(DmtResult::Phi));
    if (FO.isVs()) fn(sVs, FO.vVs());
    if (FO.isVp()) {
        // Both vectors go into the same statistic, so its mean and extremes cover the two
        // together: 10 values in each add 20 to N.
        fn(sVp, FO.vP1());
        fn(sVp, FO.vP2());
    }
    // Depends on isVs just as sVs does, so a vertical without it leaves both statistics untouched.
    if (FO.isVs()) fn(sG0, FO.vG0());
}

// Recalculates after each vector over everything the statistic holds so far. Used for several
// verticals in turn it would go through the earlier values again each time, which collect avoids.
void cls_statVars::calculate(const GraphVertical& FO) {
    forEachSource(FO, [](cls_statVec& s, const std::vector<float>& v) { s.setVecAndCalculate(v, false); });
}

void cls_statVars::collect(const GraphVertical& FO) {
    forEachSource(FO, [](cls_statVec& s, const std::vector<float>& v) { s.appendValues(v); });
}

void cls_statVars::calculateCollected() {
    // A statistic left out of this list would keep its collected values without a summary, so a
    // new one belongs here as well as in forEachSource and add.
    for (cls_statVec* s : {&sPo, &sP1, &sP2, &sGamma, &sSigmaEFF, &sSigmaH, &sSigmaV, &sEd, &sUo, &sUD,
                           &sID, &sKd, &sKo, &sOCR,   &sM,        &sCu,     &sPhi,    &sVs, &sVp, &sG0}) {
        // A statistic that never received a value keeps its fresh state, as
        // when each empty vector is ignored.
        if (s->hasValues()) s->statCalculate(false);
    }
}

void cls_statVars::add(const cls_statVars& d) {
    sPo.add(d.sPo);
    sP1.add(d.sP1);
    sP2.add(d.sP2);
    sGamma.add(d.sGamma);
    sSigmaEFF.add(d.sSigmaEFF);
    sSigmaH.add(d.sSigmaH);
    sSigmaV.add(d.sSigmaV);
    sEd.add(d.sEd);
    sUo.add(d.sUo);
    sUD.add(d.sUD);
    sID.add(d.sID);
    sKd.add(d.sKd);
    sKo.add(d.sKo);
    sOCR.add(d.sOCR);
    sM.add(d.sM);
    sCu.add(d.sCu);
    sPhi.add(d.sPhi);
    sVs.add(d.sVs);
    sVp.add(d.sVp);
    sG0.add(d.sG0);
}

std::string cls_statVars::debugPrint() const {
    const std::pair<const char*, const cls_statVec*> parts[] = {{"Po:  ", &sPo},
                                                                {"P1:  ", &sP1},
                                                                {"P2:  ", &sP2},
                                                                {"Gamma:  ", &sGamma},
                                                                {"Sigmaeff:  ", &sSigmaEFF},
                                                                {"sigmah:  ", &sSigmaH},
                                                                {"sigmav:  ", &sSigmaV},
                                                                {"Ed:  ", &sEd},
                                                                {"Uo:  ", &sUo},
                                                                {"Ud:  ", &sUD},
                                                                {"Id:  ", &sID},
                                                                {"Kd:  ", &sKd},
                                                                {"Ko:  ", &sKo},
                                                                {"OCR:  ", &sOCR},
                                                                {"M:  ", &sM},
                                                                {"Cu:  ", &sCu},
                                                                {"Phi:  ", &sPhi}};
    std::string s;
    for (const auto& [label, stat] : parts) s += label + stat->debugPrint();
    return s;
}

float cls_statVars::getNameBestMax(const std::string& p) const {
    const std::string code = GraphCode::upper(p);
    // This code covers two parameters, so it takes the larger of their plain maxima, without
    // scaling from the mean. It is settled before the table, whose rows hold one statistic each.
    if (code == "P2U0") return std::max(sP2.max, sUo.max);
    struct Row {
        const char* code;
        const cls_statVec* stat;
        double k;
    };
    // The factor k weights the mean excess, so the smaller one for KD gives an axis closer to the
    // mean. Both combined codes with P0P1 are scaled on sP1 alone.
    const Row rows[] = {{"M", &sM, 5},           {"CU", &sCu, 5},
                        {"KD", &sKd, 2.5},       {"ED", &sEd, 5},
                        {"K0", &sKo, 5},         {"U0", &sUo, 5},
                        {"UD", &sUD, 5},         {"PHI", &sPhi, 5},
                        {"OCR", &sOCR, 5},       {"P0P1", &sP1, 5},
                        {"U0P2P0P1", &sP1, 5},   {"SIGMAH", &sSigmaH, 5},
                        {"SIGMAV", &sSigmaV, 5}, {"SIGMAEFF", &sSigmaEFF, 5},
                        {"GAMMA", &sGamma, 5},   {"VS", &sVs, 5},
                        {"VP", &sVp, 5},         {"G0", &sG0, 5}};
    for (const Row& row : rows) {
        if (code != row.code) continue;
        const cls_statVec& s = *row.stat;
        // Without non-zero values there is no mean to scale from.
        if (s.nNon0 == 0) return 0.0f;
        // Nine values of 1 and one of 11 give a mean of 2, one value above it and an excess of 9.
        // With k = 5 the result is 0.1 * 5 * 9 + 2 = 6.5, so a single peak does not stretch the
        // axis to 11. The cast is needed because dividing the two integer counts would truncate
        // the ratio to 0.
        const double ratio = static_cast<double>(s.nOltreMedia) / s.nNon0;
        const float best = static_cast<float>(ratio * row.k * s.mediaOltreMedia + s.media);
        return std::min(s.max, best);
    }
    DMTGlobal::showError(kErrObjectNotSet, "No statistics for the parameter code \"" + p + "\".");
    return 0.0f;
}
