#pragma once
// Readings whose interpretation is known by hand.
#include <array>
#include <cmath>
#include <vector>

#include "dissipation/cls_DissTEST.h"

namespace DissTestData {
// Readings lying on log10 T = c0 + c1 x + c2 x^2 + c3 x^3, x = A / 100, for the
// A readings given.
inline cls_DissTEST onCubic(const std::array<double, 4>& c, const std::vector<int16_t>& readings) {
    cls_DissTEST test;
    std::vector<float> times;
    for (int16_t a : readings) {
        const double x = a / 100.0;
        times.push_back(
            static_cast<float>(std::pow(10.0, c[0] + c[1] * x + c[2] * x * x + c[3] * x * x * x)));
    }
    test.setDissData(times, readings);
    return test;
}

// log10 T = yf - 2 u - 0.5 u^3 with u = x - 4: one inflection at A = 400 kPa,
// where T = 10^yf, slope -2 there, falling everywhere (b^2 - 4ac = -12).
inline std::array<double, 4> cubicWithFlexAt(double yf) { return {40 + yf, -26, 6, -0.5}; }

// A readings from 5 to 3 bar, 0.2 bar apart.
inline const std::vector<int16_t> kFiveToThreeBar = {500, 480, 460, 440, 420, 400, 380, 360, 340, 320, 300};
}  // namespace DissTestData
