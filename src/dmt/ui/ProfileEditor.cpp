/*
 * Runs the depth and value table of a dialog in which one floating text box does the typing for
 * the whole grid. Each change in the box is copied at once into the current cell; Enter, Tab or a
 * click elsewhere then starts the checks on the cell or row being left. A check can merge, move or
 * delete rows and so shift the cursor, which is why handlers finish by remembering the current
 * cell and laying the box over it again. Filled rows stand together from kFirstDataRow, and the
 * first empty row marks their end. A subclass supplies the profile data and method list and calls
 * buildCommon, loadProfile and startMethods before the window is shown.
 */
#include "dmt/ui/ProfileEditor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Refresh.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "base/ui/Captions.h"
#include "base/ui/WindowHelpers.h"

namespace {
float num(const QString& text) { return Global::parseNumber(text.toStdString()); }

// Joins two numbered texts with a blank line between them: the finding with the depth filled in,
// then the proposed action as a question.
QString question(int16_t entry, const QString& depth, int16_t second) {
    const std::string crlf = Global::vbCrLf;
    return ui::qtext(Strings::getStringReplaced(entry, depth.toStdString()) + crlf + crlf +
                     Strings::getString(second) + "?");
}

int ask(const QString& text, int style, const std::string& title) {
    return Global::msgBox(Global::replaceAll(text.toStdString(), "\n", Global::vbCrLf), style, title);
}
}  // namespace

ProfileEditor::ProfileEditor(const Texts& texts, QWidget* parent) : QDialog(parent), texts_(texts) {
    cmb_Method = new QComboBox(this);
    cmb_Method->setObjectName("cmb_Method");
    Grid = new QTableWidget(this);
    Grid->setObjectName("Grid");
    // A child of the viewport, so the rectangles from visualItemRect can be used as its geometry
    // without conversion.
    txtGrid = new QLineEdit(Grid->viewport());
    txtGrid->setObjectName("txtGrid");
    txtGrid->hide();
    lbl_userMode = new QLabel(this);
    lbl_userMode->setObjectName("lbl_userMode");
    lbl_userMode->setWordWrap(true);
    cmdOk = new QPushButton(this);
    cmdOk->setObjectName("cmdOk");
    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName("cmdCancel");
    // Push buttons in a dialog are auto-default, and Enter would press one of them; here Enter
    // belongs to the grid.
    for (QPushButton* b : {cmdOk, cmdCancel}) b->setAutoDefault(false);

    // Filling the list also changes its index, so the signal is ignored while blnLoading is set.
    connect(cmb_Method, &QComboBox::currentIndexChanged, this, [this] {
        if (!blnLoading) showMethodControls(selectedMethod());
    });
    connect(Grid, &QTableWidget::cellClicked, this, [this](int row, int col) { cellClicked(row, col); });
    connect(txtGrid, &QLineEdit::textChanged, this, [this](const QString& t) { boxTextChanged(t); });
    // After a scroll the box stays hidden until placeEditBox lays it over a cell again.
    connect(Grid->verticalScrollBar(), &QScrollBar::valueChanged, txtGrid, &QWidget::hide);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOkClick(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    txtGrid->installEventFilter(this);
}

void ProfileEditor::buildCommon(QVBoxLayout* area) {
    Grid->setColumnCount(2);
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    // Cells are not edited in place; typing goes through txtGrid, where the keys are filtered.
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::NoSelection);
    // The cursor moves only by the editor's rules: hiding the focused edit box
    // must not let the grid step to the next cell.
    Grid->setTabKeyNavigation(false);
    Grid->setColumnWidth(0, 60);
    Grid->setColumnWidth(1, 85);
    Grid->setFixedWidth(60 + 85 + 24);
    Grid->setMinimumHeight(220);
    auto* tableRow = new QHBoxLayout;
    tableRow->addWidget(Grid);
    tableRow->addWidget(lbl_userMode, 1);
    area->addLayout(tableRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    area->addLayout(buttons);
}

// ---- Grid --------------------------------------------------------------------

QString ProfileEditor::cell(int row, int col) const {
    const QTableWidgetItem* item = Grid->item(row, col);
    return item ? item->text() : QString();
}

void ProfileEditor::setCell(int row, int col, const QString& text) {
    QTableWidgetItem* item = Grid->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        item->setBackground(Qt::white);
        // The grid takes ownership of the item.
        Grid->setItem(row, col, item);
    }
    item->setText(text);
}

bool ProfileEditor::isRowEmpty(int row) const { return cell(row, 0).isEmpty() && cell(row, 1).isEmpty(); }

// Returns the row count when no row is empty, so the result can be one past the last row.
int ProfileEditor::firstEmptyRow() const {
    for (int r = kFirstDataRow; r < Grid->rowCount(); ++r) {
        if (isRowEmpty(r)) return r;
    }
    return Grid->rowCount();
}

// Creates an item for both cells at once; placeEditBox and loadProfile use Grid->item without
// testing for null.
void ProfileEditor::addRows(int n) {
    for (int i = 0; i < n; ++i) {
        const int r = Grid->rowCount();
        Grid->insertRow(r);
        Grid->setRowHeight(r, 20);
        setCell(r, 0, {});
        setCell(r, 1, {});
    }
}

// Keeps at least two rows from the first empty one on, so that a next row exists after the free
// one is filled. With 6 rows and the first empty at 5, one row is added.
void ProfileEditor::ensureEmptyRows() {
    while (Grid->rowCount() - firstEmptyRow() < 2) addRows(1);
}

// Moves the texts below up by one and drops the last grid row. The cursor is not adjusted for the
// shift, so callers whose cursor stands below the row must move it themselves.
void ProfileEditor::deleteRow(int row) {
    const int last = firstEmptyRow();
    for (int r = row; r < last && r + 1 < Grid->rowCount(); ++r) {
        setCell(r, 0, cell(r + 1, 0));
        setCell(r, 1, cell(r + 1, 1));
    }
    Grid->removeRow(Grid->rowCount() - 1);
}

void ProfileEditor::swapRowTexts(int a, int b) {
    for (int c = 0; c < 2; ++c) {
        const QString t = cell(a, c);
        setCell(a, c, cell(b, c));
        setCell(b, c, t);
    }
}

// Compares numbers, not texts, so "1.5" finds "1.50". The topmost match wins, which checkDepth
// uses to recognise duplicates; 0 is a header row and cannot be confused with data.
int ProfileEditor::getRow_byZ(const std::string& z) const {
    const float wanted = Global::parseNumber(z);
    for (int r = kFirstDataRow; r < Grid->rowCount(); ++r) {
        if (num(cell(r, 0)) == wanted) return r;
    }
    return 0;
}

void ProfileEditor::loadProfile() {
    blnLoading = true;
    Grid->setRowCount(0);
    // Two header rows and one spare. With 4 points the grid gets 7 rows: data in 2 to 5 and row 6
    // empty.
    addRows(3);
    setCell(0, 0, "Z");
    setCell(0, 1, texts_.valueName);
    setCell(1, 0, "[m]");
    setCell(1, 1, texts_.valueUnit);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            Grid->item(r, c)->setTextAlignment(Qt::AlignCenter);
            Grid->item(r, c)->setBackground(palette().button());
        }
    }
    const int16_t n = profileN();
    if (n >= 1) addRows(n);
    for (int16_t i = 0; i < n; ++i) {
        // The cells are what cmdOkClick reads back, so the decimals shown here are also the ones
        // stored.
        setCell(kFirstDataRow + i, 0, ui::qtext(Global::formatNumber(profileZ(i), "0.0#")));
        setCell(kFirstDataRow + i, 1, ui::qtext(Global::formatNumber(profileValue(i), "0.0#")));
    }
    blnLoading = false;
}

int16_t ProfileEditor::selectedMethod() const {
    return static_cast<int16_t>(cmb_Method->currentData().toInt());
}

void ProfileEditor::startMethods() {
    blnLoading = true;
    cmb_Method->clear();
    fillMethods();
    int index = cmb_Method->findData(profileMethod());
    // findData gives -1 when the profile's method is not offered; the subclass chooses whether the
    // last or the first entry stands in.
    if (index < 0) index = selectLastWhenNoMatch() ? cmb_Method->count() - 1 : 0;
    cmb_Method->setCurrentIndex(index);
    blnLoading = false;
    // As large as the texts of every method need: choosing another method
    // shows its own controls in the same window.
    std::vector<std::function<void()>> states;
    for (int i = 0; i < cmb_Method->count(); ++i) {
        const auto code = static_cast<int16_t>(cmb_Method->itemData(i).toInt());
        states.emplace_back([this, code] { showMethodControls(code); });
    }
    // The selected method goes last, so that running the states in order ends with its own
    // controls shown.
    states.emplace_back([this] { showMethodControls(selectedMethod()); });
    DMTGlobal::sizeForEveryState(this, states);
}

void ProfileEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window can be shown more than once; only the first time may move the cursor to the free
    // row.
    if (started_) return;
    started_ = true;
    // The cursor starts on the first free row, ready for a new depth. Nothing
    // else runs while the window is being shown.
    ensureEmptyRows();
    moveCursorTo(firstEmptyRow(), 0);
    blnNewRow = true;
    rememberCell();
    placeEditBox(false);
}

// ---- The edit box ----------------------------------------------------------------

void ProfileEditor::moveCursorTo(int row, int col) { Grid->setCurrentCell(row, col); }

// Records the cell the cursor is on, for two later uses: cellClicked checks the row being left,
// and resolveDepth restores the old depth text.
void ProfileEditor::rememberCell() {
    lastRow_ = Grid->currentRow();
    lastCol_ = Grid->currentColumn();
    strOldText_ = cell(lastRow_, lastCol_);
}

// Header rows get no box. The position is read after the waiting events have run, since scrolling
// to the cell changes its rectangle.
void ProfileEditor::placeEditBox(bool letEventsRun) {
    const int row = Grid->currentRow();
    const int col = Grid->currentColumn();
    if (row < kFirstDataRow || col < 0) return;
    Grid->scrollToItem(Grid->item(row, col));
    txtGrid->hide();
    if (letEventsRun) Global::doEvents();
    const QRect r = Grid->visualItemRect(Grid->item(row, col));
    txtGrid->setGeometry(r.left(), r.top(), static_cast<int>(r.width() * 1.01), r.height());
    placedRow_ = row;
    placedCol_ = col;
    // setText fires boxTextChanged; the flag keeps this filling from counting as an edit by the
    // user.
    placing_ = true;
    txtGrid->setText(cell(row, col));
    placing_ = false;
    txtGrid->selectAll();
    txtGrid->show();
    txtGrid->raise();
    txtGrid->setFocus();
}

void ProfileEditor::boxTextChanged(const QString& text) {
    const int row = Grid->currentRow();
    const int col = Grid->currentColumn();
    if (row < kFirstDataRow) return;
    // A value reaches the grid only in a row that has a depth.
    if (col == 0 || !cell(row, 0).isEmpty()) setCell(row, col, text);
    // Only typing counts as an edit, and only while the box still lies over the current cell; the
    // cursor can move before the box follows.
    if (!placing_ && row == placedRow_ && col == placedCol_) blnCellEdited = true;
}

// Returns true when the key is consumed. Keys without printable text, such as arrows and
// Backspace, pass through to the box.
bool ProfileEditor::filterBoxKey(QKeyEvent* key) {
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab) {
        confirmCell();
        return true;
    }
    const QString typed = key->text();
    if (typed.isEmpty() || !typed.at(0).isPrint()) return false;
    QString kept = txtGrid->text();
    // Typing replaces the selection, so a "." is allowed when the only other one is in the
    // selected text.
    if (txtGrid->hasSelectedText()) kept.remove(txtGrid->selectionStart(), txtGrid->selectedText().size());
    const QChar c = typed.at(0);
    const bool accepted =
        typed.size() == 1 && ((c.isDigit() && c.unicode() < 128) || (c == '.' && !kept.contains('.')));
    if (!accepted) Global::prompter().beep();
    return !accepted;
}

bool ProfileEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtGrid && event->type() == QEvent::KeyPress)
        return filterBoxKey(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

// ---- Checks ------------------------------------------------------------------------

int ProfileEditor::checkDepth(int row) const {
    const QString d = cell(row, 0);
    if (d.isEmpty()) return -1;
    if (getRow_byZ(d.toStdString()) != row) return 1;
    if (row > kFirstDataRow && num(d) < num(cell(row - 1, 0))) return 2;
    // The last filled row has no neighbour below, only an empty row that must not be compared.
    if (row < firstEmptyRow() - 1 && num(d) > num(cell(row + 1, 0))) return 3;
    return 0;
}

// Asks the user before changing the table and, on a refusal of cases 1 to 3, puts the cursor back
// on the depth. The depth text is copied first because the rows move under it.
ProfileEditor::RowResult ProfileEditor::resolveDepth(int row, int code) {
    const QString d = cell(row, 0);
    const std::string title = Strings::getString(102);
    switch (code) {
        case 1: {
            if (ask(question(805, d, 126), Prompt::YesNo + Prompt::Question, title) != Prompt::Yes) {
                moveCursorTo(row, 0);
                return RowResult::Declined;
            }
            const int earlier = getRow_byZ(d.toStdString());
            // The earlier row takes both texts of the typed row. It lies above the deleted one, so
            // its index stays valid.
            setCell(earlier, 0, d);
            setCell(earlier, 1, cell(row, 1));
            deleteRow(row);
            moveCursorTo(earlier, 0);
            return RowResult::Merged;
        }
        case 2: {
            if (ask(question(806, d, 110), Prompt::YesNo + Prompt::Question, title) != Prompt::Yes) {
                moveCursorTo(row, 0);
                return RowResult::Declined;
            }
            int r = row;
            // Adjacent swaps carry the row up: for 1, 2, 3, 1.5 it passes 3, then 2, and stops
            // below 1.
            while (r > kFirstDataRow && num(cell(r - 1, 0)) > num(d)) {
                swapRowTexts(r, r - 1);
                --r;
            }
            moveCursorTo(r, 0);
            return RowResult::Moved;
        }
        case 3: {
            if (ask(question(807, d, 110), Prompt::YesNo + Prompt::Question, {}) != Prompt::Yes) {
                moveCursorTo(row, 0);
                return RowResult::Declined;
            }
            int r = row;
            while (r + 1 < firstEmptyRow() && num(cell(r + 1, 0)) < num(d)) {
                swapRowTexts(r, r + 1);
                ++r;
            }
            moveCursorTo(r, 0);
            return RowResult::Moved;
        }
        default: {
            // An untouched empty row needs no question; one with a value but no depth can only be
            // deleted or get its old depth back.
            if (isRowEmpty(row)) return RowResult::Fine;
            if (ask(ui::caption(804), Prompt::OkCancel + Prompt::Information, title) != Prompt::Ok) {
                setCell(row, 0, strOldText_);
                return RowResult::Declined;
            }
            const int current = Grid->currentRow();
            deleteRow(row);
            // The rows below the deleted one moved up, so a cursor among them follows its row.
            if (row < current) moveCursorTo(current - 1, Grid->currentColumn());
            return RowResult::Deleted;
        }
    }
}

// Returns true when the caller may go on; on false the box has already been placed again. Enter on
// the empty depth of an empty row also ends in false, so the cursor stays there.
bool ProfileEditor::checkCell(int row, int col) {
    if (col == 1) {
        // Looks at the box, not the cell: boxTextChanged does not write a value into a row without
        // a depth.
        if (txtGrid->text().isEmpty()) return true;
        if (!cell(row, 0).isEmpty()) return true;
        Global::msgBox(Strings::getString(texts_.valueWithoutDepth), Prompt::OkOnly, Strings::getString(101));
        setCell(row, 1, {});
        moveCursorTo(row, 0);
        placeEditBox();
        return false;
    }
    const int code = checkDepth(row);
    if (code == 0) return true;
    const RowResult result = resolveDepth(row, code);
    // The row now stands elsewhere, so its new place is remembered, and it counts as an existing
    // row under edit.
    if (result == RowResult::Merged || result == RowResult::Moved) {
        rememberCell();
        blnNewRow = false;
        blnCellEdited = true;
    }
    placeEditBox();
    return false;
}

ProfileEditor::RowResult ProfileEditor::checkRow(int row) {
    if (row < kFirstDataRow || isRowEmpty(row)) return RowResult::Fine;
    const QString value = cell(row, 1);
    // A value of 0 is treated like a missing one: the notice is shown and the row removed.
    if (value.isEmpty() || num(value) == 0) {
        showMissingValue(cell(row, 0).toStdString());
        const int current = Grid->currentRow();
        const int col = cursorToDepthAfterDelete() ? 0 : Grid->currentColumn();
        deleteRow(row);
        moveCursorTo(row < current ? current - 1 : current, col);
        placeEditBox();
        return RowResult::Deleted;
    }
    const int code = checkDepth(row);
    return code == 0 ? RowResult::Fine : resolveDepth(row, code);
}

// ---- Moving through the grid -------------------------------------------------------

void ProfileEditor::confirmCell() {
    const int row = Grid->currentRow();
    const int col = Grid->currentColumn();
    if (row < kFirstDataRow) return;
    if (!checkCell(row, col)) return;
    if (col == 0 || !cell(row, 0).isEmpty()) setCell(row, col, txtGrid->text());
    // Must come before the cursor moves to row + 1, which has to exist.
    ensureEmptyRows();
    if (col == 0) {
        moveCursorTo(row, 1);
    } else {
        switch (checkRow(row)) {
            case RowResult::Fine:
                // After a change to an existing row the cursor returns to that row's depth;
                // otherwise it goes on to the next row.
                moveCursorTo(!blnNewRow && blnCellEdited ? row : row + 1, 0);
                blnCellEdited = false;
                blnNewRow = isRowEmpty(Grid->currentRow());
                break;
            case RowResult::Deleted:
                blnCellEdited = false;
                break;
            case RowResult::Merged:
                blnNewRow = false;
                break;
            case RowResult::Moved:
                blnNewRow = false;
                blnCellEdited = true;
                break;
            case RowResult::Declined:
                break;
        }
    }
    // A deletion in checkRow may have used up a spare row.
    ensureEmptyRows();
    rememberCell();
    placeEditBox();
}

// The cursor goes to the clicked cell first, then the place left behind is checked: the whole row
// when the row changed, only the cell when just the column did. A failed check can take the cursor
// back.
void ProfileEditor::cellClicked(int row, int col) {
    if (row < kFirstDataRow) {
        placeEditBox();
        return;
    }
    ensureEmptyRows();
    moveCursorTo(row, col);
    placeEditBox();
    const int lastRow = lastRow_;
    // Deletions shorten the grid, so the remembered row may no longer exist; then there is nothing
    // to check.
    if (lastRow >= Grid->rowCount()) {
        rememberCell();
        return;
    }
    // A click on any empty row leads to the first free one, so that no gap arises between filled
    // rows.
    auto emptyClickedRule = [this] {
        if (isRowEmpty(Grid->currentRow())) {
            moveCursorTo(firstEmptyRow(), 0);
            blnNewRow = true;
        } else {
            blnNewRow = false;
        }
    };
    if (row != lastRow) {
        if (!isRowEmpty(lastRow)) {
            switch (checkRow(lastRow)) {
                // The cursor stays where resolveDepth left it, so the click does not take effect.
                case RowResult::Declined:
                    break;
                case RowResult::Merged:
                case RowResult::Moved:
                    blnNewRow = false;
                    blnCellEdited = true;
                    break;
                // Fine and Deleted come here: the row left behind needs nothing more, and the
                // clicked cell is kept unless its row is empty.
                default:
                    blnCellEdited = false;
                    emptyClickedRule();
                    break;
            }
        } else {
            blnCellEdited = false;
            emptyClickedRule();
        }
    } else if (col != lastCol_) {
        if (!checkCell(lastRow, lastCol_)) moveCursorTo(lastRow, lastCol_);
    }
    rememberCell();
    placeEditBox();
}

void ProfileEditor::cmdOkClick() {
    std::vector<std::pair<float, float>> points;
    // Rows are read up to the first empty one; an empty table passes no points. Text in the box of
    // a row with a depth is already in its cell, copied by boxTextChanged.
    const int n = firstEmptyRow() - kFirstDataRow;
    for (int i = 0; i < n; ++i)
        points.emplace_back(num(cell(kFirstDataRow + i, 0)), num(cell(kFirstDataRow + i, 1)));
    storeProfile(points, selectedMethod());
    DMTGlobal::gRefresh.dirtied();
    accept();
}
