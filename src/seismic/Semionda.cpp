/*
 * Formats half-waves as a fixed-width text table, in list order.
 */
#include "seismic/Semionda.h"

#include "base/NumberText.h"
#include "base/TextHelpers.h"

namespace Seismic {
std::string halfWaveTableText(const std::vector<cls_Semionda>& list, float tcamp) {
    // An empty list returns this heading line alone.
    std::string text = std::string("   I  Tstart  TEnd    MAX    ENERGY  SIGN") + Global::vbCrLf;
    const auto ms = [tcamp](int16_t index) {
        // The factor 0.001 turns us into ms: index 250 at 20 us gives 5.0.
        return Global::formatNumber(static_cast<float>(static_cast<float>(index) * tcamp * 0.001), "0.0");
    };
    int k = 0;
    for (const cls_Semionda& h : list) {
        // These column widths follow the heading's spacing, so change both together.
        text += Global::padLeft(std::to_string(++k), 4) + Global::padLeft(ms(h.iStart), 7) +
                Global::padLeft(ms(h.iEnd), 7) + Global::padLeft(Global::formatNumber(h.max, "0.0"), 7) +
                Global::padLeft(Global::formatNumber(static_cast<float>(h.energy), "0.0"), 10) +
                Global::padLeft(std::to_string(h.sign), 5) + Global::vbCrLf;
    }
    return text;
}
}  // namespace Seismic
