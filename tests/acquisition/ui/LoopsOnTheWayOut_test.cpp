// The program as it starts for the user, the sample site open and its vertical
// "SDMT 1" selected, against the simulated unit: while a sampling loop (DMT
// readings, calibration, dissipation, the live inclination) waits for a byte,
// a strike of a seismic acquisition window (true-interval, pseudo-interval)
// waits for its blow, or the inclination window's Acquire or zero checks the
// unit first, the operator ends the program, closes the main window, selects
// another vertical, closes the site or closes the window, and then ends the
// program.
// The wait ends before the window or the link it reads goes, the unit stops,
// nothing is told of a lost signal or a failed strike, nothing reads a port
// that is gone, and the program ends.
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTimer>
#include <QWindow>

#include "acquisition/DissAcquisition.h"
#include "acquisition/DmtAcquisition.h"
#include "acquisition/HardwareIdentity.h"
#include "acquisition/InclinometerDetection.h"
#include "acquisition/LiveGauge.h"
#include "acquisition/SerialLink.h"
#include "acquisition/WindowHooks.h"
#include "acquisition/seismic/ui/StrikeWindows.h"
#include "acquisition/ui/frmAcquireDMT.h"
#include "acquisition/ui/frmInclination.h"
#include "app/ui/UiTestSupport.h"
#include "base/AppSettings.h"
#include "base/FileSystem.h"
#include "base/PressureText.h"
#include "base/Strings.h"
#include "dissipation/CurrentDissTest.h"
#include "dissipation/ui/frmDissipation.h"
#include "site/CurrentVertical.h"
#include "site/cls_SITE.h"
#include "site/ui/SiteWindows.h"
#include "support/ProgramOnInProcessUnit.h"

namespace {
enum class Loop {
    Dmt,
    Calibration,
    Dissipation,
    TrueIntervalStrike,
    PseudoIntervalStrike,
    InclinationAcquire,
    LiveInclination,
    InclinometerZero
};
enum class Ending { FileExit, CloseMainWindow, AnotherVertical, CloseSite, CloseWindow };

const char* nameOf(Loop l) {
    switch (l) {
        case Loop::Dmt:
            return "DMT readings";
        case Loop::Calibration:
            return "calibration";
        case Loop::Dissipation:
            return "dissipation";
        case Loop::TrueIntervalStrike:
            return "true-interval strike";
        case Loop::PseudoIntervalStrike:
            return "pseudo-interval strike";
        case Loop::InclinationAcquire:
            return "inclination Acquire checking the unit";
        case Loop::LiveInclination:
            return "live inclination";
        case Loop::InclinometerZero:
            return "inclinometer zero stopping the unit";
    }
    return "";
}
const char* nameOf(Ending e) {
    switch (e) {
        case Ending::FileExit:
            return "File > Exit";
        case Ending::CloseMainWindow:
            return "the main window closed";
        case Ending::AnotherVertical:
            return "another vertical selected";
        case Ending::CloseSite:
            return "the site closed";
        case Ending::CloseWindow:
            return "the window closed";
    }
    return "";
}

bool isStrike(Loop l) { return l == Loop::TrueIntervalStrike || l == Loop::PseudoIntervalStrike; }
bool isInclination(Loop l) {
    return l == Loop::InclinationAcquire || l == Loop::LiveInclination || l == Loop::InclinometerZero;
}
// The program goes on after these, until File > Exit.
bool keepsTheProgram(Ending e) {
    return e == Ending::AnotherVertical || e == Ending::CloseSite || e == Ending::CloseWindow;
}

std::string closeSiteQuestion() {
    return Strings::getString(1722) + "\r\n\r\n" + Strings::getString(110) + " ?";
}

class LoopsOnTheWayOut : public ProgramOnInProcessUnit {
protected:
    void SetUp() override {
        DMTGlobal::gPressureUnit = 0;
        DMTGlobal::gCurrentDissTest.reset();
        DMTGlobal::gDissipationTab = 1;
        ProgramOnInProcessUnit::SetUp();
        if (HasFatalFailure()) return;
        // As the site is when opened from the File menu.
        main->enableSiteMenus(true);
        // The end of the program, as the shut-down asks for it.
        ends = 0;
        releasedUnderALoop = false;
        linkAtEnd = &sim;
        dmt = nullptr;
        diss = nullptr;
        incl = nullptr;
        strikeWindow = nullptr;
        DMTGlobal::gWindowHooks.endProgram = [this] {
            ++ends;
            releasedUnderALoop = releasedUnderALoop || zelkCOMM::isLinkHeld() || loopRunning();
            linkAtEnd = zelkCOMM::gComm;
        };
        main->show();
        // The unit as the operator finds it, whatever an earlier case left it doing.
        sim.unit.switchOff(sim.elapsed());
        sim.unit.playScript(probesim::PressureScript().holdAt(0, 0.2f).hold(600));
    }
    void TearDown() override {
        ProgramOnInProcessUnit::TearDown();
        DMTGlobal::gWindowHooks = {};
        DMTGlobal::gInclinometerSeen = false;
        DMTGlobal::gCurrentDissTest.reset();
        DMTGlobal::gDissipationTab = 1;
    }

    bool loopRunning() const {
        if (dmt) return dmt->acquisition().isLoopRunning();
        if (diss) return diss->acquisition()->isLoopRunning();
        if (incl) return incl->live().isReading();
        return false;
    }

    QWidget* activeWindow() const { return startup::slotOfView(Global::gActiveView)->loaded(); }

    // The loop reads its samples, or the strike waits for its blow; the
    // inclination window's buttons wait on the unit from their click on.
    bool waitingForTheUnit(Loop loop) const {
        if (loop == Loop::InclinationAcquire || loop == Loop::InclinometerZero) return true;
        return isStrike(loop) ? frmWorking::loaded() != nullptr : loopRunning();
    }

    // Brings up the loop's window; its loop (or strike) starts from `start`,
    // inside which it runs until it ends.
    std::function<void()> prepare(Loop loop) {
        if (isStrike(loop)) {
            const int view =
                loop == Loop::TrueIntervalStrike ? startup::kViewSeismicAcq : startup::kViewPseudoAcq;
            action(QString("tlbButton%1").arg(view).toLatin1())->trigger();
            strikeWindow = startup::slotOfView(view)->loaded();
            EXPECT_NE(strikeWindow, nullptr);
            if (!strikeWindow) return {};
            // The blow never comes: the strike waits until something ends it.
            return [this] { click(strikeWindow, "cmd_Acquire"); };
        }
        if (isInclination(loop)) {
            // The probe's inclinometer was found when the unit was identified.
            DMTGlobal::gInclinometerSeen = true;
            action("tlbButton7")->trigger();
            incl = qobject_cast<frmInclination*>(startup::gInclinationWindow.loaded());
            EXPECT_NE(incl, nullptr);
            if (!incl) return {};
            // Acquire checks first that the unit is not streaming; the zero
            // first stops a unit that streams.
            const char* button = loop == Loop::InclinometerZero ? "cmdChangeOffsets" : "cmdAcquire";
            return [this, button] { click(incl, button); };
        }
        if (loop == Loop::Dissipation) {
            action("tlbButton4")->trigger();
            diss = qobject_cast<frmDissipation*>(startup::gDissipationWindow.loaded());
            EXPECT_NE(diss, nullptr);
            if (!diss) return {};
            // A new test at 4.6 m, acquired from the second tab.
            prompter.inputs.push_back("4.6");
            click(diss, "cmdNew");
            click(diss, "cmdRollback");
            child<QTabBar>(diss, "tbsDissip")->setCurrentIndex(1);
            return [this] { fireStartTimer(diss); };
        }
        action("tlbButton2")->trigger();
        dmt = qobject_cast<frmAcquireDMT*>(startup::gAcquireDmtWindow.loaded());
        EXPECT_NE(dmt, nullptr);
        if (!dmt) return {};
        if (loop == Loop::Calibration) return [this] { click(dmt, "cmdPerformCalibration"); };
        return [this] { fireStartTimer(dmt); };
    }
    static void fireStartTimer(QWidget* w) {
        auto* timer = w->findChild<QTimer*>("tmrStartAcquisition");
        timer->stop();
        timer->setInterval(0);
        timer->start();
        QApplication::processEvents();
    }

    void end(Ending ending) {
        switch (ending) {
            case Ending::FileExit:
                action("mnuFileExit")->trigger();
                break;
            case Ending::CloseMainWindow:
                main->windowHandle()->close();
                break;
            case Ending::AnotherVertical:
                // The site editor from the toolbar, and "DMT 2" selected in it.
                whenModal([](QWidget* site) {
                    site->findChild<QListWidget*>("lst_Verticals")->setCurrentRow(0);
                    site->findChild<QPushButton*>("cmd_vSelect")->click();
                });
                action("tlbButton1")->trigger();
                break;
            case Ending::CloseSite:
                prompter.answers.push_back(Prompt::Yes);
                action("mnuFileClose")->trigger();
                break;
            case Ending::CloseWindow:
                // The close button of the window's frame.
                qobject_cast<QMdiSubWindow*>(activeWindow()->parentWidget())->close();
                break;
        }
    }

    QPointer<frmAcquireDMT> dmt;
    QPointer<frmDissipation> diss;
    QPointer<frmInclination> incl;
    QPointer<QWidget> strikeWindow;
    int ends = 0;
    bool releasedUnderALoop = false;
    SerialTransport* linkAtEnd = &sim;
};
}  // namespace

TEST_F(LoopsOnTheWayOut, AWaitForTheUnitEndsBeforeItsWindowOrItsLinkGoes) {
    const Loop loops[] = {Loop::Dmt, Loop::Calibration, Loop::Dissipation, Loop::TrueIntervalStrike,
                          Loop::PseudoIntervalStrike, Loop::InclinationAcquire, Loop::LiveInclination,
                          Loop::InclinometerZero};
    const Ending endings[] = {Ending::FileExit, Ending::CloseMainWindow, Ending::AnotherVertical,
                              Ending::CloseSite, Ending::CloseWindow};
    for (const Loop loop : loops) {
        for (const Ending ending : endings) {
            SCOPED_TRACE(testing::Message() << nameOf(loop) << ", " << nameOf(ending));
            if (loop != Loop::Dmt || ending != Ending::FileExit) {
                TearDown();
                SetUp();
            }
            // On a busy machine the start armed as the window comes up may come
            // due before the test starts its loop: with no operator to end it,
            // such a loop ends at once.
            bool started = false;
            onPump = [&] {
                if (!started && loopRunning()) zelkCOMM::gAbortRequested = true;
            };
            const std::function<void()> start = prepare(loop);
            ASSERT_TRUE(start);
            const size_t toldBefore = prompter.shown.size();
            int waits = 0;
            bool ended = false, linkGoneUnderTheLoop = false, endedByTheTest = false;
            int pumpsAfterTheEnd = 0;
            size_t commandsBeforeTheEnd = 0;
            const double begin = sim.elapsed();
            onPump = [&] {
                if (!started) return;
                if (ended) {
                    linkGoneUnderTheLoop =
                        linkGoneUnderTheLoop || (zelkCOMM::isLinkHeld() && !zelkCOMM::gComm);
                    // Should the wait not end by itself, it ends here (a wait
                    // without a time limit lets no time pass).
                    if (sim.elapsed() - begin > 20 || ++pumpsAfterTheEnd > 20000) {
                        endedByTheTest = true;
                        zelkCOMM::gAbortRequested = true;
                    }
                    return;
                }
                if (!waitingForTheUnit(loop) || ++waits < 20) return;
                ended = true;
                sim.waitUntilSent();
                commandsBeforeTheEnd = sim.unit.commands.size();
                // The operator's command comes as the windows' events do,
                // handled by the wait as it lets the windows run.
                QTimer::singleShot(0, main, [&] { end(ending); });
            };
            started = true;
            start();
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            onPump = nullptr;

            EXPECT_TRUE(ended);
            EXPECT_FALSE(endedByTheTest) << "the wait did not end by itself";
            EXPECT_FALSE(loopRunning());
            EXPECT_FALSE(zelkCOMM::isLinkHeld());
            EXPECT_FALSE(linkGoneUnderTheLoop);
            // Ended at once, not after waiting out a time-out.
            EXPECT_LT(sim.elapsed() - begin, 10.0);
            if (keepsTheProgram(ending)) {
                // The strike's wait window went with its window.
                EXPECT_EQ(frmWorking::loaded(), nullptr);
                EXPECT_EQ(ends, 0);
                if (ending == Ending::AnotherVertical) {
                    EXPECT_EQ(Global::gCurrentVertical->vTestname, "DMT 2");
                }
                if (ending == Ending::CloseSite) {
                    EXPECT_FALSE(Global::gCurrentVertical);
                }
                EXPECT_TRUE(zelkCOMM::hasLink());
                EXPECT_TRUE(main->isVisible());
                // Nothing is busy any more: the main window shows the normal pointer.
                EXPECT_NE(main->cursor().shape(), Qt::WaitCursor);
                sim.waitUntilSent();
                EXPECT_EQ(sim.unit.mode(), probesim::Mode::Idle);
                // A probe left armed for the blow answers nothing else until it is reset.
                if (isStrike(loop)) {
                    const auto names = sim.unit.commandNames();
                    EXPECT_NE(std::find(names.begin() + static_cast<std::ptrdiff_t>(commandsBeforeTheEnd),
                                        names.end(), "RES"),
                              names.end());
                }
                action("mnuFileExit")->trigger();
                QApplication::processEvents();
                QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            // The port went once the wait had ended, and the program ended then.
            EXPECT_EQ(ends, 1);
            EXPECT_FALSE(releasedUnderALoop);
            EXPECT_EQ(linkAtEnd, nullptr);
            EXPECT_FALSE(zelkCOMM::hasLink());
            EXPECT_FALSE(main->isVisible());
            // Nothing was told; closing the site asks first.
            size_t asked = 0;
            for (size_t i = toldBefore; i < prompter.shown.size(); ++i) {
                if (ending == Ending::CloseSite && prompter.shown[i].text == closeSiteQuestion() &&
                    asked++ == 0)
                    continue;
                ADD_FAILURE() << "told: " << prompter.shown[i].text;
            }
        }
    }
}
