#pragma once
// The report composer's tests: the sample site of tests/data/graph in a
// private store with its results read as the program reads them, or sites
// of verticals made in memory; the composer's state written out as the
// page list and controls a person would read.
//   sample site: 1 "SDMT 1"  DMT with C readings, Vs, Vp at both receivers, a dissipation test
//                2 "DMT 2"   DMT without C readings
//                3 "Survey point"  no test
//                4 "Vs bad"  a Vs test whose only depth has no good strike
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/FileSystem.h"
#include "base/Global.h"
#include "base/Strings.h"
#include "dissipation/cls_DissTEST.h"
#include "dissipation/cls_Dissipations.h"
#include "dmt/InterpretationOptions.h"
#include "graph/FakeVertical.h"
#include "graph/FileOptions.h"
#include "graph/GraphGlobals.h"
#include "graph/ResultsRebuild.h"
#include "graph/SiteResults.h"
#include "report/ReportComposer.h"
#include "site/CurrentVertical.h"
#include "site/cls_SITE.h"
#include "support/TestSupport.h"

class ComposerTest : public ZelkTest {
public:
    struct Kinds {
        bool dmt = false, vs = false, vp = false, c = false;
        float phiShare = 0;  // share of the readings with a friction angle
    };
    // A vertical of ten readings from 1 to 10 m with the data of its kinds.
    static std::shared_ptr<FakeVertical> vertical(const std::string& name, const Kinds& k);

protected:
    void SetUp() override {
        ZelkTest::SetUp();
        DMTGlobal::initGraphGlobals();
        DMTGlobal::initInterpretationSettings();
        savedAppPath_ = Global::gAppPath;
        savedAllowed_ = FS::gAllowedRoots;
        useShippedEnglish();
        Global::setAppPath(tempDir);
    }
    void TearDown() override {
        Global::clearCurrentVertical();
        startup::gCurrentSite = std::make_shared<cls_SITE>();
        DMTGlobal::initInterpretationSettings();
        DMTGlobal::initGraphGlobals();
        Global::setAppPath(savedAppPath_);
        FS::gAllowedRoots = savedAllowed_;
        ZelkTest::TearDown();
    }

    // The sample site opened with vertical `current` current and its results
    // read (the site's shared results and statistics).
    const cls_DataGraph& sampleSite(int16_t current = 1) {
        copyTestSites("graph");
        auto site = std::make_shared<cls_SITE>();
        EXPECT_TRUE(site->sOpen("SITE_1"));
        site->Active = true;
        startup::gCurrentSite = site;
        site->VERTICALS.activate(current, site->Folder);
        EXPECT_TRUE(GraphModel::rebuildResults(GraphModel::loadSiteResults));
        return *Global::gDataGraph;
    }

    // A site of verticals held in memory, with its statistics.
    const cls_DataGraph& memorySite(const VerticalList& verticals) {
        auto data = std::make_shared<cls_DataGraph>();
        data->loadResults(verticals, 1);
        Global::gDataGraph = data;
        DMTGlobal::gStatistics.evaluateStatistics(verticals);
        return *data;
    }

    // A result set holding only dissipation tests read from the fixtures of
    // tests/data/dissipation, each chosen for the report or not.
    static std::shared_ptr<cls_FileOptions> dissipationVertical(const std::string& name,
                                                                const std::vector<std::string>& files) {
        auto v = std::make_shared<cls_FileOptions>();
        v->strVertName = name;
        for (const auto& f : files) {
            auto t = std::make_shared<cls_DissTEST>();
            const DissFileStatus read = t->parseFile(testData("dissipation/" + f));
            EXPECT_TRUE(read == DissFileStatus::Loaded || read == DissFileStatus::NoReadings) << f;
            t->blnTabInclude = true;
            v->Dissipations->colDissips.push_back(t);
        }
        return v;
    }

    // The pages as their kinds: "C1" (type and code), "+" for a superimposed
    // page, "/2" for the second page of a cross section, "DIS" for a dissipation page.
    static std::vector<std::string> pageKinds(const ReportComposer& c) {
        std::vector<std::string> kinds;
        for (const ReportGraph& p : c.pages()) {
            if (!p.isZELK()) {
                kinds.push_back("DIS");
                continue;
            }
            const auto& o = *p.results->options;
            std::string k = o.graphType() + std::to_string(o.graphCode());
            if (o.isSuperimposed()) k += "+";
            if (o.isProfile() && o.curPageProfile > 0) k += "/" + std::to_string(o.curPageProfile + 1);
            kinds.push_back(k);
        }
        return kinds;
    }
    // The names of the verticals each page draws.
    static std::vector<std::string> drawnOn(const ReportGraph& page) {
        std::vector<std::string> names;
        for (const auto& v : page.results->data->colDraw) names.push_back(v->strVertName);
        return names;
    }

private:
    std::filesystem::path savedAppPath_;
    std::vector<std::filesystem::path> savedAllowed_;
};

inline std::shared_ptr<FakeVertical> ComposerTest::vertical(const std::string& name, const Kinds& k) {
    auto v = fakeVertical(name);
    v->dmtData = k.dmt;
    v->vsData = k.vs;
    v->vpData = k.vp;
    v->cReadings = k.c;
    v->topDepth = 1;
    v->bottomDepth = 10;
    ResultVector z, value, phi;
    for (int i = 1; i <= 10; ++i) {
        z.push_back(static_cast<float>(i));
        value.push_back(static_cast<float>(i) * 3);
        phi.push_back(static_cast<float>(i) <= k.phiShare * 10 + 0.001f ? 32.0f : 0.0f);
    }
    if (k.dmt) {
        v->depths[""] = z;
        for (const char* code : {"ID", "M", "CU", "KD", "PHI", "UD", "P2U0", "U0P2P0P1"}) v->plot[code] = {value};
        v->plot["PHI"] = {phi};
        for (DmtResult r : {DmtResult::Id, DmtResult::M, DmtResult::Cu, DmtResult::Kd, DmtResult::Ed})
            v->dmt[r] = value;
        v->dmt[DmtResult::Phi] = phi;
    }
    if (k.vs) {
        v->vs = v->g0 = value;
        for (const char* code : {"VS", "G0"}) {
            v->plot[code] = {value};
            v->depths[code] = z;
        }
    }
    if (k.vp) {
        v->p1 = v->p2 = value;
        for (const char* code : {"VP1", "VP2", "VP"}) {
            v->plot[code] = {value};
            v->depths[code] = z;
        }
    }
    return v;
}
