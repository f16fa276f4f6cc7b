#include "acquisition/LiveInclination.h"

#include <cmath>
#include <vector>

#include "acquisition/Identification.h"
#include "acquisition/InclinometerDetection.h"
#include "acquisition/InclinometerReads.h"
#include "acquisition/ProbeChecks.h"
#include "acquisition/ProbeRegisters.h"
#include "acquisition/SerialLink.h"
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

DialReading dialReadingOf(float degrees) {
    if (std::fabs(degrees) >= kLargestShownAngle) return {"---", false, 0};
    return {Global::formatNumber(degrees, "0.00"), true, DMTGlobal::degToRadExact(degrees)};
}

void LiveInclination::cmdAcquire() {
    if (zelkCOMM::warnIfUnitBusy()) return;
    if (zelkCOMM::isLineOk()) startLiveReading();
}

bool LiveInclination::ensureInclinometer() {
    if (DMTGlobal::gInclinometerSeen) return true;
    zelkCOMM::identifyIfUnknown();
    view_.showOffsets();
    if (DMTGlobal::gInclinometerSeen) return true;
    if (!zelkCOMM::connectUnit()) zelkCOMM::showHardwareCheck();
    return false;
}

void LiveInclination::startLiveReading() {
    if (!ensureInclinometer()) return;
    if (!zelkCOMM::isLineOk()) {
        Strings::msgBoxString(2009, Prompt::OkOnly);
        return;
    }
    view_.setReading(true);
    blnReading = true;
    zelkCOMM::gAbortRequested = false;
    zelkCOMM::pumpEvents();
    zelkCOMM::sleepMs(1000);
    zelkCOMM::pumpEvents();
    runLiveReading();
}

void LiveInclination::runLiveReading() {
    if (!DMTGlobal::gInclinometerSeen) {
        Strings::msgBoxString(408, Prompt::OkCancel, Strings::getString(101));
    } else {
        view_.prepareDials();
        // The unit is greeted on its own port each turn: a loop never scans.
        while (blnReading && zelkCOMM::helloPresentPort()) {
            if (!readInclinometers(2)) break;
            newInclItem();
            view_.showAngles(*gCurrentItem);
            zelkCOMM::pumpEvents();
        }
    }
    blnReading = false;
    view_.clearDials();
    view_.setReading(false);
}

void LiveInclination::stopLiveReading() {
    blnReading = false;
    zelkCOMM::stopExchange();
    zelkCOMM::gRxTimedOut = true;
    view_.clearDials();
    view_.setReading(false);
}

void LiveInclination::cmdChangeOffsets() {
    stopLiveReading();
    zelkCOMM::pumpEvents();
    const std::string sure = Strings::getString(5183) + kBlankLine + Strings::getString(5184) + kBlankLine +
                             Strings::getString(5185);
    if (Global::msgBox(sure, Prompt::YesNo) != Prompt::Yes) return;
    if (Strings::msgBoxString(5186, Prompt::OkCancel) != Prompt::Ok) return;
    if (zelkCOMM::setInclinometerZero()) {
        zelkCOMM::sleepMs(500);
        zelkCOMM::readInclinometerZero();
        view_.showOffsets();
    } else {
        Strings::msgBoxString(5187, Prompt::OkOnly);
    }
}

bool LiveInclination::dumpRawReadings() {
    if (!ensureInclinometer()) return false;
    view_.setReading(true);
    blnReading = true;
    zelkCOMM::gAbortRequested = false;
    std::vector<std::string> lines;
    bool complete = true;
    for (int k = 0; k < kDumpReads && complete; ++k) {
        if (!blnReading || !readInclinometersOld(255)) {
            complete = false;
            break;
        }
        const std::string line = std::to_string(gRawI1) + "," + std::to_string(gRawI2);
        DMTGlobal::debugTrace(line);
        lines.push_back(line);
        zelkCOMM::sleepMs(200);
        zelkCOMM::pumpEvents();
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
