#pragma once
// Pieces the seismic elaboration windows share: a picture box that shows one
// seismogram plot drawn at its own size, the cut-off slider that takes its value
// when the mouse button is released on it, the texts of the filter types, and
// the progress of a long operation, which blocks the other commands while it
// runs and can be stopped.
#include <QSlider>
#include <QStringList>
#include <memory>

#include "platform/ProgressWindow.h"
#include "seismic/interval/BatchTools.h"

class TracePicture;
class cls_SEISMOGRAM;

namespace SeismicUi {
// Sets the four view flags and draws the seismogram into the picture box; the
// box keeps it as shown and draws it again whenever its size changes.
void showSeismogram(TracePicture* picture, const cls_SEISMOGRAM& s, bool processed, bool correlated,
                    bool tracesOnly, bool window);
// An empty picture box.
void clearSeismogram(TracePicture* picture);

// A picture box for seismogram plots, drawn at its own size: grows with its
// window.
TracePicture* newPictureBox(QWidget* parent, const char* name);

// The five filter types of the processing dialogs (list index + 2 is the
// filter code).
QStringList filterTypeTexts();

// The list index that shows a filter code: 0 for codes 0 to 2, else code - 2.
int filterListIndex(int16_t filterCode);

// A slider whose value is taken when the mouse button is released on it:
// moving it with the keyboard changes nothing until then.
class CutFrequencySlider : public QSlider {
    Q_OBJECT
public:
    explicit CutFrequencySlider(QWidget* parent = nullptr);
signals:
    void mouseUp();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A progress window over the program while a long operation runs: modal, so
// no other command can start, with a Stop button.
class BatchProgressWindow {
public:
    explicit BatchProgressWindow(QWidget* parent);
    ~BatchProgressWindow();
    BatchProgressWindow(const BatchProgressWindow&) = delete;
    BatchProgressWindow& operator=(const BatchProgressWindow&) = delete;
    // The progress to hand to the operation: shows files done, lets the
    // window's events run, and is false once Stop was pressed.
    Seismic::BatchProgress progress();

private:
    ProgressWindow window_;
};
}  // namespace SeismicUi
