// The tables window: the tables a vertical offers, the column of absolute
// levels across table changes, the table popup menu, the copy to the
// clipboard, and the rebuild after a change of the data.
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include "ExportUiTest.h"
#include "acquisition/WindowHooks.h"
#include "export/ui/frmTabular.h"

class TablesWindow : public ExportUiTest {
protected:
    // The tables window of the current vertical, brought up from the main
    // window's toolbar as the user does.
    frmTabular* bringUp() {
        frmMain* main = loadMainWindow();
        main->show();
        main->Toolbar_sincButtons();
        QAction* button = action("tlbButton12");
        EXPECT_TRUE(button->isVisible() && button->isEnabled());
        button->trigger();
        settle();
        auto* w = qobject_cast<frmTabular*>(startup::gTablesWindow.loaded());
        EXPECT_NE(w, nullptr);
        return w;
    }
    static QComboBox* combo(QWidget* w) { return child<QComboBox>(w, "cmb_Tabular"); }
    static QTableWidget* grid(QWidget* w) { return child<QTableWidget>(w, "Grid"); }
    static QStringList entries(QWidget* w) {
        QStringList texts;
        for (int i = 0; i < combo(w)->count(); ++i) texts << combo(w)->itemText(i);
        return texts;
    }
    static QList<int> types(QWidget* w) {
        QList<int> t;
        for (int i = 0; i < combo(w)->count(); ++i) t << combo(w)->itemData(i).toInt();
        return t;
    }
    static void choose(QWidget* w, const QString& text) {
        const int i = combo(w)->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        combo(w)->setCurrentIndex(i);
        settle();
    }
    static QString header(QWidget* w, int column) {
        auto* item = grid(w)->horizontalHeaderItem(column);
        return item ? item->text() : QString();
    }
    static QString clipboardAfterCopy() {
        QApplication::clipboard()->setText("before");
        action("mnuTabularCopy")->trigger();
        return QApplication::clipboard()->text();
    }
};

TEST_F(TablesWindow, TheTablesOfTheVerticalAreOfferedInOrderAndTheFirstIsShown) {
    openSite(1);
    frmTabular* w = bringUp();
    EXPECT_EQ(w->windowTitle(), ui::caption(2224));
    EXPECT_TRUE(w->parentWidget()->isMaximized());
    EXPECT_EQ(entries(w), (QStringList{"DMT", "Vs & DMT", "Vs", "Vp " + ui::caption(5200), "Vp " + ui::caption(5201)}));
    EXPECT_EQ(types(w), (QList<int>{0, 1, 2, 6, 7}));
    EXPECT_EQ(combo(w)->currentIndex(), 0);
    // 21 readings from 1.0 to 5.0 m.
    EXPECT_EQ(grid(w)->columnCount(), 21);
    EXPECT_EQ(grid(w)->rowCount(), 21);
    EXPECT_EQ(grid(w)->item(0, 0)->text(), "1.0");
    EXPECT_EQ(grid(w)->item(20, 0)->text(), "5.0");
    EXPECT_EQ(header(w, 0), "Z\n[m]");
    EXPECT_EQ(header(w, 8), "Gamma\n[kN/m^3]");
    EXPECT_TRUE(grid(w)->isColumnHidden(1));
    EXPECT_FALSE(grid(w)->isColumnHidden(4));  // the test has C readings
    EXPECT_TRUE(child<QWidget>(w, "fraTabular")->isVisible());
    EXPECT_TRUE(child<QPushButton>(w, "cmdShowZabs")->isVisible());

    choose(w, "Vp " + ui::caption(5200));
    EXPECT_EQ(grid(w)->columnCount(), 4);
    EXPECT_EQ(grid(w)->item(0, 0)->text(), "1 ");
    EXPECT_EQ(grid(w)->item(0, 1)->text(), "1.250");
    EXPECT_FALSE(grid(w)->item(0, 0)->flags() & Qt::ItemIsSelectable);
    EXPECT_FALSE(child<QPushButton>(w, "cmdShowZabs")->isVisible());
}

TEST_F(TablesWindow, AVerticalWithoutTableDataOffersNone) {
    // The toolbar offers no tables for a vertical without tests; the window,
    // shown all the same, stays empty.
    openSite(3);
    frmTabular w;
    w.show();
    settle();
    EXPECT_TRUE(entries(&w).isEmpty());
    EXPECT_EQ(grid(&w)->columnCount(), 0);
}

TEST_F(TablesWindow, AShearWaveTestWithoutGoodStrikesOffersVsAloneWithItsHeader) {
    openSite(4);
    frmTabular* w = bringUp();
    EXPECT_EQ(types(w), QList<int>{2});
    EXPECT_EQ(grid(w)->columnCount(), 7);
    EXPECT_EQ(grid(w)->rowCount(), 0);
}

TEST_F(TablesWindow, TheLevelColumnStaysShownAcrossTableChanges) {
    openSite(1);
    frmTabular* w = bringUp();
    auto* button = child<QPushButton>(w, "cmdShowZabs");
    EXPECT_EQ(button->text(), ui::caption(193) + ' ' + ui::caption(119));
    click(w, "cmdShowZabs");
    EXPECT_FALSE(grid(w)->isColumnHidden(1));
    EXPECT_EQ(header(w, 1), ui::caption(119) + "\n[m]");
    EXPECT_GE(grid(w)->columnWidth(1), grid(w)->columnWidth(0));
    // The DMT table takes the level of the top from the test (0 m in its
    // file), the Vs tables from the vertical (2.5 m); first depths 1.0 m.
    EXPECT_EQ(grid(w)->item(0, 1)->text(), "-1.0");
    EXPECT_EQ(button->text(), ui::caption(194) + ' ' + ui::caption(119));

    choose(w, "Vs");
    EXPECT_FALSE(grid(w)->isColumnHidden(1));
    EXPECT_EQ(grid(w)->item(0, 1)->text(), "1.5");
    choose(w, "Vp " + ui::caption(5201));
    EXPECT_FALSE(button->isVisible());
    choose(w, "Vs & DMT");
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(grid(w)->isColumnHidden(1));

    click(w, "cmdShowZabs");
    EXPECT_TRUE(grid(w)->isColumnHidden(1));
    EXPECT_EQ(header(w, 1), "\n");
}

// The list, the button and the grid's frame are laid out over the whole window
// the first time it shows, and again when it comes back after the main window
// changed size while it was hidden.
TEST_F(TablesWindow, TheGridFillsTheWindowWhenItShowsAndAfterAResizeBehindIt) {
    openSite(1);
    frmTabular* w = bringUp();
    auto expectLaidOut = [&](const char* when) {
        SCOPED_TRACE(when);
        const QRect frame = child<QWidget>(w, "fraTabular")->geometry();
        EXPECT_GE(frame.right(), w->width() - 60) << frame.right() << " of " << w->width();
        EXPECT_GE(frame.bottom(), w->height() - 80) << frame.bottom() << " of " << w->height();
        EXPECT_GE(grid(w)->height(), frame.height() - 80);
        EXPECT_GE(grid(w)->width(), frame.width() - 40);
        EXPECT_GE(combo(w)->width(), combo(w)->minimumSizeHint().width());
        EXPECT_LT(combo(w)->geometry().bottom(), frame.top());
        EXPECT_TRUE(child<QPushButton>(w, "cmdShowZabs")->isVisible());
    };
    expectLaidOut("first shown");

    w->parentWidget()->hide();
    frmMain* main = startup::mainForm();
    main->resize(main->width() + 300, main->height() + 200);
    settle();
    action("tlbButton12")->trigger();
    settle();
    ASSERT_TRUE(w->isVisible());
    expectLaidOut("shown again after a resize behind it");
}

// A font larger than the one the widths were designed for: every shown column,
// the level column too, is as wide as its cells need, none cut to "10...".
TEST_F(TablesWindow, EveryShownColumnIsAsWideAsItsTexts) {
    openSite(1);
    frmTabular* w = bringUp();
    QFont large = grid(w)->font();
    large.setPointSizeF(large.pointSizeF() * 3);
    grid(w)->setFont(large);
    click(w, "cmdShowZabs");
    for (const QString& table : entries(w)) {
        choose(w, table);
        for (int c = 0; c < grid(w)->columnCount(); ++c) {
            if (grid(w)->isColumnHidden(c)) continue;
            const QAbstractItemView* cells = grid(w);
            EXPECT_GE(grid(w)->columnWidth(c), cells->sizeHintForColumn(c))
                << table.toStdString() << " column " << c << " " << header(w, c).toStdString();
        }
    }
}

TEST_F(TablesWindow, ARightClickInTheGridOpensTheTableMenu) {
    openSite(1);
    frmTabular* w = bringUp();
    QMenu* menu = startup::mainForm()->popupMenu("mnuTabular");
    ASSERT_NE(menu, nullptr);
    QWidget* cells = grid(w)->viewport();
    QTest::mouseClick(cells, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(cells, Qt::MiddleButton, {}, QPoint(10, 10));
    EXPECT_FALSE(menu->isVisible());
    QTest::mouseRelease(cells, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
}

TEST_F(TablesWindow, TheMenuCopiesTheSelectedBlockAsTabSeparatedText) {
    openSite(1);
    frmTabular* w = bringUp();
    // Right after a table is built nothing is selected: an empty text.
    EXPECT_EQ(clipboardAfterCopy(), "");

    // Depth, hidden level and A of two rows: the hidden column is left out.
    grid(w)->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 2), true);
    EXPECT_EQ(clipboardAfterCopy(), "1.0\t150\r\n1.2\t170");
    grid(w)->clearSelection();
    grid(w)->setRangeSelected(QTableWidgetSelectionRange(1, 0, 1, 0), true);
    EXPECT_EQ(clipboardAfterCopy(), "1.2");

    // The soil description column ends the row.
    grid(w)->clearSelection();
    grid(w)->setRangeSelected(QTableWidgetSelectionRange(0, 19, 0, 20), true);
    const QString copied = clipboardAfterCopy();
    EXPECT_EQ(copied.count('\t'), 1);
    EXPECT_EQ(copied.section('\t', 1), grid(w)->item(0, 20)->text());

    // A block that takes in the number column of a receiver table starts after it.
    choose(w, "Vp " + ui::caption(5200));
    grid(w)->setRangeSelected(QTableWidgetSelectionRange(0, 1, 1, 2), true);
    EXPECT_EQ(clipboardAfterCopy(), "1.250\t2.250\r\n2.250\t3.250");
}

TEST_F(TablesWindow, TheWindowRebuildsWhenItIsBroughtUpAfterAChange) {
    cls_SITE& site = openSite(1);
    frmTabular* w = bringUp();
    choose(w, "Vs");
    auto test = site.VERTICALS.item(1)->DmtTEST;
    ASSERT_TRUE(test->setAi(0, 160));

    // No change reported: brought up again, the window keeps its table.
    w->parentWidget()->hide();
    w->parentWidget()->show();
    settle();
    EXPECT_EQ(combo(w)->currentText(), "Vs");

    // A change of the DMT data: back to the first table, with the new reading.
    DMTGlobal::gRefresh.dirtiedDMT();
    w->parentWidget()->hide();
    w->parentWidget()->show();
    settle();
    EXPECT_EQ(combo(w)->currentText(), "DMT");
    EXPECT_EQ(grid(w)->item(0, 2)->text(), "160");
}

TEST_F(TablesWindow, ANewVerticalUnloadsTheWindow) {
    openSite(1);
    QPointer<frmTabular> w = bringUp();
    DMTGlobal::unloadTestWindows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    openSite(2);
    action("tlbButton12")->trigger();
    settle();
    auto* again = qobject_cast<frmTabular*>(startup::gTablesWindow.loaded());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(types(again), QList<int>{0});
    EXPECT_TRUE(grid(again)->isColumnHidden(4));  // no C readings
}
