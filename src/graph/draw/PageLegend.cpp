// The legend of a results page: per item a short line in its curve colour and
// its name, all names in one font, on the grid the page model laid out.
#include "canvas/DrawPictureBox.h"
#include "graph/draw/ResultsPageParts.h"

namespace DrawZELK {
void drawLegend(ResultsCanvas& cv) {
    const auto& o = cv.options();
    if (!o.colLegend || o.colLegend->empty()) return;
    const float gap = 0.04f * o.legendCmX;
    constexpr float kLine = 0.6f;
    // The largest font in which the longest name fits its column.
    fitFont(cv, o.maxStringLegend(), 1.2f * o.legendMaxCmY, o.legendCmX - (2 * gap + kLine),
            o.isHorizontal());
    const auto legend = o.colLegend;
    for (std::size_t i = 0; i < legend->size(); ++i) {
        const auto& item = (*legend)[i];
        if (!item) continue;
        const auto x = o.getLegendCMOffsetX(static_cast<int>(i + 1));
        const auto y = o.getLegendCMOffsetY(static_cast<int>(i + 1));
        if (!x || !y) continue;
        cv.setPenColor(item->color);
        pageLine(cv, *x, *y, *x + kLine, *y, 1.5f, 0);
        pageText(cv, item->filename, *x + kLine + gap, *y, o.isHorizontal(), "l");
    }
}
}  // namespace DrawZELK
