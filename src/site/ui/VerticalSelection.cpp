// Selecting a vertical in the site editor: it becomes the current vertical,
// its tests are loaded and its window set is made.
#include <QListWidget>

#include "acquisition/WindowHooks.h"
#include "base/AppSettings.h"
#include "base/Global.h"
#include "base/Refresh.h"
#include "base/Strings.h"
#include "base/ui/MainFrame.h"
#include "base/ui/StatusText.h"
#include "base/ui/WindowSlots.h"
#include "site/CurrentVertical.h"
#include "site/ui/SiteWindows.h"
#include "site/ui/frmSite.h"

namespace {
// A slot of the set gets a new window when its maker exists; otherwise it
// stays empty, so no window of an earlier selection can come back in it.
void fillSlot(startup::WindowSlot& slot, std::function<QWidget*()> make) {
    slot.clear();
    if (!make) return;
    slot.create = std::move(make);
    slot.get();
}

using SeismicMaker = std::function<QWidget*(const std::string&, std::shared_ptr<cls_VERTICAL>)>;
std::function<QWidget*()> bound(const SeismicMaker& maker, const char* wave,
                                std::shared_ptr<cls_VERTICAL> v) {
    if (!maker) return {};
    return [maker, wave, v] { return maker(wave, v); };
}

void resetGauge() {
    if (startup::hooks().resetGauge) startup::hooks().resetGauge();
}
}  // namespace

void frmSite::cmdSelect() {
    const int p = lst_Verticals->currentRow();
    if (p < 0) {
        Strings::msgBoxRange("2511-2512", 2, Prompt::OkOnly, Strings::getString(102));
        resetGauge();
        return;
    }
    // Unsaved edits of the vertical that was current are settled first.
    if (Global::gCurrentVerticalIndex != 0 && !startup::workWindowsMayUnload()) return;
    const auto n = static_cast<int16_t>(p + 1);
    // The windows of the vertical that was current go first, also when it is
    // selected again: a new set never stands beside an old one.
    if (Global::gCurrentVerticalIndex != 0) DMTGlobal::unloadTestWindows();
    cls_SITE& site = *startup::gCurrentSite;
    site.VERTICALS.activate(n, site.Folder);
    const auto v = Global::gCurrentVertical;
    const auto& links = startup::links();
    const bool unitReady = links.checkUnitReadyForDmt && links.checkUnitReadyForDmt();

    const auto& make = startup::windowSetMakers();
    using namespace startup;
    fillSlot(gAcquireDmtWindow, unitReady && v->isDMTActive ? make.acquireDmt : nullptr);
    fillSlot(gDissipationWindow, v->isDissActive ? make.dissipation : nullptr);
    fillSlot(gSeismicAcqWindow, v->isVsActive ? bound(make.seismicAcq, "S", v) : nullptr);
    fillSlot(gSeismicElabWindow, v->isVsActive ? bound(make.seismicElab, "S", v) : nullptr);
    fillSlot(gPseudoAcqWindow, v->isVpActive ? bound(make.pseudoAcq, "P", v) : nullptr);
    fillSlot(gPseudoElabWindow, v->isVpActive ? bound(make.pseudoElab, "P", v) : nullptr);
    fillSlot(gReportSectionsWindow, make.reportSections);

    if (MainFrame* main = startup::mainFrame()) {
        main->Toolbar_HideAllButtons();
        main->Toolbar_sincButtons();
    }
    DMTGlobal::updateStatusSiteText();
    DMTGlobal::gRefresh.dirtied();
    accept();
    resetGauge();
}
