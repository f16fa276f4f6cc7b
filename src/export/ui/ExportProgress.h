#pragma once
// The progress of an export of many verticals: a bar over the main window
// that appears when the work lasts, with the step being done.
#include <QPointer>
#include <QString>

class QProgressDialog;

class ExportProgress {
public:
    explicit ExportProgress(const QString& title);
    ~ExportProgress();
    ExportProgress(const ExportProgress&) = delete;
    ExportProgress& operator=(const ExportProgress&) = delete;

    // Step `step` (0-based) of `steps`, with the text of what is done.
    void show(const QString& text, int step, int steps);

private:
    QPointer<QProgressDialog> dialog_;
};
