/*
 * Asks the unit and the probe for firmware version and hardware id over the serial link and stores
 * the answers in the DMTGlobal globals. Each request is answered by a marker byte repeating the
 * requested letter, followed by the data. The unit is read before the probe, because the steps
 * after a probe id depend on the hardware generation, which the unit firmware helps decide. The
 * hardware check follows the same chain and turns the first link that fails into a message.
 */
#include "acquisition/Identification.h"

#include <array>

#include "acquisition/CommandBytes.h"
#include "acquisition/HardwareIdentity.h"
#include "acquisition/ProbeChecks.h"
#include "acquisition/ProbeRegisters.h"
#include "acquisition/SerialLink.h"
#include "acquisition/UnitAvailability.h"
#include "acquisition/UnitCommands.h"
#include "acquisition/WindowHooks.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "base/UsbComPort.h"

namespace zelkCOMM {
namespace {
// WrongMarker also covers an answer that is missing or cut short; Invalid means that an id came
// but its high byte is out of range.
enum class IdRead { Stored, WrongMarker, Invalid };

bool readVersion(uint8_t device, int16_t& store) {
    sendCommand({cmd::R, cmd::V, device});
    if (receiveByte(1.0f) != cmd::V || !lastExchangeOk()) return false;
    store = receiveByte(1.0f);  // a version that does not come stores 0: still unknown
    return true;
}

IdRead readId(uint8_t device, int32_t& store) {
    sendCommand({cmd::R, cmd::H, device});
    if (receiveByte(1.0f) != cmd::H || !lastExchangeOk()) return IdRead::WrongMarker;
    // Bytes that do not come are no id: the read fails as one without an answer.
    std::array<uint8_t, 2> id{};
    if (!receiveBytes(id, 1.0f)) return IdRead::WrongMarker;
    // A high byte below 128 keeps the id at 32767 or less, so it fits the 16-bit fields of an
    // inclination item. The stored id is left unchanged on failure.
    if (id[1] >= 128) return IdRead::Invalid;
    // The low byte comes first: 44 then 1 gives 1 * 256 + 44 = 300.
    store = id[1] * 256 + id[0];
    return IdRead::Stored;
}

IdRead readProbeIdChecked() {
    const IdRead result = readId(cmd::D, DMTGlobal::gProbeHardwareId);
    // Tested after the id is stored, so an id above 9999 counts at once, even if the unit firmware
    // was not read.
    if (result == IdRead::Stored && DMTGlobal::isNewGenerationUnit()) {
        readInclinometerZero();
        syncReceiverDistances();
    }
    return result;
}

const std::string kBlankLine = std::string(Global::vbCrLf) + Global::vbCrLf;
}  // namespace

bool readUnitVersion() { return readVersion(cmd::U, DMTGlobal::gUnitFirmware); }
bool readProbeVersion() { return readVersion(cmd::D, DMTGlobal::gProbeFirmware); }
bool readUnitId() { return readId(cmd::U, DMTGlobal::gUnitHardwareId) == IdRead::Stored; }
bool readProbeId() { return readProbeIdChecked() == IdRead::Stored; }

bool isUnitUnknown() { return DMTGlobal::gUnitFirmware == 0 || DMTGlobal::gUnitHardwareId == 0; }
bool isProbeUnknown() { return DMTGlobal::gProbeFirmware == 0 || DMTGlobal::gProbeHardwareId == 0; }
bool isHardwareUnknown() { return isUnitUnknown() || isProbeUnknown(); }

void identifyHardware() {
    if (!beginSequence() || !connectUnit()) return;
    readUnitVersion();
    // An invalid id ends the identification, whereas a missing answer does not: the line and the
    // probe are still tried.
    if (readId(cmd::U, DMTGlobal::gUnitHardwareId) == IdRead::Invalid) return;
    if (isLineOk() && isProbePresent()) {
        readProbeVersion();
        if (readProbeIdChecked() == IdRead::Invalid) return;
        DMTGlobal::callEnableInclinometerButton();
    }
}

bool identifyUnit() {
    if (beginSequence() && connectUnit()) {
        readUnitVersion();
        readUnitId();
    }
    // Judged by the stored values, not by this exchange: a unit identified earlier still counts as
    // known when the connection fails now.
    return !isUnitUnknown();
}

void identifyIfUnknown() {
    if (isHardwareUnknown()) identifyHardware();
}

// Works along the chain and returns at the first failure. An empty result means that no box is to
// be shown, which differs from a message reporting a fault.
std::optional<std::string> hardwareCheckMessage() {
    clearBuffers();
    if (!connectUnit()) {
        if (!DMTGlobal::checkComPortRange()) return std::nullopt;
        if (Global::findUsbComPort() > 0) return Strings::getString(4400);
        return Strings::getString(408) + kBlankLine + Strings::getString(449) + kBlankLine +
               Strings::getString(450);
    }
    const IdRead id = readId(cmd::U, DMTGlobal::gUnitHardwareId);
    if (id == IdRead::Invalid) return std::nullopt;
    // Read even when the id failed, and before the probe id, whose follow-up reads depend on the
    // unit firmware.
    const bool version = readUnitVersion();
    if (id != IdRead::Stored || !version)
        return Strings::getString(408) + kBlankLine + Strings::getString(105);

    std::string message = Strings::getString(407);
    // Set as soon as the unit has answered, so acquisition is offered even if the line or the
    // probe fails below.
    DMTGlobal::gDmtAcquisitionAvailable = true;
    DMTGlobal::callShowAcquireDmtButton();
    if (DMTGlobal::gUnitFirmware >= 24 && !isUnitReady())
        return message + kBlankLine + Strings::getString(5101);
    if (!isLineOk()) return message + kBlankLine + Strings::getString(2009);
    bool probeOk = isProbePresent();
    if (probeOk) {
        const IdRead probeId = readProbeIdChecked();
        if (probeId == IdRead::Invalid) return std::nullopt;
        const bool probeVersion = readProbeVersion();
        probeOk = probeId == IdRead::Stored && probeVersion;
    }
    if (!probeOk)
        return message + kBlankLine + Strings::getString(411) + kBlankLine + Strings::getString(105);

    message += kBlankLine + Strings::getString(412);
    DMTGlobal::callEnableInclinometerButton();
    if (DMTGlobal::isNewGenerationUnit()) {
        const float power = readPowerByte();
        // One count stands for 0.2 V, so 60 is shown as 12.0 V; 0 or less is reported as not read.
        if (power > 0) {
            message += kBlankLine + "Power voltage ZELK probe = " +
                       Global::formatNumber(static_cast<float>(power * 0.2), "0.0") + " V";
        } else {
            message += kBlankLine + "Unable to read power power voltage of ZELK probe";
        }
    } else {
        message += kBlankLine + powerStatusText();
    }
    return message;
}

void showHardwareCheck() {
    if (const auto message = hardwareCheckMessage()) {
        Global::msgBox(*message, Prompt::OkOnly, Strings::getString(106));
    }
}
}  // namespace zelkCOMM
