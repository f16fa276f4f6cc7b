#pragma once
// The results of one vertical of the open site, gathered once for everything
// that shows them: the interpreted DMT test; the shear-wave velocity profile of
// the true-interval test with G0, the soil density and the DMT values at its
// depths; the compression-wave step profiles of the pseudo-interval test for
// both receivers; the dissipation tests; the vertical's header texts. Graphs
// ask for data by parameter code (getPlotVector and ZVector); the report and
// the tables read the vectors and the test records directly.
//
// Missing data is a one-element vector holding 0 (see GraphVertical): a set
// without seismic data answers getPlotVector("VS") with that placeholder, so
// every curve has something to pair with its depths.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "graph/GraphVertical.h"

class cls_DmtTEST;
class cls_Dissipations;
class cls_GAMMA;
class cls_U;
class cls_VTEST;
class cls_VPseudo;
class cls_STRIKES;
class cls_VERTICAL;

class cls_FileOptions : public GraphVertical {
public:
    // A set without data: a DMT test without readings, an empty dissipation
    // set, placeholders for the Vs and Vp profiles.
    cls_FileOptions();

    // The test records, shared with the vertical the set was filled from.
    std::shared_ptr<cls_DmtTEST> DMT;
    std::shared_ptr<cls_Dissipations> Dissipations;
    // The true-interval tests whose strike registers the report's seismogram
    // pages walk (none when the kind is not active), and the folders of their
    // seismogram files.
    std::shared_ptr<cls_VTEST> VsTest;
    std::shared_ptr<cls_VTEST> VpTest;
    const std::filesystem::path& strVertVsPath() const { return profiles_->vsFolder; }
    const std::filesystem::path& strVertVpPath() const { return profiles_->vpFolder; }
    // The pseudo-interval compression-wave test (none when the kind is not active).
    std::shared_ptr<cls_VPseudo> VpPseudo;

    // Fills the set from a vertical whose folders are set and whose header
    // and tests are loaded (cls_VERTICAL::loadInfo and loadData). The vertical's
    // DMT test was read and interpreted by its own load, so it is taken as it
    // is rather than read a second time; the test records are shared, not copied.
    void initializeFromVelmor(cls_VERTICAL& CV);

    // The strike registers of the true-interval tests; none without the test.
    const cls_STRIKES* VsStrikes() const;
    const cls_STRIKES* VpStrikes() const;

    // Report switches from the data: a DMT table of interpreted results, a Vs
    // table with G0 and density, the Vp table and both seismogram sections
    // where the data exist, and every dissipation test with readings. A table
    // kind chosen earlier stays when its data are missing.
    void setDefaultReportBooleans();

    bool blnGraphHasSense() const { return isDMT() || isVs() || isVp(); }
    bool blnReportHasSense() const { return blnGraphHasSense() || isDissip(); }

    // Vectors of the Vs depth records (all of one length when the Vs test has
    // depths with good strikes).
    ResultVector VZVs() const { return profiles_->VZVs; }
    std::vector<std::string> VsRepeatability() const { return profiles_->VsRepeatability; }
    ResultVector vDevStdVs() const { return profiles_->vDevStdVs; }
    ResultVector vRho() const { return profiles_->vRho; }
    ResultVector vIdVs() const { return profiles_->vIdVs; }
    ResultVector vEdVs() const { return profiles_->vEdVs; }
    ResultVector vMVs() const { return profiles_->vMVs; }
    ResultVector vG0EdVs() const { return profiles_->vG0EdVs; }
    ResultVector vG0MVs() const { return profiles_->vG0MVs; }
    ResultVector vKdVs() const { return profiles_->vKdVs; }
    // First and last depth of the Vp step profiles of receivers 1 and 2.
    float minVecZVP1() const { return firstOf(profiles_->VZVP1); }
    float minVecZVP2() const { return firstOf(profiles_->VZVP2); }
    float maxVecZVP1() const { return lastOf(profiles_->VZVP1); }
    float maxVecZVP2() const { return lastOf(profiles_->VZVP2); }

    // GraphVertical
    std::shared_ptr<GraphVertical> clone() const override { return std::make_shared<cls_FileOptions>(*this); }
    std::vector<ResultVector> getPlotVector(const std::string& code) const override;
    ResultVector ZVector(const std::string& code) const override;
    ResultVector dmtVector(DmtResult which) const override;
    ResultVector vVs() const override { return profiles_->vVs; }
    ResultVector vG0() const override { return profiles_->vG0; }
    ResultVector vP1() const override { return profiles_->vP1; }
    ResultVector vP2() const override { return profiles_->vP2; }
    bool isDMT() const override;
    bool isVs() const override;
    bool isVp() const override;
    bool hasCReadings() const override;
    bool isDissip() const override;
    bool existTabSelected() const override;
    // Interprets the DMT test again with the current options. The DMT values
    // read at the Vs depths keep the values of the load.
    void refreshDMTElab() override;
    float ZTopDepth() const override;
    float ZBottomDepth() const override;
    float ZTopAbs() const override { return -sngZabs; }
    float ZBottomAbs() const override { return ZBottomDepth() - sngZabs; }
    // The water table of the pore-pressure profile; 0 before the set is filled.
    float Zw() const override;

private:
    void loadVs(cls_VERTICAL& CV);
    void loadVp(cls_VERTICAL& CV);

    std::shared_ptr<cls_GAMMA> gamma_;
    std::shared_ptr<cls_U> u_;

    // The profiles and folders are set by the load and never changed
    // afterwards: the copies of a set share them (each page of a report holds
    // a copy of every vertical of the site).
    struct Profiles {
        std::filesystem::path vsFolder, vpFolder;
        ResultVector VZVs, vVs, VZG0, vG0, vRho, vDevStdVs;
        std::vector<std::string> VsRepeatability;
        ResultVector vIdVs, vEdVs, vMVs, vG0EdVs, vG0MVs, vKdVs;
        ResultVector VZVP1, vP1, VZVP2, vP2;
    };
    std::shared_ptr<const Profiles> profiles_;
    static float firstOf(const ResultVector& v) { return v.empty() ? 0.0f : v.front(); }
    static float lastOf(const ResultVector& v) { return v.empty() ? 0.0f : v.back(); }
};
