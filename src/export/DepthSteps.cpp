/*
 * Finds the most frequent spacing in a list of depths and tells whether the other spacings are
 * whole multiples of it. Steps are compared at three decimals, so float noise does not split one
 * spacing into several.
 */
#include "export/DepthSteps.h"

#include "base/Rounding.h"

namespace Tabular {
namespace {
double to3(float v) { return Rounding::toDecimals(static_cast<double>(v), 3); }

void countDepthStep(DepthSteps& s, float step) {
    for (size_t k = 0; k < s.values.size(); ++k) {
        if (to3(s.values[k]) == to3(step)) {
            ++s.counts[k];
            return;
        }
    }
    s.values.push_back(step);
    s.counts.push_back(1);
}
}  // namespace

bool isMultiple(float bigger, float smaller) {
    // The negated test also turns away NaN, besides zero and negative steps.
    if (!(smaller > 0)) return false;
    const double ratio = static_cast<double>(bigger / smaller);
    // A ratio of 3.0002 rounds to 3 both ways and passes; 2.5 against 2 fails.
    return Rounding::toDecimals(ratio, 3) == Rounding::halfEven(ratio);
}

DepthSteps checkDepthSteps(const std::vector<float>& depths) {
    DepthSteps s;
    if (depths.size() < 2) return s;
    s.values.push_back(depths[1] - depths[0]);
    s.counts.push_back(1);
    for (size_t i = 1; i + 1 < depths.size(); ++i) countDepthStep(s, depths[i + 1] - depths[i]);

    int total = 0;
    for (int16_t c : s.counts) total += c;
    for (int16_t c : s.counts) s.shares.push_back(static_cast<float>(c) / static_cast<float>(total) * 100.0f);
    size_t best = 0;
    for (size_t k = 1; k < s.shares.size(); ++k) {
        // On a tie the step met first wins.
        if (s.shares[k] > s.shares[best]) best = k;
    }
    s.typicalStep = s.values[best];
    // A typical step of 0 comes from repeated depths: there is no step to
    // measure gaps by.
    if (!(s.typicalStep > 0)) return s;
    for (size_t k = 0; k < s.values.size(); ++k) {
        if (k != best && !isMultiple(s.values[k], s.typicalStep)) return s;
    }
    s.regular = true;
    return s;
}

// With a typical step of 0.2, a gap of 0.4 counts and 0.39 does not.
bool isMissingDepth(float gap, float typicalStep) { return to3(gap) >= to3(2.0f * typicalStep); }
}  // namespace Tabular
