#pragma once
// Rounding of a number to a nice axis end or tick step, shared by every graph
// of the program (results pages, seismograms, dissipation graphs).
#include <cstdint>
#include <optional>

namespace DMTGlobal {
// x rounded up to m x 10^e with the mantissa m among the routine's steps.
float niceScaleUp1245(float x);   // 1, 2, 4, 5, 10
float niceScaleUp12345(float x);  // 1, 2, 3, 4, 5, 10
float niceScaleUpFine(float x);   // 1, 1.5, 2, 3, 4, 5, 6, 8, 10
// A nice value not above x: the mantissa cut to a whole number, 6 and above made 5.
float niceStepDown(float x);

// True when x / n is a whole number; nothing when n is 0.
std::optional<bool> isMultipleOf(float x, int16_t n);
}  // namespace DMTGlobal
