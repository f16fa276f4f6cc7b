#include "graph/SiteResults.h"

#include <memory>

#include "base/Refresh.h"
#include "graph/FileOptions.h"
#include "graph/ResultsRebuild.h"
#include "site/CurrentVertical.h"

namespace GraphModel {
std::optional<VerticalList> loadSiteResults() {
    VerticalList results;
    const auto site = startup::gCurrentSite;
    if (!site) return results;
    for (const auto& v : site->VERTICALS) {
        auto FO = std::make_shared<cls_FileOptions>();
        cls_VERTICAL w;
        // A folder name that is not a store name builds no path: loadInfo then
        // reports it and the vertical shows no data.
        if (v) w.setFolders(site->Folder, v->Folder);
        if (v && w.loadInfo()) {
            w.loadData();
            FO->initializeFromVelmor(w);
        }
        FO->blnGraphVertical = v && v->Active;
        results.push_back(std::move(FO));
    }
    return results;
}

void installSiteRebuild() {
    DMTGlobal::gRefresh.setRebuild([] { return rebuildResults(loadSiteResults); });
}
}  // namespace GraphModel
