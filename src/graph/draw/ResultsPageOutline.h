#pragma once
// The results page reduced to its frames, depth ticks, panel titles, curves and
// header texts, drawn from the graph model alone (the boxes, their lines and
// the page options as the draw manager left them). It shows on a picture that
// the model lays out a drawable page, and times the drawing layer on a full
// page, without the result plot window.
#include <QPaintDevice>

namespace DrawPictureBox {
// Draws the page on the whole picture in the results page layout and the page
// options' colours, then releases the picture. False (nothing drawn) when the
// picture cannot be attached.
bool drawResultsPageOutline(QPaintDevice& picture);
}  // namespace DrawPictureBox
