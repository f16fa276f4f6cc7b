#pragma once
// The routines of the results page, each drawing one element on the surface the
// page set-up attached, from the page its canvas shows and the box it is given.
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
#include "graph/draw/DrawZELK.h"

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

// The canvas of one results page: the picture's drawing state, the page it
// shows (read only) and the font of the tick labels, fitted for each box
// before its axes are labelled.
class ResultsCanvas : public DrawPictureBox::Canvas {
public:
    explicit ResultsCanvas(const ResultsPageView& page) : page(page) {}
    const ResultsPageView page;
    int16_t tickFontW = 0, tickFontH = 0;
    // The page's options; black on white without them.
    const cls_ResultsGraphOptions& options() const;
    // What the options answer for this page's own panels and verticals, never
    // for the shared page model's.
    bool isUpLabels() const;
    bool isOneVertical() const;
    float getOffset() const;
    bool isZwSameForVertsToPlot() const;
};

// The canvas of a results page on pic in the options' colours: layout, line
// width factor, cleared in the back colour, fore and pen colours set. False
// when pic cannot be attached.
bool setupResultsPage(DrawPictureBox::Canvas& cv, QPaintDevice& pic, const cls_ResultsGraphOptions& options);

// Page primitives: page coordinates, mapped onto the canvas on portrait pages.
// A point that is not a finite number is not drawn.
struct CanvasPoint {
    float x, y;
};
CanvasPoint toCanvas(const ResultsCanvas& cv, float x, float y);
void pageBox(ResultsCanvas& cv, float x1, float y1, float x2, float y2);
void pageLine(ResultsCanvas& cv, float x1, float y1, float x2, float y2, float width, int16_t style);
void pageDottedLine(ResultsCanvas& cv, float x1, float y1, float x2, float y2);
void pagePoint(ResultsCanvas& cv, float x, float y, float size);
void pageText(ResultsCanvas& cv, const std::string& text, float x, float y, bool horizontal,
              const std::string& align, int32_t weight = kWeight);
// In the tick labels' font.
void pageTextSized(ResultsCanvas& cv, const std::string& text, float x, float y, bool horizontal,
                   const std::string& align, int32_t weight = kWeight);
// Sizes the canvas font to the box (cm) without drawing.
void fitFont(ResultsCanvas& cv, const std::string& text, float boxHeight, float boxWidth,
             bool horizontal, float ratio = 2.9f);

// The fore colour of the page options as a colour value.
int32_t foreColor(const ResultsCanvas& cv);
// Characters of a UTF-8 text.
std::size_t characterCount(const std::string& text);

// Page frame, header label cells, page title and cross-section title.
void drawHeaderBlock(ResultsCanvas& cv);
// Every box of the page, one finished before the next.
void drawParameterBoxes(ResultsCanvas& cv);
void drawParameterBox(ResultsCanvas& cv, const cls_BoxOptions& box, std::size_t position);
void drawIdClassNames(ResultsCanvas& cv, const cls_BoxOptions& box);
// The legend along the bottom of the page.
void drawLegend(ResultsCanvas& cv);

// Value axes.
void drawValueAxisTicks(ResultsCanvas& cv, const cls_BoxOptions& box);
void drawIdAxisTicks(ResultsCanvas& cv, const cls_BoxOptions& box);
void drawUdAxisTicks(ResultsCanvas& cv, const cls_BoxOptions& box);
void drawPhiAxisTicks(ResultsCanvas& cv, const cls_BoxOptions& box);
void drawProfileColumnAxes(ResultsCanvas& cv, const cls_BoxOptions& box);
void drawProfileColumnTicks(ResultsCanvas& cv, const cls_BoxOptions& box);
// Intervals of a cross-section column's value axis for its maximum's text.
int profileIntervals(const std::string& maximumText);
// Page x of a value on the logarithmic Id axis of the box.
float idAxisX(const cls_BoxOptions& box, float value);

// Page font and Z axis.
void setTickLabelFont(ResultsCanvas& cv, const cls_BoxOptions& box);
void drawZAxisTicks(ResultsCanvas& cv, const cls_BoxOptions& box);

// Reference lines and water marks.
void drawReferenceLines(ResultsCanvas& cv, const cls_BoxOptions& box);
void drawWaterTableMark(ResultsCanvas& cv, const cls_BoxOptions& box);
void drawSeaBedMark(ResultsCanvas& cv, const cls_BoxOptions& box);

// Curves. position is the box's 0-based place in the page's boxes: on a
// cross-section page it tells the column's vertical.
void drawBoxCurves(ResultsCanvas& cv, const cls_BoxOptions& box, std::size_t position);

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
void drawCurve(ResultsCanvas& cv, const Curve& c);
void drawStepCurve(ResultsCanvas& cv, const Curve& c);
void drawIsolatedPoints(ResultsCanvas& cv, const Curve& c);
// The segment cut to the frame; false when nothing of it is drawn. code tells
// which end was moved sideways (0 none, 3 to 6 as the ends were cut).
bool clipSegment(const Curve& c, float& x1, float& y1, float& x2, float& y2, int& code);

// The vertical whose curve is line k (1-based) of the box at position in the
// page's boxes; none when the drawn set does not hold it.
const GraphVertical* lineVertical(const ResultsPageView& page, std::size_t position, std::size_t k);
}  // namespace DrawZELK
