/*
 * Connects the main window to the site windows through a table of callable links, so that it can
 * open them without knowing their classes. The links look up the current site and vertical each
 * time they are called, and so follow later changes. The file also holds the vertical under edit
 * and the makers of the window set.
 */
#include "site/ui/SiteWindows.h"

#include "base/Global.h"
#include "base/ui/MainFrame.h"
#include "base/ui/WindowSlots.h"
#include "site/CurrentVertical.h"
#include "site/ui/FilteredSeismogramExport.h"
#include "site/ui/frmImportExport.h"
#include "site/ui/frmNotes.h"
#include "site/ui/frmSite.h"
#include "site/ui/frmSiteDialog.h"

namespace startup {
std::shared_ptr<cls_VERTICAL> gEditedVertical;

WindowSetMakers& windowSetMakers() {
    // Built on the first call, so the makers can be filled whatever the order in which the
    // program's globals are set up.
    static WindowSetMakers makers;
    return makers;
}
}  // namespace startup

namespace siteui {
namespace {
bool siteActive() { return startup::gCurrentSite && startup::gCurrentSite->Active; }
}  // namespace

void showSiteEditor() {
    if (!siteActive()) return;
    frmSite editor(startup::mainWindow());
    editor.exec();
    // exec returns only once the editor is closed; the record it worked on is then released.
    startup::gEditedVertical.reset();
}

void connectSiteWindows() {
    auto& l = startup::links();
    l.siteActive = siteActive;
    l.siteName = [] { return startup::gCurrentSite ? startup::gCurrentSite->siteName : std::string(); };
    l.currentVertical = []() -> std::optional<startup::VerticalKinds> {
        const auto& v = Global::gCurrentVertical;
        // Index 0 counts as no current vertical, even if the pointer is still set.
        if (!v || Global::gCurrentVerticalIndex == 0) return std::nullopt;
        return startup::VerticalKinds{v->isDMTActive,  v->isVsActive,   v->isVpActive,
                                      v->isDissActive, v->isInclActive, v->vTestname};
    };
    l.closeSite = [] {
        // The site object stays in place and is only marked inactive, which is enough for
        // siteActive to give false.
        if (startup::gCurrentSite) startup::gCurrentSite->Active = false;
        Global::clearCurrentVertical();
    };
    l.siteDialog = [](int mode) {
        frmSiteDialog dialog(startup::mainWindow());
        dialog.set_dialogMode(mode);
        dialog.exec();
    };
    l.siteEditor = showSiteEditor;
    l.importExport = [](int settings) {
        frmImportExport dialog(startup::mainWindow());
        dialog.setSettings(settings);
        dialog.exec();
    };
    l.exportFilteredSeismograms = [] { exportFilteredSeismogramsToChosenFolder(); };
    startup::gNotesWindow.create = [] { return new frmNotes; };
}
}  // namespace siteui
