#pragma once
// Keys and clicks given as a person gives them: through the X server's test
// extension (xdotool), to the window that holds the keyboard or lies under
// the pointer, so that the window system's rules (which window is modal,
// which one has the focus) apply as they do at a desk.
#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace display {
// A key by its X name ("Return", "Escape", "ctrl+a"), or a text, typed once
// the window of `into` holds the keyboard.
void pressKey(const QWidget* into, const char* key);
void typeText(const QWidget* into, const QString& text);
// A left click at a point of the widget (its centre when none is given).
void clickOn(const QWidget* w);
void clickOn(const QWidget* w, QPoint at);

// The same for a window of another program, by its X window id as xdotool
// gives it: keys one after the other, typed once the window holds the
// keyboard, and a click at a point of the window.
void pressKeys(const QString& window, const QStringList& keys);
void typeText(const QString& window, const QString& text);
void clickOn(const QString& window, QPoint at);

// xdotool itself on the test's display, for what it is asked beyond keys and
// clicks (the windows of another program, their titles): what it wrote, or
// nothing when it failed or found nothing.
std::optional<QString> xdotool(const QStringList& arguments);
}  // namespace display
