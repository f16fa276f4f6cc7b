/*
 * Turns one typed line into a call or a setting on the probe model and hands back the text to
 * print, empty for a blank line.
 */
#include "Console.h"

#include <cstdlib>
#include <sstream>

namespace probesim {
namespace {
// The whole word must be a number above zero: "5" passes, while "5m", "0" and a missing word fail.
bool positiveNumber(std::istringstream& in, double& value) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return end && *end == '\0' && value > 0;
}
}  // namespace

std::string consoleCommand(ProbeModel& unit, const std::string& line, double now) {
    std::istringstream in(line);
    std::string command;
    if (!(in >> command)) return {};
    double value = 0;
    if (command == "blow") {
        // The mode is read before the strike, because strike() ends a waiting recording and sets
        // the mode back to Idle.
        const bool waiting = unit.mode() == Mode::Recording;
        unit.strike(now);
        return waiting ? "blow" : "blow (nothing was recording)";
    }
    if (command == "depth" && positiveNumber(in, value)) {
        unit.ground.bladeDepth = value;
        return "blade at " + std::to_string(value) + " m";
    }
    if (command == "vs" && positiveNumber(in, value)) {
        unit.ground.velocityS = value;
        return "Vs " + std::to_string(value) + " m/s";
    }
    if (command == "vp" && positiveNumber(in, value)) {
        unit.ground.velocityP = value;
        return "Vp " + std::to_string(value) + " m/s";
    }
    if (command == "silence" && positiveNumber(in, value)) {
        unit.fallSilent(now, value);
        return "silent for " + std::to_string(value) + " s";
    }
    if (command == "start") return unit.startScript(now) ? "start" : "start (nothing was waiting)";
    // A known command with a missing or refused number also ends here, with nothing changed.
    return "? commands: blow | depth M | vs M/S | vp M/S | silence SECONDS | start";
}
}  // namespace probesim
