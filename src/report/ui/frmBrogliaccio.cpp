/*
 * Shows a small modal dialog with three buttons: two write a field log through ReportDocuments and
 * then close the dialog, the third closes it without writing. The main window reaches it through a
 * link set by connectFieldLogChooser, so that call has to come before the link is used.
 */
#include "report/ui/frmBrogliaccio.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "base/ui/MainFrame.h"
#include "base/ui/WindowSlots.h"
#include "report/ui/ReportDocuments.h"

frmBrogliaccio::frmBrogliaccio(QWidget* parent) : QDialog(parent) {
    setObjectName("frmBrogliaccio");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    lbl_Explanation = new QLabel(this);
    lbl_Explanation->setObjectName("lbl_Explanation");
    lbl_Explanation->setWordWrap(true);
    layout->addWidget(lbl_Explanation);
    auto* buttons = new QHBoxLayout;
    // Buttons join the row in the order of these calls; the dialog is their parent and deletes
    // them.
    const auto button = [this, buttons](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(name);
        buttons->addWidget(b);
        return b;
    };
    cmd_Current = button("cmd_Current");
    cmd_All = button("cmd_All");
    cmd_Cancel = button("cmd_Cancel");
    layout->addLayout(buttons);
    // Enter writes the current vertical's log unless another button has the focus.
    cmd_Current->setDefault(true);
    connect(cmd_Current, &QPushButton::clicked, this, &frmBrogliaccio::cmd_Current_Click);
    connect(cmd_All, &QPushButton::clicked, this, &frmBrogliaccio::cmd_All_Click);
    connect(cmd_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(420);
    loadStrings();
}

void frmBrogliaccio::loadStrings() {
    setWindowTitle(ui::caption(501));
    lbl_Explanation->setText(ui::qtext(Strings::getStringRange("502-504", 2)));
    cmd_Current->setText(ui::caption(505));
    cmd_All->setText(ui::caption(506));
    cmd_Cancel->setText(ui::caption(109));
}

// The window stays up while the log is written, and closes after.
void frmBrogliaccio::cmd_Current_Click() {
    // accept comes last, so the dialog is still open during any message or save question.
    ReportDocuments::writeFieldLog(false);
    accept();
}

void frmBrogliaccio::cmd_All_Click() {
    ReportDocuments::writeFieldLog(true);
    accept();
}

namespace reportui {
void connectFieldLogChooser() {
    startup::links().fieldLogChooser = [] {
        // The dialog lives on the stack; exec blocks until accept or reject ends it.
        frmBrogliaccio dialog(startup::mainWindow());
        dialog.exec();
    };
}
}  // namespace reportui
