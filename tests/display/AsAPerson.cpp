#include "display/AsAPerson.h"

#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ChildProgram.h"
#include "support/Waits.h"

namespace display {
namespace {
void act(const QStringList& args) { EXPECT_TRUE(xdotool(args)) << args.join(' ').toStdString(); }

// A window a program has just shown is mapped, placed and framed by the window
// manager a moment later, the later the busier the machine: a click sent
// before then lands on whatever lay there. So the click waits until the window
// is on the screen and its place has stayed the same for a while.
void waitUntilPlaced(QWidget* top) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(top, kGiveUpMs))
        << top->objectName().toStdString() << " never came on the screen";
    QPoint last = top->mapToGlobal(QPoint());
    int stable = 0;
    EXPECT_TRUE(waitUntil([&] {
        QTest::qWait(20);
        const QPoint now = top->mapToGlobal(QPoint());
        stable = now == last ? stable + 1 : 0;
        last = now;
        return stable >= 5;
    })) << top->objectName().toStdString()
        << " never stayed in its place";
}

// A window by its X id: a widget's own, or one of another program as xdotool gives it.
QString windowOf(const QWidget* w) { return QString::number(w->window()->winId()); }
QString windowOf(const QString& window) { return window; }

// A window as a failure names it.
std::string nameOf(const QWidget* w) { return w->window()->objectName().toStdString(); }
std::string nameOf(const QString& window) {
    return "window " + window.toStdString() + " \"" +
           xdotool({"getwindowname", window}).value_or(QString()).toStdString() + '"';
}

// The window manager gives the keyboard to a window a moment after the
// program asks for it, the later the busier the machine, and the program
// already counts the window active by then: a key sent in between goes to the
// window that had the keyboard before. So, as a person looks before typing,
// keys wait until the X server has given the keyboard to the window and kept
// it there for a while.
template <class Window>
void waitForTheKeyboard(const Window& into) {
    const QString id = windowOf(into);
    int stable = 0;
    EXPECT_TRUE(waitUntil([&] {
        stable = xdotool({"getwindowfocus"}) == id ? stable + 1 : 0;
        if (stable < 3) QTest::qWait(20);
        return stable >= 3;
    })) << nameOf(into)
        << " never held the keyboard";
}

template <class Window>
void keysInto(const Window& into, const QStringList& keys) {
    waitForTheKeyboard(into);
    act(QStringList{"key", "--clearmodifiers"} + keys);
}
template <class Window>
void textInto(const Window& into, const QString& text) {
    waitForTheKeyboard(into);
    act({"type", "--delay", "10", text});
}

void clickAt(const QString& window, QPoint at) {
    act({"mousemove", "--window", window, QString::number(at.x()), QString::number(at.y())});
    act({"click", "1"});
}
}  // namespace

std::optional<QString> xdotool(const QStringList& arguments) {
    static const std::string path = QStandardPaths::findExecutable("xdotool").toStdString();
    std::vector<std::string> args;
    for (const QString& a : arguments) args.push_back(a.toStdString());
    ChildProgram p;
    if (path.empty() || !p.start(path, args) || p.wait(kGiveUpMs) != 0) return std::nullopt;
    return QString::fromStdString(p.takeOutput()).trimmed();
}

void pressKey(const QWidget* into, const char* key) { keysInto(into, {key}); }
void typeText(const QWidget* into, const QString& text) { textInto(into, text); }
void pressKeys(const QString& window, const QStringList& keys) { keysInto(window, keys); }
void typeText(const QString& window, const QString& text) { textInto(window, text); }

void clickOn(const QWidget* w) { clickOn(w, w->rect().center()); }

// The point is given to the X server relative to the window, so the click
// lands where the server has the window, whether or not the program has yet
// heard where the window manager put it.
void clickOn(const QWidget* w, QPoint at) {
    waitUntilPlaced(w->window());
    clickAt(windowOf(w), w->mapTo(w->window(), at));
}
void clickOn(const QString& window, QPoint at) { clickAt(window, at); }
}  // namespace display
