/*
 * Reads and writes single-byte registers in the probe and builds the receiver configuration, the
 * receiver distances and the inclinometer zero from them and from related commands. Values wider
 * than a byte travel as a low and a high byte, distances as whole millimetres.
 * syncReceiverDistances reads the configuration first, then lets syncOne decide for each receiver
 * kind present whether the probe's distance or a default wins. A reply counts only after
 * lastExchangeOk has confirmed the exchange, so a lost byte is kept apart from a real value.
 */
#include "acquisition/ProbeRegisters.h"

#include <array>
#include <cmath>
#include <functional>

#include "acquisition/CommandBytes.h"
#include "acquisition/HardwareIdentity.h"
#include "acquisition/InclinometerOffsets.h"
#include "acquisition/ProbeChecks.h"
#include "acquisition/SerialLink.h"
#include "base/DMTGlobal.h"
#include "base/Global.h"
#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/SeismicSetup.h"

namespace zelkCOMM {
namespace {
constexpr uint8_t kConfigRegister = 10;

// Each distance fills two neighbouring registers, low byte first: 13 and 14 for "P", 11 and 12 for
// every other kind.
uint8_t firstDistanceRegister(const std::string& kind) { return kind == "P" ? 13 : 11; }

// One register through 'M','R': the value, or nothing when the reply failed.
std::optional<uint8_t> readRegister(uint8_t reg) {
    clearBuffers();
    sendCommand({cmd::M, cmd::R, reg});
    // A good answer is two bytes, the marker 'M' and then the value; the value is not waited for
    // when the marker is wrong.
    if (receiveByte(1.0f) != cmd::M || !lastExchangeOk()) return std::nullopt;
    const uint8_t value = receiveByte(1.0f);
    if (!lastExchangeOk()) return std::nullopt;
    return value;
}

// One register through 'M','W': false only when a reply came and it was not 'Y'.
bool writeRegister(uint8_t reg, uint8_t value) {
    clearBuffers();
    sendCommand({cmd::M, cmd::W, reg, value});
    const uint8_t reply = receiveByte(1.0f);
    return !lastExchangeOk() || reply == cmd::Y;
}

bool writeId(uint8_t device, int32_t id) {
    // The id 820 is sent as low 52 and high 3, since 3 * 256 + 52 = 820. Two bytes carry ids up to
    // 65535.
    const auto low = static_cast<uint8_t>(id % 256);
    const auto high = static_cast<uint8_t>((id - low) / 256);
    sendCommand({cmd::W, cmd::H, device, low, high});
    return receiveByte(1.0f) == cmd::Y && lastExchangeOk();
}

// The probe's distance when it was read and is plausible; otherwise the default
// is taken into the settings and written into the probe. A distance that could
// not be read changes nothing: a silent probe must not lose its setting.
// False when the probe refused the write, which ends the synchronisation.
bool syncOne(const std::string& kind, const std::function<void(float)>& save, float fallback,
             std::size_t geometryIndex) {
    const std::optional<float> read = readReceiverDistanceIfAnswered(kind);
    if (!read) return true;
    // Both bounds are exclusive. Registers holding 0 and 0 give 0 m, and 255 and 255 give 65.535
    // m, so either pair leads to the default.
    if (*read > 0.1f && *read < 10.0f) {
        save(*read);
        return true;
    }
    save(fallback);
    // The value sent is taken from gGeometry after save has run, so geometryIndex has to name the
    // entry that belongs to the same distance as save.
    return writeReceiverDistance(kind, Global::gGeometry[geometryIndex]);
}
}  // namespace

int16_t readSensorConfig() {
    clearBuffers();
    sendCommand({cmd::M, cmd::R, kConfigRegister});
    const uint8_t marker = receiveByte(1.0f);
    if (!lastExchangeOk()) return -1;
    if (marker != cmd::M) return -2;
    const uint8_t value = receiveByte(1.0f);
    return lastExchangeOk() ? value : -3;
}

void writeSensorConfig(int16_t code) {
    sendCommand({cmd::M, cmd::W, kConfigRegister, static_cast<uint8_t>(code)});
    const uint8_t reply = receiveByte(1.0f);
    // A failed write is only traced; the caller gets no sign of it.
    if (!lastExchangeOk() || reply != cmd::Y) {
        DMTGlobal::debugTrace("Sensor configuration " + std::to_string(code) + " not stored, reply " +
                              std::to_string(reply));
    }
}

// Answers false only on a clear configuration 1 or 2. A bad line, a failed read or an unknown code
// all give true. A found P receiver is remembered in gProbePSensorsSeen and spares later calls the
// serial traffic, while a negative answer is asked for again each time.
bool probeHasPReceivers() {
    if (DMTGlobal::gProbePSensorsSeen) return true;
    if (!isLineOk()) return true;
    const int16_t config = readSensorConfig();
    if (config == 1 || config == 2) return false;
    if (config == 3 || config == 4) DMTGlobal::gProbePSensorsSeen = true;
    return true;
}

std::optional<float> readReceiverDistanceIfAnswered(const std::string& kind) {
    const uint8_t first = firstDistanceRegister(kind);
    const std::optional<uint8_t> low = readRegister(first);
    if (!low) return std::nullopt;
    const std::optional<uint8_t> high = readRegister(static_cast<uint8_t>(first + 1));
    if (!high) return std::nullopt;
    // Low 244 and high 1 make 256 + 244 = 500 mm, which is 0.5 m.
    return static_cast<float>((*high * 256 + *low) / 1000.0);
}

float readReceiverDistance(const std::string& kind) {
    return readReceiverDistanceIfAnswered(kind).value_or(0.0f);
}

bool writeReceiverDistance(const std::string& kind, float distance) {
    // Rounding to whole millimetres comes before the split, because a float such as 0.604 times
    // 1000 need not be exactly 604. That distance goes out as low 92 and high 2.
    const int32_t mm = Rounding::toLong(static_cast<double>(distance) * 1000.0);
    const auto low = static_cast<uint8_t>(mm % 256);
    const auto high = static_cast<uint8_t>((mm - low) / 256);
    const uint8_t first = firstDistanceRegister(kind);
    if (!writeRegister(first, low)) return false;
    return writeRegister(static_cast<uint8_t>(first + 1), high);
}

void syncReceiverDistances() {
    // The negative codes of a failed read match neither branch below, so nothing is changed then.
    // Code 3 runs both branches, S first, and a refused S write skips P.
    const int16_t config = readSensorConfig();
    if (config == 2 || config == 3) {
        const float fallback = DMTGlobal::gProbeHardwareId > 9999 ? 0.51f : 0.5f;
        if (!syncOne(
                "S", [](float d) { Global::saveGeophoneDistance12(d); }, fallback, 1))
            return;
    }
    if (config == 3 || config == 4) {
        const int32_t id = DMTGlobal::gProbeHardwareId;
        const float fallback = (id == 820 || id == 823 || id == 829) ? 0.62f : 0.604f;
        syncOne(
            "P", [](float d) { Global::saveGeophoneDistance34(d); }, fallback, 2);
    }
}

bool setInclinometerZero() {
    if (!beginSequence()) return false;
    sendCommand({cmd::I, cmd::W, cmd::Z, 255});
    if (receiveByte(20.0f) == cmd::Y && lastExchangeOk()) return true;
    // Drops whatever has come in, so that a late answer is not taken for the reply to the next
    // command.
    clearBuffers();
    return false;
}

void readInclinometerZero() {
    sendCommand({cmd::I, cmd::R, cmd::Z});
    std::array<uint8_t, 9> packet{};
    if (!receiveBytes(packet, 3.0f)) {
        // A closed port fails the read like a time-out; an abort ends it quietly.
        if (!gAbortRequested) Global::msgBox(kZeroReadFailed, Prompt::OkOnly);
        return;
    }
    // The packet is three groups of a marker and two data bytes; a marker out of place means the
    // bytes are shifted, and the offsets keep their former values.
    if (packet[0] != cmd::X || packet[3] != cmd::Y || packet[6] != cmd::Z) {
        DMTGlobal::debugTrace(kZeroPacketBad);
        return;
    }
    const double x = Inclinometers::signedWord16(packet[1], packet[2]);
    const double y = Inclinometers::signedWord16(packet[4], packet[5]);
    double z = Inclinometers::signedWord16(packet[7], packet[8]);
    // z is the divisor below; with x or y also 0 the quotient would be no number at all.
    if (z == 0) z = 1;
    // The sine stays between -1 and 1, so an offset lies between 25 and 229, with 127 for no tilt.
    // For y equal to z the angle is 45 degrees and 0.7071 * 102 + 127 rounds to 199. Note the
    // crossing: y sets the first offset, x the second.
    Inclinometers::gOffsetI1 = Rounding::toInteger(std::sin(std::atan(y / z)) * 102.0 + 127.0);
    Inclinometers::gOffsetI2 = Rounding::toInteger(std::sin(std::atan(x / z)) * 102.0 + 127.0);
}

bool writeUnitId(int32_t id) { return writeId(cmd::U, id); }
bool writeProbeId(int32_t id) { return writeId(cmd::D, id); }
}  // namespace zelkCOMM
