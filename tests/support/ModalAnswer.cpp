#include "support/ModalAnswer.h"

#include <QApplication>
#include <QDialog>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace {
// Polls for the window every 10 ms. Showing a window can let timers run
// before the dialog's loop has begun; a window closed then would leave that
// loop waiting for ever. So the answer waits until an event loop runs at least
// `level` deep.
void whenFound(std::function<QWidget*()> find, std::function<void(QWidget*)> answer, int level) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, find, answer, level] {
        QWidget* w = find();
        if (!w || !w->isVisible() || QThread::currentThread()->loopLevel() < level) return;
        timer->stop();
        timer->deleteLater();
        answer(w);
    });
    timer->start();
}

// At least as deep as the caller's loop: a test asks from outside any loop,
// an answer may register the next one.
int callersLevel() { return std::max(1, QThread::currentThread()->loopLevel()); }
}  // namespace

void whenModal(std::function<void(QWidget*)> answer) {
    whenFound([] { return QApplication::activeModalWidget(); }, std::move(answer), callersLevel());
}

void whenModalOpened(std::function<void(QWidget*)> answer) {
    whenFound([] { return QApplication::activeModalWidget(); }, std::move(answer),
              QThread::currentThread()->loopLevel() + 1);
}

void whenShown(std::function<bool(QWidget*)> match, std::function<void(QWidget*)> answer) {
    whenFound(
        [match] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && match(w)) return w;
            }
            return static_cast<QWidget*>(nullptr);
        },
        std::move(answer), callersLevel());
}

ModalWatchdog::ModalWatchdog(std::function<bool(QWidget*)> match) : timer_(std::make_unique<QTimer>()) {
    timer_->setSingleShot(true);
    QObject::connect(timer_.get(), &QTimer::timeout, [fired = fired_, match] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(w);
            if (!dialog || !dialog->isVisible() || !match(dialog)) continue;
            *fired = true;
            dialog->reject();
        }
    });
    timer_->start(kGiveUpMs);
}
