// The legend and the header labels of a results page.
#include "base/Strings.h"
#include "graph/DrawManager.h"
#include "graph/GraphPage.h"

namespace {
// Text and colour come from the caller because a Vp page lists the same vertical twice; the line
// settings are the vertical's own.
std::shared_ptr<cls_LegendItem> legendItem(const GraphVertical& V, const std::string& text, int32_t color) {
    auto item = std::make_shared<cls_LegendItem>();
    item->filename = text;
    item->lineStyle = V.intLineStyle;
    item->lineType = V.intLineType;
    item->dimWidth = V.sngDimWidth;
    item->color = color;
    return item;
}
}  // namespace

namespace DrawManager {
bool buildLegend() {
    if (!Global::gGraphOptions || !Global::gDataGraph) return false;
    auto& o = *Global::gGraphOptions;
    const auto& drawn = Global::gDataGraph->colDraw;
    // A new collection replaces the old one instead of clearing it, since copied page options
    // share their legend and clearing would empty the other graph's too. Pages that are neither
    // superimposed nor Vp-only keep it empty.
    o.colLegend = std::make_shared<LegendCollection>();
    if (o.isSuperimposed()) {
        for (const auto& V : drawn) o.colLegend->push_back(legendItem(*V, V->strVertName, V->lngColor));
    } else if (o.isGraphVpOnly()) {
        // The two receiver curves of the one vertical.
        if (drawn.empty()) return false;
        // Red is in the low byte, so 16711680 (0xFF0000) draws receiver 1 in blue and 255 draws
        // receiver 2 in red.
        o.colLegend->push_back(legendItem(*drawn.front(), Strings::getString(5200), 16711680));
        o.colLegend->push_back(legendItem(*drawn.front(), Strings::getString(5201), 255));
    }
    o.setGraphLegend();
    return true;
}

bool setDefaultLabels() {
    // A selected vertical is needed even on a page of several verticals, because the name and date
    // below are always taken from it.
    if (!Global::gGraphOptions || !Global::gDataGraph || !Global::gDataGraph->selectedVertical())
        return false;
    auto& o = *Global::gGraphOptions;
    const cls_DataGraph& data = *Global::gDataGraph;
    const GraphVertical& sv = *data.selectedVertical();
    if (o.isOneVertical()) {
        o.strString1 = sv.strFirm;
        o.strString2 = sv.strCustomer;
        o.strString3 = sv.strJob;
        o.strString4 = sv.strSite;
    } else {
        // With several verticals the header shows the texts the result set holds as common to the
        // site, not those of the selected vertical.
        o.strString1 = data.strCommonFirm;
        o.strString2 = data.strCommonCustomer;
        o.strString3 = data.strCommonJob;
        o.strString4 = data.strCommonSite;
    }
    o.strString5 = Strings::getString(5);
    o.strString6 = sv.strVertName;
    o.strString7 = sv.strDate;
    o.strString8.clear();
    o.strString9 = Strings::getString(8);
    o.strString10 = Strings::getString(9);
    o.strString11 = Strings::getString(6);
    o.strString12 = Strings::getString(7);
    return true;
}
}  // namespace DrawManager
