#include "display/AsAPerson.h"

#include <QApplication>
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
    act({"mousemove", "--sync", "--window", window, QString::number(at.x()), QString::number(at.y())});
    act({"click", "1"});
}

// The X window under the pointer, as the server has it (a window
// manager's frame, or a window of the program's own).
QString windowUnderThePointer() {
    const QString where = xdotool({"getmouselocation", "--shell"}).value_or(QString());
    for (const QString& line : where.split('\n')) {
        if (line.startsWith("WINDOW=")) return line.mid(7);
    }
    return {};
}

// Notes a press of the left button that reaches a widget of one window.
class PressSeen : public QObject {
public:
    explicit PressSeen(const QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~PressSeen() override { qApp->removeEventFilter(this); }
    bool seen() const { return seen_; }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && target->isWidgetType() &&
            static_cast<QWidget*>(target)->window() == window_)
            seen_ = true;
        return false;
    }

private:
    const QWidget* window_;
    bool seen_ = false;
};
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
//
// A click is a person's only when it lands: the press must reach the
// program, so a click that went elsewhere fails here, saying where the server
// has the pointer, instead of leaving the test to wait for what the click
// should have set going.
void clickOn(const QWidget* w, QPoint at) {
    QWidget* top = w->window();
    waitUntilPlaced(top);
    const std::string name = nameOf(w);  // the click may close the window
    const PressSeen press(top);
    clickAt(windowOf(w), w->mapTo(top, at));
    EXPECT_TRUE(waitUntil([&] { return press.seen(); }))
        << "a click on " << name << " never reached it; the pointer lies over X window "
        << windowUnderThePointer().toStdString();
}
void clickOn(const QString& window, QPoint at) { clickAt(window, at); }
}  // namespace display
