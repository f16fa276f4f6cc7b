#pragma once
// The readings grid of the DMT data editor as the user sees it: text cells in
// two header rows (names, units) and one row per reading, with depth, thrust
// and the pressures A, B, C in the unit shown, and the derived Ed, Id, Ud and
// soil description of each row. The editor window only draws this model;
// every rule lives here: what a cell shows, what goes back into the test, what
// a typed value may be, where the cursor goes next, the smallest Ed and the
// plausibility checks.
//
// Rows are numbered as the grid counts them: 0 and 1 are the header rows, data
// rows start at kFirstDataRow. The number of a cell is Global::parseNumber of
// its text (0 for an empty or non-numeric text); a cell is empty when its text
// is.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Prompter.h"

class cls_DmtTEST;
class cls_U;

namespace dmtedit {
enum Column : int {
    kColZ = 0,
    kColThrust = 1,
    kColA = 2,
    kColB = 3,
    kColC = 4,
    kColEd = 5,
    kColId = 6,
    kColUd = 7,
    kColSoil = 8,
    kColumns = 9
};
inline constexpr int kFirstDataRow = 2;

// Backgrounds: input cells white, derived cells the grid's fixed-cell colour,
// doubtful values yellow, impossible ones red.
enum class CellColour { White, Fixed, Yellow, Red };

struct Cell {
    std::string text;
    CellColour colour = CellColour::White;
};

// The smallest Ed of the grid as the Ed-min box and its depth label show it.
struct EdMinBox {
    std::string text;                          // empty when no row gives one
    CellColour colour = CellColour::White;     // White, Yellow or Red
    std::string depth;                         // its depth, "0.00#"
    std::string label;                         // "(" text 612 " Z=" depth " m)"
    float baKPa = 0;                           // B - A of that row, whole kPa
    int row = 0;                               // that row of the grid
};

// The derived cells of a row from its precalculation (Ed, Id, Ud, soil
// class, p0): Ed and Id need a depth, A and B; Ud a depth, A and C.
struct DerivedCells {
    Cell ed, id, ud;
};
DerivedCells derivedCells(const std::vector<float>& items, bool withAB, bool withC);

// A message box the checks compose: its text, buttons and icon, and title.
struct Message {
    std::string text;
    int style = Prompt::OkOnly;
    std::string title;
};

class ReadingsGrid {
public:
    ReadingsGrid();

    // What the derived columns and the checks are computed with: the edited
    // test (calibration, gauge zeros, Ed factor) and the vertical's pore
    // pressure profile. Both must outlive their use.
    void attach(const cls_DmtTEST* test, const cls_U* u);

    // Columns shown: the C and Ud columns, the thrust column.
    bool showC = false;
    bool showThrust = false;
    // Called when an edit changes a stored value (the window's modified state).
    std::function<void()> onModified;

    // --- Cells -----------------------------------------------------------------
    int rows() const { return static_cast<int>(cells_.size()); }
    const std::string& text(int row, int col) const;
    CellColour colour(int row, int col) const;
    float number(int row, int col) const;
    bool isEmpty(int row, int col) const { return text(row, col).empty(); }
    // Writes a text as it stands (no derived values follow).
    void setText(int row, int col, const std::string& text);
    // The pressure in kPa of a cell in the unit shown (not rounded).
    float kPa(int row, int col) const;
    // A pressure in kPa as a whole 16-bit reading, halves to even; a value
    // beyond the field is held at its end.
    static int16_t wholeReading(double kPa);

    // The current cell.
    int row() const { return row_; }
    int col() const { return col_; }
    void setCurrent(int row, int col);

    // The first column a row's readings are typed in: thrust when shown, else A.
    int firstReadingColumn() const { return showThrust ? kColThrust : kColA; }

    // --- Loading and storing ------------------------------------------------------
    // Columns set up again (header texts by the columns shown), readings loaded
    // from the test, one empty row kept at the end, the Ed-min box updated.
    void refreshGrid(const cls_DmtTEST& test);
    void setupGridColumns();
    void setCColumns();
    void setThrustColumn();
    void loadReadingsGrid(const cls_DmtTEST& test);
    // Every row holding an A, B or C becomes a reading of the test, in grid
    // order: depth as typed, thrust and pressures rounded to whole numbers.
    void storeReadingsGrid(cls_DmtTEST& test) const;
    // The pressure cells shown again in the unit now chosen (their values kept).
    void convertPressureUnit();

    // --- Rows ----------------------------------------------------------------------
    void clearGridCells();
    void clearGridRow(int row);
    void formatRowCells(int row);
    void addGridRows(int n);
    // Cuts the grid to one empty data row, the cursor on its depth cell.
    void clearToOneRow();
    bool isReadingEmpty(int row) const;  // no A, B, C
    bool isRowDataEmpty(int row) const;  // no thrust, A, B, C
    int lastDataRow() const;
    void keepOneEmptyRow();
    // The last row with a thrust, A or B; 0 when there is none.
    int lastReadingRow() const;
    void requireDepthFirst();
    // The depth proposed for the row after the current one, or -1.
    float nextDepth();
    float predictNextDepth() const;

    // --- Derived columns -----------------------------------------------------------
    // Ed (MPa), Id, Ud, soil class and p0 (kPa) of the row's cells.
    std::vector<float> precalculateRow(int row) const;
    void fillDerivedColumns(int row);
    // Every data row formatted and computed again (a new calibration or option).
    void refillDerivedColumns();
    void updateEdMin();
    const EdMinBox& edMin() const { return edMin_; }
    static std::string formatOrZero(float value, const std::string& pattern);

    // --- The in-cell editor ----------------------------------------------------------
    // Checks the editor's text for the current cell. May show a message, change
    // the editor's text (emptied, or back to the cell) and, when a depth is
    // carried to its place, move the current cell. True when accepted.
    bool commitCellEdit(std::string& editorText);
    bool isEditorValueChanged(const std::string& editorText) const;
    // The text normalised for its column into the current cell.
    void storeEditorValue(const std::string& editorText);
    void writeCell(const std::string& text, int row, int col);
    // The cell after Enter, in the order readings are taken.
    void moveToNextCell();
    bool isAppendRow(int row) const;
    float deepestReadingDepth() const;
    bool isDepthCollision(float z) const;
    bool isDepthInOrder(float z, int row) const;
    bool moveRowToDepth(float z, int row);
    void swapGridRows(int p, int q);

    // Before the readings are stored in the file: every row with readings has a
    // depth above 0, and the depths rise from row to row. Otherwise the first
    // row that breaks the rule.
    int firstMisplacedDepth() const;

    // --- Plausibility checks ----------------------------------------------------------
    std::string checkInputText() const;
    std::string checkEdMinText() const;
    std::string checkIdMinText() const;
    std::string checkUdRangeText() const;
    // The warnings of one row after an A or B, or a C, was stored; none (empty
    // text) when the row is plausible.
    Message rowEdIdMessage(int row) const;
    Message rowUdMessage(int row) const;
    void checkRowEdId(int row) const;
    void checkRowUd(int row) const;

private:
    // Why a row's Ed (rounded to 2 decimals) is 0 or below: its B lies below
    // A, so the reading is worked out without B; B - A against Delta A +
    // Delta B; or neither, p0 not being worked out from A and B alone.
    enum class LowEd { BBelowA, Calibration, Pressures };
    LowEd lowEdCause(int row, float ed) const;
    // The row's readings A and B, with B - A, and what the interpretation
    // makes of B below A.
    std::string bBelowAText(int row) const;
    // The row's Ed with the pressures p0, p1 and u0 it was worked out from.
    std::string pressuresText(int row) const;

    std::array<Cell, kColumns>& at(int row);
    const std::array<Cell, kColumns>& at(int row) const;
    void setupHeader();
    bool refuseMissingDepth(std::string& editorText);
    static void show(const Message& m);

    std::vector<std::array<Cell, kColumns>> cells_;
    int row_ = kFirstDataRow;
    int col_ = 0;
    // The pressure unit the pressure cells are written in.
    int16_t shownUnit_ = 0;
    EdMinBox edMin_;
    const cls_DmtTEST* test_ = nullptr;
    const cls_U* u_ = nullptr;
};
}  // namespace dmtedit
