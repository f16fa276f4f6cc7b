#pragma once
// What Reset does at the live gauge of one window, up to the stream's new
// start: ends the exchange, clears the dial, waits until the unit no longer
// streams (each time it is found streaming the operator is told and may give
// up, and a newer unit is sent the stop again), lets the window set its gauge
// up afresh and connects the gauge.
//
// Its waits let the windows run. Reset pressed again in the same window, or a
// button of that window that starts the gauge in another mode, takes the
// restart under way over instead of restarting the gauge inside its wait
// (which would then read what the unit sends for the other): the restart
// begins afresh once its present step is over. Each window has a restart of
// its own, and the gauge is the window's that shows it: a restart whose window
// no longer shows the gauge (it went, and another came up meanwhile and may
// restart the gauge itself) gives up without a word and asks nothing more of
// the unit.
#include <functional>

namespace digitalGuage {

class GaugeRestart {
public:
    // Restarts the gauge; `prepare` sets the window's gauge up before the
    // stream starts. True when the stream runs again and the window is to
    // start its loop.
    bool run(const std::function<void()>& prepare);
    // When a restart is under way, it begins afresh once its present step is
    // over and takes care of the rest (true); false when none is under way.
    bool takeOver();

private:
    bool running_ = false;
    bool again_ = false;
};

}  // namespace digitalGuage
