#pragma once
// What the work windows of every subsystem ask of the main window: a parent for
// their dialogs, its toolbar and its status text. The main window registers
// itself here, so a subsystem's window never includes the main window's own
// header (the main window sits on top of every subsystem).
#include <QString>

class QMdiArea;
class QMenu;
class QWidget;

class MainFrame {
public:
    virtual ~MainFrame() = default;
    virtual QWidget* frameWidget() = 0;
    virtual void Toolbar_sincButtons() = 0;
    virtual void Toolbar_HideAllButtons() = 0;
    virtual void Toolbar_ShowButton(int index) = 0;
    virtual void showAcquireDmtButton() = 0;
    // The first panel of the status bar: `text`, then `kept`. When the panel
    // is too narrow for both, `text` gives way at its end and `kept` stays whole.
    virtual void setStatusText(const QString& text, const QString& kept) = 0;
    // A popup menu of the main window by its name (mnuPicture, mnuGSE_Edit...),
    // which a work window opens at the mouse; null for an unknown name.
    virtual QMenu* popupMenu(const QString& name) const = 0;
    // The frame that holds the work windows.
    virtual QMdiArea* mdiArea() const = 0;
};

namespace startup {
// The main window while it exists; null before it is created and after it is gone.
MainFrame* mainFrame();
// The main window as the parent of dialogs and the frame of the work windows; null without one.
QWidget* mainWindow();
// Called by the main window when it is created and destroyed.
void setMainFrame(MainFrame* frame);
}  // namespace startup
