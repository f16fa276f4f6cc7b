#include "acquisition/seismic/StrikeExchange.h"

#include "acquisition/CommandBytes.h"
#include "acquisition/HardwareIdentity.h"
#include "acquisition/Identification.h"
#include "acquisition/InclinometerDetection.h"
#include "acquisition/ProbeRegisters.h"
#include "acquisition/QuickTest.h"
#include "acquisition/ReceiverTrimmers.h"
#include "acquisition/SeismicRecording.h"
#include "acquisition/SerialLink.h"
#include "acquisition/seismic/SensorCheck.h"
#include "acquisition/seismic/StrikeInclination.h"
#include "base/DateText.h"
#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "seismic/Seismogram.h"

namespace SeismicAcq {
std::function<void(float)> gLogInclinationAtStrike = Inclinometers::acquireInclinationAt;

namespace {
// The strike could not be recorded, with what to check; `detail` follows
// after an empty line.
void tellStrikeFailed(const std::string& detail = {}) {
    const std::string blank = std::string(Global::vbCrLf) + Global::vbCrLf;
    Global::msgBox(Strings::getStringRange("413-417", 2) + (detail.empty() ? "" : blank + detail),
                   Prompt::Exclamation, Strings::getString(101));
}

// The port would not open: the device and the reason follow, as the quick
// test names them.
void tellPortNotOpened() {
    const int16_t port = zelkCOMM::gComm ? zelkCOMM::gComm->portNumber() : 0;
    const std::string reason = QuickTest::portOpenFailure();
    tellStrikeFailed(QuickTest::portHeading(port).text + (reason.empty() ? "" : ": " + reason));
}

// The configuration was refused or not answered: told with the unit's reason.
void tellConfigurationRefused(int16_t answer) {
    if (answer == 1) {
        Strings::msgBoxString(5101, Prompt::Exclamation);
    } else if (answer == 2) {
        Strings::msgBoxString(2009, Prompt::Exclamation);
    } else {
        tellStrikeFailed();
    }
}

// The window of a strike, while it is there.
class StrikeWindow {
public:
    explicit StrikeWindow(const StrikeView& view) : presence_(view.presence()) {}
    bool gone() const { return presence_.expired(); }
    // The strike was called off: the operator aborted it, or the window or the
    // link went. Nothing is told of it.
    bool calledOff() const { return zelkCOMM::gAbortRequested || gone(); }

private:
    std::weak_ptr<const void> presence_;
};

// Waits for the unit's report that the recording is finished: without a limit
// while the operator is asked for the blow (the abort flag ends the wait),
// at most 7 s with the immediate trigger. False once called off.
bool awaitRecording(int triggerType, StrikeView& view, const StrikeWindow& window, uint8_t& reply) {
    // Known before the wait: closing the site under it forgets the unit.
    const bool newGeneration = DMTGlobal::isNewGenerationUnit();
    zelkCOMM::sendByte(zelkCOMM::cmd::S);
    if (triggerType == kTriggerImmediate) {
        reply = zelkCOMM::receiveByte(7.0f);
        return !window.calledOff();
    }
    view.showStrikeWait(triggerType == kTriggerAutomatic);
    reply = zelkCOMM::receiveByte(0);
    if (window.calledOff()) {
        // The newer probe stays armed after an abort until it is reset.
        if (newGeneration) zelkCOMM::resetSeismicProbe();
        return false;
    }
    view.closeStrikeWait();
    return true;
}

// One channel's block and its checksum; false after a time-out (told) or
// once called off.
bool receiveChannel(cls_SEISMOGRAM& s, int channel, bool inverted, StrikeView& view,
                    const StrikeWindow& window, StrikeResult& result) {
    uint8_t sum = 0;
    const int16_t n = s.intN();
    for (int16_t i = 1; i <= n; ++i) {
        const uint8_t b = zelkCOMM::receiveByte(1.0f);
        if (window.gone()) return false;
        if (!zelkCOMM::lastExchangeOk()) {
            view.hideDownload();
            if (!zelkCOMM::gAbortRequested) tellStrikeFailed();
            return false;
        }
        const double value = inverted ? 255.0 - b : b;
        if (channel == 1)
            s.storeG1(value, static_cast<int16_t>(i - 1));
        else
            s.storeG2(value, static_cast<int16_t>(i - 1));
        sum = static_cast<uint8_t>(sum + b);
        view.showDownloadByte(channel, i, b);
        zelkCOMM::pumpEvents();
    }
    const uint8_t checksum = zelkCOMM::receiveByte(1.0f);
    if (window.gone()) return false;
    if (!zelkCOMM::lastExchangeOk()) {
        view.hideDownload();
        if (!zelkCOMM::gAbortRequested) tellStrikeFailed();
        return false;
    }
    if (checksum != sum) {
        result.checksumFailed[static_cast<size_t>(channel - 1)] = true;
        Strings::msgBoxStringReplaced(422, std::to_string(channel), Prompt::OkOnly, Strings::getString(102));
    }
    return true;
}

bool probeLacksPReceivers() {
    if (DMTGlobal::isNewGenerationUnit()) return !zelkCOMM::probeHasPReceivers();
    return !DMTGlobal::probeHasPSensorsLegacy() && DMTGlobal::gProbeHardwareId != 0;
}
}  // namespace

void fillSeismogramHeader(cls_SEISMOGRAM& s, const AcquireSettings& settings, const StrikeHeader& header) {
    s = cls_SEISMOGRAM();
    s.Z(Global::parseNumber(header.depthText) - Global::gGeometry[0]);
    s.Gain(Global::parseNumber(header.gainText));
    // The spacing as it is now: the probe, identified just before when it
    // was unknown, has told its own.
    if (header.wave == "S")
        s.sngDZG = Global::gGeometry[1];
    else if (header.wave == "P")
        s.sngDZG = Global::gGeometry[2];
    s.sngDHammer = Global::parseNumber(header.hammerText);
    s.sngTcamp(Global::parseNumber(settings.samplingText));
    if (DMTGlobal::isNewGenerationUnit())
        s.sngDelayCh2 = s.sngTcamp() >= 190 ? 100.0f : s.sngTcamp() / 2;
    else
        s.sngDelayCh2 = 0;
    s.intN(settings.numSamples);
    s.TrigDelay(static_cast<int16_t>(settings.delay));
    s.strNotes = header.notes;
    s.intTypeTrig = static_cast<int16_t>(settings.triggerType);
    s.intWaveType(settings.waveType);
    s.LoopS(static_cast<int16_t>(settings.shift));
    s.intSensTrig = static_cast<int16_t>(settings.sensitivity);
    s.Data(DMTGlobal::todayText());
    s.strTime = Global::currentTimeText("hh:mm:ss");
    s.intSoftUp = DMTGlobal::gUnitFirmware;
    s.intSoftDown = DMTGlobal::gProbeFirmware;
    s.lngHardUp = static_cast<int16_t>(DMTGlobal::gUnitHardwareId);
    s.lngHardDown = static_cast<int16_t>(DMTGlobal::gProbeHardwareId);
}

bool strikeExchange(cls_SEISMOGRAM& s, const AcquireSettings& settings, StrikeView& view,
                    const StrikeOptions& options, StrikeResult& result) {
    const StrikeWindow window(view);
    result = StrikeResult();
    Set_AcquireSettings(settings);
    const int16_t answer = zelkCOMM::writeSeismicConfig();
    if (window.calledOff()) return false;
    if (answer != 0) {
        tellConfigurationRefused(answer);
        return false;
    }
    zelkCOMM::sleepMs(300);
    if (options.checkSensors && DMTGlobal::isNewGenerationUnit()) {
        const SensorCheckResult check = checkAdjustTaraturaSensori2(settings.gainIndex);
        if (window.calledOff()) return false;
        if (check.end == SensorCheckEnd::NoMeasurement)
            Strings::msgBoxString(466, Prompt::Exclamation, Strings::getString(102));
    }
    const int trigger = settings.triggerType;
    if (trigger >= kTriggerAutomatic && trigger <= kTriggerImmediate) {
        uint8_t reply = 0;
        if (!awaitRecording(trigger, view, window, reply)) return false;
        if (reply != zelkCOMM::cmd::F || !zelkCOMM::lastExchangeOk()) {
            tellStrikeFailed();
            return false;
        }
    }
    zelkCOMM::sendByte(zelkCOMM::cmd::D);
    view.openDownload(settings.numSamples);
    zelkCOMM::pumpEvents();
    const bool invert2 = options.invertReversedProbe && DMTGlobal::gProbeHardwareId == kReversedChannel2Probe;
    if (!receiveChannel(s, 1, false, view, window, result)) return false;
    if (!receiveChannel(s, 2, invert2, view, window, result)) return false;
    view.closeDownload();
    zelkCOMM::pumpEvents();
    return !window.gone();
}

bool acquireStrike(cls_SEISMOGRAM& s, const AcquireSettings& settings, const StrikeHeader& header,
                   StrikeView& view, const StrikeOptions& options, StrikeResult& result) {
    const StrikeWindow window(view);
    result = StrikeResult();
    if (!zelkCOMM::openPort()) {
        tellPortNotOpened();
        return false;
    }
    zelkCOMM::identifyIfUnknown();
    const bool lacksPReceivers = header.wave == "P" && probeLacksPReceivers();
    if (window.gone()) return false;
    if (lacksPReceivers) {
        Strings::msgBoxString(2041, Prompt::OkOnly);
        return false;
    }
    fillSeismogramHeader(s, settings, header);
    if (!strikeExchange(s, settings, view, options, result)) return false;
    s.setDefaultElabParameters();
    s.calcMeansAndVoltage();
    const bool noise = s.intTypeTrig == kTriggerImmediate;
    if (!noise) {
        if (options.evaluateVelocity)
            s.evalV();
        else
            s.filterSeismogramManager();
    }
    const float depth = s.Z();
    view.plotStrike();
    if (DMTGlobal::gInclinometerSeen && gLogInclinationAtStrike) gLogInclinationAtStrike(depth);
    return true;
}

std::string checksumNote(const StrikeResult& result) {
    std::string channels;
    for (size_t c = 0; c < 2; ++c) {
        if (!result.checksumFailed[c]) continue;
        if (!channels.empty()) channels += ", ";
        channels += std::to_string(c + 1);
    }
    if (channels.empty()) return {};
    return "[" + Strings::getStringReplaced(465, channels) + "]";
}
}  // namespace SeismicAcq
