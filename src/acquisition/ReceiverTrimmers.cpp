#include "acquisition/ReceiverTrimmers.h"

#include <optional>
#include <string>

#include "acquisition/CommandBytes.h"
#include "acquisition/SerialLink.h"
#include "base/DMTGlobal.h"
#include "base/Prompter.h"

namespace zelkCOMM {
namespace {
constexpr int16_t kMaxRounds = 10;
constexpr int32_t kLowestTrimmer = 10501;
constexpr int32_t kHighestTrimmer = 11499;

uint8_t low(int32_t v) { return static_cast<uint8_t>(v % 256); }
uint8_t high(int32_t v) { return static_cast<uint8_t>((v - v % 256) / 256); }

// The 12-byte reply to 'T','A': four groups of marker, low, high. Missing bytes
// read as 0. With stopOnRefusal, a first byte 'N' ends the reading.
std::array<uint8_t, 12> readTrimmerReply(bool stopOnRefusal) {
    std::array<uint8_t, 12> reply{};
    for (std::size_t i = 0; i < reply.size(); ++i) {
        reply[i] = receiveByte(1.0f);
        if (i == 0 && stopOnRefusal && reply[0] == cmd::N) break;
    }
    return reply;
}

TrimmerValues valuesOf(const std::array<uint8_t, 12>& reply) {
    TrimmerValues v{};
    for (std::size_t k = 0; k < 4; ++k) v[k] = reply[3 * k + 1] + 256 * reply[3 * k + 2];
    return v;
}

// The present trimmer values after an automatic adjustment; nothing after ten refusals.
std::optional<TrimmerValues> requestAdjustment() {
    for (int16_t attempt = 1; attempt <= kMaxRounds; ++attempt) {
        sendCommand({cmd::T, cmd::A, cmd::k10, cmd::k20});
        const auto reply = readTrimmerReply(true);
        if (reply[0] != cmd::N) return valuesOf(reply);
        DMTGlobal::debugTrace("TA refused, attempt " + std::to_string(attempt));
    }
    DMTGlobal::debugTrace("Maxiter TA");
    return std::nullopt;
}

// Measures a channel until two results in a row agree, starting from its present
// value; false after ten results that differ from the one before.
bool settleChannel(int16_t channel, int16_t gain1, int16_t gain2, int32_t& value) {
    for (int16_t round = 0; round < kMaxRounds; ++round) {
        const int32_t measured = measureTrimmerChannel(channel, gain1, gain2);
        const bool same = measured == value;
        value = measured;
        if (same) return true;
    }
    return false;
}
}  // namespace

bool readReceiverLevels(int16_t gain1, int16_t gain2, int16_t third, float& out1, float& out2) {
    sendCommand({cmd::T, cmd::T, static_cast<uint8_t>(gain1), static_cast<uint8_t>(gain2),
                 static_cast<uint8_t>(third)});
    std::array<uint8_t, 6> reply{};
    for (uint8_t& b : reply) b = receiveByte(1.0f);
    if (reply[0] != '1' || reply[3] != '2') return false;
    out1 = static_cast<float>(reply[1] + 256 * reply[2] - 512) / 4.0f;
    out2 = static_cast<float>(reply[4] + 256 * reply[5] - 512) / 4.0f;
    return true;
}

int32_t measureTrimmerChannel(int16_t channel, int16_t gain1, int16_t gain2) {
    for (int16_t attempt = 1; attempt <= 20; ++attempt) {
        sendCommand({cmd::T, cmd::G, static_cast<uint8_t>(channel), static_cast<uint8_t>(gain1),
                     static_cast<uint8_t>(gain2), 200, cmd::k20});
        const uint8_t marker = receiveByte(1.0f);
        if (marker == cmd::R && lastExchangeOk()) {
            const uint8_t lo = receiveByte(1.0f);
            const uint8_t hi = receiveByte(1.0f);
            return lo + 256 * hi;
        }
        DMTGlobal::debugTrace("TG reply " + std::to_string(marker) + ", attempt " + std::to_string(attempt) +
                              ", channel " + std::to_string(channel));
    }
    return 0;
}

void calibrateTrimmers2(int16_t gain1, int16_t gain2) {
    std::optional<TrimmerValues> t = requestAdjustment();
    if (!t) return;
    if (!settleChannel(1, gain1, gain2, (*t)[2])) {
        DMTGlobal::debugTrace("Maxiter TA, G1, G2");
        return;
    }
    if (!settleChannel(2, gain1, gain2, (*t)[3])) {
        DMTGlobal::debugTrace("Maxiter TA, G2, G1");
        return;
    }
    if (!writeTrimmers(*t)) DMTGlobal::debugTrace("unable to program trimmers in memory");
}

int16_t calibrateTrimmers() {
    std::optional<TrimmerValues> t = requestAdjustment();
    if (!t) return 1;
    if (!settleChannel(1, 7, 7, (*t)[2])) return 5;
    if (!settleChannel(2, 6, 7, (*t)[3])) return 7;
    for (std::size_t k = 0; k < 4; ++k) {
        if ((*t)[k] < kLowestTrimmer || (*t)[k] > kHighestTrimmer) return static_cast<int16_t>(10 + k);
    }
    return writeTrimmers(*t) ? 0 : 20;
}

bool writeTrimmers(const TrimmerValues& v) {
    sendCommand({cmd::W, cmd::T, low(v[0]), high(v[0]), low(v[1]), high(v[1]), low(v[2]), high(v[2]),
                 low(v[3]), high(v[3])});
    return receiveByte(1.0f) == cmd::Y && lastExchangeOk();
}

void readTrimmers() {
    sendCommand({cmd::T, cmd::A, cmd::k0, cmd::k0});
    const auto reply = readTrimmerReply(false);
    if (reply[0] == cmd::N) {
        DMTGlobal::debugTrace("Error reading Trimmer values");
        Global::prompter().beep();
    }
    const TrimmerValues v = valuesOf(reply);
    DMTGlobal::debugTrace("Trimmers " + std::to_string(v[0]) + " " + std::to_string(v[1]) + " " +
                          std::to_string(v[2]) + " " + std::to_string(v[3]));
}

void storeTrimmersInFlash() {
    clearBuffers();
    sleepMs(100);
    sendCommand({cmd::W, cmd::F, cmd::T});
    const uint8_t reply = receiveByte(1.0f);
    if (reply != cmd::Y || !lastExchangeOk()) {
        DMTGlobal::debugTrace(std::to_string(reply) + " Unable to store calibration values in flash memory");
        Global::prompter().beep();
    }
}

void resetSeismicProbe() {
    gAbortRequested = false;
    sendCommand({cmd::R, cmd::E, cmd::S, 3});
    if (receiveByte(500.0f) != cmd::Y || !lastExchangeOk()) {
        DMTGlobal::debugTrace("Unable to reset seismic probe");
        Global::prompter().beep();
    }
}
}  // namespace zelkCOMM
