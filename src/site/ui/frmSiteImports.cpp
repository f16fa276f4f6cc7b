// Test imports of the site editor: chosen while a vertical is edited, marked
// "*", carried out by Save.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "base/AppSettings.h"
#include "base/DMTGlobal.h"
#include "base/FileSystem.h"
#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "base/ui/WindowHelpers.h"
#include "dmt/DmtTest.h"
#include "seismic/interval/ui/frmImportSeismic.h"
#include "site/cls_VERTICAL.h"
#include "site/ui/SiteEditorKinds.h"
#include "site/ui/SiteWindows.h"
#include "site/ui/frmSite.h"

using namespace siteui;
using ui::qtext;

namespace {
// Shared by the choice and by Save, because the DMT file is read at both moments and can fail at
// either.
void tellUnreadableDmtFile(const std::filesystem::path& file) {
    Global::msgBox(Strings::getStringReplaced(2530, file.string()), Prompt::Exclamation,
                   Strings::getString(101));
}
}  // namespace

// Only the path is kept for Save; the test parsed here serves to prove the file readable and to
// fill the boxes, then goes out of scope. Leaving at the file chooser, at a failed read or at
// Cancel keeps an earlier choice and its mark.
void frmSite::cmdDmtImport() {
    const std::filesystem::path file = chooseDmtFile(this);
    if (file.empty()) return;
    // The file is read before anything is noted: one that cannot be read is
    // never imported.
    cls_DmtTEST imported;
    imported.setDatPath(file);
    if (imported.loadFile() != 0) {
        tellUnreadableDmtFile(file);
        return;
    }
    // Yes overwrites the header boxes from the file, No keeps what they show, and both go on to
    // note the import.
    const int answer = Global::msgBox(Strings::getStringRange("2505-2506", 2) + "?", Prompt::YesNoCancel,
                                      Strings::getString(102));
    if (answer == Prompt::Cancel) return;
    if (answer == Prompt::Yes) dmtHeaderToFields(imported);
    strDmtImportFile = file;
    lbl_DMTImported->setText("*");
    // Setting a Qt check box from code emits no clicked signal, so the click handler is called by
    // hand, and only when the state really changes.
    if (!chk_vDmt->isChecked()) {
        chk_vDmt->setChecked(true);
        chkClicked(kKindDmt, true);
    }
}

// Fills the edit boxes only, not the vertical. A header value that is empty in the file empties
// its box too.
void frmSite::dmtHeaderToFields(const cls_DmtTEST& test) {
    txt_vTestname->setText(qtext(test.strTstname()));
    txt_vFirm->setText(qtext(test.strFirm()));
    txt_vCustomer->setText(qtext(test.strCustomer()));
    txt_vJob->setText(qtext(test.strJob()));
    txt_vSite->setText(qtext(test.strSite()));
    txt_vRemark->setText(qtext(test.strRemark()));
    txt_vDate->setText(qtext(test.strDate()));
    txt_vZw->setText(qtext(Global::formatNumber(test.sngZw(), "0.00")));
    txt_vZabs->setText(qtext(Global::formatNumber(test.sngZabs(), "0.00")));
}

// Expects the Vs, Vp or dissipation kind; another value would fall through to the dissipation
// members. The folder's contents are not looked at here, so even an empty folder is noted and
// marked.
void frmSite::cmdFolderImport(int kind) {
    const int16_t title = kind == kKindDiss ? 2529 : 2507;
    const std::filesystem::path folder =
        FS::browseForFolder(Strings::getString(title), FS::gLastBrowseFolder);
    if (folder.empty()) return;
    QLabel* mark = kind == kKindVs ? lbl_VsImported : kind == kKindVp ? lbl_VpImported : lbl_DissipImported;
    QCheckBox* box = kind == kKindVs ? chk_vVs : kind == kKindVp ? chk_vVp : chk_vDiss;
    // A reference, so the assignment below changes the form's own member and replaces a folder
    // chosen earlier.
    std::filesystem::path& pending = kind == kKindVs   ? strVsImportFolder
                                     : kind == kKindVp ? strVpImportFolder
                                                       : strDissImportFolder;
    mark->setText("*");
    pending = folder;
    if (!box->isChecked()) {
        box->setChecked(true);
        chkClicked(kind, true);
    }
    FS::gLastBrowseFolder = folder;
}

void frmSite::discardImports() {
    for (int kind : {kKindDmt, kKindVs, kKindVp, kKindDiss}) discardImport(kind);
}

// Path and mark are cleared together so that the "*" does not outlive the pending import. The
// check box stays as it is.
void frmSite::discardImport(int kind) {
    switch (kind) {
        case kKindDmt:
            strDmtImportFile.clear();
            lbl_DMTImported->clear();
            break;
        case kKindVs:
            strVsImportFolder.clear();
            lbl_VsImported->clear();
            break;
        case kKindVp:
            strVpImportFolder.clear();
            lbl_VpImported->clear();
            break;
        default:
            strDissImportFolder.clear();
            lbl_DissipImported->clear();
            break;
    }
}

// The DMT file goes through the reader into the vertical's own DMT_n.dat. A
// file that cannot be read (any more) leaves the vertical's test as it was.
void frmSite::executeDmtImport(cls_VERTICAL& v) {
    cls_DmtTEST imported;
    imported.setDatPath(strDmtImportFile);
    if (imported.loadFile() != 0) {
        tellUnreadableDmtFile(strDmtImportFile);
    } else {
        // Redirected after loading and before the assignment: earlier, loadFile would read the
        // vertical's own file; later, the test handed over would still point to the source.
        imported.setDatPath(v.DMTFileFolder);
        if (!v.DmtTEST) v.createNewDMTTest();
        *v.DmtTEST = imported;
    }
    // Cleared after a failed read as well, so the next Save does not try the same file again.
    strDmtImportFile.clear();
}

void frmSite::executeSeismicImport(int kind) {
    std::filesystem::path& pending = kind == kKindVs ? strVsImportFolder : strVpImportFolder;
    {
        // The inner block destroys the dialog before pending events are processed below.
        frmImportSeismic wait(this);
        wait.setMode(kind == kKindVs ? 0 : 1, pending);
        wait.exec();
    }
    Global::doEvents();
    pending.clear();
}

// The copied files win over tests of the same name held in memory: those tests
// are left out of the save, so the imported file is what stays on disk.
void frmSite::executeDissipationImport(cls_VERTICAL& v) {
    std::vector<std::string> collisions;
    auto& tests = v.DissTESTS->colDissips;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(strDissImportFolder, ec)) {
        const std::filesystem::path name = entry.path().filename();
        if (name.extension() != ".dis") continue;
        for (const auto& t : tests) {
            if (t->filename.filename() == name) collisions.push_back(name.string());
        }
    }
    // The copy must stand first in the condition, since it is needed without collisions too. With
    // 0460.dis and 0480.dis in the folder and 0460.dis in memory, both are copied and only
    // 0460.dis leaves the collection. If the copy fails, the tests in memory stay.
    if (FS::copyDisFiles(strDissImportFolder, v.DissipationFolder) && !collisions.empty()) {
        std::erase_if(tests, [&collisions](const auto& t) {
            return std::find(collisions.begin(), collisions.end(), t->filename.filename().string()) !=
                   collisions.end();
        });
        Strings::msgBoxList(Strings::getString(2531), collisions, Prompt::Information,
                            Strings::getString(103));
    }
    strDissImportFolder.clear();
}
