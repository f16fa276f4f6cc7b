/*
 * Gathers the results of one vertical and hands them out as depth and value vectors by parameter
 * code. initializeFromVelmor copies the header data, takes over the test objects and builds the
 * seismic profiles; getPlotVector and ZVector then answer for the graphs. DMT curves are read from
 * the test at each call, while Vs, Vp and G0 curves come from the stored profiles. A load changes
 * a copy of the profiles and then swaps the pointer, so a holder of the earlier set never sees it
 * change.
 */
#include "graph/FileOptions.h"

#include <algorithm>
#include <map>

#include "dissipation/cls_Dissipations.h"
#include "dmt/DmtTest.h"
#include "dmt/GammaProfile.h"
#include "dmt/PorePressureProfile.h"
#include "graph/CodeText.h"
#include "seismic/interval/cls_VTEST.h"
#include "seismic/pseudo/cls_VPseudo.h"
#include "site/cls_VERTICAL.h"

namespace {
// Missing data: one element holding 0.
ResultVector placeholder() { return ResultVector{0.0f}; }
}  // namespace

// Starts with empty test objects instead of null pointers, because getPlotVector, ZVector and the
// depth limits dereference DMT without a test.
cls_FileOptions::cls_FileOptions()
    : DMT(std::make_shared<cls_DmtTEST>()), Dissipations(std::make_shared<cls_Dissipations>()) {
    auto none = std::make_shared<Profiles>();
    for (ResultVector* v :
         {&none->VZVs, &none->vVs, &none->VZG0, &none->VZVP1, &none->vP1, &none->VZVP2, &none->vP2})
        *v = placeholder();
    profiles_ = std::move(none);
}

void cls_FileOptions::initializeFromVelmor(cls_VERTICAL& CV) {
    strVertName = CV.vTestname;
    strFirm = CV.vFirm;
    strCustomer = CV.vCustomer;
    strDate = CV.vDate;
    sngZw = CV.vZw;
    sngZabs = CV.vZabs;
    strGPS = CV.vGPS;
    strJob = CV.vJob;
    strRemark = CV.vRemark;
    strSite = CV.vSite;

    // Must come before loadVs, which reads DMT at the Vs depths. An inactive or absent test leaves
    // the empty one in place.
    if (CV.isDMTActive && CV.DmtTEST) DMT = CV.DmtTEST;
    // Kept beyond the load: refreshDMTElab needs both profiles to interpret the test again, and
    // Zw() reads its level from u_.
    gamma_ = CV.gamma;
    u_ = CV.u;
    // The Vs profile comes from the true-interval test alone.
    if (CV.isVsActive) loadVs(CV);
    if (CV.isVpActive) loadVp(CV);
    if (CV.isDissActive && CV.DissTESTS) Dissipations = CV.DissTESTS;
}

void cls_FileOptions::loadVs(cls_VERTICAL& CV) {
    auto p = std::make_shared<Profiles>(*profiles_);
    p->vsFolder = CV.VsFolder;
    VsTest = CV.VsTEST;
    // Without usable strikes the folder and the test are still kept, but the velocity vectors stay
    // as they were, placeholders on a first load.
    if (!VsTest || VsTest->STRIKES.countSignicative() <= 0) {
        profiles_ = std::move(p);
        return;
    }
    p->VZVs = VsTest->get_vecZ();
    p->vVs = VsTest->get_vecV();
    p->vDevStdVs = VsTest->get_vecDevStd();
    p->VsRepeatability = VsTest->get_vecRepeatability();
    // G0 is evaluated at the Vs depths, so it takes the same depth vector.
    p->VZG0 = p->VZVs;
    p->vG0 = CV.evalGo();
    p->vRho = CV.evalRho();

    const size_t n = p->VZVs.size();
    // Filled with zeros first so that each vector has one element per Vs depth even when there is
    // no active DMT test.
    for (ResultVector* v : {&p->vIdVs, &p->vEdVs, &p->vMVs, &p->vG0EdVs, &p->vG0MVs, &p->vKdVs})
        v->assign(n, 0.0f);
    // The DMT condition sits in the loop test: without an active test no pass runs and the zeros
    // stay.
    for (size_t j = 0; CV.isDMTActive && j < n; ++j) {
        const float z = p->VZVs[j];
        p->vIdVs[j] = DMT->getIdFromZ(z);
        p->vEdVs[j] = DMT->getEdFromZ(z);
        p->vMVs[j] = DMT->getMFromZ(z);
        p->vKdVs[j] = DMT->getKdFromZ(z);
        // The G0 vector may be shorter than the depths; a missing element counts as 0.
        const float g0 = j < p->vG0.size() ? p->vG0[j] : 0.0f;
        // A modulus of 0 or less gives a ratio of 0 instead of a division by zero. With g0 = 60
        // and Ed = 20 the ratio is 3.
        p->vG0EdVs[j] = p->vEdVs[j] > 0 ? g0 / p->vEdVs[j] : 0.0f;
        p->vG0MVs[j] = p->vMVs[j] > 0 ? g0 / p->vMVs[j] : 0.0f;
    }
    profiles_ = std::move(p);
}

void cls_FileOptions::loadVp(cls_VERTICAL& CV) {
    VpTest = CV.VpTEST;
    // The vertical's own load has already read the pseudo-interval test.
    auto test = CV.VpPseudo;
    if (!test) {
        test = std::make_shared<cls_VPseudo>();
        test->strWaveType = "P";
        test->strSeismogramFolder = CV.VpFolder;
        test->strFileSism = CV.VpPISismFiles;
        test->loadData();
    }
    VpPseudo = test;
    auto p = std::make_shared<Profiles>(*profiles_);
    p->vpFolder = CV.VpFolder;
    // Counting the points computes the step profile of the receiver.
    if (test->countSignificative(1) > 0) {
        p->VZVP1 = test->vGraphZP1();
        p->vP1 = test->vGraphVP1();
    }
    if (test->countSignificative(2) > 0) {
        p->VZVP2 = test->vGraphZP2();
        p->vP2 = test->vGraphVP2();
    }
    profiles_ = std::move(p);
}

// The pointer leads into the test object and is valid only as long as that object lives; null when
// no test was taken over.
const cls_STRIKES* cls_FileOptions::VsStrikes() const { return VsTest ? &VsTest->STRIKES : nullptr; }

const cls_STRIKES* cls_FileOptions::VpStrikes() const { return VpTest ? &VpTest->STRIKES : nullptr; }

// Switches on just the report parts that have data. Table code 0 places a DMT vertical in the
// selection of selectDmtTabularInterpVerts; without DMT data the code keeps its value.
void cls_FileOptions::setDefaultReportBooleans() {
    blnTabularDMT = isDMT();
    if (blnTabularDMT) intCodTabularDMT = 0;
    blnTabVsVert = isVs();
    if (blnTabVsVert) intCodTabularVs = 1;
    if (isDissip()) Dissipations->setDefaultTabDissipations();
    blnTabVpVert = isVp();
    blnSismVsVert = isVs();
    blnSismVpVert = isVp();
}

// Must stay in step with ZVector, since a curve pairs the two answers for one code. An unknown
// code gives no vectors here, while ZVector still returns the DMT depths.
std::vector<ResultVector> cls_FileOptions::getPlotVector(const std::string& code) const {
    const std::string c = GraphCode::upper(code);
    const cls_DmtTEST& d = *DMT;
    // The graph gets the logarithm of Id; dmtVector returns the plain values.
    if (c == "ID") return {d.vecLogId()};
    if (c == "M") return {d.vecM()};
    if (c == "CU") return {d.vecCu()};
    if (c == "PHI") return {d.vecPhi()};
    if (c == "KD") return {d.vecKd()};
    if (c == "K0") return {d.vecKo()};
    if (c == "ED") return {d.vecEd()};
    if (c == "OCR") return {d.vecOCR()};
    if (c == "P2" || c == "P2U0") return {d.vecP2()};
    if (c == "UD") return {d.vecUd()};
    if (c == "P0P1") return {d.vecPo(), d.vecP1()};
    if (c == "U0P2P0P1") return {d.vecPo(), d.vecP1(), d.vecP2()};
    if (c == "SIGMAH") return {d.vecSigmah()};
    if (c == "SIGMAV") return {d.vecSigmaV()};
    if (c == "VS") return {profiles_->vVs};
    // Receiver profiles of Vs and a single Vp profile are never measured.
    if (c == "VS1" || c == "VS2" || c == "VP") return {placeholder()};
    if (c == "VP1") return {profiles_->vP1};
    if (c == "VP2") return {profiles_->vP2};
    if (c == "G0") return {profiles_->vG0};
    return {};
}

ResultVector cls_FileOptions::ZVector(const std::string& code) const {
    const std::string c = GraphCode::upper(code);
    if (c == "VS") return profiles_->VZVs;
    if (c == "VS1" || c == "VS2" || c == "VP") return placeholder();
    if (c == "VP1") return profiles_->VZVP1;
    if (c == "VP2") return profiles_->VZVP2;
    if (c == "G0") return profiles_->VZG0;
    // Codes without a seismic profile of their own share the depths of the DMT test.
    return DMT->vZ();
}

ResultVector cls_FileOptions::dmtVector(DmtResult which) const {
    const cls_DmtTEST& d = *DMT;
    switch (which) {
        case DmtResult::Po:
            return d.vecPo();
        case DmtResult::P1:
            return d.vecP1();
        case DmtResult::P2:
            return d.vecP2();
        case DmtResult::Gamma:
            return d.vecGamma();
        case DmtResult::SigmaEff:
            return d.vecSigmaEff();
        case DmtResult::Sigmah:
            return d.vecSigmah();
        case DmtResult::SigmaV:
            return d.vecSigmaV();
        case DmtResult::Ed:
            return d.vecEd();
        case DmtResult::Uo:
            return d.vecUo();
        case DmtResult::Ud:
            return d.vecUd();
        case DmtResult::Id:
            return d.vecId();
        case DmtResult::Kd:
            return d.vecKd();
        case DmtResult::Ko:
            return d.vecKo();
        case DmtResult::OCR:
            return d.vecOCR();
        case DmtResult::M:
            return d.vecM();
        case DmtResult::Cu:
            return d.vecCu();
        case DmtResult::Phi:
            return d.vecPhi();
    }
    // A value without a case above gives an empty vector.
    return {};
}

bool cls_FileOptions::isDMT() const { return DMT && DMT->N() > 0; }

// A single depth needs a closer look because missing data is also one element. The placeholder
// pair 0 and 0 gives false, one point at 5 m with a velocity of 200 gives true, and two or more
// depths count whatever their velocities.
bool cls_FileOptions::isVs() const {
    const Profiles& p = *profiles_;
    if (p.VZVs.size() > 1) return true;
    return p.VZVs.size() == 1 && !p.vVs.empty() && p.vVs.front() != 0;
}

bool cls_FileOptions::isVp() const { return VpPseudo && (VpPseudo->N(1) > 0 || VpPseudo->N(2) > 0); }

bool cls_FileOptions::hasCReadings() const { return DMT && DMT->isCeditable; }

bool cls_FileOptions::isDissip() const { return Dissipations && Dissipations->isDissipationsSignificant(); }

bool cls_FileOptions::existTabSelected() const { return Dissipations && Dissipations->existTabSelected(); }

void cls_FileOptions::refreshDMTElab() {
    // The test is shared with the vertical it was taken from, so the new results show there too.
    // Without both profiles the earlier results stay.
    if (isDMT() && gamma_ && u_) DMT->evalDMT(*gamma_, *u_);
}

float cls_FileOptions::ZTopDepth() const {
    const float vs = firstOf(profiles_->VZVs);
    // The 0 in the list keeps the top from lying below ground level: if all data starts at 0.2 m
    // or deeper the answer is 0, while a start at -0.5 m gives -0.5.
    return std::min({0.0f, DMT->Zi(), vs, std::min(minVecZVP1(), minVecZVP2())});
}

float cls_FileOptions::ZBottomDepth() const {
    const float vs = lastOf(profiles_->VZVs);
    // The deepest of the tests decides: a DMT ending at 12.4 m and a Vs profile ending at 20.5 m
    // give 20.5 if no Vp receiver goes deeper.
    return std::max({DMT->Zf(), vs, std::max(maxVecZVP1(), maxVecZVP2())});
}

float cls_FileOptions::Zw() const { return u_ ? u_->Zw : 0.0f; }
