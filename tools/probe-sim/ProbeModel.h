#pragma once
// A model of the acquisition unit with its probe, as the serial link sees them:
// it takes the bytes the program sends, recognises the commands of the unit's
// protocol and queues the replies, streams pressure samples, records and sends
// synthetic seismic traces, and can be told to misbehave (faults) the way a
// real line and unit do. Time is given by the caller, so the same model runs
// on a virtual clock in the tests and on the machine's clock behind a
// pseudo-terminal.
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "PressureScript.h"
#include "SeismicBlow.h"

namespace probesim {

enum class Mode { Idle, PressureStream, Recording, Download };

enum class Fault {
    Silence,          // no reply at all
    Refuse,           // 'N' (the configuration also sends its error byte, `value`)
    WrongMarker,      // the first reply byte is not the expected marker
    BadChecksum,      // download: the checksum of channel `value` (0 = both) is wrong
    StrayBytes,       // `value` stray bytes before the reply
    DropMidTransfer,  // the link goes dead after `value` bytes of the reply
};

// A fault applied to the replies of one command ("" = every command), for a
// number of replies (-1 = for good), after letting a number of replies pass.
struct FaultRule {
    Fault fault;
    std::string command;
    int32_t value = 0;
    int32_t times = -1;
    int32_t after = 0;
};

// One command as the unit received it: its name ("RHD", "W0", "ESC"...) and bytes.
struct ReceivedCommand {
    std::string name;
    std::vector<uint8_t> bytes;
};

class ProbeModel {
public:
    // The two hardware generations with plausible identities.
    static ProbeModel newerGeneration();
    static ProbeModel olderGeneration();

    // Identity.
    int16_t unitFirmware = 31;
    int32_t unitId = 2031;
    int16_t probeFirmware = 14;
    int32_t probeId = 10234;
    bool probeConnected = true;
    bool unitReady = true;

    // Line, power and current bytes of the checks.
    uint8_t lineValue = 35;
    uint8_t powerByte = 120;
    uint8_t currentByte = 120;  // 12.0 mA: a probe on the line
    // The seismic part of the probe has hung: it reports no power until it is reset.
    bool seismicProbeHung = false;

    // Probe memory registers (10 receiver configuration, 11-14 distances in mm).
    std::array<uint8_t, 256> registers{};
    void setReceiverDistances(int16_t configuration, int32_t sMillimetres, int32_t pMillimetres);

    // Inclinometer: present attitude and stored zero (X, Y, Z axis values).
    std::array<int16_t, 3> attitude = {0, 0, 16000};
    std::array<int16_t, 3> zeroAttitude = {0, 0, 16000};
    // Seconds the probe takes to take its attitude as its zero before it answers.
    double zeroSeconds = 0;

    // Trimmers: the four values, what 'T','G' measures per channel (a queue of
    // results, then the steady value), and the raw receiver levels of 'T','T'.
    std::array<int32_t, 4> trimmers = {11000, 11000, 10800, 10900};
    std::array<std::deque<int32_t>, 2> measuredTrimmers;
    std::array<int32_t, 2> steadyTrimmers = {10800, 10900};
    std::array<int32_t, 2> receiverLevels = {512, 520};
    // Levels 'T','T' reports before it settles on receiverLevels, one pair per request.
    std::deque<std::array<int32_t, 2>> levelReplies;
    bool trimmersInFlash = false;
    int32_t trimmerRefusals = 0;  // 'T','A' answered 'N' this many more times

    // Live pressure in bar and the membrane contact; one sample every samplePeriod s.
    float pressureBar = 1.25f;
    bool contact = false;
    double samplePeriod = 0.05;
    // What the operator does with the control line while the unit streams; its
    // time runs from the first stream start after it is set. Without a script
    // the stream shows pressureBar and contact.
    std::optional<PressureScript> script;
    // Plays a script from the next stream start.
    void playScript(PressureScript s) {
        script = std::move(s);
        scriptStart_.reset();
    }
    // A script waits for the operator instead (startScript), the stream
    // showing its first sample until then.
    bool scriptWaitsForStart = false;
    // The operator starts working the line: a script that has not started
    // plays from now on. False when it had started already (or there is none).
    bool startScript(double now);
    // The unit's own reading of a line at rest (the program's zero offset
    // takes it away).
    float zeroOffsetBar = 0.896666f;
    // Bytes of the stream (counted from 0 since the unit was made) that are
    // lost on the line.
    std::set<int64_t> droppedStreamBytes;
    int64_t streamBytesSent() const { return streamBytes_; }
    // The unit keeps streaming after ESC (a unit that does not obey, or the older generation).
    bool ignoresEsc = false;

    // Recording: seconds the immediate trigger takes, and for the automatic and
    // external triggers the seconds until a blow is simulated (none: wait for strike()).
    double recordingSeconds = 0.2;
    std::optional<double> autoStrikeAfter;
    // The sounding the blows are recorded in; a sampling time the unit does
    // not know records a fixed pulse, receiver 2 this many samples later.
    SeismicGround ground;
    int32_t receiverDelaySamples = 12;
    // The probe whose receiver 2 is wired the other way round sends its
    // samples mirrored (255 - sample).
    static constexpr int32_t kReversedChannel2Probe = 867;
    std::array<uint8_t, 12> seismicConfig{};
    int32_t configErrorCode = 1;  // error byte of a refused configuration

    bool isNewGeneration() const { return probeId > 9999 || unitFirmware >= 30; }
    Mode mode() const { return mode_; }

    void addFault(FaultRule rule) { faults_.push_back(std::move(rule)); }
    void clearFaults() { faults_.clear(); }
    // The line is back after a drop.
    void restoreLink() { linkDead_ = false; }
    bool linkDead() const { return linkDead_; }

    // A byte from the program arriving at time now (s).
    void receive(uint8_t byte, double now);
    // Bytes sent by the unit up to now, oldest first; take removes them.
    std::size_t pending(double now);
    std::optional<uint8_t> take(double now);
    // Discards what has arrived by now (the program emptied its receive buffer).
    void discardArrived(double now);
    // The operator switches the unit off and on: it stops whatever it was doing.
    void switchOff(double now);
    // The unit falls silent for a while and then goes on as before: the
    // samples of that time are never sent, those before it are.
    void fallSilent(double now, double seconds) {
        produceUntil(now);
        silentUntil_ = now + seconds;
    }
    // A hammer blow: a waiting recording finishes.
    void strike(double now);
    // Bytes that arrive without being asked (noise on the line).
    void injectNoise(const std::vector<uint8_t>& bytes, double now);

    // Every complete command received, in order.
    std::vector<ReceivedCommand> commands;
    // The names of the commands received.
    std::vector<std::string> commandNames() const;

    // The synthetic traces of the last recording (channel 1, channel 2), as
    // the receivers heard them.
    std::vector<uint8_t> trace(int channel) const;
    // The receiver spacing of the configured wave (m), from the probe's registers.
    double receiverSpacing() const;

private:
    struct Timed {
        double at;
        uint8_t byte;
    };
    void execute(const std::string& name, const std::vector<uint8_t>& bytes, double now);
    void reply(const std::string& name, std::vector<uint8_t> bytes, double now);
    void queue(const std::vector<uint8_t>& bytes, double at);
    void produceUntil(double now);
    void queueSample(double at);
    std::vector<uint8_t> downloadBytes(int32_t badChannel) const;
    // The first rule for this command: checksum rules or the others.
    std::optional<FaultRule> takeFault(const std::string& name, bool checksum);
    int32_t blockLength() const { return seismicConfig[10] + 256 * seismicConfig[11]; }

    Mode mode_ = Mode::Idle;
    std::vector<uint8_t> input_;
    std::deque<Timed> output_;
    std::vector<FaultRule> faults_;
    bool linkDead_ = false;
    bool configAccepted_ = false;
    double nextSampleAt_ = 0;
    std::optional<double> scriptStart_;
    int64_t streamBytes_ = 0;
    std::optional<double> recordingEndsAt_;
    double silentUntil_ = 0;
};

}  // namespace probesim
