/*
 * Derives the selectable gains from one base value in gGeometry, and writes changed receiver
 * distances to memory and settings together.
 */
#include "base/SeismicSetup.h"

#include <cmath>

#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Rounding.h"
#include "base/Settings.h"

namespace Global {
namespace {
void saveDistance(size_t element, const char* key, float d) {
    // The stored text has at most three decimals, so a difference of half the last one is treated
    // as no change.
    if (std::fabs(d - gGeometry[element]) <= 0.0005) return;
    gGeometry[element] = d;
    saveSetting("Geometry", key, formatNumber(d, "0.00#"));
}
}  // namespace

float gravity() { return 9.81f; }

std::vector<int32_t> samplingStepList() {
    static const int factors[] = {1,  2,  4,  5,   8,   10,  16,  20,  25,  32,  40,
                                  50, 64, 80, 100, 128, 160, 256, 320, 512, 1024};
    std::vector<int32_t> list;
    for (int f : factors) list.push_back(Rounding::toLong(static_cast<double>(gGeometry[5]) * f));
    return list;
}

int32_t maxSamplingStep() { return samplingStepList().back(); }

// Relies on an ascending list, so on a positive base. With base 20 and x = 100, the first larger
// gain is 160 at position 4, so the result is 3.
int samplingStepIndex(int16_t x) {
    const std::vector<int32_t> list = samplingStepList();
    for (size_t b = 0; b < list.size(); ++b) {
        if (list[b] > x) return b == 0 ? 0 : static_cast<int>(b) - 1;
    }
    return static_cast<int>(list.size()) - 1;
}

void saveGeophoneDistance12(float d) { saveDistance(1, "dG1G2", d); }
void saveGeophoneDistance34(float d) { saveDistance(2, "dG3G4", d); }
}  // namespace Global
