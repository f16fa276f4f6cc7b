#pragma once
// How a window test waits: for what it checks (a window shown, a box asked,
// a file written, a control drawn), never for a fixed time. It gives up only
// at the tests' guard (support/Guard.h).
#include <QTest>
#include <QTimer>
#include <utility>

#include "support/Guard.h"

// Runs the events until `done` holds; false when it still did not at kGiveUpMs.
template <class Done>
[[nodiscard]] bool waitUntil(Done done) {
    return QTest::qWaitFor(std::move(done), kGiveUpMs);
}

// Runs the events until every timer the program started before now to come
// due within `ms` (a window that appears after a delay, a start armed) has
// fired, however late the machine runs them: timers fire in the order they
// come due, and a precise one of twice `ms` started now comes due after them
// all. For a check that something such a timer would have done was not done.
[[nodiscard]] inline bool waitPastTimersDueWithin(int ms) {
    QTimer past;
    past.setSingleShot(true);
    past.setTimerType(Qt::PreciseTimer);
    past.start(2 * ms);
    return waitUntil([&past] { return !past.isActive(); });
}
