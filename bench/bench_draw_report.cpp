// The whole report of a site of 20 verticals (and of the same site made ten
// times larger) as the composer proposes it: the default graph pages, the DMT,
// Vs and Vp tables, a seismogram of 1024 samples at each of the 40 shear-wave
// depths of every vertical (two pictures each) and the stacked-trace pages of
// the compression-wave strikes (one file of 1024 samples at each depth, read,
// filtered and drawn in its row), written into a report document and saved as
// .docx. Besides the time, each case gives the size of the document, the
// peak resident memory of the process while it ran ("peak MB") and how much
// of it the reports took above what was resident before them ("report MB"):
// the report's memory should depend on its drawing threads, not on its length.
//
// Arguments: the number of verticals, and the number of drawing threads (0:
// as the report counts them).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <fstream>

#include "GraphBenchData.h"
#include "report/ReportComposer.h"
#include "report/draw/ReportDocumentWriter.h"

namespace {
using namespace GraphBenchData;

constexpr const char* kStoreFolder = "zelk-bench-report";
constexpr int kSamples = 1024;

// A two-receiver record of the wave ("Vs" or "Vp"): a damped pulse on each
// receiver, the second 1.2 ms later.
std::vector<std::string> seismogramLines(float z, const std::string& wave) {
    std::vector<std::string> lines{"Z [m] = " + Global::formatNumber(z, "0.00"), "Wave Type = " + wave,
                                   "DistG1G2 [m] = 0.50", "DistHammer [m] = 1.40", "Sample Time [us] = 50 ",
                                   "NSamples = " + std::to_string(kSamples), "Gain = 80",
                                   "Trigger Type = Autotrigger", "Loop Samples = 50", "Trigger Sensibility = 3",
                                   "Date = 5 MAR 2019", "Hour = 9:05:00", "Firmware = 31 - 12",
                                   "Hardware = 10 - 11", ""};
    const auto pulse = [](double t) { return t < 0 ? 0.0 : std::exp(-t / 2.0) * std::sin(2 * M_PI * t / 1.5); };
    for (int i = 0; i < kSamples; ++i) {
        const double t = i * 0.05;  // ms
        const int a = static_cast<int>(std::lround(128 + 100 * pulse(t - 5)));
        const int b = static_cast<int>(std::lround(128 + 100 * pulse(t - 6.2)));
        lines.push_back(std::to_string(a) + "     " + std::to_string(b) + "  ");
    }
    return lines;
}

// The strikes of the shear-wave tests and of the compression-wave tests,
// file d at depth d of each.
void addSeismograms(const fs::path& app, int verticals) {
    for (int v = 1; v <= verticals; ++v) {
        const fs::path vertical = app / "SITES" / "SITE_1" / ("VERT_" + std::to_string(v));
        for (const std::string wave : {"Vs", "Vp"}) {
            const fs::path folder = vertical / ((wave == "Vs" ? "VS_" : "VP_") + std::to_string(v));
            for (int d = 1; d <= kDepths; ++d)
                Global::writeLines(seismogramLines(0.25f * static_cast<float>(d), wave),
                                   folder / (std::to_string(d) + ".zlk"));
        }
    }
}

// The process's resident memory ("VmRSS:") or its high-water mark ("VmHWM:")
// in MB, and the reset of the mark to what is resident now (Linux; 0 where it
// cannot be read).
double residentMB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(field.size())) / 1024.0;
    }
    return 0;
}

void resetPeakResident() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_WriteFullReport(benchmark::State& state) {
    const int verticals = static_cast<int>(state.range(0));
    const auto threads = static_cast<unsigned>(state.range(1));
    const fs::path app = openStore(kStoreFolder, verticals);
    addSeismograms(Global::gAppPath, verticals);
    if (!GraphModel::rebuildResults(GraphModel::loadSiteResults)) state.SkipWithError("not rebuilt");
    ReportComposer composer;
    composer.rebuild(Global::gDataGraph.get());
    QImage picture;
    const fs::path saved = app / "report.docx";
    uintmax_t bytes = 0;
    resetPeakResident();
    const double before = residentMB("VmRSS:");
    for (auto _ : state) {
        Report::DocumentReportWriter writer(picture, composer.pages(), composer.reportResGO.get());
        if (threads > 0) writer.drawingThreads = threads;
        std::string error;
        writer.show = [&](const Word::Document& doc) {
            if (!doc.save(saved, &error)) state.SkipWithError(error.c_str());
            bytes = fs::file_size(saved);
        };
        const auto result =
            Report::writeReport(writer, *composer.results(),
                                {composer.blnReportGraphs, composer.choices.blnReportTabular,
                                 composer.choices.blnReportSeismograms},
                                static_cast<int>(composer.pages().size()));
        if (result.outcome != Report::ReportOutcome::Written) {
            state.SkipWithError(result.failure.c_str());
            break;
        }
    }
    state.counters["graph pages"] = static_cast<double>(composer.pages().size());
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["peak MB"] = residentMB("VmHWM:");
    state.counters["report MB"] = residentMB("VmHWM:") - before;
    closeStore(app);
}
}  // namespace

BENCHMARK(BM_WriteFullReport)->Unit(benchmark::kMillisecond)->Iterations(2)->Args({20, 0});
BENCHMARK(BM_WriteFullReport)->Unit(benchmark::kMillisecond)->Iterations(1)->Args({200, 0});
// The report of a process given 2 CPUs draws as fast with 2 threads as with 8,
// in less memory: run this case and the first one pinned to two CPUs.
BENCHMARK(BM_WriteFullReport)->Unit(benchmark::kMillisecond)->Iterations(2)->Args({20, 8});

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
