#pragma once
// Where the work windows of the program plug into the main window.
//
// Each toolbar button (1 to 13) brings up one work window. The windows of the
// current vertical's set (DMT acquisition, dissipation, the two seismic
// acquisition and the two elaboration windows, the report composer) are put
// into their slots by the vertical selection; the single windows (DMT data,
// inclination, notes, graphs, tables) register their factory once. A slot keeps
// its factory when its window is unloaded, so the window is created again the
// next time it is shown. The main window's commands that open dialogs of other
// subsystems, and what it needs to know of the open site, are reached through
// FrameLinks: a command whose link is empty stays disabled.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Global {
// The toolbar button whose window is shown: -1 after the main window loads,
// otherwise 1 to 13.
extern int16_t gActiveView;
}  // namespace Global

namespace startup {
// Toolbar buttons, numbered as Global::gActiveView counts them.
enum View : int16_t {
    kViewSiteEditor = 1,
    kViewAcquireDmt = 2,
    kViewDmtData = 3,
    kViewDissipation = 4,
    kViewSeismicAcq = 5,
    kViewPseudoAcq = 6,
    kViewInclination = 7,
    kViewNotes = 8,
    kViewSeismicElab = 9,
    kViewPseudoElab = 10,
    kViewGraphs = 11,
    kViewTables = 12,
    kViewReportSections = 13,
};
inline constexpr int16_t kViewCount = 13;

// A work window that may wait for something of its own (a strike for its
// blow): told as its slot unloads it, while it is still whole, so that it ends
// that wait before it goes.
class UnloadingAware {
public:
    virtual void unloading() = 0;

protected:
    ~UnloadingAware() = default;
};

// One work window: created by `create` on first use, unloaded (destroyed) when
// the program says so, created again when next shown. A window that is
// UnloadingAware is told first.
class WindowSlot {
public:
    std::function<QWidget*()> create;
    // The window, created when it is missing and a factory is set; null without one.
    QWidget* get();
    // The window when it exists, without creating it.
    QWidget* loaded() const { return window_; }
    bool isAvailable() const { return window_ || create; }
    // Destroys the window (the factory stays).
    void unload();
    // Forgets window and factory (a new vertical's set replaces the old one).
    void clear();

private:
    QPointer<QWidget> window_;
};

// The window set of the current vertical.
extern WindowSlot gAcquireDmtWindow;
extern WindowSlot gDissipationWindow;
extern WindowSlot gSeismicAcqWindow;
extern WindowSlot gPseudoAcqWindow;
extern WindowSlot gSeismicElabWindow;
extern WindowSlot gPseudoElabWindow;
extern WindowSlot gReportSectionsWindow;
// The single windows, one object each for the whole run.
extern WindowSlot gDmtWindow;
extern WindowSlot gInclinationWindow;
extern WindowSlot gNotesWindow;
extern WindowSlot gGraphsWindow;
extern WindowSlot gTablesWindow;

// The slot of a toolbar button's window; null for the site editor (a modal
// dialog reached through FrameLinks::siteEditor) and numbers outside 2 to 13.
WindowSlot* slotOfView(int view);

// The current vertical as the toolbar sees it.
struct VerticalKinds {
    bool isDMTActive = false;
    bool isVsActive = false;
    bool isVpActive = false;
    bool isDissActive = false;
    bool isInclActive = false;
    std::string vTestname;
};

struct FrameLinks {
    // The open site: whether one is open and active, its name, the current
    // vertical (none when no vertical is current), and closing it (the site not
    // active, no current vertical).
    std::function<bool()> siteActive;
    std::function<std::string()> siteName;
    std::function<std::optional<VerticalKinds>()> currentVertical;
    std::function<void()> closeSite;

    // Modal dialogs of other subsystems. siteDialog takes the mode: 10 open,
    // 20 create, 30 erase; importExport 1 import a site, 2 export the open site.
    std::function<void(int mode)> siteDialog;
    std::function<void()> siteEditor;
    std::function<void(int settings)> importExport;
    std::function<void()> options;
    std::function<void()> uniPath;
    std::function<void()> exportToExcel;
    std::function<void()> exportFilteredSeismograms;
    // The field-log chooser, shown modally by the DMT data editor.
    std::function<void()> fieldLogChooser;
    // The catalogue of the open site's DMT tests, written from the site editor.
    std::function<void()> testCatalogue;

    // The acquisition unit: ready for DMT work (identified on demand), the DMT
    // acquisition window in use, the DMT data editor in edit mode, and stopping
    // the serial exchange when a live window is left.
    std::function<bool()> checkUnitReadyForDmt;
    std::function<bool()> acquireDmtInUse;
    std::function<bool()> dmtEditMode;
    std::function<void()> stopExchange;
};
FrameLinks& links();

// Asks the work windows that may hold unsaved edits (the DMT data editor, a
// strike of the seismic acquisition windows) whether they may go; false when
// the user chose to stay. Selecting another
// vertical, closing the site and ending the program ask it first.
bool workWindowsMayUnload();

}  // namespace startup
