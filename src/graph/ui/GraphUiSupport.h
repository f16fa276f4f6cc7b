#pragma once
// Small pieces the graph windows and dialogs share: named controls, lengths
// of the layouts in twips, text boxes that select their text when entered and
// apply it when left or on Enter, and lists that take no typing.
#include <QString>
#include <functional>
#include <string>

class QLineEdit;
class QRect;
class QScrollArea;
class QWidget;

namespace graphui {
template <class W>
W* named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// Pixels of a length in twips on the widget's screen.
int px(const QWidget* w, int twips);

// The text of a box as the program reads it.
std::string text(const QLineEdit* box);
void setText(QLineEdit* box, const std::string& text);

// The box selects its whole text when it gets the focus.
void selectOnFocus(QLineEdit* box);
// `apply` runs when the user leaves the box for another control of the window
// or presses Enter in it; never while it already runs.
void applyOnLeave(QLineEdit* box, std::function<void()> apply);
// Every key pressed in the list is discarded, Escape excepted: only a choice
// from it counts.
void ignoreTyping(QWidget* list);

// Sets a control's place and size in twips within its container.
void placeTwips(QWidget* w, int left, int top, int width, int height);

// The viewport of a scrolling list of rows (frmCC), its vertical scroll bar
// (VScroll1) shown only when the rows do not fit, moving 10 pixels a step.
// Rows go into the returned area's widget, placed in twips; the list ends
// `bottomMargin` twips below the lowest row.
QScrollArea* rowViewport(QWidget* container);
void fitRows(QScrollArea* viewport, int bottomMargin);
}  // namespace graphui
