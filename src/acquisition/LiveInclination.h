#pragma once
// The live inclination of the probe, as the inclination window shows it on two
// dials while the operator watches ("Acquire" and "Stop"), the setting of the
// newer probe's inclinometer zero, and a diagnostic dump of raw readings. The
// live reading never adds anything to the inclination log.
#include <cstdint>
#include <memory>
#include <string>

#include "inclination/cls_InclItem.h"

namespace Inclinometers {

// What a dial shows of an angle: an angle of 70 degrees or more is not drawn.
struct DialReading {
    std::string text;  // "---" when not drawn
    bool drawn = false;
    float radians = 0;
};
DialReading dialReadingOf(float degrees);

class LiveInclinationView {
public:
    virtual ~LiveInclinationView() = default;
    // "Acquire" disabled and "Stop" enabled while reading; the reverse when idle.
    virtual void setReading(bool reading) = 0;
    // Both dials set up and cleared.
    virtual void prepareDials() = 0;
    virtual void clearDials() = 0;
    virtual void showAngles(const cls_InclItem& item) = 0;
    // The zero offsets and the probe id.
    virtual void showOffsets() = 0;
    // "Acquire" and "Change offsets" disabled while the zero is being set.
    virtual void setChangingOffsets(bool changing) = 0;
    // The window's name as its toolbar button shows it: the operator is told
    // it when the zero has the unit.
    virtual std::string holderName() const = 0;
};

// Part of its window: every wait on the unit or on the operator lets the
// window's events run, which may take the window away, and with it this
// object; after each wait nothing of either is touched once it is gone.
class LiveInclination {
public:
    explicit LiveInclination(LiveInclinationView& view) : view_(view) {}

    bool isReading() const { return blnReading; }
    // Acquire: starts when the unit does not stream and the line is good.
    void cmdAcquire();
    void startLiveReading();
    void stopLiveReading();
    // The operator confirms twice, then the newer probe takes its present
    // attitude as vertical and its new offsets are read. The unit may take
    // 20 s to answer; until the zero is over (answered, timed out or aborted)
    // it holds the unit (UnitUse.h), and nothing else talks to the unit.
    void cmdChangeOffsets();
    bool isChangingOffsets() const { return changingOffsets_; }
    // 100 raw reads of the older generation, 200 ms apart, written as lines
    // "count 1,count 2" to the file the operator chooses (under the data
    // folder unless chosen otherwise). False when nothing was written.
    bool dumpRawReadings();

private:
    void runLiveReading();
    // The inclinometer detected (identifying the hardware when needed); the
    // hardware check explains it when none is.
    bool ensureInclinometer();

    // Expires when this object goes: asked after each wait.
    std::weak_ptr<const void> presence() const { return presence_; }

    LiveInclinationView& view_;
    bool blnReading = false;
    bool changingOffsets_ = false;
    std::shared_ptr<const int> presence_ = std::make_shared<const int>(0);
};

}  // namespace Inclinometers
