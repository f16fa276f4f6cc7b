#pragma once
// The shared store of one trace and its two numerical derivatives: the
// arrival picking fills it and the trace details window draws from it.
#include <array>
#include <vector>

struct TraceCurve {
    std::vector<float> vT;  // time of each point (us)
    std::vector<float> vA;  // value of each point
    float media = 0;        // mean of the trace; 0 for the derivatives
    float maxAbs = 0;       // largest absolute deviation from the mean (drawing scale)
};

namespace DMTGlobal {
// Entry 0 the trace, 1 its first derivative, 2 its second derivative.
extern std::array<TraceCurve, 3> gTraceStats;
}  // namespace DMTGlobal
