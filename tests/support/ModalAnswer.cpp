#include "support/ModalAnswer.h"

#include <QApplication>
#include <QThread>
#include <QTimer>
#include <algorithm>

void whenModal(std::function<void(QWidget*)> answer) {
    // Showing a window can let timers run before the dialog's loop has begun;
    // a window closed then would leave that loop waiting for ever. So the
    // answer waits until an event loop runs, at least as deep as the caller's
    // (a test asks from outside any loop; an answer may register the next one).
    const int level = std::max(1, QThread::currentThread()->loopLevel());
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, level] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || QThread::currentThread()->loopLevel() < level) return;
        timer->stop();
        timer->deleteLater();
        answer(w);
    });
    timer->start();
}
