// The fixed marks of a parameter box: dotted reference lines at the Id class
// limits, at Ud 0 and 1 and at Kd 1.5 and 2; the water-table symbol; and, for
// a vertical under water, the water head or ground elevation at the box top,
// or the ground line when the box starts above the ground.
#include <cmath>

#include "base/NumberText.h"
#include "base/Strings.h"
#include "graph/CodeText.h"
#include "graph/DataGraph.h"
#include "canvas/DrawPictureBox.h"
#include "graph/draw/ResultsPageParts.h"

namespace DrawZELK {
namespace {
// The Z scale's centimetre in m, when it is one.
bool zStep(const ResultsCanvas& cv, float& step) {
    step = std::fabs(cv.options().sngZscale);
    return std::isfinite(step) && step > 0;
}

// A caption sized to a box 0.4 cm high and drawn centred over the box.
void caption(ResultsCanvas& cv, const cls_BoxOptions& box, const std::string& text, float width,
             float y) {
    fitFont(cv, text, 0.4f, width, true);
    pageText(cv, text, (box.LX + box.RX) / 2, y, cv.options().isHorizontal(), "c");
}

// The ground surface inside a box that starts above it, at Z zGround.
void groundLine(ResultsCanvas& cv, const cls_BoxOptions& box, float zGround) {
    float step = 0;
    if (!zStep(cv, step)) return;
    const float yg = box.TY + (zGround - box.ZTY) / step;
    caption(cv, box, Strings::getString(20), 0.5f * (box.RX - box.LX), yg + 0.3f);
    pageDottedLine(cv, box.LX, yg, box.RX, yg);
}

bool severalVerticalsSuperimposed(const ResultsCanvas& cv) {
    return cv.options().isSuperimposed() && cv.page.data && cv.page.data->Count() > 1;
}
}  // namespace

void drawReferenceLines(ResultsCanvas& cv, const cls_BoxOptions& box) {
    const auto& o = cv.options();
    cv.setPenColor(foreColor(cv));
    const std::string name = GraphCode::upper(box.boxName());
    const float width = box.RX - box.LX;
    if (name == "ID") {
        for (float v : {0.6f, 1.8f}) {
            const float x = idAxisX(box, v);
            pageDottedLine(cv, x, box.TY, x, box.BY);
        }
    } else if (name == "UD") {
        const float x0 = box.LX + 0.25f * width, x1 = box.LX + 0.75f * width;
        // The top centimetre of the Ud = 0 line is left to its caption.
        pageDottedLine(cv, x0, box.TY + 1.0f, x0, box.BY);
        pageDottedLine(cv, x1, box.TY, x1, box.BY);
        std::string t = Strings::getString(18);
        const auto space = t.find(' ');
        if (space != std::string::npos) {
            const std::string first = t.substr(0, space);
            fitFont(cv, first, 0.31f, 2.4f, o.isHorizontal(), 2.8f);
            pageText(cv, first, x0, box.TY + 0.4f, o.isHorizontal(), "c");
            t = t.substr(space + 1);
        }
        pageText(cv, t, x0, box.TY + 0.7f, o.isHorizontal(), "c");
    } else if (name == "KD") {
        // Drawn where the values fall, also beyond a scale that ends below them.
        if (!std::isfinite(box.scalaY) || box.scalaY <= 0) return;
        for (float v : {1.5f, 2.0f}) {
            const float x = box.LX + v / box.scalaY;
            pageDottedLine(cv, x, box.TY, x, box.BY);
        }
    }
}

void drawWaterTableMark(ResultsCanvas& cv, const cls_BoxOptions& box) {
    const auto& o = cv.options();
    if (!box.blnWaterIcon || o.isProfile() || o.isSuperimposed()) return;
    cv.setPenColor(foreColor(cv));
    const float w = o.isZDepth() ? box.Zw : box.Zw - box.ZAbs;
    if (!(box.ZTY <= w && w <= box.ZBY)) return;
    float step = 0;
    if (!zStep(cv, step)) return;
    float xc;
    if (o.isHorizontal()) {
        xc = w == box.ZTY ? box.LX + 1.0f : box.RX - 2.0f;
    } else {
        xc = w == box.ZTY ? box.LX + 0.5f : box.RX - 1.0f;
    }
    const float yw = box.TY + (w - box.ZTY) / step;
    const auto line = [&](float x1, float y1, float x2, float y2) { pageLine(cv, x1, y1, x2, y2, 0.75f, 0); };
    line(xc - 0.35f, yw, xc + 0.35f, yw);
    line(xc - 0.25f, yw + 0.1f, xc + 0.25f, yw + 0.1f);
    line(xc - 0.15f, yw + 0.2f, xc + 0.15f, yw + 0.2f);
    line(xc - 0.05f, yw + 0.3f, xc + 0.05f, yw + 0.3f);
    line(xc, yw, xc - 0.2f, yw - 0.25f);
    line(xc, yw, xc + 0.2f, yw - 0.25f);
    line(xc - 0.2f, yw - 0.25f, xc + 0.2f, yw - 0.25f);
}

void drawSeaBedMark(ResultsCanvas& cv, const cls_BoxOptions& box) {
    const auto& o = cv.options();
    if (!box.blnSeaBed || !(box.Zw < 0)) return;
    const float W = box.RX - box.LX;
    if (o.isZDepth()) {
        if (box.ZTY == 0) {
            const std::string text =
                severalVerticalsSuperimposed(cv)
                    ? Strings::getString(19)
                    : Strings::getString(21) + " = " + Global::formatNumber(-box.Zw, "0.0#") + " m";
            caption(cv, box, text, 0.97f * W, box.TY + 0.45f);
        } else if (box.ZTY < 0) {
            groundLine(cv, box, 0);
        }
        return;
    }
    if (severalVerticalsSuperimposed(cv)) return;
    if (box.ZTY == -box.ZAbs) {
        const std::string text =
            Strings::getString(22) + " Z = " + Global::formatNumber(box.ZAbs, "0.0#") + " m";
        caption(cv, box, text, 0.97f * W, box.TY + 0.45f);
    } else if (box.ZTY < -box.ZAbs) {
        groundLine(cv, box, -box.ZAbs);
    }
}
}  // namespace DrawZELK
