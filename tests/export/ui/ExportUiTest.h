#pragma once
// A window test of the tables and exports: the frame of the site window tests
// (language table, scripted prompter, private store, site windows linked, no
// window left behind), the sample site of tests/data/graph in the store,
// opened with a chosen vertical current, the site's results rebuilt behind
// the change flags as at run time, and the export windows linked to the frame.
#include <filesystem>

#include "base/Refresh.h"
#include "base/ui/Captions.h"
#include "dmt/InterpretationOptions.h"
#include "export/ui/ExcelExport.h"
#include "graph/GraphGlobals.h"
#include "graph/SiteResults.h"
#include "site/CurrentVertical.h"
#include "site/ui/SiteUiTest.h"

class ExportUiTest : public SiteUiTest {
protected:
    void SetUp() override {
        SiteUiTest::SetUp();
        DMTGlobal::initInterpretationSettings();
        DMTGlobal::initGraphGlobals();
        GraphModel::installSiteRebuild();
        copyTestSites("graph");
        exportui::connectExportWindows();
        savedChooser_ = exportui::chooseWorkbookFile;
        savedOpener_ = exportui::openWorkbook;
    }
    void TearDown() override {
        exportui::chooseWorkbookFile = savedChooser_;
        exportui::openWorkbook = savedOpener_;
        DMTGlobal::gRefresh.setRebuild({});
        DMTGlobal::initGraphGlobals();
        SiteUiTest::TearDown();
    }

    // Opens the sample site with vertical `current` (1-based) current, as the
    // site editor's selection leaves it:
    //   1 "SDMT 1"  DMT with C readings (1.0-5.0 m), Vs, Vp at both receivers
    //   2 "DMT 2"   DMT without C readings
    //   3 "Survey point"  no test
    //   4 "Vs bad"  a Vs test whose only depth has no good strike
    cls_SITE& openSite(int16_t current) {
        auto site = std::make_shared<cls_SITE>();
        EXPECT_TRUE(site->sOpen("SITE_1"));
        site->Active = true;
        startup::gCurrentSite = site;
        site->VERTICALS.activate(current, site->Folder);
        DMTGlobal::gRefresh.dirtied();
        return *site;
    }

    // Lets the window's deferred work run.
    static void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

private:
    decltype(exportui::chooseWorkbookFile) savedChooser_;
    decltype(exportui::openWorkbook) savedOpener_;
};
