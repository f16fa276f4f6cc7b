// The small window services: busy pointer, main window size, placement,
// quotes in text boxes, grids and text fields.
#include "base/ui/WindowHelpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableWidget>

#include "app/ui/UiTestSupport.h"

namespace {
// Both tests are needed. A widget without a pointer of its own reports its parent's through
// cursor(), so the shape alone could belong to another widget; WA_SetCursor is set just on the
// widget that was given one.
bool busy(const QWidget* w) {
    return w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::WaitCursor;
}

class WindowHelpersTest : public UiTest {};

TEST_F(WindowHelpersTest, BusyPointerOfAChildWindowAlsoCoversTheMainWindow) {
    frmMain* main = loadMainWindow();
    main->show();
    auto* child = new QWidget;
    main->mdiArea()->addSubWindow(child)->show();
    QWidget dialog;

    DMTGlobal::hourglassOn(child);
    EXPECT_TRUE(busy(child));
    EXPECT_TRUE(busy(main));
    DMTGlobal::hourglassOff(child);
    EXPECT_FALSE(busy(child));
    EXPECT_FALSE(busy(main));

    DMTGlobal::hourglassOn(&dialog);  // a window of its own: the main window keeps its pointer
    EXPECT_TRUE(busy(&dialog));
    EXPECT_FALSE(busy(main));
    DMTGlobal::hourglassOff(&dialog);
}

TEST_F(WindowHelpersTest, MainWindowIsKeptAtLeast800By600UnlessMinimised) {
    frmMain* main = loadMainWindow();
    main->show();
    main->resize(640, 480);
    EXPECT_TRUE(DMTGlobal::ensureMainWindowSize());
    EXPECT_GE(main->frameGeometry().width(), 800);
    EXPECT_GE(main->frameGeometry().height(), 600);

    // A window already above the minimum is left as it is: 900 by 700 must not be pulled back to
    // 800 by 600.
    main->resize(900, 700);
    EXPECT_TRUE(DMTGlobal::ensureMainWindowSize());
    EXPECT_EQ(main->size(), QSize(900, 700));

    // Minimised, the window is not grown: the call answers false and the 300 by 200 given here
    // stays.
    main->setWindowState(Qt::WindowMinimized);
    main->resize(300, 200);
    EXPECT_FALSE(DMTGlobal::ensureMainWindowSize());
    EXPECT_EQ(main->size(), QSize(300, 200));
}

TEST_F(WindowHelpersTest, PlacementRelativeToAnotherWindow) {
    QWidget container;
    container.resize(1000, 800);
    auto* ref = new QWidget(&container);
    ref->setGeometry(100, 50, 400, 200);
    auto* w = new QWidget(&container);
    w->setGeometry(0, 10, 200, 100);

    // Only x moves: (1000 - 200) / 2 = 400, while y keeps the 10 it had.
    DMTGlobal::centerInContainer(&container, w);
    EXPECT_EQ(w->pos(), QPoint(400, 10));
    // The centre of ref lies at x = 100 + 400 / 2 = 300; half the width of w to the left of it
    // gives 200. Again y is kept.
    DMTGlobal::centerOver(w, ref);
    EXPECT_EQ(w->pos(), QPoint(200, 10));
    // The lower edge of ref is at 50 + 200 = 250 and the gap of 5 makes 255. From here on x stays
    // at 200, as only y is set.
    DMTGlobal::placeBelow(w, ref, 5);
    EXPECT_EQ(w->pos(), QPoint(200, 255));
    // Measured from the bottom of the container: 800 - 100 - 20 = 680.
    DMTGlobal::placeAtBottom(w, &container, 20);
    EXPECT_EQ(w->pos(), QPoint(200, 680));
}

TEST_F(WindowHelpersTest, QuotesBecomeApostrophesOnlyInTextBoxes) {
    QWidget window;
    auto* name = new QLineEdit("the \"north\" quay", &window);
    name->setObjectName("txtTestName");
    auto* notes = new QPlainTextEdit("say \"hi\"", &window);
    notes->setObjectName("TXT_Notes");
    auto* other = new QLineEdit("\"kept\"", &window);
    // This is a QLineEdit like the first one, so it is the object name that leaves it out. The two
    // changed boxes show that the prefix counts in either case, and lblTxt that the letters
    // further on in a name do not.
    other->setObjectName("cmbFirm");
    auto* label = new QLabel("\"label\"", &window);
    label->setObjectName("lblTxt");

    DMTGlobal::replaceQuotesInTextBoxes(&window);
    EXPECT_EQ(name->text(), "the 'north' quay");
    EXPECT_EQ(notes->toPlainText(), "say 'hi'");
    EXPECT_EQ(other->text(), "\"kept\"");
    EXPECT_EQ(label->text(), "\"label\"");
}

TEST_F(WindowHelpersTest, GridSelectionFollowsWhetherTheGridHoldsRows) {
    QTableWidget grid(0, 3);
    grid.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // True stands for an empty grid, whose selection is switched off so that nothing can be picked
    // in it.
    EXPECT_TRUE(DMTGlobal::resetGridSelection(&grid));
    EXPECT_EQ(grid.selectionMode(), QAbstractItemView::NoSelection);

    grid.setRowCount(2);
    // With rows the answer turns to false and the mode to ExtendedSelection, so the NoSelection
    // left by the call before does not stick.
    EXPECT_FALSE(DMTGlobal::resetGridSelection(&grid));
    EXPECT_EQ(grid.selectionMode(), QAbstractItemView::ExtendedSelection);

    DMTGlobal::clearGridRows(&grid);
    EXPECT_EQ(grid.rowCount(), 0);
}

TEST_F(WindowHelpersTest, TextFieldsAndControls) {
    QWidget window;
    auto* box = new QLineEdit("12.5", &window);
    auto* check = new QCheckBox(&window);
    Global::selectAllText(box);
    EXPECT_EQ(box->selectedText(), "12.5");
    Global::setCheckBox(check, true);
    EXPECT_TRUE(check->isChecked());
    // isVisible() is true only if the parents are shown too. Without this line both checks after
    // hideControls would pass with nothing hidden, and the one after showControls would fail.
    window.show();
    Global::hideControls({box, check});
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(check->isVisible());
    Global::showControls({box});
    EXPECT_TRUE(box->isVisible());
}
// A work window of the frame, maximised, hidden while the frame changes size
// and shown again: its layout sees the size it is shown at, whatever the order
// of the events that got it there.
TEST_F(WindowHelpersTest, LayoutFollowsEveryChangeOfSizeShownOrHidden) {
    frmMain* main = loadMainWindow();
    main->resize(1000, 760);
    main->show();
    auto* window = new QWidget;
    std::vector<QSize> laidOut;
    DMTGlobal::layOutOnResizeAndShow(window, [&] { laidOut.push_back(window->size()); });
    QMdiSubWindow* sub = main->mdiArea()->addSubWindow(window);
    sub->showMaximized();
    QApplication::processEvents();
    ASSERT_FALSE(laidOut.empty());
    EXPECT_EQ(laidOut.back(), window->size());

    sub->hide();
    main->resize(1200, 900);
    QApplication::processEvents();
    // Drops the sizes seen so far, so that the checks below can be met only by a layout made since
    // the window was hidden.
    laidOut.clear();
    sub->showMaximized();
    QApplication::processEvents();
    ASSERT_FALSE(laidOut.empty()) << "shown again after a change of size while hidden";
    EXPECT_EQ(laidOut.back(), window->size());
    EXPECT_GT(window->width(), 1000 - 100);

    // A window never shown yet is laid out when it is shown, at its size then.
    laidOut.clear();
    QWidget alone;
    DMTGlobal::layOutOnResizeAndShow(&alone, [&] { laidOut.push_back(alone.size()); });
    // Qt holds back the resize event of a hidden widget until just before it is shown, so the
    // layout has to come out at 333 by 222 with no event loop run in between.
    alone.resize(333, 222);
    alone.show();
    ASSERT_FALSE(laidOut.empty());
    EXPECT_EQ(laidOut.back(), QSize(333, 222));
    // On a visible widget resize() delivers its event at once, so the new size is there on the
    // next line.
    alone.resize(444, 222);
    EXPECT_EQ(laidOut.back(), QSize(444, 222));
}
}  // namespace
