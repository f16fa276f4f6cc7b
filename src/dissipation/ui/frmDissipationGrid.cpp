// The readings grid of the data tab: filled from the test, edited through a
// text box laid over the current cell, checked, stored and saved.
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "base/Refresh.h"
#include "base/Strings.h"
#include "base/ui/WindowHelpers.h"
#include "dissipation/CurrentDissTest.h"
#include "dissipation/cls_DissTEST.h"
#include "dissipation/ui/frmDissipation.h"
#include "canvas/ui/TracePicture.h"

void frmDissipation::fillReadingsGrid() {
    grid_.fill(currentTest().get());
    showGrid();
}

// Mirrors the grid's texts into the table: one table row per data row.
void frmDissipation::showGrid() {
    Grid->setUpdatesEnabled(false);
    const auto headers = DissReadingsGrid::headers();
    Grid->setColumnCount(DissReadingsGrid::kCols);
    Grid->setRowCount(grid_.rowCount() - DissReadingsGrid::kFixedRows);
    for (int c = 0; c < DissReadingsGrid::kCols; ++c) {
        auto* header = new QTableWidgetItem(QString::fromStdString(headers[static_cast<size_t>(c)]));
        QFont bold = header->font();
        bold.setBold(true);
        header->setFont(bold);
        Grid->setHorizontalHeaderItem(c, header);
    }
    Grid->setColumnWidth(0, 40);
    Grid->setColumnWidth(DissReadingsGrid::kColT, 90);
    Grid->setColumnWidth(DissReadingsGrid::kColA, 90);
    for (int r = DissReadingsGrid::kFixedRows; r < grid_.rowCount(); ++r) {
        for (int c = 0; c < DissReadingsGrid::kCols; ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(grid_.cell(r, c)));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The numbers' column is a fixed one.
            if (c == 0) item->setBackground(Grid->palette().button());
            Grid->setItem(r - DissReadingsGrid::kFixedRows, c, item);
        }
    }
    Grid->setUpdatesEnabled(true);
}

void frmDissipation::setEditMode(bool on) {
    blnEditMode = on;
    const bool hasTest = currentTest() != nullptr;
    if (on) clearGraph();
    picDissGraph->setEnabled(!on && hasTest && currentTest()->N() > 0);
    cmdSave->setEnabled(on);
    cmdRollback->setEnabled(on);
    cmdNew->setEnabled(!on);
    cmdErase->setEnabled(!on && hasTest);
    cmdEdit->setEnabled(!on && hasTest);
    cmbZd->setEnabled(!on && cmbZd->count() > 0);
    cmdAdvancedData->setEnabled(on);
    cmdClearGrid->setEnabled(on);
    enableResults(!on);
    if (!on) hideCellEditor();
}

void frmDissipation::showCellEditor(bool takeFocus) {
    const int tableRow = grid_.row - DissReadingsGrid::kFixedRows;
    QTableWidgetItem* item = Grid->item(tableRow, grid_.col);
    if (!item) return;
    Grid->scrollToItem(item);
    txtGrid->setGeometry(Grid->visualItemRect(item));
    txtGrid->setText(QString::fromStdString(grid_.cell(grid_.row, grid_.col)));
    blnDirty = true;
    txtGrid->selectAll();
    txtGrid->show();
    txtGrid->raise();
    if (takeFocus) txtGrid->setFocus();
}

void frmDissipation::hideCellEditor() { txtGrid->hide(); }

void frmDissipation::Grid_Click(int row, int column) {
    if (!blnEditMode || column < 1) {
        hideCellEditor();
        return;
    }
    grid_.row = row + DissReadingsGrid::kFixedRows;
    grid_.col = column;
    showCellEditor(true);
}

void frmDissipation::txtGrid_Enter() {
    grid_.setCell(grid_.row, grid_.col, txtGrid->text().toStdString());
    blnDirty = true;
    grid_.afterCellEdit();
    grid_.moveToNextCell();
    showGrid();
    showCellEditor(true);
}

void frmDissipation::cmdSave_Click() {
    const auto test = currentTest();
    if (!test) return;
    if (!grid_.checkBeforeSave()) {
        // The editor opens on the cell at fault.
        showCellEditor(true);
        Global::doEvents();
        Strings::msgBoxString(5440);
        return;
    }
    hideCellEditor();
    // Every row is checked before anything is stored: a row that is not valid,
    // or a file that cannot be written, stores nothing and keeps edit mode.
    if (!grid_.storeInTest(*test)) return;
    grid_.trimEmptyRows();
    showGrid();
    if (blnDirty) DMTGlobal::gRefresh.dirtiedDissipation();
    blnDirty = false;
    setEditMode(false);
    // A test that no longer has more than 3 readings has no fit: its earlier
    // Tflex, Ch and Kh are cleared with it.
    test->calculate();
    // The graph options chosen for the test stay; the automatic ones follow
    // the readings saved.
    test->followReadingsDissOptions();
    picDissGraph->setEnabled(test->N() > 0);
    if (test->N() > 0)
        drawGraph();
    else
        clearGraph();
    showResults();
}

void frmDissipation::cmdRollback_Click() {
    showCurrentTest();
    blnDirty = false;
    setEditMode(false);
}

void frmDissipation::cmdClearGrid_Click() {
    grid_.clearCells();
    showGrid();
    txtGrid->clear();
    hideCellEditor();
    blnDirty = true;
}

bool frmDissipation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtGrid) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                txtGrid_Enter();
                return true;
            }
            if (key == Qt::Key_Tab) return true;
        } else if (event->type() == QEvent::FocusOut) {
            // Text typed since the last Enter does not reach the cell.
            hideCellEditor();
        }
        return false;
    }
    // Key presses anywhere in the window reach the acquisition first (the
    // start key); the control with the focus still gets them.
    if (event->type() == QEvent::KeyPress && isVisible()) {
        // A key a child leaves comes again to its parent: it counts once, at
        // the widget that has the focus.
        auto* w = qobject_cast<QWidget*>(watched);
        QWidget* focus = QApplication::focusWidget();
        if (w && (w == this || isAncestorOf(w)) && (w == focus || (!focus && w == this))) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            const int code = key->key() == Qt::Key_Escape ? 27 : (text.isEmpty() ? 0 : text.at(0).unicode());
            if (code != 0) acq_->keyPress(code);
        }
    }
    return QWidget::eventFilter(watched, event);
}
