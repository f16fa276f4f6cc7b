#pragma once
// The "nice" upper end of the A axis of a dissipation graph.
#include <cstdint>
#include <optional>
#include <string>

namespace DissNumbers {
// x raised to the first of 1, 1.5, 2, 3, 4, 5, 6, 8, 10 times its power of ten
// not below x; x <= 0 gives 1.
float niceScaleUpFine(float x);
}  // namespace DissNumbers
