#pragma once
// The progress of an export of many verticals: a bar over the window the
// export was started from, with the step being done. It appears only once the
// work has begun and lasts, and goes when the export ends; a question the
// export asks takes it off the screen until it is answered.
#include <QString>
#include <memory>

class ProgressWindow;

class ExportProgress {
public:
    explicit ExportProgress(const QString& title);
    ~ExportProgress();
    ExportProgress(const ExportProgress&) = delete;
    ExportProgress& operator=(const ExportProgress&) = delete;

    // Step `step` (0-based) of `steps`, with the text of what is done.
    void show(const QString& text, int step, int steps);

private:
    QString title_;
    std::unique_ptr<ProgressWindow> window_;
};
