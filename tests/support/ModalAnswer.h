#pragma once
// Answers a modal window from a window test: `answer` runs once the window is
// up and its own event loop is running.
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "support/Waits.h"

void whenModal(std::function<void(QWidget*)> answer);

// As whenModal, for the modal window the caller opens next, also from inside
// the answer to another one: it is answered inside its own loop, one deeper
// than the caller's, never while it is still being shown over the window
// being answered.
void whenModalOpened(std::function<void(QWidget*)> answer);

// As whenModal, for the first shown top-level window that `match` takes
// (a question that comes while another modal window is up).
void whenShown(std::function<bool(QWidget*)> match, std::function<void(QWidget*)> answer);

// Keeps a test from waiting for ever on a question that takes no input: once
// the tests' guard (kGiveUpMs, support/Waits.h) has passed, every shown dialog
// that `match` takes is rejected, and fired() says that it had to.
class ModalWatchdog {
public:
    explicit ModalWatchdog(std::function<bool(QWidget*)> match);
    bool fired() const { return *fired_; }

private:
    std::shared_ptr<bool> fired_ = std::make_shared<bool>(false);
    std::unique_ptr<QTimer> timer_;
};
