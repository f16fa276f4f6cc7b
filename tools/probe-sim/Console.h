#pragma once
// What the operator does at the simulated sounding, typed into the simulator
// while it runs, one command a line:
//   blow        strikes the hammer (a recording waiting for it finishes)
//   depth M     the blade is pushed to M metres
//   vs V, vp V  the ground's shear and compression velocities (m/s)
//   silence S   the unit sends nothing for S seconds, then goes on
//   start       the operator starts working the line: a script waiting for
//               it (--no-auto-start) plays from now on
#include <string>

#include "ProbeModel.h"

namespace probesim {
// Carries out one line at time now (s); the text to print back, which starts
// with "?" for a line that is no command.
std::string consoleCommand(ProbeModel& unit, const std::string& line, double now);
}  // namespace probesim
