#pragma once
// A stored graph page of the report drawn onto any picture: a results page by
// the results-page drawing, a dissipation page by the dissipation page of its
// own test. The composer's preview and the report's graph section both draw
// through here, so a page looks the same in either.
#include <QPaintDevice>

struct ReportGraph;

namespace Report {
// False when nothing could be drawn (a page without options or test, or a
// picture without pixels).
bool drawReportGraph(QPaintDevice& pic, const ReportGraph& page);
}  // namespace Report
