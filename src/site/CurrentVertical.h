#pragma once
// The open site and the current vertical: every work window reads its data
// from the current vertical, which only setCurrentVertical changes.
#include <cstdint>
#include <memory>

#include "site/cls_SITE.h"

namespace startup {
// The open site. Start-up puts a new, closed site here; the site dialog puts
// a new object here each time it opens, creates or erases a site.
extern std::shared_ptr<cls_SITE> gCurrentSite;
}  // namespace startup

namespace Global {
// The current vertical and its 1-based position in the open site (0: none).
extern std::shared_ptr<cls_VERTICAL> gCurrentVertical;
extern int16_t gCurrentVerticalIndex;

// Makes vertical i of the open site the current vertical. The lookup comes
// first: an index the open site does not hold changes nothing (false).
bool setCurrentVertical(int16_t i);

// No current vertical (the open site was closed).
void clearCurrentVertical();
}  // namespace Global
