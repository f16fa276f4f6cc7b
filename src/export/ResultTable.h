#pragma once
// The result tables of the current vertical as the tables window shows them:
// which tables a vertical offers, their columns (header and unit rows, widths,
// hidden columns), the cell texts of their data rows, the column of absolute
// levels, and the tab-separated text of a copied block.
#include <cstdint>
#include <string>
#include <vector>

namespace Tabular {
// Table types, the item data of the window's table list.
enum TableType : int32_t {
    kTableDmt = 0,
    kTableVsDmt = 1,
    kTableVs = 2,
    kTableVpReceiver1 = 6,
    kTableVpReceiver2 = 7,
};

struct TableColumn {
    std::string header;  // row 0
    std::string unit;    // row 1
    int16_t width = 0;   // twips; 0 keeps the column hidden
};

struct ResultTable {
    int32_t type = kTableDmt;
    int16_t fixedCols = 0;  // leading columns that only label the rows
    // Rows added one by one are 300 twips high; the compression-wave tables
    // keep the grid's own row height.
    bool fixedRowHeight = true;
    std::vector<TableColumn> columns;
    // Data rows, each with one text per column ("" for an empty cell); a row
    // of empty texts stands for a missing depth.
    std::vector<std::vector<std::string>> rows;

    void addColumn(std::string header, std::string unit, int16_t width) {
        columns.push_back({std::move(header), std::move(unit), width});
    }
    // A new row of empty cells; its texts are then set by column.
    std::vector<std::string>& addRow() { return rows.emplace_back(columns.size()); }
};

// Row height of the rows added one by one, twips.
inline constexpr int16_t kRowHeight = 300;

// One entry of the table list: its type and its text.
struct TableChoice {
    int32_t type;
    std::string text;
};

// The tables a vertical offers, in order: "DMT" with DMT readings, "Vs & DMT"
// with a shear-wave test and DMT readings, "Vs" with a shear-wave test, and
// one table per compression-wave receiver.
std::vector<TableChoice> offeredTables(bool dmtAvailable, bool vsAvailable, bool vpAvailable);

// Whether the table has the column of absolute levels (column 1) and the
// button that shows it.
bool hasZabsColumn(int32_t type);

// Shows column 1 with the width of column 0 and its header and unit, or hides
// it (width 0, empty header and unit). Its cells keep their values.
void showZabsColumn(ResultTable& table, bool show);

// The block of data rows firstRow..lastRow and columns firstCol..lastCol
// (0-based, either order) as text: cells joined by TAB, rows by CR LF, nothing
// after the last row. Hidden columns are left out, as they are not seen; TAB
// and line breaks inside a cell become blanks so that the block keeps its shape.
// Rows and columns outside the table are ignored.
std::string copyText(const ResultTable& table, int firstRow, int lastRow, int firstCol, int lastCol);
}  // namespace Tabular
