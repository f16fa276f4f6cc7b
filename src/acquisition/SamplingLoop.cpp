/*
 * Runs the sampling loop on the caller's thread, one run at a time. A start asked from inside a
 * running loop only changes the token and leaves a request; the running loop sees the new token,
 * unwinds, and the outer start begins the next run.
 */
#include "acquisition/SamplingLoop.h"

#include "acquisition/LiveGauge.h"
#include "acquisition/SerialLink.h"

void SamplingLoop::start() {
    if (stopped_ || !zelkCOMM::hasLink()) return;
    if (depth_ > 0) {
        restartRequested_ = true;
        ++token_;
        return;
    }
    do {
        restartRequested_ = false;
        if (!zelkCOMM::beginSequence()) return;
        zelkCOMM::clearBuffers();
        if (!steps_.prepare || steps_.prepare()) run();
    } while (restartRequested_ && !stopped_ && zelkCOMM::hasLink());
}

void SamplingLoop::stopForGood() {
    stopped_ = true;
    ++token_;
}

void SamplingLoop::run() {
    const uint64_t token = ++token_;
    // Taken first, let go last: the link goes only once the loop has ended.
    const zelkCOMM::LinkHold link;
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } running(depth_);
    digitalGuage::clearGaugeHistory();
    while (!zelkCOMM::gAbortRequested && link.isCurrent()) {
        const bool sampled = digitalGuage::readGaugeSample();
        // Checked before the result is used: a read cut short by a restart or a released port must
        // not reach lost().
        if (token != token_ || !link.isCurrent()) break;
        if (sampled) {
            if (steps_.step) steps_.step();
            if (token != token_) break;
            continue;
        }
        if (!zelkCOMM::gAbortRequested && steps_.lost) steps_.lost();
        break;
    }
}
