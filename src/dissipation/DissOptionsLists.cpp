/*
 * Builds the axis choices for one test from its readings and tells whether given limits are among
 * them. fillScaleLists makes the lists and the automatic top. matchingItem and
 * showsAutomaticLimits compare texts, not numbers, so a change to how items are written must be
 * matched in both.
 */
#include "dissipation/DissOptionsLists.h"

#include <algorithm>
#include <charconv>

#include "base/NiceScales.h"
#include "base/NumberText.h"
#include "base/Rounding.h"
#include "dissipation/cls_DissTEST.h"

namespace DissOptionsLists {
namespace {
// Whole numbers from `from` to `to` in steps of `step`, as texts.
std::vector<std::string> wholeSteps(double from, double to, double step) {
    std::vector<std::string> items;
    for (double v = from; v <= to && static_cast<int>(items.size()) < kMaxItems; v += step)
        items.push_back(Global::formatNumber(static_cast<float>(v)));
    return items;
}

// A decade earlier or later, on the decimal value the limit reads as: the
// automatic limits are decimal powers of ten, which a binary division misses.
float decadeFrom(float limit, double factor) {
    const std::string text = Global::formatNumber(limit);
    // Keeps the limit itself if the text does not parse, since from_chars then leaves value
    // unchanged.
    double value = limit;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return static_cast<float>(value * factor);
}
}  // namespace

ScaleLists fillScaleLists(const cls_DissTEST& test) {
    ScaleLists lists;
    // The step is at least 1; with a step of 0 wholeSteps would repeat one value up to kMaxItems
    // times.
    const double a = Rounding::halfEven(std::max(1.0f, DMTGlobal::niceScaleUp1245(test.MinA() / 4)));
    // A step of 100 and a smallest reading of 350 give 0, 100, 200 and 300. A smallest reading
    // that rounds below 0 leaves the list empty.
    lists.aMin = wholeSteps(0, Rounding::halfEven(test.MinA()), a);
    lists.autoTop = DMTGlobal::niceScaleUpFine(static_cast<float>(1.05 * test.MaxA()));
    const double top = Rounding::halfEven(lists.autoTop);
    // Steps are counted from the top itself, so a top of 250 with a step of 100 gives 250, 350 and
    // 450.
    lists.aMax = wholeSteps(top, Rounding::halfEven(2.0 * lists.autoTop), a);
    lists.tMin = {Global::formatNumber(test.MinTAxis()), Global::formatNumber(decadeFrom(test.MinTAxis(), 0.1))};
    lists.tMax = {Global::formatNumber(test.MaxTAxis()), Global::formatNumber(decadeFrom(test.MaxTAxis(), 10))};
    return lists;
}

int matchingItem(const std::vector<std::string>& items, float value) {
    const std::string text = Global::formatNumber(value, "0.##");
    int found = -1;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i] == text) found = static_cast<int>(i);
    }
    return found;
}

// The lists must come from fillScaleLists for the same test, because autoTop is taken from them
// and not worked out again.
bool showsAutomaticLimits(const cls_DissTEST& test, const ScaleLists& lists, const std::string& tMin,
                          const std::string& tMax, const std::string& aMin, const std::string& aMax) {
    return tMax == Global::formatNumber(test.MaxTAxis(), "0") && tMin == Global::formatNumber(test.MinTAxis(), "0.##") &&
           aMax == Global::formatNumber(lists.autoTop, "0") && aMin == "0";
}
}  // namespace DissOptionsLists
