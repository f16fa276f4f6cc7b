// The toolbar of the main window: which buttons a vertical calls for, and the
// protocol by which a click switches work windows, in which the window being
// left may keep the focus. Popup commands reach the active work window by name.
#include <QAction>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>
#include <optional>

#include "acquisition/HardwareIdentity.h"
#include "acquisition/UnitUse.h"
#include "acquisition/WindowHooks.h"
#include "app/ui/frmMain.h"
#include "base/ui/Captions.h"
#include "base/ui/StatusText.h"
#include "base/ui/WindowHelpers.h"
#include "base/ui/WindowSlots.h"
#include "site/ui/SiteWindows.h"

using ui::caption;

int16_t frmMain::buttonCaptionEntry(int button) {
    static constexpr int16_t entries[14] = {0,    1701, 1702, 1703, 1713, 1704, 1705,
                                            1706, 1712, 1707, 1708, 1709, 1710, 1711};
    return button >= 1 && button <= startup::kViewCount ? entries[button] : 0;
}

void frmMain::Toolbar_sincButtons() {
    const auto& l = startup::links();
    const auto vertical = l.currentVertical ? l.currentVertical() : std::nullopt;
    if (!vertical) return;
    if (l.siteActive && l.siteActive()) Toolbar_ShowButton(startup::kViewSiteEditor);
    if (vertical->isDMTActive && l.checkUnitReadyForDmt && l.checkUnitReadyForDmt()) {
        Toolbar_ShowButton(startup::kViewAcquireDmt);
    }
    if (vertical->isDMTActive) Toolbar_ShowButton(startup::kViewDmtData);
    if (vertical->isDissActive) Toolbar_ShowButton(startup::kViewDissipation);
    if (vertical->isVsActive) {
        Toolbar_ShowButton(startup::kViewSeismicAcq);
        Toolbar_ShowButton(startup::kViewSeismicElab);
    }
    if (vertical->isVpActive) {
        Toolbar_ShowButton(startup::kViewPseudoAcq);
        Toolbar_ShowButton(startup::kViewPseudoElab);
    }
    if (vertical->isInclActive) Toolbar_ShowButton(startup::kViewInclination);
    Toolbar_ShowButton(startup::kViewNotes);
    if (vertical->isDMTActive || vertical->isVsActive || vertical->isVpActive || vertical->isDissActive) {
        Toolbar_ShowButton(startup::kViewGraphs);
        Toolbar_ShowButton(startup::kViewTables);
        Toolbar_ShowButton(startup::kViewReportSections);
    }
}

void frmMain::Toolbar_HideAllButtons() {
    for (int i = 1; i <= startup::kViewCount; ++i) {
        buttons_[i]->setText(QString());
        buttons_[i]->setEnabled(false);
        buttons_[i]->setVisible(false);
    }
}

void frmMain::Toolbar_ShowButton(int index) {
    if (index < 1 || index > startup::kViewCount) return;
    QAction* b = buttons_[index];
    b->setText(caption(buttonCaptionEntry(index)).trimmed());
    // A button whose window is not part of the program yet is shown disabled.
    const startup::WindowSlot* slot = startup::slotOfView(index);
    const bool available = index == startup::kViewSiteEditor ? static_cast<bool>(startup::links().siteEditor)
                                                             : slot && slot->isAvailable();
    b->setEnabled(available);
    b->setVisible(true);
    b->setChecked(false);
    Toolbar_ShowToolbar();
}

void frmMain::showAcquireDmtButton() {
    const auto vertical =
        startup::links().currentVertical ? startup::links().currentVertical() : std::nullopt;
    if (!DMTGlobal::gDmtAcquisitionAvailable || !vertical || !vertical->isDMTActive) return;
    // The vertical was selected before the unit was known: its window set has
    // no acquisition window yet, and the button would show out of use.
    startup::WindowSlot& slot = startup::gAcquireDmtWindow;
    if (!slot.isAvailable()) slot.create = startup::windowSetMakers().acquireDmt;
    slot.get();
    QAction* button = buttons_[startup::kViewAcquireDmt];
    if (!button->isVisible() || !button->isEnabled()) Toolbar_ShowButton(startup::kViewAcquireDmt);
}

void frmMain::Toolbar_ShowToolbar() { toolbar_->setVisible(true); }
void frmMain::Toolbar_HideToolbar() { toolbar_->setVisible(false); }

void frmMain::markActiveButton() {
    if (Global::gActiveView == 0) return;
    for (int i = 1; i <= startup::kViewCount; ++i) buttons_[i]->setChecked(i == Global::gActiveView);
}

namespace {
bool callBool(QWidget* w, const char* method, bool fallback) {
    bool result = fallback;
    if (w && !QMetaObject::invokeMethod(w, method, Qt::DirectConnection, Q_RETURN_ARG(bool, result)))
        return fallback;
    return result;
}

// The windows that talk to the unit while they are shown.
bool isAcquisitionView(int view) {
    return view == startup::kViewAcquireDmt || view == startup::kViewDissipation ||
           view == startup::kViewSeismicAcq || view == startup::kViewPseudoAcq ||
           view == startup::kViewInclination;
}
}  // namespace

void frmMain::toolbarClick(int b) {
    // The button of an acquisition window in front only brings it to the
    // front as it is: taking a live window down and activating it again would
    // start its acquisition over the one running, which then reads the
    // replies meant for the new one. Any other window goes through the whole
    // switch, the DMT editor's question included.
    if (b == Global::gActiveView && isAcquisitionView(b)) {
        const startup::WindowSlot* slot = startup::slotOfView(b);
        QWidget* shown = slot ? slot->loaded() : nullptr;
        if (shown && shown->isVisible()) {
            showWorkWindow(shown);
            markActiveButton();
            return;
        }
    }
    // The DMT acquisition and dissipation windows start their exchange with
    // the unit as they come up: not while a strike has the unit.
    const bool startsExchange = b == startup::kViewAcquireDmt || b == startup::kViewDissipation;
    if (startsExchange && !UnitUse::mayStart()) {
        markActiveButton();
        return;
    }
    Global::doEvents();
    const auto& l = startup::links();
    // The DMT data editor is asked at every click, whatever window is shown.
    const bool dmtMayBeLeft = callBool(startup::gDmtWindow.loaded(), "checkDirtyBit", true);
    if (!dmtMayBeLeft && l.dmtEditMode && l.dmtEditMode()) {
        Global::gActiveView = startup::kViewDmtData;
    } else {
        if (l.acquireDmtInUse && l.acquireDmtInUse()) {
            if (!callBool(startup::gAcquireDmtWindow.loaded(), "checkDirtyBit", true)) {
                markActiveButton();
                return;
            }
        } else if (Global::gActiveView == startup::kViewPseudoElab) {
            QWidget* pseudo = startup::gPseudoElabWindow.loaded();
            if (callBool(pseudo, "isDirtiedVp", false)) {
                int answer = 0;
                QMetaObject::invokeMethod(pseudo, "codeSaveChanges", Qt::DirectConnection,
                                          Q_RETURN_ARG(int, answer));
                if (answer == 2) {
                    markActiveButton();
                    return;
                }
            }
        }
        const bool acquiring =
            Global::gActiveView == startup::kViewSeismicAcq || Global::gActiveView == startup::kViewPseudoAcq;
        if (acquiring && b != Global::gActiveView) {
            const startup::WindowSlot* slot = startup::slotOfView(Global::gActiveView);
            if (!callBool(slot->loaded(), "checkUnsavedStrike", true)) {
                markActiveButton();
                return;
            }
        }
        leaveLiveView(b);
        hideActiveView();
        Global::gActiveView = static_cast<int16_t>(b);
    }
    markActiveButton();
    bringUpActiveView();
}

void frmMain::leaveLiveView(int newView) {
    const auto& l = startup::links();
    if (Global::gActiveView == startup::kViewAcquireDmt && newView != startup::kViewAcquireDmt) {
        if (l.stopExchange) l.stopExchange();
        startup::gAcquireDmtWindow.unload();
    } else if (Global::gActiveView == startup::kViewDissipation && newView != startup::kViewDissipation) {
        if (l.stopExchange) l.stopExchange();
        startup::gDissipationWindow.unload();
    }
    Global::doEvents();
}

void frmMain::hideActiveView() {
    startup::WindowSlot* slot = startup::slotOfView(Global::gActiveView);
    QWidget* w = slot ? slot->loaded() : nullptr;
    if (!w) return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        sub->hide();
    else
        w->hide();
}

void frmMain::showWorkWindow(QWidget* window) {
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!sub) {
        sub = mdi_->addSubWindow(window);
        sub->installEventFilter(this);
        // The size the window takes back when the user restores it from
        // maximised: three quarters of the frame, at its top left corner.
        const QSize frame = mdi_->viewport()->size();
        sub->setGeometry(QRect(QPoint(0, 0), frame * 3 / 4).intersected(QRect(QPoint(0, 0), frame)));
    }
    sub->showMaximized();
    window->show();
    mdi_->setActiveSubWindow(sub);
    window->setFocus();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // The live window closed in front stops the unit's stream and its loop as
    // when the toolbar leaves it; the frame then unloads it.
    if (event->type() == QEvent::Close) {
        auto* sub = qobject_cast<QMdiSubWindow*>(watched);
        const startup::WindowSlot* slot = startup::slotOfView(Global::gActiveView);
        if (sub && slot && slot->loaded() && sub->widget() == slot->loaded()) leaveLiveView(0);
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::bringUpActiveView() {
    const int view = Global::gActiveView;
    if (view == startup::kViewSiteEditor) {
        if (!startup::links().siteEditor) return;
        startup::links().siteEditor();
        if (!(startup::links().siteActive && startup::links().siteActive())) {
            DMTGlobal::unloadTestWindows();
            Toolbar_HideAllButtons();
            Toolbar_HideToolbar();
            enableSiteMenus(false);
            DMTGlobal::updateStatusSiteText();
        }
        return;
    }
    startup::WindowSlot* slot = startup::slotOfView(view);
    QWidget* w = slot ? slot->get() : nullptr;
    if (!w) return;
    if (view == startup::kViewAcquireDmt || view == startup::kViewDissipation) {
        QMetaObject::invokeMethod(w, "attiva", Qt::DirectConnection);
        Global::doEvents();
    }
    showWorkWindow(w);
}

QMenu* frmMain::popupMenu(const QString& name) const { return findChild<QMenu*>(name); }

QWidget* frmMain::activeChildWindow() const {
    QMdiSubWindow* sub = mdi_->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

void frmMain::callOnActiveChild(const char* method) {
    if (QWidget* w = activeChildWindow()) QMetaObject::invokeMethod(w, method, Qt::DirectConnection);
}

void frmMain::callOnActiveChild(const char* method, bool argument) {
    if (QWidget* w = activeChildWindow()) {
        QMetaObject::invokeMethod(w, method, Qt::DirectConnection, Q_ARG(bool, argument));
    }
}
