// A dissipation test recorded end to end: the simulator program serves a unit
// whose blade is held at depth (lift-offs on a doubling time scale, its time
// running twenty times faster) on a pseudo-terminal; the program identifies
// it over the serial port, a new test is created in the dissipation window
// and acquired from its tab with a start key, and the readings reach the test
// file. Erasing the test while it is acquired ends the run, so no later
// reading writes its file again.
#include <QTabBar>
#include <QTimer>
#include <chrono>

#include "DissWindowTest.h"
#include "PressureScript.h"
#include "acquisition/SerialLink.h"
#include "acquisition/UnitAvailability.h"
#include "base/AppSettings.h"
#include "base/NumberText.h"
#include "base/PressureText.h"
#include "base/Strings.h"
#include "platform/SerialPortTransport.h"
#include "support/SimulatedUnitLink.h"
#include "support/SimulatorProgram.h"

namespace {
// The simulated unit's time runs this many times faster than the wall clock;
// the window's clock follows it.
constexpr int kTimeScale = 20;

class DissAcquireEndToEnd : public DissWindow {
protected:
    void SetUp() override {
        DissWindow::SetUp();
        ASSERT_TRUE(simulator.launch({"--dissipation", "--time-scale", QString::number(kTimeScale)}));
        linkToSimulatedUnit(port, simulator.devicePath());
        const auto wallStart = std::chrono::steady_clock::now();
        const DMTGlobal::DateTime clockStart = DMTGlobal::localNow();
        frmDissipation::acquisitionClock = [wallStart, clockStart] {
            const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
            return clockStart + std::chrono::seconds(static_cast<int64_t>(wall.count() * kTimeScale));
        };
    }
    void TearDown() override {
        zelkCOMM::gAbortRequested = true;
        frmDissipation::acquisitionClock = DMTGlobal::localNow;
        resetFrame();
        zelkCOMM::initSerialLink(nullptr);
        port.close();
        simulator.end();
        DissWindow::TearDown();
    }

    SimulatorProgram simulator;
    Platform::SerialPortTransport port;
};
}  // namespace

TEST_F(DissAcquireEndToEnd, ThreeReadingsReachTheFileAndErasingTheTestEndsTheRun) {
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
    // A run that never gets there ends all the same.
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    QObject::connect(&operatorHand, &QTimer::timeout, [&] {
        if (std::chrono::steady_clock::now() > giveUpAt && !done) {
            done = true;
            w->acquisition()->stopAcquisition();
        }
    });
    operatorHand.start();
    tabs->setCurrentIndex(1);
    ASSERT_TRUE(child<QWidget>(w, "fraDissAcquire")->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return done && !w->acquisition()->isLoopRunning(); }, 90000));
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
    EXPECT_GT(stored.vT(1), stored.vT(0));
    EXPECT_GT(stored.vT(2), stored.vT(1));
    // What the operator saw: the last A on the acquisition tab, the readings in the grid.
    EXPECT_EQ(lastACaption.toStdString(),
              Strings::getString(5443) + " = " + DMTGlobal::pressureText(stored.vA(2)) + " kPa");
    EXPECT_EQ(gridRows, (QStringList{QString::number(stored.vA(0)), QString::number(stored.vA(1)),
                                     QString::number(stored.vA(2))}));
    // The times shown are those the file keeps (0.33 min, not 0.333).
    QStringList storedTimes;
    for (int i = 0; i < 3; ++i) storedTimes << QString::fromStdString(Global::formatNumber(stored.vT(i), "0.00#"));
    EXPECT_EQ(gridTimes, storedTimes);

    // The erase ended the run: the file stays gone and the clock is off.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(w->acquisition()->isLoopRunning());
    EXPECT_FALSE(child<QTimer>(w, "tmrCountSeconds")->isActive());
    EXPECT_EQ(items(depths(w)), (QStringList{"7.5", "12"}));
}
