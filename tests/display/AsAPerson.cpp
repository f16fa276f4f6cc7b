#include "display/AsAPerson.h"

#include <QProcess>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace display {
namespace {
void xdotool(const QStringList& args) {
    EXPECT_EQ(QProcess::execute("xdotool", args), 0) << args.join(' ').toStdString();
}
}  // namespace

void pressKey(const char* key) { xdotool({"key", "--clearmodifiers", key}); }

void typeText(const QString& text) { xdotool({"type", "--delay", "10", text}); }

void clickOn(const QWidget* w) { clickOn(w, w->rect().center()); }

void clickOn(const QWidget* w, QPoint at) {
    const QPoint p = w->mapToGlobal(at);
    xdotool({"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"});
}
}  // namespace display
