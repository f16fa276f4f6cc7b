/*
 * Walks the acquisition chain from the serial port to a seismic recording and stops at the first
 * step that fails. runQuickTest finds a port that greets, identifies the unit, switches its lines,
 * checks current and line, then identifies the probe and runs the self test. Later steps depend on
 * earlier ones, so the order matters. Each outcome is built as a DiagPiece and handed through Log
 * to the caller's sink, while the bool results steer the run. Newer and older units take different
 * branches for power, line and receivers.
 */
#include "acquisition/QuickTest.h"

#include <set>

#include "acquisition/HardwareIdentity.h"
#include "acquisition/Identification.h"
#include "acquisition/ProbeChecks.h"
#include "acquisition/ProbeRegisters.h"
#include "acquisition/ReceiverTrimmers.h"
#include "acquisition/SeismicRecording.h"
#include "acquisition/SerialLink.h"
#include "acquisition/UnitAvailability.h"
#include "acquisition/UnitCommands.h"
#include "acquisition/WindowHooks.h"
#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Strings.h"

namespace QuickTest {
// Keeps the number and its text in step, so the entries list names the language texts in the order
// in which they appear. Returning the piece itself allows calls to be chained with add, which puts
// in text that has no entry.
DiagPiece& DiagPiece::entry(int16_t n) {
    entries.push_back(n);
    text += Strings::getString(n);
    return *this;
}

DiagPiece& DiagPiece::add(const std::string& more) {
    text += more;
    return *this;
}

namespace {
constexpr int16_t kOk = 121;
constexpr int16_t kFailed = 160;
constexpr int16_t kClosing = 105;

// The probe's current and power in the units the unit reports them.
constexpr int16_t kCurrentTooLow = 50;    // 5.0 mA
constexpr int16_t kCurrentNoProbe = 180;  // 18.0 mA
// Line values count in steps of 10 Ohm, as the line text multiplies them by 10, so 100 stands for
// 1000 Ohm.
constexpr int16_t kLineTooHigh = 100;

const std::string kNoConnection =
    "Unable to connect to ZELK probe (if present). Possible reasons:\r\n"
    "- if the DMT is present, the membrane must be in the closed position\r\n"
    "- check the correct connections of the ground and pmneumatic DMT cable\r\n"
    "- check the ground clamp connection with the rods";
const std::string kNoCommunication =
    "No communication with ZELK probe.\r\n"
    "The resistance of the line is greater than 800 Ohm\r\n"
    "- check the correct connections of the ground and pmneumatic DMT cable\r\n"
    "- check the ground clamp connection with the rods";

// Writes the pieces of one run.
class Log {
public:
    explicit Log(const DiagLog& sink) : sink_(sink) {}
    // Taken by value, so the line breaks can be set without changing the caller's piece. An empty
    // sink is allowed and drops the piece.
    void piece(DiagPiece p, int16_t breaks) {
        p.breaks = breaks;
        if (sink_) sink_(p);
    }
    void text(const std::string& t, int16_t breaks) { piece(DiagPiece{}.add(t), breaks); }
    void entry(int16_t n, const std::string& after, int16_t breaks) { piece(DiagPiece{}.entry(n).add(after), breaks); }
    // The closing entry of a run that stops on a fault.
    bool stopAfterClosing() {
        // The fixed false lets a failing step write the closing entry and end the run in one
        // return statement.
        entry(kClosing, "", 1);
        return false;
    }

private:
    // Held by reference: the sink has to outlive the Log, which holds here because each Log is
    // local to a function that received the sink as a parameter.
    const DiagLog& sink_;
};

std::string whole(int32_t n) { return std::to_string(n); }

// Gives an empty name when there is no link object; the port scan passes over numbers with an
// empty name.
std::string deviceOf(int16_t number) {
    return zelkCOMM::gComm ? zelkCOMM::gComm->deviceName(number) : std::string();
}

// Switches a line of the unit on, waits, and off again; True when the unit
// acknowledged both.
bool switchLine(Log& log, int16_t heading, bool (*on)(), bool (*off)()) {
    log.entry(heading, " ", 0);
    if (!on()) {
        // An empty piece with one break ends the heading's line, which was written without one.
        // The off command is not sent when on was not acknowledged.
        log.text("", 1);
        return false;
    }
    log.entry(161, "... ", 0);
    zelkCOMM::sleepMs(500);
    if (!off()) return false;
    log.piece(DiagPiece{}.add("...").entry(162), 1);
    return true;
}

// Steps after the unit answered, down to the probe's identity; False when the
// run has ended.
bool probeCurrentAndLine(Log& log) {
    const int16_t current = zelkCOMM::readRIByte();
    log.text("Current to ZELK probe = " + Global::formatNumber(static_cast<float>(current * 0.1), "0.0") + " mA", 1);
    // A missing reply is -1 and falls below the limit too, so it ends the run here just as 4.9 mA,
    // read as 49, would.
    if (current < kCurrentTooLow) {
        log.text(kNoConnection, 1);
        return false;
    }
    // A current of 18.0 mA or more does not end the test at once: the power check is skipped, but
    // the line is still measured and told.
    const bool noProbe = current >= kCurrentNoProbe;
    if (noProbe) {
        log.text("ZELK probe is not connected", 1);
    } else {
        float power = zelkCOMM::readPowerByte();
        // Covers both a power byte of 0 and a reply that did not come (-1). The probe gets one
        // reset and one second reading, and that reading alone decides below.
        if (power <= 0) {
            Global::prompter().beep();
            log.piece(DiagPiece{}.add("SW ").entry(5113), 1);
            zelkCOMM::resetSeismicProbe();
            zelkCOMM::sleepMs(300);
            power = zelkCOMM::readPowerByte();
        }
        // One count is 0.2 V: a byte of 2 gives 0.4 V and fails, a byte of 3 gives 0.6 V and
        // passes.
        if (power * 0.2 <= 0.5) {
            log.text(kNoCommunication, 1);
            return false;
        }
    }
    // A high value is a fault only when a probe is connected. Without one, a value of 120 is
    // simply told as 1200 Ohm.
    const int16_t line = zelkCOMM::readLineValue();
    // A line value that did not come is no resistance: it is told as the
    // value it is and the test ends, instead of a negative resistance.
    if ((line >= kLineTooHigh && !noProbe) || line < 0) {
        log.entry(2007, " = " + whole(line) + " / 255", 1);
        return log.stopAfterClosing();
    }
    log.text("Line resistance = " + whole(line * 10) + " Ohm", 1);
    // With no probe there is nothing further to test, so the run ends here although the line was
    // read.
    return !noProbe;
}

// The line is measured twice: the value in the log comes from the first reading, the verdict from
// a second one inside isLineOk.
bool olderLine(Log& log) {
    log.entry(2007, " = " + whole(zelkCOMM::readLineValue()), 1);
    if (!zelkCOMM::isLineOk()) {
        log.entry(2009, "", 1);
        return log.stopAfterClosing();
    }
    log.entry(2008, "", 1);
    return true;
}

void receivers(Log& log) {
    bool s = false;
    bool p = false;
    if (DMTGlobal::isNewGenerationUnit()) {
        // A failed read gives a negative code, which sets neither flag, so the sensor and distance
        // texts are left out. Code 3 sets both.
        const int16_t code = zelkCOMM::readSensorConfig();
        s = code == 2 || code == 3;
        p = code == 3 || code == 4;
        if (s || p) log.text(std::string("Probe sensors = ") + (s ? "S" : "") + (p ? "P" : ""), 1);
    } else {
        s = true;
        p = DMTGlobal::probeHasPSensorsLegacy();
        log.text(std::string("Probe sensors = ") + (p ? "SP" : "S"), 1);
    }
    // The distances shown come from the settings, not from a fresh read of the probe.
    if (s) log.text("Distance between S-wave sensors = " + Global::localeText(Global::gGeometry[1]) + " m", 1);
    if (p) log.text("Distance between P-wave sensors = " + Global::localeText(Global::gGeometry[2]) + " m", 1);
    DMTGlobal::callEnableInclinometerButton();
    if (DMTGlobal::isNewGenerationUnit()) {
        const float power = zelkCOMM::readPowerByte();
        // Neither 0 nor the -1 of a missing reply is shown as a voltage.
        if (power > 0)
            log.text("Power voltage ZELK probe = " + Global::formatNumber(static_cast<float>(power * 0.2), "0.0") + " V",
                     1);
    }
}

}  // namespace

bool logSelfTestOutcome(int16_t r, const DiagLog& sink) {
    Log log(sink);
    if (r == 0) {
        log.entry(kOk, "", 1);
        log.entry(1833, "", 1);
        return true;
    }
    // The tens digit picks the data block and the units digit the fault. Code 42 is block 2, fault
    // 2, and is told with entry 2013 + 2 = 2015; codes outside 30 to 49 have block 0.
    const int16_t block = r / 10 == 3 ? 1 : r / 10 == 4 ? 2 : 0;
    const int16_t fault = static_cast<int16_t>(r % 10);
    if (r == 10) {
        log.entry(2017, "  (" + whole(zelkCOMM::gLastConfigError) + ")", 1);
    } else if (r == 20) {
        log.entry(2018, "", 1);
    } else if (block > 0 && fault >= 1 && fault <= 3) {
        log.piece(DiagPiece{}.entry(164).add(" " + whole(block) + "   ").entry(static_cast<int16_t>(2013 + fault)), 1);
    } else {
        // Takes the codes no branch above knows, such as 35, whose fault 5 has no entry. The block
        // text is put inside entry 104, so the entries are listed by hand: 104 first, then those
        // of the block.
        DiagPiece blockText;
        if (block > 0) blockText.entry(164).add(" " + whole(block));
        DiagPiece unexpected;
        unexpected.entries = {104};
        unexpected.entries.insert(unexpected.entries.end(), blockText.entries.begin(), blockText.entries.end());
        unexpected.text = Strings::getStringReplaced(104, "2 (" + blockText.text + ")") + Global::vbCrLf;
        log.piece(unexpected, 1);
    }
    return log.stopAfterClosing();
}

DiagPiece portHeading(int16_t port) {
    const std::string device = deviceOf(port);
    // A device is named only when it adds something: "COM3" on port 3 is left out, while a device
    // path is shown in brackets.
    const bool named = !device.empty() && device != "COM" + whole(port);
    return DiagPiece{}.entry(2000).add(" # " + whole(port) + (named ? " (" + device + ")" : ""));
}

std::string portOpenFailure() {
    return zelkCOMM::gComm ? zelkCOMM::gComm->lastError().description : std::string();
}

PortTry testSerialPort(int16_t port, const DiagLog& sink) {
    Log log(sink);
    log.piece(portHeading(port).add(" ...  "), 0);
    // The port number and its settings are put in place before openPort is called.
    zelkCOMM::changePort(port);
    zelkCOMM::setupPort();
    zelkCOMM::pumpEvents();
    zelkCOMM::sleepMs(150);
    zelkCOMM::pumpEvents();
    if (!zelkCOMM::openPort()) {
        // Fetched straight after the failed open, before another call on the link could replace
        // the last error.
        const std::string reason = portOpenFailure();
        log.piece(DiagPiece{}.entry(kFailed).add(reason.empty() ? "" : ": " + reason), 1);
        return PortTry::NotOpened;
    }
    log.entry(kOk, "", 1);
    log.entry(2001, ".. ", 0);
    const bool found = zelkCOMM::greetPort();
    log.entry(found ? kOk : kFailed, "", 1);
    return found ? PortTry::Greeted : PortTry::Silent;
}

bool runQuickTest(const DiagLog& sink) {
    // The test may be started while acquisition waits for the unit below it.
    zelkCOMM::takeOverLink();
    Log log(sink);
    const std::string crlf = Global::vbCrLf;
    log.piece(DiagPiece{}
                  .add(crlf + crlf + kDashLine + crlf)
                  .entry(2002)
                  .add(crlf + kDashLine + crlf),
              0);

    // Remembered so that the link can be set back to it when no unit is found.
    const int16_t startPort = zelkCOMM::gComm ? zelkCOMM::gComm->portNumber() : 1;
    // Each device is tried once: several numbers may name one device (a device
    // named on the command line names itself for every number), and numbers
    // that name no device are left out of the scan.
    std::set<std::string> tried{deviceOf(startPort)};
    bool anyOpened = false;
    const auto tryPort = [&](int16_t n) {
        const PortTry outcome = testSerialPort(n, sink);
        anyOpened = anyOpened || outcome != PortTry::NotOpened;
        return outcome == PortTry::Greeted;
    };
    bool found = tryPort(startPort);
    // The starting port's device is already in the set, so the scan does not try it again. The
    // loop ends with the first port that greets.
    for (int16_t n = 1; !found && n <= DMTGlobal::kHighestComPort; ++n) {
        const std::string device = deviceOf(n);
        if (!device.empty() && tried.insert(device).second) found = tryPort(n);
    }
    if (!found) {
        log.entry(2003, "", 1);
        if (!DMTGlobal::checkComPortRange()) return false;
        zelkCOMM::changePort(startPort);
        // Switching the unit off and on is no help where no port would open:
        // each port has told its own reason.
        if (!anyOpened) return false;
        return log.stopAfterClosing();
    }

    log.entry(2004, "  ", 0);
    // The version is asked for only when the id was read, as the second call is skipped after a
    // failure.
    if (!zelkCOMM::readUnitId() || !zelkCOMM::readUnitVersion()) {
        log.entry(2005, "", 1);
        // Whatever greeted there is no unit: the port the run started from stays the link's.
        zelkCOMM::changePort(startPort);
        return log.stopAfterClosing();
    }
    // Reached only after the id and version were read, so a port where something else greeted is
    // not adopted.
    zelkCOMM::adoptPresentPort();
    log.text("(" + whole(DMTGlobal::gUnitFirmware) + " - " + whole(DMTGlobal::gUnitHardwareId) + ")", 1);
    // Set as soon as the unit is identified, and it stays set when a later step of this run fails.
    DMTGlobal::gDmtAcquisitionAvailable = true;
    DMTGlobal::callShowAcquireDmtButton();

    const bool newer = DMTGlobal::isNewGenerationUnit();
    if (!newer) log.text(zelkCOMM::powerStatusText(), 1);

    // The second line is switched only after the first was acknowledged both on and off.
    if (!switchLine(log, 2006, zelkCOMM::switchLineCOn, zelkCOMM::switchLineCOff) ||
        !switchLine(log, 163, zelkCOMM::switchLineVOn, zelkCOMM::switchLineVOff))
        return log.stopAfterClosing();

    // Units below firmware 24 are not asked whether they are ready and go straight to the line
    // check.
    if (DMTGlobal::gUnitFirmware >= 24) {
        log.entry(2040, "... ", 0);
        if (!zelkCOMM::isUnitReady()) {
            log.entry(kFailed, "", 1);
            log.entry(5101, "", 1);
            return false;
        }
        log.entry(kOk, "", 1);
    }

    // Both branches have already written their own reason, so no further entry is added when they
    // end the run.
    if (newer ? !probeCurrentAndLine(log) : !olderLine(log)) return false;

    log.entry(2010, "... ", 0);
    if (!zelkCOMM::isProbePresent()) {
        log.entry(kFailed, "", 1);
        return log.stopAfterClosing();
    }
    log.entry(kOk, "", 1);

    log.entry(2011, ":  ", 0);
    if (!zelkCOMM::readProbeId() || !zelkCOMM::readProbeVersion()) {
        log.entry(2012, "", 1);
        return log.stopAfterClosing();
    }
    log.text("(" + whole(DMTGlobal::gProbeFirmware) + " - " + whole(DMTGlobal::gProbeHardwareId) + ")", 1);

    // Informs only: nothing in it can end the run, so the self test follows whatever the probe
    // reports about its receivers.
    receivers(log);
    log.entry(2013, "... ", 0);
    return logSelfTestOutcome(zelkCOMM::seismicSelfTest(), sink);
}
}  // namespace QuickTest
