#include "export/ui/ExportProgress.h"

#include <QApplication>
#include <QProgressDialog>
#include <algorithm>

#include "base/ui/MainFrame.h"

ExportProgress::ExportProgress(const QString& title) : title_(title) {}

ExportProgress::~ExportProgress() { delete dialog_; }

void ExportProgress::show(const QString& text, int step, int steps) {
    if (!dialog_) {
        // Made at the first step, over the dialog the export runs from: a
        // message asked during the export then comes over the bar, never
        // under it.
        QWidget* over = QApplication::activeModalWidget();
        dialog_ = new QProgressDialog(over ? over : startup::mainWindow());
        dialog_->setObjectName("prgExport");
        dialog_->setWindowTitle(title_);
        // The files are written whole or not at all; there is nothing to stop
        // halfway, and the bar goes when the export ends.
        dialog_->setCancelButton(nullptr);
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setMinimumDuration(300);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
    }
    dialog_->setLabelText(text);
    dialog_->setMaximum(std::max(1, steps));
    dialog_->setValue(step);
}
