#pragma once
// The fixture of the export tests: the scripted prompter and private folder of
// ZelkTest, the English table shipped with the program, the interpretation
// options at their start-up state, and (for the site tests) the sample site of
// tests/data/graph copied into a private store and opened.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/FileSystem.h"
#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Strings.h"
#include "dmt/InterpretationOptions.h"
#include "site/CurrentVertical.h"
#include "site/cls_SITE.h"
#include "support/TestSupport.h"

class ExportTest : public ZelkTest {
protected:
    void SetUp() override {
        ZelkTest::SetUp();
        savedAppPath_ = Global::gAppPath;
        savedAllowed_ = FS::gAllowedRoots;
        useShippedEnglish();
        DMTGlobal::initInterpretationSettings();
        DMTGlobal::gPhiFromThrust = 0;
        DMTGlobal::gKoFromThrust = false;
        DMTGlobal::gIdLimitKoThrust = 0;
        DMTGlobal::gOcrFromThrust = 0;
    }
    void TearDown() override {
        Global::clearCurrentVertical();
        startup::gCurrentSite = std::make_shared<cls_SITE>();
        Global::setAppPath(savedAppPath_);
        FS::gAllowedRoots = savedAllowed_;
        ZelkTest::TearDown();
    }

    // A DMT test of the rows (depth m, A, B, C kPa), in order.
    struct Reading {
        float z;
        float a, b, c;
    };
    static void fill(cls_DmtTEST& t, const std::vector<Reading>& rows) {
        t.N(static_cast<int16_t>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto k = static_cast<int16_t>(i);
            t.setZi(k, rows[i].z);
            t.setAi(k, rows[i].a);
            t.setBi(k, rows[i].b);
            t.setCi(k, rows[i].c);
        }
        t.checkCeditable();
        t.checkZeditable();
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
        std::filesystem::create_directories(Global::gSitesFolder);
        std::filesystem::copy(testData("graph/SITES"), Global::gSitesFolder,
                              std::filesystem::copy_options::recursive);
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
