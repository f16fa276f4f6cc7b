#pragma once
// The results page: one results graph (header block, parameter boxes with their
// frames, reference lines, water marks, Z and value axes, titles and curves,
// then the legend) drawn from a page model (options, boxes and result sets,
// built and laid out by DrawManager beforehand) onto any paint device at any
// size: the graph windows' picture, a report picture, the clipboard image, a
// test image. No window is needed. Drawing reads the page and nothing else
// that can change, so pages can be drawn on several threads at once.
//
// Page coordinates are centimetres on a canvas of 26.5 x 18 cm (origin at the
// top left of the plot area, y downwards). Single-parameter pages are portrait
// pages of 18 x 23.8 cm whose point (x, y) lies at canvas point (23.8 - y, x).
#include <QPaintDevice>
#include <functional>

#include "canvas/DrawPictureBox.h"
#include "graph/BoxOptions.h"

class cls_DissTEST;
class cls_DataGraph;
class cls_ResultsGraphOptions;

namespace DrawZELK {
// What a results page shows, read only while it is drawn. Its layout (where
// the labels stand, whether it has a title cell) follows from these alone,
// never from the shared page model, which may hold another page meanwhile.
struct ResultsPageView {
    const cls_ResultsGraphOptions* options = nullptr;
    const BoxCollection* boxes = nullptr;
    const cls_DataGraph* data = nullptr;
};

// Draws the page onto pic, replacing what pic showed. The picture is released
// when the page is done. False (nothing drawn) without page options or when
// pic cannot take a page (no pixels).
bool drawResultsGraph(QPaintDevice& pic, const ResultsPageView& page);
// The same for the shared page model (Global::gGraphOptions, gGraphBoxes and
// gDataGraph); clears the graph-changed mark of its options.
bool drawResultsGraph(QPaintDevice& pic);

// The three parts of the dissipation page, each drawing on the page's canvas.
struct DissipationPage {
    std::function<void(DrawPictureBox::Canvas&)> header;
    std::function<void(DrawPictureBox::Canvas&)> results;
    std::function<void(DrawPictureBox::Canvas&)> body;
};
// Prepares pic as a results page (same canvas, line width factor and the
// colours of the options) and hands over to the parts of the dissipation
// page: header, result texts, body. The picture is released afterwards. False
// when pic cannot take a page.
bool drawDissipationGraph(QPaintDevice& pic, const DissipationPage& page, const cls_ResultsGraphOptions& colours);
// Draws the test as the dissipation page onto pic, replacing what it showed,
// in the colours of the results-graph options given (lines in the test's fore
// colour). False when pic cannot take a page.
bool drawDissipationGraph(QPaintDevice& pic, const cls_DissTEST& test, const cls_ResultsGraphOptions& colours);
// The same in the colours of the shared page options (black on white without).
bool drawDissipationGraph(QPaintDevice& pic, const cls_DissTEST& test);
// The same for the current dissipation test; false without one.
bool drawDissipationGraph(QPaintDevice& pic);
}  // namespace DrawZELK
