#pragma once
// The tests' guard: how long a test waits for any one step (a window shown, a
// box asked, a file written, another program's answer) before it gives up. Far
// beyond what any step takes on a machine loaded to several times its cores
// under the sanitizers, and still well inside the time after which a whole
// test is taken as hung, so that a step that never comes fails with its own
// message. Tests without Qt wait with it too.
#include <chrono>

inline constexpr int kGiveUpMs = 120000;
inline constexpr std::chrono::milliseconds kGiveUp{kGiveUpMs};
