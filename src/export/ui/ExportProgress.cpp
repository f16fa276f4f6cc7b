#include "export/ui/ExportProgress.h"

#include <QProgressDialog>

#include "base/ui/MainFrame.h"

ExportProgress::ExportProgress(const QString& title) {
    dialog_ = new QProgressDialog(startup::mainWindow());
    dialog_->setObjectName("prgExport");
    dialog_->setWindowTitle(title);
    // The files are written whole or not at all; there is nothing to stop halfway.
    dialog_->setCancelButton(nullptr);
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setMinimumDuration(300);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
}

ExportProgress::~ExportProgress() { delete dialog_; }

void ExportProgress::show(const QString& text, int step, int steps) {
    if (!dialog_) return;
    dialog_->setLabelText(text);
    dialog_->setMaximum(std::max(1, steps));
    dialog_->setValue(step);
}
