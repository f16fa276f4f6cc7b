#include "display/AsAPerson.h"

#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ChildProgram.h"

namespace display {
namespace {
void act(const QStringList& args) { EXPECT_TRUE(xdotool(args)) << args.join(' ').toStdString(); }

// A window a program has just shown is mapped, placed and framed by the window
// manager a moment later, the later the busier the machine: a click sent
// before then lands on whatever lay there. So the point is taken once the
// window is on the screen and its place has stayed the same for a while.
QPoint settledPoint(const QWidget* w, QPoint at) {
    QWidget* top = w->window();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(top, 10000)) << top->objectName().toStdString() << " never came on the screen";
    QPoint last = w->mapToGlobal(at);
    for (int i = 0, stable = 0; i < 200 && stable < 5; ++i) {
        QTest::qWait(20);
        const QPoint now = w->mapToGlobal(at);
        stable = now == last ? stable + 1 : 0;
        last = now;
    }
    return last;
}
}  // namespace

std::optional<QString> xdotool(const QStringList& arguments) {
    static const std::string path = QStandardPaths::findExecutable("xdotool").toStdString();
    std::vector<std::string> args;
    for (const QString& a : arguments) args.push_back(a.toStdString());
    ChildProgram p;
    if (path.empty() || !p.start(path, args) || p.wait(10000) != 0) return std::nullopt;
    return QString::fromStdString(p.takeOutput()).trimmed();
}

void pressKey(const char* key) { act({"key", "--clearmodifiers", key}); }

void typeText(const QString& text) { act({"type", "--delay", "10", text}); }

void clickOn(const QWidget* w) { clickOn(w, w->rect().center()); }

void clickOn(const QWidget* w, QPoint at) {
    const QPoint p = settledPoint(w, at);
    act({"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"});
}
}  // namespace display
