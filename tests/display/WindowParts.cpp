// The main parts of the work windows, checked each time the real-display
// tests check one of these windows: the parts are shown, hold what they are
// for, and take the room the window gives them.
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "display/WindowChecks.h"
#include "canvas/ui/TracePicture.h"

namespace {
template <class T = QWidget>
T* part(QWidget* window, const char* name) {
    T* w = window->findChild<T*>(name);
    EXPECT_TRUE(w && w->isVisible()) << name << " is not shown";
    return w && w->isVisible() ? w : nullptr;
}

// The part reaches within `margin` pixels of the window's right and bottom edges.
void expectReachesTheEdges(QWidget* window, const QWidget* w, int margin) {
    const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    EXPECT_GE(r.right(), window->width() - margin) << w->objectName().toStdString();
    EXPECT_GE(r.bottom(), window->height() - margin) << w->objectName().toStdString();
}

// A drawn picture that takes the room the window gives it.
void expectDrawnPicture(QWidget* window, const char* name, int margin) {
    auto* picture = part<TracePicture>(window, name);
    if (!picture) return;
    EXPECT_FALSE(picture->isBlank()) << name << " shows nothing";
    expectReachesTheEdges(window, picture, margin);
}

const display::AddWindowCheck tables("frmTabular", [](QWidget* w) {
    display::checkNothingCutOff(w);
    auto* list = part<QComboBox>(w, "cmb_Tabular");
    if (list) {
        EXPECT_GT(list->count(), 0);
    }
    part(w, "cmdShowZabs");
    auto* grid = part<QTableWidget>(w, "Grid");
    if (!grid) return;
    EXPECT_GT(grid->rowCount(), 0);
    expectReachesTheEdges(w, grid, 80);
    // Every shown column is as wide as its texts.
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (grid->isColumnHidden(c)) continue;
        const QAbstractItemView* view = grid;
        EXPECT_GE(grid->columnWidth(c), view->sizeHintForColumn(c)) << "column " << c;
        EXPECT_GE(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c)) << "column " << c;
    }
});

const display::AddWindowCheck graphs("frmGrafici", [](QWidget* w) {
    display::checkNothingCutOff(w);
    part(w, "fraVertical");
    part(w, "fraHorizontal");
    expectDrawnPicture(w, "picDMTGraph", 40);
});

const display::AddWindowCheck report("frmReportSections", [](QWidget* w) {
    display::checkNothingCutOff(w);
    part(w, "tbsReport");
    part(w, "cmdCreateWord");
    expectDrawnPicture(w, "picReport", 80);
});
}  // namespace
