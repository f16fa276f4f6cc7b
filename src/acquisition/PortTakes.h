#pragma once
// What a serial port has taken from its device and not handed on yet, take by
// take. A port looks at its device now and then (when the program's events
// run, or when it is asked what it holds) and takes every byte the device
// holds at that moment. The port notes how many bytes it holds whenever it
// has looked: those beyond the ones noted before came in a take at that
// moment. Every byte read is then given its arrival (SerialTransport.h).
#include <cstdint>
#include <deque>

#include "acquisition/SerialTransport.h"

class PortTakes {
public:
    // The port holds `held` bytes not read yet at `now` (the link's steady
    // clock). Fewer than noted: the oldest went unread.
    void noteHeld(int64_t held, double now);
    // The port hands on its oldest byte: when it came.
    ByteArrival byteRead();
    // The port was opened or emptied at `now`; the bytes its device held
    // then were dropped with its own, and are not counted as taken.
    void emptied(double now);

private:
    struct Take {
        ByteArrival arrival;
        int64_t left = 0;
    };
    void drop(int64_t bytes);

    std::deque<Take> takes_;
    int64_t held_ = 0;
    // The last take: when, and the bytes taken through it.
    double lastAt_ = 0;
    int64_t through_ = 0;
    ByteArrival lastRead_;
};
