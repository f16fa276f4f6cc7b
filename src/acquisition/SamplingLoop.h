#pragma once
// The sampling loop of the live windows (DMT acquisition, dissipation): it
// reads one live sample at a time through the gauge and runs one machine step
// per sample until the abort flag is set or a sample fails. Every sample lets
// the user interface run, so a button or a timer may ask for a new loop while
// one runs: the running loop then ends at its next sample and the new one
// takes its place, never one inside another.
//
// A running loop holds the link it reads (zelkCOMM::LinkHold): the shut-down
// lets go of the port only once the loop has ended. When the port is let go,
// closed or moved to another number while the loop waits (the program ends,
// the quick test or a port change runs from inside the wait), the loop ends
// at once without reading on and without telling of a lost signal: nothing
// was lost, the link was taken away on purpose.
#include <cstdint>
#include <functional>

class SamplingLoop {
public:
    struct Steps {
        // Before every run, after the buffers were emptied and the abort flag
        // cleared; false runs no loop this time.
        std::function<bool()> prepare;
        // One machine step on the sample just read.
        std::function<void()> step;
        // A sample failed without an abort being asked for.
        std::function<void()> lost;
    };
    explicit SamplingLoop(Steps steps) : steps_(std::move(steps)) {}

    // Runs the loop, or, asked from inside a running one, makes it end at its
    // next sample and start afresh. Nothing once stopped for good, nor while
    // there is no link to read.
    void start();
    // The running loop ends at its next sample; no loop starts any more.
    void stopForGood();
    bool isRunning() const { return depth_ > 0; }
    int depth() const { return depth_; }

private:
    void run();

    Steps steps_;
    int depth_ = 0;
    uint64_t token_ = 0;
    bool restartRequested_ = false;
    bool stopped_ = false;
};
