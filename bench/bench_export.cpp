// The DMT results table of the tables window for a test of 500 and of 2000
// readings (interpretation included), and the result workbook of a site of
// 100 verticals, each with a DMT test of 500 readings, a shear-wave test of
// 40 depths and a pseudo-interval compression-wave test of 40 depths per
// receiver (every vertical read afresh from the store, laid out and written).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "GraphBenchData.h"
#include "dmt/InterpretationOptions.h"
#include "export/DmtResultTable.h"
#include "export/WorkbookSheets.h"
#include "site/cls_VERTICAL.h"

namespace {
namespace fs = std::filesystem;

void dmtResultTable(benchmark::State& state) {
    DMTGlobal::initInterpretationSettings();
    const auto readings = static_cast<int16_t>(state.range(0));
    cls_VERTICAL v;
    v.DmtTEST->N(readings);
    for (int16_t i = 0; i < readings; ++i) {
        v.DmtTEST->setZi(i, 0.2f + 0.02f * static_cast<float>(i));
        v.DmtTEST->setAi(i, 150.0f + static_cast<float>(i % 97));
        v.DmtTEST->setBi(i, ((i / 50) % 2 ? 700.0f : 420.0f) + static_cast<float>(i % 89));
        // A reading left out now and then: blank rows.
        if (i % 40 == 39) v.DmtTEST->setZi(i, 0.2f + 0.02f * static_cast<float>(i + 1));
    }
    for (auto _ : state) {
        const auto table = Tabular::buildDmtTable(v, false, DMTGlobal::gIdLimitPhi);
        benchmark::DoNotOptimize(table.rows.data());
    }
    state.SetItemsProcessed(state.iterations() * readings);
}
BENCHMARK(dmtResultTable)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void siteWorkbook(benchmark::State& state) {
    DMTGlobal::initInterpretationSettings();
    constexpr int kVerticals = 100;
    const fs::path app = GraphBenchData::openStore("zelk-bench-export", kVerticals);
    const cls_SITE& open = *startup::gCurrentSite;
    const fs::path target = app / "Bench site.xlsx";
    for (auto _ : state) {
        const auto result = Excel::exportSiteToExcel(open, target);
        if (!result.written) state.SkipWithError(result.error.c_str());
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(target));
    state.SetItemsProcessed(state.iterations() * kVerticals);
    GraphBenchData::closeStore(app);
}
BENCHMARK(siteWorkbook)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
