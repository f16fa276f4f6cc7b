/*
 * Rounds a value up to a round number for the end of an axis.
 */
#include "dissipation/DissNumbers.h"

#include <charconv>
#include <cmath>

#include "base/Rounding.h"

namespace DissNumbers {
float niceScaleUpFine(float x) {
    if (!(x > 0)) return 1.0f;
    double power = 1.0;
    // 437 has power 100 and mantissa 4.37, so step 5 gives 500.
    if (x > 10 || x < 1) power = std::pow(10.0, std::floor(std::log10(static_cast<double>(x))));
    const double mantissa = x / power;
    for (double step : {1.0, 1.5, 2.0, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0}) {
        if (step >= mantissa) return static_cast<float>(step * power);
    }
    return static_cast<float>(10.0 * power);
}

}  // namespace DissNumbers
