#include "acquisition/PortTakes.h"

#include <algorithm>

void PortTakes::noteHeld(int64_t held, double now) {
    if (held < held_) {
        drop(held_ - held);
        return;
    }
    const int64_t fresh = held - held_;
    if (fresh == 0) return;
    ByteArrival arrival;
    arrival.takenAt = now;
    arrival.previousTakeAt = lastAt_;
    arrival.previousTakenThrough = through_;
    through_ += fresh;
    arrival.takenThrough = through_;
    takes_.push_back({arrival, fresh});
    held_ = held;
    lastAt_ = now;
}

ByteArrival PortTakes::byteRead() {
    // A byte the port never noted (it is asked what it holds before every
    // read, so none) keeps the arrival of the byte before it.
    if (takes_.empty()) return lastRead_;
    Take& take = takes_.front();
    --take.left;
    --held_;
    lastRead_ = take.arrival;
    lastRead_.takenAfter = static_cast<int32_t>(std::min<int64_t>(take.left, INT32_MAX));
    if (take.left == 0) takes_.pop_front();
    return lastRead_;
}

void PortTakes::emptied(double now) {
    takes_.clear();
    held_ = 0;
    lastAt_ = now;
}

void PortTakes::drop(int64_t bytes) {
    held_ -= bytes;
    while (bytes > 0 && !takes_.empty()) {
        Take& take = takes_.front();
        const int64_t gone = std::min(bytes, take.left);
        take.left -= gone;
        bytes -= gone;
        if (take.left == 0) takes_.pop_front();
    }
}
