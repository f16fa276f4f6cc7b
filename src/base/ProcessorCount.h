#pragma once
// How many processors this process may keep busy: a pool of threads sized by
// the machine's processor count alone would, on a process given fewer of them
// (an affinity mask, a container's CPU quota), only take turns on those it has
// and hold the memory of every thread.
#include <optional>
#include <string>

namespace Global {
// The processors the calling thread may run on (its affinity mask), fewer
// when the CPU quota of the process's control group allows less; at least 1.
unsigned usableProcessorCount();

// The processors a control group's CPU limit allows, rounded up, from the
// text of its "cpu.max" file ("150000 100000": 150 ms of CPU time every
// 100 ms, so 2); none for "max" (no limit) or a text that is not a limit.
std::optional<unsigned> processorsOfCpuMax(const std::string& cpuMax);
}  // namespace Global
