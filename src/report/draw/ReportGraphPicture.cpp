#include "report/draw/ReportGraphPicture.h"

#include "dissipation/CurrentDissTest.h"
#include "dissipation/cls_DissTEST.h"
#include "graph/draw/DrawZELK.h"
#include "report/ReportComposer.h"

namespace Report {
bool drawReportGraph(QPaintDevice& pic, const ReportGraph& page) {
    if (page.isZELK()) {
        if (!page.results || !page.results->options) return false;
        CurrentPage current(*page.results);
        return DrawZELK::drawResultsGraph(pic);
    }
    // The dissipation edit window and later sections find the test drawn last.
    DMTGlobal::gCurrentDissTest = page.dissTest;
    page.dissTest->calculate();
    return DrawZELK::drawDissipationGraph(pic, *page.dissTest);
}
}  // namespace Report
