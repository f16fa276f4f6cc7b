// The engineer changes the filter of a whole true-interval test from the
// elaboration window (filter-selected over every row) and waits for every
// blow to be read, processed, evaluated and filed, and the test file written.
// The same with each blow's own processing (re-evaluation of the test). Tests
// of 300 and 500 blows of 2000 samples, two blows a depth; the engine's own
// figure for the evaluation alone is BM_reevaluate500 of bench_seismic.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BenchBlows.h"
#include "seismic/Seismogram.h"
#include "seismic/interval/BatchTools.h"
#include "seismic/interval/StrikeRows.h"
#include "seismic/interval/cls_VTEST.h"

namespace {
namespace fs = std::filesystem;

// A shear-wave blow of 2000 samples at depth z (external trigger).
cls_SEISMOGRAM blow(float z, unsigned seed) { return benchBlow(2000, z, seed, 1); }

// The test folder of `count` blows, two a depth from 1 m down, filed as good
// strikes with the default processing; removed when the benchmark ends.
class Sounding {
public:
    explicit Sounding(int count) {
        root_ = fs::temp_directory_path() / ("zelk-bench-elab-" + std::to_string(count));
        fs::remove_all(root_);
        fs::create_directories(root_ / "VS_1");
        test_.setStrWave("S", root_ / "VS_1", root_ / "VS_1.dat");
        for (int k = 1; k <= count; ++k) {
            cls_SEISMOGRAM s = blow(0.5f + 0.5f * static_cast<float>((k + 1) / 2), static_cast<unsigned>(k));
            s.setDefaultElabParameters();
            s.evalV();
            ok_ = ok_ && s.saveFile(root_ / "VS_1" / (std::to_string(k) + ".zlk")) == 0;
            int16_t index = test_.STRIKES.getIndex_byZ(s.Z());
            if (index <= 0) {
                auto record = std::make_shared<cls_zSTRIKES>();
                record->Z(s.Z());
                index = test_.STRIKES.add(record);
            }
            test_.STRIKES.item(index)->addGood(std::to_string(k), s.V(), s.get_elabString());
        }
        ok_ = ok_ && test_.saveInfo();
    }
    ~Sounding() { fs::remove_all(root_); }
    Sounding(const Sounding&) = delete;
    Sounding& operator=(const Sounding&) = delete;

    bool ready() const { return ok_; }
    cls_VTEST& test() { return test_; }
    std::vector<std::string> files() const {
        std::vector<std::string> f;
        for (const auto& row : Seismic::strikeRows(test_)) f.push_back(row.fileNumber);
        return f;
    }

private:
    fs::path root_;
    cls_VTEST test_;
    bool ok_ = true;
};

// range(0): blows. A new filter for every row of the grid, as the window's
// filter-selected command gives it: alternately 170 and 180 Hz.
void BM_FilterWholeTest(benchmark::State& state) {
    Sounding sounding(static_cast<int>(state.range(0)));
    if (!sounding.ready()) state.SkipWithError("the test could not be written");
    const std::vector<std::string> files = sounding.files();
    float cutOff = 170;
    for (auto _ : state) {
        const auto result =
            Seismic::filterSeismograms(sounding.test(), files, 5, Seismic::ElabList{cutOff}, {});
        if (result.files.size() != files.size() || !result.unread.empty() || !result.saved)
            state.SkipWithError("not every blow was processed");
        cutOff = cutOff == 170 ? 180 : 170;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FilterWholeTest)->Arg(300)->Arg(500)->Unit(benchmark::kMillisecond);

// Every blow again with its own processing.
void BM_ReevaluateWholeTest(benchmark::State& state) {
    Sounding sounding(static_cast<int>(state.range(0)));
    if (!sounding.ready()) state.SkipWithError("the test could not be written");
    for (auto _ : state) {
        const auto result = Seismic::reevaluateAllSeismograms(sounding.test());
        if (static_cast<int64_t>(result.files.size()) != state.range(0) || !result.saved)
            state.SkipWithError("not every blow was processed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReevaluateWholeTest)->Arg(500)->Unit(benchmark::kMillisecond);
}  // namespace
