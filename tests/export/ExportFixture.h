#pragma once
// The fixture of the export tests: that of the DMT tests (scripted prompter,
// private folder, the English table shipped with the program, interpretation
// options at their start-up state), a row of readings that every result
// column writes as a number, and the sample site of tests/data/graph copied
// into a private store and opened.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/FileSystem.h"
#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Strings.h"
#include "dmt/DmtFixture.h"
#include "export/DmtResultTable.h"
#include "site/CurrentVertical.h"
#include "site/cls_SITE.h"

class ExportTest : public DmtFixture {
protected:
    void SetUp() override {
        savedAppPath_ = Global::gAppPath;
        savedAllowed_ = FS::gAllowedRoots;
        DmtFixture::SetUp();
    }
    void TearDown() override {
        Global::clearCurrentVertical();
        startup::gCurrentSite = std::make_shared<cls_SITE>();
        Global::setAppPath(savedAppPath_);
        FS::gAllowedRoots = savedAllowed_;
        DmtFixture::TearDown();
    }

    // The sample site (tests/data/graph/SITES, see its make_site.py) in a
    // private store, opened, with its first vertical current:
    //   VERT_1 "SDMT 1"  DMT with C readings, Vs, Vp at both receivers
    //   VERT_2 "DMT 2"   DMT without C readings
    //   VERT_3 "Survey point"  no test
    //   VERT_4 "Vs bad"  a Vs test whose only depth has no good strike
    // Both DMT tests are named "DMT" in their files.
    cls_SITE& openSampleSite() {
        Global::setAppPath(tempDir / "program");
        copyTestSites("graph");
        auto site = std::make_shared<cls_SITE>();
        EXPECT_TRUE(site->sOpen("SITE_1"));
        site->Active = true;
        startup::gCurrentSite = site;
        site->VERTICALS.activate(1, site->Folder);
        return *site;
    }

    std::filesystem::path vertFolder(int n) const {
        return Global::gSitesFolder / "SITE_1" / ("VERT_" + std::to_string(n));
    }

private:
    std::filesystem::path savedAppPath_;
    std::vector<std::filesystem::path> savedAllowed_;
};

// A reading with code 100 whose every result is written as a number.
inline Tabular::DmtRowValues validDmtRow() {
    Tabular::DmtRowValues r;
    r.z = 2.4f;
    r.zabs = 100.0f;
    r.a = 200;
    r.b = 500;
    r.c = 150;
    r.code = 100;
    r.po = 210;
    r.p1 = 480;
    r.p2 = 140;
    r.gamma = 18;
    r.sigmaEff = 40;
    r.uo = 9.81f;
    r.id = 2.0f;
    r.kd = 1.5f;
    r.ed = 9.4f;
    r.ud = 0.5f;
    r.ko = 0.5f;
    r.ocr = 0.9f;
    r.phi = 34.2f;
    r.m = 12.3f;
    r.cu = 25;
    r.description = "SAND";
    return r;
}
