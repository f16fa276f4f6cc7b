#pragma once
// Small window services every window uses: the busy pointer, the minimum size
// of the main window, placing one window relative to another, text boxes,
// check boxes and grids.
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <vector>

class QLineEdit;
class QAbstractButton;
class QTableWidget;

namespace DMTGlobal {
// Busy pointer on the window and, when it is one of the main window's child
// windows, on the main window too; then lets waiting events run.
void hourglassOn(QWidget* window);
// The normal pointer again, by the same rule.
void hourglassOff(QWidget* window);

// False when the main window is minimised. Otherwise true when its outer size
// is at least 800 x 600 pixels; a smaller main window is first set to 800 x 600.
// Windows lay themselves out in their resize handling only when it is true.
bool ensureMainWindowSize();
void setMainWindow800x600();

// Runs `layout` on every change of the window's size, whether the window is
// shown or not, and once more each time it is shown, so that its layout never
// depends on the order in which the platform sends show, resize and maximise.
// While the window is visible the main window is first kept at its minimum
// size (ensureMainWindowSize). A change of size during the layout runs it again
// once it is done, never inside itself.
void layOutOnResizeAndShow(QWidget* window, std::function<void()> layout);

// The size a window's layout asks for with the controls it shows and the
// texts and fonts they hold now; a wrapped text counts as high as its lines
// are at that width.
QSize sizeOfTexts(QWidget* window);

// Sizes a dialog before it is first shown, so that its window is made at its
// final size: a window made smaller and resized before it is shown can be
// given its first size back by the window system's late reports of it, and
// whether it is depends on when those reports are handled. Each of `states`
// puts the dialog's controls as one state it can show them in (its modes, its
// methods); the dialog takes the largest size any of them asks for, so it
// needs no other size when it goes from one to another. With no states, the
// controls as they are. The dialog is left in the last state.
void sizeForEveryState(QWidget* dialog, const std::vector<std::function<void()>>& states = {});

// Placement of one window relative to another, in the window's own coordinates.
void centerInContainer(QWidget* container, QWidget* window);    // horizontally inside
void centerOver(QWidget* window, const QWidget* ref);           // horizontally over ref
void placeBelow(QWidget* window, const QWidget* ref, int gap);  // under ref
void placeAtBottom(QWidget* window, const QWidget* container, int gap);

// Replaces every double quote by an apostrophe in the text boxes of the window
// whose names contain "txt": header texts are stored between double quotes.
void replaceQuotesInTextBoxes(QWidget* window);

// Grids: an empty grid is cleared and gives true; otherwise the selection is
// highlighted and the result is false.
bool resetGridSelection(QTableWidget* grid);
void clearGridRows(QTableWidget* grid);  // no data rows, no highlighted selection
void gridHighlightOn(QTableWidget* grid);
// Sets the column `width` pixels wide, or as wide as its heading or its widest
// cell needs in the grid's font when that is more: none of its texts is cut.
void fitGridColumn(QTableWidget* grid, int column, int width);
}  // namespace DMTGlobal

namespace Global {
// Lets the user interface process the events waiting so far.
void doEvents();

// Selects the whole text of an input field (when it gets the focus).
void selectAllText(QLineEdit* box);
// The same, then gives it the focus.
void selectAllAndFocus(QLineEdit* box);
void setCheckBox(QAbstractButton* box, bool flag);
// A text box in use is enabled on white; one not in use is disabled on grey
// (RGB 200, 200, 200).
void setBoxInUse(QLineEdit* box, bool inUse);
void hideControls(std::initializer_list<QWidget*> controls);
void showControls(std::initializer_list<QWidget*> controls);
// A press of Escape. It belongs to the dialog the control sits in, whose
// Cancel it is: a control that takes no keys, or filters what is typed into
// it, lets it through.
bool isEscapePress(const QEvent* event);
}  // namespace Global
