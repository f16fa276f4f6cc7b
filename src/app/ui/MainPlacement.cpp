#include "app/ui/MainPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <string>

#include "base/AppSettings.h"
#include "base/Settings.h"

namespace {
// Twips (the unit the placement is stored in) per pixel of the window's screen.
QPointF twipsPerPixel(const QWidget* w) {
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    const qreal dpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
    const qreal dpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
    return {1440.0 / dpiX, 1440.0 / dpiY};
}

// A placement value in twips; a missing or unreadable one takes its default.
double placementValue(const char* key, double def) {
    const std::string text = Global::settings().get(startup::kAppTitle, "Settings", key, "");
    bool ok = false;
    const double v = QString::fromStdString(text).trimmed().toDouble(&ok);
    return ok ? v : def;
}

void setPlacementValue(const char* key, double twips) {
    Global::settings().set(startup::kAppTitle, "Settings", key, std::to_string(std::lround(twips)));
}

// The frame moved, and shrunk where it is larger, to lie within `area`.
QRect fitted(QRect frame, const QRect& area) {
    frame.setSize(frame.size().boundedTo(area.size()));
    frame.moveLeft(std::clamp(frame.left(), area.left(), area.left() + area.width() - frame.width()));
    frame.moveTop(std::clamp(frame.top(), area.top(), area.top() + area.height() - frame.height()));
    return frame;
}

// The window's frame, as the window system has it now, fitted to the
// available area of the screen it falls on (the main screen when it falls on
// none).
void fitToScreen(QWidget* w) {
    const QRect frame = w->frameGeometry();
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen) screen = QGuiApplication::screenAt(frame.topLeft());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect fit = fitted(frame, screen->availableGeometry());
    if (fit == frame) return;
    const QSize border = frame.size() - w->size();
    w->move(fit.topLeft());
    w->resize(fit.size() - border);
}

// Until a window is shown, the window system may not know how large a frame
// the window manager puts around it (an X server learns it only then): the
// window is fitted again once its frame is there, when the window first
// moves or changes size with a frame around it.
class FitOnceFramed : public QObject {
public:
    explicit FitOnceFramed(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = static_cast<QWidget*>(watched);
        const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
        if (moved && w->frameGeometry() != w->geometry()) {
            w->removeEventFilter(this);
            deleteLater();
            fitToScreen(w);
        }
        return false;
    }
};
}  // namespace

namespace mainplacement {
void restore(QWidget* window) {
    const QPointF tpp = twipsPerPixel(window);
    const int left = qRound(placementValue("MainLeft", 1000) / tpp.x());
    const int top = qRound(placementValue("MainTop", 1000) / tpp.y());
    const int width = qRound(placementValue("MainWidth", 1024 * tpp.x()) / tpp.x());
    const int height = qRound(placementValue("MainHeight", 768 * tpp.y()) / tpp.y());
    window->move(left, top);
    if (width > 0 && height > 0) window->resize(width, height);
    fitToScreen(window);
    new FitOnceFramed(window);
}

void save(const QWidget* window) {
    if (window->isMinimized()) return;
    const QPointF tpp = twipsPerPixel(window);
    setPlacementValue("MainLeft", window->x() * tpp.x());
    setPlacementValue("MainTop", window->y() * tpp.y());
    setPlacementValue("MainWidth", window->width() * tpp.x());
    setPlacementValue("MainHeight", window->height() * tpp.y());
}
}  // namespace mainplacement
