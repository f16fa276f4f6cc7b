// Opening a site of 100 verticals, each with a DMT test of 500 readings, a
// shear-wave test of 100 depths and 5 dissipation tests, and making one of
// its verticals the current vertical.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/FileSystem.h"
#include "base/Global.h"
#include "base/NumberText.h"
#include "base/TextFile.h"
#include "dmt/DmtTest.h"
#include "site/CurrentVertical.h"
#include "site/cls_SITE.h"

namespace {
namespace fs = std::filesystem;

// Both benchmarks build their store from these counts and check the loaded site against them, so
// writer and checks change together.
constexpr int kVerticals = 100;
constexpr int kReadings = 500;
constexpr int kVsDepths = 100;
constexpr int kDissipations = 5;

// One dissipation file at depth z (m): header and 30 readings.
std::string dissipationFile(float z) {
    // Lines end in CR LF, and ZD is the one header value that follows z, so the files of a
    // vertical differ in depth alone.
    std::string text =
        "DISSIP2002\r\nFIRM = \"Geo Lab\"\r\nCUSTOMER = \"City works\"\r\nJOB = \"J-12\"\r\nSITE = \"North "
        "quay\"\r\n"
        "REMARK = \"\"\r\nDATE = \"5 MAR 2024\"\r\nTESTNAME = \"SDMT\"\r\nZD = " +
        Global::formatNumber(z, "0.0#") +
        "\r\nZM = 5\r\nDELTAA = 15\r\nDELTAB = 40\r\nBFINAL = 600\r\nU0 = -5\r\nID = 0.35\r\nOCR = 1.8\r\n"
        "MH = 12.5\r\nSTARTDATE = 2024/3/5\r\nSTARTTIME = 14:07:09\r\n";
    for (int k = 0; k < 30; ++k) {
        // Time grows with the square of k, so readings are dense at the start and sparse later: k
        // = 1 gives 0.25, k = 2 gives 1, and the last, k = 29, gives 210.25 with A = 540 - 232 =
        // 308.
        const float t = 0.25f * static_cast<float>(k * k);
        text += "T = " + Global::formatNumber(t, "0.00") + ", A = " + std::to_string(540 - 8 * k) + "\r\n";
    }
    return text;
}

// The store: SITES/SITE_1 with its site file and 100 verticals.
fs::path makeStore() {
    const fs::path app = fs::temp_directory_path() / "zelk-bench-site";
    // Whatever an interrupted run left is removed first, since leftover folders would mix with the
    // new store.
    fs::remove_all(app);
    // gSitesFolder follows from the app path, so the path is set before the next line reads it.
    Global::setAppPath(app);
    const fs::path site = Global::gSitesFolder / "SITE_1";
    fs::create_directories(site);
    std::vector<std::string> siteFile{"Bench site"};
    for (int v = 1; v <= kVerticals; ++v) {
        const std::string n = std::to_string(v);
        const fs::path p = site / ("VERT_" + n);
        fs::create_directories(p / ("VS_" + n));
        fs::create_directories(p / ("DISSIP_" + n));
        siteFile.push_back("VERT_" + n);
        Global::writeLines({"SDMT " + n, "Geo Lab", "City works", "J-12", "North quay", "", "5 MAR 2024", "",
                            "0", "3", "1", "1", "0", "1"},
                           p / ("VERT_" + n + ".dat"));
        Global::writeLines({"0"}, p / ("GAMMA_" + n + ".dat"));
        Global::writeLines({"0"}, p / ("U_" + n + ".dat"));
        cls_DmtTEST t;
        t.setDatPath(p / ("DMT_" + n + ".dat"));
        // The row count is set before the setters below, which address rows 0 to 499 by index.
        t.N(kReadings);
        for (int i = 0; i < kReadings; ++i) {
            const auto k = static_cast<int16_t>(i);
            // Depths run from 0.2 m in steps of 0.02 m to 10.18 m at i = 499.
            t.setZi(k, 0.2f + 0.02f * static_cast<float>(i));
            t.setAi(k, 150.0f + static_cast<float>(i % 97));
            // The base of B switches every 50 rows, 420 for rows 0 to 49 and 700 for rows 50 to
            // 99, which gives a layered profile. B stays above A in every row, as A never exceeds
            // 150 + 96 = 246.
            t.setBi(k, ((i / 50) % 2 ? 700.0f : 420.0f) + static_cast<float>(i % 89));
        }
        t.saveFile();
        std::vector<std::string> strikes;
        for (int d = 1; d <= kVsDepths; ++d) {
            // One line per depth, every 0.5 m from 0.5 m to 50 m; d also fills two later fields,
            // so d = 3 gives depth 1.5 and 3:3.
            strikes.push_back(Global::formatNumber(0.5f * static_cast<float>(d), "0.00#") + ":205:0:3.45:" +
                              std::to_string(d) + ":" + std::to_string(d) + ":5,180;4;0,0::::");
        }
        Global::writeLines(strikes, p / ("VS_" + n + ".dat"));
        for (int k = 1; k <= kDissipations; ++k) {
            const float z = 2.0f * static_cast<float>(k);
            char name[16];
            // The file name is the depth in centimetres, padded to four digits: 2 m gives 0200.dis
            // and 10 m gives 1000.dis.
            std::snprintf(name, sizeof name, "%04d.dis", static_cast<int>(z * 100));
            FS::writeFileAtomic(p / ("DISSIP_" + n) / name, dissipationFile(z));
        }
    }
    Global::writeLines(siteFile, site / "SITE_1.dat");
    return app;
}

void BM_OpenSite(benchmark::State& state) {
    const fs::path app = makeStore();
    for (auto _ : state) {
        // A new site object in each pass makes sOpen start from nothing loaded; building the store
        // stays outside the timed loop.
        cls_SITE site;
        if (!site.sOpen("SITE_1") || site.VERTICALS.Count() != kVerticals) state.SkipWithError("not opened");
        benchmark::DoNotOptimize(site.VERTICALS.item(kVerticals));
    }
    fs::remove_all(app);
}

void BM_ActivateVertical(benchmark::State& state) {
    const fs::path app = makeStore();
    startup::gCurrentSite = std::make_shared<cls_SITE>();
    startup::gCurrentSite->sOpen("SITE_1");
    for (auto _ : state) {
        // Each pass activates the same vertical, number 50. The check after it tests the pointers
        // before using them, then compares the reading and dissipation counts with what makeStore
        // wrote.
        startup::gCurrentSite->VERTICALS.activate(kVerticals / 2, "SITE_1");
        const auto& v = Global::gCurrentVertical;
        if (!v || !v->DmtTEST || v->DmtTEST->N() != kReadings || !v->DissTESTS ||
            v->DissTESTS->numDissipations() != kDissipations) {
            state.SkipWithError("not activated");
        }
    }
    // The current vertical and site are globals that outlive this function, so both are reset
    // before their files are deleted.
    Global::clearCurrentVertical();
    startup::gCurrentSite = std::make_shared<cls_SITE>();
    fs::remove_all(app);
}
}  // namespace

BENCHMARK(BM_OpenSite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActivateVertical)->Unit(benchmark::kMillisecond);
