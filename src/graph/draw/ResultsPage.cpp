// The two page entries, the page set-up and the page primitives.
#include <algorithm>
#include <cmath>

#include "base/Rounding.h"
#include "canvas/CanvasLayouts.h"
#include "canvas/DrawPictureBox.h"
#include "dissipation/CurrentDissTest.h"
#include "dissipation/draw/DissipationPage.h"
#include "graph/GraphGlobals.h"
#include "graph/draw/DrawZELK.h"
#include "graph/draw/ResultsPageParts.h"

namespace DrawZELK {
namespace {
// The options of a page drawn without a model: black on white.
const cls_ResultsGraphOptions& blankOptions() {
    static const cls_ResultsGraphOptions blank;
    return blank;
}

bool finite(float a, float b) { return std::isfinite(a) && std::isfinite(b); }
}  // namespace

const cls_ResultsGraphOptions& ResultsCanvas::options() const {
    return page.options ? *page.options : blankOptions();
}

bool ResultsCanvas::isUpLabels() const { return options().isUpLabels(page.boxes ? page.boxes->size() : 0); }

bool ResultsCanvas::isOneVertical() const {
    return options().isOneVertical(page.data ? page.data->colDraw.size() : 0);
}

float ResultsCanvas::getOffset() const { return options().getOffset(page.boxes ? page.boxes->size() : 0); }

bool ResultsCanvas::isZwSameForVertsToPlot() const {
    return cls_ResultsGraphOptions::isZwSameForVertsToPlot(page.data);
}

int32_t foreColor(const ResultsCanvas& cv) { return Rounding::toLong(cv.options().lngForeColor); }

std::size_t characterCount(const std::string& text) {
    // Bytes of the form 10xxxxxx continue a character and are skipped, so C3 A9 is two bytes but
    // counts as 1. The title routines multiply the result by a width per character; a plain byte
    // count would double that width for two-byte letters.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool setupResultsPage(DrawPictureBox::Canvas& cv, QPaintDevice& pic, const cls_ResultsGraphOptions& o) {
    // The picture's outer size in twips, as the drawing layer maps its pixels.
    const auto twips = [](int pixels, int dpi) {
        // A twip is 1/1440 inch: 960 pixels at 96 dpi give 960 x 15 = 14400. A device reporting 0
        // dpi is treated as 1, which avoids dividing by zero.
        return static_cast<float>(pixels) * static_cast<float>(1440.0 / std::max(1, dpi));
    };
    const float W = twips(pic.width(), pic.logicalDpiX());
    const float H = twips(pic.height(), pic.logicalDpiY());
    const int32_t fore = Rounding::toLong(o.lngForeColor);
    const int32_t back = Rounding::toLong(o.lngBackColor);
    const DrawPictureBox::PageCanvas page = DrawPictureBox::resultsPageCanvas(W, H, fore, back);
    DrawPictureBox::applyCanvas(cv, page);
    // On failure the colours are left unset and the callers return at once without releasePicture,
    // which they call only after a successful set-up.
    if (!cv.attachPicture(pic)) return false;
    cv.setColors(page.fore, page.back);
    cv.setPenColor(page.pen);
    return true;
}

CanvasPoint toCanvas(const ResultsCanvas& cv, float x, float y) {
    if (cv.options().isHorizontal()) return {x, y};
    // The portrait page is turned a quarter: its top left (0, 0) lands at canvas (23.8, 0) and its
    // bottom right (18, 23.8) at (0, 18). Moving down the page therefore lowers canvas x, and a
    // negative page y falls to the right of 23.8.
    return {kPortraitHeight - y, x};
}

void pageBox(ResultsCanvas& cv, float x1, float y1, float x2, float y2) {
    if (!finite(x1, y1) || !finite(x2, y2)) return;
    // On a portrait page the mapped corners swap sides: (2, 3) and (16, 20) become (20.8, 2) and
    // (3.8, 16), so the first corner passed to drawBox is then the right one.
    const CanvasPoint a = toCanvas(cv, x1, y1), b = toCanvas(cv, x2, y2);
    cv.drawBox(a.x, a.y, b.x, b.y, 1.0f);
}

void pageLine(ResultsCanvas& cv, float x1, float y1, float x2, float y2, float width,
              int16_t style) {
    if (!finite(x1, y1) || !finite(x2, y2)) return;
    const CanvasPoint a = toCanvas(cv, x1, y1), b = toCanvas(cv, x2, y2);
    cv.drawLine(a.x, a.y, b.x, b.y, width, style);
}

void pageDottedLine(ResultsCanvas& cv, float x1, float y1, float x2, float y2) {
    if (!finite(x1, y1) || !finite(x2, y2)) return;
    const CanvasPoint a = toCanvas(cv, x1, y1), b = toCanvas(cv, x2, y2);
    cv.drawDottedLine(a.x, a.y, b.x, b.y);
}

void pagePoint(ResultsCanvas& cv, float x, float y, float size) {
    if (!finite(x, y)) return;
    const CanvasPoint a = toCanvas(cv, x, y);
    cv.drawPoint(a.x, a.y, size);
}

void pageText(ResultsCanvas& cv, const std::string& text, float x, float y, bool horizontal,
              const std::string& align, int32_t weight) {
    if (!finite(x, y)) return;
    // Only the anchor point is mapped. The horizontal flag and the alignment go through unchanged
    // and refer to the canvas, so a caller must pass false for text that is to read upright on a
    // portrait page.
    const CanvasPoint a = toCanvas(cv, x, y);
    cv.drawText(text, a.x, a.y, horizontal, align, weight);
}

void pageTextSized(ResultsCanvas& cv, const std::string& text, float x, float y, bool horizontal,
                   const std::string& align, int32_t weight) {
    if (!finite(x, y)) return;
    const CanvasPoint a = toCanvas(cv, x, y);
    // The size comes from the canvas's tick font fields and not from the last fitFont, so titles
    // fitted in between do not change it. Those fields start at 0 and must be set for the box
    // first.
    cv.drawTextSized(text, a.x, a.y, horizontal, align, cv.tickFontW, cv.tickFontH, weight);
}

void fitFont(ResultsCanvas& cv, const std::string& text, float boxHeight, float boxWidth,
             bool horizontal, float ratio) {
    if (!finite(boxHeight, boxWidth)) return;
    cv.fitTextToBox(text, boxHeight, boxWidth, false, horizontal, 0, 0, "c", ratio, kWeight);
}

bool drawResultsGraph(QPaintDevice& pic, const ResultsPageView& page) {
    if (!page.options) return false;
    ResultsCanvas cv(page);
    if (!setupResultsPage(cv, pic, cv.options())) return false;
    drawHeaderBlock(cv);
    drawParameterBoxes(cv);
    drawLegend(cv);
    cv.releasePicture();
    return true;
}

bool drawResultsGraph(QPaintDevice& pic) {
    if (!Global::gGraphOptions) return false;
    const bool drawn =
        drawResultsGraph(pic, {Global::gGraphOptions.get(), Global::gGraphBoxes.get(), Global::gDataGraph.get()});
    // The mark is cleared only after a completed draw; when the picture cannot be attached it is
    // left as it was.
    if (drawn) Global::gGraphOptions->blnChangedGraph(false);
    return drawn;
}

bool drawDissipationGraph(QPaintDevice& pic, const DissipationPage& page, const cls_ResultsGraphOptions& colours) {
    DrawPictureBox::Canvas cv;
    if (!setupResultsPage(cv, pic, colours)) return false;
    for (const auto* part : {&page.header, &page.results, &page.body}) {
        // A part left empty is skipped, since calling an empty std::function throws.
        if (*part) (*part)(cv);
    }
    cv.releasePicture();
    return true;
}

bool drawDissipationGraph(QPaintDevice& pic, const cls_DissTEST& test, const cls_ResultsGraphOptions& colours) {
    // The font unit of the Ch formula follows the picture's width.
    const float u = static_cast<float>(pic.width()) * 1440.0f /
                    static_cast<float>(std::max(1, pic.logicalDpiX())) / 9000.0f;
    DissipationPage page;
    page.header = [&](DrawPictureBox::Canvas& cv) { drawDissipationHeader(cv, test); };
    // u is 1 for a picture 9000 twips wide, such as 600 pixels at 96 dpi, and 2 at twice that
    // width.
    page.results = [&](DrawPictureBox::Canvas& cv) { drawDissipationResults(cv, test, u); };
    page.body = [&](DrawPictureBox::Canvas& cv) { drawDissipationBody(cv, test); };
    return drawDissipationGraph(pic, page, colours);
}

bool drawDissipationGraph(QPaintDevice& pic, const cls_DissTEST& test) {
    // Missing shared options do not stop this page, unlike the results graph, whose entry then
    // returns false.
    return drawDissipationGraph(pic, test, Global::gGraphOptions ? *Global::gGraphOptions : blankOptions());
}

bool drawDissipationGraph(QPaintDevice& pic) {
    const auto test = DMTGlobal::gCurrentDissTest;
    return test && drawDissipationGraph(pic, *test);
}
}  // namespace DrawZELK
