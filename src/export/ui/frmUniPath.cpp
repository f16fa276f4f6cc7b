/*
 * Asks for a folder and runs the batch export inside the OK click, so the dialog stays up until
 * the export has ended. Browsing only fills the path field, and OK reads that field, so a typed
 * folder counts as much as a picked one. While the export shows its progress, events can still
 * reach the dialog; exporting_ and the disabled button keep a second run from starting.
 */
#include "export/ui/frmUniPath.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/FileSystem.h"
#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "base/ui/WindowHelpers.h"
#include "export/UniExport.h"
#include "export/ui/ExportProgress.h"
#include "site/CurrentVertical.h"

using ui::caption;
using ui::qtext;

frmUniPath::frmUniPath(QWidget* parent) : QDialog(parent) {
    setObjectName("frmUniPath");
    setModal(true);
    lbl_Explanation = new QLabel(this);
    lbl_Explanation->setObjectName("lbl_Explanation");
    lbl_Explanation->setWordWrap(true);
    txt_Path = new QLineEdit(this);
    txt_Path->setObjectName("txt_Path");
    txt_Path->setMinimumWidth(360);
    cmdBrowse = new QPushButton(this);
    cmdBrowse->setObjectName("cmdBrowse");
    cmdOk = new QPushButton(this);
    cmdOk->setObjectName("cmdOk");
    // Enter in the path field acts as OK.
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName("cmdCancel");

    auto* grid = new QGridLayout(this);
    grid->addWidget(lbl_Explanation, 0, 0, 1, 2);
    grid->addWidget(txt_Path, 1, 0);
    grid->addWidget(cmdBrowse, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 2, 0, 1, 2);

    connect(cmdBrowse, &QPushButton::clicked, this, &frmUniPath::cmdBrowse_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmUniPath::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it writes into the controls made above.
    loadStrings();
}

void frmUniPath::loadStrings() {
    // Sets texts only and leaves the path alone, so it can run again while the dialog is open.
    setWindowTitle(caption(2901));
    cmdBrowse->setText(caption(134));
    lbl_Explanation->setText(qtext(Strings::getStringRange("2902-2905", 2, Global::vbCrLf)));
    cmdOk->setText(caption(121));
    cmdCancel->setText(caption(109));
}

void frmUniPath::cmdBrowse_Click() {
    // Nothing is remembered between exports: the picker starts at the root of
    // the program's disk.
    const auto folder = FS::browseForFolder({}, Global::gAppPath.root_path());
    // An empty result leaves the field as it was.
    if (!folder.empty()) txt_Path->setText(QString::fromStdString(folder.string()));
}

void frmUniPath::cmdOk_Click() {
    // One export at a time: a click that reaches the dialog while its export
    // waits on a message starts nothing.
    if (exporting_) return;
    // Set before the message or the progress bar can let events run.
    exporting_ = true;
    // Not enabled again: every way on from here ends in accept().
    cmdOk->setEnabled(false);
    const std::string folder = txt_Path->text().toStdString();
    if (folder.empty()) {
        Strings::msgBoxString(2906, Prompt::OkOnly, Strings::getString(101));
    } else if (startup::gCurrentSite) {
        DMTGlobal::hourglassOn(this);
        ExportProgress progress(caption(2901));
        // The phase chooses the text, caption 2912 while reading and 2913 otherwise; the step
        // numbers are passed on unchanged. The bar is borrowed by reference and lives until the
        // end of this branch.
        Export::exportSiteUni(*startup::gCurrentSite, folder, [&progress](Export::UniPhase phase, int step, int steps) {
            progress.show(caption(phase == Export::UniPhase::Reading ? 2912 : 2913), step, steps);
        });
        DMTGlobal::hourglassOff(this);
    }
    exporting_ = false;
    // Reached after the empty folder's message too, so an accepted dialog says only that OK was
    // handled, not that files were written.
    accept();
}
