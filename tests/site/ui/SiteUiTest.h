#pragma once
// A site window test: the main window frame of a window test (language table,
// scripted prompter, no window left behind), a private store with no open
// site and no current vertical, the site windows linked to the frame, and a
// file-open dialog that answers from the test.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <filesystem>

#include "app/ui/UiTestSupport.h"
#include "base/FileSystem.h"
#include "site/CurrentVertical.h"
#include "site/SiteFolders.h"
#include "site/ui/SiteWindows.h"
#include "site/ui/frmSite.h"

class SiteUiTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        std::filesystem::create_directories(Global::gSitesFolder);
        startup::gCurrentSite = std::make_shared<cls_SITE>();
        Global::clearCurrentVertical();
        startup::gEditedVertical.reset();
        startup::windowSetMakers() = {};
        siteui::connectSiteWindows();
        savedChooser_ = frmSite::chooseDmtFile;
        frmSite::chooseDmtFile = [this](QWidget*) {
            if (dmtFiles.empty()) return std::filesystem::path();
            auto f = dmtFiles.front();
            dmtFiles.pop_front();
            return f;
        };
    }
    void TearDown() override {
        frmSite::chooseDmtFile = savedChooser_;
        startup::gEditedVertical.reset();
        startup::windowSetMakers() = {};
        Global::clearCurrentVertical();
        startup::gCurrentSite = std::make_shared<cls_SITE>();
        UiTest::TearDown();
    }

    // The files the DMT file-open dialog returns, in order; then it is cancelled.
    std::deque<std::filesystem::path> dmtFiles;

    // An open site made through the store: SITE_k with its name and no vertical.
    std::shared_ptr<cls_SITE> openNewSite(const std::string& name, const std::string& folder = "SITE_1") {
        std::filesystem::create_directories(Global::gSitesFolder / folder);
        auto site = std::make_shared<cls_SITE>();
        site->Folder = folder;
        site->siteName = name;
        EXPECT_TRUE(site->saveInfo());
        EXPECT_TRUE(site->sOpen(folder));
        site->Active = true;
        startup::gCurrentSite = site;
        return site;
    }

    // A vertical added to the open site through the store: its vertical file,
    // profiles and an empty DMT test, listed last in the site file.
    std::shared_ptr<cls_VERTICAL> addVertical(const std::string& name) {
        cls_SITE& site = *startup::gCurrentSite;
        auto v = std::make_shared<cls_VERTICAL>();
        EXPECT_TRUE(v->setFolders(site.Folder, FS::nextVertFolder(site.Folder)));
        v->vTestname = name;
        EXPECT_TRUE(v->saveVerticalFile());
        EXPECT_EQ(v->DmtTEST->saveFile(), 0);
        site.VERTICALS.load(v);
        EXPECT_TRUE(site.saveInfo());
        return v;
    }

    static std::filesystem::path fixture(const std::string& relative) { return testData(relative); }

private:
    std::function<std::filesystem::path(QWidget*)> savedChooser_;
};
