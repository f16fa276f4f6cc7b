// The DMT results table: cell texts and markers of each column, the columns
// of C readings and absolute levels, and the blank rows of missing depths.
#include <gtest/gtest.h>

#include "ExportFixture.h"
#include "export/DmtResultTable.h"
#include "site/cls_VERTICAL.h"

using Tabular::DmtRowValues;
using Tabular::dmtRowCells;

namespace {
// The order is that of the cells dmtRowCells returns and of the columns buildDmtTable makes, from
// kZ at 0 to kCu at 19. A column added or moved there needs the same change here, or the tests
// read a neighbouring cell. The last column, 20, has no name here and is addressed by its number.
enum Col { kZ, kZabs, kA, kB, kC, kPo, kP1, kP2, kGamma, kSigma, kUo, kId, kKd, kEd, kUd, kKo, kOcr, kPhi, kM, kCu };

}  // namespace

TEST(DmtResultTable, CellsFollowTheRulesOfTheirColumns) {
    struct Case {
        const char* what;
        // Lambdas without captures convert to this pointer. Each one alters a row fresh from
        // validDmtRow, so a case shows the effect of its own change alone.
        void (*change)(DmtRowValues&);
        int col;
        const char* text;
    };
    // Several cases sit on either side of a limit: Id is blank at 0.01 and written at 0.02, Ud is
    // written at 5 and -1 but blank at 5.1 and -1.5. A negative value depends on its column: A
    // keeps "-5", while C, p0 and p1 turn into "<0". The level 97.6 is the zabs of 100.0 less the
    // depth of 2.4.
    const Case cases[] = {
        {"depth", [](DmtRowValues& r) { r.z = 1.25f; }, kZ, "1.25"},
        {"whole depth", [](DmtRowValues& r) { r.z = 2.0f; }, kZ, "2.0"},
        {"level", [](DmtRowValues&) {}, kZabs, "97.6"},
        {"A of 0", [](DmtRowValues& r) { r.a = 0; }, kA, ""},
        {"negative A", [](DmtRowValues& r) { r.a = -5; }, kA, "-5"},
        {"no B", [](DmtRowValues& r) { r.b = 0; }, kB, ""},
        {"no B, no p1", [](DmtRowValues& r) { r.b = 0; }, kP1, ""},
        {"negative C", [](DmtRowValues& r) { r.c = -3; }, kC, "<0"},
        {"no C", [](DmtRowValues& r) { r.c = 0; }, kC, ""},
        {"no C, no p2", [](DmtRowValues& r) { r.c = 0; }, kP2, ""},
        {"negative p0", [](DmtRowValues& r) { r.po = -1; }, kPo, "<0"},
        {"negative p1", [](DmtRowValues& r) { r.p1 = -1; }, kP1, "<0"},
        {"unit weight", [](DmtRowValues&) {}, kGamma, "18.0"},
        {"u0", [](DmtRowValues&) {}, kUo, "9.8"},
        {"Id 99.9", [](DmtRowValues& r) { r.id = 99.9f; }, kId, ">99.9"},
        {"Id 0.01", [](DmtRowValues& r) { r.id = 0.01f; }, kId, ""},
        {"Id 0.02", [](DmtRowValues& r) { r.id = 0.02f; }, kId, "0.02"},
        {"Id of code 50", [](DmtRowValues& r) { r.code = 50; }, kId, ""},
        {"Kd 150", [](DmtRowValues& r) { r.kd = 150; }, kKd, " >99.9"},
        {"Kd 150 of code 50", [](DmtRowValues& r) {
             // Code 50 blanks Id, Ed, M and Cu, but Kd keeps its marker. The blank in front of
             // ">99.9" is part of the expected text.
             r.kd = 150;
             r.code = 50;
         }, kKd, " >99.9"},
        {"Kd 0.1", [](DmtRowValues& r) { r.kd = 0.1f; }, kKd, ""},
        {"Ed 1200", [](DmtRowValues& r) { r.ed = 1200; }, kEd, ">999.9"},
        {"Ed 999.9", [](DmtRowValues& r) { r.ed = 999.9f; }, kEd, ">999.9"},
        {"Ed of code 50", [](DmtRowValues& r) { r.code = 50; }, kEd, ""},
        {"Ud 5", [](DmtRowValues& r) { r.ud = 5; }, kUd, "5.00"},
        {"Ud 5.1", [](DmtRowValues& r) { r.ud = 5.1f; }, kUd, ""},
        {"Ud -1.5", [](DmtRowValues& r) { r.ud = -1.5f; }, kUd, ""},
        {"Ud -1", [](DmtRowValues& r) { r.ud = -1; }, kUd, "-1.00"},
        {"Ud without C", [](DmtRowValues& r) { r.c = 0; }, kUd, ""},
        {"Ko 0.3", [](DmtRowValues& r) { r.ko = 0.3f; }, kKo, "< 0.3"},
        {"Ko 0.5", [](DmtRowValues&) {}, kKo, "0.50"},
        {"Ko 1.2", [](DmtRowValues& r) { r.ko = 1.2f; }, kKo, "1.2"},
        {"OCR 0.8", [](DmtRowValues& r) { r.ocr = 0.8f; }, kOcr, "<0.8"},
        {"OCR 0.9", [](DmtRowValues&) {}, kOcr, "0.90"},
        {"OCR 12.34", [](DmtRowValues& r) { r.ocr = 12.34f; }, kOcr, "12.3"},
        {"OCR 150", [](DmtRowValues& r) { r.ocr = 150; }, kOcr, ">99.9"},
        {"Phi", [](DmtRowValues&) {}, kPhi, "34.2"},
        {"Phi below the Id limit", [](DmtRowValues& r) { r.id = 1.5f; }, kPhi, ""},
        {"Phi with Id 1.2", [](DmtRowValues& r) { r.id = 1.2f; }, kPhi, ""},
        {"Phi with Kd 0.19", [](DmtRowValues& r) { r.kd = 0.19f; }, kPhi, ""},
        {"Phi with Kd 99", [](DmtRowValues& r) { r.kd = 99; }, kPhi, ""},
        {"Phi of 0", [](DmtRowValues& r) { r.phi = 0; }, kPhi, ""},
        {"M 1000", [](DmtRowValues& r) { r.m = 1000; }, kM, ">999.9"},
        {"M 0.005", [](DmtRowValues& r) { r.m = 0.005f; }, kM, ""},
        {"M of code 50", [](DmtRowValues& r) { r.code = 50; }, kM, ""},
        {"Cu 12000", [](DmtRowValues& r) { r.cu = 12000; }, kCu, ">9990"},
        {"Cu 0", [](DmtRowValues& r) { r.cu = 0; }, kCu, ""},
        {"Cu of code 50", [](DmtRowValues& r) { r.code = 50; }, kCu, ""},
    };
    for (const Case& c : cases) {
        DmtRowValues r = validDmtRow();
        c.change(r);
        // The limit of 1.8 lies under the row's own Id of 2.0, so Phi is written unless a case
        // prevents it, as Id 1.5 does.
        const auto cells = dmtRowCells(r, 1.8f);
        // Fatal, because the next line indexes the cells without a bounds check.
        ASSERT_EQ(cells.size(), 21u);
        EXPECT_EQ(cells[static_cast<size_t>(c.col)], c.text) << c.what;
    }
}

// The second argument of dmtRowCells is the Id that Phi needs: the same row with Id 1.5 is blank
// against 1.8 and gives 34.2 against 1.2.
TEST(DmtResultTable, PhiFollowsTheIdLimitOfTheThrustMode) {
    DmtRowValues r = validDmtRow();
    r.id = 1.5f;
    EXPECT_EQ(dmtRowCells(r, 1.8f)[kPhi], "");
    EXPECT_EQ(dmtRowCells(r, 1.2f)[kPhi], "34.2");
    // A reading without a valid B is not held to Id above 1.2.
    r.code = 50;
    r.id = 1.0f;
    // Id equals the limit here, and Phi is still written.
    EXPECT_EQ(dmtRowCells(r, 1.0f)[kPhi], "34.2");
}

class DmtTableBuild : public ExportTest {
protected:
    // A vertical whose unit weights come from its DMT test.
    cls_VERTICAL vertical;
    // Can be called repeatedly in one test, each call putting its readings in place of the last
    // ones. checkCeditable runs after fill so that it sees the new readings. No evalDMT is needed,
    // as buildDmtTable interprets the test itself. With the level set to 100, a depth of 2.4 gives
    // 97.6.
    Tabular::ResultTable build(const std::vector<Row>& rows, bool showZabs = false) {
        fill(*vertical.DmtTEST, rows);
        vertical.DmtTEST->checkCeditable();
        vertical.DmtTEST->sngZabs(100.0f);
        return Tabular::buildDmtTable(vertical, showZabs, DMTGlobal::gIdLimitPhi);
    }
    static std::vector<std::string> depthColumn(const Tabular::ResultTable& t) {
        std::vector<std::string> z;
        for (const auto& row : t.rows) z.push_back(row[kZ]);
        return z;
    }
};

TEST_F(DmtTableBuild, AMissingReadingOfRegularStepsIsOneBlankRow) {
    using V = std::vector<std::string>;
    // 3.0 m missing.
    EXPECT_EQ(depthColumn(build({{2.6f, 200, 400, 0}, {2.8f, 210, 420, 0}, {3.2f, 220, 440, 0},
                                 {3.4f, 230, 460, 0}, {3.6f, 240, 480, 0}})),
              (V{"2.6", "2.8", "", "3.2", "3.4", "3.6"}));
    // A gap of three steps gives one blank row too.
    EXPECT_EQ(depthColumn(build({{2.6f, 200, 400, 0}, {2.8f, 210, 420, 0}, {3.4f, 220, 440, 0},
                                 {3.6f, 230, 460, 0}, {3.8f, 240, 480, 0}})),
              (V{"2.6", "2.8", "", "3.4", "3.6", "3.8"}));
    // Irregular steps: none.
    EXPECT_EQ(depthColumn(build({{2.6f, 200, 400, 0}, {2.8f, 210, 420, 0}, {3.1f, 220, 440, 0},
                                 {3.4f, 230, 460, 0}, {3.6f, 240, 480, 0}, {4.0f, 250, 500, 0}})),
              (V{"2.6", "2.8", "3.1", "3.4", "3.6", "4.0"}));
    // Repeated depths are no step to measure gaps by.
    EXPECT_EQ(depthColumn(build({{2.6f, 200, 400, 0}, {2.6f, 210, 420, 0}, {2.6f, 220, 440, 0},
                                 {3.0f, 230, 460, 0}})),
              (V{"2.6", "2.6", "2.6", "3.0"}));
    // The blank row is blank in every column.
    const auto t = build({{2.6f, 200, 400, 0}, {2.8f, 210, 420, 0}, {3.2f, 220, 440, 0}});
    // Row 2 lies between 2.8 and 3.2. The steps 0.2 and 0.4 occur once each, and the tie goes to
    // 0.2, which makes 0.4 a gap.
    for (const auto& cell : t.rows[2]) EXPECT_EQ(cell, "");
}

// C, p2 and Ud are shown or hidden together. One reading with a C, the 150 in the first row, is
// enough to show them for the whole table.
TEST_F(DmtTableBuild, TheColumnsOfCReadingsShowOnlyForATestThatHasThem) {
    const auto without = build({{1.0f, 200, 400, 0}, {1.2f, 210, 420, 0}});
    // A hidden column keeps its place with width 0 and no header, so the Col indexes hold either
    // way.
    for (int c : {kC, kP2, kUd}) {
        EXPECT_EQ(without.columns[static_cast<size_t>(c)].width, 0) << c;
        EXPECT_EQ(without.columns[static_cast<size_t>(c)].header, "") << c;
    }
    EXPECT_EQ(without.columns[kC].unit, "");
    const auto with = build({{1.0f, 200, 400, 150}, {1.2f, 210, 420, 0}});
    EXPECT_EQ(with.columns[kC].width, with.columns[kB].width);
    EXPECT_EQ(with.columns[kP2].width, with.columns[kP1].width);
    EXPECT_EQ(with.columns[kUd].width, with.columns[kKo].width);
    EXPECT_EQ(with.columns[kC].header, "C");
    EXPECT_EQ(with.columns[kP2].unit, "[kPa]");
    EXPECT_EQ(with.columns[kUd].header, "Ud");
    EXPECT_EQ(with.rows[0][kC], "150");
}

TEST_F(DmtTableBuild, TheLevelColumnIsFilledAndShownOnlyWhenAsked) {
    const auto hidden = build({{2.4f, 200, 400, 0}, {2.6f, 210, 420, 0}});
    EXPECT_EQ(hidden.columns[kZabs].width, 0);
    EXPECT_EQ(hidden.columns[kZabs].header, "");
    // The cell is filled although the column is hidden; showing the column later needs only a
    // width, a header and a unit.
    EXPECT_EQ(hidden.rows[0][kZabs], "97.6");
    const auto shown = build({{2.4f, 200, 400, 0}, {2.6f, 210, 420, 0}}, true);
    EXPECT_EQ(shown.columns[kZabs].width, 600);
    EXPECT_EQ(shown.columns[kZabs].header, Strings::getString(119));
    EXPECT_EQ(shown.columns[kZabs].unit, "[m]");
}

TEST_F(DmtTableBuild, TheTableShowsTheTestInterpretedAsItStands) {
    auto t = build({{1.0f, 200, 400, 0}, {1.2f, 210, 420, 0}});
    // A copy, because t is replaced below.
    const std::string p1Before = t.rows[0][kP1];
    // A reading changed in the editor, not interpreted since.
    vertical.DmtTEST->setBi(0, 600);
    // Called directly, since build() would fill in the first readings again and lose the 600. P1
    // must change without evalDMT being called here.
    t = Tabular::buildDmtTable(vertical, false, DMTGlobal::gIdLimitPhi);
    EXPECT_NE(t.rows[0][kP1], p1Before);
    EXPECT_EQ(t.rows[0][kB], "600");
    // Headers and widths as the window shows them.
    ASSERT_EQ(t.columns.size(), 21u);
    EXPECT_EQ(t.columns[kGamma].header, "Gamma");
    EXPECT_EQ(t.columns[kGamma].unit, "[kN/m^3]");
    EXPECT_EQ(t.columns[kGamma].width, 900);
    EXPECT_EQ(t.columns[kKd].header, "Kd ");
    EXPECT_EQ(t.columns[20].header, Strings::getString(197));
    EXPECT_EQ(t.columns[20].width, 2000);
    EXPECT_TRUE(t.fixedRowHeight);
}

// The columns do not depend on the readings: all 21 are there with no row under them.
TEST_F(DmtTableBuild, ATestWithoutReadingsGivesTheHeaderAlone) {
    const auto t = build({});
    EXPECT_TRUE(t.rows.empty());
    EXPECT_EQ(t.columns.size(), 21u);
}
