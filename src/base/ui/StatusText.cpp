/*
 * Words the site and test parts of the status text and hands them over separately, so the main
 * window can shorten one and keep the other. updateStatusSiteText gathers the names through the
 * startup links, allowing for links that are not set.
 */
#include "base/ui/StatusText.h"

#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "base/ui/MainFrame.h"
#include "base/ui/WindowSlots.h"

namespace DMTGlobal {
void updateStatusSiteText() {
    const auto& links = startup::links();
    // An unset link counts as no open site.
    if (!links.siteActive || !links.siteActive()) {
        setStatusSiteText({}, {});
        return;
    }
    const std::string site = links.siteName ? links.siteName() : std::string();
    const auto vertical = links.currentVertical ? links.currentVertical() : std::nullopt;
    setStatusSiteText(site, vertical ? vertical->vTestname : std::string());
}

void setStatusSiteText(const std::string& siteText, const std::string& testText) {
    const std::string site =
        Strings::getString(1720) + " " + (siteText.empty() ? Strings::getString(1721) : siteText);
    // A long site name gives way to the test.
    const std::string test =
        testText.empty() ? std::string() : "    " + Strings::getString(1727) + " " + testText;
    // Without a main window the text is dropped, not kept for later.
    if (MainFrame* main = startup::mainFrame()) main->setStatusText(ui::qtext(site), ui::qtext(test));
}
}  // namespace DMTGlobal
