#pragma once
// A window test of the tables and exports: the main window frame of a window
// test (language table, scripted prompter, no window left behind), the sample
// site of tests/data/graph in a private store, opened with a chosen vertical
// current, the site's results rebuilt behind the change flags as at run time,
// and the export windows linked to the frame.
#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <filesystem>

#include "app/ui/UiTestSupport.h"
#include "base/Refresh.h"
#include "base/ui/Captions.h"
#include "dmt/InterpretationOptions.h"
#include "export/ui/ExcelExport.h"
#include "graph/GraphGlobals.h"
#include "graph/SiteResults.h"
#include "site/CurrentVertical.h"
#include "site/ui/SiteWindows.h"

class ExportUiTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        DMTGlobal::initInterpretationSettings();
        DMTGlobal::initGraphGlobals();
        GraphModel::installSiteRebuild();
        std::filesystem::create_directories(Global::gSitesFolder);
        std::filesystem::copy(testData("graph/SITES"), Global::gSitesFolder,
                              std::filesystem::copy_options::recursive);
        siteui::connectSiteWindows();
        exportui::connectExportWindows();
        savedChooser_ = exportui::chooseWorkbookFile;
        savedOpener_ = exportui::openWorkbook;
    }
    void TearDown() override {
        exportui::chooseWorkbookFile = savedChooser_;
        exportui::openWorkbook = savedOpener_;
        DMTGlobal::gRefresh.setRebuild({});
        DMTGlobal::initGraphGlobals();
        Global::clearCurrentVertical();
        startup::gCurrentSite = std::make_shared<cls_SITE>();
        UiTest::TearDown();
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

    template <class T>
    static T* child(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static void click(QWidget* w, const char* name) {
        auto* b = child<QAbstractButton>(w, name);
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }

private:
    decltype(exportui::chooseWorkbookFile) savedChooser_;
    decltype(exportui::openWorkbook) savedOpener_;
};
