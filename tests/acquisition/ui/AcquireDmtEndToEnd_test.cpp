// One depth of a sounding recorded end to end: the simulator program serves a
// unit whose blade is pushed, inflated past A and B and vented, on a
// pseudo-terminal; the program identifies it over the serial port, the DMT
// acquisition window is brought up from the toolbar and its own loop records
// the depth into the vertical's DMT file.
#include <QElapsedTimer>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>

#include "acquisition/DmtAcquisition.h"
#include "acquisition/HardwareIdentity.h"
#include "acquisition/SerialLink.h"
#include "acquisition/UnitAvailability.h"
#include "acquisition/ui/frmAcquireDMT.h"
#include "app/ui/SubsystemSetup.h"
#include "base/AppSettings.h"
#include "base/PressureText.h"
#include "base/Strings.h"
#include "platform/SerialPortTransport.h"
#include "site/ui/SiteUiTest.h"
#include "support/ScaledClock.h"
#include "support/SimulatedUnitLink.h"
#include "support/SimulatorProgram.h"

namespace {
// The simulated unit's time runs this many times faster than the wall clock,
// and so does the link's: its waits and the reading machine's durations. The
// program waits a second of that time for the unit to answer or send on: a
// faster unit shortens that wait below what the simulator program keeps to on
// a loaded machine.
constexpr int kTimeScale = 1;

class AcquireDmtEndToEnd : public SiteUiTest {
protected:
    void SetUp() override {
        SiteUiTest::SetUp();
        DMTGlobal::gPressureUnit = 0;
        DMTGlobal::gAcquireDmtInUse = false;
        ASSERT_TRUE(simulator.launch({"--sounding", "1", "--time-scale", QString::number(kTimeScale)}));
        linkToSimulatedUnit(port, simulator.devicePath());
        zelkCOMM::gClock = &clock;

        openNewSite("Quay");
        vertical = addVertical("S1");
        ASSERT_TRUE(Global::setCurrentVertical(1));
        main = loadMainWindow();
        startup::connectSubsystems();
        main->show();
        startup::gAcquireDmtWindow.create = [] { return new frmAcquireDMT; };
        main->Toolbar_ShowButton(startup::kViewAcquireDmt);
    }
    void TearDown() override {
        zelkCOMM::gAbortRequested = true;
        resetFrame();
        zelkCOMM::initSerialLink(nullptr);
        port.close();
        simulator.end();
        SiteUiTest::TearDown();
    }

    SimulatorProgram simulator;
    Platform::SerialPortTransport port;
    ScaledClock clock{kTimeScale};
    std::shared_ptr<cls_VERTICAL> vertical;
    frmMain* main = nullptr;
};
}  // namespace

TEST_F(AcquireDmtEndToEnd, ADepthOfTheSoundingReachesTheDmtFile) {
    ASSERT_TRUE(DMTGlobal::gDmtAcquisitionAvailable);
    action("tlbButton2")->trigger();
    auto* w = qobject_cast<frmAcquireDMT*>(startup::gAcquireDmtWindow.loaded());
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());

    // The window's own start timer runs the loop; this one ends it once the
    // depth is stored and the next one proposed, or after three minutes: the
    // simulator program keeps the unit's own time, and a loaded machine (or
    // the thread build) takes a minute over a depth.
    bool recorded = false;
    QElapsedTimer wall;
    wall.start();
    QTimer watcher;
    watcher.setInterval(20);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        recorded = vertical->DmtTEST->N() >= 1 && w->acquisition().stateAcquisition == 0;
        if (recorded || wall.elapsed() > 180000) zelkCOMM::gAbortRequested = true;
    });
    watcher.start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return zelkCOMM::gAbortRequested && !w->acquisition().isLoopRunning(); }, 240000));
    watcher.stop();
    ASSERT_TRUE(recorded);

    auto* grid = child<QTableWidget>(w, "MFGDataDMT");
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(2, 0)->text(), "0.20");
    EXPECT_EQ(grid->item(2, 1)->text(), "2.00");
    EXPECT_EQ(grid->item(2, 2)->text(), "3.20");
    EXPECT_EQ(child<QLineEdit>(w, "txt_Z")->text(), "0.40");
    cls_DmtTEST stored;
    stored.setDatPath(vertical->DMTFileFolder);
    ASSERT_EQ(stored.loadFile(), 0);
    ASSERT_EQ(stored.N(), 1);
    EXPECT_FLOAT_EQ(stored.getZi(0), 0.2f);
    EXPECT_EQ(stored.getAi(0), 200);
    EXPECT_EQ(stored.getBi(0), 320);
}

// The operator presses Reset again and again while the gauge samples the
// unit over the port. Each Reset stops the stream and starts it again, and
// the loop's start empties the buffers a moment after the start command was
// written: that command must still reach the unit, every time, and sampling
// goes on without a word of a lost signal.
TEST_F(AcquireDmtEndToEnd, EveryResetWhileTheGaugeSamplesStartsTheStreamAgain) {
    ASSERT_TRUE(DMTGlobal::gDmtAcquisitionAvailable);
    action("tlbButton2")->trigger();
    auto* w = qobject_cast<frmAcquireDMT*>(startup::gAcquireDmtWindow.loaded());
    ASSERT_NE(w, nullptr);
    auto* reset = child<QPushButton>(w, "cmdResetAcquisition");

    // Clicked from inside the running loop, as a click arrives there, once
    // the loop has read a few samples since the last one.
    constexpr int kResets = 10;
    int resets = 0;
    // A unit found still sending when the Reset looks again after its stop
    // (the simulator program slow to take the stop on a loaded machine) is
    // told busy, and the operator tries again; anything else he is told ends
    // the run.
    const auto toldMoreThanBusy = [this] {
        return std::any_of(prompter.shown.begin(), prompter.shown.end(),
                           [](const PromptRecord& r) { return r.text != Strings::getString(105); });
    };
    QElapsedTimer wall;
    wall.start();
    QTimer presser;
    presser.setInterval(20);
    QObject::connect(&presser, &QTimer::timeout, [&] {
        const bool sampling = w->acquisition().isLoopRunning() && digitalGuage::gSamplesInHistory >= 5;
        if (sampling && resets == kResets) zelkCOMM::gAbortRequested = true;
        if (sampling && resets < kResets) {
            ++resets;
            digitalGuage::gSamplesInHistory = 0;
            reset->click();
        }
        if (wall.elapsed() > 180000 || toldMoreThanBusy()) zelkCOMM::gAbortRequested = true;
    });
    presser.start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return zelkCOMM::gAbortRequested && !w->acquisition().isLoopRunning(); }, 240000));
    presser.stop();
    EXPECT_EQ(resets, kResets);
    EXPECT_FALSE(toldMoreThanBusy()) << ::testing::PrintToString(prompter.shown);
}
