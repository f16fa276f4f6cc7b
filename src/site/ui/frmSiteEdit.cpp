// Vertical editing in the site editor: New, Edit, Cancel and Save, and the test
// kinds of the edited vertical.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "base/AppSettings.h"
#include "base/DMTGlobal.h"
#include "base/FileSystem.h"
#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Refresh.h"
#include "base/Settings.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "base/ui/Captions.h"
#include "base/ui/StatusText.h"
#include "base/ui/WindowHelpers.h"
#include "dmt/ui/frmGamma.h"
#include "dmt/ui/frmU.h"
#include "site/CurrentVertical.h"
#include "site/NewVertical.h"
#include "site/SiteFolders.h"
#include "site/ui/SiteEditorKinds.h"
#include "site/ui/SiteWindows.h"
#include "site/ui/frmSite.h"

using namespace siteui;

namespace {
std::string text(const QLineEdit* box) { return box->text().toStdString(); }
}  // namespace

// The new record is given its folder names and initial values here but is not added to the site's
// VERTICALS; saveEditedVertical does that. The index 0 means it has no place in the list yet.
void frmSite::cmdNew() {
    blnNewVertical = true;
    cls_SITE& site = *startup::gCurrentSite;
    auto v = std::make_shared<cls_VERTICAL>();
    v->setFolders(site.Folder, FS::nextVertFolder(site.Folder));
    FS::initNewVertical(*v, site);
    startup::gEditedVertical = v;
    editIndex_ = 0;
    showEditedVertical();
    modeEditVertical();
}

void frmSite::cmdEdit() {
    blnNewVertical = false;
    if (!needSelection()) return;
    DMTGlobal::hourglassOn(this);
    // List rows count from 0 and VERTICALS from 1, so row 2 is item 3. The position is kept
    // because Save writes the copy back to it.
    editIndex_ = lst_Verticals->currentRow() + 1;
    const auto source = startup::gCurrentSite->VERTICALS.item(editIndex_);
    auto v = std::make_shared<cls_VERTICAL>();
    v->cloneVertical(*source);
    // The working copy owns its profiles: the profile editors and the DMT box
    // change them, and Cancel must leave the site's record as it was.
    v->gamma = std::make_shared<cls_GAMMA>(*source->gamma);
    v->u = std::make_shared<cls_U>(*source->u);
    v->loadData();
    startup::gEditedVertical = v;
    showEditedVertical();
    modeEditVertical();
    resetWorkWindows();
    DMTGlobal::hourglassOff(this);
}

// Dropping the working record and the pending imports is enough to abandon the edit, as the site's
// list still holds its own record. The fields are then filled again by syncFields.
void frmSite::cmdCancel() {
    startup::gEditedVertical.reset();
    discardImports();
    syncFields();
    mode_Normal();
    startup::gCurrentSite->setVerticalsInactive();
    DMTGlobal::updateStatusSiteText();
}

void frmSite::cmdSave() {
    DMTGlobal::hourglassOn(this);
    // The button goes off before doEvents, so a second click handled there cannot start another
    // Save. Every path below reaches the end, where the button and the cursor are restored.
    cmd_vSave->setEnabled(false);
    Global::doEvents();
    // Quotes are replaced in the boxes before any text is read from them, so the checks and the
    // stored record see the same text.
    DMTGlobal::replaceQuotesInTextBoxes(this);
    if (Global::trimText(text(txt_vTestname)).empty()) {
        Global::msgBox(Strings::getString(2513), Prompt::OkOnly, Strings::getString(102));
    } else if (levelsAreNumbers()) {
        saveEditedVertical();
    }
    DMTGlobal::hourglassOff(this);
    cmd_vSave->setEnabled(true);
}

// Zw and Zabs must read as numbers: a typed text that does not would be
// stored as 0 without a word.
bool frmSite::levelsAreNumbers() {
    // The list's element type is deduced from the first entry, which is why that one spells out
    // std::pair and std::string. The loop stops at the first box that fails and gives it the
    // focus.
    for (auto [box, name] : {std::pair{txt_vZw, std::string("Zw")}, {txt_vZabs, Strings::getString(119)}}) {
        if (DMTGlobal::isNumericText(Global::trimText(text(box)))) continue;
        Global::msgBox(Strings::getStringReplaced(2535, name), Prompt::Exclamation, Strings::getString(102));
        box->setFocus();
        return false;
    }
    return true;
}

// Copies the header into the vertical and repeats it in the tests that carry their own. The DMT
// test also receives both levels, while the dissipation records receive neither. levelsAreNumbers
// must have passed first, and v.u must exist because its Zw follows the vertical's.
void frmSite::fieldsToVertical(cls_VERTICAL& v) {
    v.vTestname = text(txt_vTestname);
    v.vFirm = text(txt_vFirm);
    v.vCustomer = text(txt_vCustomer);
    v.vJob = text(txt_vJob);
    v.vSite = text(txt_vSite);
    v.vRemark = text(txt_vRemark);
    v.vDate = text(txt_vDate);
    v.vGPS = text(txt_vGPS);
    v.vZw = Global::parseNumber(text(txt_vZw));
    v.vZabs = Global::parseNumber(text(txt_vZabs));
    v.u->Zw = v.vZw;
    if (v.isDMTActive && v.DmtTEST) {
        cls_DmtTEST& t = *v.DmtTEST;
        t.strTstname(v.vTestname);
        t.strFirm(v.vFirm);
        t.strCustomer(v.vCustomer);
        t.strJob(v.vJob);
        t.strSite(v.vSite);
        t.strRemark(v.vRemark);
        t.strDate(v.vDate);
        t.sngZw(v.vZw);
        t.sngZabs(v.vZabs);
    }
    if (v.isDissActive && v.DissTESTS) {
        for (const auto& t : v.DissTESTS->colDissips) {
            t->TstName = v.vTestname;
            t->Firm = v.vFirm;
            t->Customer = v.vCustomer;
            t->Job = v.vJob;
            t->Site = v.vSite;
            t->Remark = v.vRemark;
            t->Data = v.vDate;
        }
    }
    // The firm becomes the default both for this session and in the settings.
    DMTGlobal::gDefaultFirm = v.vFirm;
    Global::saveSetting("General", "FIRM", v.vFirm);
}

// Writes the vertical, brings it into the site and carries out the pending imports. False means
// the vertical file could not be saved; the site's list has not been touched by then.
bool frmSite::saveEditedVertical() {
    // This shared pointer keeps the record alive through the whole save, even after
    // gEditedVertical is reset.
    const auto edited = startup::gEditedVertical;
    cls_VERTICAL& v = *edited;
    cls_SITE& site = *startup::gCurrentSite;
    fieldsToVertical(v);
    if (!v.saveVerticalFile()) return false;  // reported; the edit stays open
    if (v.isDMTActive) {
        // An empty path means no import is pending. The import comes before the creation of a
        // test, so a new one is made only if there is still none to save.
        if (!strDmtImportFile.empty()) executeDmtImport(v);
        if (!v.DmtTEST) v.createNewDMTTest();
        v.DmtTEST->saveFile();
    }
    // A new vertical is added and the site's own file rewritten; an edited one replaces the entry
    // at editIndex_, so with 3 the third entry is exchanged.
    if (blnNewVertical) {
        site.VERTICALS.load(edited);
        site.saveInfo();
    } else {
        site.VERTICALS.overWriteVertical(editIndex_, edited);
    }
    if (v.isVsActive) {
        FS::ensureFolder(v.VsFolder);
        if (!strVsImportFolder.empty()) executeSeismicImport(kKindVs);
        if (blnNewVertical && v.VsTEST) v.VsTEST->saveInfo();
    }
    if (v.isVpActive) {
        FS::ensureFolder(v.VpFolder);
        if (!strVpImportFolder.empty()) executeSeismicImport(kKindVp);
        if (blnNewVertical && v.VpTEST) v.VpTEST->saveInfo();
    }
    if (v.isDissActive) {
        FS::ensureFolder(v.DissipationFolder);
        // The object must exist before the import and saveInfo, which is called even when nothing
        // was imported.
        if (!v.DissTESTS) v.createNewDissipationTests();
        if (!strDissImportFolder.empty()) executeDissipationImport(v);
        v.DissTESTS->saveInfo();
    }
    // The edit ends only after the imports, and before the list and fields are rebuilt from the
    // site.
    startup::gEditedVertical.reset();
    fillVerticalList();
    mode_Normal();
    syncFields();
    resetWorkWindows();
    DMTGlobal::gRefresh.dirtied();
    return true;
}

// ---- Test kinds ------------------------------------------------------------------

namespace {
// The message numbers of one kind: the question whether to keep stored data when it is ticked, and
// the note shown when a kind holding data is unticked.
struct KindRule {
    int16_t keepQuestion;
    int16_t untickNote;
};
// Indexed directly by kind, so the rows must follow the order of the kKind values: kind 1 uses
// 2523 and 2524.
constexpr KindRule kRules[] = {{2521, 2522}, {2523, 2524}, {2525, 2526}, {2527, 2528}};

void createKind(cls_VERTICAL& v, int kind) {
    switch (kind) {
        case kKindDmt:
            v.createNewDMTTest();
            break;
        case kKindVs:
            v.createNewVsTest();
            break;
        case kKindVp:
            v.createNewVpTest();
            break;
        // Here and in the switches below, any value other than the three named kinds is treated as
        // dissipation.
        default:
            v.createNewDissipationTests();
            break;
    }
}

// Reads the stored data of the kind into the vertical's new objects: true when
// they hold data.
bool readStoredKind(cls_VERTICAL& v, int kind) {
    switch (kind) {
        case kKindDmt:
            if (!FS::fileExists(v.DMTFileFolder)) return false;
            v.DmtTEST->loadFile();
            return v.DmtTEST->N() > 0;
        case kKindVs:
            if (!FS::fileExists(v.VsTIElabFile) || !FS::folderExists(v.VsFolder) || !v.VsTEST) return false;
            v.VsTEST->loadInfo();
            return v.VsTEST->STRIKES.Count() > 0;
        case kKindVp:
            if (!FS::fileExists(v.VpTIElabFile) || !FS::folderExists(v.VpFolder) || !v.VpTEST) return false;
            v.VpTEST->loadInfo();
            return v.VpTEST->STRIKES.Count() > 0;
        default:
            if (!FS::folderExists(v.DissipationFolder)) return false;
            v.DissTESTS->loadInfo();
            return v.DissTESTS->numDissipations() > 0;
    }
}

void deleteStoredKind(cls_VERTICAL& v, int kind) {
    switch (kind) {
        case kKindDmt:
            v.deleteDMTFile();
            v.deleteCalibrationFile();
            break;
        case kKindVs:
            v.deleteVsTIFile();
            v.deleteVsFolder();
            break;
        case kKindVp:
            v.deleteVpTIFile();
            v.deleteVpFolder();
            break;
        default:
            v.deleteDissipFolder();
            break;
    }
}

// Returns a reference, so that callers can set the flag through it.
bool& flagOf(cls_VERTICAL& v, int kind) {
    switch (kind) {
        case kKindDmt:
            return v.isDMTActive;
        case kKindVs:
            return v.isVsActive;
        case kKindVp:
            return v.isVpActive;
        default:
            return v.isDissActive;
    }
}
}  // namespace

void frmSite::chkClicked(int kind, bool ticked) {
    // Boxes set by the program while blnSyncing is on must not create or delete tests.
    if (blnSyncing || !startup::gEditedVertical) return;
    if (ticked)
        tickKind(kind);
    else
        untickKind(kind);
}

void frmSite::tickKind(int kind) {
    cls_VERTICAL& v = *startup::gEditedVertical;
    createKind(v, kind);
    if (!blnNewVertical) {
        // The question appears only when stored data was found. Yes keeps what readStoredKind has
        // just loaded; No deletes the stored data and creates the kind again, because the objects
        // are already filled with it.
        if (readStoredKind(v, kind) &&
            Global::msgBox(Strings::getString(kRules[kind].keepQuestion), Prompt::YesNo, {}) == Prompt::No) {
            deleteStoredKind(v, kind);
            createKind(v, kind);
        }
        if (kind == kKindDmt)
            Strings::msgBoxRange("2501-2503", 2, Prompt::Information, Strings::getString(102));
    }
    flagOf(v, kind) = true;
    if (kind == kKindDmt) v.gamma->Method(0);
}

void frmSite::untickKind(int kind) {
    cls_VERTICAL& v = *startup::gEditedVertical;
    bool holdsData = false;
    if (kind == kKindDmt) {
        holdsData = v.DmtTEST && v.DmtTEST->N() > 0;
    } else {
        // For these kinds the stored data is read again to learn whether there is any. The fresh
        // objects are needed for that reading and are dropped by the switch below.
        createKind(v, kind);
        holdsData = readStoredKind(v, kind);
    }
    // The note has only an OK button: unticking goes ahead whatever the kind holds.
    if (holdsData) Global::msgBox(Strings::getString(kRules[kind].untickNote), Prompt::OkOnly, {});
    switch (kind) {
        case kKindDmt:
            v.deleteDMTTest();
            v.deleteCalibrationTest();
            break;
        case kKindVs:
            v.deleteVsTest();
            break;
        case kKindVp:
            v.deleteVpTest();
            break;
        default:
            v.deleteDissipationTests();
            break;
    }
    flagOf(v, kind) = false;
    // A pending import of this kind must go too, or it would remain chosen for a kind that is no
    // longer active.
    discardImport(kind);
    if (kind == kKindDmt) v.gamma->Method(2);
}

void frmSite::cmdGamma() {
    if (!startup::gEditedVertical) return;
    // The dialog works directly on the edited vertical's gamma. In an Edit that is the copy made
    // by cmdEdit, so changes reach the site's record only through Save; cmdU does the same with u.
    frmGamma dialog(*startup::gEditedVertical->gamma, startup::gEditedVertical->isDMTActive, this);
    dialog.exec();
}

void frmSite::cmdU() {
    if (!startup::gEditedVertical) return;
    frmU dialog(*startup::gEditedVertical->u, this);
    dialog.exec();
}
