/*
 * Gives the graph windows their shared control behaviour by watching events. Each helper attaches
 * a Watcher whose callback decides whether an event goes on to the control or stops there. The
 * rest converts twips to pixels and sizes a scrolling list to its rows.
 */
#include "graph/ui/GraphUiSupport.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "base/ui/WindowHelpers.h"

namespace {
// Watches one control for the events the helpers below act on.
class Watcher : public QObject {
public:
    // The control is the parent, so it deletes the watcher; callers need not keep the pointer.
    Watcher(QObject* control, std::function<bool(QEvent*)> onEvent)
        : QObject(control), onEvent_(std::move(onEvent)) {
        control->installEventFilter(this);
    }

protected:
    // A callback that returns true stops the event before the control sees it.
    bool eventFilter(QObject*, QEvent* event) override { return onEvent_(event); }

private:
    std::function<bool(QEvent*)> onEvent_;
};

bool byUser(const QFocusEvent* e) {
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}
}  // namespace

namespace graphui {
// An inch is 1440 twips. At 96 dots per inch 150 twips give 10 pixels, and 100 give 6, since the
// division drops the fraction.
int px(const QWidget* w, int twips) { return twips * w->logicalDpiX() / 1440; }

std::string text(const QLineEdit* box) { return box->text().toStdString(); }

void setText(QLineEdit* box, const std::string& text) { box->setText(QString::fromStdString(text)); }

void selectOnFocus(QLineEdit* box) {
    QPointer<QLineEdit> guarded(box);
    new Watcher(box, [guarded](QEvent* e) {
        // After the click that gave the focus, so the whole text stays selected.
        if (e->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(
                guarded,
                [guarded] {
                    if (guarded) Global::selectAllText(guarded);
                },
                Qt::QueuedConnection);
        return false;
    });
}

void applyOnLeave(QLineEdit* box, std::function<void()> apply) {
    // Both connections share this flag. If apply opens a message box, the focus loss that causes
    // must not start apply again.
    auto running = std::make_shared<bool>(false);
    auto once = [running, apply] {
        if (*running) return;
        *running = true;
        apply();
        *running = false;
    };
    QObject::connect(box, &QLineEdit::returnPressed, box, once);
    // A box whose window is hidden or going away is not left by the user.
    new Watcher(box, [once, box](QEvent* e) {
        // Losing the focus to another window or to a popup, such as the context menu, does not
        // count as leaving.
        if (e->type() == QEvent::FocusOut && byUser(static_cast<QFocusEvent*>(e)) && box->isVisible()) once();
        return false;
    });
}

void placeTwips(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(px(w, left), px(w, top), px(w, width), px(w, height));
}

QScrollArea* rowViewport(QWidget* container) {
    auto* area = named(new QScrollArea(container), "frmCC");
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->verticalScrollBar()->setObjectName("VScroll1");
    area->verticalScrollBar()->setSingleStep(10);
    area->verticalScrollBar()->setPageStep(10);
    area->setWidget(new QWidget);
    return area;
}

void fitRows(QScrollArea* viewport, int bottomMargin) {
    QWidget* rows = viewport->widget();
    int bottom = 0;
    // Hidden rows count too. A row at 20 with height 30 has bottom() 49, hence the + 1.
    for (const QWidget* row : rows->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        bottom = std::max(bottom, row->geometry().bottom() + 1);
    // As wide as the viewport leaves beside its scroll bar.
    const int width = viewport->width() - viewport->verticalScrollBar()->sizeHint().width();
    rows->resize(std::max(1, width), bottom + px(rows, bottomMargin));
}

void ignoreTyping(QWidget* list) {
    new Watcher(list, [](QEvent* e) { return e->type() == QEvent::KeyPress && !Global::isEscapePress(e); });
}
}  // namespace graphui
