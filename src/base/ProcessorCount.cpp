#include "base/ProcessorCount.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace Global {
namespace {
#ifdef __linux__
// The processors of the calling thread's affinity mask; none when it cannot
// be read.
std::optional<unsigned> affinityCount() {
    // A mask as large as the kernel's: doubled until it is taken.
    for (int size = 1024; size <= (1 << 20); size *= 2) {
        cpu_set_t* set = CPU_ALLOC(size);
        if (!set) return std::nullopt;
        const size_t bytes = CPU_ALLOC_SIZE(size);
        CPU_ZERO_S(bytes, set);
        if (sched_getaffinity(0, bytes, set) == 0) {
            const int count = CPU_COUNT_S(bytes, set);
            CPU_FREE(set);
            return count > 0 ? std::optional<unsigned>(static_cast<unsigned>(count)) : std::nullopt;
        }
        CPU_FREE(set);
        if (errno != EINVAL) return std::nullopt;
    }
    return std::nullopt;
}

// The smallest CPU limit of the process's control group (version 2) and of
// the groups above it; none without one.
std::optional<unsigned> quotaCount() {
    std::ifstream groups("/proc/self/cgroup");
    std::string line, path;
    while (std::getline(groups, line)) {
        if (line.rfind("0::", 0) == 0) path = line.substr(3);
    }
    if (path.empty()) return std::nullopt;
    // The group's own limit and those of the groups above it all apply.
    std::filesystem::path group = "/sys/fs/cgroup";
    std::optional<unsigned> least;
    const auto readLimit = [&] {
        std::ifstream file(group / "cpu.max");
        std::string limit;
        if (!file || !std::getline(file, limit)) return;
        if (const auto n = processorsOfCpuMax(limit)) least = least ? std::min(*least, *n) : *n;
    };
    readLimit();
    for (const auto& part : std::filesystem::path(path).relative_path()) {
        if (part.empty()) continue;
        group /= part;
        readLimit();
    }
    return least;
}
#endif
}  // namespace

std::optional<unsigned> processorsOfCpuMax(const std::string& cpuMax) {
    const size_t blank = cpuMax.find(' ');
    if (blank == std::string::npos) return std::nullopt;
    unsigned long long quota = 0, period = 0;
    const char* text = cpuMax.data();
    const auto q = std::from_chars(text, text + blank, quota);
    const size_t periodStart = blank + 1;
    size_t periodEnd = periodStart;
    while (periodEnd < cpuMax.size() && cpuMax[periodEnd] >= '0' && cpuMax[periodEnd] <= '9') ++periodEnd;
    const auto p = std::from_chars(text + periodStart, text + periodEnd, period);
    if (q.ec != std::errc() || q.ptr != text + blank || p.ec != std::errc() || period == 0 || quota == 0)
        return std::nullopt;
    const unsigned long long n = (quota + period - 1) / period;
    return static_cast<unsigned>(std::min<unsigned long long>(n, 1u << 20));
}

unsigned usableProcessorCount() {
    unsigned count = std::max(1u, std::thread::hardware_concurrency());
#ifdef __linux__
    if (const auto mask = affinityCount()) count = *mask;
    if (const auto quota = quotaCount()) count = std::min(count, *quota);
#endif
    return std::max(1u, count);
}
}  // namespace Global
