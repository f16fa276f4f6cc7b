#pragma once
// The routines of the results page, each drawing one element on the surface the
// page set-up attached, from the shared page options and the box it is given.
// An element whose geometry cannot be drawn (a scale that is not a positive
// finite number, a tick step that does not advance) is left out; no loop here
// runs beyond the page.
#include <QPaintDevice>
#include <cstdint>
#include <string>
#include <vector>

#include "canvas/DrawPictureBox.h"
#include "graph/BoxOptions.h"
#include "graph/ResultsGraphOptions.h"

class GraphVertical;

namespace DrawZELK {
// Width and height of the portrait page of single-parameter pages (cm).
inline constexpr float kPortraitWidth = 18.0f;
inline constexpr float kPortraitHeight = 23.8f;
// The landscape canvas (cm).
inline constexpr float kPageWidth = 26.5f;
inline constexpr float kPageHeight = 18.0f;
// Weight of every text of the page.
inline constexpr int32_t kWeight = 600;

// The shared page options; the drawing routines run only while they exist.
const cls_ResultsGraphOptions& pageOptions();

// The canvas of a results page on pic: layout, line width factor, cleared in
// the page options' back colour, fore and pen colours set. False when pic
// cannot be attached.
bool setupResultsPage(DrawPictureBox::Canvas& cv, QPaintDevice& pic);

// Page primitives: page coordinates, mapped onto the canvas on portrait pages.
// A point that is not a finite number is not drawn.
struct CanvasPoint {
    float x, y;
};
CanvasPoint toCanvas(float x, float y);
void pageBox(DrawPictureBox::Canvas& cv, float x1, float y1, float x2, float y2);
void pageLine(DrawPictureBox::Canvas& cv, float x1, float y1, float x2, float y2, float width, int16_t style);
void pageDottedLine(DrawPictureBox::Canvas& cv, float x1, float y1, float x2, float y2);
void pagePoint(DrawPictureBox::Canvas& cv, float x, float y, float size);
void pageText(DrawPictureBox::Canvas& cv, const std::string& text, float x, float y, bool horizontal,
              const std::string& align, int32_t weight = kWeight);
// In the page font (intFontW x intFontH pixels of the page options).
void pageTextSized(DrawPictureBox::Canvas& cv, const std::string& text, float x, float y, bool horizontal,
                   const std::string& align, int32_t weight = kWeight);
// Sizes the canvas font to the box (cm) without drawing.
void fitFont(DrawPictureBox::Canvas& cv, const std::string& text, float boxHeight, float boxWidth,
             bool horizontal, float ratio = 2.9f);

// The fore colour of the page options as a colour value.
int32_t foreColor();
// Characters of a UTF-8 text.
std::size_t characterCount(const std::string& text);

// Page frame, header label cells, page title and cross-section title.
void drawHeaderBlock(DrawPictureBox::Canvas& cv);
// Every box of the shared collection, one finished before the next.
void drawParameterBoxes(DrawPictureBox::Canvas& cv);
void drawParameterBox(DrawPictureBox::Canvas& cv, const cls_BoxOptions& box, std::size_t position);
void drawIdClassNames(DrawPictureBox::Canvas& cv, const cls_BoxOptions& box);
// The legend along the bottom of the page.
void drawLegend(DrawPictureBox::Canvas& cv);

// Value axes.
void drawValueAxisTicks(DrawPictureBox::Canvas& cv, const cls_BoxOptions& box);
void drawIdAxisTicks(DrawPictureBox::Canvas& cv, const cls_BoxOptions& box);
void drawUdAxisTicks(DrawPictureBox::Canvas& cv, const cls_BoxOptions& box);
void drawPhiAxisTicks(DrawPictureBox::Canvas& cv, const cls_BoxOptions& box);
void drawProfileColumnAxes(DrawPictureBox::Canvas& cv, const cls_BoxOptions& box);
void drawProfileColumnTicks(DrawPictureBox::Canvas& cv, const cls_BoxOptions& box);
// Intervals of a cross-section column's value axis for its maximum's text.
int profileIntervals(const std::string& maximumText);
// Page x of a value on the logarithmic Id axis of the box.
float idAxisX(const cls_BoxOptions& box, float value);

// Page font and Z axis.
void setTickLabelFont(DrawPictureBox::Canvas& cv, const cls_BoxOptions& box);
void drawZAxisTicks(DrawPictureBox::Canvas& cv, const cls_BoxOptions& box);

// Reference lines and water marks.
void drawReferenceLines(DrawPictureBox::Canvas& cv, const cls_BoxOptions& box);
void drawWaterTableMark(DrawPictureBox::Canvas& cv, const cls_BoxOptions& box);
void drawSeaBedMark(DrawPictureBox::Canvas& cv, const cls_BoxOptions& box);

// Curves. position is the box's 0-based place in the shared collection: on a
// cross-section page it tells the column's vertical.
void drawBoxCurves(DrawPictureBox::Canvas& cv, const cls_BoxOptions& box, std::size_t position);

// One curve of a box, as the three curve routines walk it.
struct Curve {
    const std::vector<float>* z = nullptr;       // depths, ascending
    const std::vector<float>* values = nullptr;  // 0 is a missing reading
    float yOrigin = 0, yScale = 1;               // value at the left edge, units per cm
    float zTop = 0, zScale = 1;                  // depth on the top edge, m per cm
    float left = 0, top = 0, right = 0, bottom = 0;
    int16_t style = 0;  // 0 lines, 1 connected points, 2 isolated points
    float width = 1;
    float maxGap = 0;  // largest depth step (m) over which two readings are joined
};
void drawCurve(DrawPictureBox::Canvas& cv, const Curve& c);
void drawStepCurve(DrawPictureBox::Canvas& cv, const Curve& c);
void drawIsolatedPoints(DrawPictureBox::Canvas& cv, const Curve& c);
// The segment cut to the frame; false when nothing of it is drawn. code tells
// which end was moved sideways (0 none, 3 to 6 as the ends were cut).
bool clipSegment(const Curve& c, float& x1, float& y1, float& x2, float& y2, int& code);

// The vertical whose curve is line k (1-based) of the box at position in the
// shared collection; none when the drawn set does not hold it.
const GraphVertical* lineVertical(std::size_t position, std::size_t k);
}  // namespace DrawZELK
