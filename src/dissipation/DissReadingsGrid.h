#pragma once
// The readings of a dissipation test as the dissipation window's grid holds
// them while they are edited: one row per reading with its number, its time T
// in minutes and its A in the pressure unit shown, as texts. The grid checks
// the rows before a save (numbers, times rising, a warning when A rises),
// converts them back to minutes and whole kPa and stores them in the test,
// whose file is written; until then the test is untouched.
#include <array>
#include <string>
#include <vector>

class cls_DissTEST;

class DissReadingsGrid {
public:
    // Grid rows and columns as the window shows them: row 0 holds the headers,
    // column 0 the reading numbers; the readings start at row 1.
    static constexpr int kFixedRows = 1;
    static constexpr int kColT = 1;
    static constexpr int kColA = 2;
    static constexpr int kCols = 3;
    using Row = std::array<std::string, kCols>;

    // The headers: "N", "T (min)", "A (kPa)" or "A (bar)" by the pressure unit.
    static Row headers();

    // The data rows (grid row r is rows()[r - 1]) and the current cell.
    const std::vector<Row>& rows() const { return rows_; }
    int rowCount() const { return static_cast<int>(rows_.size()) + kFixedRows; }
    const std::string& cell(int row, int col) const;
    void setCell(int row, int col, const std::string& text);
    int row = kFixedRows;
    int col = kColT;

    // From the test: one row per reading, and one empty row without readings
    // (or without a test).
    void fill(const cls_DissTEST* test);
    // One empty row.
    void clearCells();
    // Removes the empty rows at the bottom; one row always stays.
    void trimEmptyRows();
    bool isRowEmpty(int row) const;
    // The number of a row that holds something; empty for an empty row.
    void numberRow(int row);
    // A last row that holds something gets an empty row below it.
    void ensureEmptyLastRow();
    // The next cell: across a row, then the first column of the next row.
    void moveToNextCell();
    // After a cell was typed into: its row numbered, an empty row at the end.
    void afterCellEdit();

    // The check of the whole grid before a save, in grid order: every cell a
    // plain number, times strictly rising (a warning only when A rises). The
    // first fault is told and becomes the current cell; false then.
    bool checkBeforeSave();
    // Whether a row may be stored: A and T within their ranges (each fault told).
    bool isRowValid(int row) const;
    // Checks every row that holds something and, only when all are valid,
    // stores them in the test (minutes, whole kPa) and writes its file. A row
    // that is not valid, or a file that cannot be written, leaves the test and
    // its file as they were: false, told.
    bool storeInTest(cls_DissTEST& test);

private:
    std::vector<Row> rows_;
};
