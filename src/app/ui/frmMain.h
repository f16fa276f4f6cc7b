#pragma once
// The main window: a multiple-document frame whose toolbar brings up the work
// windows of the current vertical, with the menus of the program, the popup
// menus the work windows open, and a status bar. Its placement is kept under
// the program's title, section "Settings", across runs.
#include <QMainWindow>

#include "base/ui/MainFrame.h"

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;
class QTimer;
class SiteStatusPanel;

class frmMain : public QMainWindow, public MainFrame {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;
    QWidget* frameWidget() override { return this; }

    // Placement, captions, hidden toolbar, status text: the window's load step.
    void loadWindow();

    // With a current vertical, shows the toolbar buttons its test kinds call for
    // (hides none); nothing without a current vertical.
    Q_INVOKABLE void Toolbar_sincButtons() override;
    Q_INVOKABLE void Toolbar_HideAllButtons() override;
    Q_INVOKABLE void Toolbar_ShowButton(int index) override;
    Q_INVOKABLE void Toolbar_ShowToolbar();
    // With DMT acquisition available and a current vertical: the DMT acquisition
    // window of the set is created when missing, and its button shown when the
    // vertical has a DMT test.
    void showAcquireDmtButton() override;
    Q_INVOKABLE void Toolbar_HideToolbar();
    // Every caption that is a language entry.
    Q_INVOKABLE void loadStrings();
    // Runs the File > Open command, as a way into the program for inspection;
    // nothing in the program calls it.
    Q_INVOKABLE void startDebug();

    // Enables or disables together the menus that need an open site.
    void enableSiteMenus(bool enabled);
    // Panel 1 of the status bar.
    void setStatusText(const QString& text, const QString& kept) override;

    // The toolbar click: switches to the window of button b, unless the window
    // being left keeps the focus.
    void toolbarClick(int b);

    // A popup menu by its name (mnuPicture, mnuGSE_Edit...), for the work
    // windows that open it at the mouse.
    QMenu* popupMenu(const QString& name) const override;
    QMdiArea* mdiArea() const override { return mdi_; }
    // The work window that is active in the frame (the one that opened a popup).
    QWidget* activeChildWindow() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    // A work window the user closes in the frame is left first, as by the
    // toolbar.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The language entry of a toolbar button's caption.
    static int16_t buttonCaptionEntry(int button);
    void buildMenus();
    void buildPopupMenus();
    void buildToolbar();
    void buildStatusBar();
    QAction* addCommand(QMenu* menu, const char* name, void (frmMain::*slot)());
    void enableAvailableCommands();

    void markActiveButton();
    void leaveLiveView(int newView);
    void hideActiveView();
    void bringUpActiveView();
    void showWorkWindow(QWidget* window);
    bool confirmCloseSite();
    void closeSite();
    void afterSiteEditorClosed(bool fileNew);
    // Calls a method of the active work window by name.
    void callOnActiveChild(const char* method);
    void callOnActiveChild(const char* method, bool argument);

    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void openSiteDialog(int mode);
    void mnuErase_Click();
    void mnuFileClose_Click();
    void mnuFileImport_Click();
    void mnuFileExport_Click();
    void mnuViewStatusBar_Click();
    void mnuViewOptions_Click();
    void mnuCreateUNI_Click();
    void mnuExportToExcel_Click();
    void mnuExportFilteredSeismograms_Click();
    void openHelpDocument(const char* relativePath);
    void mnuWebUpdate_Click();
    void mnuHelpAbout_Click();

    QMdiArea* mdi_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QAction* buttons_[14] = {};
    SiteStatusPanel* sitePanel_ = nullptr;  // panel 1
    QLabel* statusPanels_[3] = {};
    QTimer* clock_ = nullptr;
};
