// A dissipation test recorded end to end: the simulator program serves a unit
// whose blade is held at depth (lift-offs on a doubling time scale, once the
// start key is pressed) on a pseudo-terminal; the program
// identifies it over the serial port, a new test is created in the
// dissipation window and acquired from its tab with a start key, and the
// readings reach the test file. Erasing the test while it is acquired ends the
// run, so no later reading writes its file again.
#include <QTabBar>
#include <QTimer>

#include "DissWindowTest.h"
#include "PressureScript.h"
#include "acquisition/SerialLink.h"
#include "acquisition/UnitAvailability.h"
#include "base/AppSettings.h"
#include "base/NumberText.h"
#include "base/PressureText.h"
#include "base/Strings.h"
#include "platform/SerialPortTransport.h"
#include "support/ScaledClock.h"
#include "support/SimulatedUnitLink.h"
#include "support/SimulatorProgram.h"

namespace {
// The simulated unit's time runs this many times faster than the machine's,
// and so do the link's clock and the window's. The program waits a second of
// that time for the unit to answer or send on: a faster unit shortens that
// wait below what the simulator program keeps to on a loaded machine (at seven
// times its cores it has been seen to take more than half a second).
constexpr int kTimeScale = 1;

// When the tab's loop starts: as the tab arms it, or later, as on a machine
// too busy to run it for a while after the unit's stream has started.
struct LoopStart {
    const char* name;
    int lateMs;  // 0: the tab's own
};
void PrintTo(const LoopStart& start, std::ostream* os) { *os << start.name; }

class DissAcquireEndToEnd : public DissWindow, public ::testing::WithParamInterface<LoopStart> {
protected:
    void SetUp() override {
        DissWindow::SetUp();
        frmDissipation::acquisitionClock.local = [this] { return clock.dateTime(); };
        // The unit's operator works the line once he is told "start".
        ASSERT_TRUE(simulator.launch(
            {"--dissipation", "--no-auto-start", "--time-scale", QString::number(kTimeScale)}));
        linkToSimulatedUnit(port, simulator.devicePath());
        // Identified on the machine's clock; from here on the link's runs at the unit's pace.
        zelkCOMM::gClock = &clock;
    }
    void TearDown() override {
        zelkCOMM::gAbortRequested = true;
        frmDissipation::acquisitionClock = {};
        resetFrame();
        zelkCOMM::initSerialLink(nullptr);
        port.close();
        simulator.end();
        DissWindow::TearDown();
    }

    ScaledClock clock{kTimeScale};
    SimulatorProgram simulator;
    Platform::SerialPortTransport port;
};
}  // namespace

// The line is worked from the start key on, whenever the loop comes to ask for it.
TEST_P(DissAcquireEndToEnd, ThreeReadingsReachTheFileAndErasingTheTestEndsTheRun) {
    ASSERT_TRUE(DMTGlobal::gDmtAcquisitionAvailable);
    frmDissipation* w = bringUp();
    prompter.inputs.push_back("4.6");
    click(w, "cmdNew");
    const auto test = DMTGlobal::gCurrentDissTest;
    ASSERT_TRUE(test);
    ASSERT_EQ(test->Zd(), 4.6f);
    const std::filesystem::path file = test->filename;
    click(w, "cmdRollback");

    // The operator presses a key when asked to start; after the third reading
    // the test is looked at on the data tab and erased there.
    auto* tabs = child<QTabBar>(w, "tbsDissip");
    cls_DissTEST stored;
    DissFileStatus storedStatus = DissFileStatus::ReadError;
    QStringList gridRows, gridTimes;
    QString lastACaption;
    bool keyed = false, erased = false, done = false;
    QTimer operatorHand;
    operatorHand.setInterval(20);
    QObject::connect(&operatorHand, &QTimer::timeout, [&] {
        const auto& acq = w->acquisition();
        if (acq->blnWaitStartKey && !acq->blnStartKeyPressed && !keyed) {
            keyed = true;
            QTest::keyClick(tabs, Qt::Key_S);
            simulator.write("start\n");
        }
        if (test->N() >= 3 && !erased) {
            erased = true;
            storedStatus = stored.parseFile(file);
            lastACaption = child<QLabel>(w, "lblLastAReading")->text();
            tabs->setCurrentIndex(0);
            for (int row = 0; row < grid(w)->rowCount(); ++row) {
                gridRows << cell(w, row, 2);
                gridTimes << cell(w, row, 1);
            }
            prompter.answers.push_back(Prompt::Yes);
            click(w, "cmdErase");
            done = true;
        }
    });
    operatorHand.start();
    if (GetParam().lateMs > 0) child<QTimer>(w, "tmrStartAcquisition")->setInterval(GetParam().lateMs);
    tabs->setCurrentIndex(1);
    ASSERT_TRUE(child<QWidget>(w, "fraDissAcquire")->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return done && !w->acquisition()->isLoopRunning(); }, 240000))
        << test->N() << " readings, state " << w->acquisition()->intAcqState << ", told "
        << ::testing::PrintToString(prompter.shown);
    operatorHand.stop();

    ASSERT_TRUE(keyed);
    ASSERT_TRUE(erased);
    // The file held the three readings with the test's start, each the
    // lift-off pressure of the unit's curve, on the doubling time scale.
    ASSERT_EQ(storedStatus, DissFileStatus::Loaded);
    ASSERT_EQ(stored.N(), 3);
    EXPECT_TRUE(stored.existsTempoInizioProva());
    const double liftOffs[] = {20, 50, 80};
    for (int i = 0; i < 3; ++i) {
        const float a = probesim::PressureScript::dissipationA(liftOffs[i], 6.0f, 2.5f, 120);
        EXPECT_NEAR(stored.vA(i), a * 100, 2) << i;
    }
    // The times from one reading to the next are those of the lift-offs (in
    // whole seconds, kept in hundredths of a minute).
    for (int i = 1; i < 3; ++i)
        EXPECT_NEAR((stored.vT(i) - stored.vT(0)) * 60, liftOffs[i] - liftOffs[0], 3) << i;
    // What the operator saw: the last A on the acquisition tab, the readings in the grid.
    EXPECT_EQ(lastACaption.toStdString(),
              Strings::getString(5443) + " = " + DMTGlobal::pressureText(stored.vA(2)) + " kPa");
    EXPECT_EQ(gridRows, (QStringList{QString::number(stored.vA(0)), QString::number(stored.vA(1)),
                                     QString::number(stored.vA(2))}));
    // The times shown are those the file keeps (0.33 min, not 0.333).
    QStringList storedTimes;
    for (int i = 0; i < 3; ++i)
        storedTimes << QString::fromStdString(Global::formatNumber(stored.vT(i), "0.00#"));
    EXPECT_EQ(gridTimes, storedTimes);

    // The erase ended the run: the file stays gone and the clock is off.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(w->acquisition()->isLoopRunning());
    EXPECT_FALSE(child<QTimer>(w, "tmrCountSeconds")->isActive());
    EXPECT_EQ(items(depths(w)), (QStringList{"7.5", "12"}));
    // The unit never fell silent to the program.
    for (const int16_t lost : {5100, 5111}) EXPECT_FALSE(prompter.anyContains(Strings::getString(lost))) << lost;
}

INSTANTIATE_TEST_SUITE_P(LoopStarts, DissAcquireEndToEnd,
                         ::testing::Values(LoopStart{"TheTabsOwn", 0},
                                           LoopStart{"TwentySecondsOfTheUnitsTimeLate", 20000 / kTimeScale}),
                         [](const auto& info) { return std::string(info.param.name); });
