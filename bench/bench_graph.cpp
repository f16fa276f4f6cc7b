// Rebuilding the shared results of a site of 20 verticals and statistics over
// them, as the change flags do after a change; then building the model of a
// superimposed 5-panel composite page over all of them.
#include <benchmark/benchmark.h>

#include "GraphBenchData.h"

namespace {
using namespace GraphBenchData;

constexpr const char* kStoreFolder = "zelk-bench-graph";

void BM_RebuildSiteResults(benchmark::State& state) {
    const fs::path app = openStore(kStoreFolder);
    for (auto _ : state) {
        if (!GraphModel::rebuildResults(GraphModel::loadSiteResults) ||
            Global::gDataGraph->Count() != kVerticals || DMTGlobal::gStatistics.countVp != kVerticals) {
            state.SkipWithError("not rebuilt");
            break;
        }
    }
    closeStore(app);
}

void BM_BuildSuperimposedPageModel(benchmark::State& state) {
    const fs::path app = openStore(kStoreFolder);
    GraphModel::rebuildResults(GraphModel::loadSiteResults);
    for (auto _ : state) {
        if (!buildSuperimposedPageModel()) {
            state.SkipWithError("not built");
            break;
        }
    }
    closeStore(app);
}
}  // namespace

BENCHMARK(BM_RebuildSiteResults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildSuperimposedPageModel)->Unit(benchmark::kMillisecond);
