#pragma once
// One half-wave of a centred trace: a run of samples of one sign. The time
// window looks for the useful wave among them, and the arrival picking takes
// the first strong negative one as its search window.
#include <cstdint>
#include <string>
#include <vector>

class cls_Semionda {
public:
    float max = 0;       // largest absolute value in the run (ADC counts)
    int16_t iMax = 0;    // index of that value; 0 while none exceeded 0
    int16_t iStart = 0;  // first sample index
    int16_t iEnd = 0;    // last sample index
    double energy = 0;   // sum of the values of the run (see the builders for its sign)
    int16_t sign = 0;    // 1 positive, -1 negative, 0 a run exactly at the mean

    int16_t deltaI() const { return static_cast<int16_t>(iEnd - iStart); }
    bool isPositive() const { return sign == 1; }
    bool isNegative() const { return sign == -1; }
};

namespace Seismic {
// The table of a half-wave list written for inspection: a heading, then one
// line per half-wave with its position from 1, start and end in ms from the
// first sample (sampling interval tcamp in us), peak, energy and sign; every
// line ends with CR LF.
std::string halfWaveTableText(const std::vector<cls_Semionda>& list, float tcamp);
}  // namespace Seismic
