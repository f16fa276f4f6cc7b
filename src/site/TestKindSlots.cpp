/*
 * Holds the one shared Factories object, created empty on first use.
 */
#include "site/TestKindSlots.h"

namespace SiteTestKinds {
Factories& factories() {
    static Factories f;
    return f;
}
}  // namespace SiteTestKinds
