// The commands of the main window's menus: opening, creating, erasing and
// closing a site, the dialogs of other subsystems, exports and Help.
#include <QAction>
#include <QStatusBar>
#include <filesystem>

#include "acquisition/WindowHooks.h"
#include "app/ui/frmAbout.h"
#include "app/ui/frmMain.h"
#include "base/AppSettings.h"
#include "base/DMTGlobal.h"
#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Refresh.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "base/ui/StatusText.h"
#include "base/ui/WindowHelpers.h"
#include "base/ui/WindowSlots.h"
#include "platform/Documents.h"

// The work windows are asked only after the user has answered Yes, because && stops at a No. A
// refusal from either keeps the site open, so callers must change nothing before this returns
// true.
bool frmMain::confirmCloseSite() {
    const std::string text =
        Strings::getString(1722) + Global::vbCrLf + Global::vbCrLf + Strings::getString(110) + " ?";
    return Global::msgBox(text, Prompt::YesNo, Strings::getString(102)) == Prompt::Yes &&
           startup::workWindowsMayUnload();
}

// Asks nothing itself: each caller gets a yes from confirmCloseSite() first. View 0 matches
// neither of the live views, so whichever of them is in front is stopped and unloaded.
void frmMain::closeSite() {
    // The unit streaming to the live window stops as when the window is left:
    // the unit's identity goes with the settings below, and the shut-down
    // would then no longer know how to stop it.
    leaveLiveView(0);
    if (startup::links().closeSite) startup::links().closeSite();
    DMTGlobal::unloadTestWindows();
    Toolbar_HideAllButtons();
    enableSiteMenus(false);
    DMTGlobal::updateStatusSiteText();
    DMTGlobal::initApplication();
}

// Mode 20 creates a site and mode 10 opens one. The site already open is closed before the dialog
// comes up, so cancelling the dialog leaves the program with no site rather than with the previous
// one.
void frmMain::openSiteDialog(int mode) {
    const auto& l = startup::links();
    auto siteActive = [&l] { return l.siteActive && l.siteActive(); };
    const bool fileNew = mode == 20;
    if (siteActive()) {
        if (!confirmCloseSite()) {
            if (fileNew) DMTGlobal::updateStatusSiteText();
            return;
        }
        closeSite();
        if (!fileNew) DMTGlobal::gRefresh.dirtied();
    }
    l.siteDialog(mode);
    // Asked again because the dialog decides whether there is a site now. Without one there is
    // nothing to undo: closeSite() has already hidden the buttons and disabled the menus.
    if (!siteActive()) return;
    Toolbar_ShowButton(startup::kViewSiteEditor);
    enableSiteMenus(true);
    DMTGlobal::updateStatusSiteText();
    // Lets the new button, menus and status text be painted before the editor takes over.
    Global::doEvents();
    l.siteEditor();
    afterSiteEditorClosed(fileNew);
}

// Whether the site outlived the editor is read from siteActive, not from a result of the editor.
// If it did, the buttons of the current vertical join the site editor's; with no vertical selected
// that one stays alone.
void frmMain::afterSiteEditorClosed(bool fileNew) {
    const auto& l = startup::links();
    if (l.siteActive && l.siteActive()) {
        Toolbar_sincButtons();
        DMTGlobal::updateStatusSiteText();
        return;
    }
    // Only a new site goes through the closing hook here; the clean-up of windows, buttons and
    // menus below serves both modes.
    if (fileNew && l.closeSite) l.closeSite();
    DMTGlobal::unloadTestWindows();
    Toolbar_HideAllButtons();
    enableSiteMenus(false);
    DMTGlobal::updateStatusSiteText();
}

void frmMain::mnuFileNew_Click() { openSiteDialog(20); }

void frmMain::mnuFileOpen_Click() {
    DMTGlobal::hourglassOn(this);
    openSiteDialog(10);
    DMTGlobal::hourglassOff(this);
}

// Going through the action rather than the slot gives the same path as the menu, so a disabled
// command does nothing.
void frmMain::startDebug() { findChild<QAction*>("mnuFileOpen")->trigger(); }

// An open site has to be closed before the erase dialog, mode 30, comes up; declining leaves both
// the site and the dialog alone. No editor follows, unlike after opening or creating.
void frmMain::mnuErase_Click() {
    const auto& l = startup::links();
    if (l.siteActive && l.siteActive()) {
        if (!confirmCloseSite()) return;
        closeSite();
    }
    l.siteDialog(30);
}

void frmMain::mnuFileClose_Click() {
    const auto& l = startup::links();
    if (l.siteActive && l.siteActive() && confirmCloseSite()) closeSite();
}

void frmMain::mnuFileImport_Click() { startup::links().importExport(1); }
void frmMain::mnuFileExport_Click() { startup::links().importExport(2); }

void frmMain::mnuViewStatusBar_Click() {
    // Qt flips a checkable action before it emits triggered, so isChecked() is already the state
    // the user asked for.
    statusBar()->setVisible(findChild<QAction*>("mnuViewStatusBar")->isChecked());
}

void frmMain::mnuViewOptions_Click() { startup::links().options(); }
void frmMain::mnuCreateUNI_Click() { startup::links().uniPath(); }

void frmMain::mnuExportToExcel_Click() {
    DMTGlobal::hourglassOn(this);
    startup::links().exportToExcel();
    DMTGlobal::hourglassOff(this);
}

void frmMain::mnuExportFilteredSeismograms_Click() {
    DMTGlobal::hourglassOn(this);
    startup::links().exportFilteredSeismograms();
    DMTGlobal::hourglassOff(this);
}

// The path is taken relative to the program's folder. A missing file and a file that no program
// can open are reported separately.
void frmMain::openHelpDocument(const char* relativePath) {
    const std::filesystem::path path = Global::gAppPath / relativePath;
    std::error_code ec;
    // With the error code overload a path that cannot be examined yields false instead of
    // throwing, and ends in the same message as a missing file.
    if (!std::filesystem::is_regular_file(path, ec)) {
        Global::msgBox(Strings::getString(1724), Prompt::Exclamation, Strings::getString(101));
        return;
    }
    if (!Platform::openDocument(path)) {
        DMTGlobal::showError(DMTGlobal::kErrFileAccess, "No program could open " + path.string());
    }
}

void frmMain::mnuWebUpdate_Click() {
    const std::string text =
        Global::upperCase(Strings::getString(102)) + " !!!  " + Strings::getStringRange("1725-1726", 2);
    // The message box is modal, so the browser is started only once it has been dismissed.
    Global::msgBox(text, Prompt::OkOnly + Prompt::Information, Strings::getString(102));
    const std::string address = startup::updatesPageAddress();
    if (!Platform::openWebPage(address)) {
        DMTGlobal::showError(DMTGlobal::kErrFileAccess, "No web browser could open " + address);
    }
}

void frmMain::mnuHelpAbout_Click() {
    frmAbout about(this);
    about.exec();
}
