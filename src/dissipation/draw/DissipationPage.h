#pragma once
// The dissipation page: one dissipation test as a printable results page
// (26.5 x 18 cm, read turned a quarter turn): the title block, the results
// with the Ch formula, and the graph of A against the logarithm of time with
// the readings, the fitted curve, the flex marker and the U0 line. The
// dissipation edit window shows it, the report composer puts it in reports,
// both through the results page (DrawZELK::drawDissipationGraph), which sets
// up the canvas as one of its pages and draws these parts on it.
#include "canvas/DrawPictureBox.h"

class cls_DissTEST;

namespace DrawZELK {
// The title block (lines in the test's fore colour).
void drawDissipationHeader(DrawPictureBox::Canvas& cv, const cls_DissTEST& test);
// The result texts and the Ch formula; u is the formula's font unit.
void drawDissipationResults(DrawPictureBox::Canvas& cv, const cls_DissTEST& test, float u);
// The graph: axes, readings, fitted curve, flex marker and U0 line.
void drawDissipationBody(DrawPictureBox::Canvas& cv, const cls_DissTEST& test);

// Where a reading (A kPa, t minutes) lies on the page, in cm; not finite
// where it has no place (a time of 0 or less, axes that cannot be drawn).
struct PagePoint {
    float x = 0, y = 0;
};
PagePoint dissipationPoint(const cls_DissTEST& test, float a, float t);
bool isInsideDissipationFrame(PagePoint p);
}  // namespace DrawZELK
