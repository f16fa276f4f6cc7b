/*
 * Takes the open site from the menu command to a workbook open on the desktop. exportSiteToExcel
 * goes step by step and leaves early when there is no active site, no vertical, no chosen path or
 * no written file. The dialog and the opening of the file are reached through two replaceable
 * function variables, so the same run works without a user in front of it. connectExportWindows
 * only stores callbacks in the main window's links, so nothing is exported until a command calls
 * them.
 */
#include "export/ui/ExcelExport.h"

#include <QFileDialog>
#include <QStandardPaths>
#include <cerrno>

#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "base/ui/MainFrame.h"
#include "base/ui/WindowSlots.h"
#include "export/UniExport.h"
#include "export/WorkbookSheets.h"
#include "export/ui/ExportProgress.h"
#include "export/ui/frmTabular.h"
#include "export/ui/frmUniPath.h"
#include "platform/Documents.h"
#include "platform/SaveDocument.h"
#include "site/CurrentVertical.h"

namespace fs = std::filesystem;
using ui::caption;

namespace exportui {
namespace {
fs::path askForWorkbookFile(QWidget* owner, const fs::path& suggested) {
    QFileDialog dialog(owner, caption(3409), QString::fromStdString(suggested.string()),
                       caption(3410) + " (*.xlsx)");
    dialog.setObjectName("dlgSaveWorkbook");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix("xlsx");
    // The empty path is what the caller tests for; it ends the export without a message.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return fs::path(dialog.selectedFiles().front().toStdString());
}

// The site's name as the workbook's name when it can name a file.
fs::path suggestedWorkbook(const cls_SITE& site) {
    std::string name = site.siteName;
    // The name is tested before the extension is added. A name that fails gives way to caption
    // 3410, so the dialog always opens with a suggestion.
    if (!FS::isValidFileName(name)) name = caption(3410).toStdString();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return fs::path(documents.toStdString()) / (name + ".xlsx");
}

// Whether the system refused the access to the folder or the file: then the
// advice about the folder and other programs holding the file open fits (a
// program that holds a file open refuses its replacement as well).
bool accessRefused(int reason) {
    return reason == EACCES || reason == EPERM || reason == EROFS || reason == EBUSY || reason == ETXTBSY;
}

void warn(const std::string& text) {
    Global::msgBox(text, Prompt::OkOnly + Prompt::Exclamation, Strings::getString(101));
}
}  // namespace

// Read at each export, so a replacement counts from the next run on. It must hold something
// callable: calling an empty std::function throws.
std::function<fs::path(QWidget*, const fs::path&)> chooseWorkbookFile = askForWorkbookFile;
std::function<bool(const fs::path&)> openWorkbook = Platform::openDocument;

void exportSiteToExcel() {
    const auto site = startup::gCurrentSite;
    if (!site || !site->Active) return;
    if (site->VERTICALS.Count() == 0) {
        Strings::msgBoxString(3408, Prompt::OkOnly + Prompt::Exclamation, Strings::getString(101));
        return;
    }
    const fs::path target = chooseWorkbookFile(startup::mainWindow(), suggestedWorkbook(*site));
    if (target.empty()) return;

    // Declared outside the block because it is read after the progress bar has gone.
    Excel::WorkbookResult result;
    {
        // The bar ends with this block, so it is off the screen before the messages below. The
        // callback holds it by reference and must not be called later than that.
        ExportProgress progress(caption(3410));
        result = Excel::exportSiteToExcel(*site, target, [&progress](int step, int steps) {
            progress.show(caption(3411), step, steps);
        });
    }
    // Only a refused access brings in string 3403; every other reason, 0 included, shows 3402
    // alone above the error text.
    if (!result.written) {
        const std::string failed =
            accessRefused(result.reason) ? Strings::getStringRange("3402-3403", 2) : Strings::getString(3402);
        warn(failed + Global::vbCrLf + Global::vbCrLf + result.error);
        return;
    }
    // Verticals not read whole do not undo the export: they are listed, and the workbook is opened
    // all the same.
    if (!result.notWhole.empty()) {
        Strings::msgBoxList(Strings::getString(3412) + Global::vbCrLf, result.notWhole,
                            Prompt::OkOnly + Prompt::Exclamation, Strings::getString(101));
    }
    Platform::openSavedDocument(target, Strings::getString(3413), openWorkbook);
}

void connectExportWindows() {
    auto& l = startup::links();
    // A new dialog for each command, so no path or state carries over; exec returns once it is
    // closed.
    l.uniPath = [] {
        frmUniPath dialog(startup::mainWindow());
        dialog.exec();
    };
    l.exportToExcel = exportSiteToExcel;
    startup::gTablesWindow.create = [] { return new frmTabular; };
}
}  // namespace exportui
