// Estimates of the DMT test record that the interpretation does not use.
#include <cmath>

#include "dmt/DmtTest.h"

// Id selects the power law of Kd that gives G0, then Vs is the root of G0 over density. With Id 1,
// Kd 1, Ed 10 and gamma 9.81, G0 is 156.86 MPa, rho 1000 and Vs about 396 m/s.
float cls_DmtTEST::vsFromDmt(float Id, float Kd, float Ed, float gamma) {
    if (Id * Kd * Ed == 0) return 0;
    double g0 = 0;  // MPa
    if (Id < 0.6f)
        g0 = Ed * 26.177 * std::pow(static_cast<double>(Kd), -1.0066);
    else if (Id < 1.8f)
        g0 = Ed * 15.686 * std::pow(static_cast<double>(Kd), -0.921);
    else
        g0 = Ed * 4.5613 * std::pow(static_cast<double>(Kd), -0.7967);
    const double rho = static_cast<double>(gamma) * 1000 / 9.81;  // kg/m3
    const double vs = 1000 * std::sqrt(g0 / rho);
    // A negative Kd or a zero gamma ends as NaN or infinity here and is returned as 0.
    return std::isfinite(vs) ? static_cast<float>(vs) : 0.0f;
}

double cls_DmtTEST::influenceFactor(double m, double n) {
    const double root = std::sqrt(1 + m * m + n * n);
    const double mn = m * n / root;
    return (mn * (1 / (1 + m * m) + 1 / (1 + n * n)) + std::atan(mn)) / (2 * M_PI);
}

float cls_DmtTEST::influenceStressAt(float z) const {
    if (z == 0) return 0;
    const double d = z;
    const double load = 23.0 * (static_cast<double>(zw_) - ZAbs) - 13.2 * zw_;
    // Subtracting the 50 by 4 rectangle from the 50 by 20 one leaves the strip between them.
    return static_cast<float>(2 * (influenceFactor(50 / d, 20 / d) - influenceFactor(50 / d, 4 / d)) * load);
}
