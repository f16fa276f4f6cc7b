#include "base/ui/WindowSlots.h"

#include <QMdiSubWindow>
#include <utility>

namespace Global {
int16_t gActiveView = -1;
}  // namespace Global

namespace startup {
WindowSlot gAcquireDmtWindow;
WindowSlot gDissipationWindow;
WindowSlot gSeismicAcqWindow;
WindowSlot gPseudoAcqWindow;
WindowSlot gSeismicElabWindow;
WindowSlot gPseudoElabWindow;
WindowSlot gReportSectionsWindow;
WindowSlot gDmtWindow;
WindowSlot gInclinationWindow;
WindowSlot gNotesWindow;
WindowSlot gGraphsWindow;
WindowSlot gTablesWindow;

QWidget* WindowSlot::get() {
    if (!window_ && create) window_ = create();
    return window_;
}

void WindowSlot::unload() {
    if (!window_) return;
    QWidget* w = window_;
    window_ = nullptr;
    // A window that may wait for something of its own (a strike for its
    // blow) ends that wait first: the window itself goes only later.
    if (auto* aware = dynamic_cast<UnloadingAware*>(w)) aware->unloading();
    // A window shown in the main window sits in its frame of the MDI area: the
    // frame goes with it. Deleted later, since the window may be the one whose
    // event is being handled.
    QWidget* host = qobject_cast<QMdiSubWindow*>(w->parentWidget()) ? w->parentWidget() : w;
    host->hide();
    host->deleteLater();
}

void WindowSlot::clear() {
    unload();
    create = nullptr;
}

WindowSlot* slotOfView(int view) {
    switch (view) {
        case kViewAcquireDmt:
            return &gAcquireDmtWindow;
        case kViewDmtData:
            return &gDmtWindow;
        case kViewDissipation:
            return &gDissipationWindow;
        case kViewSeismicAcq:
            return &gSeismicAcqWindow;
        case kViewPseudoAcq:
            return &gPseudoAcqWindow;
        case kViewInclination:
            return &gInclinationWindow;
        case kViewNotes:
            return &gNotesWindow;
        case kViewSeismicElab:
            return &gSeismicElabWindow;
        case kViewPseudoElab:
            return &gPseudoElabWindow;
        case kViewGraphs:
            return &gGraphsWindow;
        case kViewTables:
            return &gTablesWindow;
        case kViewReportSections:
            return &gReportSectionsWindow;
        default:
            return nullptr;
    }
}

FrameLinks& links() {
    static FrameLinks l;
    return l;
}

bool workWindowsMayUnload() {
    QWidget* dmt = gDmtWindow.loaded();
    bool mayGo = true;
    if (dmt) QMetaObject::invokeMethod(dmt, "checkDirtyBit", Qt::DirectConnection, Q_RETURN_ARG(bool, mayGo));
    // A seismic acquisition window may hold a strike that was never saved.
    for (WindowSlot* slot : {&gSeismicAcqWindow, &gPseudoAcqWindow}) {
        QWidget* w = slot->loaded();
        if (mayGo && w)
            QMetaObject::invokeMethod(w, "mayUnloadStrike", Qt::DirectConnection, Q_RETURN_ARG(bool, mayGo));
    }
    return mayGo;
}
}  // namespace startup
