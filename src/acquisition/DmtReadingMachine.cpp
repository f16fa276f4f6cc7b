// The two machines of DMT acquisition, one step per accepted sample. Neither
// sends anything to the unit: they look at the live gauge, at the window's
// own fields and at the DMT test's A readings.
//
// Reading machine, for one depth: seated membrane at low pressure (0) ->
// armed (10) -> A taken at the lift-off (11) -> A confirmed once the pressure
// passed 1.05 A (20) -> B taken when the contact closes again (30) -> contact
// open after B (31) -> waiting for C or for the vented line (40) -> cycle done
// (50). Calibration machine, in free air: contact open near zero (0) -> armed
// (1) -> contact closed under vacuum (2); Delta B when the contact closes at a
// positive pressure in 1, Delta A when it opens again under vacuum in 2.
//
// Each value is read from the contact change that marks it, which the gauge
// must have seen: the sample before it belongs to the same unbroken stream.
// A sample that follows a hole in the stream (the first samples of a loop, or
// the unit sent nothing for several sample spacings before it, however late
// the loop reads it: SampleTimes.h) shows a change that came while nothing
// was sent: the value it would give is past the one the change marks. No
// value is taken from it; the operator is told what was not read.
#include <cmath>

#include "acquisition/DmtAcquisition.h"
#include "acquisition/LiveGauge.h"
#include "acquisition/SerialLink.h"
#include "base/DMTGlobal.h"
#include "base/Global.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "dmt/DmtTest.h"

namespace dmtacq {
namespace {
constexpr double kSecondsPerDay = 86400.0;
// "The membrane contact changed while no pressure samples came ... so XXX was not read ..."
constexpr int16_t kMsgCalibrationUnseen = 6816;

double now() { return zelkCOMM::timeOfDay(); }

// Seconds from `start` to `end`, also across midnight.
double secondsBetween(double start, double end) {
    double d = end - start;
    if (d < 0) d += kSecondsPerDay;
    return d;
}
}  // namespace

void DmtAcquisition::showReading(Box box, float bar, float* store) {
    const float kPa = bar * 100.0f;
    if (store) *store = kPa;
    setText(box, boxText(kPa));
}

void DmtAcquisition::highlightReadingBox(Box box) {
    if (!text(box).empty()) {
        highlighted_[index(box)] = true;
        notify(Change::Highlights);
    }
    zelkCOMM::pumpEvents();
    Global::prompter().beep();
}

void DmtAcquisition::unhighlightReadingBox(Box box) {
    if (highlighted_[index(box)]) {
        highlighted_[index(box)] = false;
        notify(Change::Highlights);
    }
    zelkCOMM::pumpEvents();
}

void DmtAcquisition::tellUnseen(int16_t entry, const std::string& missing) {
    Global::msgBox(Strings::getStringReplaced(entry, missing), Prompt::OkOnly, Strings::getString(101));
}

void DmtAcquisition::resetReadingCycle() {
    sngTimeStart = sngTimeA = sngTimeB = sngTimeC = 0;
    for (Box b : {Box::A, Box::B, Box::C}) unhighlightReadingBox(b);
    for (Box b : {Box::A, Box::B, Box::C}) setText(b, "");
    stateAcquisition = kWaitSeated;
    ventWarned_ = false;
    notStoredWarned_ = false;
}

void DmtAcquisition::stepCalibrationMachine() {
    using namespace digitalGuage;
    const auto m = [] { return meanPressure(gHistoryLength); };
    switch (stateAcquisition) {
        case kCalWaitOpen:
            if (isBeeperOn(1)) return;
            if (std::fabs(m()) < 0.8f && isBeeperOffFor(0.5)) stateAcquisition = kCalArmed;
            return;
        case kCalArmed:
            // Closing under vacuum marks no value: Delta A is read where the
            // contact opens again.
            if (isBeeperOff(1)) return;
            if (!isPressureRising(rates_.calibrationSteady) && m() < 0) {
                stateAcquisition = kCalClosedUnderVacuum;
            } else if (!isPressureFalling(rates_.calibrationSteady) && m() > 0) {
                if (afterGap_)
                    tellUnseen(kMsgCalibrationUnseen, "Delta B");
                else
                    showReading(Box::DeltaB, m(), nullptr);
                resetReadingCycle();
            }
            return;
        case kCalClosedUnderVacuum:
            if (isBeeperOn(1)) return;
            if (afterGap_)
                tellUnseen(kMsgCalibrationUnseen, "Delta A");
            else if (!isPressureFalling(rates_.calibrationSteady) && m() < 0)
                showReading(Box::DeltaA, -m(), nullptr);
            resetReadingCycle();
            return;
        default:
            return;
    }
}

void DmtAcquisition::stepReadingMachine() {
    using namespace digitalGuage;
    if (!dmt_) return;
    const float P = gSmoothedPressure;
    const float s = gGaugeHistory.empty() ? 0.0f : gGaugeHistory[0];
    const float A = sngReadingA;
    const double t = now();
    switch (stateAcquisition) {
        case kWaitSeated: {
            sngReadingA = sngReadingB = sngReadingC = 0;
            if (isBeeperOff(1)) return;
            if (isPressureFalling(rates_.armingFall)) return;
            const float threshold =
                DMTGlobal::maxOf(DMTGlobal::maxOf(0.5f, dmt_->lastAValue()), dmt_->averageAValue() / 100.0f);
            if (P >= threshold) return;
            if (isBeeperOnFor(1.0)) {
                sngTimeStart = t;
                stateAcquisition = kArmed;
            }
            return;
        }
        case kArmed:
            if (isBeeperOn(1)) return;
            if (afterGap_) {
                resetReadingCycle();
                tellUnseen(6814);
                return;
            }
            sngTimeA = t;
            if (secondsBetween(sngTimeStart, t) < 1.0) {
                resetReadingCycle();
                return;
            }
            showReading(Box::A, s, &sngReadingA);
            stateAcquisition = kATaken;
            return;
        case kATaken:
            sngTimeMark = t;
            if (secondsBetween(sngTimeA, t) <= 1.2) return;
            if (isBeeperOn(1) || P <= 0.05f || (P > 0.5f && P <= 0.7f * A / 100.0f)) {
                resetReadingCycle();
                return;
            }
            if (P > 1.05f * A / 100.0f) {
                highlightReadingBox(Box::A);
                stateAcquisition = kAConfirmed;
            }
            return;
        case kAConfirmed:
            if (isPressureFalling(rates_.fallBeforeB) && P <= 0.7f * A / 100.0f) {
                resetReadingCycle();
                return;
            }
            if (isBeeperOff(1)) return;
            if (afterGap_) {
                // A stays in its box, as after a lost signal.
                const std::string a = text(Box::A);
                resetReadingCycle();
                setText(Box::A, a);
                tellUnseen(6810);
                return;
            }
            sngTimeB = t;
            if (s * 100.0f > 1.05f * A) {
                showReading(Box::B, s, &sngReadingB);
                highlightReadingBox(Box::B);
                stateAcquisition = kBTaken;
            } else if (blnPerformC) {
                sngReadingB = P * 100.0f;
                sngPressureAfterB = P * 100.0f;
                sngTimeMark = t;
                stateAcquisition = kOpenedAfterB;
            } else {
                stateAcquisition = kCycleDone;
            }
            if (isAutoSaveOn()) {
                autoSaveZAB();
                if (view_) view_->scrollReadingsToEnd();
            }
            return;
        case kBTaken:
            if (isBeeperOn(1)) return;
            sngPressureAfterB = s * 100.0f;
            stateAcquisition = kOpenedAfterB;
            sngTimeMark = t;
            return;
        case kOpenedAfterB:
            if (isBeeperOn(1)) stateAcquisition = kBTaken;
            if (secondsBetween(sngTimeMark, t) > 0.4) stateAcquisition = kWaitC;
            if (sngPressureAfterB - s * 100.0f > 0.4f * (sngReadingB - sngReadingA))
                stateAcquisition = kWaitC;
            return;
        case kWaitC:
            if (P <= 0.02f) {
                // Told once a cycle: without automatic saving the machine waits
                // here for the operator, who must be able to save or reset.
                if (blnPerformC && !ventWarned_) {
                    ventWarned_ = true;
                    Strings::msgBoxString(5109, Prompt::Exclamation, "");
                }
                if (isAutoSaveOn()) {
                    suggestNextDepth();
                    resetReadingCycle();
                }
                return;
            }
            if (isBeeperOff(1)) return;
            if (blnPerformC && afterGap_) {
                tellUnseen(6815);
            } else if (blnPerformC) {
                sngTimeC = t;
                showReading(Box::C, s, &sngReadingC);
                highlightReadingBox(Box::C);
                if (isAutoSaveOn()) autoSaveC();
            }
            stateAcquisition = kCycleDone;
            return;
        case kCycleDone:
            if (secondsBetween(DMTGlobal::maxOf(sngTimeB, sngTimeC), t) < 2.0) return;
            if (isAutoSaveOn()) {
                suggestNextDepth();
                if (view_) view_->scrollReadingsToEnd();
                resetReadingCycle();
            }
            return;
        default:
            return;
    }
}
}  // namespace dmtacq
