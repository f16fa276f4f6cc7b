// The in-cell editor's rules: what a typed value may be in each column, how it
// is written into its cell, and where the cursor goes after Enter.
#include <cmath>

#include "base/Global.h"
#include "base/InputValidation.h"
#include "base/MathHelpers.h"
#include "base/NumberText.h"
#include "base/PressureText.h"
#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "dmt/DmtTest.h"
#include "dmt/ReadingsGrid.h"

namespace dmtedit {
namespace {
// The largest pressure a reading may have, kPa (150 bar).
constexpr float kMaxReadingKPa = 15000.0f;

// The table is indexed by the column constant itself, so its order must follow the order of those
// constants.
const char* columnName(int col) {
    static const char* const names[] = {"Z", "TH", "A", "B", "C"};
    return col >= kColZ && col <= kColC ? names[col] : "";
}
}  // namespace

void ReadingsGrid::show(const Message& m) {
    if (!m.text.empty()) Global::msgBox(m.text, m.style, m.title);
}

// Puts the stored cell text back into the editor. The false result lets commitCellEdit return this
// call directly as its refusal.
bool ReadingsGrid::refuseMissingDepth(std::string& editorText) {
    show({Strings::getString(653), Prompt::OkOnly + Prompt::Exclamation, {}});
    editorText = text(row_, col_);
    return false;
}

// Returns true when the typed value may stand and false when the edit is refused. A pressure that
// passes is stored here and its row checked again. A depth or thrust is only judged and the cell
// left unwritten, except when moveRowToDepth writes the depth while moving the row.
bool ReadingsGrid::commitCellEdit(std::string& editorText) {
    const int r = row_;
    const int c = col_;
    if (editorText.empty()) {
        // A row holding readings never loses its depth.
        if (c == kColZ && !isRowDataEmpty(r)) return refuseMissingDepth(editorText);
        return true;
    }
    if (!DMTGlobal::isNumericText(editorText)) {
        show({std::string(columnName(c)) + " " + Strings::getString(625), Prompt::OkOnly + Prompt::Critical, {}});
        return false;
    }
    const float v = Global::parseNumber(editorText);
    if (c >= kColA && c <= kColC) {
        // Beyond 150 bar either way: no probe reads it, and the file could not hold it.
        const float p = v / DMTGlobal::pressureFactor();
        // Dividing by the factor turns the typed value into kPa. With a factor of 0.01, a typed
        // 151 is 15100 kPa and is refused, and the message gives the limit as 15000 x 0.01 = 150.
        if (p > kMaxReadingKPa || p < -kMaxReadingKPa) {
            // Said in the unit the readings are typed in.
            const float limit = (p > 0 ? kMaxReadingKPa : -kMaxReadingKPa) * DMTGlobal::pressureFactor();
            const std::string reading = std::string(columnName(c)) + (p > 0 ? " > " : " < ") +
                                        Global::formatNumber(limit, "0") + " " + DMTGlobal::pressureUnitLabel();
            show({Strings::getStringReplaced(6710, reading), Prompt::OkOnly, {}});
            editorText.clear();
            return false;
        }
    }
    const bool appending = isAppendRow(r);
    switch (c) {
        case kColZ:
            // On the row that continues the list, a depth beyond the last reading is in order by
            // itself. It is accepted before the collision and order checks, which also look at
            // depths on rows without readings.
            if (v > deepestReadingDepth() && appending) return true;
            // No reading lies at or above the ground: a zero depth only on a row without readings.
            if (v < 0 || (v == 0 && !isRowDataEmpty(r))) return refuseMissingDepth(editorText);
            // The row has no readings at this point, so a zero depth needs no place in the order.
            if (v == 0) return true;
            if (isDepthCollision(v)) {
                Strings::msgBoxStringReplaced(805, editorText, Prompt::OkOnly + Prompt::Exclamation,
                                              Strings::getString(101));
                editorText = text(r, c);
                return false;
            }
            // A successful move changes the current row, so r no longer points at the edited row
            // and the method must return at once. When the user declines, nothing has moved and
            // the old depth goes back into the editor.
            if (!isDepthInOrder(v, r)) {
                if (moveRowToDepth(v, r)) return true;
                editorText = text(row_, col_);
                return false;
            }
            return true;
        case kColThrust:
            // A thrust of zero or less is refused without a message.
            return v > 0;
        default:
            break;
    }
    // The tests below work on whole kPa. With a factor of 0.01, a typed 0.004 is 0.4 kPa, rounds
    // to 0 and is refused as zero.
    const float whole = static_cast<float>(Rounding::halfEven(static_cast<double>(v / DMTGlobal::pressureFactor())));
    // A may go down to minus Delta A and no further: with a Delta A of 15, -15 passes and -16 is
    // refused. Without a test attached this limit is not applied.
    if (c == kColA && test_ && whole < -static_cast<float>(test_->intDeltaA())) {
        show({Strings::getString(626) + " -" + std::to_string(test_->intDeltaA()) + " kPa   (= - deltaA)",
              Prompt::OkOnly + Prompt::Exclamation,
              {}});
        return false;
    }
    if (whole == 0) {
        show({Strings::getString(627), Prompt::OkOnly + Prompt::Information, {}});
        return false;
    }
    // The value is stored before the row checks so that they run on a grid that already holds it.
    storeEditorValue(editorText);
    if (c == kColC) {
        checkRowUd(r);
    } else {
        checkRowEdId(r);
    }
    return true;
}

bool ReadingsGrid::isEditorValueChanged(const std::string& editorText) const {
    // The tolerance is half of the 0.01 step in which depths are written: over a cell of 1.20, a
    // typed 1.204 counts as unchanged and 1.21 as changed.
    return std::fabs(Global::parseNumber(editorText) - number(row_, col_)) > 0.005f;
}

// Formats by column: depths with two decimals, thrust as a whole number, and pressures converted
// from the typed unit to kPa before pressureText. An empty editor empties the cell.
void ReadingsGrid::storeEditorValue(const std::string& editorText) {
    std::string t;
    if (!editorText.empty()) {
        const float v = Global::parseNumber(editorText);
        if (col_ == kColZ) {
            t = Global::formatNumber(v, "0.00");
        } else if (col_ == kColThrust) {
            t = Global::formatNumber(v, "0");
        } else {
            t = DMTGlobal::pressureText(v / DMTGlobal::pressureFactor());
        }
    }
    writeCell(t, row_, col_);
}

void ReadingsGrid::writeCell(const std::string& t, int row, int col) {
    // The comparison must come before setText, while the cell still holds its old number. A text
    // that differs only in form, such as 1.2 over 1.20, does not report a modification.
    if (number(row, col) - Global::parseNumber(t) != 0 && onModified) onModified();
    setText(row, col, t);
    fillDerivedColumns(row);
    updateEdMin();
    keepOneEmptyRow();
}

void ReadingsGrid::moveToNextCell() {
    const int r = row_;
    switch (col_) {
        case kColZ:
            col_ = firstReadingColumn();
            return;
        case kColThrust:
            col_ = kColA;
            return;
        case kColA:
            col_ = kColB;
            return;
        case kColB:
            if (showC) {
                col_ = kColC;
                return;
            }
            break;
        default:
            break;
    }
    // This comes before the target row is read, because r + 1 may be a row beyond the one just
    // filled. From a row without data the cursor stays on that row.
    keepOneEmptyRow();
    const int target = isRowDataEmpty(r) ? r : r + 1;
    // A new row is offered the depth of the next step; writing it changes no
    // reading, so the window does not count as changed.
    if (isEmpty(target, kColZ)) {
        setText(target, kColZ, Global::formatNumber(DMTGlobal::maxOf(nextDepth(), 0.2f), "0.00"));
    }
    row_ = target;
    col_ = firstReadingColumn();
}

// True for the row directly after the last reading: with readings in rows 1 to 3, row 4 qualifies,
// row 3 holds readings itself and row 5 has an empty row above it.
bool ReadingsGrid::isAppendRow(int row) const {
    if (isReadingEmpty(row - 1)) return false;
    for (int r = row; r < rows(); ++r) {
        if (!isReadingEmpty(r)) return false;
    }
    return true;
}

// Searches from the bottom and takes the first row with a depth and readings, which is the deepest
// only while the rows are in depth order. The 0 for a grid without readings lets any positive
// depth count as deeper.
float ReadingsGrid::deepestReadingDepth() const {
    for (int r = rows() - 1; r >= kFirstDataRow; --r) {
        if (number(r, kColZ) > 0 && !isReadingEmpty(r)) return number(r, kColZ);
    }
    return 0;
}

bool ReadingsGrid::isDepthCollision(float z) const {
    for (int r = kFirstDataRow; r < rows(); ++r) {
        if (isEmpty(r, kColZ)) continue;
        const float d = number(r, kColZ);
        // Depths closer than 0.005 are the same depth, and a match with the row being edited is no
        // collision.
        if (std::fabs(z - d) < 0.005f) return r != row_;
        // The early end relies on depths increasing down the grid: for 2.00, a row at 2.20 means
        // no later row can match.
        if (d - z > 0.01f) return false;
    }
    return false;
}

// The depth must lie strictly between its neighbours: between 1.00 and 1.40, 1.20 is in order and
// 1.40 is not. If the next row has no depth, z + 0.2 stands in for it so that it never blocks; on
// the last row the limit is 10000.
bool ReadingsGrid::isDepthInOrder(float z, int row) const {
    const float above = row == kFirstDataRow ? 0.0f : number(row - 1, kColZ);
    float below = 10000.0f;
    if (row + 1 < rows()) below = isEmpty(row + 1, kColZ) ? z + 0.2f : number(row + 1, kColZ);
    return above < z && z < below;
}

bool ReadingsGrid::moveRowToDepth(float z, int row) {
    const std::string question =
        Global::replaceAll(Strings::getStringRange("628-629", 2) + Strings::getString(110), "ZZZ",
                           Global::formatNumber(z, "0.00"));
    if (Global::msgBox(question, Prompt::YesNo + Prompt::Question) != Prompt::Yes) return false;
    setText(row, kColZ, Global::formatNumber(z, "0.00"));
    if (onModified) onModified();
    int target = row;
    while (target > kFirstDataRow && number(target - 1, kColZ) > z) --target;
    while (target + 1 < rows() && !isEmpty(target + 1, kColZ) && number(target + 1, kColZ) < z) ++target;
    const int s = target > row ? 1 : -1;
    // Swapping neighbours step by step keeps the other rows in their order, which one direct swap
    // with the target would not. With rows at 0.20, 0.40, 0.60 and 0.80, changing 0.20 to 0.70
    // takes two swaps and gives 0.40, 0.60, 0.70, 0.80.
    for (int d = row; d != target; d += s) swapGridRows(d, d + s);
    setCurrent(target, kColZ);
    return true;
}

// The warning colours of the derived cells go with their values.
void ReadingsGrid::swapGridRows(int p, int q) { std::swap(at(p), at(q)); }

// Returns the first row with readings whose depth is not greater than that of the reading before
// it, so equal depths count as misplaced and the first must be above 0. As 0 means that all are in
// order, row 0 must not be a data row.
int ReadingsGrid::firstMisplacedDepth() const {
    float above = 0;
    for (int r = kFirstDataRow; r < rows(); ++r) {
        if (isReadingEmpty(r)) continue;
        const float z = number(r, kColZ);
        if (!(z > above)) return r;
        above = z;
    }
    return 0;
}
}  // namespace dmtedit
