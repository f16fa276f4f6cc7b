#pragma once
// The DMT editor's grid as its tests read and click it.
#include <QRect>
#include <QString>
#include <QTableWidget>
#include <QTest>

namespace editorgrid {
// What a cell shows; empty where the row has no item there.
inline QString cellText(const QTableWidget* grid, int row, int col) {
    const QTableWidgetItem* item = grid->item(row, col);
    return item ? item->text() : QString();
}
// A click in the middle of a cell, as a user's.
inline void clickCell(QTableWidget* grid, int row, int col) {
    const QRect r = grid->visualItemRect(grid->item(row, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
}
}  // namespace editorgrid
