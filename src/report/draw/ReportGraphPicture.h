#pragma once
// A stored graph page of the report drawn onto any picture: a results page by
// the results-page drawing, a dissipation page by the dissipation page of its
// own test. The composer's preview and the report's graph section both draw
// through here, so a page looks the same in either.
#include <QPaintDevice>
#include <functional>

struct ReportGraph;

namespace Report {
// The drawing of one page onto a picture; false when nothing could be drawn
// (a picture without pixels).
using GraphDrawing = std::function<bool(QPaintDevice&)>;

// Makes the page ready to draw, on the calling thread: what the drawing shows
// is copied from the page or held unchanged, so that it can run on any thread,
// beside other pages. A results page's options lose their graph-changed mark
// and a dissipation page's test is calculated and becomes the current
// dissipation test, as when the page is drawn. Empty for a page without
// options or test.
GraphDrawing prepareReportGraph(const ReportGraph& page);

// Prepares and draws the page on the calling thread; false when nothing could
// be drawn.
bool drawReportGraph(QPaintDevice& pic, const ReportGraph& page);
}  // namespace Report
