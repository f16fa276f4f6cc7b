/*
 * Keeps an editable table of readings as texts and turns them into test data on request. The rows
 * and the current cell are shared state: fill and clearCells set both anew, and afterCellEdit
 * works on whichever row is current. checkBeforeSave judges the grid as a whole, such as the order
 * of the times, and moves the current cell to the fault it stops at. storeInTest checks each
 * filled row on its own against the ranges, converts it and hands the result to a copy of the
 * test, which replaces the original only after its file is written.
 */
#include "dissipation/DissReadingsGrid.h"

#include <algorithm>

#include "base/DMTGlobal.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "dissipation/cls_DissTEST.h"

namespace {
// The smallest time the dissipation file keeps (it writes two decimals): a
// smaller one would come back as 0, which no logarithmic axis can show.
constexpr float kSmallestTime = 0.01f;
// The largest A reading a test can hold, kPa.
constexpr float kLargestA = 32767;
constexpr float kBeyond = 1e8f;

// Strips spaces only, so a tab stays. For " 12 " the first kept index is 1 and the last is 2,
// which gives the two characters "12".
std::string trimmed(const std::string& text) {
    const size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

// cell returns a reference, so a position outside the grid needs a string that outlives the call.
const std::string kEmpty;
}  // namespace

DissReadingsGrid::Row DissReadingsGrid::headers() {
    return {"N", "T (min)", DMTGlobal::gPressureUnit == 1 ? "A (kPa)" : "A (bar)"};
}

const std::string& DissReadingsGrid::cell(int r, int c) const {
    // The header row is not held in rows_, so row 0 reads as empty like a position outside the
    // grid; grid row 1 is rows_[0].
    if (r < kFixedRows || r >= rowCount() || c < 0 || c >= kCols) return kEmpty;
    return rows_[static_cast<size_t>(r - kFixedRows)][static_cast<size_t>(c)];
}

void DissReadingsGrid::setCell(int r, int c, const std::string& text) {
    // A position outside the data rows is ignored silently. Column 0 is accepted because numberRow
    // writes through here.
    if (r < kFixedRows || r >= rowCount() || c < 0 || c >= kCols) return;
    rows_[static_cast<size_t>(r - kFixedRows)][static_cast<size_t>(c)] = text;
}

void DissReadingsGrid::fill(const cls_DissTEST* test) {
    rows_.clear();
    // A null test counts as one without readings, so the loop is skipped and the blank row below
    // is added.
    const int32_t n = test ? test->N() : 0;
    for (int32_t i = 0; i < n; ++i) {
        rows_.push_back({std::to_string(i + 1), Global::formatNumber(test->vT(i), "0.00#"),
                         DMTGlobal::pressureText(test->vA(i))});
    }
    // The current cell is set to the first data row next, so that row has to exist.
    if (rows_.empty()) rows_.push_back(Row{});
    row = kFixedRows;
    col = kColT;
}

void DissReadingsGrid::clearCells() {
    rows_.assign(1, Row{});
    row = kFixedRows;
    col = kColT;
}

void DissReadingsGrid::trimEmptyRows() {
    // The number column counts here, unlike in isRowEmpty: a row goes only once numberRow has
    // cleared its number too.
    while (rows_.size() > 1 && std::all_of(rows_.back().begin(), rows_.back().end(),
                                           [](const std::string& s) { return s.empty(); })) {
        rows_.pop_back();
    }
    // The current row may have been among those removed. With two data rows left rowCount() is 3,
    // so the last valid row is 2.
    row = std::min(row, rowCount() - 1);
}

bool DissReadingsGrid::isRowEmpty(int r) const {
    // Column 0 is left out because the number is derived from the other cells. A cell holding only
    // spaces counts as filled.
    for (int c = kColT; c < kCols; ++c) {
        if (!cell(r, c).empty()) return false;
    }
    return true;
}

void DissReadingsGrid::numberRow(int r) {
    // The number is the position, not a count of filled rows: with row 2 blank, rows 1 and 3 are
    // numbered 1 and 3.
    setCell(r, 0, isRowEmpty(r) ? std::string() : std::to_string(r - kFixedRows + 1));
}

void DissReadingsGrid::ensureEmptyLastRow() {
    if (isRowEmpty(rowCount() - 1)) return;
    rows_.push_back(Row{});
    numberRow(rowCount() - 1);
}

void DissReadingsGrid::moveToNextCell() {
    // In the last cell of the last row the row stays and only the column goes back to T.
    if (col == kCols - 1) {
        row = std::min(row + 1, rowCount() - 1);
        col = kColT;
    } else {
        ++col;
    }
}

void DissReadingsGrid::afterCellEdit() {
    numberRow(row);
    ensureEmptyLastRow();
}

bool DissReadingsGrid::checkBeforeSave() {
    // Returns false so that a check can move the current cell and leave in one statement.
    const auto fault = [this](int r, int c) {
        row = r;
        col = c;
        return false;
    };
    // -1 means that no filled row came before; the comparisons below run only after a value above
    // 0.
    float previousT = -1, previousA = -1;
    for (int r = kFixedRows; r < rowCount(); ++r) {
        // Blank rows leave the previous values alone, so readings on either side of a gap are
        // compared with each other.
        if (isRowEmpty(r)) continue;
        // The number column is tested as well, so a filled row must have been numbered before this
        // check.
        for (int c = 0; c < kCols; ++c) {
            if (!DMTGlobal::isNumericText(cell(r, c))) {
                Global::msgBox(cell(r, c) + " " + Strings::getString(625));
                return fault(r, c);
            }
        }
        const float t = Global::parseNumber(cell(r, kColT));
        if (previousT > 0) {
            if (t == previousT) {
                Strings::msgBoxString(5437);
                return fault(r, kColT);
            }
            if (t < previousT) {
                Global::msgBox(Strings::getString(102) + " ! " + Strings::getString(5438));
                return fault(r, kColT);
            }
        }
        previousT = t;
        // A rising A is only pointed out: the save goes on.
        const float a = Global::parseNumber(cell(r, kColA));
        // After a rise previousA keeps the lower value: 300, 320, 310 warns twice, both times
        // against 300.
        if (previousA > 0 && a > previousA) {
            Global::msgBox(Strings::getString(102) + " ! " + Strings::getString(5439));
        } else {
            previousA = a;
        }
    }
    return true;
}

bool DissReadingsGrid::isRowValid(int r) const {
    if (isRowEmpty(r)) return false;
    // The limits are kPa values brought to the unit shown. With a factor of 0.01, A may run from
    // 0.01 to 327.67.
    const float factor = DMTGlobal::pressureFactor();
    // Both checks run, so that both faults of a row are told.
    const bool aValid = DMTGlobal::validateNumber(trimmed(cell(r, kColA)), "A", factor, kLargestA * factor,
                                                  DMTGlobal::pressureFormat(), true, true);
    const bool tValid =
        DMTGlobal::validateNumber(trimmed(cell(r, kColT)), "T", kSmallestTime, kBeyond, "0.00", true, false);
    return aValid && tValid;
}

// The order of the times is not looked at here; that is the part of checkBeforeSave.
bool DissReadingsGrid::storeInTest(cls_DissTEST& test) {
    std::vector<float> times;
    std::vector<int16_t> readings;
    bool allValid = true;
    for (int r = kFixedRows; r < rowCount(); ++r) {
        if (isRowEmpty(r)) continue;
        // The loop goes on after a bad row, so the faults of later rows are told in the same pass.
        if (!isRowValid(r)) {
            allValid = false;
            continue;
        }
        times.push_back(Global::parseNumber(cell(r, kColT)));
        // Dividing by the factor undoes the display unit before rounding: 3.25 with a factor of
        // 0.01 becomes 325 kPa.
        const double kPa = Global::parseNumber(cell(r, kColA)) / static_cast<double>(DMTGlobal::pressureFactor());
        readings.push_back(Rounding::toInteger(kPa));
    }
    if (!allValid) {
        Strings::msgBoxString(5440);
        return false;
    }
    // The test takes the readings once its file holds them.
    cls_DissTEST stored = test;
    stored.setDissData(times, readings);
    if (!stored.saveFile()) {
        Strings::msgBoxString(5440);
        return false;
    }
    test = std::move(stored);
    return true;
}
