#pragma once
// Answers a modal window from a window test: `answer` runs once the window is
// up and its own event loop is running.
#include <QWidget>
#include <functional>

void whenModal(std::function<void(QWidget*)> answer);
