// The parameter boxes of a results page: per box its frame or column axes,
// marks, axes, titles, the Id class names and the curves, in a fixed order.
#include <cmath>

#include "base/Strings.h"
#include "graph/CodeText.h"
#include "canvas/DrawPictureBox.h"
#include "graph/draw/ResultsPageParts.h"

namespace DrawZELK {
namespace {
// The unit of the Z axis: metres, in the letters of the interface language.
std::string zUnit() {
    if (GraphCode::upper(Strings::gLanguage) != "RUSSIAN") return "(m)";
    const std::string metres = Strings::getString(3743);
    std::size_t n = metres.empty() ? 0 : 1;
    while (n < metres.size() && (static_cast<unsigned char>(metres[n]) & 0xC0) == 0x80) ++n;
    return "(" + metres.substr(0, n) + ")";
}

void compositeTitles(ResultsCanvas& cv, const cls_BoxOptions& box,
                     const cls_ResultsGraphOptions& o) {
    const float m = (box.LX + box.RX) / 2;
    if (o.blnFullLabels) {
        // One size for the name lines of every box, whatever their length.
        fitFont(cv, "SHEAR STRENGTH", 0.54f, 5.0f, true, 3.05f);
        pageText(cv, box.boxTitles(2), m, box.TY - 1.61f, true, "c");
        pageText(cv, box.boxTitles(3), m, box.TY - 1.02f, true, "c");
        fitFont(cv, box.boxTitles(4), 0.67f, 5.0f, true);
        pageText(cv, box.boxTitles(4), m, box.BY + 1.05f, true, "c");
    }
    // The Z label and its unit above the left edge of every box.
    const std::string z = o.isZDepth() ? std::string("Z") : Strings::getString(119);
    fitFont(cv, z, 0.35f, 0.22f * static_cast<float>(characterCount(z)), true);
    pageText(cv, z, box.LX - 0.35f, box.TY - 1.3f, true, "c");
    pageText(cv, zUnit(), box.LX - 0.35f, box.TY - 0.9f, true, "c");
}

void singleParameterTitles(ResultsCanvas& cv, const cls_BoxOptions& box,
                           const cls_ResultsGraphOptions& o) {
    const float m = (box.LX + box.RX) / 2;
    // Rotated on the canvas: it reads normally above the box of the upright page.
    const std::string title = box.boxTitles(1);
    fitFont(cv, title, 0.6f, 10.0f, false);
    pageText(cv, title, m, box.TY - 1.55f, false, "c");
    // Horizontal on the canvas: it reads upwards beside the box of the upright page.
    const std::string z = Strings::getString(o.isZDepth() ? 10 : 11) + " " + zUnit();
    fitFont(cv, z, 0.55f, 0.32f * static_cast<float>(characterCount(z)), true);
    pageText(cv, z, box.LX - (o.isZDepth() ? 1.55f : 1.7f), (box.TY + box.BY) / 2, true, "c");
}

void columnTitle(ResultsCanvas& cv, const cls_BoxOptions& box) {
    const float width = box.RX - box.LX;
    fitFont(cv, box.strProfileFilename, width / 27 + 0.4f, width, true);
    pageText(cv, box.strProfileFilename, (box.LX + box.RX) / 2, box.TY - 1, true, "c");
}
}  // namespace

void drawIdClassNames(ResultsCanvas& cv, const cls_BoxOptions& box) {
    const auto& o = cv.options();
    const bool profile = o.isProfile();
    const std::string names[] = {Strings::getString(profile ? 13 : 12), Strings::getString(profile ? 15 : 14),
                                 Strings::getString(profile ? 17 : 16)};
    const float width = box.RX - box.LX;
    // The share of the box that the middle band takes on the logarithmic axis.
    const float band = static_cast<float>((std::log(1.8) - std::log(0.6)) * 0.4343 / 2);
    const float h = 0.02f * width + 0.35f;
    fitFont(cv, names[1], h, 0.85f * width * band, o.isHorizontal());
    const float y = box.TY + 0.2f + h / 2;
    const float share[] = {0.195f, 0.5f, 0.815f};
    for (int i = 0; i < 3; ++i) pageText(cv, names[i], box.LX + share[i] * width, y, o.isHorizontal(), "c");
}

void drawParameterBox(ResultsCanvas& cv, const cls_BoxOptions& box, std::size_t position) {
    const auto& o = cv.options();
    if (box.isException() || !o.isProfile()) {
        pageBox(cv, box.LX, box.TY, box.RX, box.BY);
        drawReferenceLines(cv, box);
        drawWaterTableMark(cv, box);
        setTickLabelFont(cv, box);
        drawZAxisTicks(cv, box);
        drawValueAxisTicks(cv, box);
    } else {
        drawProfileColumnAxes(cv, box);
        setTickLabelFont(cv, box);
        drawZAxisTicks(cv, box);
        drawProfileColumnTicks(cv, box);
    }
    drawSeaBedMark(cv, box);
    const std::string& type = o.graphType();
    if (type == "C") {
        compositeTitles(cv, box, o);
    } else if (type == "S") {
        singleParameterTitles(cv, box, o);
    } else if (type == "P") {
        columnTitle(cv, box);
    }
    if (GraphCode::upper(box.boxName()) == "ID") drawIdClassNames(cv, box);
    drawBoxCurves(cv, box, position);
}

void drawParameterBoxes(ResultsCanvas& cv) {
    const BoxCollection* boxes = cv.page.boxes;
    if (!boxes) return;
    for (std::size_t i = 0; i < boxes->size(); ++i) {
        if ((*boxes)[i]) drawParameterBox(cv, *(*boxes)[i], i);
    }
}
}  // namespace DrawZELK
