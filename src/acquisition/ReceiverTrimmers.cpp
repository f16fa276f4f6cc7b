/*
 * Adjusts, measures and stores the four trimmer values of the probe's receivers. Calibration
 * starts with an automatic adjustment that yields all four, refines the last two by repeated
 * measuring, and then writes the whole set. The Step result carries each stage's outcome to the
 * next and keeps a refusal, which is retried a limited number of times, apart from a failed link,
 * which ends the work at once. Values travel as two bytes, low first. The functions at the end
 * read the trimmers for the trace, store them in flash and reset the probe.
 */
#include "acquisition/ReceiverTrimmers.h"

#include <optional>
#include <string>

#include "acquisition/CommandBytes.h"
#include "acquisition/SerialLink.h"
#include "base/DMTGlobal.h"
#include "base/Prompter.h"
#include "base/Strings.h"

namespace zelkCOMM {
namespace {
constexpr int16_t kMaxRounds = 10;
// Both limits belong to the accepted range: 10501 and 11499 pass, 10500 and 11500 do not.
constexpr int32_t kLowestTrimmer = 10501;
constexpr int32_t kHighestTrimmer = 11499;
// "The link to the acquisition unit broke off ..."
constexpr int16_t kMsgLinkFailed = 6705;

// For 11000 the low byte is 248 and the high byte 42, since 42 * 256 + 248 = 11000.
uint8_t low(int32_t v) { return static_cast<uint8_t>(v % 256); }
uint8_t high(int32_t v) { return static_cast<uint8_t>((v - v % 256) / 256); }

using TrimmerReply = std::array<uint8_t, 12>;

// The 12-byte reply to 'T','A': four groups of marker, low, high. With
// stopOnRefusal, a first byte 'N' ends the reading. None when a byte did not
// come: the link failed, and no missing byte is taken for a 0.
std::optional<TrimmerReply> readTrimmerReply(bool stopOnRefusal) {
    TrimmerReply reply{};
    // The first byte is read by itself because a refusal may be that one byte; waiting for all
    // twelve would then look like a failed link.
    if (!receiveBytes(std::span<uint8_t>(reply.data(), 1), 1.0f)) return std::nullopt;
    if (stopOnRefusal && reply[0] == cmd::N) return reply;
    if (!receiveBytes(std::span<uint8_t>(reply.data() + 1, reply.size() - 1), 1.0f)) return std::nullopt;
    return reply;
}

TrimmerValues valuesOf(const TrimmerReply& reply) {
    TrimmerValues v{};
    // Group k starts at byte 3 * k with its marker, which is not checked here. Value 2 therefore
    // comes from bytes 7 and 8.
    for (std::size_t k = 0; k < 4; ++k) v[k] = reply[3 * k + 1] + 256 * reply[3 * k + 2];
    return v;
}

enum class Step { Done, Refused, LinkFailed };

// The present trimmer values after an automatic adjustment; Refused after ten
// refusals, LinkFailed at the first reply that does not come.
Step requestAdjustment(TrimmerValues& values) {
    for (int16_t attempt = 1; attempt <= kMaxRounds; ++attempt) {
        sendCommand({cmd::T, cmd::A, cmd::k10, cmd::k20});
        const auto reply = readTrimmerReply(true);
        // Silence is not retried; only an 'N' leads to another attempt.
        if (!reply) return Step::LinkFailed;
        if ((*reply)[0] != cmd::N) {
            values = valuesOf(*reply);
            return Step::Done;
        }
        DMTGlobal::debugTrace("TA refused, attempt " + std::to_string(attempt));
    }
    DMTGlobal::debugTrace("Maxiter TA");
    return Step::Refused;
}

// Measures a channel until two results in a row agree, starting from its present
// value; Refused after ten results that differ from the one before.
Step settleChannel(int16_t channel, int16_t gain1, int16_t gain2, int32_t& value) {
    // The value passed in counts as the previous result, so one measurement can be enough.
    // Starting from 11000 and measuring 11004 twice, the second round finds agreement. The latest
    // result stays in value even when the rounds run out.
    for (int16_t round = 0; round < kMaxRounds; ++round) {
        const int32_t measured = measureTrimmerChannel(channel, gain1, gain2);
        if (measured < 0) return Step::LinkFailed;
        const bool same = measured == value;
        value = measured;
        if (same) return Step::Done;
    }
    return Step::Refused;
}

void tellLinkFailed() {
    DMTGlobal::debugTrace("Trimmer calibration: the link failed");
    Strings::msgBoxString(kMsgLinkFailed, Prompt::Exclamation);
}
}  // namespace

bool readReceiverLevels(int16_t gain1, int16_t gain2, int16_t third, float& out1, float& out2) {
    sendCommand({cmd::T, cmd::T, static_cast<uint8_t>(gain1), static_cast<uint8_t>(gain2),
                 static_cast<uint8_t>(third)});
    std::array<uint8_t, 6> reply{};
    if (!receiveBytes(reply, 1.0f)) return false;
    // The groups are marked with the characters '1' and '2', not the numbers. On a wrong marker or
    // a missing byte the outputs keep their old contents.
    if (reply[0] != '1' || reply[3] != '2') return false;
    // 512 is the zero point and four counts make one unit: bytes 100 and 2 give 612, hence (612 -
    // 512) / 4 = 25.
    out1 = static_cast<float>(reply[1] + 256 * reply[2] - 512) / 4.0f;
    out2 = static_cast<float>(reply[4] + 256 * reply[5] - 512) / 4.0f;
    return true;
}

int32_t measureTrimmerChannel(int16_t channel, int16_t gain1, int16_t gain2) {
    for (int16_t attempt = 1; attempt <= 20; ++attempt) {
        sendCommand({cmd::T, cmd::G, static_cast<uint8_t>(channel), static_cast<uint8_t>(gain1),
                     static_cast<uint8_t>(gain2), 200, cmd::k20});
        const uint8_t marker = receiveByte(1.0f);
        // A missing byte ends the measurement with -1, which settleChannel takes for a failed
        // link; a wrong marker is traced and tried again.
        if (!lastExchangeOk()) return -1;
        if (marker == cmd::R) {
            std::array<uint8_t, 2> value{};
            if (!receiveBytes(value, 1.0f)) return -1;
            return value[0] + 256 * value[1];
        }
        DMTGlobal::debugTrace("TG reply " + std::to_string(marker) + ", attempt " + std::to_string(attempt) +
                              ", channel " + std::to_string(channel));
    }
    // Tells that the link did answer, but with no 'R' in twenty attempts. As it is not negative,
    // settleChannel treats it as a measured value.
    return 0;
}

void calibrateTrimmers2(int16_t gain1, int16_t gain2) {
    TrimmerValues t{};
    // Each stage runs only while step is Done, so the first failure falls through to the checks at
    // the end. The values t[0] and t[1] stay as the adjustment gave them; t[2] and t[3] are
    // refined by channels 1 and 2.
    Step step = requestAdjustment(t);
    if (step == Step::Done) {
        step = settleChannel(1, gain1, gain2, t[2]);
        if (step == Step::Refused) DMTGlobal::debugTrace("Maxiter TA, G1, G2");
    }
    if (step == Step::Done) {
        step = settleChannel(2, gain1, gain2, t[3]);
        if (step == Step::Refused) DMTGlobal::debugTrace("Maxiter TA, G2, G1");
    }
    if (step == Step::LinkFailed) return tellLinkFailed();
    if (step != Step::Done) return;
    if (!writeTrimmers(t)) DMTGlobal::debugTrace("unable to program trimmers in memory");
}

// The result tells where calibration stopped: 1 for the adjustment, 5 and 7 for the two channels,
// 10 to 13 for the value out of range, 20 for a failed write and 0 for success. A link failure in
// the first three stages shows a message and has its own code.
int16_t calibrateTrimmers() {
    TrimmerValues t{};
    const auto failed = [](Step step, int16_t code) {
        if (step != Step::LinkFailed) return code;
        tellLinkFailed();
        return kTrimmersLinkFailed;
    };
    if (const Step s = requestAdjustment(t); s != Step::Done) return failed(s, 1);
    if (const Step s = settleChannel(1, 7, 7, t[2]); s != Step::Done) return failed(s, 5);
    if (const Step s = settleChannel(2, 6, 7, t[3]); s != Step::Done) return failed(s, 7);
    // Checked before anything is written, so a set with one value out of range leaves the stored
    // trimmers alone. A channel that settled on 0 is caught here; for t[2] the code is 12.
    for (std::size_t k = 0; k < 4; ++k) {
        if (t[k] < kLowestTrimmer || t[k] > kHighestTrimmer) return static_cast<int16_t>(10 + k);
    }
    return writeTrimmers(t) ? 0 : 20;
}

bool writeTrimmers(const TrimmerValues& v) {
    sendCommand({cmd::W, cmd::T, low(v[0]), high(v[0]), low(v[1]), high(v[1]), low(v[2]), high(v[2]),
                 low(v[3]), high(v[3])});
    return receiveByte(1.0f) == cmd::Y && lastExchangeOk();
}

void readTrimmers() {
    sendCommand({cmd::T, cmd::A, cmd::k0, cmd::k0});
    // Here a leading 'N' does not shorten the reading: all twelve bytes have to come, or the link
    // counts as failed.
    const auto reply = readTrimmerReply(false);
    if (!reply) {
        DMTGlobal::debugTrace("Trimmer values: the link failed");
        Global::prompter().beep();
        return;
    }
    if ((*reply)[0] == cmd::N) {
        DMTGlobal::debugTrace("Error reading Trimmer values");
        Global::prompter().beep();
    }
    const TrimmerValues v = valuesOf(*reply);
    DMTGlobal::debugTrace("Trimmers " + std::to_string(v[0]) + " " + std::to_string(v[1]) + " " +
                          std::to_string(v[2]) + " " + std::to_string(v[3]));
}

void storeTrimmersInFlash() {
    // Old input is dropped before the command, since a leftover byte would be read as its answer.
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
    // Returns without a command or a trace when the sequence cannot begin. The caller learns
    // nothing from this function, so the quick test reads the power byte again to see whether the
    // reset helped.
    if (!beginSequence()) return;
    sendCommand({cmd::R, cmd::E, cmd::S, 3});
    if (receiveByte(500.0f) != cmd::Y || !lastExchangeOk()) {
        DMTGlobal::debugTrace("Unable to reset seismic probe");
        Global::prompter().beep();
    }
}
}  // namespace zelkCOMM
