#pragma once
// The data set of the graph benchmarks: a store with one site of 20 verticals,
// each with a DMT test of 500 readings, a shear-wave test of 40 depths and a
// pseudo-interval compression-wave test of 40 depths per receiver; and the
// model of a superimposed 5-panel composite page over all of them.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Global.h"
#include "base/NumberText.h"
#include "base/TextFile.h"
#include "dmt/DmtTest.h"
#include "graph/DrawManager.h"
#include "graph/GraphGlobals.h"
#include "graph/ResultsRebuild.h"
#include "graph/SiteResults.h"
#include "site/CurrentVertical.h"
#include "site/cls_SITE.h"

namespace GraphBenchData {
namespace fs = std::filesystem;

constexpr int kVerticals = 20;
constexpr int kReadings = 500;
constexpr int kDepths = 40;

inline std::string depthText(float z) { return Global::formatNumber(z, "0.00#"); }

inline void writeVertical(const fs::path& site, int v) {
    const std::string n = std::to_string(v);
    const fs::path p = site / ("VERT_" + n);
    fs::create_directories(p / ("VS_" + n));
    fs::create_directories(p / ("VP_" + n));
    Global::writeLines({"SDMT " + n, "Geo Lab", "City works", "J-12", "North quay", "", "5 MAR 2024", "",
                        std::to_string(v % 5), "3", "1", "1", "1", "0"},
                       p / ("VERT_" + n + ".dat"));
    Global::writeLines({"0"}, p / ("GAMMA_" + n + ".dat"));
    Global::writeLines({"0"}, p / ("U_" + n + ".dat"));

    cls_DmtTEST t;
    t.setDatPath(p / ("DMT_" + n + ".dat"));
    t.N(kReadings);
    for (int i = 0; i < kReadings; ++i) {
        const auto k = static_cast<int16_t>(i);
        t.setZi(k, 0.2f + 0.02f * static_cast<float>(i));
        t.setAi(k, 150.0f + static_cast<float>((i + v) % 97));
        t.setBi(k, ((i / 50) % 2 ? 700.0f : 420.0f) + static_cast<float>(i % 89));
    }
    t.saveFile();

    std::vector<std::string> strikes;
    for (int d = 1; d <= kDepths; ++d) {
        strikes.push_back(depthText(0.25f * static_cast<float>(d)) + ":" + std::to_string(180 + 3 * d) +
                          ":0:3.45:" + std::to_string(d) + ":" + std::to_string(d) + ":5,180;4;0,0::::");
    }
    Global::writeLines(strikes, p / ("VS_" + n + ".dat"));

    std::vector<std::string> pseudo;
    for (int sensor = 1; sensor <= 2; ++sensor) {
        pseudo.push_back("SENSOR " + std::to_string(sensor));
        for (const char* s :
             {"Tmin = -1000", "Tmax = 49000", "Scale Sensor = 1", "Filter Code = 5", "Cut Frequency = 180"})
            pseudo.push_back(s);
        for (int d = 1; d <= kDepths; ++d) {
            const float z = 0.25f * static_cast<float>(d) + (sensor == 1 ? -0.25f : 0.25f);
            pseudo.push_back(Global::formatNumber(z, "0.0000") + ":" +
                             Global::formatNumber(800.0f + 180.0f * static_cast<float>(d), "0.00") +
                             ":1.60:" + std::to_string(d) + "::");
        }
        pseudo.push_back("");
    }
    Global::writeLines(pseudo, p / ("VP_PISISM_" + n + ".dat"));
}

// The store, in a temporary folder of the given name (one per program, so that
// programs can run side by side), with SITE_1 of `verticals` verticals open
// and its first vertical current.
inline fs::path openStore(const std::string& folder, int verticals = kVerticals) {
    const fs::path app = fs::temp_directory_path() / folder;
    fs::remove_all(app);
    Global::setAppPath(app);
    const fs::path site = Global::gSitesFolder / "SITE_1";
    fs::create_directories(site);
    std::vector<std::string> siteFile{"Bench site"};
    for (int v = 1; v <= verticals; ++v) {
        writeVertical(site, v);
        siteFile.push_back("VERT_" + std::to_string(v));
    }
    Global::writeLines(siteFile, site / "SITE_1.dat");
    startup::gCurrentSite = std::make_shared<cls_SITE>();
    startup::gCurrentSite->sOpen("SITE_1");
    startup::gCurrentSite->Active = true;
    startup::gCurrentSite->VERTICALS.activate(1, "SITE_1");
    return app;
}

inline void closeStore(const fs::path& app) {
    Global::clearCurrentVertical();
    startup::gCurrentSite = std::make_shared<cls_SITE>();
    DMTGlobal::initGraphGlobals();
    fs::remove_all(app);
}

// Lays out the superimposed 5-panel composite page of every vertical of the
// rebuilt results, as the result plot does before drawing.
inline bool buildSuperimposedPageModel() {
    auto options = std::make_shared<cls_ResultsGraphOptions>();
    Global::gGraphOptions = options;
    options->setBestRGO();
    options->graphType("C");
    options->graphCode(1);
    options->isSuperimposed(true);
    Global::gDataGraph->setAutoStyle();
    return Global::gDataGraph->selectVerticalsToPlot() && DrawManager::buildBoxLines() &&
           DrawManager::autorangeBoxes() && DrawManager::setFullZRange() && DrawManager::setWindowZScale() &&
           DrawManager::layoutGraph() && DrawManager::applyLineStyles() && DrawManager::buildLegend() &&
           DrawManager::setDefaultLabels() && Global::gGraphBoxes->size() == 5;
}
}  // namespace GraphBenchData
