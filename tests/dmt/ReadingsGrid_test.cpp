// The readings grid of the DMT data editor without its window: what the cells
// show and store in either pressure unit, the commit rules of a typed value,
// the cell after Enter and the depth it proposes, the derived columns and the
// smallest Ed, and the plausibility texts.
#include <gmock/gmock.h>

#include <cmath>

#include "DmtFixture.h"
#include "base/NumberText.h"
#include "base/PressureText.h"
#include "base/TextHelpers.h"
#include "dmt/ReadingsGrid.h"

using dmtedit::CellColour;
using dmtedit::kFirstDataRow;
using dmtedit::ReadingsGrid;
using namespace dmtedit;

namespace {
// A data row as typed: depth, thrust, A, B, C (the pressures in the unit shown).
using RowTexts = std::array<const char*, 5>;

// Drives a ReadingsGrid that has no window. The grid works on the reading set and the pore
// pressure profile handed to attach() in SetUp, and its change reports end up in modified. Tests
// put cell texts in with fillGrid() and play a typed value with commit(); u, tempDir and prompter
// come from the base fixture.
class GridTest : public DmtFixture {
protected:
    void SetUp() override {
        DmtFixture::SetUp();
        // The pressure unit is global state: 0 shows bar with two decimals, 1 shows whole kPa. It
        // is set before the grid is attached so that a test starts in bar whatever ran before it.
        DMTGlobal::gPressureUnit = 0;
        test.setDatPath(tempDir / "DMT_1.dat");
        // Depths below 3 m have a pore pressure above zero, which the derived columns at 4 m and 5
        // m depend on.
        u.Zw = 3.0f;
        grid.attach(&test, &u);
        // Counting the calls, instead of keeping a flag, lets a test tell one report from two for
        // a single edit.
        grid.onModified = [this] { ++modified; };
    }
    void TearDown() override {
        // Put back so that tests outside this class do not inherit kPa from a case that ended in
        // that unit.
        DMTGlobal::gPressureUnit = 0;
        DmtFixture::TearDown();
    }

    // The grid holding these rows, their derived columns filled, one empty row after them.
    void fillGrid(const std::vector<RowTexts>& rows) {
        // Reset before the rows go in, so anything the fill itself reported would be counted;
        // tests that expect 0 or 1 afterwards rely on the fill reporting nothing.
        modified = 0;
        grid.setupGridColumns();
        grid.addGridRows(static_cast<int>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i) {
            // The rows above kFirstDataRow are headings; row 1, for instance, holds the unit
            // labels.
            const int r = kFirstDataRow + static_cast<int>(i);
            // setText() passes by the commit rules, which lets a test set up depths out of order
            // or missing. The index in RowTexts doubles as the column number, so its order has to
            // match kColZ, kColThrust, kColA, kColB and kColC.
            for (int c = 0; c < 5; ++c) grid.setText(r, c, rows[i][static_cast<size_t>(c)]);
            // Comes after the five cells of the row, because Ed, Id, Ud and the soil text are
            // worked out from them.
            grid.fillDerivedColumns(r);
        }
        grid.keepOneEmptyRow();
        // Reads the Ed cells, so it has to follow the derived columns. A test that overwrites an
        // Ed cell later must call it again.
        grid.updateEdMin();
    }
    // Types a text into a cell and commits it as Enter does; the editor's text afterwards.
    bool commit(int row, int col, std::string text, std::string* after = nullptr) {
        grid.setCurrent(row, col);
        // commitCellEdit() may change the text it is given: a refused value can be emptied or
        // replaced by the cell's old text, and that is what the caller gets in after.
        const bool ok = grid.commitCellEdit(text);
        // Storing is a second step, taken only for an accepted value that really differs from the
        // cell. 1.501 over 1.50 is accepted but not stored, so it does not count as a change.
        if (ok && grid.isEditorValueChanged(text)) grid.storeEditorValue(text);
        if (after) *after = text;
        return ok;
    }
    // Gives an empty text when nothing was shown, so a missing message fails the comparison
    // instead of calling back() on an empty list.
    std::string lastMessage() const { return prompter.shown.empty() ? std::string() : prompter.shown.back().text; }

    // Declared before grid and therefore destroyed after it, since the grid was given its address.
    cls_DmtTEST test;
    ReadingsGrid grid;
    int modified = 0;
};
}  // namespace

// ---- Cells and the unit ----------------------------------------------------------------

TEST_F(GridTest, PressuresRoundTripThroughTheUnitShownHalvesToEven) {
    struct Case {
        int16_t unit;
        const char* a;   // typed in the A cell
        int16_t stored;  // kPa
        const char* shown;
    };
    // The cell is turned into whole kPa and back. 1.234 bar is 123.4 kPa, stored as 123 and shown
    // as 1.23. The halves go to the even neighbour: 123.5 becomes 124 but 122.5 becomes 122, where
    // ordinary rounding up would give 123.
    const Case cases[] = {
        {0, "1.234", 123, "1.23"}, {1, "123.5", 124, "124"}, {1, "122.5", 122, "122"},
        {0, "0.25", 25, "0.25"},   {1, "15", 15, "15"},      {0, "0.15", 15, "0.15"},
    };
    for (const Case& c : cases) {
        // Has to precede the fill, since the same text means a hundred times more in bar than in
        // kPa.
        DMTGlobal::gPressureUnit = c.unit;
        fillGrid({{"1.00", "12.5", c.a, "", ""}});
        cls_DmtTEST stored;
        grid.storeReadingsGrid(stored);
        ASSERT_EQ(stored.N(), 1) << c.a;
        EXPECT_EQ(stored.getAi(0), c.stored) << c.a;
        EXPECT_EQ(stored.getTHi(0), 12.0f) << "thrust halves to even";
        // Loaded back from the stored set, so the cells now show what survived the rounding and
        // not the typed text.
        grid.loadReadingsGrid(stored);
        EXPECT_EQ(grid.text(kFirstDataRow, kColA), c.shown) << c.a;
        EXPECT_EQ(grid.text(kFirstDataRow, kColB), "") << "a reading of 0 shows an empty cell";
        EXPECT_EQ(grid.text(kFirstDataRow, kColThrust), "12");
    }
}

// A depth alone does not make a reading: the 0.40 row is left out of the stored set, so index 1
// there is the third grid row, with 3.00 bar stored as 300 kPa.
TEST_F(GridTest, OnlyRowsWithReadingsAreStoredAndTrailingDepthRowsGo) {
    fillGrid({{"0.20", "", "1.00", "2.00", ""}, {"0.40", "", "", "", ""}, {"0.60", "", "", "3.00", ""}});
    EXPECT_EQ(grid.rows(), kFirstDataRow + 4);
    cls_DmtTEST stored;
    grid.storeReadingsGrid(stored);
    ASSERT_EQ(stored.N(), 2);
    EXPECT_EQ(stored.getZi(1), 0.6f);
    EXPECT_EQ(stored.getBi(1), 300);

    // A trailing row holding only a depth is dropped by the one-empty-row rule.
    grid.clearGridRow(kFirstDataRow + 2);
    grid.keepOneEmptyRow();
    // Clearing the third row makes the 0.40 row the last one with text. As it has only a depth it
    // goes too, leaving the 0.20 row and one empty row.
    EXPECT_EQ(grid.rows(), kFirstDataRow + 2);
}

TEST_F(GridTest, AUnitChangeConvertsTheCellsAndKeepsUnsavedValues) {
    fillGrid({{"1.00", "", "1.50", "3.20", ""}});
    grid.setText(kFirstDataRow, kColB, "3.25");  // typed, not stored in the test
    DMTGlobal::gPressureUnit = 1;
    // Called after the global has changed. The cells are converted from the text they show, so the
    // 3.25 just typed becomes 325; reloading from the stored readings would lose it.
    grid.convertPressureUnit();
    EXPECT_EQ(grid.text(kFirstDataRow, kColA), "150");
    EXPECT_EQ(grid.text(kFirstDataRow, kColB), "325");
    EXPECT_EQ(grid.text(1, kColA), "kPa");
    DMTGlobal::gPressureUnit = 0;
    // The way back must give 3.25 again: two decimals in bar are exactly one kPa, so nothing is
    // lost in either direction.
    grid.convertPressureUnit();
    EXPECT_EQ(grid.text(kFirstDataRow, kColB), "3.25");
}

// ---- Commit rules ------------------------------------------------------------------------

TEST_F(GridTest, TypedValuesAreCheckedByTheirColumn) {
    struct Case {
        int16_t unit;
        int col;
        const char* typed;
        bool accepted;
        std::string message;  // part of the message shown; empty: none
        const char* editorAfter;
    };
    const std::string number = Strings::getString(625);
    // The limit is named in kPa whichever unit is shown; the -0.5 bar case expects this same text.
    const std::string belowDeltaA = Strings::getString(626) + " -15 kPa   (= - deltaA)";
    // A stored 0 means no reading, so a typed pressure that rounds to 0 kPa is refused. Both 0.4
    // and 0.5 do, the latter because halves go to even.
    const std::string zero = Strings::getString(627);
    // The limits belong to the accepted range: 150 bar passes and 150.01 does not. An impossible
    // pressure empties the editor, while a text that is no number, such as 1. or 05, stays there
    // to be corrected. A thrust of 0 or below is refused without any message.
    const Case cases[] = {
        {0, kColA, "150", true, "", "150"},
        {0, kColA, "150.01", false, "A > 150 bar is impossible", ""},
        {1, kColB, "15000", true, "", "15000"},
        {0, kColC, "-150.5", false, "C < -150 bar is impossible", ""},
        {1, kColB, "15001", false, "B > 15000 kPa is impossible", ""},
        {1, kColC, "-15001", false, "C < -15000 kPa is impossible", ""},
        {0, kColZ, "200", true, "", "200"},
        {0, kColZ, "05", false, "Z " + number, "05"},
        {0, kColA, "1.", false, "A " + number, "1."},
        {0, kColB, "1,5", false, "B " + number, "1,5"},
        {0, kColThrust, "12a", false, "TH " + number, "12a"},
        {1, kColA, "-15", true, "", "-15"},
        {1, kColA, "-15.6", false, belowDeltaA, "-15.6"},
        {0, kColA, "-0.5", false, belowDeltaA, "-0.5"},
        {1, kColA, "0.4", false, zero, "0.4"},
        {1, kColB, "0.5", false, zero, "0.5"},
        {0, kColThrust, "0", false, "", "0"},
        {0, kColThrust, "-3", false, "", "-3"},
        {0, kColThrust, "250", true, "", "250"},
    };
    for (const Case& c : cases) {
        DMTGlobal::gPressureUnit = c.unit;
        fillGrid({{"1.00", "", "", "", ""}});
        // Emptied for each case, or a silent refusal would be judged by the message of the case
        // before it.
        prompter.shown.clear();
        std::string after;
        EXPECT_EQ(commit(kFirstDataRow, c.col, c.typed, &after), c.accepted) << c.typed;
        EXPECT_EQ(after, c.editorAfter) << c.typed;
        if (c.message.empty()) {
            EXPECT_THAT(prompter.shown, testing::IsEmpty()) << c.typed;
        } else {
            EXPECT_THAT(lastMessage(), testing::HasSubstr(c.message)) << c.typed;
        }
    }
}

TEST_F(GridTest, AcceptedReadingsAreWrittenInTheUnitAndMarkTheWindowModified) {
    fillGrid({{"1.00", "", "", "", ""}});
    // The accepted text is rewritten in the format of the unit, which is why the cell shows 1.50
    // and not 1.5.
    EXPECT_TRUE(commit(kFirstDataRow, kColA, "1.5"));
    EXPECT_EQ(grid.text(kFirstDataRow, kColA), "1.50");
    EXPECT_EQ(modified, 1);
    EXPECT_TRUE(commit(kFirstDataRow, kColA, "1.501"));  // within 0.005: not a change
    EXPECT_EQ(grid.text(kFirstDataRow, kColA), "1.50");
    EXPECT_EQ(modified, 1);
    EXPECT_TRUE(commit(kFirstDataRow, kColA, ""));  // emptying is always accepted
    EXPECT_EQ(grid.text(kFirstDataRow, kColA), "");
    // Two changes out of three commits: storing 1.50 and emptying the cell count, the 1.501 in
    // between does not.
    EXPECT_EQ(modified, 2);
}

TEST_F(GridTest, DepthsStayUniqueAndInOrder) {
    const std::vector<RowTexts> rows = {{"1.80", "", "1.00", "2.00", ""},
                                        {"2.20", "", "1.10", "2.10", ""},
                                        {"3.20", "", "1.20", "2.20", ""},
                                        {"3.40", "", "1.30", "2.30", ""}};
    // Collisions: within 5 mm of another row's depth; the row's own depth is fine.
    fillGrid(rows);
    std::string after;
    // 3.203 lies 3 mm from the 3.20 of the row above and so counts as the same depth.
    EXPECT_FALSE(commit(kFirstDataRow + 3, kColZ, "3.203", &after));
    EXPECT_EQ(lastMessage(), Strings::getStringReplaced(805, "3.203"));
    EXPECT_EQ(prompter.shown.back().title, Strings::getString(101));
    EXPECT_EQ(after, "3.40") << "the editor goes back to the cell";
    EXPECT_TRUE(commit(kFirstDataRow + 3, kColZ, "3.40"));

    // Deeper than the deepest reading on the row after it: no question.
    prompter.shown.clear();
    // This is the empty row that fillGrid() leaves at the end.
    EXPECT_TRUE(commit(kFirstDataRow + 4, kColZ, "3.50"));
    EXPECT_THAT(prompter.shown, testing::IsEmpty());
    // Between its neighbours: accepted as it stands.
    fillGrid(rows);
    EXPECT_TRUE(commit(kFirstDataRow + 3, kColZ, "3.30"));
    EXPECT_EQ(grid.text(kFirstDataRow + 3, kColZ), "3.30");
    EXPECT_THAT(prompter.shown, testing::IsEmpty());

    // Out of order: the row is carried to its depth on Yes, its readings with it.
    fillGrid(rows);
    // The answer is queued before the commit because the question is asked while the commit runs.
    prompter.answers = {Prompt::Yes};
    // 2.00 belongs between 1.80 and 2.20, so the fourth row becomes the second and the rows of
    // 2.20 and 3.20 each move down by one. Its A of 1.30 shows that the whole row moved and not
    // just the depth.
    EXPECT_TRUE(commit(kFirstDataRow + 3, kColZ, "2.00"));
    EXPECT_THAT(lastMessage(), testing::HasSubstr("2.00"));
    EXPECT_EQ(prompter.shown.back().style, Prompt::YesNo + Prompt::Question);
    // The cursor has to follow the row inside the commit: commit() stores the value afterwards
    // without setting the cell again, and an old position would put 2.00 beside the readings of
    // another row.
    EXPECT_EQ(grid.row(), kFirstDataRow + 1);
    EXPECT_EQ(grid.col(), kColZ);
    EXPECT_EQ(grid.text(kFirstDataRow + 1, kColZ), "2.00");
    EXPECT_EQ(grid.text(kFirstDataRow + 1, kColA), "1.30");
    EXPECT_EQ(grid.text(kFirstDataRow + 2, kColZ), "2.20");
    EXPECT_EQ(grid.text(kFirstDataRow + 3, kColZ), "3.20");
    // Carrying the row and storing its depth together count as one change.
    EXPECT_EQ(modified, 1);
    // After a carried depth Enter goes on within the same row at its new place. It lands on A
    // because the thrust column is not shown here.
    grid.moveToNextCell();
    EXPECT_EQ(grid.row(), kFirstDataRow + 1);
    EXPECT_EQ(grid.col(), kColA);
    // ... and stays on No.
    fillGrid(rows);
    prompter.answers = {Prompt::No};
    EXPECT_FALSE(commit(kFirstDataRow + 3, kColZ, "2.00", &after));
    EXPECT_EQ(after, "3.40");
    EXPECT_EQ(grid.text(kFirstDataRow + 3, kColZ), "3.40");
}

// A row with readings never loses its depth, which never goes below the ground.
TEST_F(GridTest, ARowWithReadingsKeepsADepthAboveZero) {
    fillGrid({{"1.00", "", "1.00", "2.00", ""}});
    const std::string missing = Strings::getString(653);
    // Empty, zero and negative depths share one message, and the editor returns to the old depth
    // each time.
    for (const char* typed : {"", "0", "-0.5"}) {
        prompter.shown.clear();
        std::string after;
        EXPECT_FALSE(commit(kFirstDataRow, kColZ, typed, &after)) << typed;
        EXPECT_EQ(lastMessage(), missing) << typed;
        EXPECT_EQ(after, "1.00") << typed;
    }
    // The empty row after it takes 0 or nothing.
    EXPECT_TRUE(commit(kFirstDataRow + 1, kColZ, "0"));
    EXPECT_TRUE(commit(kFirstDataRow + 1, kColZ, ""));
    // A reading typed beside no depth sends the cursor to the depth; a row
    // that still holds readings is not emptied on the way.
    grid.setText(kFirstDataRow, kColZ, "");
    // The depth was emptied with setText(), as a commit would have refused that beside readings.
    grid.setCurrent(kFirstDataRow, kColB);
    grid.requireDepthFirst();
    EXPECT_EQ(grid.col(), kColZ);
    EXPECT_EQ(grid.text(kFirstDataRow, kColA), "1.00");
    // Thrust alone does not count as a reading, so requireDepthFirst() clears this row, whereas
    // the row above keeps its A.
    grid.setText(kFirstDataRow + 1, kColThrust, "30");
    grid.setCurrent(kFirstDataRow + 1, kColA);
    grid.requireDepthFirst();
    EXPECT_EQ(grid.text(kFirstDataRow + 1, kColThrust), "");
}

TEST_F(GridTest, DepthsOfTheStoredRowsMustRise) {
    struct Case {
        std::vector<RowTexts> rows;
        // 0 means that no depth is misplaced; it cannot be confused with a data row because the
        // heading rows come first.
        int misplaced;
    };
    // A depth has to be strictly greater than the one before it, so a second 1.00 is reported at
    // the second row. A row with readings but no depth is reported itself. The 0.50 in the last
    // case has no readings, is not stored and is passed over: 1.20 is compared with 1.00.
    const Case cases[] = {
        {{{"1.00", "", "1", "2", ""}, {"1.20", "", "1", "2", ""}}, 0},
        {{{"1.00", "", "1", "2", ""}, {"0.80", "", "1", "2", ""}}, kFirstDataRow + 1},
        {{{"1.00", "", "1", "2", ""}, {"1.00", "", "1", "2", ""}}, kFirstDataRow + 1},
        {{{"", "", "1", "2", ""}, {"1.00", "", "1", "2", ""}}, kFirstDataRow},
        {{{"1.00", "", "1", "2", ""}, {"0.50", "", "", "", ""}, {"1.20", "", "1", "2", ""}}, 0},
    };
    for (const Case& c : cases) {
        fillGrid(c.rows);
        EXPECT_EQ(grid.firstMisplacedDepth(), c.misplaced);
    }
}

// ---- After Enter ---------------------------------------------------------------------------

TEST_F(GridTest, EnterFollowsTheOrderReadingsAreTakenIn) {
    struct Case {
        bool thrust, c;
        int from;
        int toRowOffset;
        int toCol;
    };
    // The last column shown ends the row: B when C is hidden, otherwise C. Enter then skips the
    // depth of the next row, which is proposed, and goes to the thrust if it is shown or else to
    // A.
    const Case cases[] = {
        {true, false, kColZ, 0, kColThrust}, {false, false, kColZ, 0, kColA}, {true, false, kColThrust, 0, kColA},
        {false, false, kColA, 0, kColB},     {false, true, kColB, 0, kColC},  {false, false, kColB, 1, kColA},
        {true, true, kColC, 1, kColThrust},
    };
    for (const Case& c : cases) {
        fillGrid({{"1.00", "", "1.00", "2.00", "0.50"}});
        grid.showThrust = c.thrust;
        grid.showC = c.c;
        grid.setCurrent(kFirstDataRow, c.from);
        grid.moveToNextCell();
        EXPECT_EQ(grid.row(), kFirstDataRow + c.toRowOffset) << c.from;
        EXPECT_EQ(grid.col(), c.toCol) << c.from;
    }
    // The new row gets the depth of the next step without counting as a change.
    EXPECT_EQ(grid.text(kFirstDataRow + 1, kColZ), "1.20");
    // fillGrid() zeroes the count in each pass, so this speaks for the last case, a move into a
    // new row that wrote a depth there.
    EXPECT_EQ(modified, 0);
}

TEST_F(GridTest, TheNextDepthFollowsTheCommonestStep) {
    fillGrid({{"0.50", "", "1", "2", ""}});
    grid.setCurrent(kFirstDataRow, kColB);
    // With a single row there is no step to learn from and 0.20 m is used: 0.50 gives 0.70. That
    // stays within the same metre, so there is no beep.
    EXPECT_FLOAT_EQ(grid.nextDepth(), 0.7f);
    EXPECT_EQ(prompter.beeps, 0);

    fillGrid({{"1.00", "", "1", "2", ""},
              {"1.20", "", "1", "2", ""},
              {"1.40", "", "1", "2", ""},
              {"1.60", "", "1", "2", ""},
              {"1.90", "", "1", "2", ""}});
    grid.setCurrent(kFirstDataRow + 4, kColB);
    // The step of 0.20 occurs three times and 0.30 once. The proposal is not simply 1.90 + 0.20 =
    // 2.10; it is 2.00, which lies on the series 1.00, 1.20, 1.40 that the step had followed.
    EXPECT_FLOAT_EQ(grid.nextDepth(), 2.0f);
    EXPECT_EQ(prompter.beeps, 1) << "the proposal enters a new metre";
    grid.moveToNextCell();
    EXPECT_EQ(grid.text(kFirstDataRow + 5, kColZ), "2.00");

    // A repeated depth is no step; a proposal not deeper than the row gives none.
    fillGrid({{"1.00", "", "1", "2", ""}, {"1.00", "", "1", "2", ""}, {"1.50", "", "1", "2", ""}});
    grid.setCurrent(kFirstDataRow + 2, kColB);
    EXPECT_FLOAT_EQ(grid.predictNextDepth(), 2.0f);
    grid.setCurrent(kFirstDataRow, kColB);
    // Only the rows down to the current one count. From the first row the later step of 0.50 is
    // not seen and the 0.20 applies, giving 1.20; from the third row the same grid gives 1.50 +
    // 0.50 = 2.00.
    EXPECT_FLOAT_EQ(grid.predictNextDepth(), 1.2f);
    fillGrid({{"1.00", "", "1", "2", ""}, {"0.50", "", "1", "2", ""}, {"0.60", "", "1", "2", ""}});
    grid.setCurrent(kFirstDataRow + 1, kColB);
    // -1 stands for no proposal. Up to this row the depth has only gone back, from 1.00 to 0.50,
    // and the rise to 0.60 below it is not used.
    EXPECT_EQ(grid.nextDepth(), -1.0f);
}

// ---- Derived columns and the smallest Ed ------------------------------------------------------

TEST(DerivedCells, ClassesAndFormatsOfEdIdUd) {
    struct Case {
        float ed, id, ud;
        const char *edText, *idText, *udText;
        CellColour edColour, idColour, udColour;
    };
    const auto F = CellColour::Fixed, Y = CellColour::Yellow, R = CellColour::Red;
    // Ed is red below 0, yellow from 0 up to and including 0.5, and plain above. Id is red at 0
    // and below. Ud is already yellow at its limits of 1.2 and -0.3. The format follows the value
    // and not its rounded text: 0.4996 keeps three decimals and shows 0.500, while 0.501 shows
    // 0.50. An exact zero shows as 0.
    const Case cases[] = {
        {0.5f, 0.005f, 1.2f, "0.500", "0.005", "1.200", Y, F, Y},
        {0.501f, 0.011f, 6.0f, "0.50", "0.01", "6.000", F, F, R},
        {-0.2f, 0.0f, -1.5f, "-0.200", "0", "-1.500", R, R, R},
        {0.0f, -0.25f, 0.5f, "0", "-0.250", "0.500", Y, R, F},
        {12.345f, 1.5f, -0.3f, "12.35", "1.50", "-0.300", F, F, Y},
        {0.4996f, 2.0f, -0.29f, "0.500", "2.00", "-0.290", Y, F, F},
    };
    for (const Case& c : cases) {
        const DerivedCells d = derivedCells({c.ed, c.id, c.ud, 0, 0}, true, true);
        EXPECT_EQ(d.ed.text, c.edText) << c.ed;
        EXPECT_EQ(d.ed.colour, c.edColour) << c.ed;
        EXPECT_EQ(d.id.text, c.idText) << c.id;
        EXPECT_EQ(d.id.colour, c.idColour) << c.id;
        EXPECT_EQ(d.ud.text, c.udText) << c.ud;
        EXPECT_EQ(d.ud.colour, c.udColour) << c.ud;
    }
    // With both flags false the cells stay empty and plain even though the values passed in are
    // not zero.
    const DerivedCells none = derivedCells({1, 1, 1, 0, 0}, false, false);
    for (const Cell& cell : {none.ed, none.id, none.ud}) {
        EXPECT_EQ(cell.text, "");
        EXPECT_EQ(cell.colour, CellColour::Fixed);
    }
}

TEST_F(GridTest, DerivedColumnsFollowTheRowsCells) {
    fillGrid({{"4.00", "", "2.00", "", ""}, {"4.20", "", "2.00", "4.00", ""}, {"4.40", "", "2.00", "4.00", "1.00"}});
    const int r = kFirstDataRow;
    EXPECT_EQ(grid.text(r, kColEd), "") << "no B: no Ed";
    EXPECT_EQ(grid.text(r, kColId), "");
    // The interpretation takes kPa, so 2.00 and 4.00 bar go in as 200 and 400, and an empty C as
    // 0. The result holds Ed, Id, Ud, the soil class and p0 in that order.
    const std::vector<float> items = test.getColPrecalculate(u, 4.2f, 200, 400, 0);
    // Two decimals are right only while this Ed lies above 0.5; smaller values are shown with
    // three.
    EXPECT_EQ(grid.text(r + 1, kColEd), Global::formatNumber(items[0], "0.00"));
    EXPECT_EQ(grid.text(r + 1, kColUd), "") << "no C: no Ud";
    EXPECT_EQ(grid.text(r + 1, kColSoil), cls_DmtTEST::getDescrGamma(static_cast<int16_t>(items[3])));
    EXPECT_NE(grid.text(r + 2, kColUd), "");

    // A new calibration recomputes every row.
    const std::string before = grid.text(r + 1, kColEd);
    test.intDeltaA(20);
    // Changing the calibration does not touch the cells by itself; the derived columns keep the
    // old values until this call.
    grid.refillDerivedColumns();
    EXPECT_NE(grid.text(r + 1, kColEd), before);
}

TEST_F(GridTest, TheEdMinBoxShowsTheSmallestEdByItsClass) {
    struct Case {
        const char* ed;
        const char* text;
        CellColour colour;
    };
    const Case cases[] = {{"-0.050", "-0.050", CellColour::Red},
                          {"0.300", "0.300", CellColour::Yellow},
                          {"0.50", "0.50", CellColour::White}};
    for (const Case& c : cases) {
        fillGrid({{"1.00", "", "1.00", "3.00", ""}, {"1.20", "", "1.00", "3.50", ""}, {"1.40", "", "1.00", "3.50", ""}});
        // Written over the computed Ed so that the class is known exactly. Both rows get the same
        // text to make a tie, and the first row keeps its computed Ed, which must stay larger.
        grid.setText(kFirstDataRow + 1, kColEd, c.ed);
        grid.setText(kFirstDataRow + 2, kColEd, c.ed);
        grid.updateEdMin();
        EXPECT_EQ(grid.edMin().text, c.text);
        EXPECT_EQ(grid.edMin().colour, c.colour);
        EXPECT_EQ(grid.edMin().label, "(" + Strings::getString(612) + " Z=1.20 m)") << "the upper of equal minima";
        // B - A of the row that was found: 3.50 - 1.00 = 2.50 bar, given in kPa. The first row
        // would have given 200.
        EXPECT_EQ(grid.edMin().baKPa, 250.0f);
    }
    // Without readings the text and the label must both be emptied, or the box would go on naming
    // a depth of the former rows.
    fillGrid({});
    EXPECT_EQ(grid.edMin().text, "");
    EXPECT_EQ(grid.edMin().label, "");
    EXPECT_EQ(grid.rows(), kFirstDataRow + 1);
}

// ---- Plausibility checks ------------------------------------------------------------------------

TEST_F(GridTest, CheckInputSetsTheSmallestEdAgainstTheCalibration) {
    // Without any Ed the report says so, with no placeholder left in it.
    fillGrid({});
    EXPECT_EQ(grid.checkInputText(), Strings::getString(652));

    for (int16_t unit : {0, 1}) {
        DMTGlobal::gPressureUnit = unit;
        fillGrid({{"2.00", "", "1.00", "3.00", ""}});
        // The fill wrote the same figures for both units, so A and B are set again to mean 100 and
        // 160 kPa in either. The derived columns are not refilled, which keeps the Ed set below.
        grid.setText(kFirstDataRow, kColA, unit == 0 ? "1.00" : "100");
        grid.setText(kFirstDataRow, kColB, unit == 0 ? "1.60" : "160");
        grid.setText(kFirstDataRow, kColEd, "0.300");
        grid.updateEdMin();
        // ZZZ is Delta A + Delta B, 0.55 bar, and WWW is B - A, 1.60 - 1.00 = 0.60 bar. In kPa
        // they read 55 and 60.
        const std::string expected = Global::replaceAll(
            Global::replaceAll(
                Global::replaceAll(
                    Global::replaceAll(Global::replaceAll(Strings::getStringRange("630-631", 1) + "\r\n" +
                                                              Strings::getStringRange("634-635", 2),
                                                          "XXX", "0.300"),
                                       "YYY", "2.00"),
                    "ZZZ", unit == 0 ? "0.55" : "55"),
                "WWW", unit == 0 ? "0.60" : "60"),
            "UUU", unit == 0 ? "bar" : "kPa");
        EXPECT_EQ(grid.checkEdMinText(), expected);
    }
}

TEST_F(GridTest, CheckInputReportsTheSmallestIdAndTheUdRange) {
    fillGrid({{"3.00", "", "1", "2", ""}, {"5.00", "", "1", "2", ""}, {"6.00", "", "1", "2", ""}});
    // Writes the values from the first data row downwards, one for each row.
    auto setColumn = [this](int col, std::vector<const char*> values) {
        for (size_t i = 0; i < values.size(); ++i) grid.setText(kFirstDataRow + static_cast<int>(i), col, values[i]);
    };
    setColumn(kColId, {"-0.050", "-0.200", ""});
    setColumn(kColUd, {"", "", ""});
    // The smallest Id is -0.200 in the 5.00 m row; the empty cell does not take part. The report
    // drops trailing zeros, giving -0.2 and 5.
    EXPECT_EQ(grid.checkIdMinText(),
              Global::replaceAll(Global::replaceAll(Strings::getStringRange("642-644", 1), "XXX", "-0.2"), "YYY", "5"));
    setColumn(kColId, {"0.50", "1.20", "2.00"});
    EXPECT_EQ(grid.checkIdMinText(), "");
    setColumn(kColId, {"0", "0", "0"});
    // All three rows tie at 0, and the uppermost one, at 3 m, is named.
    EXPECT_THAT(grid.checkIdMinText(), testing::HasSubstr("at Z = 3 m")) << "an Id of 0 is reported";

    setColumn(kColUd, {"1.200", "-0.300", ""});
    EXPECT_EQ(grid.checkUdRangeText(), "");
    setColumn(kColUd, {"1.210", "", ""});
    // The text names the limits -0.3 and 1.2, not the 1.210 that went beyond them.
    EXPECT_EQ(grid.checkUdRangeText(),
              Global::replaceAll(Global::replaceAll(Strings::getStringRange("645-647", 1), "XXX", "-0.3"), "YYY", "1.2"));
    // The report joins its parts with three line breaks.
    grid.updateEdMin();
    // The Id column still holds zeros and the Ud column 1.210, so both of these parts have text
    // when they are joined.
    EXPECT_EQ(grid.checkInputText(), grid.checkEdMinText() + "\r\n\r\n\r\n" + grid.checkIdMinText() + "\r\n\r\n\r\n" +
                                         grid.checkUdRangeText());
}

TEST_F(GridTest, RowChecksWarnAboutEdAndId) {
    // Readings A 1.00 bar and B as given, with Delta A + Delta B = 0.55 bar:
    // B - A against the calibration explains an Ed of 0 or below.
    struct Case {
        const char *b, *ed, *id;
        std::string text;  // empty: no box
        int icon;
    };
    const std::string edZero =
        Global::replaceAll(Global::replaceAll(Strings::getStringRange("614-615", 2), "XXX", "0.55"), "YYY", "bar");
    const std::string edNegative =
        Global::replaceAll(Global::replaceAll(Strings::getStringRange("616-617", 2), "XXX", "0.55"), "YYY", "bar");
    // B - A against 0.55 bar: 1.55 - 1.00 equals it and goes with an Ed of 0, 1.50 - 1.00 = 0.50
    // is less and goes with a negative one. An Ed of 0.50 gives no text, 0.490 does. When Ed and
    // Id both have something to say the texts are joined and the graver icon wins: an Ed of 0.300
    // alone is Information, with a negative Id it becomes Critical.
    const Case cases[] = {
        {"3.00", "0.50", "0.60", "", 0},
        {"3.00", "0.490", "0.60", Global::replaceAll(Strings::getStringRange("618-619", 2), "XXX", "0.49"),
         Prompt::Information},
        {"1.55", "0", "0", edZero + "\r\n\r\n\r\nId = 0 !!!", Prompt::Critical},
        {"1.50", "-0.100", "", edNegative, Prompt::Critical},
        {"3.00", "2.00", "-0.100", Strings::getString(620), Prompt::Critical},
        {"3.00", "0.300", "-0.100",
         Global::replaceAll(Strings::getStringRange("618-619", 2), "XXX", "0.30") + "\r\n\r\n\r\n" +
             Strings::getString(620),
         Prompt::Critical},
    };
    for (const Case& c : cases) {
        fillGrid({{"2.00", "", "1.00", c.b, ""}});
        // Set after the fill, which would otherwise replace them with the Ed and Id computed from
        // A and B.
        grid.setText(kFirstDataRow, kColEd, c.ed);
        grid.setText(kFirstDataRow, kColId, c.id);
        const Message m = grid.rowEdIdMessage(kFirstDataRow);
        EXPECT_EQ(m.text, c.text) << c.ed;
        if (!c.text.empty()) {
            EXPECT_EQ(m.style, Prompt::OkOnly + c.icon) << c.ed;
            EXPECT_EQ(m.title, Strings::getString(607));
        }
    }
}

// The C suggested by the Ud check gives, put back into the interpretation's
// own p2, the Ud at the limit: the gauge zero of C counts with its sign.
TEST_F(GridTest, TheUdCheckSuggestsTheCThatReachesTheLimit) {
    // The three offsets between a C reading and p2 are all different and not zero, so leaving one
    // out or turning its sign changes the result.
    test.sngZMc = 30;
    test.sngZMCal = 5;
    test.intDeltaA(15);
    struct Case {
        float c;  // kPa, the C typed
        float limit;
        int16_t direction;
    };
    // p0 > u0 at 5 m with A 300, B 600: a high C gives Ud above 1.2, a low one below -0.3.
    const Case cases[] = {{900, 1.2f, 621}, {-100, -0.3f, 622}};
    for (int16_t unit : {0, 1}) {
        DMTGlobal::gPressureUnit = unit;
        // Read inside the loop, after the unit is set, because the factor from kPa to the unit
        // shown depends on it.
        const float f = DMTGlobal::pressureFactor();
        const auto shown = [f](float kPa) { return Global::formatNumber(kPa * f, DMTGlobal::pressureFormat()); };
        for (const Case& k : cases) {
            fillGrid({{"5.00", "", "", "", ""}});
            grid.setText(kFirstDataRow, kColA, shown(300));
            grid.setText(kFirstDataRow, kColB, shown(600));
            grid.setText(kFirstDataRow, kColC, shown(k.c));
            grid.fillDerivedColumns(kFirstDataRow);
            const float p0 = grid.precalculateRow(kFirstDataRow)[4];
            const float u0 = test.precalcU0(u, 5);
            // Ud is divided by p0 - u0. With a negative difference a higher C would lower Ud and
            // the expected directions would be reversed.
            ASSERT_GT(p0, u0);
            // Ud = (p2 - u0) / (p0 - u0) solved for C, with p2 = C - 30 + 15 + 5. Here C is
            // therefore 10 kPa above p2; an Ud of exactly 1 would need C = p0 + 10.
            const double cl = static_cast<double>(k.limit) * (p0 - u0) + u0 + 30 - 15 - 5;
            const float back = test.getColPrecalculate(u, 5, grid.kPa(kFirstDataRow, kColA),
                                                       grid.kPa(kFirstDataRow, kColB), static_cast<float>(cl))[2];
            EXPECT_NEAR(back, k.limit, 1e-4) << "the limit C gives the limit Ud";
            const Message m = grid.rowUdMessage(kFirstDataRow);
            // The suggestion is rounded down to whole kPa. For a negative C this differs from
            // cutting off the decimals: -12.4 becomes -13, not -12.
            EXPECT_THAT(m.text, testing::HasSubstr(Strings::getString(k.direction) + " than " +
                                                   shown(static_cast<float>(std::floor(cl))) + " " +
                                                   DMTGlobal::pressureUnitLabel()));
            EXPECT_THAT(m.text, testing::HasSubstr("A = " + shown(300) + " " + DMTGlobal::pressureUnitLabel()));
            EXPECT_THAT(m.text, testing::HasSubstr("between -0.3 and 1.2"));
            EXPECT_EQ(m.style, Prompt::OkOnly + Prompt::Information);
        }
    }
    // At the limits themselves no box.
    fillGrid({{"5.00", "", "3.00", "6.00", "2.00"}});
    // An empty Ud cell is treated like one within the limits and gives no text.
    for (const char* ud : {"1.200", "-0.300", ""}) {
        grid.setText(kFirstDataRow, kColUd, ud);
        EXPECT_EQ(grid.rowUdMessage(kFirstDataRow).text, "") << ud;
    }
}

// A committed reading runs the row check of its column.
TEST_F(GridTest, CommittedReadingsAreCheckedAtOnce) {
    fillGrid({{"2.00", "", "3.00", "", ""}});
    EXPECT_TRUE(commit(kFirstDataRow, kColB, "3.25"));  // B - A hardly above Delta A + Delta B
    // An assertion that ends the test, since the next line calls back() on this list.
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().title, Strings::getString(607));
    EXPECT_EQ(grid.text(kFirstDataRow, kColB), "3.25") << "the value is stored before the check";
}
