// A seismic sounding brings back a folder of a few hundred blows. Importing
// them reads, processes and rewrites every file, and the engineer waits for
// it in the site editor: the import of a folder of 300 seismograms (one blow
// every 0.5 m) into the strike lists of a shear-wave true-interval test and
// as a compression-wave pseudo-interval test; and the loading of the test
// files of 300 depths those imports write.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "base/Global.h"
#include "base/Prompter.h"
#include "BenchBlows.h"
#include "seismic/Seismogram.h"
#include "seismic/interval/cls_VTEST.h"
#include "seismic/pseudo/SeismicImport.h"
#include "seismic/pseudo/cls_VPseudo.h"

namespace {
namespace fs = std::filesystem;

constexpr int kSeismograms = 300;
constexpr int kModeShear = 0;
constexpr int kModeCompression = 1;

// Counts the boxes an import shows: a clean folder asks nothing, so any box
// means the run measured something other than the import.
class CountingPrompter : public Prompter {
public:
    int shown = 0;
    int messageBox(const std::string& /*text*/, int style, const std::string& /*title*/) override {
        ++shown;
        return Prompt::defaultAnswer(style);
    }
    std::optional<std::string> inputBox(const std::string& /*prompt*/, const std::string& /*title*/,
                                        const std::string& /*def*/) override {
        ++shown;
        return std::nullopt;
    }
};

// One external-trigger blow of 2000 samples at probe depth z.
cls_SEISMOGRAM blow(float z, int16_t waveType, unsigned seed) { return benchBlow(2000, z, seed, 1, waveType); }

// The store of one vertical (SITES/SITE_1/VERT_1, outside the field folder,
// as the compression-wave import demands) and the field folder 1.zlk ...
// 300.zlk of the wave at 1.0, 1.5, ... m. Removed when the benchmark ends.
class Sounding {
public:
    explicit Sounding(const std::string& wave) : wave_(wave) {
        app_ = fs::temp_directory_path() / ("zelk-bench-interval-" + wave);
        fs::remove_all(app_);
        Global::setAppPath(app_);
        vertical_ = Global::gSitesFolder / "SITE_1" / "VERT_1";
        fs::create_directories(vertical_);
        fs::create_directories(field());
        const int16_t waveType = wave == "P" ? 1 : 0;
        for (int k = 1; k <= kSeismograms; ++k) {
            const float z = 0.5f + 0.5f * static_cast<float>(k);
            ok_ = ok_ && blow(z, waveType, static_cast<unsigned>(k))
                                 .saveFile(field() / (std::to_string(k) + ".zlk")) == 0;
        }
        Global::installPrompter(&prompter_);
    }
    ~Sounding() {
        Global::installPrompter(nullptr);
        fs::remove_all(app_);
    }
    Sounding(const Sounding&) = delete;
    Sounding& operator=(const Sounding&) = delete;

    bool ready() const { return ok_; }
    int boxesShown() const { return prompter_.shown; }
    fs::path field() const { return app_ / ("field-" + wave_); }
    fs::path seismogramFolder() const { return vertical_ / ("V" + wave_ + "_1"); }
    fs::path trueIntervalFile() const { return vertical_ / ("V" + wave_ + "_1.dat"); }
    fs::path pseudoFile() const { return vertical_ / ("V" + wave_ + "_PISISM_1.dat"); }

    // The vertical's tests of the wave as an empty vertical holds them:
    // nothing on disk but an empty seismogram folder.
    void clearTests() const {
        fs::remove_all(seismogramFolder());
        fs::remove(trueIntervalFile());
        fs::remove(pseudoFile());
        fs::create_directories(seismogramFolder());
    }
    cls_VTEST trueInterval() const {
        cls_VTEST t;
        t.setStrWave(wave_, seismogramFolder(), trueIntervalFile());
        return t;
    }
    cls_VPseudo pseudo() const {
        cls_VPseudo p;
        p.strWaveType = wave_;
        p.strSeismogramFolder = seismogramFolder();
        p.strFileSism = pseudoFile();
        return p;
    }

private:
    std::string wave_;
    fs::path app_, vertical_;
    CountingPrompter prompter_;
    bool ok_ = true;
};

// Shear waves filed as good strikes of 300 depths of a true-interval test.
void BM_ImportShearWaves(benchmark::State& state) {
    const Sounding sounding("S");
    if (!sounding.ready()) state.SkipWithError("the field folder could not be written");
    for (auto _ : state) {
        state.PauseTiming();
        sounding.clearTests();
        cls_VTEST test = sounding.trueInterval();
        state.ResumeTiming();
        const int16_t imported = Seismic::runSeismicImport(kModeShear, sounding.field(),
                                                           Seismic::ImportTargets{&test, nullptr, nullptr});
        if (imported != kSeismograms || test.STRIKES.Count() != kSeismograms)
            state.SkipWithError("not imported");
    }
    if (sounding.boxesShown() != 0) state.SkipWithError("the import asked the user");
}

// Compression waves as a new pseudo-interval test: 300 depths per receiver,
// each arrival picked on import.
void BM_ImportCompressionWaves(benchmark::State& state) {
    const Sounding sounding("P");
    if (!sounding.ready()) state.SkipWithError("the field folder could not be written");
    for (auto _ : state) {
        state.PauseTiming();
        sounding.clearTests();
        cls_VPseudo pseudo = sounding.pseudo();
        cls_VTEST test = sounding.trueInterval();
        state.ResumeTiming();
        const int16_t imported = Seismic::runSeismicImport(kModeCompression, sounding.field(),
                                                           Seismic::ImportTargets{nullptr, &pseudo, &test});
        if (imported != kSeismograms || pseudo.N(1) != kSeismograms || pseudo.N(2) != kSeismograms)
            state.SkipWithError("not imported");
    }
    if (sounding.boxesShown() != 0) state.SkipWithError("the import asked the user");
}

// VS_1.dat of 300 depths, as the shear-wave import writes it.
void BM_LoadTrueIntervalTest(benchmark::State& state) {
    const Sounding sounding("S");
    sounding.clearTests();
    cls_VTEST imported = sounding.trueInterval();
    if (!sounding.ready() ||
        Seismic::runSeismicImport(kModeShear, sounding.field(),
                                  Seismic::ImportTargets{&imported, nullptr, nullptr}) != kSeismograms) {
        state.SkipWithError("the test file could not be made");
    }
    for (auto _ : state) {
        cls_VTEST test = sounding.trueInterval();
        if (!test.loadInfo() || test.STRIKES.Count() != kSeismograms) state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(test.STRIKES.Count());
    }
    if (sounding.boxesShown() != 0) state.SkipWithError("the load asked the user");
}

// VP_PISISM_1.dat of 300 depths per receiver, as the compression-wave import
// writes it, with the velocity profiles it computes on reading.
void BM_LoadPseudoIntervalTest(benchmark::State& state) {
    const Sounding sounding("P");
    sounding.clearTests();
    cls_VPseudo importedPseudo = sounding.pseudo();
    cls_VTEST importedTest = sounding.trueInterval();
    if (!sounding.ready() ||
        Seismic::runSeismicImport(kModeCompression, sounding.field(),
                                  Seismic::ImportTargets{nullptr, &importedPseudo, &importedTest}) !=
            kSeismograms) {
        state.SkipWithError("the test file could not be made");
    }
    for (auto _ : state) {
        cls_VPseudo pseudo = sounding.pseudo();
        if (!pseudo.loadData() || pseudo.N(1) != kSeismograms || pseudo.N(2) != kSeismograms)
            state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(pseudo.vGraphN(1));
    }
    if (sounding.boxesShown() != 0) state.SkipWithError("the load asked the user");
}
}  // namespace

BENCHMARK(BM_ImportShearWaves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCompressionWaves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTrueIntervalTest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPseudoIntervalTest)->Unit(benchmark::kMillisecond);
