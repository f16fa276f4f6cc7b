/*
 * Simulates the measuring unit and its probe as a byte device on a clock that the caller supplies.
 * Bytes given to receive() gather until they form a command; execute() then changes the state and
 * queues a reply, which passes through the fault rules first. Queued bytes carry the time they
 * fall due, and take() releases them from then on. The calls that move time forward run
 * produceUntil(), which adds what happened in between: stream samples and the end of a recording.
 * Times passed in should therefore not go backwards.
 */
#include "ProbeModel.h"

#include <algorithm>
#include <cmath>

namespace probesim {
namespace {
constexpr uint8_t kEsc = 27;
// Zero pairs sent when the signal is lost.
constexpr int kNoSignalPairs = 6;

// A command is its fixed prefix followed by exactly `params` bytes of any value, so a parameter is
// never mistaken for a new command.
struct Pattern {
    const char* name;
    std::vector<uint8_t> prefix;
    std::size_t params;
};

std::vector<uint8_t> letters(const char* text) {
    std::vector<uint8_t> out;
    for (const char* c = text; *c; ++c) out.push_back(static_cast<uint8_t>(*c));
    return out;
}

// No prefix here is the beginning of another, so the order does not matter. A prefix that began a
// longer one could run before the longer one had arrived. W0 is spelled out because its second
// byte is zero, where letters() would stop.
const std::vector<Pattern>& patterns() {
    static const std::vector<Pattern> all = {
        {"TU", letters("TU"), 0},   {"RVU", letters("RVU"), 0}, {"RVD", letters("RVD"), 0},
        {"RHU", letters("RHU"), 0}, {"RHD", letters("RHD"), 0}, {"WHU", letters("WHU"), 2},
        {"WHD", letters("WHD"), 2}, {"RS", letters("RS"), 0},   {"P", letters("P"), 1},
        {"B", letters("B"), 1},     {"ESC", {kEsc}, 0},         {"TD", letters("TD"), 0},
        {"TB", letters("TB"), 0},   {"TL", letters("TL"), 0},   {"RI", letters("RI"), 0},
        {"TC", letters("TC"), 1},   {"TV", letters("TV"), 1},   {"MR", letters("MR"), 1},
        {"MW", letters("MW"), 2},   {"IWZ", letters("IWZ"), 1}, {"IRZ", letters("IRZ"), 0},
        {"IRS", letters("IRS"), 0}, {"IM", letters("IM"), 1},   {"W0", {'W', 0}, 12},
        {"S", letters("S"), 0},     {"D", letters("D"), 0},     {"RES", letters("RES"), 1},
        {"TA", letters("TA"), 2},   {"TG", letters("TG"), 5},   {"TT", letters("TT"), 3},
        {"WT", letters("WT"), 8},   {"WFT", letters("WFT"), 0},
    };
    return all;
}

// Commands that reach the probe below the unit: unanswered without a probe.
bool needsProbe(const std::string& name) {
    // TD is left out on purpose: it reports whether a probe is there, so it must answer N without
    // one.
    static const std::vector<std::string> probe = {"RVD", "RHD", "WHD", "TB", "MR", "MW", "IWZ", "IRZ",
                                                   "IRS", "IM",  "TA",  "TG", "TT", "WT", "WFT", "RES"};
    return std::find(probe.begin(), probe.end(), name) != probe.end();
}

// Low byte first, cut to 16 bits; a negative value goes out in two's complement, so -2 becomes FE
// FF.
void addWord(std::vector<uint8_t>& out, int32_t value) {
    const auto v = static_cast<uint32_t>(value) & 0xFFFFu;
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// The inverse of addWord for unsigned values: bytes 156 and 1 give 412. The caller must make sure
// that at + 1 lies inside the command.
int32_t word(const std::vector<uint8_t>& bytes, std::size_t at) { return bytes[at] + 256 * bytes[at + 1]; }

std::vector<uint8_t> axes(const std::array<int16_t, 3>& a) {
    std::vector<uint8_t> out;
    const char markers[3] = {'X', 'Y', 'Z'};
    for (std::size_t i = 0; i < 3; ++i) {
        out.push_back(static_cast<uint8_t>(markers[i]));
        addWord(out, a[i]);
    }
    return out;
}

// A count of an older probe: 127 vertical, the sine of the inclination over
// the probe's own scale divisor.
uint8_t inclination(double along, double vertical, double divisor) {
    // Avoids a division by zero. For example, equal along and vertical parts with divisor 102 give
    // 0.7071 * 102 + 127, rounded to 199; with divisor 204 the result passes 255 and is clamped.
    if (vertical == 0) vertical = 1;
    return static_cast<uint8_t>(
        std::clamp(std::nearbyint(std::sin(std::atan(along / vertical)) * divisor + 127.0), 0.0, 255.0));
}
}  // namespace

ProbeModel ProbeModel::newerGeneration() {
    ProbeModel m;
    m.setReceiverDistances(3, 510, 620);
    return m;
}

ProbeModel ProbeModel::olderGeneration() {
    ProbeModel m;
    m.unitFirmware = 21;
    m.unitId = 412;
    m.probeFirmware = 9;
    m.probeId = 315;
    m.lineValue = 5;
    m.powerByte = 150;
    // With this set, ESC does not end a pressure stream; it runs until the signal is lost or the
    // unit is switched off.
    m.ignoresEsc = true;
    m.setReceiverDistances(2, 500, 0);
    return m;
}

// Each distance is split low byte first, so 510 mm is stored as 254 and 1. receiverSpacing() puts
// the bytes together again, and an MW command can overwrite them.
void ProbeModel::setReceiverDistances(int16_t configuration, int32_t sMillimetres, int32_t pMillimetres) {
    registers[10] = static_cast<uint8_t>(configuration);
    registers[11] = static_cast<uint8_t>(sMillimetres % 256);
    registers[12] = static_cast<uint8_t>(sMillimetres / 256);
    registers[13] = static_cast<uint8_t>(pMillimetres % 256);
    registers[14] = static_cast<uint8_t>(pMillimetres / 256);
}

std::vector<std::string> ProbeModel::commandNames() const {
    std::vector<std::string> names;
    for (const auto& c : commands) names.push_back(c.name);
    return names;
}

void ProbeModel::receive(uint8_t byte, double now) {
    // Whatever fell due before this byte is produced first, under the mode that held then;
    // otherwise a command could change the mode too early.
    produceUntil(now);
    if (linkDead_) return;
    input_.push_back(byte);
    while (!input_.empty()) {
        bool waiting = false;
        for (const Pattern& p : patterns()) {
            // Only the part received so far is compared, so a lone T keeps every command that
            // starts with T possible.
            const std::size_t head = std::min(input_.size(), p.prefix.size());
            if (!std::equal(p.prefix.begin(), p.prefix.begin() + static_cast<std::ptrdiff_t>(head),
                            input_.begin()))
                continue;
            if (input_.size() < p.prefix.size() + p.params) {
                waiting = true;
                continue;
            }
            // The input is emptied before the command runs, so the next byte starts a new one. The
            // copy still holds the prefix, which is why execute() counts parameter positions from
            // the start of the command.
            const std::vector<uint8_t> bytes = input_;
            input_.clear();
            execute(p.name, bytes, now);
            return;
        }
        // While some command could still be completed, the bytes are kept. After R then T nothing
        // fits, so R is dropped and T stays as a possible start.
        if (waiting) return;
        // No command starts like this: the unit drops the first byte and looks again.
        input_.erase(input_.begin());
    }
}

void ProbeModel::execute(const std::string& name, const std::vector<uint8_t>& bytes, double now) {
    // Logged before the checks below, so commands that the unit ignores also appear in
    // commandNames().
    commands.push_back({name, bytes});
    // While streaming or recording the unit listens only for what ends that mode.
    if (mode_ == Mode::PressureStream) {
        if (name == "ESC" && isNewGeneration() && !ignoresEsc) mode_ = Mode::Idle;
        return;
    }
    if (mode_ == Mode::Recording && name != "RES") return;
    // No reply at all is queued, so the caller sees silence rather than a refusal.
    if (!probeConnected && needsProbe(name)) return;

    const auto Y = std::vector<uint8_t>{'Y'};
    if (name == "TU" || name == "RS") {
        reply(name, name == "RS" && !unitReady ? std::vector<uint8_t>{'N'} : Y, now);
    } else if (name == "RVU" || name == "RVD") {
        reply(name, {'V', static_cast<uint8_t>(name == "RVU" ? unitFirmware : probeFirmware)}, now);
    } else if (name == "RHU" || name == "RHD") {
        std::vector<uint8_t> out = {'H'};
        addWord(out, name == "RHU" ? unitId : probeId);
        reply(name, out, now);
    } else if (name == "WHU" || name == "WHD") {
        (name == "WHU" ? unitId : probeId) = word(bytes, 3);
        reply(name, Y, now);
    } else if (name == "P") {
        // Without a signal the unit refuses to measure.
        const bool signal = !script || !scriptStart_ || script->signalAt(now - *scriptStart_);
        // A script that has not started yet counts as having a signal.
        reply(name, signal ? Y : std::vector<uint8_t>{'N'}, now);
    } else if (name == "B") {
        // B has no reply of its own: the samples are the answer, the first one due at once. A
        // script starts with the first B only; a later B finds it as far on as the time since
        // then.
        mode_ = Mode::PressureStream;
        nextSampleAt_ = now;
        if (script && !scriptStart_ && !scriptWaitsForStart) scriptStart_ = now;
    } else if (name == "TD") {
        reply(name, {static_cast<uint8_t>(probeConnected ? 'Y' : 'N')}, now);
    } else if (name == "TB") {
        reply(name, {static_cast<uint8_t>(seismicProbeHung ? 0 : powerByte)}, now);
    } else if (name == "TL") {
        reply(name, {lineValue}, now);
    } else if (name == "RI") {
        reply(name, {currentByte}, now);
    } else if (name == "TC" || name == "TV") {
        reply(name, Y, now);
    } else if (name == "MR") {
        reply(name, {'M', registers[bytes[2]]}, now);
    } else if (name == "MW") {
        registers[bytes[2]] = bytes[3];
        reply(name, Y, now);
    } else if (name == "IWZ") {
        // The attitude is taken now, though the reply falls due only after zeroSeconds.
        zeroAttitude = attitude;
        reply(name, Y, now + zeroSeconds);
    } else if (name == "IRZ" || name == "IRS") {
        reply(name, axes(name == "IRZ" ? zeroAttitude : attitude), now);
    } else if (name == "IM") {
        // The scale depends on the probe's number: 530 to 579 and 600 upwards use 102, others 204.
        // The reply gives the second axis before the first.
        const double divisor = probeId >= 600 || (probeId >= 530 && probeId <= 579) ? 102.0 : 204.0;
        reply(name,
              {'I', inclination(attitude[1], attitude[2], divisor),
               inclination(attitude[0], attitude[2], divisor)},
              now);
    } else if (name == "W0") {
        // Skips the two prefix bytes; the 12 parameters become the configuration that S, trace()
        // and receiverSpacing() read.
        std::copy(bytes.begin() + 2, bytes.end(), seismicConfig.begin());
        configAccepted_ = true;
        reply(name, Y, now);
    } else if (name == "S") {
        // Without a configuration S is ignored silently. Otherwise nothing is answered yet: the F
        // comes from produceUntil() when the recording ends. An empty recordingEndsAt_ means that
        // it waits for strike().
        if (!configAccepted_) return;
        mode_ = Mode::Recording;
        const bool immediate = seismicConfig[8] == 2;
        if (immediate) {
            recordingEndsAt_ = now + recordingSeconds;
        } else if (autoStrikeAfter) {
            recordingEndsAt_ = now + *autoStrikeAfter;
        } else {
            recordingEndsAt_.reset();
        }
    } else if (name == "D") {
        // -1 leaves both checksums right, 0 spoils both, and 1 or 2 spoils that channel. Negative
        // rule values are raised to 0 so that they cannot read as -1.
        const auto bad = takeFault(name, true);
        reply(name, downloadBytes(bad ? std::max(bad->value, 0) : -1), now);
    } else if (name == "RES") {
        mode_ = Mode::Idle;
        seismicProbeHung = false;
        // Clearing the end time drops the F of a recording that was cut short.
        recordingEndsAt_.reset();
        reply(name, Y, now);
    } else if (name == "TA") {
        if (trimmerRefusals > 0) {
            --trimmerRefusals;
            reply(name, {'N'}, now);
            return;
        }
        std::vector<uint8_t> out;
        for (std::size_t k = 0; k < 4; ++k) {
            out.push_back(static_cast<uint8_t>('A' + k));
            addWord(out, trimmers[k]);
        }
        reply(name, out, now);
    } else if (name == "TG") {
        // Channel 2 uses the second entry, any other number the first. Prepared values are used up
        // in order, then the steady one repeats.
        const std::size_t channel = bytes[2] == 2 ? 1 : 0;
        int32_t value = steadyTrimmers[channel];
        if (!measuredTrimmers[channel].empty()) {
            value = measuredTrimmers[channel].front();
            measuredTrimmers[channel].pop_front();
        }
        std::vector<uint8_t> out = {'R'};
        addWord(out, value);
        reply(name, out, now);
    } else if (name == "TT") {
        std::array<int32_t, 2> levels = receiverLevels;
        if (!levelReplies.empty()) {
            levels = levelReplies.front();
            levelReplies.pop_front();
        }
        std::vector<uint8_t> out = {'1'};
        addWord(out, levels[0]);
        out.push_back('2');
        addWord(out, levels[1]);
        reply(name, out, now);
    } else if (name == "WT") {
        for (std::size_t k = 0; k < 4; ++k) trimmers[k] = word(bytes, 2 + 2 * k);
        reply(name, Y, now);
    } else if (name == "WFT") {
        trimmersInFlash = true;
        reply(name, Y, now);
    }
}

// Returns the first rule that applies to this command, an empty command name matching all.
// `checksum` separates the checksum faults, which D asks for itself, from those that reply()
// applies. With after 2 and times 1, two calls pass, the third is hit and the rule is gone; times
// 0 never runs out.
std::optional<FaultRule> ProbeModel::takeFault(const std::string& name, bool checksum) {
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (!it->command.empty() && it->command != name) continue;
        if ((it->fault == Fault::BadChecksum) != checksum) continue;
        if (it->after > 0) {
            --it->after;
            continue;
        }
        // Copied first, because erasing the rule would leave the iterator invalid.
        FaultRule rule = *it;
        if (it->times > 0 && --it->times == 0) faults_.erase(it);
        return rule;
    }
    return std::nullopt;
}

void ProbeModel::reply(const std::string& name, std::vector<uint8_t> bytes, double now) {
    const auto rule = takeFault(name, false);
    if (rule) {
        switch (rule->fault) {
            case Fault::Silence:
                return;
            case Fault::Refuse:
                bytes = {'N'};
                // A refused W0 answers with two bytes, N and an error code; a rule value of 0
                // selects configErrorCode.
                if (name == "W0")
                    bytes.push_back(static_cast<uint8_t>(rule->value ? rule->value : configErrorCode));
                break;
            case Fault::WrongMarker:
                if (!bytes.empty()) bytes[0] = '?';
                break;
            case Fault::StrayBytes:
                bytes.insert(bytes.begin(), static_cast<std::size_t>(std::max(rule->value, 1)), 0x55);
                break;
            case Fault::DropMidTransfer:
                // Sends at most `value` bytes of the reply. From then on the dead link ignores
                // received bytes and produces no samples or replies.
                bytes.resize(std::min(bytes.size(), static_cast<std::size_t>(std::max(rule->value, 0))));
                queue(bytes, now);
                linkDead_ = true;
                return;
            // takeFault() was asked for the other faults, so this case only completes the switch.
            case Fault::BadChecksum:
                break;
        }
    }
    queue(bytes, now);
}

void ProbeModel::queue(const std::vector<uint8_t>& bytes, double at) {
    for (uint8_t b : bytes) output_.push_back({at, b});
}

void ProbeModel::produceUntil(double now) {
    if (mode_ == Mode::Recording && recordingEndsAt_ && *recordingEndsAt_ <= now) {
        // The F is stamped with the time the recording ended, not with the time of this call.
        const double at = *recordingEndsAt_;
        recordingEndsAt_.reset();
        mode_ = Mode::Idle;
        if (!linkDead_) reply("S", {'F'}, at);
    }
    if (mode_ != Mode::PressureStream || linkDead_) return;
    // After a long pause only the last 10 s are made up: a caller away for 60 s loses the first 50
    // s of samples.
    if (now - nextSampleAt_ > 10.0) nextSampleAt_ = now - 10.0;
    // The mode is tested again each round, because queueSample() ends the stream when the signal
    // is lost. samplePeriod must be above zero or the loop would not end.
    while (mode_ == Mode::PressureStream && nextSampleAt_ <= now) {
        queueSample(nextSampleAt_);
        nextSampleAt_ += samplePeriod;
    }
}

void ProbeModel::queueSample(double at) {
    // Samples in a silent spell are lost, not delayed, and the script's time runs on meanwhile.
    if (at < silentUntil_) return;
    float bar = pressureBar;
    bool on = contact;
    bool signal = true;
    if (script) {
        if (!scriptStart_ && !scriptWaitsForStart) scriptStart_ = at;
        // A script still waiting for its start is read at time 0 again and again, so the line
        // shows its opening state.
        const PressureScript::Sample s = script->sampleAt(scriptStart_ ? at - *scriptStart_ : 0.0);
        bar = s.bar;
        on = s.contact;
        signal = s.signal;
    }
    // Full scale 100 bar in 16 bits, high byte first; the lowest bit is the contact.
    const double scaled = std::nearbyint(static_cast<double>(bar + zeroOffsetBar) / 100.0 * 65536.0);
    auto raw = static_cast<uint32_t>(std::clamp(scaled, 0.0, 65535.0));
    // The contact replaces the lowest bit of the pressure. With no offset, 1 bar gives 655: sent
    // as 02 8F with contact and as 02 8E without.
    raw = on ? (raw | 1u) : (raw & ~1u);
    if (!signal) {
        // The unit tells that it lost the signal with a burst of zero pairs and
        // stops streaming.
        for (int pair = 0; pair < kNoSignalPairs; ++pair) {
            for (int k = 0; k < 2; ++k) {
                if (droppedStreamBytes.count(streamBytes_++) == 0) queue({0}, at);
            }
        }
        mode_ = Mode::Idle;
        return;
    }
    // The count goes up for dropped bytes too, so droppedStreamBytes names positions in the stream
    // as it would have been. One missing byte shifts the pairs that the reader sees after it.
    for (const uint8_t b : {static_cast<uint8_t>(raw >> 8), static_cast<uint8_t>(raw & 0xFF)}) {
        if (droppedStreamBytes.count(streamBytes_++) == 0) queue({b}, at);
    }
}

std::size_t ProbeModel::pending(double now) {
    produceUntil(now);
    return static_cast<std::size_t>(
        std::count_if(output_.begin(), output_.end(), [now](const Timed& t) { return t.at <= now; }));
}

std::optional<uint8_t> ProbeModel::take(double now) {
    produceUntil(now);
    // Bytes leave strictly in queue order, so one at the front that is not yet due holds back
    // those behind it.
    if (output_.empty() || output_.front().at > now) return std::nullopt;
    const uint8_t b = output_.front().byte;
    output_.pop_front();
    return b;
}

bool ProbeModel::startScript(double now) {
    // A script that already runs is not restarted.
    if (!script || scriptStart_) return false;
    // The samples sent so far show the line as it was before.
    produceUntil(now);
    scriptStart_ = now;
    return true;
}

// Replies still to come, such as a delayed IWZ answer, stay queued.
void ProbeModel::discardArrived(double now) {
    produceUntil(now);
    while (!output_.empty() && output_.front().at <= now) output_.pop_front();
}

// Drops the half-received command and all output, even bytes not yet due; registers, configuration
// and script time stay.
void ProbeModel::switchOff(double now) {
    produceUntil(now);
    mode_ = Mode::Idle;
    recordingEndsAt_.reset();
    input_.clear();
    output_.clear();
}

void ProbeModel::strike(double now) {
    // The recording ends at this very moment, so the call below already queues the F and returns
    // to Idle. A recording that has an end time keeps it.
    if (mode_ == Mode::Recording && !recordingEndsAt_) recordingEndsAt_ = now;
    produceUntil(now);
}

// Goes straight to the output, past the fault rules and whatever the mode or link state is.
void ProbeModel::injectNoise(const std::vector<uint8_t>& bytes, double now) { queue(bytes, now); }

// Computed anew for each download from the present ground and configuration; nothing is stored
// when a recording ends.
std::vector<uint8_t> ProbeModel::trace(int channel) const {
    return blowTrace(seismicConfig, channel, ground, receiverSpacing(), isNewGeneration(), receiverDelaySamples);
}

double ProbeModel::receiverSpacing() const {
    const bool p = seismicConfig[9] == 1;
    const int32_t mm = p ? registers[13] + 256 * registers[14] : registers[11] + 256 * registers[12];
    // Metres from millimetres, so 510 gives 0.51; a stored distance of zero falls back to a fixed
    // spacing.
    return mm > 0 ? mm / 1000.0 : (p ? 0.604 : 0.5);
}

std::vector<uint8_t> ProbeModel::downloadBytes(int32_t badChannel) const {
    std::vector<uint8_t> out;
    for (int channel = 1; channel <= 2; ++channel) {
        std::vector<uint8_t> samples = trace(channel);
        // Mirrored before the sum is formed, so the checksum fits the bytes that are sent.
        if (channel == 2 && probeId == kReversedChannel2Probe)
            for (uint8_t& b : samples) b = static_cast<uint8_t>(255 - b);
        uint8_t sum = 0;
        for (uint8_t s : samples) sum = static_cast<uint8_t>(sum + s);
        // The sum is kept modulo 256, so adding one always makes it wrong, even at 255, which
        // wraps to 0.
        if (badChannel == 0 || badChannel == channel) sum = static_cast<uint8_t>(sum + 1);
        out.insert(out.end(), samples.begin(), samples.end());
        out.push_back(sum);
    }
    return out;
}

}  // namespace probesim
