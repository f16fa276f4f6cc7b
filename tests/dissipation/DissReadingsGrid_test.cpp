// The readings grid as texts: filling, the moves of the cell editor, the
// checks before a save and the storing into the test.
#include <gtest/gtest.h>

#include "base/PressureText.h"
#include "dissipation/DissReadingsGrid.h"
#include "dissipation/cls_DissTEST.h"
#include "support/TestSupport.h"

namespace {
class DissGridTest : public ZelkTest {
protected:
    void SetUp() override {
        ZelkTest::SetUp();
        useShippedEnglish();
        DMTGlobal::gPressureUnit = 1;
        test.setZd(4.6f, tempDir);
    }
    void TearDown() override {
        DMTGlobal::gPressureUnit = 0;
        ZelkTest::TearDown();
    }
    // Types the rows (T, A) from the first data row and presses Enter after each cell.
    void type(const std::vector<std::pair<std::string, std::string>>& rows) {
        grid.clearCells();
        for (const auto& [t, a] : rows) {
            for (const std::string& text : {t, a}) {
                grid.setCell(grid.row, grid.col, text);
                grid.afterCellEdit();
                grid.moveToNextCell();
            }
        }
    }
    DissReadingsGrid grid;
    cls_DissTEST test;
};
}  // namespace

TEST_F(DissGridTest, ATestFillsOneRowPerReadingAndNoEmptyRowUntilTheLastIsTypedInto) {
    grid.fill(nullptr);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_TRUE(grid.isRowEmpty(1));
    test.setDissData({0.25f, 1, 2, 4, 1000}, {412, 400, 380, 360, 300});
    grid.fill(&test);
    ASSERT_EQ(grid.rowCount(), 6);
    EXPECT_EQ(grid.rows()[0], (DissReadingsGrid::Row{"1", "0.25", "412"}));
    EXPECT_EQ(grid.rows()[4], (DissReadingsGrid::Row{"5", "1000.00", "300"}));
    // Enter in the last column of the last row: an empty row below, and the
    // editor moves to its first column.
    grid.row = 5;
    grid.col = DissReadingsGrid::kColA;
    grid.afterCellEdit();
    grid.moveToNextCell();
    EXPECT_EQ(grid.rowCount(), 7);
    EXPECT_EQ(grid.row, 6);
    EXPECT_EQ(grid.col, DissReadingsGrid::kColT);
    EXPECT_EQ(grid.rows()[5][0], "");
    // In a row in the middle: the first column of the next row.
    grid.row = 2;
    grid.col = DissReadingsGrid::kColA;
    grid.afterCellEdit();
    grid.moveToNextCell();
    EXPECT_EQ(grid.rowCount(), 7);
    EXPECT_EQ(grid.row, 3);
    EXPECT_EQ(grid.col, DissReadingsGrid::kColT);
    grid.trimEmptyRows();
    EXPECT_EQ(grid.rowCount(), 6);
}

TEST_F(DissGridTest, EveryRowIsCheckedBeforeAnythingIsStored) {
    test.setDissData({1}, {500});
    ASSERT_TRUE(test.saveFile());
    const struct {
        std::vector<std::pair<std::string, std::string>> rows;
        bool stored;
    } cases[] = {{{{"0.02", "540"}, {"0.05", "520"}}, true},
                 {{{"0", "540"}, {"0.05", "520"}}, false},
                 {{{"0.004", "540"}}, false},
                 {{{"0.5", "0.5"}}, false},
                 {{{"0.5", "32768"}}, false},
                 {{{"0.5", "32767"}}, true}};
    for (const auto& c : cases) {
        type(c.rows);
        ASSERT_TRUE(grid.checkBeforeSave());
        cls_DissTEST copy = test;
        EXPECT_EQ(grid.storeInTest(copy), c.stored) << c.rows[0].first << " " << c.rows[0].second;
        EXPECT_EQ(copy.N(), c.stored ? static_cast<int32_t>(c.rows.size()) : 1);
    }
}

TEST_F(DissGridTest, AFileThatCannotBeWrittenLeavesTheTestAsItWas) {
    writeFile("blocked", "a file");
    test.filename = tempDir / "blocked" / "0460.dis";
    test.setDissData({1}, {500});
    type({{"1", "480"}, {"2", "460"}});
    EXPECT_FALSE(grid.storeInTest(test));
    EXPECT_EQ(test.N(), 1);
    EXPECT_EQ(test.vA(0), 500);
}
