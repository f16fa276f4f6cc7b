#pragma once
// Acquisition of a dissipation test, without its window. The blade stands
// still at the test depth and the membrane is inflated again and again; each
// time it lifts off, the pressure at that moment is one A reading, kept with
// the time since the start of the test. A sampling loop reads the live gauge
// and advances an eight-state machine by one step per sample (vent, contact,
// start key, timer, wait and inflate, deflate, contact back, settle), guiding
// the operator through a prompt; every reading taken is stored in the test
// and its file written at once. A one-second tick shows the time since the
// start and the countdown to the next reading, due at twice the time of the
// last one, brought forward by 10 s. A lift-off is read only where the gauge
// saw the contact go: one found on the first sample after a hole in the
// stream (however late the loop reads that sample) happened while nothing was
// sent, at a pressure it had passed; the operator is told, nothing is stored,
// and the next inflation reads on.
//
// The window mirrors the prompt, the two times and the last-A label kept here
// and is told of every change through DissAcquisitionView.
//
// The run is timed on a steady clock: the machine's clock set back or forward
// (the end of summer time, a correction) moves no reading's time, nor the
// times shown. The local clock gives only the time of day the test's start is
// kept with, and, for a test started before, how long ago that was. Both
// clocks are injected, so the machine runs on virtual ones in the tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "acquisition/GaugeRestart.h"
#include "acquisition/SampleTimes.h"
#include "acquisition/SamplingLoop.h"
#include "base/DateText.h"

class cls_DissTEST;

namespace dissacq {

// What changed, for the window to show.
enum class Change { Prompt, Times, LastA, Readings };

class DissAcquisitionView {
public:
    virtual ~DissAcquisitionView() = default;
    virtual void changed(Change what) = 0;
    // The window is shown: a lost signal is handled only then.
    virtual bool isShown() const = 0;
    // Arms the one-shot start timer: 500 ms later startAcquisitionLoop runs,
    // after the event that armed it has returned.
    virtual void startAcquisitionTimer() = 0;
    // Drops a start the timer still holds: a loop started or stopped meanwhile
    // has taken its place.
    virtual void stopAcquisitionTimer() = 0;
    // The one-second tick (tick) on or off.
    virtual void setElapsedTimer(bool on) = 0;
    virtual void showGaugeFrame(bool shown) = 0;
    // The dial's geometry and colours for the gauge mode.
    virtual void prepareGauge() = 0;
    // The zero confirmation, shown without waiting for it.
    virtual void showZeroOffsetDialog() = 0;
};

// The colours of the prompt box (0x00BBGGRR).
struct PromptLook {
    int32_t fore = 2;
    int32_t back = 0xFFFFFF;
    bool operator==(const PromptLook&) const = default;
};

// The clocks of a run; an empty one is the machine's own (the local date
// and time, and the link's steady clock).
struct RunClock {
    std::function<DMTGlobal::DateTime()> local;
    // Seconds that never go back, on the link's clock: the port times the
    // bytes it takes from the unit on it.
    std::function<double()> steady;
};

// The states of the reading machine.
enum State : int16_t {
    kVent = 0,
    kContact = 1,
    kStart = 2,
    kTimer = 3,
    kWaitInflate = 4,
    kDeflate = 5,
    kContactBack = 6,
    kSettle = 7,
};

class DissAcquisition : public std::enable_shared_from_this<DissAcquisition> {
public:
    explicit DissAcquisition(RunClock clock = {});

    void setView(DissAcquisitionView* view) { view_ = view; }
    // The window goes: a running loop ends at its next sample, nothing more is shown.
    void detach();

    // The test acquired.
    const std::shared_ptr<cls_DissTEST>& test() const { return test_; }
    void setTest(std::shared_ptr<cls_DissTEST> test) { test_ = std::move(test); }

    // --- The acquisition tab ---------------------------------------------------
    // Entering the tab for the test: false, after telling why, when it cannot
    // be acquired (no unit identified, no test, readings without a start time).
    bool enterAcquisitionTab(std::shared_ptr<cls_DissTEST> test);
    void connectAndArmAcquisition();
    void armAcquisitionStart();
    // The loop, from state 0 (the start timer's run, or a button's): a start
    // the timer still holds is dropped.
    void startAcquisitionLoop();
    // Ends a running loop and the tick, and drops a start the timer holds;
    // the times are cleared.
    void stopAcquisition();
    bool isLoopRunning() const { return loop_.isRunning(); }
    int loopDepth() const { return loop_.depth(); }
    void cmdResetAcquisition();
    void cmdZeroOffset();
    // A key pressed anywhere in the window (27 is Esc).
    void keyPress(int key);
    // The one-second tick.
    void tick();

    // --- The machine --------------------------------------------------------------
    // One step on a sample: p1 the pressure in bar (zero offset taken off),
    // contact the membrane resting on the blade, `at` the time the sample came
    // in (now, when not given): the start and every lift-off are timed by
    // their samples.
    void stepAcquisition(float p1, bool contact) { stepAcquisition(p1, contact, now()); }
    void stepAcquisition(float p1, bool contact, SampleTime at);
    bool isPlausibleReading() const;
    void scheduleNextReading();
    int64_t secondsToNextReading() const;
    bool isReadingDue() const;

    int16_t intAcqState = kVent;
    bool blnWaitStartKey = false;
    bool blnStartKeyPressed = false;
    bool blnWaitingReading = false;
    // The test's start as the test keeps it (local time, whole seconds); the
    // other times are on the test's clock: its start and the whole seconds
    // the steady clock has run since.
    DMTGlobal::DateTime datTestStart{}, datLiftOff{}, datContactBack{}, datNow{}, datNextReading{};
    int16_t intLiftOffA = 0;

    // --- What the window shows --------------------------------------------------
    const std::string& prompt() const { return prompt_; }
    PromptLook promptLook() const { return look_; }
    const std::string& elapsedText() const { return elapsedText_; }
    const std::string& nextReadingText() const { return nextText_; }
    // "Last A reading = " and the last reading of the test acquired with its
    // unit; no value before the test's first reading.
    std::string lastAReadingCaption() const;

private:
    void notify(Change what);
    void setPrompt(const std::string& text);
    void setLook(PromptLook look);
    void noContactWarning();
    void storeLiftOff();
    void updateReadingPrompt();
    void startElapsedTimer();
    void handleLostSignal();
    void redrawGauge();
    SampleTime now() const { return {clock_.steady(), clock_.local()}; }
    // The start of the test acquired is datTestStart; on the steady clock, `steadyAt`.
    void setTestStart(DMTGlobal::DateTime start, double steadyAt);
    // A moment of the steady clock on the test's clock.
    DMTGlobal::DateTime testTime(double steady) const;

    RunClock clock_;
    // The steady clock's reading at datTestStart.
    double testStartSteady_ = 0;
    DissAcquisitionView* view_ = nullptr;
    std::shared_ptr<cls_DissTEST> test_;
    SamplingLoop loop_;
    // The Reset under way.
    digitalGuage::GaugeRestart restart_;
    // When the samples the loop reads came in.
    SampleTimes sampleTimes_;
    bool detached_ = false;
    bool stopping_ = false;
    std::string prompt_;
    PromptLook look_;
    std::string elapsedText_ = "00:00:00";
    std::string nextText_;
};

// Whole seconds from t1 to t2.
int64_t secondsBetween(DMTGlobal::DateTime t1, DMTGlobal::DateTime t2);
// An elapsed time as the time boxes show it: "hh:mm:ss", with `dayWord`, the
// number of days and two blanks in front from one day on.
std::string elapsedBoxText(DMTGlobal::DateTime elapsed, const std::string& dayWord);
}  // namespace dissacq
