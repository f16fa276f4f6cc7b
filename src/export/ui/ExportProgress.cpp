#include "export/ui/ExportProgress.h"

#include <QApplication>

#include "base/ui/MainFrame.h"
#include "platform/ProgressWindow.h"

ExportProgress::ExportProgress(const QString& title) : title_(title) {}

ExportProgress::~ExportProgress() = default;

void ExportProgress::show(const QString& text, int step, int steps) {
    if (!window_) {
        // Made at the first step, over the dialog the export runs from.
        QWidget* over = QApplication::activeModalWidget();
        ProgressWindow::Look look;
        look.objectName = "prgExport";
        look.title = title_;
        look.label = text;
        // The files are written whole or not at all; there is nothing to stop
        // halfway, and the bar goes when the export ends.
        look.stopText.clear();
        look.delayMs = 300;
        window_ = std::make_unique<ProgressWindow>(over ? over : startup::mainWindow(), look);
    }
    window_->step(step, steps, text);
}
