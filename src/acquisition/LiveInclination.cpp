/*
 * Runs the probe's live inclination reading, sets its inclinometer zero and dumps raw counts to a
 * text file. A live reading first makes sure an inclinometer is known and the line is good, then
 * loops: greet the unit, read the counts, build the current item, show it, let events run. The
 * loop and the stop command meet in blnReading, which a command handled during a wait can clear
 * while the loop is still on the stack. Since a wait may also destroy this object, methods hold a
 * weak pointer from presence() and return without touching a member once it has expired.
 */
#include "acquisition/LiveInclination.h"

#include <cmath>
#include <vector>

#include "acquisition/Identification.h"
#include "acquisition/InclinometerDetection.h"
#include "acquisition/InclinometerReads.h"
#include "acquisition/ProbeChecks.h"
#include "acquisition/ProbeRegisters.h"
#include "acquisition/SerialLink.h"
#include "acquisition/UnitUse.h"
#include "base/DMTGlobal.h"
#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "base/TextFile.h"

namespace Inclinometers {
namespace {
const std::string kBlankLine = std::string(Global::vbCrLf) + Global::vbCrLf;
constexpr float kLargestShownAngle = 70.0f;
constexpr int kDumpReads = 100;
}  // namespace

// The limit holds on both sides of vertical: 69.99 gives "69.99" and its radians, while 70 and -70
// both give "---" with drawn false.
DialReading dialReadingOf(float degrees) {
    if (std::fabs(degrees) >= kLargestShownAngle) return {"---", false, 0};
    return {Global::formatNumber(degrees, "0.00"), true, DMTGlobal::degToRadExact(degrees)};
}

void LiveInclination::cmdAcquire() {
    if (changingOffsets_) return;
    const auto window = presence();
    const bool busy = zelkCOMM::warnIfUnitBusy();
    // The answer was kept in a local so that the window is tested before anything else is done:
    // the call may have let events run.
    if (window.expired() || busy) return;
    const bool lineOk = zelkCOMM::isLineOk();
    if (window.expired() || !lineOk) return;
    startLiveReading();
}

// A known inclinometer costs no exchange. Otherwise the hardware is identified, the offsets are
// shown afresh and the flag is tested again.
bool LiveInclination::ensureInclinometer() {
    if (DMTGlobal::gInclinometerSeen) return true;
    const auto window = presence();
    zelkCOMM::identifyIfUnknown();
    if (window.expired()) return false;
    view_.showOffsets();
    if (DMTGlobal::gInclinometerSeen) return true;
    if (!zelkCOMM::connectUnit()) zelkCOMM::showHardwareCheck();
    return false;
}

void LiveInclination::startLiveReading() {
    if (!ensureInclinometer()) return;
    const auto window = presence();
    const bool lineOk = zelkCOMM::isLineOk();
    if (window.expired()) return;
    if (!lineOk) {
        Strings::msgBoxString(2009, Prompt::OkOnly);
        return;
    }
    if (!zelkCOMM::beginSequence()) return;
    view_.setReading(true);
    // Raised before the one-second wait, so that a stop pressed during it clears the flag and the
    // loop in runLiveReading makes no turn.
    blnReading = true;
    zelkCOMM::pumpEvents();
    zelkCOMM::sleepMs(1000);
    zelkCOMM::pumpEvents();
    if (window.expired()) return;
    runLiveReading();
}

void LiveInclination::runLiveReading() {
    const auto window = presence();
    if (!DMTGlobal::gInclinometerSeen) {
        Strings::msgBoxString(408, Prompt::OkCancel, Strings::getString(101));
        if (window.expired()) return;
    } else {
        view_.prepareDials();
        while (blnReading) {
            // The unit is greeted on its own port each turn: a loop never scans.
            const bool read = zelkCOMM::helloPresentPort() && readInclinometers(2);
            if (window.expired()) return;
            // A failed read ends the live reading without a message. newInclItem works from the
            // last counts, so it must not run after a failure, or old counts would be shown as
            // new.
            if (!read) break;
            newInclItem();
            view_.showAngles(*gCurrentItem);
            zelkCOMM::pumpEvents();
            if (window.expired()) return;
        }
    }
    // Reached however the loop ended; after a stop it only repeats what stopLiveReading has done.
    blnReading = false;
    view_.clearDials();
    view_.setReading(false);
}

void LiveInclination::stopLiveReading() {
    const auto window = presence();
    // Cleared before the exchange is stopped, so a loop waiting further down the stack finds it
    // false when control returns.
    blnReading = false;
    zelkCOMM::stopExchange();
    zelkCOMM::gRxTimedOut = true;
    if (window.expired()) return;
    view_.clearDials();
    view_.setReading(false);
}

void LiveInclination::cmdChangeOffsets() {
    const auto window = presence();
    stopLiveReading();
    zelkCOMM::pumpEvents();
    // The window, or the program with its link, went during the stop: nothing is asked.
    if (window.expired() || !zelkCOMM::hasLink()) return;
    const std::string sure = Strings::getString(5183) + kBlankLine + Strings::getString(5184) + kBlankLine +
                             Strings::getString(5185);
    if (Global::msgBox(sure, Prompt::YesNo) != Prompt::Yes || window.expired()) return;
    if (Strings::msgBoxString(5186, Prompt::OkCancel) != Prompt::Ok || window.expired()) return;
    // The waits below let the windows' events run: a command of any window
    // to the unit would start a second exchange inside this one and take the
    // probe's answer.
    changingOffsets_ = true;
    view_.setChangingOffsets(true);
    bool set = false;
    {
        // The claim lasts for this block only, so it is given up before the operator is shown any
        // message about the result.
        const UnitUse::Claim zero(view_.holderName(), UnitUse::kInclinometerZero);
        set = zelkCOMM::setInclinometerZero();
        // The strikes log their readings with the probe's zero, window or not.
        if (set) {
            zelkCOMM::sleepMs(500);
            zelkCOMM::readInclinometerZero();
        }
    }
    if (window.expired()) return;
    changingOffsets_ = false;
    view_.setChangingOffsets(false);
    if (set)
        view_.showOffsets();
    else
        Strings::msgBoxString(5187, Prompt::OkOnly);
}

bool LiveInclination::dumpRawReadings() {
    if (changingOffsets_ || !ensureInclinometer() || !zelkCOMM::beginSequence()) return false;
    const auto window = presence();
    view_.setReading(true);
    blnReading = true;
    std::vector<std::string> lines;
    bool complete = true;
    for (int k = 0; k < kDumpReads; ++k) {
        // After a stop the flag is false and no further read is sent. An incomplete run is dropped
        // whole: stopped after 40 reads, it writes no file.
        complete = blnReading && readInclinometersOld(255);
        if (window.expired()) return false;
        if (!complete) break;
        const std::string line = std::to_string(gRawI1) + "," + std::to_string(gRawI2);
        DMTGlobal::debugTrace(line);
        lines.push_back(line);
        zelkCOMM::sleepMs(200);
        zelkCOMM::pumpEvents();
        if (window.expired()) return false;
    }
    blnReading = false;
    view_.setReading(false);
    if (!complete) return false;
    // Where the operator chooses; the data folder is offered.
    const std::string file = Global::prompter().chooseSaveFile(
        Strings::getString(5189), (Global::gSitesFolder / "InclinometerReadings.txt").string(), "*.txt");
    if (file.empty()) return false;
    return Global::writeLines(lines, file);
}
}  // namespace Inclinometers
