/*
 * Gathers what windows share: the wait pointer, the main window's least size, layout on resize,
 * dialog sizing and placing, grid selection and text boxes. The main window comes from
 * startup::mainWindow and may be null. Several helpers end in or pass through Global::doEvents,
 * which delivers waiting events before it returns, so other handlers can run in the middle of such
 * a call.
 */
#include "base/ui/WindowHelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <algorithm>

#include "base/EventRuns.h"
#include "base/ui/MainFrame.h"

namespace {
// The main window, when `window` is one of its child windows.
QWidget* mainWindowOwning(const QWidget* window) {
    QWidget* main = startup::mainWindow();
    if (!main || !window || window == main) return nullptr;
    // isAncestorOf holds only within one top-level window, so a dialog with a frame of its own
    // gives null even when the main window is its parent.
    return main->isAncestorOf(window) ? main : nullptr;
}

void setPointer(QWidget* window, Qt::CursorShape shape) {
    if (!window) window = startup::mainWindow();
    if (!window) return;
    auto apply = [shape](QWidget* w) {
        // Unsetting, rather than setting an arrow, lets the widget follow its parent's pointer
        // again.
        if (shape == Qt::ArrowCursor)
            w->unsetCursor();
        else
            w->setCursor(shape);
    };
    apply(window);
    if (QWidget* main = mainWindowOwning(window)) apply(main);
    // Lets the pointer change take effect before the caller starts its long work.
    Global::doEvents();
}

// The dynamic property in which a grid keeps its own selection mode while clearGridRows has
// selection switched off.
const char* const kSelectionModeProperty = "zelkSelectionMode";

// Watches a window for the changes of size and the shows its layout follows.
class LayoutOnResizeAndShow : public QObject {
public:
    // The window is the parent, so this object is deleted with it and nobody else has to hold it.
    LayoutOnResizeAndShow(QWidget* window, std::function<void()> layout)
        : QObject(window), window_(window), layout_(std::move(layout)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == window_ && (e->type() == QEvent::Resize || e->type() == QEvent::Show)) run();
        // The event is only observed; false lets the window handle it as usual.
        return false;
    }

private:
    void run() {
        // The layout, or the events run by ensureMainWindowSize, may resize the window and lead
        // back here. The inner call only leaves a note, and the outer loop lays out once more with
        // the new size. A layout must therefore settle on a size, or the loop does not end.
        if (running_) {
            again_ = true;
            return;
        }
        running_ = true;
        do {
            again_ = false;
            if (window_->isVisible()) DMTGlobal::ensureMainWindowSize();
            layout_();
        } while (again_);
        running_ = false;
    }

    QWidget* window_;
    std::function<void()> layout_;
    bool running_ = false;
    bool again_ = false;
};
}  // namespace

namespace DMTGlobal {
void hourglassOn(QWidget* window) { setPointer(window, Qt::WaitCursor); }
void hourglassOff(QWidget* window) { setPointer(window, Qt::ArrowCursor); }

bool ensureMainWindowSize() {
    QWidget* main = startup::mainWindow();
    if (!main || main->isMinimized()) return false;
    auto bigEnough = [main] {
        const QSize size = main->frameGeometry().size();
        return size.width() >= 800 && size.height() >= 600;
    };
    if (bigEnough()) return true;
    setMainWindow800x600();
    Global::doEvents();
    // Measured again after the events have run, since the window system may not grant the size
    // asked for.
    return bigEnough();
}

void setMainWindow800x600() {
    QWidget* main = startup::mainWindow();
    if (!main) return;
    // The outer size is what counts: the frame is added to the inner size.
    const QSize frame = main->frameGeometry().size() - main->size();
    // With a frame adding 16 by 39 pixels, the inner size becomes 784 by 561.
    main->resize(800 - frame.width(), 600 - frame.height());
}

void layOutOnResizeAndShow(QWidget* window, std::function<void()> layout) {
    new LayoutOnResizeAndShow(window, std::move(layout));
}

QSize sizeOfTexts(QWidget* window) {
    // Applies the style and its fonts first, as they change the size hints.
    window->ensurePolished();
    QLayout* layout = window->layout();
    if (!layout) return window->sizeHint();
    // Controls shown or hidden since the layout last ran count as they are now.
    layout->invalidate();
    layout->activate();
    QSize size = layout->totalSizeHint();
    // Wrapped texts need more height the narrower they are, so the height is taken for the width
    // just found.
    if (layout->hasHeightForWidth()) size.setHeight(layout->totalHeightForWidth(size.width()));
    return size;
}

void sizeForEveryState(QWidget* dialog, const std::vector<std::function<void()>>& states) {
    QSize size = states.empty() ? sizeOfTexts(dialog) : QSize(0, 0);
    for (const auto& state : states) {
        state();
        // Width and height grow separately: states of 300 x 200 and 250 x 260 give 300 x 260. The
        // dialog stays in the last state run, so the order of `states` matters to the caller.
        size = size.expandedTo(sizeOfTexts(dialog));
    }
    dialog->resize(size);
}

void centerInContainer(QWidget* container, QWidget* window) {
    // The position counts from the container's left edge, so `window` should be its child: 400
    // wide in 1000 is placed at 300.
    window->move(static_cast<int>((container->width() - window->width()) * 0.5), window->y());
}

void centerOver(QWidget* window, const QWidget* ref) {
    // ref->x() counts from the parent of `ref`, so both widgets need the same parent. A window 200
    // wide over one at 100 that is 300 wide goes to 150.
    window->move(static_cast<int>(ref->x() + (ref->width() - window->width()) * 0.5), window->y());
}

void placeBelow(QWidget* window, const QWidget* ref, int gap) {
    window->move(window->x(), ref->y() + ref->height() + gap);
}

void placeAtBottom(QWidget* window, const QWidget* container, int gap) {
    window->move(window->x(), container->height() - window->height() - gap);
}

void replaceQuotesInTextBoxes(QWidget* window) {
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Only widgets with "txt" in their object name, in either case, are touched; a renamed box
        // drops out without notice.
        if (!w->objectName().toLower().contains("txt")) continue;
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            // Set only when a quote is present, so other boxes keep their cursor and send no
            // change signal.
            if (line->text().contains('"')) line->setText(line->text().replace('"', '\''));
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            if (plain->toPlainText().contains('"'))
                plain->setPlainText(plain->toPlainText().replace('"', '\''));
        } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
            if (rich->toPlainText().contains('"')) rich->setPlainText(rich->toPlainText().replace('"', '\''));
        } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable()) {
            if (combo->currentText().contains('"'))
                combo->setEditText(combo->currentText().replace('"', '\''));
        }
    }
}

bool resetGridSelection(QTableWidget* grid) {
    if (grid->rowCount() == 0) {
        clearGridRows(grid);
        return true;
    }
    gridHighlightOn(grid);
    return false;
}

void clearGridRows(QTableWidget* grid) {
    grid->setRowCount(0);
    // Saved only the first time: a second call would otherwise store NoSelection as the grid's own
    // mode.
    if (!grid->property(kSelectionModeProperty).isValid()) {
        grid->setProperty(kSelectionModeProperty, static_cast<int>(grid->selectionMode()));
    }
    grid->clearSelection();
    grid->setSelectionMode(QAbstractItemView::NoSelection);
}

void gridHighlightOn(QTableWidget* grid) {
    const QVariant saved = grid->property(kSelectionModeProperty);
    if (saved.isValid()) {
        // The saved mode stays in the property, so later rounds of clearing and highlighting
        // return to the same mode.
        grid->setSelectionMode(static_cast<QAbstractItemView::SelectionMode>(saved.toInt()));
    } else if (grid->selectionMode() == QAbstractItemView::NoSelection) {
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
    }
}

void fitGridColumn(QTableWidget* grid, int column, int width) {
    // sizeHintForColumn is public in QAbstractItemView but protected in the table classes, hence
    // the base pointer.
    const QAbstractItemView* cells = grid;
    grid->setColumnWidth(column, std::max({width, grid->horizontalHeader()->sectionSizeHint(column),
                                           cells->sizeHintForColumn(column)}));
}
}  // namespace DMTGlobal

namespace Global {
void doEvents() {
    // Lives until the events are done, so code they run sees a greater depth than the caller.
    const EventRun run;
    QApplication::processEvents();
}

void selectAllText(QLineEdit* box) { box->setSelection(0, static_cast<int>(box->text().size())); }

void selectAllAndFocus(QLineEdit* box) {
    selectAllText(box);
    box->setFocus();
    doEvents();
}

void setCheckBox(QAbstractButton* box, bool flag) { box->setChecked(flag); }

void setBoxInUse(QLineEdit* box, bool inUse) {
    box->setEnabled(inUse);
    QPalette palette = box->palette();
    const QColor background = inUse ? QColor(255, 255, 255) : QColor(200, 200, 200);
    // All three colour groups are set, so the box looks the same in an inactive window and keeps
    // its grey when disabled.
    palette.setColor(QPalette::Active, QPalette::Base, background);
    palette.setColor(QPalette::Inactive, QPalette::Base, background);
    palette.setColor(QPalette::Disabled, QPalette::Base, background);
    box->setPalette(palette);
}

bool isEscapePress(const QEvent* event) {
    // The type is tested first, because the cast is valid only for a key event.
    return event->type() == QEvent::KeyPress && static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
}

void hideControls(std::initializer_list<QWidget*> controls) {
    for (QWidget* w : controls) w->setVisible(false);
    // Shows the change at once, even when the caller goes on working without returning to the
    // event loop.
    doEvents();
}

void showControls(std::initializer_list<QWidget*> controls) {
    for (QWidget* w : controls) w->setVisible(true);
    doEvents();
}
}  // namespace Global
