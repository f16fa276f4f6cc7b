#pragma once
// The choices the graph options dialog offers for the axes of one test: the
// bottom of the A axis from 0 up to the smallest reading, its top from the
// automatic top up to twice it, both in steps fitted to the readings; the
// time axis from the automatic start or a decade earlier to the automatic end
// or a decade later. Items are written as plain numbers with ".", the form
// the dialog selects and reads back.
#include <string>
#include <vector>

class cls_DissTEST;

namespace DissOptionsLists {
struct ScaleLists {
    std::vector<std::string> aMin, aMax, tMin, tMax;
    float autoTop = 0;  // the automatic top of the A axis, kPa
};
// No list holds more items than this, whatever the readings.
inline constexpr int kMaxItems = 1000;

ScaleLists fillScaleLists(const cls_DissTEST& test);

// The position of the item a limit selects: the last item equal to the value
// written with "0.##"; -1 when there is none.
int matchingItem(const std::vector<std::string>& items, float value);

// Whether the four texts shown are the automatic limits of the test.
bool showsAutomaticLimits(const cls_DissTEST& test, const ScaleLists& lists, const std::string& tMin,
                          const std::string& tMax, const std::string& aMin, const std::string& aMax);
}  // namespace DissOptionsLists
