// zelk-probe-sim: the simulated acquisition unit and probe on a pseudo-terminal.
// It prints the device path of the terminal and serves the unit's protocol on
// it until it is stopped, so the program can be run against it:
//     zelk --port "$(zelk-probe-sim --older | head -1)"
// Lines typed into it while it runs act at the sounding (Console.h): "blow",
// "depth M", "vs V", "vp V", "silence S", "start".
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "Console.h"
#include "ProbeModel.h"

namespace {
volatile std::sig_atomic_t gStop = 0;
void onSignal(int) { gStop = 1; }

double secondsNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void usage() {
    std::cerr << "usage: zelk-probe-sim [--older] [--unit-firmware N] [--unit-id N] [--probe-id N]\n"
                 "                      [--probe-firmware N] [--no-probe] [--line N] [--power N]\n"
                 "                      [--pressure BAR] [--strike-after SECONDS] [--no-auto-strike]\n"
                 "                      [--current TENTHS_MA] [--sounding DEPTHS] [--calibration]\n"
                 "                      [--dissipation] [--no-auto-start] [--time-scale FACTOR]\n"
                 "                      [--depth M] [--vs M/S] [--vp M/S]\n"
                 "                      [--fault silence|refuse|marker|checksum|stray|drop[:COMMAND]]\n";
}

bool parseFault(const std::string& text, probesim::FaultRule& rule) {
    const std::string kind = text.substr(0, text.find(':'));
    rule.command = text.find(':') == std::string::npos ? "" : text.substr(text.find(':') + 1);
    if (kind == "silence")
        rule.fault = probesim::Fault::Silence;
    else if (kind == "refuse")
        rule.fault = probesim::Fault::Refuse;
    else if (kind == "marker")
        rule.fault = probesim::Fault::WrongMarker;
    else if (kind == "checksum")
        rule.fault = probesim::Fault::BadChecksum;
    else if (kind == "stray")
        rule.fault = probesim::Fault::StrayBytes, rule.value = 3;
    else if (kind == "drop")
        rule.fault = probesim::Fault::DropMidTransfer, rule.value = 1;
    else
        return false;
    return true;
}

bool readNumber(int argc, char** argv, int& i, double& out) {
    if (i + 1 >= argc) return false;
    char* end = nullptr;
    out = std::strtod(argv[++i], &end);
    return end && *end == '\0';
}
}  // namespace

int main(int argc, char** argv) {
    probesim::ProbeModel unit = probesim::ProbeModel::newerGeneration();
    unit.autoStrikeAfter = 2.0;
    double timeScale = 1.0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        double value = 0;
        if (arg == "--older") {
            const auto strike = unit.autoStrikeAfter;
            unit = probesim::ProbeModel::olderGeneration();
            unit.autoStrikeAfter = strike;
        } else if (arg == "--dissipation") {
            // The blade held at a depth: lift-offs on a doubling time scale.
            unit.playScript(probesim::PressureScript::dissipationTest());
        } else if (arg == "--sounding" && i + 1 < argc) {
            // Depths of a sounding, each pushed, inflated past A and B and
            // vented, readings growing with depth; played again when it ends.
            const int depths = std::atoi(argv[++i]);
            if (depths < 1) return usage(), 2;
            unit.playScript(probesim::PressureScript::sounding(depths).repeat());
        } else if (arg == "--calibration") {
            // Membrane calibrations in free air, one after the other.
            unit.playScript(probesim::PressureScript::calibration(0.15f, 0.35f).repeat());
        } else if (arg == "--no-auto-start") {
            // The operator starts working the line when he types "start".
            unit.scriptWaitsForStart = true;
        } else if (arg == "--no-auto-strike") {
            unit.autoStrikeAfter.reset();
        } else if (arg == "--no-probe") {
            unit.probeConnected = false;
        } else if (arg == "--fault" && i + 1 < argc) {
            probesim::FaultRule rule{probesim::Fault::Silence, ""};
            if (!parseFault(argv[++i], rule)) return usage(), 2;
            unit.addFault(rule);
        } else if (arg.rfind("--", 0) == 0 && readNumber(argc, argv, i, value)) {
            if (arg == "--unit-firmware")
                unit.unitFirmware = static_cast<int16_t>(value);
            else if (arg == "--unit-id")
                unit.unitId = static_cast<int32_t>(value);
            else if (arg == "--probe-id")
                unit.probeId = static_cast<int32_t>(value);
            else if (arg == "--probe-firmware")
                unit.probeFirmware = static_cast<int16_t>(value);
            else if (arg == "--line")
                unit.lineValue = static_cast<uint8_t>(value);
            else if (arg == "--power")
                unit.powerByte = static_cast<uint8_t>(value);
            else if (arg == "--current")
                unit.currentByte = static_cast<uint8_t>(value);  // tenths of mA
            else if (arg == "--pressure")
                unit.pressureBar = static_cast<float>(value);
            else if (arg == "--strike-after")
                unit.autoStrikeAfter = value;
            else if (arg == "--time-scale" && value > 0)
                timeScale = value;  // the unit's time runs this many times faster
            else if (arg == "--depth")
                unit.ground.bladeDepth = value;
            else if (arg == "--vs")
                unit.ground.velocityS = value;
            else if (arg == "--vp")
                unit.ground.velocityP = value;
            else
                return usage(), 2;
        } else {
            return usage(), 2;
        }
    }

    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        std::perror("zelk-probe-sim: pseudo-terminal");
        return 1;
    }
    const char* name = ptsname(master);
    if (!name) {
        std::perror("zelk-probe-sim: ptsname");
        return 1;
    }
    const std::string path = name;
    // Holding the terminal's own side open keeps the line up between the
    // program's opens; raw mode so that no byte is taken as a line control.
    const int slave = open(path.c_str(), O_RDWR | O_NOCTTY);
    if (slave >= 0) {
        termios raw{};
        if (tcgetattr(slave, &raw) == 0) {
            cfmakeraw(&raw);
            tcsetattr(slave, TCSANOW, &raw);
        }
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::cout << path << std::endl;

    const double start = secondsNow();
    bool stdinOpen = true;
    std::string typed;
    std::vector<uint8_t> out;
    while (!gStop) {
        pollfd fds[2] = {{master, POLLIN, 0}, {stdinOpen ? STDIN_FILENO : -1, POLLIN, 0}};
        const int ready = poll(fds, 2, 2);
        const double now = (secondsNow() - start) * timeScale;
        pollfd& fd = fds[0];
        if (ready > 0 && (fd.revents & POLLIN)) {
            uint8_t buffer[256];
            const ssize_t n = read(master, buffer, sizeof buffer);
            for (ssize_t k = 0; k < n; ++k) unit.receive(buffer[k], now);
        }
        // Typed after the unit's bytes: a blow that came with the start
        // command finds the recording started.
        if (ready > 0 && (fds[1].revents & (POLLIN | POLLHUP))) {
            char buffer[256];
            const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) stdinOpen = false;
            for (ssize_t k = 0; k < n; ++k) {
                if (buffer[k] != '\n') {
                    typed += buffer[k];
                    continue;
                }
                const std::string answer = probesim::consoleCommand(unit, typed, now);
                if (!answer.empty()) std::cerr << answer << std::endl;
                typed.clear();
            }
        }
        out.clear();
        while (auto b = unit.take(now)) out.push_back(*b);
        std::size_t sent = 0;
        while (sent < out.size()) {
            const ssize_t n = write(master, out.data() + sent, out.size() - sent);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
    }
    if (slave >= 0) close(slave);
    close(master);
    return 0;
}
