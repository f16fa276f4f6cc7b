// The header block of a results page: the page frame, the cells of the twelve
// label texts (a strip across the top, or a column at the right that reads
// upright on a single-parameter page), the page title above the frame and the
// parameter title of a cross section. Drawn in canvas coordinates.
#include <cmath>

#include "base/Strings.h"
#include "canvas/DrawPictureBox.h"
#include "canvas/HeaderCells.h"
#include "graph/draw/ResultsPageParts.h"

namespace DrawZELK {
namespace {

constexpr float kRatio = 2.9f;

// A label fitted into a box (height x width, cm) and drawn at (x, y).
void label(ResultsCanvas& cv, const std::string& text, float height, float width, bool horizontal,
           float x, float y, const char* align) {
    cv.fitTextToBox(text, height, width, true, horizontal, x, y, align, kRatio, kWeight);
}

void line(ResultsCanvas& cv, float x1, float y1, float x2, float y2) {
    cv.drawLine(x1, y1, x2, y2, 1.0f, 0);
}

void labelsOnTop(ResultsCanvas& cv, const cls_ResultsGraphOptions& o) {
    const float W = DrawPictureBox::kLabelsOnTop.width, H = DrawPictureBox::kLabelsOnTop.height;
    line(cv, 0, H, kPageWidth, H);
    const float h = 0.68f;
    const float y1 = 0.27f * H, y2 = 0.73f * H;
    if (cv.isOneVertical()) {
        const float width = (kPageWidth - W) / 2 - 0.55f;
        const float x2 = (kPageWidth - W) / 2 + 0.25f;
        label(cv, o.strString1, h, width, true, 0.25f, y1, "l");
        label(cv, o.strString3, h, width, true, 0.25f, y2, "l");
        label(cv, o.strString2, h, width, true, x2, y1, "l");
        label(cv, o.strString4, h, width, true, x2, y2, "l");
        // The title cell at the right end of the strip.
        line(cv, kPageWidth - W, 0, kPageWidth - W, H);
        const float xc = kPageWidth - W / 2, width2 = 0.9f * W;
        label(cv, o.strString5, 0.48f, width2, true, xc, 0.16f * H, "c");
        label(cv, o.strString6, 1.0f, width2, true, xc, 0.5f * H, "c");
        label(cv, o.strString7, 0.43f, width2, true, xc, 0.84f * H, "c");
    } else {
        const float width = kPageWidth - 0.5f;
        label(cv, o.strString1, h, width, true, 0.25f, y1, "l");
        label(cv, o.strString3, h, width, true, 0.25f, y2, "l");
        label(cv, o.strString2, h, width, true, 13.5f, y1, "l");
        label(cv, o.strString4, h, width, true, 13.5f, y2, "l");
    }
}

void labelsInColumn(ResultsCanvas& cv, const cls_ResultsGraphOptions& o) {
    const auto& cells = DrawPictureBox::kLabelsInColumn;
    const float W = cells.width, H = cells.height, S = cells.strip;
    line(cv, kPageWidth - W, 0, kPageWidth - W, kPageHeight);
    line(cv, kPageWidth - W, kPageHeight - H, kPageWidth, kPageHeight - H);
    line(cv, kPageWidth - W + S, 0, kPageWidth - W + S, kPageHeight - H);
    // Rotated texts reading down the column: upright on a portrait page.
    const float h = 0.61f, width = 7.06f;
    const float xOuter = kPageWidth - (W - S) / 4, xInner = kPageWidth - 3 * (W - S) / 4;
    const float yFirst = 0.2f, ySecond = (kPageHeight - H) / 2 + 0.2f;
    label(cv, o.strString1, h, width, false, xOuter, yFirst, "l");
    label(cv, o.strString2, h, width, false, xOuter, ySecond, "l");
    label(cv, o.strString3, h, width, false, xInner, yFirst, "l");
    label(cv, o.strString4, h, width, false, xInner, ySecond, "l");
    const float xStrip = kPageWidth - W + S / 2;
    if (cv.isOneVertical()) {
        if (o.blnGraphDMT && !o.blnGraphVs) label(cv, o.strString11, h, 12.0f, false, xStrip, 0.2f, "l");
        const float yc = kPageHeight - H / 2, width2 = 0.92f * W;
        label(cv, o.strString5, 0.48f, width2, false, kPageWidth - 0.2f * W, yc, "c");
        label(cv, o.strString6, 0.85f, width2, false, kPageWidth - 0.5f * W, yc, "c");
        label(cv, o.strString7, 0.43f, width2, false, kPageWidth - 0.83f * W, yc, "c");
    } else {
        label(cv, o.strString12, h, 12.0f, false, xStrip, 0.2f, "l");
    }
}

// The title in the top margin, its size set by the longer of the two default
// titles so that it does not change with its own length.
void pageTitle(ResultsCanvas& cv, const cls_ResultsGraphOptions& o, float cellWidth) {
    cv.fitTextToBox(Strings::getString(9), 0.28f, 9.0f, false, true, 0, 0, "c", kRatio, kWeight);
    const std::string& title = o.blnGraphVs || o.blnGraphVp ? o.strString10 : o.strString9;
    cv.drawText(title, kPageWidth - cellWidth, -0.2f, true, "r", kWeight);
}

// The parameter of the columns, above them.
void crossSectionTitle(ResultsCanvas& cv, const cls_ResultsGraphOptions& o) {
    const BoxCollection* boxes = cv.page.boxes;
    if (!boxes || boxes->empty() || !boxes->front()) return;
    const double rangeCm = (static_cast<double>(o.sngZBottom) - o.sngZTop) / o.sngZscale;
    const float y = static_cast<float>((kPageHeight - rangeCm) / 2 + cv.getOffset() - 2.2);
    if (!std::isfinite(y)) return;
    const std::string title = Strings::getParameterLabel(boxes->front()->strBoxName, 5);
    label(cv, title, 0.65f, 21.2f, true, kPageWidth / 2, y, "c");
}
}  // namespace

void drawHeaderBlock(ResultsCanvas& cv) {
    const auto& o = cv.options();
    cv.setPenColor(foreColor(cv));
    cv.drawBox(0, 0, kPageWidth, kPageHeight, 1.0f);
    const bool onTop = cv.isUpLabels();
    if (onTop) {
        labelsOnTop(cv, o);
    } else {
        labelsInColumn(cv, o);
    }
    const auto& cells = onTop ? DrawPictureBox::kLabelsOnTop : DrawPictureBox::kLabelsInColumn;
    if (cv.isOneVertical()) pageTitle(cv, o, cells.width);
    if (o.isProfile()) crossSectionTitle(cv, o);
}
}  // namespace DrawZELK
