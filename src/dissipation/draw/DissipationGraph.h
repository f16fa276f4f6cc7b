#pragma once
// The graph of one dissipation test as the dissipation window shows it and
// copies it: A (kPa, linear) against the elapsed time (minutes, logarithmic),
// the readings as crosses, the fitted curve, the Tflex segment and the dotted
// U0 line, black on white, steered by the test's display options.
#include <QPaintDevice>

class cls_DissTEST;

namespace drawDissipationsGraph {
// Width of the plot in world units; its height follows the picture's shape.
inline constexpr float kPlotWidth = 100.0f;

// Draws the test onto pic, replacing what it showed. A test without readings
// leaves pic untouched (false), and so does a picture without pixels. Axes
// the options cannot give (a time limit that is not positive, less than a
// decade, A limits the wrong way round) are left out; the frame, readings
// and curve are drawn where they can be placed.
bool plotDissipation(QPaintDevice& pic, const cls_DissTEST& test);
}  // namespace drawDissipationsGraph
