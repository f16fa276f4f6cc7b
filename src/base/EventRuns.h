#pragma once
// The windows' events run from inside a command: a wait for the unit, a pause
// that lets the windows catch up, a modal box it shows. Whatever the user or a
// timer starts then (a button of another window) runs nested in the command
// that let the events run, one run deeper; the depth tells the command's own
// code from the code of the events run under it. The waits and pauses open a
// run of their own, and the program delivers every event in one
// (base/ui/EventRunsApplication.h), so that no loop, the modal boxes' own
// included, runs an event at the command's depth.
#include <cstdint>

namespace Global {
// While it lives, the events the windows receive run one run deeper.
class EventRun {
public:
    EventRun();
    ~EventRun();
    EventRun(const EventRun&) = delete;
    EventRun& operator=(const EventRun&) = delete;
};

// How many runs enclose the code running now (0 outside any).
int eventRunDepth();
// The run that encloses the code at `depth` (1 = the outermost), as a number
// no other run had; 0 when the code is not that deep.
uint64_t eventRunAt(int depth);
}  // namespace Global
