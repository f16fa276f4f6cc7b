// The value axis across each parameter box: a tick every centimetre on linear
// axes, the fixed Phi and Ud axes, the logarithmic Id axis from 0.1 to 10, and
// the short axis of a cross-section column.
#include <cmath>

#include "base/NumberText.h"
#include "graph/Graph.h"
#include "canvas/DrawPictureBox.h"
#include "graph/draw/ResultsPageParts.h"

namespace DrawZELK {
namespace {
constexpr float kTick = 0.18f;
// Ticks a centimetre apart never number more than this on a page.
constexpr int kMaxTicks = 1000;

bool positiveScale(float scale) { return std::isfinite(scale) && scale > 0; }

void ticksAt(ResultsCanvas& cv, const cls_BoxOptions& box, float x) {
    pageLine(cv, x, box.TY, x, box.TY + kTick, 1.0f, 0);
    pageLine(cv, x, box.BY, x, box.BY - kTick, 1.0f, 0);
}

// A label at an edge of the box reads inward from that edge: centred on it,
// it would run into the depth label at the box's top left corner or reach the
// next box. The others are centred on their ticks.
std::string alignAt(const cls_BoxOptions& box, float x) {
    constexpr float kAtTheEdge = 1e-3f;
    if (std::fabs(x - box.LX) < kAtTheEdge) return "l";
    if (std::fabs(x - box.RX) < kAtTheEdge) return "r";
    return "c";
}

void labelAbove(ResultsCanvas& cv, const cls_BoxOptions& box, const std::string& text, float x) {
    const auto& o = cv.options();
    pageTextSized(cv, text, x, box.TY - o.distanceLabelsYTick(), o.isHorizontal(), alignAt(box, x));
}

void labelBelow(ResultsCanvas& cv, const cls_BoxOptions& box, const std::string& text, float x) {
    const auto& o = cv.options();
    pageTextSized(cv, text, x, box.BY + o.distanceLabelsYTick(), o.isHorizontal(), alignAt(box, x));
}

// Page x of a value on a linear axis of the box.
float linearX(const cls_BoxOptions& box, float value) {
    return (value - box.yOrigin()) / box.scalaY + box.LX;
}

void linearAxis(ResultsCanvas& cv, const cls_BoxOptions& box) {
    const auto& o = cv.options();
    if (!positiveScale(box.scalaY) || !std::isfinite(box.LX) || !std::isfinite(box.RX)) return;
    bool labelled = true;
    float x = box.LX;
    for (int n = 0; x <= box.RX && n < kMaxTicks; ++n) {
        ticksAt(cv, box, x);
        if (o.isGridY()) pageDottedLine(cv, x, box.TY, x, box.BY);
        if (labelled) {
            const std::string text = Global::formatNumber((x - box.LX) * box.scalaY + box.yOrigin(), "0.#");
            labelAbove(cv, box, text, x);
            labelBelow(cv, box, text, x);
        }
        if (box.blnTicksYAlternate) labelled = !labelled;
        x = x + 1.0f;
    }
}
}  // namespace

void drawValueAxisTicks(ResultsCanvas& cv, const cls_BoxOptions& box) {
    cv.setPenColor(foreColor(cv));
    if (box.isException()) {
        if (box.isBoxId()) {
            drawIdAxisTicks(cv, box);
        } else if (box.isBoxUd()) {
            drawUdAxisTicks(cv, box);
        } else {
            drawPhiAxisTicks(cv, box);
        }
        return;
    }
    linearAxis(cv, box);
}

void drawPhiAxisTicks(ResultsCanvas& cv, const cls_BoxOptions& box) {
    if (!positiveScale(box.scalaY)) return;
    const auto& o = cv.options();
    for (float v : {20.0f, 25.0f, 30.0f, 35.0f, 40.0f, 45.0f}) {
        const float x = linearX(box, v);
        ticksAt(cv, box, x);
        if (o.isGridY()) pageDottedLine(cv, x, box.TY, x, box.BY);
        const std::string text = Global::formatNumber(v, "0");
        if (!o.isProfile()) {
            labelAbove(cv, box, text, x);
            labelBelow(cv, box, text, x);
        } else if (v == 20.0f || v == 45.0f) {
            labelAbove(cv, box, text, x);
        }
    }
}

void drawUdAxisTicks(ResultsCanvas& cv, const cls_BoxOptions& box) {
    if (!positiveScale(box.scalaY)) return;
    for (float v : {-0.5f, 0.0f, 0.5f, 1.0f, 1.5f}) {
        const float x = linearX(box, v);
        ticksAt(cv, box, x);
        const std::string text = Global::formatNumber(v, "#.0");
        labelAbove(cv, box, text, x);
        labelBelow(cv, box, text, x);
    }
}

float idAxisX(const cls_BoxOptions& box, float value) {
    const float half = (box.RX - box.LX) / 2;
    const float decades = static_cast<float>(std::log(static_cast<double>(value)) * 0.4343);
    return box.LX + half + half * decades;
}

void drawIdAxisTicks(ResultsCanvas& cv, const cls_BoxOptions& box) {
    const auto& o = cv.options();
    for (float v : DMTGlobal::idLogMinorTicks()) ticksAt(cv, box, idAxisX(box, v));
    for (float v : DMTGlobal::idLogLabelTicks(o))
        labelAbove(cv, box, Global::formatNumber(v, "#.#"), idAxisX(box, v));
    if (!o.isProfile()) {
        // The class limits, where no tick stands.
        labelBelow(cv, box, ".6", idAxisX(box, 0.6f));
        labelBelow(cv, box, "1.8", idAxisX(box, 1.8f));
    }
}

void drawProfileColumnAxes(ResultsCanvas& cv, const cls_BoxOptions& box) {
    cv.setPenColor(foreColor(cv));
    pageLine(cv, box.LX, box.TY, box.LX + (box.RX - box.LX) / 1.15f, box.TY, 1.0f, 0);
    pageLine(cv, box.LX, box.TY, box.LX, box.BY, 1.0f, 0);
}

int profileIntervals(const std::string& maximumText) {
    std::string digits;
    for (char c : maximumText) {
        if (c != '0' && c != '.') digits += c;
    }
    static const struct {
        const char* digits;
        int n;
    } kIntervals[] = {{"1", 5}, {"2", 4}, {"3", 3}, {"4", 4}, {"5", 5},
                      {"6", 3}, {"7", 7}, {"8", 4}, {"9", 3}, {"15", 3}};
    for (const auto& k : kIntervals) {
        if (digits == k.digits) return k.n;
    }
    return 1;
}

void drawProfileColumnTicks(ResultsCanvas& cv, const cls_BoxOptions& box) {
    const auto& o = cv.options();
    cv.setPenColor(foreColor(cv));
    const float d = o.distanceLabelsYTick();
    const std::string s = Global::formatNumber(o.sngProfileMaxYLab, "0.#");
    const int n = profileIntervals(s);
    float x = box.LX;
    for (int i = 1; i <= n; ++i) {
        x = box.LX + (box.RX - box.LX) * static_cast<float>(i) / (static_cast<float>(n) * 1.15f);
        pageLine(cv, x, box.TY, x, box.TY + kTick, 1.0f, 0);
    }
    pageTextSized(cv, s, x, box.TY - d, true, "c");
    pageTextSized(cv, "0", box.LX, box.TY - d, true, "c");
}
}  // namespace DrawZELK
