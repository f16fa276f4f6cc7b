#pragma once
// The dissipation page: one dissipation test as a printable results page
// (26.5 x 18 cm, read turned a quarter turn): the title block, the results
// with the Ch formula, and the graph of A against the logarithm of time with
// the readings, the fitted curve, the flex marker and the U0 line. The
// dissipation edit window shows it, the report composer puts it in reports.
#include <QPaintDevice>

class cls_DissTEST;

namespace DrawZELK {
// Draws the test as the dissipation page onto pic, replacing what it showed,
// in the colours of the results-graph options (lines in the test's fore
// colour). False when pic cannot take a page.
bool drawDissipationGraph(QPaintDevice& pic, const cls_DissTEST& test);
// The same for the current dissipation test; false without one.
bool drawDissipationGraph(QPaintDevice& pic);

// Where a reading (A kPa, t minutes) lies on the page, in cm; not finite
// where it has no place (a time of 0 or less, axes that cannot be drawn).
struct PagePoint {
    float x = 0, y = 0;
};
PagePoint dissipationPoint(const cls_DissTEST& test, float a, float t);
bool isInsideDissipationFrame(PagePoint p);
}  // namespace DrawZELK
