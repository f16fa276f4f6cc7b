#pragma once
// A window test: scripted prompter and in-memory settings (ZelkTest), the
// program's folder in the test's temporary folder with the program's English
// language file, and no window links, slots or main window left behind.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "app/ui/Startup.h"
#include "app/ui/SubsystemSetup.h"
#include "app/ui/frmMain.h"
#include "base/FileSystem.h"
#include "base/Global.h"
#include "base/Strings.h"
#include "base/ui/WindowSlots.h"
#include "dmt/ui/frmDmt.h"
#include "dmt/ui/frmOptions.h"
#include "site/CurrentVertical.h"
#include "site/cls_SITE.h"
#include "site/ui/SiteWindows.h"
#include "site/ui/frmSite.h"
#include "support/ModalAnswer.h"
#include "support/TestSupport.h"

class UiTest : public ZelkTest {
protected:
    void SetUp() override {
        ZelkTest::SetUp();
        Global::setAppPath(tempDir);
        std::filesystem::create_directories(tempDir / "Language");
        std::filesystem::copy_file(std::filesystem::path(ZELK_SOURCE_DIR) / "Language" / "English.h",
                                   tempDir / "Language" / "English.h");
        Strings::scanLanguages();
        Strings::gLanguage = "English";
        Strings::loadLanguage();
        resetFrame();
        startup::connectWindowSlots();
        savedAllowed_ = FS::gAllowedRoots;
    }
    void TearDown() override {
        resetFrame();
        ZelkTest::TearDown();
    }

    static void resetFrame() {
        delete startup::mainForm();
        startup::links() = {};
        dmtui::dmtEditorHooks() = {};
        dmtui::optionsHooks() = {};
        for (int v = 2; v <= startup::kViewCount; ++v) startup::slotOfView(v)->clear();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Global::gActiveView = -1;
    }

    // After a test that opened a site, once the frame is reset: the site, the
    // current vertical with its window set and the folders the site opened to
    // the program are forgotten.
    void forgetSite() {
        startup::windowSetMakers() = {};
        Global::clearCurrentVertical();
        startup::gCurrentSite = std::make_shared<cls_SITE>();
        FS::gAllowedRoots = savedAllowed_;
    }

    // A loaded main window, as the start-up leaves it (not shown).
    frmMain* loadMainWindow() {
        startup::gMainForm = new frmMain;
        startup::gMainForm->loadWindow();
        return startup::gMainForm;
    }

    // The program as it starts for the user (the main window shown by the
    // start procedure, every subsystem joined) with the sample site of
    // tests/data/site open; its verticals, in the site window's order, are
    // "DMT 2", "SDMT 1" and "Survey point". Null when the program did not
    // start or the site did not open.
    frmMain* startOnSampleSite() {
        settings.set("ZELK", "General", "Language", "English");
        copyTestSites("site");
        if (!startup::Main({.showSplash = false})) return nullptr;
        auto site = std::make_shared<cls_SITE>();
        if (!site->sOpen("SITE_1")) return nullptr;
        site->Active = true;
        startup::gCurrentSite = site;
        return startup::mainForm();
    }

    // The site window selects the vertical at `row` of its list, as a person does.
    static void selectVerticalInSiteWindow(int row) {
        frmSite site;
        site.show();
        site.findChild<QListWidget*>("lst_Verticals")->setCurrentRow(row);
        site.findChild<QPushButton*>("cmd_vSelect")->click();
    }

    // The site window selects the sample site's "SDMT 1", which holds every
    // kind of test (call it under ASSERT_NO_FATAL_FAILURE).
    static void selectSampleSdmt() {
        selectVerticalInSiteWindow(1);
        ASSERT_TRUE(Global::gCurrentVertical);
        ASSERT_EQ(Global::gCurrentVertical->vTestname, "SDMT 1");
    }

    static QAction* action(const char* name) { return startup::mainForm()->findChild<QAction*>(name); }

    // Controls found by name, pressed and typed into as the user does.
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
    static void type(QWidget* w, const char* name, const QString& text) {
        auto* box = child<QLineEdit>(w, name);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

private:
    std::vector<std::filesystem::path> savedAllowed_;
};
