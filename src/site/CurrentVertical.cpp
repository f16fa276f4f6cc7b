/*
 * Holds the program-wide site and the selected vertical with its index, which are set and cleared
 * together.
 */
#include "site/CurrentVertical.h"

namespace startup {
std::shared_ptr<cls_SITE> gCurrentSite = std::make_shared<cls_SITE>();
}  // namespace startup

namespace Global {
std::shared_ptr<cls_VERTICAL> gCurrentVertical;
int16_t gCurrentVerticalIndex = 0;

// A failed lookup returns false and leaves the earlier selection untouched.
bool setCurrentVertical(int16_t i) {
    if (!startup::gCurrentSite) return false;
    auto vertical = startup::gCurrentSite->VERTICALS.item(i);
    if (!vertical) return false;
    gCurrentVertical = std::move(vertical);
    gCurrentVerticalIndex = i;
    return true;
}

void clearCurrentVertical() {
    gCurrentVertical.reset();
    gCurrentVerticalIndex = 0;
}
}  // namespace Global
