// The main parts of the work windows, checked each time the real-display
// tests check one of these windows: the parts are shown, hold what they are
// for, and take the room the window gives them.
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "display/WindowChecks.h"
#include "canvas/ui/TracePicture.h"
#include "support/Waits.h"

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

// Two controls of one row share their vertical centre (a pixel apart at most,
// from the rounding of their twips).
void expectOnOneRow(QWidget* window, const QWidget* a, const QWidget* b) {
    const int centreA = a->mapTo(window, QPoint(0, 0)).y() * 2 + a->height();
    const int centreB = b->mapTo(window, QPoint(0, 0)).y() * 2 + b->height();
    EXPECT_LE(std::abs(centreA - centreB), 2)
        << a->objectName().toStdString() << " and " << b->objectName().toStdString() << " are not on one row";
}

// Every shown column of the list is as wide as its heading and as its widest
// cell on screen: no text of it is cut.
void expectColumnsShowTheirTexts(QTableWidget* grid, const std::string& name) {
    const QAbstractItemView* view = grid;
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (grid->isColumnHidden(c)) continue;
        const QTableWidgetItem* heading = grid->horizontalHeaderItem(c);
        const std::string column =
            name + " column " + std::to_string(c) + " \"" +
            (heading ? heading->text().replace('\n', ' ').toStdString() : std::string()) + "\"";
        EXPECT_GE(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c)) << column << ": its heading";
        EXPECT_GE(grid->columnWidth(c), view->sizeHintForColumn(c)) << column << ": its cells";
    }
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
    expectColumnsShowTheirTexts(grid, "Grid");
});

// The true-interval acquisition window: the results row shows every column
// whole, without a scroll bar, and each receiver's level bar is captioned.
const display::AddWindowCheck trueInterval("frmASISM", [](QWidget* w) {
    auto* grid = part<QTableWidget>(w, "Grid");
    if (grid) {
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
        expectColumnsShowTheirTexts(grid, "Grid");
        int right = 0;
        for (int c = 0; c < grid->columnCount(); ++c)
            right = std::max(right, grid->columnViewportPosition(c) + grid->columnWidth(c));
        EXPECT_LE(right, grid->viewport()->width()) << "the columns end beyond the grid";
    }
    for (const char* name : {"lblG1", "lblG2"}) {
        auto* caption = part<QLabel>(w, name);
        if (caption) {
            EXPECT_FALSE(caption->text().isEmpty()) << name;
            EXPECT_GE(caption->width(), caption->minimumSizeHint().width()) << name;
        }
    }
});

// A page of the window's tab bar, looked at once it is up: the part that
// shows it is on the screen (with the lists it must fill filled) and the
// window's parts have settled at their sizes, as a list measures its columns
// on the rows its viewport shows.
void showPage(QWidget* window, QTabBar* pages, int page, const char* shownBy,
              std::initializer_list<const char*> lists = {}) {
    pages->setCurrentIndex(page);
    const auto up = [&] {
        const auto* shown = window->findChild<QWidget*>(shownBy);
        if (!shown || !shown->isVisible()) return false;
        for (const char* name : lists) {
            const auto* list = window->findChild<QTableWidget*>(name);
            if (!list || !list->item(0, 0) || list->item(0, 0)->text().isEmpty()) return false;
        }
        return true;
    };
    EXPECT_TRUE(waitUntil(up)) << "page " << page << " of " << window->objectName().toStdString()
                               << " did not come up";
    display::settle(window);
}

// The pseudo-interval acquisition window: on each receiver's page every
// heading and every cell of the depth and trace lists shows whole.
const display::AddWindowCheck pseudoAcquisition("frmAPSISM", [](QWidget* w) {
    auto* pages = part<QTabBar>(w, "TbsPseudoSism");
    if (!pages) return;
    for (const int receiver : {1, 2}) {
        SCOPED_TRACE("receiver " + std::to_string(receiver));
        // The sample vertical has strikes on both receivers: the lists are filled.
        showPage(w, pages, receiver, "frameSelectTraces", {"GridZ", "GridTraces"});
        for (const char* name : {"GridZ", "GridTraces"}) {
            auto* grid = part<QTableWidget>(w, name);
            if (!grid) continue;
            EXPECT_GT(grid->rowCount(), 0) << name;
            EXPECT_TRUE(grid->item(0, 0) && !grid->item(0, 0)->text().isEmpty()) << name << " shows no strike";
            expectColumnsShowTheirTexts(grid, name);
        }
    }
    showPage(w, pages, 0, "fraAcquirePseudo");
});

// The inclination window: the list of readings shows every text whole (the
// sample log has an afternoon reading, its hour of two digits) without a
// scroll bar across it.
const display::AddWindowCheck inclination("frmInclination", [](QWidget* w) {
    auto* grid = part<QTableWidget>(w, "Grid");
    if (!grid) return;
    EXPECT_GT(grid->rowCount(), 2);
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    expectColumnsShowTheirTexts(grid, "Grid");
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

// The DMT data editor: every text whole, the grid's columns spanning the grid
// (the soil description takes what the others leave), and the modified mark
// on the row of the Save button.
const display::AddWindowCheck dmtData("frmDmt", [](QWidget* w) {
    display::checkNothingCutOff(w);
    auto* grid = part<QTableWidget>(w, "Grid");
    auto* buttons = part(w, "fraBottomRight");
    if (grid && buttons) {
        // The grid takes the window's height and its width up to the frame of buttons.
        EXPECT_GE(grid->geometry().right(), buttons->x() - 12);
        EXPECT_GE(grid->geometry().bottom(), w->height() - 80);
        int last = -1;
        for (int c = 0; c < grid->columnCount(); ++c)
            if (!grid->isColumnHidden(c)) last = c;
        ASSERT_GE(last, 0);
        const int right = grid->columnViewportPosition(last) + grid->columnWidth(last);
        EXPECT_GE(right, grid->viewport()->width() - 1)
            << "the columns end at " << right << " of a grid " << grid->viewport()->width() << " wide";
    }
    auto* save = part<QPushButton>(w, "cmdButtons_0");
    auto* mark = part(w, "lbl_Modified");
    if (save && mark) expectOnOneRow(w, save, mark);
});

// The pseudo-interval window: every text whole (the commands as wide as their
// captions), the commands on one row, and the velocity table as wide as the
// settings frame under it.
const display::AddWindowCheck pseudoInterval("frmPseudoInterval", [](QWidget* w) {
    display::checkNothingCutOff(w);
    auto* apply = part<QPushButton>(w, "cmdEval");
    auto* save = part<QPushButton>(w, "cmdSave");
    auto* cancel = part<QPushButton>(w, "cmdCancel");
    if (apply && save && cancel) {
        expectOnOneRow(w, apply, save);
        expectOnOneRow(w, apply, cancel);
    }
    auto* table = part(w, "gridDelay");
    auto* options = part(w, "fraOptions");
    if (table && options) {
        EXPECT_EQ(table->x(), options->x());
        EXPECT_EQ(table->width(), options->width());
    }
});
