// The store's SITE_1 opened as the program's current site, as the site window
// leaves it, with the vertical at position `current` active.
#pragma once

#include <memory>

#include "site/CurrentVertical.h"
#include "site/cls_SITE.h"

// Null when the site file does not open; then nothing is made current.
inline std::shared_ptr<cls_SITE> openStoredSite(int32_t current) {
    auto site = std::make_shared<cls_SITE>();
    if (!site->sOpen("SITE_1")) return nullptr;
    site->Active = true;
    startup::gCurrentSite = site;
    site->VERTICALS.activate(current, site->Folder);
    return site;
}
