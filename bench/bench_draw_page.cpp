// Drawing the whole results page (header, the five boxes of the superimposed
// composite page of a site of 20 verticals, legend) into a 2000 x 2800 image
// and at the size of a report picture: the page alone, and the page laid out
// from the rebuilt results and drawn.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include "GraphBenchData.h"
#include "canvas/ReportPicture.h"
#include "graph/draw/DrawZELK.h"

namespace {
using namespace GraphBenchData;

constexpr const char* kStoreFolder = "zelk-bench-draw";

// A portrait image at 96 dpi.
QImage pageImage() {
    QImage page(2000, 2800, QImage::Format_RGB32);
    page.setDotsPerMeterX(3780);
    page.setDotsPerMeterY(3780);
    return page;
}

// The report picture of a results page at the default resolution.
QImage reportImage() {
    QImage page;
    Report::sizeReportPicture(page, "ZELK");
    return page;
}

void drawSuperimposedPage(benchmark::State& state, QImage page) {
    const fs::path app = openStore(kStoreFolder);
    if (!GraphModel::rebuildResults(GraphModel::loadSiteResults) || !buildSuperimposedPageModel()) {
        state.SkipWithError("not built");
    } else {
        for (auto _ : state) {
            if (!DrawZELK::drawResultsGraph(page)) {
                state.SkipWithError("not drawn");
                break;
            }
        }
    }
    closeStore(app);
}

void BM_DrawSuperimposedPage(benchmark::State& state) { drawSuperimposedPage(state, pageImage()); }
void BM_DrawSuperimposedPageAtReportSize(benchmark::State& state) {
    drawSuperimposedPage(state, reportImage());
}

void BM_LayOutAndDrawSuperimposedPage(benchmark::State& state) {
    const fs::path app = openStore(kStoreFolder);
    QImage page = pageImage();
    if (!GraphModel::rebuildResults(GraphModel::loadSiteResults)) state.SkipWithError("not rebuilt");
    for (auto _ : state) {
        if (!buildSuperimposedPageModel() || !DrawZELK::drawResultsGraph(page)) {
            state.SkipWithError("not drawn");
            break;
        }
    }
    closeStore(app);
}
}  // namespace

BENCHMARK(BM_DrawSuperimposedPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSuperimposedPageAtReportSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayOutAndDrawSuperimposedPage)->Unit(benchmark::kMillisecond);

// Texts need the fonts of a GUI application; no screen is needed.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
