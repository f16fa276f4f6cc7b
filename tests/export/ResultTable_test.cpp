// The tables a vertical offers, the column of absolute levels and the text
// of a copied block.
#include <gtest/gtest.h>

#include "ExportFixture.h"
#include "export/ResultTable.h"

using Tabular::copyText;

class ResultTables : public ExportTest {};

TEST_F(ResultTables, OfferedTablesFollowTheDataOfTheVertical) {
    // Reduces the offered tables to their type numbers, in the order offered.
    auto types = [](bool dmt, bool vs, bool vp) {
        std::vector<int32_t> t;
        for (const auto& c : Tabular::offeredTables(dmt, vs, vp)) t.push_back(c.type);
        return t;
    };
    using V = std::vector<int32_t>;
    // Type 1 needs both DMT and Vs data, while types 6 and 7 come together with Vp.
    EXPECT_EQ(types(true, true, false), (V{0, 1, 2}));
    EXPECT_EQ(types(false, true, false), (V{2}));
    EXPECT_EQ(types(true, false, true), (V{0, 6, 7}));
    EXPECT_EQ(types(false, false, false), V{});
    const auto all = Tabular::offeredTables(true, true, true);
    ASSERT_EQ(all.size(), 5u);
    // These indexes are places in the list, not types: all[3] is type 6.
    EXPECT_EQ(all[0].text, "DMT");
    EXPECT_EQ(all[1].text, "Vs & DMT");
    EXPECT_EQ(all[2].text, "Vs");
    EXPECT_EQ(all[3].text, "Vp " + Strings::getString(5200));
    EXPECT_EQ(all[4].text, "Vp " + Strings::getString(5201));
    for (int32_t t : {0, 1, 2}) EXPECT_TRUE(Tabular::hasZabsColumn(t));
    for (int32_t t : {6, 7}) EXPECT_FALSE(Tabular::hasZabsColumn(t));
}

namespace {
// A table of 3 columns (the middle one hidden unless `middleShown`) and 3 rows.
Tabular::ResultTable sample(bool middleShown = true) {
    // Each row keeps its three cells even when the middle column has width 0, so column numbers
    // stay the same for copyText.
    Tabular::ResultTable t;
    t.addColumn("Z", "[m]", 600);
    t.addColumn("L", "[m]", middleShown ? 600 : 0);
    t.addColumn("A", "[kPa]", 600);
    t.rows = {{"1.0", "99.0", "200"}, {"1.2", "98.8", ""}, {"1.4", "98.6", "240"}};
    return t;
}
}  // namespace

TEST_F(ResultTables, CopiedBlocksAreTabSeparatedRowsJoinedByCrLf) {
    struct Case {
        int r0, r1, c0, c1;
        const char* text;
    };
    // Rows come before columns in the corners. In {2, 1, 2, 1} both pairs are swapped, giving rows
    // 1 to 2 and columns 1 to 2. An empty last cell still leaves its tab, and no line break
    // follows the last row.
    const Case cases[] = {
        {0, 0, 0, 0, "1.0"},
        {1, 1, 2, 2, ""},
        {0, 1, 0, 2, "1.0\t99.0\t200\r\n1.2\t98.8\t"},
        {2, 1, 2, 1, "98.8\t\r\n98.6\t240"},  // either corner first
        {2, 5, 0, 9, "1.4\t98.6\t240"},       // beyond the table: cut to it
    };
    for (const Case& c : cases)
        EXPECT_EQ(copyText(sample(), c.r0, c.r1, c.c0, c.c1), c.text) << c.r0 << "," << c.c0;
}

// A hidden column leaves no empty field behind: one tab, not two, stands between "1.0" and "200".
// A block wholly inside it gives an empty text.
TEST_F(ResultTables, HiddenColumnsAreLeftOutOfACopy) {
    EXPECT_EQ(copyText(sample(false), 0, 1, 0, 2), "1.0\t200\r\n1.2\t");
    EXPECT_EQ(copyText(sample(false), 0, 0, 1, 1), "");
}

// A tab or break inside a cell would split it when pasted. Each character becomes one blank, so
// "\r\n" gives two.
TEST_F(ResultTables, TabsAndLineBreaksInACellBecomeBlanks) {
    auto t = sample();
    t.rows[0][2] = "SILTY\tSAND\r\nloose";
    t.rows[1][0] = "a\nb\rc";
    EXPECT_EQ(copyText(t, 0, 1, 0, 2), "1.0\t99.0\tSILTY SAND  loose\r\na b c\t98.8\t");
}

TEST_F(ResultTables, TheLevelColumnTakesTheWidthOfTheDepthColumn) {
    auto t = sample(false);
    // Differs from the 600 of the other columns, so the check below shows that the width comes
    // from column 0.
    t.columns[0].width = 700;
    Tabular::showZabsColumn(t, true);
    EXPECT_EQ(t.columns[1].width, 700);
    EXPECT_EQ(t.columns[1].header, Strings::getString(119));
    EXPECT_EQ(t.columns[1].unit, "[m]");
    Tabular::showZabsColumn(t, false);
    EXPECT_EQ(t.columns[1].width, 0);
    EXPECT_EQ(t.columns[1].header, "");
    // Hiding clears the width and header but leaves the cells.
    EXPECT_EQ(t.rows[0][1], "99.0");
}
