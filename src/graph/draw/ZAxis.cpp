// The page font of the tick labels and the Z axis down the left edge of a box:
// a tick every centimetre, the depth (or elevation) left of it, the Z grid.
#include <algorithm>
#include <cmath>

#include "base/NumberText.h"
#include "canvas/DrawPictureBox.h"
#include "graph/draw/ResultsPageParts.h"

namespace DrawZELK {
namespace {
constexpr float kTick = 0.18f;
// Ticks a centimetre apart never number more than this on a page.
constexpr int kMaxTicks = 1000;
// A tick this close to the bottom edge (cm) stands on it.
constexpr double kOnTheEdge = 1e-3;
}  // namespace

void setTickLabelFont(ResultsCanvas& cv, const cls_BoxOptions& /*box: the size is the page's*/) {
    const auto& o = cv.options();
    // The width of a two-digit label.
    float w = 0;
    const std::string& type = o.graphType();
    if (type == "C" || type == "S") {
        w = 0.5f;
    } else if (type == "P" && o.intTestsPerPage() > 0) {
        w = 0.35f / static_cast<float>(o.intTestsPerPage()) + 0.37f;
    }
    cv.fitTextWidth("99", w, 3.2f, true, kWeight);
    cv.tickFontH = static_cast<int16_t>(cv.font.height);
    cv.tickFontW = static_cast<int16_t>(cv.font.width);
}

void drawZAxisTicks(ResultsCanvas& cv, const cls_BoxOptions& box) {
    const auto& o = cv.options();
    cv.setPenColor(foreColor(cv));
    const float step = std::fabs(o.sngZscale);
    if (!std::isfinite(step) || step <= 0) return;
    if (!std::isfinite(box.ZTY) || !std::isfinite(box.TY) || !std::isfinite(box.BY)) return;
    const float d = o.distanceLabelsZTick();
    // The ticks are counted, each a whole centimetre below the first: a
    // position or a label summed step by step drifts, and the tick that falls
    // on the bottom edge would be lost to the last bit.
    const double first = (static_cast<double>(box.sngZFirstTick) - box.ZTY) / step + box.TY;
    const double count = std::floor(box.BY - first + kOnTheEdge);
    if (!std::isfinite(first) || !(count >= 0)) return;
    const int last = static_cast<int>(std::min<double>(count, kMaxTicks - 1));
    const double labelStep = o.isZDepth() ? step : -static_cast<double>(step);
    for (int n = 0; n <= last; ++n) {
        const float y = static_cast<float>(first + n);
        const auto label = static_cast<float>(box.sngZFirstTickLabel + n * labelStep);
        pageLine(cv, box.LX, y, box.LX + kTick, y, 1.0f, 0);
        pageTextSized(cv, Global::formatNumber(label, "0.##"), box.LX - d, y, o.isHorizontal(), "r");
        if (o.isGridZ()) pageDottedLine(cv, box.LX, y, box.RX, y);
    }
}
}  // namespace DrawZELK
