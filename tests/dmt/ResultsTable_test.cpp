// The fixed-width results table of the reports and the catalogue line.
#include <gmock/gmock.h>

#include "DmtFixture.h"
#include "dmt/DepthDisplay.h"

namespace {
class AbsoluteLevels : public DepthDisplay {
public:
    bool isZDepth() const override { return false; }
};

std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}
}  // namespace

TEST_F(DmtFixture, TableLineOfAClayReading) {
    cls_DmtTEST t;
    fill(t, {{5.0f, 300, 550, 0}, {5.2f, 0, 0, 0}});
    ASSERT_EQ(t.evalDMT(gamma, u), 0);
    // Z, A, B, C (no C readings), Po, P1, P2, Gamma, Sigma', Uo, Id, Kd, Ed, Ud,
    // Ko, Ocr, Phi (blank: Id up to 1.2), M, Cu, description.
    const std::string expected =
        "   5.0" + blanks(2) + "  300" + blanks(2) + "  550" + blanks(2) + blanks(5) + blanks(1) + "   305" +
        blanks(1) + "   510" + blanks(2) + blanks(6) + blanks(2) + "  16.7" + blanks(1) + "    65" +
        blanks(2) + "   20" + blanks(1) + "  0.72" + "   4.4" + blanks(1) + "   7.1" + blanks(1) + blanks(6) +
        blanks(1) + "  1.1" + blanks(1) + "   3.4" + blanks(2) + blanks(4) + blanks(2) + "   11.8" +
        blanks(1) + "    38" + blanks(4) + Strings::getString(3802);
    EXPECT_EQ(t.tabularline(0), expected);
    EXPECT_EQ(t.tabularline(1), "");  // no reading
    EXPECT_EQ(t.tabularline(2), "");  // beyond the interpretation
    EXPECT_EQ(t.getDescrSoilReal(0), Strings::getString(3802));
    EXPECT_EQ(t.getDescrSoilReal(1), "");

    AbsoluteLevels levels;
    t.sngZabs(100.0f);
    EXPECT_EQ(t.tabularline(0, &levels), "   95.0" + blanks(1) + expected);
}

TEST_F(DmtFixture, TableCellsAtTheirLimits) {
    cls_DmtTEST t;
    // Row 0: a sand reading with C; row 1: a code-50 reading with C below 0.
    fill(t, {{5.0f, 300, 900, 200}, {5.2f, 300, 250, -5}});
    ASSERT_EQ(t.evalDMT(gamma, u), 0);
    const std::string sand = t.tabularline(0);
    // Cells up to Uo end at column 72; then Id 6, Kd 7, Ed 7, Ud 7, Ko 6,
    // Ocr 8, Phi 6, M 8, Cu 10: 137 columns before the description.
    EXPECT_EQ(sand.substr(22, 5), "  200");      // the C reading
    EXPECT_EQ(sand.substr(43, 6), "   215");     // p2
    EXPECT_EQ(sand.substr(72, 6), "  2.13");     // Id
    EXPECT_EQ(sand.substr(92, 6), "  0.73");     // Ud = (215 - 19.62) / (287.75 - 19.62)
    EXPECT_EQ(sand.substr(99, 14), blanks(14));  // Ko and Ocr blank above the Id limit
    EXPECT_EQ(sand.substr(113, 4), "  36");      // Phi from Id 1.8
    EXPECT_EQ(sand.substr(137), Strings::getString(3805));

    // A only: its C below 0, its Ud shown; the interpreted cells blank, no description.
    const std::string aOnly = t.tabularline(1);
    EXPECT_EQ(aOnly.substr(22, 5), "   <0");
    ASSERT_EQ(aOnly.size(), 137u);
    EXPECT_EQ(aOnly.substr(72, 20), blanks(20));
    EXPECT_EQ(aOnly.substr(92, 6), " -0.04");
    EXPECT_EQ(aOnly.substr(98), blanks(137 - 98));

    // Without the thrust record's limit (1.8) a reading with Id 1.5 has no Phi;
    // with it (1.2) the Phi is shown.
    cls_DmtTEST mid;
    fill(mid, {{5.0f, 300, 750, 0}});
    DMTGlobal::gIdLimitPhi = 1.2f;
    ASSERT_EQ(mid.evalDMT(gamma, u), 0);
    ASSERT_GT(mid.vecId()[0], 1.2f);
    ASSERT_LT(mid.vecId()[0], 1.8f);
    EXPECT_NE(mid.tabularline(0).substr(113, 4), blanks(4));
    DMTGlobal::gIdLimitPhi = 1.8f;
    EXPECT_EQ(mid.tabularline(0).substr(113, 4), blanks(4));
}

TEST_F(DmtFixture, TableHeadingsAndPages) {
    cls_DmtTEST t;
    t.strTstname("DMT 1");
    std::vector<Row> rows;
    for (int i = 0; i < 120; ++i) rows.push_back({5.0f + 0.2f * static_cast<float>(i), 300, 550, 0});
    fill(t, rows);
    ASSERT_EQ(t.evalDMT(gamma, u), 0);
    const std::string heading =
        std::string("    Z      A      B      C     Po     P1     P2     Gamma   Sigma'   Uo    ") +
        "Id    Kd      Ed    Ud     Ko    " + "Ocr   Phi      M      Cu     " + "DMT 1\r" +
        "   (m)   (kPa)  (kPa)  (kPa)  (kPa)  (kPa)  (kPa) (kN/m^3)  (kPa)  (kPa) " +
        "              (MPa)               " + "      (Deg)   (MPa)  (kPa)    " + "DESCRIPTION\r\r";
    const std::string table = t.tabForWord(43);
    EXPECT_EQ(table.substr(0, heading.size()), heading);
    // 120 lines: the headings again after 43 lines and after 59 more.
    EXPECT_EQ(count(table, heading), 3u);
    const size_t second = table.find(heading, 1);
    EXPECT_EQ(count(table.substr(0, second), "\r"), 3u + 43);
    const size_t third = table.find(heading, second + 1);
    EXPECT_EQ(count(table.substr(second + heading.size(), third - second - heading.size()), "\r"), 59u);

    // 45 lines: with one free line on the first page and three to come, an
    // empty line and the headings go first.
    rows.resize(45);
    fill(t, rows);
    ASSERT_EQ(t.evalDMT(gamma, u), 0);
    const std::string short45 = t.tabForWord(43);
    const size_t again = short45.find(heading, 1);
    ASSERT_NE(again, std::string::npos);
    EXPECT_EQ(count(short45.substr(0, again), "\r"), 3u + 42 + 1);
    EXPECT_EQ(short45.substr(again - 2, 2), "\r\r");
    EXPECT_EQ(count(short45.substr(again + heading.size()), "\r"), 3u);

    // A run of rows without readings is one empty line.
    fill(t, {{5.0f, 300, 550, 0}, {5.2f, 0, 0, 0}, {5.4f, 0, 0, 0}, {5.6f, 0, 0, 0}, {5.8f, 300, 550, 0}});
    ASSERT_EQ(t.evalDMT(gamma, u), 0);
    const std::string runs = t.tabForWord(43);
    EXPECT_EQ(count(runs, "\r"), 3u + 3);
    EXPECT_NE(runs.find(t.tabularline(0) + "\r\r" + t.tabularline(4) + "\r"), std::string::npos);

    AbsoluteLevels levels;
    const std::string abs = t.tabForWord(43, &levels);
    EXPECT_EQ(abs.substr(0, 3 + 5 + 6), "   " + Strings::getString(119) + "     Z");
    EXPECT_NE(abs.find("\r    (m)    (m)   (kPa)"), std::string::npos);
}

TEST_F(DmtFixture, CatalogueLine) {
    cls_DmtTEST t;
    EXPECT_EQ(t.writeCatalog(), "\tZi=0.00 m\tZf=0.00 m\tL=0.00 m\tNz=0\t" + t.strDate() + "\r");
    t.strTstname("DMT 1");
    t.strDate("5 MAR 2024");
    fill(t, {{1.0f, 150, 300, 0}, {1.2f, 160, 320, 0}, {12.4f, 170, 340, 0}});
    EXPECT_EQ(t.writeCatalog(), "DMT 1\tZi=1.00 m\tZf=12.40 m\tL=11.40 m\tNz=3\t5 MAR 2024\r");
}
