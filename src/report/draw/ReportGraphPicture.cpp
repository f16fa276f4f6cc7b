#include "report/draw/ReportGraphPicture.h"

#include <memory>

#include "dissipation/CurrentDissTest.h"
#include "dissipation/cls_DissTEST.h"
#include "graph/GraphGlobals.h"
#include "graph/draw/DrawZELK.h"
#include "report/ReportComposer.h"

namespace Report {
GraphDrawing prepareReportGraph(const ReportGraph& page) {
    if (page.isZELK()) {
        if (!page.results || !page.results->options) return {};
        ResultsPageModel& model = *page.results;
        // The options are copied; the panels and result sets are held: no step
        // rebuilds them while the report is written.
        auto options = std::make_shared<const cls_ResultsGraphOptions>(*model.options);
        model.options->blnChangedGraph(false);
        return [options, boxes = model.boxes, data = model.data](QPaintDevice& pic) {
            return DrawZELK::drawResultsGraph(pic, {options.get(), boxes.get(), data.get()});
        };
    }
    if (!page.dissTest) return {};
    // The dissipation edit window and later sections find the test drawn last.
    DMTGlobal::gCurrentDissTest = page.dissTest;
    page.dissTest->calculate();
    auto test = std::make_shared<const cls_DissTEST>(*page.dissTest);
    auto colours = std::make_shared<const cls_ResultsGraphOptions>(
        Global::gGraphOptions ? *Global::gGraphOptions : cls_ResultsGraphOptions());
    return [test, colours](QPaintDevice& pic) { return DrawZELK::drawDissipationGraph(pic, *test, *colours); };
}

bool drawReportGraph(QPaintDevice& pic, const ReportGraph& page) {
    const GraphDrawing draw = prepareReportGraph(page);
    return draw && draw(pic);
}
}  // namespace Report
