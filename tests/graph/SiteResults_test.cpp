/*
 * Loads a stored site from disk and checks the result set made for each of its verticals: header
 * texts, kinds of data, plot vectors with their depths, report switches and depth ranges. Expected
 * DMT values come from a second, independent reading of the same vertical, so both must agree.
 * Later tests remove or rewrite files in the private copy of the site and load again, and one
 * follows the whole path from a change flag through the rebuild to the shared results and
 * statistics.
 */
#include "graph/SiteResults.h"

#include <gtest/gtest.h>

#include <cmath>

#include "SiteFixture.h"
#include "base/Refresh.h"
#include "dmt/DmtTest.h"
#include "dmt/GammaProfile.h"
#include "dmt/PorePressureProfile.h"
#include "graph/FileOptions.h"
#include "seismic/interval/cls_STRIKES.h"

namespace fs = std::filesystem;

namespace {
class SiteResults : public GraphSiteTest {
protected:
    // The rebuild callback is taken out before the base class closes the site, so that no later
    // refresh runs it. The flags are then set to changed, so that a later test does not take these
    // results for current.
    void TearDown() override {
        DMTGlobal::gRefresh.setRebuild({});
        DMTGlobal::gRefresh.dirtied();
        GraphSiteTest::TearDown();
    }

    // Loads the open site and gives the verticals as cls_FileOptions. A failed load is recorded
    // and returns an empty list, which is why callers assert the size before they index.
    std::vector<std::shared_ptr<cls_FileOptions>> load() {
        std::vector<std::shared_ptr<cls_FileOptions>> out;
        auto list = GraphModel::loadSiteResults();
        EXPECT_TRUE(list);
        if (!list) return out;
        for (const auto& g : *list) out.push_back(std::dynamic_pointer_cast<cls_FileOptions>(g));
        return out;
    }

    // The DMT test of vertical n read and interpreted on its own, as the
    // DMT windows see it.
    std::shared_ptr<cls_VERTICAL> freshVertical(int n) {
        // Folders, info and data are loaded in this order, as each step needs the one before. The
        // object shares nothing with the result sets, so equal vectors mean equal interpretation.
        auto w = std::make_shared<cls_VERTICAL>();
        EXPECT_TRUE(w->setFolders("SITE_1", "VERT_" + std::to_string(n)));
        EXPECT_TRUE(w->loadInfo());
        w->loadData();
        return w;
    }
};

// A seismic profile that was not measured gives this single zero, both as values and as depths.
// Missing DMT data give empty vectors instead.
const ResultVector kPlaceholder{0.0f};
}  // namespace

TEST_F(SiteResults, OneResultSetPerVerticalInSiteOrderWithItsHeaderAndKinds) {
    const auto sets = load();
    ASSERT_EQ(sets.size(), 4u);
    struct Row {
        const char* name;
        const char* firm;
        float zabs;
        bool dmt, vs, vp, diss, c, drawn;
        float top, bottom;
    };
    // In the first row the DMT readings end at 5 m, but the shear wave profile goes down to 6 m,
    // so the bottom is 6.0.
    const Row rows[] = {
        {"SDMT 1", "Geo Lab", 2.5f, true, true, true, true, true, true, 0.0f, 6.0f},
        {"DMT 2", "Soil Lab", 4.0f, true, false, false, false, false, false, 0.0f, 6.6f},
        {"Survey point", "Geo Lab", 0.0f, false, false, false, false, false, false, 0.0f, 0.0f},
        {"Vs bad", "Geo Lab", 0.0f, false, false, false, false, false, false, 0.0f, 0.0f},
    };
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(rows[i].name);
        const cls_FileOptions& FO = *sets[i];
        EXPECT_EQ(FO.strVertName, rows[i].name);
        EXPECT_EQ(FO.strFirm, rows[i].firm);
        EXPECT_EQ(FO.strCustomer, "City works");
        EXPECT_EQ(FO.strJob, "J-12");
        EXPECT_EQ(FO.strSite, "North quay");
        EXPECT_EQ(FO.strDate, "5 MAR 2024");
        EXPECT_EQ(FO.strGPS, "45.4371 N 12.3326 E");
        EXPECT_EQ(FO.strRemark, "");
        EXPECT_FLOAT_EQ(FO.sngZw, 3.0f);
        EXPECT_FLOAT_EQ(FO.Zw(), 3.0f);
        EXPECT_FLOAT_EQ(FO.sngZabs, rows[i].zabs);
        EXPECT_EQ(FO.isDMT(), rows[i].dmt);
        EXPECT_EQ(FO.isVs(), rows[i].vs);
        EXPECT_EQ(FO.isVp(), rows[i].vp);
        EXPECT_EQ(FO.isDissip(), rows[i].diss);
        EXPECT_EQ(FO.hasCReadings(), rows[i].c);
        EXPECT_EQ(FO.blnGraphHasSense(), rows[i].dmt || rows[i].vs || rows[i].vp);
        // Dissipations alone are enough for a report but not for a graph.
        EXPECT_EQ(FO.blnReportHasSense(), rows[i].dmt || rows[i].vs || rows[i].vp || rows[i].diss);
        // Only the active (current) vertical comes marked drawn.
        EXPECT_EQ(FO.blnGraphVertical, rows[i].drawn);
        EXPECT_NEAR(FO.ZTopDepth(), rows[i].top, 1e-5);
        EXPECT_NEAR(FO.ZBottomDepth(), rows[i].bottom, 1e-5);
        // Absolute levels are depth minus ground elevation, so they grow downwards: for the first
        // vertical the top is -2.5 and the bottom 6.0 - 2.5 = 3.5.
        EXPECT_FLOAT_EQ(FO.ZTopAbs(), -rows[i].zabs);
        EXPECT_NEAR(FO.ZBottomAbs(), rows[i].bottom - rows[i].zabs, 1e-5);
    }
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(SiteResults, DmtVectorsByCodeAreTheInterpretedTestsOwn) {
    const auto sets = load();
    ASSERT_EQ(sets.size(), 4u);
    const auto w = freshVertical(1);
    const cls_DmtTEST& d = *w->DmtTEST;
    const cls_FileOptions& FO = *sets[0];
    // 21 readings from 1.0 to 5.0 m, one every 0.2 m; later index checks rely on this.
    ASSERT_EQ(d.N(), 21);

    // Combined codes give one vector per curve, in drawing order: U0P2P0P1 gives Po, P1 and P2. ID
    // is plotted from its logarithms, not from the plain values. GAMMA, U0 and SIGMAEFF have no
    // curves of their own.
    const struct {
        const char* code;
        std::vector<ResultVector> items;
    } cases[] = {
        {"ID", {d.vecLogId()}},
        {"M", {d.vecM()}},
        {"CU", {d.vecCu()}},
        {"PHI", {d.vecPhi()}},
        {"KD", {d.vecKd()}},
        {"K0", {d.vecKo()}},
        {"ED", {d.vecEd()}},
        {"ocr", {d.vecOCR()}},
        {"P2", {d.vecP2()}},
        {"UD", {d.vecUd()}},
        {"P0P1", {d.vecPo(), d.vecP1()}},
        {"P2U0", {d.vecP2()}},
        {"U0P2P0P1", {d.vecPo(), d.vecP1(), d.vecP2()}},
        {"SigmaH", {d.vecSigmah()}},
        {"SIGMAV", {d.vecSigmaV()}},
        {"GAMMA", {}},
        {"U0", {}},
        {"SIGMAEFF", {}},
        {" ID", {}},  // codes are not trimmed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(FO.getPlotVector(c.code), c.items);
        // Every code outside the seismic ones pairs with the DMT depths.
        EXPECT_EQ(FO.ZVector(c.code), d.vZ());
    }
    EXPECT_FLOAT_EQ(FO.ZVector("ID").front(), 1.0f);
    EXPECT_NEAR(FO.ZVector("ID").back(), 5.0f, 1e-5);
    // The plain vectors, including those without a plot code, are reached through dmtVector.
    EXPECT_EQ(FO.dmtVector(DmtResult::Id), d.vecId());
    EXPECT_EQ(FO.dmtVector(DmtResult::Gamma), d.vecGamma());
    EXPECT_EQ(FO.dmtVector(DmtResult::Uo), d.vecUo());
    EXPECT_EQ(FO.dmtVector(DmtResult::SigmaEff), d.vecSigmaEff());

    // The second vertical has its own depths (0.6 to 6.6 m) and no C readings.
    EXPECT_EQ(sets[1]->ZVector("M").size(), 31u);
    EXPECT_FLOAT_EQ(sets[1]->ZVector("M").front(), 0.6f);
    EXPECT_EQ(sets[1]->getPlotVector("M"), std::vector<ResultVector>{freshVertical(2)->DmtTEST->vecM()});
}

TEST_F(SiteResults, ShearWaveProfileWithG0DensityAndTheDmtValuesAtItsDepths) {
    const auto sets = load();
    ASSERT_EQ(sets.size(), 4u);
    const cls_FileOptions& FO = *sets[0];
    const auto w = freshVertical(1);
    const cls_DmtTEST& d = *w->DmtTEST;

    const ResultVector z{1.0f, 1.5f, 3.0f, 6.0f};
    EXPECT_EQ(FO.ZVector("vs"), z);
    EXPECT_EQ(FO.ZVector("G0"), z);
    EXPECT_EQ(FO.getPlotVector("VS"), std::vector<ResultVector>{ResultVector({180, 205, 240, 300})});
    // One deviation per depth, in the same order as the velocities.
    EXPECT_EQ(FO.vDevStdVs(), ResultVector({0.0f, 3.45f, 1.2f, 0.0f}));
    EXPECT_EQ(FO.VsRepeatability().size(), 4u);
    ASSERT_EQ(FO.vG0().size(), 4u);
    EXPECT_EQ(FO.getPlotVector("G0"), std::vector<ResultVector>{FO.vG0()});
    ASSERT_EQ(FO.vRho().size(), 4u);
    for (size_t j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        const float vs = FO.vVs()[j];
        // G0 = Vs^2 x density: the same unit weight at the same depth.
        EXPECT_NEAR(FO.vG0()[j], vs * vs * FO.vRho()[j] / 1e6f, 1e-3f);
        EXPECT_GT(FO.vRho()[j], 1000.0f);
        // DMT values at the seismic depths come from a lookup by depth, because the two tests have
        // different depth lists.
        EXPECT_EQ(FO.vIdVs()[j], d.getIdFromZ(z[j]));
        EXPECT_EQ(FO.vEdVs()[j], d.getEdFromZ(z[j]));
        EXPECT_EQ(FO.vMVs()[j], d.getMFromZ(z[j]));
        EXPECT_EQ(FO.vKdVs()[j], d.getKdFromZ(z[j]));
    }
    // 3 m is a reading depth; 6 m lies more than 0.5 m below the last reading.
    EXPECT_EQ(FO.vEdVs()[2], d.vecEd()[10]);
    // Asserted before the ratios, so that they are not compared while both sides are zero.
    EXPECT_GT(FO.vG0EdVs()[2], 0.0f);
    EXPECT_FLOAT_EQ(FO.vG0EdVs()[2], FO.vG0()[2] / FO.vEdVs()[2]);
    EXPECT_FLOAT_EQ(FO.vG0MVs()[2], FO.vG0()[2] / FO.vMVs()[2]);
    // The last reading is at 5 m, too far from 6 m for a value. The DMT values are 0 there, and
    // the ratios with them are 0 too instead of a division by zero.
    for (const ResultVector& v : {FO.vIdVs(), FO.vEdVs(), FO.vMVs(), FO.vKdVs(), FO.vG0EdVs(), FO.vG0MVs()})
        EXPECT_EQ(v[3], 0.0f);

    ASSERT_NE(FO.VsStrikes(), nullptr);
    // The register holds one entry for each of the four depths.
    EXPECT_EQ(FO.VsStrikes()->Count(), 4);
    EXPECT_EQ(FO.strVertVsPath(), vertFolder(1) / "VS_1");
    // Receiver profiles of Vs and a single Vp profile are not measured.
    for (const char* code : {"VS1", "VS2", "VP"}) {
        EXPECT_EQ(FO.getPlotVector(code), std::vector<ResultVector>{kPlaceholder});
        EXPECT_EQ(FO.ZVector(code), kPlaceholder);
    }
}

TEST_F(SiteResults, CompressionWaveStepProfilesOfBothReceivers) {
    const auto sets = load();
    ASSERT_EQ(sets.size(), 4u);
    const cls_FileOptions& FO = *sets[0];
    // Each interval gives its top and its bottom, so 2.25 appears twice and the curve becomes a
    // step. The second receiver has the same intervals 0.5 m deeper.
    EXPECT_EQ(FO.ZVector("VP1"), ResultVector({1.25f, 2.25f, 2.25f, 3.25f}));
    EXPECT_EQ(FO.ZVector("VP2"), ResultVector({1.75f, 2.75f, 2.75f, 3.75f}));
    const auto vp1 = FO.getPlotVector("vp1");
    const auto vp2 = FO.getPlotVector("VP2");
    ASSERT_EQ(vp1.size(), 1u);
    ASSERT_EQ(vp2.size(), 1u);
    EXPECT_EQ(vp1[0], FO.vP1());
    EXPECT_EQ(vp2[0], FO.vP2());
    ASSERT_EQ(vp1[0].size(), 4u);
    // Two points per interval, one velocity each, whole numbers.
    EXPECT_EQ(vp1[0][0], vp1[0][1]);
    EXPECT_EQ(vp1[0][2], vp1[0][3]);
    for (float v : vp1[0]) EXPECT_EQ(v, std::round(v));
    EXPECT_GT(vp1[0][0], 0.0f);
    // The extremes are taken per receiver: the upper one starts at 1.25 and the lower one ends at
    // 3.75.
    EXPECT_FLOAT_EQ(FO.minVecZVP1(), 1.25f);
    EXPECT_FLOAT_EQ(FO.maxVecZVP2(), 3.75f);
    EXPECT_EQ(FO.strVertVpPath(), vertFolder(1) / "VP_1");
}

TEST_F(SiteResults, VerticalsWithoutDataGiveThePlaceholders) {
    const auto sets = load();
    ASSERT_EQ(sets.size(), 4u);
    // The third and fourth verticals: one without any measurement and one whose only shear wave
    // depth has no good strike.
    for (size_t i : {2u, 3u}) {
        const cls_FileOptions& FO = *sets[i];
        SCOPED_TRACE(FO.strVertName);
        for (const char* code : {"VS", "G0", "VP1", "VP2"}) EXPECT_EQ(FO.ZVector(code), kPlaceholder);
        for (const char* code : {"VS", "VP1", "VP2"})
            EXPECT_EQ(FO.getPlotVector(code), std::vector<ResultVector>{kPlaceholder});
        // G0 is computed only from a measured profile.
        EXPECT_EQ(FO.getPlotVector("G0"), std::vector<ResultVector>{ResultVector{}});
        EXPECT_EQ(FO.getPlotVector("M"), std::vector<ResultVector>{ResultVector{}});
        EXPECT_TRUE(FO.ZVector("M").empty());
        EXPECT_TRUE(FO.vIdVs().empty());
    }
    // A register whose depth has no good strike: no profile, but the register
    // and the folder are there for the seismogram pages.
    const cls_FileOptions& bad = *sets[3];
    ASSERT_NE(bad.VsStrikes(), nullptr);
    EXPECT_EQ(bad.VsStrikes()->Count(), 1);
    EXPECT_EQ(bad.strVertVsPath(), vertFolder(4) / "VS_4");
    // With no register at all the pointer is null, so callers have to test it before asking for
    // the count.
    EXPECT_EQ(sets[2]->VsStrikes(), nullptr);
}

TEST_F(SiteResults, ReportSwitchDefaultsFollowTheData) {
    const auto sets = load();
    ASSERT_EQ(sets.size(), 4u);
    cls_FileOptions& all = *sets[0];
    // Set away from 0 so that the check shows that the defaults put the DMT table kind back.
    all.intCodTabularDMT = 1;
    all.setDefaultReportBooleans();
    EXPECT_TRUE(all.blnTabularDMT);
    EXPECT_EQ(all.intCodTabularDMT, 0);
    EXPECT_TRUE(all.blnTabVsVert);
    EXPECT_EQ(all.intCodTabularVs, 1);
    EXPECT_TRUE(all.blnTabVpVert);
    EXPECT_TRUE(all.blnSismVsVert);
    EXPECT_TRUE(all.blnSismVpVert);
    EXPECT_TRUE(all.existTabSelected());

    cls_FileOptions& dmtOnly = *sets[1];
    // The Vs kind is changed only where there are Vs data: it becomes 1 for the first vertical,
    // while the 2 set here remains.
    dmtOnly.intCodTabularVs = 2;
    dmtOnly.setDefaultReportBooleans();
    EXPECT_TRUE(dmtOnly.blnTabularDMT);
    EXPECT_FALSE(dmtOnly.blnTabVsVert);
    EXPECT_EQ(dmtOnly.intCodTabularVs, 2);  // a kind chosen earlier stays
    EXPECT_FALSE(dmtOnly.blnTabVpVert);
    EXPECT_FALSE(dmtOnly.blnSismVsVert);
    EXPECT_FALSE(dmtOnly.blnSismVpVert);
    // The DMT table is switched on, yet this answers false, so that table alone does not count as
    // a selected one.
    EXPECT_FALSE(dmtOnly.existTabSelected());
}

TEST_F(SiteResults, TheDmtTestLoadedWithTheVerticalIsTakenNotReadAgain) {
    cls_VERTICAL w;
    ASSERT_TRUE(w.setFolders("SITE_1", "VERT_1"));
    ASSERT_TRUE(w.loadInfo());
    w.loadData();
    // The file is removed after loading and before the options are filled. The full 21 values, the
    // same test object and the absence of messages then show that nothing was read again.
    fs::remove(vertFolder(1) / "DMT_1.dat");
    cls_FileOptions FO;
    FO.initializeFromVelmor(w);
    EXPECT_EQ(FO.DMT, w.DmtTEST);
    EXPECT_EQ(FO.ZVector("M").size(), 21u);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(SiteResults, ReinterpretingUsesTheVerticalsProfiles) {
    const auto sets = load();
    ASSERT_EQ(sets.size(), 4u);
    cls_FileOptions& FO = *sets[1];
    // Kept as a copy, so it still holds the old values after the refresh below.
    const auto before = FO.getPlotVector("M");
    FO.DMT->N(3);  // a test whose readings are gone interprets to zeros
    // The plot vectors follow only when the test is interpreted again: 31 values become three
    // zeros.
    FO.refreshDMTElab();
    EXPECT_EQ(FO.getPlotVector("M"), std::vector<ResultVector>{ResultVector(3, 0.0f)});
    EXPECT_NE(FO.getPlotVector("M"), before);
}

TEST_F(SiteResults, AVerticalThatCannotBeAskedHasNoCReadings) {
    const auto sets = load();
    ASSERT_EQ(sets.size(), 4u);
    cls_DataGraph data;
    // The data set holds the same objects as sets, so resetting the test below is seen through
    // both. Vertical 1 is the drawn one and the only one with C readings.
    data.loadResults({sets.begin(), sets.end()}, 1);
    EXPECT_TRUE(data.colDrawHasCReading());
    // Without a test object the questions about DMT data must answer false and not follow the null
    // pointer.
    sets[0]->DMT.reset();
    EXPECT_FALSE(sets[0]->hasCReadings());
    EXPECT_FALSE(sets[0]->isDMT());
    EXPECT_FALSE(data.colDrawHasCReading());
}

TEST_F(SiteResults, AnUnreadableVerticalKeepsItsPlaceAndTheOthersLoad) {
    // The failed vertical is reported and still takes its place in the list, because verticals are
    // addressed by their number in the site; leaving it out would shift the third and fourth.
    fs::remove(vertFolder(2) / "VERT_2.dat");
    const auto sets = load();
    ASSERT_EQ(sets.size(), 4u);
    EXPECT_FALSE(prompter.shown.empty());
    EXPECT_EQ(sets[0]->strVertName, "SDMT 1");
    EXPECT_FALSE(sets[1]->blnReportHasSense());
    EXPECT_EQ(sets[2]->strVertName, "Survey point");
    EXPECT_EQ(sets[3]->strVertName, "Vs bad");
}

TEST_F(SiteResults, NoOpenSiteGivesNoVerticals) {
    startup::gCurrentSite = std::make_shared<cls_SITE>();
    auto list = GraphModel::loadSiteResults();
    // No open site is a success with an empty list. An empty optional would mean failure, and
    // rebuildResults would then keep the old results.
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->empty());
}

TEST_F(SiteResults, TheChangeFlagsRebuildTheSharedResultsAndStatisticsFromTheSite) {
    openSite(2);
    // The callback is installed first and the flags are set afterwards, so the next question about
    // "graphs" has to run it. That call answers false because the results were out of date,
    // although they are rebuilt when it returns.
    GraphModel::installSiteRebuild();
    DMTGlobal::gRefresh.dirtied();
    ASSERT_EQ(DMTGlobal::gRefresh.isSyncGraphSync("graphs"), false);
    const auto data = Global::gDataGraph;
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->Count(), 4);
    // The current vertical alone is drawn and selected.
    EXPECT_EQ(data->selectedVertical(), data->item(2));
    EXPECT_EQ(data->getVertIndexes(), std::vector<int16_t>{2});
    // The ranges cover the whole site and not just the drawn vertical 2. The lowest level, 3.5,
    // comes from vertical 1 (6.0 - 2.5), since vertical 2 reaches only 6.6 - 4.0 = 2.6.
    EXPECT_FLOAT_EQ(data->bestZTopDepth, 0.0f);
    EXPECT_NEAR(data->bestZBottomDepth, 6.6f, 1e-5);
    EXPECT_FLOAT_EQ(data->bestZTopAbs, -4.0f);
    EXPECT_NEAR(data->bestZBottomAbs, 3.5f, 1e-5);

    // Statistics over the whole site, as evaluated once after all verticals.
    EXPECT_EQ(DMTGlobal::gStatistics.countDmt, 2);
    EXPECT_EQ(DMTGlobal::gStatistics.countDmtWithC, 1);
    EXPECT_EQ(DMTGlobal::gStatistics.countVs, 1);
    EXPECT_EQ(DMTGlobal::gStatistics.countVp, 1);
    // A separate object evaluated once over the same verticals gives the reference; a vertical
    // missing from the shared statistics could make the maxima differ.
    cls_ZELKStatistics again;
    again.evaluateStatistics(data->allVerticals());
    EXPECT_EQ(DMTGlobal::gStatistics.siteStat.sM.max, again.siteStat.sM.max);
    EXPECT_EQ(DMTGlobal::gStatistics.siteStat.sVs.max, 300.0f);
    ASSERT_NE(DMTGlobal::gStatistics.getVerticalStat("DMT 2"), nullptr);

    // Common header texts of the drawn verticals.
    data->setAllVertsDraw();
    data->selectCollection();
    EXPECT_EQ(data->strCommonFirm, "");
    EXPECT_EQ(data->strCommonCustomer, "City works");
    EXPECT_EQ(data->strCommonJob, "J-12");
    EXPECT_EQ(data->strCommonSite, "North quay");

    // Up to date: no rebuild. After a change on disk and its flag: rebuilt.
    EXPECT_EQ(DMTGlobal::gRefresh.isSyncGraphSync("graphs"), true);
    EXPECT_EQ(Global::gDataGraph, data);
    // The flag does the work here: the change on disk alone is not announced, and
    // dirtiedSeismogram makes the next question rebuild. The old set is still held by data, so the
    // new one cannot have the same address.
    fs::remove_all(vertFolder(1) / "VS_1");
    DMTGlobal::gRefresh.dirtiedSeismogram();
    EXPECT_EQ(DMTGlobal::gRefresh.isSyncGraphSync("graphs"), false);
    EXPECT_NE(Global::gDataGraph, data);
    EXPECT_FALSE(Global::gDataGraph->item(1)->isVs());
    EXPECT_EQ(DMTGlobal::gStatistics.countVs, 0);
}

TEST_F(SiteResults, SeismicEdgesOfThePresenceFlagsAndTheDepthRange) {
    const std::string settings =
        "Tmin = -1000\r\nTmax = 49000\r\nScale Sensor = 1\r\nFilter Code = 5\r\nCut Frequency = 180\r\n";
    // Each case replaces the seismic files of vertical 1, whose DMT readings stay and end at 5 m.
    // That is where the bottom of 5.0 comes from when the seismic data do not go deeper.
    const struct {
        const char* what;
        std::string vs;      // the Vs register of VERT_1
        std::string pseudo;  // its pseudo-interval Vp file
        bool isVs, isVp;
        float top, bottom, minVp1;
    } cases[] = {
        {"one Vs depth with a velocity", "1.00:180:0:0.00:1:1:5,180;4;0,0::::\r\n", "", true, false, 0.0f,
         5.0f, 0.0f},
        {"one Vs depth without a velocity", "1.00:0:0:0.00:1:1:5,180;4;0,0::::\r\n", "", false, false, 0.0f,
         5.0f, 0.0f},
        {"a Vs depth above the ground", "-0.20:150:0:0.00:1:1:5,180;4;0,0::::\r\n", "", true, false, -0.2f,
         5.0f, 0.0f},
        {"Vp items at the lower receiver only", "",
         "SENSOR 1\r\n" + settings + "\r\nSENSOR 2\r\n" + settings +
             "1.7500:1550.00:1.60:1::\r\n6.7500:3250.00:1.60:2::\r\n\r\n",
         false, true, 0.0f, 6.75f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Files stay on disk from one case to the next, so each case settles both of them: an
        // empty text clears the register, and without Vp text that file is removed.
        writeFile("SITES/SITE_1/VERT_1/VS_1.dat", c.vs.empty() ? "\r\n" : c.vs);
        if (c.pseudo.empty())
            fs::remove(vertFolder(1) / "VP_PISISM_1.dat");
        else
            writeFile("SITES/SITE_1/VERT_1/VP_PISISM_1.dat", c.pseudo);
        const auto sets = load();
        ASSERT_EQ(sets.size(), 4u);
        const cls_FileOptions& FO = *sets[0];
        EXPECT_EQ(FO.isVs(), c.isVs);
        EXPECT_EQ(FO.isVp(), c.isVp);
        EXPECT_NEAR(FO.ZTopDepth(), c.top, 1e-6);
        // With items at the lower receiver only, the bottom follows their deepest entry, 6.75. The
        // upper receiver has no depths then, and its minimum and maximum are 0.
        EXPECT_NEAR(FO.ZBottomDepth(), c.bottom, 1e-5);
        // Even where the top depth is -0.2 this stays at -2.5 and does not become -2.7.
        EXPECT_FLOAT_EQ(FO.ZTopAbs(), -2.5f);  // the ground, whatever the data
        EXPECT_FLOAT_EQ(FO.minVecZVP1(), c.minVp1);
        EXPECT_FLOAT_EQ(FO.maxVecZVP1(), 0.0f);
    }
}
