// The program as it starts for the user, the sample site open and its vertical
// "SDMT 1" selected, against the simulated unit: while a sampling loop (DMT
// readings, calibration, dissipation) waits for a byte, the operator ends the
// program, closes the main window or selects another vertical. The loop ends
// before the link it reads is let go, nothing is told of a lost signal, and
// nothing reads a port that is gone.
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTimer>
#include <QWindow>

#include "acquisition/DissAcquisition.h"
#include "acquisition/DmtAcquisition.h"
#include "acquisition/HardwareIdentity.h"
#include "acquisition/LiveGauge.h"
#include "acquisition/SerialLink.h"
#include "acquisition/WindowHooks.h"
#include "acquisition/ui/frmAcquireDMT.h"
#include "app/ui/UiTestSupport.h"
#include "base/AppSettings.h"
#include "base/FileSystem.h"
#include "base/PressureText.h"
#include "dissipation/CurrentDissTest.h"
#include "dissipation/ui/frmDissipation.h"
#include "site/CurrentVertical.h"
#include "site/cls_SITE.h"
#include "site/ui/SiteWindows.h"
#include "support/InProcessUnit.h"

namespace {
enum class Loop { Dmt, Calibration, Dissipation };
enum class Ending { FileExit, CloseMainWindow, AnotherVertical };

const char* nameOf(Loop l) {
    switch (l) {
        case Loop::Dmt:
            return "DMT readings";
        case Loop::Calibration:
            return "calibration";
        case Loop::Dissipation:
            return "dissipation";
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
    }
    return "";
}

class LoopsOnTheWayOut : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        savedAllowed_ = FS::gAllowedRoots;
        DMTGlobal::gPressureUnit = 0;
        DMTGlobal::gCurrentDissTest.reset();
        DMTGlobal::gDissipationTab = 1;
        main = startOnSampleSite();
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(linkToInProcessUnit(sim, onPump));
        selectVerticalInSiteWindow(1);
        ASSERT_TRUE(Global::gCurrentVertical);
        ASSERT_EQ(Global::gCurrentVertical->vTestname, "SDMT 1");
        // The end of the program, as the shut-down asks for it.
        ends = 0;
        releasedUnderALoop = false;
        linkAtEnd = &sim;
        dmt = nullptr;
        diss = nullptr;
        DMTGlobal::gWindowHooks.endProgram = [this] {
            ++ends;
            releasedUnderALoop = releasedUnderALoop || zelkCOMM::isLinkHeld() || loopRunning();
            linkAtEnd = zelkCOMM::gComm;
        };
        main->show();
        sim.unit.playScript(probesim::PressureScript().holdAt(0, 0.2f).hold(600));
    }
    void TearDown() override {
        onPump = nullptr;
        zelkCOMM::gAbortRequested = true;
        resetFrame();
        zelkCOMM::initSerialLink(nullptr);
        DMTGlobal::gWindowHooks = {};
        DMTGlobal::gDmtAcquisitionAvailable = false;
        DMTGlobal::gCurrentDissTest.reset();
        DMTGlobal::gDissipationTab = 1;
        startup::windowSetMakers() = {};
        Global::clearCurrentVertical();
        startup::gCurrentSite = std::make_shared<cls_SITE>();
        FS::gAllowedRoots = savedAllowed_;
        UiTest::TearDown();
    }

    bool loopRunning() const {
        if (dmt) return dmt->acquisition().isLoopRunning();
        if (diss) return diss->acquisition()->isLoopRunning();
        return false;
    }

    // Brings up the loop's window; its loop starts from `start`, inside which
    // the loop runs until it ends.
    std::function<void()> prepare(Loop loop) {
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
        }
    }

    probesim::SimulatedLink sim;
    std::function<void()> onPump;
    frmMain* main = nullptr;
    QPointer<frmAcquireDMT> dmt;
    QPointer<frmDissipation> diss;
    int ends = 0;
    bool releasedUnderALoop = false;
    SerialTransport* linkAtEnd = &sim;

private:
    std::vector<std::filesystem::path> savedAllowed_;
};
}  // namespace

TEST_F(LoopsOnTheWayOut, ALoopWaitingForAByteEndsBeforeItsLinkIsLetGo) {
    for (const Loop loop : {Loop::Dmt, Loop::Calibration, Loop::Dissipation}) {
        for (const Ending ending : {Ending::FileExit, Ending::CloseMainWindow, Ending::AnotherVertical}) {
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
            bool ended = false, linkGoneUnderTheLoop = false;
            const double begin = sim.elapsed();
            onPump = [&] {
                if (!started || !loopRunning()) return;
                if (ended) {
                    linkGoneUnderTheLoop = linkGoneUnderTheLoop || !zelkCOMM::gComm;
                    // Should the loop not end by itself, it ends here.
                    if (sim.elapsed() - begin > 20) zelkCOMM::gAbortRequested = true;
                    return;
                }
                if (++waits < 20) return;
                ended = true;
                end(ending);
            };
            started = true;
            start();
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            onPump = nullptr;

            EXPECT_TRUE(ended);
            EXPECT_FALSE(loopRunning());
            EXPECT_FALSE(zelkCOMM::isLinkHeld());
            EXPECT_FALSE(linkGoneUnderTheLoop);
            // Ended at once, not after waiting out a time-out.
            EXPECT_LT(sim.elapsed() - begin, 10.0);
            for (size_t i = toldBefore; i < prompter.shown.size(); ++i)
                ADD_FAILURE() << "told: " << prompter.shown[i].text;
            if (ending == Ending::AnotherVertical) {
                EXPECT_EQ(ends, 0);
                EXPECT_EQ(Global::gCurrentVertical->vTestname, "DMT 2");
                EXPECT_TRUE(zelkCOMM::hasLink());
            } else {
                // The port went once the loop had ended, and the program ended then.
                EXPECT_EQ(ends, 1);
                EXPECT_FALSE(releasedUnderALoop);
                EXPECT_EQ(linkAtEnd, nullptr);
                EXPECT_FALSE(zelkCOMM::hasLink());
                EXPECT_FALSE(main->isVisible());
            }
        }
    }
}
