/*
 * Puts short questions to the unit and the probe over the serial link and turns one-byte answers
 * into numbers, yes/no results or a log line. Most queries run through askByte, which folds a
 * missing reply into -1, while isProbePresent also gives up when its command could not be sent. On
 * the older generation the power byte passes through powerVoltsOld and powerClass and ends as text
 * in powerStatusText.
 */
#include "acquisition/ProbeChecks.h"

#include "acquisition/CommandBytes.h"
#include "acquisition/HardwareIdentity.h"
#include "acquisition/SerialLink.h"
#include "base/NumberText.h"
#include "base/Strings.h"

namespace zelkCOMM {
namespace {
// One command answered by one byte within 1.0 s; -1 when the byte did not come.
int16_t askByte(std::initializer_list<uint8_t> command) {
    sendCommand(command);
    const uint8_t reply = receiveByte(1.0f);
    return lastExchangeOk() ? reply : -1;
}

// A missing reply arrives as -1, which no byte equals, so silence counts as a no.
bool askYes(std::initializer_list<uint8_t> command) { return askByte(command) == cmd::Y; }
}  // namespace

bool isProbePresent() {
    if (!sendCommand({cmd::T, cmd::D})) return false;
    return receiveByte(1.0f) == cmd::Y && lastExchangeOk();
}

int16_t readLineValue() { return askByte({cmd::T, cmd::L}); }

int16_t lineLimit() {
    if (DMTGlobal::isNewGenerationUnit()) return 80;
    return DMTGlobal::gUnitFirmware < 10 ? 144 : 8;
}

bool isLineOk() {
    const int16_t limit = lineLimit();
    const int16_t value = readLineValue();
    // A read that was aborted gave no line value: the line is not known to be usable.
    return value >= 0 && value <= limit;
}

float readPowerByte() { return askByte({cmd::T, cmd::B}); }

float powerVoltsOld(int16_t powerByte) {
    // The byte 0 stays out of the formula, whose constant term would turn it into 0.66 V.
    if (powerByte == 0) return 0.0f;
    return static_cast<float>(powerByte * 0.1539 + 0.6623);
}

// Upper bounds are inclusive: exactly 22.0 V is still class 2.
int16_t powerClass(float volts) {
    if (volts <= 20.0f) return 1;
    if (volts <= 22.0f) return 2;
    if (volts <= 23.5f) return 3;
    if (volts <= 25.5f) return 4;
    if (volts <= 26.5f) return 5;
    return 6;
}

std::string powerStatusText() {
    const std::string prefix = Strings::getString(2037) + " = ";
    const int16_t reply = askByte({cmd::T, cmd::B});
    std::string text;
    if (reply < 0) {
        text = prefix + "\"" + Strings::getString(101) + "\"";
    } else {
        const float volts = powerVoltsOld(reply);
        // Byte 140 gives 140 * 0.1539 + 0.6623 = 22.2 V, hence class 3 and language entry 2033.
        const int16_t label = static_cast<int16_t>(2030 + powerClass(volts));
        text = prefix + Strings::getString(label) + " (" + Global::formatNumber(volts, "0.0") + " V)";
    }
    pumpEvents();
    return text;
}

int16_t readRIByte() { return askByte({cmd::R, cmd::I}); }

bool switchLineCOn() { return askYes({cmd::T, cmd::C, cmd::k1}); }
bool switchLineCOff() { return askYes({cmd::T, cmd::C, cmd::k0}); }
bool switchLineVOn() { return askYes({cmd::T, cmd::V, cmd::k1}); }
bool switchLineVOff() { return askYes({cmd::T, cmd::V, cmd::k0}); }
}  // namespace zelkCOMM
