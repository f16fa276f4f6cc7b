#pragma once
// When each sample of the live stream came in, and whether the stream was
// whole up to it, however late a sampling loop reads it.
//
// The unit's samples carry no time of their own. What marks them is the
// port's takes (SerialTransport.h: ByteArrival): the port takes from its
// device, at one moment, every byte the device holds, whether or not the loop
// reads them then (the loop reads on the user-interface thread, and a message
// box opened meanwhile, or a machine too busy, holds it while the unit goes
// on sending). Between two takes the unit sends at its rate: the time between
// them that the bytes taken cannot fill is time in which the unit sent
// nothing. A sample follows a hole in the stream when the stretch from the
// take before the previous sample's to its own take holds more such time than
// a few sample spacings; a contact change between the two was not seen.
//
// A sample came in at its take, less the spacings of the samples taken after
// it. The unit decides its rate: it is measured on the stream of the run, from
// take to take, over the stretches the unit filled.
//
// Times between samples are measured on a steady clock, which the machine's
// clock being set, or the end of summer time, does not move; the local time
// of a sample is kept beside it for what is written as a time of day, placed
// by where on the steady clock the local clock's seconds were seen to begin.
#include <cstdint>

#include "acquisition/LiveGauge.h"
#include "acquisition/SerialTransport.h"
#include "base/DateText.h"

// When a sample came in.
struct SampleTime {
    // Seconds on the steady clock.
    double steady = 0;
    // The machine's local date and time, whole seconds.
    DMTGlobal::DateTime local{};
    // The sample follows a hole in the stream: it is among the first of a run,
    // or the unit sent nothing for several sample spacings between the sample
    // before and this one. What changed in the hole was not seen.
    bool afterGap = false;
};

class SampleTimes {
public:
    // A new run of the loop: nothing read yet.
    void restart();
    // When the sample just read came in. `now` is the present time on both
    // clocks, `arrival` when its last byte reached the program.
    SampleTime sampleRead(SampleTime now, const ByteArrival& arrival);
    // The same for the sample the gauge read last from the link's port.
    SampleTime sampleRead(SampleTime now);

private:
    // Time in the stretch from a take (its moment and the bytes taken through
    // it) to the take of `to` that the samples taken over it do not fill, and
    // the most of it a whole stream may show in a stretch of `span` seconds:
    // a few spacings, and what the rate is not known to.
    double unfilled(double fromAt, int64_t fromThrough, const ByteArrival& to) const;
    double allowance(double span) const;
    // The local clock shows whole seconds: the moment its present second was
    // first seen on the steady clock places any moment of the steady clock
    // in the local time, to the spacing of the looks at it.
    void followLocalClock(const SampleTime& now);
    DMTGlobal::DateTime localAt(double steady) const;

    bool started_ = false;
    // The take of the sample read before.
    ByteArrival last_{};
    // The stretches measured, the samples the unit sent over them, and the
    // rate they give (the rate the unit is asked for until a second of the
    // stream has been measured).
    double measuredSpan_ = 0;
    double measuredSamples_ = 0;
    double samplesPerSecond_ = digitalGuage::kUnitSampleRate;
    // The local second seen last, and when on the steady clock it was first seen.
    bool localKnown_ = false;
    DMTGlobal::DateTime localSecond_{};
    double localSecondSeen_ = 0;
};
