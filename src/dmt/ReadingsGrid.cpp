// The readings grid: header and rows, loading from and storing into the test,
// the depth proposed for a new row, the derived columns and the Ed-min box.
#include "dmt/ReadingsGrid.h"

#include <cmath>
#include <limits>

#include "base/MathHelpers.h"
#include "base/NumberText.h"
#include "base/PressureText.h"
#include "base/Rounding.h"
#include "base/Strings.h"
#include "dmt/DmtTest.h"

namespace dmtedit {
namespace {
// Differences of float depths carry small errors; at 3 decimals 0.4 - 0.2 and 0.6 - 0.4 become the
// same step.
double round3(double x) { return Rounding::toDecimals(x, 3); }
}  // namespace

// The grid has its headers and one entry row before any test is attached.
ReadingsGrid::ReadingsGrid() { setupGridColumns(); }

// Keeps the pointers only, so both objects must stay alive while attached. Nothing is recalculated
// here: the derived columns keep their old contents until the grid is refreshed or refilled.
void ReadingsGrid::attach(const cls_DmtTEST* test, const cls_U* u) {
    test_ = test;
    u_ = u;
}

// ---- Cells -----------------------------------------------------------------------

std::array<Cell, kColumns>& ReadingsGrid::at(int row) { return cells_.at(static_cast<size_t>(row)); }
// The checked access throws for a row outside the grid instead of reading past it.
const std::array<Cell, kColumns>& ReadingsGrid::at(int row) const {
    return cells_.at(static_cast<size_t>(row));
}

const std::string& ReadingsGrid::text(int row, int col) const { return at(row).at(static_cast<size_t>(col)).text; }

CellColour ReadingsGrid::colour(int row, int col) const { return at(row).at(static_cast<size_t>(col)).colour; }

float ReadingsGrid::number(int row, int col) const { return Global::parseNumber(text(row, col)); }

void ReadingsGrid::setText(int row, int col, const std::string& t) { at(row).at(static_cast<size_t>(col)).text = t; }

// The factor turns kPa into the unit shown, so dividing goes back: 1.50 bar / 0.01 = 150 kPa. It
// is the factor of the current unit, so after a change of unit the cells must pass through
// convertPressureUnit before this is used.
float ReadingsGrid::kPa(int row, int col) const { return number(row, col) / DMTGlobal::pressureFactor(); }

// The editor refuses readings beyond 150 bar before they get here.
int16_t ReadingsGrid::wholeReading(double kPa) {
    const double w = Rounding::halfEven(kPa);
    // Written as a negated test so that a value that is not a number also ends at the lower limit;
    // converting it, or one out of range, to 16 bits would be undefined.
    if (!(w >= std::numeric_limits<int16_t>::min())) return std::numeric_limits<int16_t>::min();
    if (w > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    return static_cast<int16_t>(w);
}

void ReadingsGrid::setCurrent(int row, int col) {
    row_ = row;
    col_ = col;
}

// ---- Columns -------------------------------------------------------------------------

void ReadingsGrid::setupGridColumns() {
    // Two header rows, for names and units, and one row for entry.
    cells_.assign(3, {});
    for (int r = 0; r < kFirstDataRow; ++r) {
        for (Cell& c : at(r)) c.colour = CellColour::Fixed;
    }
    formatRowCells(kFirstDataRow);
    // Remembers the unit the cells are written in; convertPressureUnit needs it to read them after
    // the global unit has changed.
    shownUnit_ = DMTGlobal::gPressureUnit;
    setupHeader();
    row_ = kFirstDataRow;
    col_ = 0;
}

void ReadingsGrid::setupHeader() {
    const std::string unit = DMTGlobal::pressureUnitLabel();
    auto head = [this](int col, const std::string& name, const std::string& u) {
        setText(0, col, name);
        setText(1, col, u);
    };
    head(kColZ, "Z", "m");
    head(kColA, "A", unit);
    head(kColB, "B", unit);
    head(kColEd, "Ed", "MPa");
    head(kColId, "Id", "");
    head(kColSoil, Strings::getString(611), "");
    setCColumns();
    setThrustColumn();
}

// Hiding C blanks the headings only. The C readings stay in their cells and are still stored.
void ReadingsGrid::setCColumns() {
    setText(0, kColC, showC ? "C" : "");
    setText(1, kColC, showC ? DMTGlobal::pressureUnitLabel() : "");
    setText(0, kColUd, showC ? "Ud" : "");
    setText(1, kColUd, "");
}

void ReadingsGrid::setThrustColumn() {
    setText(0, kColThrust, showThrust ? Strings::getString(650) : "");
    setText(1, kColThrust, showThrust ? "kg" : "");
}

// ---- Loading and storing -----------------------------------------------------------------

void ReadingsGrid::refreshGrid(const cls_DmtTEST& test) {
    // The order matters: the setup resets size and cursor, the load fills the rows, the entry row
    // is added after the last data, and the Ed minimum is read from the finished Ed cells.
    setupGridColumns();
    loadReadingsGrid(test);
    keepOneEmptyRow();
    updateEdMin();
}

void ReadingsGrid::loadReadingsGrid(const cls_DmtTEST& test) {
    clearGridCells();
    const int16_t n = test.N();
    // Exactly one row per reading, so a test with none leaves no data row until keepOneEmptyRow
    // adds it.
    cells_.resize(static_cast<size_t>(kFirstDataRow + n));
    shownUnit_ = DMTGlobal::gPressureUnit;
    for (int16_t i = 0; i < n; ++i) {
        const int r = kFirstDataRow + i;
        formatRowCells(r);
        setText(r, kColZ, Global::formatNumber(test.getZi(i), "0.00"));
        setText(r, kColThrust, DMTGlobal::formatNonZero(test.getTHi(i), "0"));
        setText(r, kColA, DMTGlobal::pressureText(test.getAi(i)));
        setText(r, kColB, DMTGlobal::pressureText(test.getBi(i)));
        setText(r, kColC, DMTGlobal::pressureText(test.getCi(i)));
        // Works with the attached test, not with the one passed in, so attach must come first;
        // without it the derived values are zeros.
        fillDerivedColumns(r);
    }
}

void ReadingsGrid::storeReadingsGrid(cls_DmtTEST& test) const {
    std::vector<float> z, th;
    std::vector<int16_t> a, b, c;
    for (int r = kFirstDataRow; r < rows(); ++r) {
        // A row with only a depth or a thrust is left out of the test. Skipping the whole row
        // keeps the five vectors in step, with index i meaning the same row in each.
        if (isReadingEmpty(r)) continue;
        z.push_back(number(r, kColZ));
        th.push_back(static_cast<float>(Rounding::halfEven(static_cast<double>(number(r, kColThrust)))));
        a.push_back(wholeReading(static_cast<double>(kPa(r, kColA))));
        b.push_back(wholeReading(static_cast<double>(kPa(r, kColB))));
        c.push_back(wholeReading(static_cast<double>(kPa(r, kColC))));
    }
    test.vZ(z);
    test.vTH(th);
    test.vA(a);
    test.vB(b);
    test.vC(c);
}

void ReadingsGrid::convertPressureUnit() {
    // The cells still hold the old unit, so its factor is used here instead of kPa(), which would
    // apply the new one.
    const float was = DMTGlobal::pressureFactor(shownUnit_);
    for (int r = kFirstDataRow; r < rows(); ++r) {
        for (int c : {kColA, kColB, kColC}) {
            if (isEmpty(r, c)) continue;
            // Going through whole kPa removes the error of the division: 1.50 bar becomes 150 kPa,
            // and switching back gives 1.50 again.
            setText(r, c, DMTGlobal::pressureText(wholeReading(static_cast<double>(number(r, c) / was))));
        }
    }
    // From here on the cells are in the new unit. Only now may the derived columns be refilled, as
    // they read the cells through kPa(), and the Ed minimum follows from them.
    shownUnit_ = DMTGlobal::gPressureUnit;
    setupHeader();
    refillDerivedColumns();
    updateEdMin();
}

// ---- Rows --------------------------------------------------------------------------------

void ReadingsGrid::clearGridCells() {
    for (int r = kFirstDataRow; r < rows(); ++r) clearGridRow(r);
}

void ReadingsGrid::clearGridRow(int row) {
    // Clears the texts only; the colours stay until formatRowCells resets them.
    for (Cell& c : at(row)) c.text.clear();
}

void ReadingsGrid::formatRowCells(int row) {
    if (row == 0) return;
    // The columns up to C take input and are white, the rest are derived. This also removes an
    // earlier warning colour from Ed, Id and Ud.
    for (int c = 0; c < kColumns; ++c) at(row)[static_cast<size_t>(c)].colour = c <= kColC ? CellColour::White
                                                                                              : CellColour::Fixed;
}

void ReadingsGrid::addGridRows(int n) {
    for (int i = 0; i < n; ++i) {
        cells_.emplace_back();
        formatRowCells(rows() - 1);
    }
}

void ReadingsGrid::clearToOneRow() {
    // Cleared before the cut, because resize leaves the first data row as it was.
    clearGridCells();
    cells_.resize(kFirstDataRow + 1);
    row_ = kFirstDataRow;
    col_ = kColZ;
}

bool ReadingsGrid::isReadingEmpty(int row) const {
    return isEmpty(row, kColA) && isEmpty(row, kColB) && isEmpty(row, kColC);
}

// The depth does not count, so a row holding just a depth is still empty. A thrust does count
// here, so such a row stays in the grid although it is not stored.
bool ReadingsGrid::isRowDataEmpty(int row) const { return isEmpty(row, kColThrust) && isReadingEmpty(row); }

int ReadingsGrid::lastDataRow() const {
    for (int r = rows() - 1; r >= kFirstDataRow; --r) {
        if (!isRowDataEmpty(r)) return r;
    }
    // The row before the first data row, so that keepOneEmptyRow arrives at a single entry row for
    // an empty grid.
    return kFirstDataRow - 1;
}

void ReadingsGrid::keepOneEmptyRow() {
    // The grid needs the last data row, one empty row after it, and one more because rows count
    // from 0. With data down to row 4 that is 6 rows: a grid of 5 gets one, a grid of 8 loses two.
    // Empty rows between data rows stay.
    const int d = lastDataRow() + 2 - rows();
    if (d > 0) addGridRows(d);
    if (d < 0) cells_.resize(static_cast<size_t>(rows() + d));
    // The cut may have removed the current row, so the cursor moves up to the last one left.
    if (row_ >= rows()) row_ = rows() - 1;
}

// A C reading alone does not count here, unlike in lastDataRow, and the result without any reading
// is 0, a header row.
int ReadingsGrid::lastReadingRow() const {
    for (int r = rows() - 1; r >= kFirstDataRow; --r) {
        if (!isEmpty(r, kColThrust) || !isEmpty(r, kColA) || !isEmpty(r, kColB)) return r;
    }
    return 0;
}

void ReadingsGrid::requireDepthFirst() {
    if (col_ > kColC) {
        col_ = kColZ;
        return;
    }
    // Thrust and readings need a depth above 0. A thrust standing alone without one is wiped
    // together with the rest of its row.
    if (col_ >= kColThrust && !(number(row_, kColZ) > 0)) {
        col_ = kColZ;
        // A row whose readings lost their depth keeps them: only its depth is asked for.
        if (isReadingEmpty(row_)) clearGridRow(row_);
    }
}

float ReadingsGrid::nextDepth() {
    // With the cursor above the data rows there is no depth to start from, and 0.2 m is proposed.
    // A result of -1 means no proposal.
    const bool dataRow = row_ >= kFirstDataRow;
    const double z = dataRow ? static_cast<double>(number(row_, kColZ)) : 0.0;
    const double p = dataRow ? static_cast<double>(predictNextDepth()) : 0.2;
    // The proposal enters a new metre.
    if (std::floor(round3(p)) > std::floor(round3(z))) Global::prompter().beep();
    if (p <= 0) return -1;
    // Only a greater depth is proposed. With depths going upwards, z = 1.0 and a step of -0.2
    // predict 0.8, which is refused.
    if (p > z) return static_cast<float>(p);
    return -1;
}

float ReadingsGrid::predictNextDepth() const {
    const double z0 = static_cast<double>(number(row_, kColZ));
    // The first row has no row above it to take a step from.
    if (row_ == kFirstDataRow) return static_cast<float>(z0 + 0.2);
    // How often each depth step occurs, steps taken to 3 decimals.
    std::vector<double> steps;
    std::vector<int> counts;
    // Starts at the second data row so that r - 1 is a data row too.
    for (int r = kFirstDataRow + 1; r < rows(); ++r) {
        if (!(number(r, kColZ) > 0)) continue;
        // Rounding makes the exact comparison of steps below reliable.
        const double dz = round3(static_cast<double>(number(r, kColZ) - number(r - 1, kColZ)));
        size_t k = 0;
        while (k < steps.size() && steps[k] != dz) ++k;
        if (k == steps.size()) {
            steps.push_back(dz);
            counts.push_back(1);
        } else {
            ++counts[k];
        }
    }
    // The most frequent step, the first of equal counts. A depth repeated in
    // consecutive rows gives no step to go on: such steps are passed over,
    // and with no other the usual 0.20 m is proposed.
    int best = 0;
    double step = 0;
    for (size_t k = 0; k < steps.size(); ++k) {
        // The steps are counted at 3 decimals but proposed at 2: 0.201 becomes 0.20, and 0.004
        // becomes 0 and is passed over.
        const double s = Rounding::toDecimals(steps[k], 2);
        if (s != 0 && counts[k] > best) {
            best = counts[k];
            step = s;
        }
    }
    if (best == 0) return static_cast<float>(z0 + 0.2);
    // Proposes the next multiple of the step, not simply z plus the step: z = 1.30 with 0.20 gives
    // q = 6 and 7 * 0.20 = 1.40. Without the rounding, a quotient of 5.9999999 at z = 1.20 would
    // propose 1.20 again.
    const double q = std::floor(round3(z0 / step));
    return static_cast<float>((q + 1) * step);
}

// ---- Derived columns ------------------------------------------------------------------------

std::vector<float> ReadingsGrid::precalculateRow(int row) const {
    // Callers read the items by position, Ed, Id, Ud, soil code and p0, so five zeros are needed
    // even with nothing to calculate.
    if (!test_ || !u_) return {0, 0, 0, 0, 0};
    return test_->getColPrecalculate(*u_, number(row, kColZ), kPa(row, kColA), kPa(row, kColB), kPa(row, kColC));
}

std::string ReadingsGrid::formatOrZero(float value, const std::string& pattern) {
    // A value that vanishes at 5 decimals shows as a plain "0", without decimals or a minus sign.
    if (Rounding::toDecimals(static_cast<double>(value), 5) == 0) return "0";
    return Global::formatNumber(value, pattern);
}

DerivedCells derivedCells(const std::vector<float>& items, bool withAB, bool withC) {
    // Cells whose readings are incomplete stay blank and without a warning colour.
    DerivedCells d{{{}, CellColour::Fixed}, {{}, CellColour::Fixed}, {{}, CellColour::Fixed}};
    if (withAB) {
        // Rounded before the test so that text and colour agree: 0.5004 becomes 0.5, which is not
        // above the limit, and shows as a yellow "0.500".
        const auto ed = static_cast<float>(Rounding::toDecimals(static_cast<double>(items[0]), 3));
        if (ed > 0.5f) {
            d.ed = {ReadingsGrid::formatOrZero(ed, "0.00"), CellColour::Fixed};
        } else {
            d.ed = {ReadingsGrid::formatOrZero(ed, "0.000"), ed < 0 ? CellColour::Red : CellColour::Yellow};
        }
        const float id = items[1];
        if (id > 0) {
            // A small Id keeps more digits: 0.0052 would read 0.01 with two decimals.
            d.id = {ReadingsGrid::formatOrZero(id, id >= 0.011f ? "0.00" : "0.00##"), CellColour::Fixed};
        } else {
            d.id = {ReadingsGrid::formatOrZero(id, "0.000"), CellColour::Red};
        }
    }
    if (withC) {
        const float ud = items[2];
        CellColour colour = CellColour::Fixed;
        // Both limits already count as outside. A Ud of 1.5 is yellow, one of 6 is red.
        if (ud <= -0.3f || ud >= 1.2f) colour = ud >= -1.0f && ud <= 5.0f ? CellColour::Yellow : CellColour::Red;
        d.ud = {ReadingsGrid::formatOrZero(ud, "0.000"), colour};
    }
    return d;
}

void ReadingsGrid::fillDerivedColumns(int r) {
    const std::vector<float> items = precalculateRow(r);
    const float z = number(r, kColZ), a = kPa(r, kColA), b = kPa(r, kColB), c = kPa(r, kColC);
    // A product of 0 means that one of the values is missing or 0. Ed and Id need depth, A and B;
    // Ud needs depth, A and C, so a missing B does not blank it.
    const DerivedCells d = derivedCells(items, z * a * b != 0, z * a * c != 0);
    at(r)[kColEd] = d.ed;
    at(r)[kColId] = d.id;
    at(r)[kColUd] = d.ud;
    setText(r, kColSoil, cls_DmtTEST::getDescrGamma(static_cast<int16_t>(items[3])));
}

void ReadingsGrid::refillDerivedColumns() {
    for (int r = kFirstDataRow; r < rows(); ++r) {
        formatRowCells(r);
        fillDerivedColumns(r);
    }
}

void ReadingsGrid::updateEdMin() {
    // The start value lies far above a real Ed, so the first Ed found replaces it; a depth still
    // at 0 after the loop means that none was found.
    float edMin = 1.0e10f, zEdMin = 0;
    for (int r = kFirstDataRow; r < rows(); ++r) {
        if (isEmpty(r, kColEd)) continue;
        const float ed = number(r, kColEd);
        // The numbers are compared as shown in the cells, and of equal ones the uppermost row is
        // kept.
        if (ed < edMin) {
            edMin = ed;
            zEdMin = number(r, kColZ);
            edMin_.row = r;
            edMin_.baKPa = static_cast<float>(
                Rounding::halfEven(static_cast<double>((number(r, kColB) - number(r, kColA)) /
                                                       DMTGlobal::pressureFactor())));
        }
    }
    if (zEdMin <= 0) {
        // Row and B - A keep their old values here; the empty text tells checkEdMinText that there
        // is no minimum.
        edMin_.text.clear();
        edMin_.colour = CellColour::White;
        edMin_.label.clear();
        return;
    }
    // An Ed of exactly 0 is yellow, not red, and 0.5 already counts as normal.
    if (edMin < 0) {
        edMin_.colour = CellColour::Red;
        edMin_.text = Global::formatNumber(edMin, "0.000");
    } else if (edMin < 0.5f) {
        edMin_.colour = CellColour::Yellow;
        edMin_.text = Global::formatNumber(edMin, "0.000");
    } else {
        edMin_.colour = CellColour::White;
        edMin_.text = Global::formatNumber(edMin, "0.00");
    }
    edMin_.depth = Global::formatNumber(zEdMin, "0.00#");
    edMin_.label = "(" + Strings::getString(612) + " Z=" + edMin_.depth + " m)";
}
}  // namespace dmtedit
