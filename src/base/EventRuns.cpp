/*
 * Keeps the open runs on one process-wide stack, so they must end in the reverse order of their
 * start.
 */
#include "base/EventRuns.h"

#include <cstddef>
#include <vector>

namespace Global {
namespace {
struct Runs {
    std::vector<uint64_t> open;
    uint64_t last = 0;
};
Runs& runs() {
    static Runs r;
    return r;
}
}  // namespace

EventRun::EventRun() {
    Runs& r = runs();
    // Counting starts at 1, which leaves 0 free to mean no run.
    r.open.push_back(++r.last);
}

EventRun::~EventRun() { runs().open.pop_back(); }

int eventRunDepth() { return static_cast<int>(runs().open.size()); }

uint64_t eventRunAt(int depth) {
    const Runs& r = runs();
    if (depth < 1 || depth > eventRunDepth()) return 0;
    return r.open[static_cast<std::size_t>(depth - 1)];
}
}  // namespace Global
