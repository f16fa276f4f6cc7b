#include "acquisition/UnitAvailability.h"

#include <cstdint>

#include "acquisition/HardwareIdentity.h"
#include "acquisition/Identification.h"
#include "acquisition/SerialLink.h"
#include "acquisition/UnitUse.h"
#include "acquisition/WindowHooks.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "base/UsbComPort.h"

namespace DMTGlobal {
namespace {
// Stops a streaming unit once: ESC on the newer generation, the operator on the older.
void stopStreamingUnit() {
    if (isNewGenerationUnit()) {
        zelkCOMM::sendStop();
    } else {
        Strings::msgBoxString(1738, Prompt::OkOnly, "");
    }
}
}  // namespace

bool checkUnitReadyForDmt() {
    if (gDmtAcquisitionAvailable) return true;
    if (zelkCOMM::isUnitUnknown() && zelkCOMM::adoptUsbComPort()) {
        // The operator who cannot stop the unit gives up: it is not
        // identified, and acquisition stays unavailable. The checks that
        // follow (a selection makes several) ask no more while it streams; the
        // unit is identified at the first check that finds it quiet.
        while (zelkCOMM::isUnitStreaming(2)) {
            if (gUnitWaitGivenUp || Strings::msgBoxString(105, Prompt::OkCancel + Prompt::Exclamation,
                                                          Strings::getString(102)) == Prompt::Cancel) {
                gUnitWaitGivenUp = true;
                return false;
            }
        }
        gUnitWaitGivenUp = false;
        zelkCOMM::identifyUnit();
    }
    if (!zelkCOMM::isUnitUnknown()) gDmtAcquisitionAvailable = true;
    return gDmtAcquisitionAvailable;
}

int16_t usbComPortAbove16() {
    const int port = Global::findUsbComPort();
    return port > kHighestComPort && port <= INT16_MAX ? static_cast<int16_t>(port) : 0;
}

bool checkComPortRange() {
    if (usbComPortAbove16() <= kHighestComPort) return true;
    if (gWindowHooks.showSerialPortNumberDialog) gWindowHooks.showSerialPortNumberDialog();
    return false;
}

void closeLinkAndEnd() {
    if (!zelkCOMM::hasLink()) return;
    // A strike that waits for its blow ends with the link, below.
    UnitUse::endHold();
    // A unit that keeps streaming (one that ignores ESC, or an operator who cannot
    // reach the unit) must not keep the program from ending: after a few tries the
    // user may end it anyway.
    for (int16_t tries = 1; zelkCOMM::isUnitStreaming(2); ++tries) {
        if (tries > kShutDownTries) {
            if (Strings::msgBoxString(1741, Prompt::YesNo + Prompt::Question, "") == Prompt::Yes) break;
            tries = 1;
        }
        stopStreamingUnit();
    }
    // The shut-down may have been asked for from inside a wait of a sampling
    // loop: the port goes, and the program ends, once that loop has ended.
    zelkCOMM::releaseSerialLink([] {
        if (gWindowHooks.endProgram) gWindowHooks.endProgram();
    });
}
}  // namespace DMTGlobal
