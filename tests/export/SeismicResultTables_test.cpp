// The shear-wave and compression-wave tables of the tables window.
#include <gtest/gtest.h>

#include "ExportFixture.h"
#include "export/SeismicResultTables.h"
#include "site/cls_VERTICAL.h"

namespace {
// A depth record with the good strikes' velocities given (none: no good strike).
std::shared_ptr<cls_zSTRIKES> record(float z, const std::vector<int16_t>& good) {
    auto r = std::make_shared<cls_zSTRIKES>();
    r->Z(z);
    int file = 1;
    for (int16_t v : good) r->addGood(std::to_string(file++), v, "");
    if (good.empty()) r->addBad("9", "");
    return r;
}
}  // namespace

class SeismicTables : public ExportTest {
protected:
    // A vertical with a true-interval Vs test and a constant unit weight of 18 kN/m3.
    cls_VERTICAL vertical;
    void SetUp() override {
        ExportTest::SetUp();
        vertical.isVsActive = true;
        vertical.createNewVsTest();
        vertical.gamma->Method(2);
        vertical.gamma->N(1);
        vertical.gamma->setZi(0, 0.0f);
        vertical.gamma->setYi(0, 18.0f);
        vertical.vZabs = 100.0f;
    }
    void addRecords(const std::vector<std::shared_ptr<cls_zSTRIKES>>& records) {
        for (const auto& r : records) vertical.VsTEST->STRIKES.add(r);
    }
};

TEST_F(SeismicTables, VsRowsComeFromRecordsWithAGoodStrike) {
    const auto scattered = record(2.5f, {200, 220});
    addRecords({record(1.0f, {}), scattered, record(3.0f, {250})});
    const auto t = Tabular::buildVsTable(vertical, false, false);
    ASSERT_EQ(t.columns.size(), 7u);
    ASSERT_EQ(t.rows.size(), 2u);
    const auto g0 = vertical.evalGo();
    // The record without a good strike has no row; the rows keep their own G0.
    EXPECT_EQ(t.rows[0], (std::vector<std::string>{"2.5", "97.5", "210", Global::formatNumber(g0[1], "0.0#"),
                                                   "1835", "200,220",
                                                   Global::formatNumber(scattered->sDeviation, "0.00")}));
    EXPECT_EQ(t.rows[1][0], "3.0");
    EXPECT_EQ(t.rows[1][3], Global::formatNumber(g0[2], "0.0#"));
    // One good strike: no deviation.
    EXPECT_EQ(t.rows[1][6], "");
    EXPECT_GT(scattered->sDeviation, 0);
    // The level column is hidden until asked for.
    EXPECT_EQ(t.columns[1].width, 0);
    EXPECT_EQ(Tabular::buildVsTable(vertical, false, true).columns[1].width, 600);
    EXPECT_EQ(t.columns[5].header, Strings::getString(439));
    EXPECT_EQ(t.columns[5].width, 2000);
    EXPECT_EQ(t.columns[3].unit, "[MPa]");
    EXPECT_EQ(t.columns[4].unit, "[kg/m\u00B3]");
}

TEST_F(SeismicTables, ADeviationOfZeroIsShown) {
    addRecords({record(2.0f, {200, 200})});
    EXPECT_EQ(Tabular::buildVsTable(vertical, false, false).rows[0][6], "0.00");
}

TEST_F(SeismicTables, VsAndDmtTakesTheDmtResultsAtTheSeismicDepths) {
    fill(*vertical.DmtTEST, {{1.0f, 200, 400, 0}, {1.2f, 220, 440, 0}, {1.4f, 240, 480, 0}});
    vertical.isDMTActive = true;
    vertical.DmtTEST->evalDMT(*vertical.gamma, *vertical.u);
    addRecords({record(1.2f, {200}), record(3.0f, {250})});
    const auto t = Tabular::buildVsTable(vertical, true, false);
    ASSERT_EQ(t.columns.size(), 11u);
    EXPECT_EQ(t.columns[8].header, "Kd");
    EXPECT_EQ(t.columns[9].width, 1800);
    ASSERT_EQ(t.rows.size(), 2u);
    const cls_DmtTEST& dmt = *vertical.DmtTEST;
    const float ed = dmt.getEdFromZ(1.2f);
    ASSERT_GT(ed, 0);
    const float g0 = vertical.evalGo()[0];
    EXPECT_EQ(t.rows[0][5], Global::formatNumber(ed, "0.0#"));
    EXPECT_EQ(t.rows[0][6], Global::formatNumber(g0 / ed, "0.0#"));
    EXPECT_EQ(t.rows[0][7], Global::formatNumber(dmt.getIdFromZ(1.2f), "0.0#"));
    EXPECT_EQ(t.rows[0][8], Global::formatNumber(dmt.getKdFromZ(1.2f), "0.0#"));
    // More than 0.5 m from every reading: no DMT results, no ratio.
    EXPECT_EQ(t.rows[1][5], "0.0");
    EXPECT_EQ(t.rows[1][6], "");
    EXPECT_EQ(t.rows[1][7], "0.0");
}

TEST_F(SeismicTables, ATestWithoutGoodStrikesGivesTheHeaderAlone) {
    addRecords({record(1.0f, {}), record(2.0f, {})});
    EXPECT_TRUE(Tabular::buildVsTable(vertical, true, false).rows.empty());
}

TEST_F(SeismicTables, VpTablesListTheIntervalsOfOneReceiver) {
    cls_SITE& site = openSampleSite();
    cls_VERTICAL& v = *site.VERTICALS.item(1);
    const auto t = Tabular::buildVpTable(v, 1);
    EXPECT_EQ(t.fixedCols, 1);
    EXPECT_FALSE(t.fixedRowHeight);
    ASSERT_EQ(t.columns.size(), 4u);
    EXPECT_EQ(t.columns[3].unit, "[m/s]");
    // Receiver 1 holds items at 1.25, 2.25 and 3.25 m.
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0][0], "1 ");
    EXPECT_EQ(t.rows[0][1], "1.250");
    EXPECT_EQ(t.rows[0][2], "2.250");
    EXPECT_EQ(t.rows[1][0], "2 ");
    const auto& intervals = *v.VpPseudo->colPseudoCanale(1);
    EXPECT_EQ(t.rows[1][3], intervals[1].V > 0 ? Global::formatNumber(intervals[1].V, "0") : "");
    const auto t2 = Tabular::buildVpTable(v, 2);
    ASSERT_EQ(t2.rows.size(), 2u);
    EXPECT_EQ(t2.rows[0][1], "1.750");

    // A receiver without intervals: the header alone; a rejected velocity: an empty cell.
    cls_VERTICAL empty;
    empty.createNewVpTest();
    EXPECT_TRUE(Tabular::buildVpTable(empty, 2).rows.empty());
}
