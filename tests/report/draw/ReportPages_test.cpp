// The graph pages of the sample site's report, each kind drawn as the report
// draws it (made ready on this thread, drawn from the page alone, as a worker
// does) while the shared page model holds another page: the picture is the
// page's own, the same as with nothing shared and the same as the Graphs
// window draws the page (lent to the shared page model).
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "graph/ResultsPageModel.h"
#include "graph/ResultsRebuild.h"
#include "graph/draw/DrawZELK.h"
#include "report/ReportComposer.h"
#include "report/ReportFixture.h"
#include "report/draw/ReportGraphPicture.h"

namespace {
// Half the report's picture of a results page: the layout is the same at any size.
QImage pagePicture() {
    QImage picture(1120, 775, QImage::Format_RGB32);
    picture.setDotsPerMeterX(3780);
    picture.setDotsPerMeterY(3780);
    picture.fill(Qt::darkCyan);
    return picture;
}

std::size_t panels(const ReportGraph& page) { return page.results->boxes ? page.results->boxes->size() : 0; }
std::size_t drawn(const ReportGraph& page) { return page.results->data->colDraw.size(); }

struct PageKind {
    const char* name;
    std::function<bool(const ReportGraph&)> is;
};
void PrintTo(const PageKind& kind, std::ostream* os) { *os << kind.name; }

class ReportPages : public ReportSiteTest, public ::testing::WithParamInterface<PageKind> {
protected:
    ReportComposer composer;

    void SetUp() override {
        ReportSiteTest::SetUp();
        ASSERT_TRUE(GraphModel::rebuildResults(GraphModel::loadSiteResults));
        composer.rebuild(Global::gDataGraph.get());
    }

    // The first results page of the report that is of the kind; null without one.
    const ReportGraph* first(const std::function<bool(const ReportGraph&)>& is) const {
        for (const ReportGraph& page : composer.pages())
            if (page.isZELK() && page.results && is(page)) return &page;
        return nullptr;
    }

    // The page as the report's graph section draws it.
    static QImage asTheReportDrawsIt(const ReportGraph& page) {
        QImage picture = pagePicture();
        const Report::GraphDrawing draw = Report::prepareReportGraph(page);
        EXPECT_TRUE(draw && draw(picture));
        return picture;
    }
};

// The kinds of results page the sample report holds.
const PageKind kKinds[] = {
    {"FivePanelComposite",
     [](const ReportGraph& p) {
         return p.results->options->isComposite() && panels(p) == 5 && drawn(p) == 1;
     }},
    {"OnePanelOfOneVertical",
     [](const ReportGraph& p) { return p.results->options->isSingle() && drawn(p) == 1; }},
    {"SuperimposedComposite",
     [](const ReportGraph& p) { return p.results->options->isComposite() && drawn(p) > 1; }},
    {"SuperimposedOnePanel",
     [](const ReportGraph& p) { return p.results->options->isSingle() && drawn(p) > 1; }},
    {"CrossSection", [](const ReportGraph& p) { return p.results->options->isProfile(); }},
};

TEST_P(ReportPages, AreDrawnFromThePageAloneWhicheverPageIsShared) {
    const ReportGraph* page = first(GetParam().is);
    ASSERT_TRUE(page) << "the sample report has no such page";

    // The Graphs window lends its page to the shared page model and draws that.
    QImage window = pagePicture();
    {
        CurrentPage shared(*page->results);
        ASSERT_TRUE(DrawZELK::drawResultsGraph(window));
    }
    // Some ink beside the frame: the page was drawn.
    int inked = 0;
    for (int y = 0; y < window.height(); y += 2)
        for (int x = 0; x < window.width(); x += 2) inked += window.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(inked, window.width() * window.height() / 400);

    // Nothing shared.
    Global::gGraphOptions.reset();
    Global::gGraphBoxes.reset();
    Global::gDataGraph.reset();
    EXPECT_TRUE(asTheReportDrawsIt(*page) == window) << "with nothing shared";

    // The shared page model holds a page of each other kind: more or fewer
    // panels, one vertical or several.
    for (const PageKind& other : kKinds) {
        const ReportGraph* decoy = first(other.is);
        if (!decoy || decoy == page) continue;
        CurrentPage shared(*decoy->results);
        EXPECT_TRUE(asTheReportDrawsIt(*page) == window) << "with a page " << other.name << " shared";
    }
}

INSTANTIATE_TEST_SUITE_P(SampleReport, ReportPages, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<PageKind>& info) { return info.param.name; });
}  // namespace
