#pragma once
// The main window's placement across runs: kept under the program's title,
// section "Settings", as the position of its frame and the size of its inside,
// in twips. It is put back fitted to the screen: the whole window, title bar
// to status bar, on the screen's available area.
class QWidget;

namespace mainplacement {
// Applies the stored placement (the defaults when none is stored), moved and
// shrunk as little as needed to lie on the available area of the screen it
// falls on; once the window manager has put its frame around the shown
// window, the frame is fitted the same way.
void restore(QWidget* window);
// Stores the window's placement; nothing while it is minimised (a maximised
// window stores its maximised size).
void save(const QWidget* window);
}  // namespace mainplacement
