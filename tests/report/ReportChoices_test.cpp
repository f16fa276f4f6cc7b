// The table and seismogram choices of the report composer on the sample site:
// the lists of verticals, each vertical's choices as its boxes and lists show
// them, and the master switches that clear themselves when the last choice of
// their group goes.
#include <gtest/gtest.h>

#include "ComposerFixture.h"

namespace {
using Rows = std::vector<std::string>;

class ReportChoicesTest : public ComposerTest {
protected:
    ReportComposer composer;
    ReportChoices& c = composer.choices;

    void SetUp() override {
        ComposerTest::SetUp();
        composer.rebuild(&sampleSite());
    }
    GraphVertical& vertical(int16_t i) { return *composer.results()->item(i); }
    cls_Dissipations& testsOf(int16_t i) { return *dissipationsOf(vertical(i)); }
};

TEST_F(ReportChoicesTest, TheListsHoldTheVerticalsWithDataToReport) {
    // "Vs bad" has no good velocity: nothing of it can be reported.
    EXPECT_EQ(c.lstVerticals.rows, (Rows{"SDMT 1", "DMT 2"}));
    EXPECT_EQ(c.vertIndexes, (std::vector<int16_t>{1, 2}));
    EXPECT_EQ(c.lstSeismograms.rows, (Rows{"SDMT 1"}));
    EXPECT_EQ(c.sismVertIndexes, (std::vector<int16_t>{1}));
    // Both masters on, the first row of each list chosen.
    EXPECT_TRUE(c.blnReportTabular);
    EXPECT_TRUE(c.chkTabular.value && c.chkTabular.enabled);
    EXPECT_EQ(c.lstVerticals.selected, 0);
    EXPECT_TRUE(c.blnReportSeismograms);
    EXPECT_EQ(c.lstSeismograms.selected, 0);
}

TEST_F(ReportChoicesTest, EachVerticalShowsItsDefaultChoices) {
    // SDMT 1: DMT with C readings, Vs, Vp and a dissipation test.
    EXPECT_TRUE(c.chkDmtTabular.value && c.chkDmtTabular.enabled && c.fraDMT);
    EXPECT_EQ(c.lstDMTTab.rows, (Rows{Strings::getString(2233), Strings::getString(2234)}));
    EXPECT_EQ(c.lstDMTTab.selected, 0);
    EXPECT_TRUE(c.chkVsTabular.value && c.chkVsTabular.enabled);
    EXPECT_EQ(c.lstVsTab.rows, (Rows{"Vs", "Vs Go", "Vs Go Go/Ed"}));
    EXPECT_EQ(c.lstVsTab.selected, 1);
    EXPECT_TRUE(c.chkVpTabular.value && c.chkVpTabular.enabled);
    EXPECT_TRUE(c.chkDissipTab.value && c.chkDissipTab.enabled && c.lstDissipationList.enabled);
    EXPECT_EQ(c.lstDissipationList.selected, std::vector<bool>{true});
    EXPECT_TRUE(c.chkVsSeismograms.value && c.chkVsSeismograms.enabled);
    EXPECT_TRUE(c.chkVpSeismograms.value && c.chkVpSeismograms.enabled);

    // DMT 2: the DMT frame alone can be used.
    c.selectVertical(1);
    EXPECT_TRUE(c.chkDmtTabular.value && c.chkDmtTabular.enabled);
    EXPECT_FALSE(c.chkVsTabular.value || c.chkVsTabular.enabled || c.fraVs);
    EXPECT_TRUE(c.lstVsTab.rows.empty());
    EXPECT_FALSE(c.chkVpTabular.value || c.chkVpTabular.enabled || c.fraVp);
    EXPECT_FALSE(c.chkDissipTab.value || c.chkDissipTab.enabled || c.fraDissipation);
}

TEST_F(ReportChoicesTest, ChoicesAreWrittenToTheSelectedVerticalAndShownAgain) {
    c.selectDmtTable(1);
    c.selectVsTable(0);
    c.clickVpTabular(false);
    EXPECT_EQ(vertical(1).intCodTabularDMT, 1);
    EXPECT_EQ(vertical(1).intCodTabularVs, 0);
    EXPECT_FALSE(vertical(1).blnTabVpVert);
    c.selectVertical(1);
    c.clickDmtTabular(false);
    EXPECT_FALSE(vertical(2).blnTabularDMT);
    EXPECT_EQ(c.lstDMTTab.selected, -1);
    EXPECT_FALSE(c.lstDMTTab.enabled);
    // Back on the first vertical: its own choices.
    c.selectVertical(0);
    EXPECT_EQ(c.lstDMTTab.selected, 1);
    EXPECT_EQ(c.lstVsTab.selected, 0);
    EXPECT_FALSE(c.chkVpTabular.value);
    // Ticking a table again proposes the layout chosen before.
    c.clickVsTabular(false);
    c.clickVsTabular(true);
    EXPECT_EQ(c.lstVsTab.selected, 0);
    EXPECT_TRUE(vertical(1).blnTabVsVert);
}

TEST_F(ReportChoicesTest, DissipationTestsFollowTheirBoxAndList) {
    c.chooseDissipations({false});
    EXPECT_FALSE(testsOf(1).colDissips[0]->blnTabInclude);
    EXPECT_FALSE(c.chkDissipTab.value);
    EXPECT_FALSE(c.lstDissipationList.enabled);
    EXPECT_EQ(c.lstDissipationList.selected, std::vector<bool>{false});
    // Ticking the box with no test chosen chooses every test with readings.
    c.clickDissipTab(true);
    EXPECT_TRUE(testsOf(1).colDissips[0]->blnTabInclude);
    EXPECT_TRUE(c.lstDissipationList.enabled);
    EXPECT_EQ(c.lstDissipationList.selected, std::vector<bool>{true});
    c.clickDissipTab(false);
    EXPECT_FALSE(testsOf(1).colDissips[0]->blnTabInclude);
    EXPECT_TRUE(c.chkTabular.value);
}

TEST_F(ReportChoicesTest, TheTablesMasterClearsItselfWithTheLastTable) {
    // Every table of every listed vertical unticked, the dissipation test
    // last: the tables master goes off with it and the whole tab is disabled.
    c.clickDmtTabular(false);
    c.clickVsTabular(false);
    c.clickVpTabular(false);
    c.selectVertical(1);
    c.clickDmtTabular(false);
    EXPECT_TRUE(c.chkTabular.value) << "the dissipation test of SDMT 1 is still chosen";
    c.selectVertical(0);
    c.clickDissipTab(false);
    EXPECT_FALSE(c.chkTabular.value);
    EXPECT_FALSE(c.blnReportTabular);
    EXPECT_FALSE(c.lstVerticals.enabled);
    EXPECT_EQ(c.lstVerticals.selected, -1);
    EXPECT_FALSE(c.chkDmtTabular.enabled || c.chkVsTabular.enabled || c.chkVpTabular.enabled ||
                 c.chkDissipTab.enabled || c.cmdSetDefaultPrintouts);
    EXPECT_TRUE(c.lstDissipationList.rows.empty());
    // Ticking the master again brings back every default table choice.
    c.clickTabular(true);
    EXPECT_TRUE(c.blnReportTabular);
    EXPECT_TRUE(vertical(1).blnTabularDMT && vertical(1).blnTabVsVert && vertical(1).blnTabVpVert);
    EXPECT_TRUE(vertical(2).blnTabularDMT);
    EXPECT_TRUE(testsOf(1).colDissips[0]->blnTabInclude);
    EXPECT_TRUE(c.chkDmtTabular.value);
}

TEST_F(ReportChoicesTest, MastersOffKeepTheVerticalsChoices) {
    c.clickTabular(false);
    c.clickSeismograms(false);
    EXPECT_TRUE(vertical(1).blnTabularDMT && vertical(1).blnTabVsVert && vertical(1).blnTabVpVert);
    EXPECT_TRUE(testsOf(1).colDissips[0]->blnTabInclude);
    EXPECT_TRUE(vertical(1).blnSismVsVert && vertical(1).blnSismVpVert);
    EXPECT_FALSE(c.chkVsSeismograms.enabled || c.chkVsSeismograms.value);
    EXPECT_FALSE(c.lstSeismograms.enabled);
    // A choice of a list without a row writes nothing.
    c.clickVsSeismograms(true);
    c.selectVertical(1);
    EXPECT_EQ(c.lstVerticals.selected, -1);
}

TEST_F(ReportChoicesTest, TheSeismogramsMasterClearsItselfWithTheLastChoice) {
    c.clickVsSeismograms(false);
    EXPECT_TRUE(c.chkSeismograms.value) << "SDMT 1 keeps its Vp traces";
    c.selectSeismogramVertical(0);
    EXPECT_FALSE(c.chkVsSeismograms.value);
    EXPECT_TRUE(c.chkVpSeismograms.value);
    c.clickVpSeismograms(false);
    EXPECT_FALSE(c.chkSeismograms.value);
    EXPECT_FALSE(c.blnReportSeismograms);
    EXPECT_FALSE(c.lstSeismograms.enabled);
}

TEST_F(ReportChoicesTest, ASiteWithoutSeismicDataHasNoSeismogramChoice) {
    composer.rebuild(&memorySite({ComposerTest::vertical("A", {.dmt = true})}));
    EXPECT_TRUE(c.lstSeismograms.rows.empty());
    EXPECT_FALSE(c.chkSeismograms.value || c.chkSeismograms.enabled);
    EXPECT_FALSE(c.blnReportSeismograms);
    EXPECT_EQ(c.lstVerticals.rows, Rows{"A"});
}

TEST_F(ReportChoicesTest, AVerticalWithDissipationTestsOnly) {
    auto d = dissipationVertical("D", {"0750.dis", "header_only.dis"});
    composer.rebuild(&memorySite({d}));
    EXPECT_EQ(c.lstVerticals.rows, Rows{"D"});
    EXPECT_TRUE(c.lstSeismograms.rows.empty());
    EXPECT_FALSE(c.fraDMT || c.fraVs || c.fraVp);
    EXPECT_FALSE(c.chkDmtTabular.enabled || c.chkVsTabular.enabled || c.chkVpTabular.enabled);
    EXPECT_TRUE(c.fraDissipation && c.chkDissipTab.enabled && c.chkDissipTab.value);
    EXPECT_EQ(c.lstDissipationList.rows.size(), 2u);
    // The test without readings is not chosen by default.
    EXPECT_EQ(c.lstDissipationList.selected, (std::vector<bool>{true, false}));
}
}  // namespace
