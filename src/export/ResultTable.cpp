/*
 * Holds what the result tables have in common: the list of tables on offer, the switch for the
 * column of absolute levels, and the text of a copied block. A width of 0 links the last two, as a
 * column hidden by showZabsColumn is skipped by copyText although its cells are still there.
 */
#include "export/ResultTable.h"

#include <algorithm>

#include "base/NumberText.h"
#include "base/Strings.h"

namespace Tabular {
std::vector<TableChoice> offeredTables(bool dmtAvailable, bool vsAvailable, bool vpAvailable) {
    std::vector<TableChoice> list;
    if (dmtAvailable) list.push_back({kTableDmt, "DMT"});
    if (vsAvailable && dmtAvailable) list.push_back({kTableVsDmt, "Vs & DMT"});
    if (vsAvailable) list.push_back({kTableVs, "Vs"});
    if (vpAvailable) {
        list.push_back({kTableVpReceiver1, "Vp " + Strings::getString(5200)});
        list.push_back({kTableVpReceiver2, "Vp " + Strings::getString(5201)});
    }
    return list;
}

// The compression-wave tables have Z2 in column 1, which showZabsColumn would overwrite.
bool hasZabsColumn(int32_t type) { return type == kTableDmt || type == kTableVsDmt || type == kTableVs || type == 5; }

// The width is copied at the time of the call, so column 0 must have its final width by then.
void showZabsColumn(ResultTable& table, bool show) {
    if (table.columns.size() < 2) return;
    TableColumn& zabs = table.columns[1];
    if (show) {
        zabs.width = table.columns[0].width;
        zabs.header = Strings::getString(119);
        zabs.unit = "[m]";
    } else {
        zabs.width = 0;
        zabs.header.clear();
        zabs.unit.clear();
    }
}

namespace {
std::string cellForCopy(std::string text) {
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return text;
}
}  // namespace

std::string copyText(const ResultTable& table, int firstRow, int lastRow, int firstCol, int lastCol) {
    // Ordered first and clamped afterwards: rows 5 to 2 of a table with 4 rows become 2 to 3. An
    // empty table gives a last row of -1 and so an empty text.
    if (firstRow > lastRow) std::swap(firstRow, lastRow);
    if (firstCol > lastCol) std::swap(firstCol, lastCol);
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, static_cast<int>(table.rows.size()) - 1);
    firstCol = std::max(firstCol, 0);
    lastCol = std::min(lastCol, static_cast<int>(table.columns.size()) - 1);
    std::string text;
    for (int r = firstRow; r <= lastRow; ++r) {
        if (r > firstRow) text += Global::vbCrLf;
        const auto& row = table.rows[static_cast<size_t>(r)];
        // A flag is used instead of comparing with firstCol, because a hidden first column would
        // otherwise leave a leading TAB.
        bool first = true;
        for (int c = firstCol; c <= lastCol; ++c) {
            if (table.columns[static_cast<size_t>(c)].width == 0) continue;
            if (!first) text += '\t';
            first = false;
            if (static_cast<size_t>(c) < row.size()) text += cellForCopy(row[static_cast<size_t>(c)]);
        }
    }
    return text;
}
}  // namespace Tabular
