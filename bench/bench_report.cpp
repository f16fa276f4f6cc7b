// Report documents of a site of 20 verticals, each with a DMT test of 500
// readings, a shear-wave test of 40 depths and a pseudo-interval
// compression-wave test of 40 depths per receiver:
// - the field log of every DMT test (each read afresh from its file and
//   interpreted), written into its .docx package;
// - the DMT results section of every vertical, written into its package;
// - the table sections of a report (DMT results, field data, Vs and Vp
//   tables) in one document with page numbers, written into its package.
#include <benchmark/benchmark.h>

#include "GraphBenchData.h"
#include "dmt/InterpretationOptions.h"
#include "report/FieldLog.h"
#include "report/ReportSections.h"

namespace {

void fieldLogOfSite(benchmark::State& state) {
    DMTGlobal::initInterpretationSettings();
    const auto app = GraphBenchData::openStore("zelk-bench-report-log");
    for (auto _ : state) {
        const Report::FieldLogTests tests = Report::allFieldLogTests(*startup::gCurrentSite);
        const std::string bytes = Report::writeFieldLog(tests).packageBytes();
        if (bytes.empty() || tests.tests.size() != GraphBenchData::kVerticals) state.SkipWithError("no field log");
        benchmark::DoNotOptimize(bytes.data());
    }
    GraphBenchData::closeStore(app);
}
BENCHMARK(fieldLogOfSite)->Unit(benchmark::kMillisecond);

void resultsSectionOfSite(benchmark::State& state) {
    DMTGlobal::initInterpretationSettings();
    const auto app = GraphBenchData::openStore("zelk-bench-report-results");
    const auto verticals = GraphModel::loadSiteResults();
    for (auto _ : state) {
        Word::Document doc;
        doc.setDocumentFont();
        Report::writeTabularSection(doc, *verticals, nullptr);
        const std::string bytes = doc.packageBytes();
        benchmark::DoNotOptimize(bytes.data());
    }
    GraphBenchData::closeStore(app);
}
BENCHMARK(resultsSectionOfSite)->Unit(benchmark::kMillisecond);

void tableSectionsOfSite(benchmark::State& state) {
    DMTGlobal::initInterpretationSettings();
    const auto app = GraphBenchData::openStore("zelk-bench-report-tables");
    const auto verticals = GraphModel::loadSiteResults();
    for (auto& v : *verticals) v->intCodTabularVs = 2;
    for (auto _ : state) {
        Word::Document doc;
        doc.setDocumentFont();
        Report::writeTabularSection(doc, *verticals, nullptr);
        doc.addPageNumbers();
        doc.addSection();
        Report::writeFieldDataSection(doc, *verticals);
        doc.addPageNumbers();
        doc.addSection();
        Report::writeVsTableSection(doc, *verticals);
        doc.addPageNumbers();
        doc.addSection();
        Report::writeVpTableSection(doc, *verticals);
        doc.addPageNumbers();
        const std::string bytes = doc.packageBytes();
        benchmark::DoNotOptimize(bytes.data());
    }
    GraphBenchData::closeStore(app);
}
BENCHMARK(tableSectionsOfSite)->Unit(benchmark::kMillisecond);

}  // namespace
