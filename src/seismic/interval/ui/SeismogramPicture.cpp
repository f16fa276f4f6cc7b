/*
 * Draws seismograms into picture boxes and supplies the filter texts, cut-off slider and progress
 * window used around them. showSeismogram leaves a redraw function in the box, which
 * clearSeismogram takes out again. The progress window hands out a callback that reports each step
 * and tells the operation whether to go on.
 */
#include "seismic/interval/ui/SeismogramPicture.h"

#include <QApplication>
#include <memory>

#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "seismic/Seismogram.h"
#include "seismic/draw/DrawSismograms.h"
#include "canvas/ui/TracePicture.h"

namespace SeismicUi {
void showSeismogram(TracePicture* picture, const cls_SEISMOGRAM& s, bool processed, bool correlated,
                    bool tracesOnly, bool window) {
    // The picture keeps what it shows, so that it can draw it again at a new
    // size while the window's seismogram goes on changing.
    const auto shown = std::make_shared<const cls_SEISMOGRAM>(s);
    // The view takes window before tracesOnly, the reverse of the parameter order.
    const DMTGlobal::SeismogramView view{processed, correlated, window, tracesOnly};
    const auto draw = [picture, shown, view] {
        DrawSismograms::drawSeismogram(picture->canvas(), *shown, view);
        picture->drawn();
    };
    picture->setRedraw(draw);
    draw();
}

void clearSeismogram(TracePicture* picture) {
    // Dropped first, so that a later size change cannot bring the old plot back.
    picture->setRedraw(nullptr);
    picture->clearPicture();
}

TracePicture* newPictureBox(QWidget* parent, const char* name) {
    auto* box = new TracePicture(parent);
    box->setObjectName(name);
    box->setMinimumSize(240, 76);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return box;
}

QStringList filterTypeTexts() {
    const auto order = [](int16_t entry, const char* n) {
        return ui::caption(entry) + " (" + ui::caption(4012) + " " + n + ")";
    };
    // The order must agree with filterListIndex: the entries stand for codes 2 to 6.
    return {order(4009, "1"), order(4009, "2"), order(4010, "4"), order(4011, "4"), ui::caption(4013)};
}

// Code 5 gives index 3.
int filterListIndex(int16_t filterCode) { return filterCode <= 2 ? 0 : filterCode - 2; }

CutFrequencySlider::CutFrequencySlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setRange(70, 300);
    setSingleStep(1);
    setPageStep(5);
    setTickInterval(5);
    setTickPosition(QSlider::TicksBelow);
}

void CutFrequencySlider::mouseReleaseEvent(QMouseEvent* event) {
    // The base class finishes its own release handling before mouseUp is emitted.
    QSlider::mouseReleaseEvent(event);
    emit mouseUp();
}

namespace {
ProgressWindow::Look batchLook() {
    ProgressWindow::Look look;
    look.objectName = "frmProgress";
    look.label = ui::caption(2423);
    look.stopText = ui::caption(2424);
    look.delayMs = 300;
    return look;
}
}  // namespace

BatchProgressWindow::BatchProgressWindow(QWidget* parent) : window_(parent, batchLook()) {}

BatchProgressWindow::~BatchProgressWindow() = default;

Seismic::BatchProgress BatchProgressWindow::progress() {
    // The callback captures this, so the window object must outlive the operation using it.
    return [this](int done, int total) {
        const bool goOn = window_.step(done, total);
        // The window's events run even while it is not on the screen yet.
        QApplication::processEvents();
        // stopped() is read after the events have run, so a Stop click handled in this step counts
        // at once.
        return goOn && !window_.stopped();
    };
}
}  // namespace SeismicUi
