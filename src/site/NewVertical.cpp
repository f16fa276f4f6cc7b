/*
 * Fills the header of a new vertical passed in by the caller; the open site is only read, so
 * adding the vertical to it is a separate step.
 */
#include "site/NewVertical.h"

#include "base/AppSettings.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "site/cls_SITE.h"

namespace FS {
void initNewVertical(cls_VERTICAL& vertical, const cls_SITE& openSite) {
    // Positions count from 1, so Count() is the last one, and no vertical there selects the
    // defaults.
    const auto last = openSite.VERTICALS.item(openSite.VERTICALS.Count());
    if (!last) {
        vertical.vFirm = DMTGlobal::gDefaultFirm;
        vertical.vCustomer = Global::upperCase(Strings::getString(112));
        vertical.vJob = Global::upperCase(Strings::getString(113));
        vertical.vSite = Global::upperCase(Strings::getString(114));
        return;
    }
    vertical.vFirm = last->vFirm;
    vertical.vCustomer = last->vCustomer;
    vertical.vJob = last->vJob;
    vertical.vSite = last->vSite;
    vertical.vZw = last->vZw;
}
}  // namespace FS
