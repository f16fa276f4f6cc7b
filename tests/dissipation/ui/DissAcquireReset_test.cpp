// The Reset of the dissipation window's acquisition tab, against the simulated
// unit in the test's own process: pressed again while the first one still
// restarts the gauge.
#include <QTabBar>
#include <QTimer>

#include "DissWindowTest.h"
#include "acquisition/LiveGauge.h"
#include "support/InProcessUnit.h"

namespace {
class DissAcquireReset : public DissWindow {
protected:
    void SetUp() override {
        DissWindow::SetUp();
        ASSERT_TRUE(linkToInProcessUnit(sim, onPump));
        sim.unit.playScript(probesim::PressureScript().holdAt(0, 0.1f).hold(600));
    }
    void TearDown() override {
        onPump = nullptr;
        zelkCOMM::gAbortRequested = true;
        resetFrame();
        zelkCOMM::initSerialLink(nullptr);
        DMTGlobal::gDmtAcquisitionAvailable = false;
        DissWindow::TearDown();
    }

    // A new test at 4.6 m on the acquisition tab; the start the tab arms is
    // held back until the test lets the loop run.
    frmDissipation* acquisitionTab() {
        frmDissipation* w = bringUp();
        prompter.inputs.push_back("4.6");
        click(w, "cmdNew");
        click(w, "cmdRollback");
        child<QTabBar>(w, "tbsDissip")->setCurrentIndex(1);
        w->findChild<QTimer*>("tmrStartAcquisition")->stop();
        return w;
    }
    // The tab's start comes due and the loop samples, with `operatorHand`
    // run on every wait, until it returns true or 20 s of the unit's time
    // have passed.
    void sample(frmDissipation* w, const std::function<bool()>& operatorHand) {
        const double begin = sim.elapsed();
        onPump = [&] {
            if (operatorHand() || sim.elapsed() - begin > 20) zelkCOMM::gAbortRequested = true;
        };
        auto* timer = w->findChild<QTimer*>("tmrStartAcquisition");
        timer->setInterval(0);
        timer->start();
        QApplication::processEvents();
        onPump = nullptr;
    }
    // Ten samples read by a running loop since the count was last cleared.
    bool sampling(frmDissipation* w) const {
        return w->acquisition()->isLoopRunning() && digitalGuage::gSamplesInHistory >= 10;
    }

    probesim::SimulatedLink sim;
    std::function<void()> onPump;
};
}  // namespace

// The operator presses Reset while the gauge samples, and presses it again
// while the first is still restarting the gauge. The second takes over from
// the first: sampling goes on with nothing told.
TEST_F(DissAcquireReset, ASecondResetWhileTheFirstRestartsTheGaugeTakesOverWithoutAnAlarm) {
    frmDissipation* w = acquisitionTab();
    ASSERT_NE(w, nullptr);
    for (const double gap : {0.3, 0.5, 0.7}) {
        SCOPED_TRACE(gap);
        prompter.shown.clear();
        const double begin = sim.elapsed();
        double firstAt = -1;
        bool second = false, resumed = false;
        sample(w, [&] {
            if (firstAt < 0 && sim.elapsed() - begin > 1) {
                firstAt = sim.elapsed();
                digitalGuage::gSamplesInHistory = 0;
                click(w, "cmdResetAcquisition");
            } else if (firstAt >= 0 && !second && sim.elapsed() - firstAt >= gap) {
                second = true;
                digitalGuage::gSamplesInHistory = 0;
                click(w, "cmdResetAcquisition");
            }
            resumed = resumed || (second && sampling(w));
            return resumed;
        });
        EXPECT_TRUE(second);
        EXPECT_TRUE(resumed);
        for (const auto& r : prompter.shown) ADD_FAILURE() << "told: " << r.text;
    }
}

