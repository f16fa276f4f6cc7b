#pragma once
// The program's application object: every event it delivers runs one run
// deeper (Global::EventRun). Code that an event runs is thus told from the code
// that let the events run by its depth alone, whatever loop delivers the event:
// a wait for the unit, a pause that lets the windows catch up, or the loop of
// a modal box, which runs the windows' events as well.
#include <QApplication>

#include "base/EventRuns.h"

class EventRunsApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        const Global::EventRun run;
        return QApplication::notify(receiver, event);
    }
};
