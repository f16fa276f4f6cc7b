#include "base/ProcessorCount.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <thread>

namespace {
// The calling thread pinned to some of its processors for the test's length,
// as `taskset` would start the program.
class PinnedThread {
public:
    explicit PinnedThread(int processors) {
        CPU_ZERO(&saved_);
        if (sched_getaffinity(0, sizeof saved_, &saved_) != 0) return;
        cpu_set_t pinned;
        CPU_ZERO(&pinned);
        for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&pinned) < processors; ++cpu)
            if (CPU_ISSET(cpu, &saved_)) CPU_SET(cpu, &pinned);
        pinned_ = CPU_COUNT(&pinned);
        if (sched_setaffinity(0, sizeof pinned, &pinned) != 0) pinned_ = 0;
    }
    ~PinnedThread() { sched_setaffinity(0, sizeof saved_, &saved_); }
    PinnedThread(const PinnedThread&) = delete;
    PinnedThread& operator=(const PinnedThread&) = delete;
    // The processors it may now run on; 0 when it could not be pinned.
    int processors() const { return pinned_; }

private:
    cpu_set_t saved_;
    int pinned_ = 0;
};

TEST(UsableProcessorCount, IsTheNumberOfProcessorsTheThreadMayRunOn) {
    const unsigned before = Global::usableProcessorCount();
    EXPECT_GE(before, 1u);
    EXPECT_LE(before, std::max(1u, std::thread::hardware_concurrency()));
    for (const int wanted : {2, 1}) {
        PinnedThread pinned(wanted);
        ASSERT_GT(pinned.processors(), 0);
        // A quota of the test's control group may allow fewer still.
        EXPECT_EQ(Global::usableProcessorCount(),
                  std::min(before, static_cast<unsigned>(pinned.processors())))
            << wanted << " processors asked for";
    }
    EXPECT_EQ(Global::usableProcessorCount(), before);
}

TEST(UsableProcessorCount, ACpuLimitAllowsItsShareRoundedUp) {
    const std::pair<const char*, std::optional<unsigned>> cases[] = {
        {"max 100000", std::nullopt}, {"200000 100000", 2u},      {"150000 100000", 2u},
        {"50000 100000", 1u},         {"100000 100000\n", 1u},    {"800000 100000", 8u},
        {"", std::nullopt},           {"0 100000", std::nullopt}, {"100000 0", std::nullopt},
        {"abc 100000", std::nullopt}, {"100000", std::nullopt},
    };
    for (const auto& [text, processors] : cases)
        EXPECT_EQ(Global::processorsOfCpuMax(text), processors) << '"' << text << '"';
}
}  // namespace
