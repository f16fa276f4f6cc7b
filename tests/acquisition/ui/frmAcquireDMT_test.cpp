// The DMT acquisition window in the main window, against the simulated unit:
// activation, a full reading cycle, calibration mode, the unsaved-change check
// and a lost signal.
#include "acquisition/ui/frmAcquireDMT.h"

#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTableWidget>
#include <array>
#include <set>
#include <tuple>

#include "GaugeReading.h"
#include "SimulatedLink.h"
#include "acquisition/DmtAcquisition.h"
#include "acquisition/HardwareIdentity.h"
#include "acquisition/LiveGauge.h"
#include "acquisition/SerialLink.h"
#include "acquisition/ui/GaugePanel.h"
#include "acquisition/ui/frmZeroOffset.h"
#include "app/ui/SubsystemSetup.h"
#include "base/AppSettings.h"
#include "base/NumberText.h"
#include "base/PressureText.h"
#include "site/ui/SiteUiTest.h"
#include "support/ReadingOperator.h"
#include "support/ResetEarlyInASilence.h"
#include "support/ResetThenPress.h"

using probesim::Membrane;
using probesim::PressureScript;

namespace {
PressureScript depthCycle() {
    return PressureScript()
        .holdAt(0, 0.1f)
        .membrane(Membrane::soil(3.195f, 5.095f, 0.805f))
        .hold(3.0)
        .rampTo(26, 5.3f)
        .rampTo(5.3, 0.0f)
        .hold(20.0);
}
}  // namespace

class AcquireDmtWindow : public SiteUiTest {
protected:
    void SetUp() override {
        SiteUiTest::SetUp();
        DMTGlobal::gPressureUnit = 0;
        DMTGlobal::gAcquireDmtInUse = false;
        DMTGlobal::initHardwareState();
        digitalGuage::gZOffset = 0.896666f;
        digitalGuage::resetGauge();
        digitalGuage::gPreviousSamplePair = {0, 0};
        digitalGuage::gBeeperOnSince = digitalGuage::gBeeperOffSince = 0;
        // The link on the simulated unit; waits let the windows run. Every
        // loop a test runs has its own pump that ends it. Any other loop is
        // one the window's start timer began by itself, which on a busy machine
        // comes due while the window is still coming up: with no operator to
        // stop it, it ends at once.
        zelkCOMM::initSerialLink(&sim, &sim, [this] {
            QApplication::processEvents();
            if (onPump) {
                onPump();
            } else if (auto* w = qobject_cast<frmAcquireDMT*>(startup::gAcquireDmtWindow.loaded());
                       w && w->acquisition().isLoopRunning()) {
                zelkCOMM::gAbortRequested = true;
            }
        });
        ASSERT_TRUE(zelkCOMM::openPort());
        DMTGlobal::gUnitFirmware = sim.unit.unitFirmware;
        DMTGlobal::gUnitHardwareId = sim.unit.unitId;
        DMTGlobal::gProbeHardwareId = sim.unit.probeId;
        DMTGlobal::gDmtAcquisitionAvailable = true;

        openNewSite("Harbour");
        vertical = addVertical("P1");
        ASSERT_TRUE(Global::setCurrentVertical(1));
        main = loadMainWindow();
        startup::connectSubsystems();
        main->show();
        startup::gAcquireDmtWindow.create = [] { return new frmAcquireDMT; };
        startup::gNotesWindow.create = [] { return new QWidget; };
        main->Toolbar_ShowButton(startup::kViewAcquireDmt);
        main->Toolbar_ShowButton(startup::kViewNotes);
    }
    void TearDown() override {
        onPump = nullptr;
        zelkCOMM::gAbortRequested = true;
        resetFrame();
        zelkCOMM::initSerialLink(nullptr);
        SiteUiTest::TearDown();
    }

    // The toolbar's DMT acquisition button: the window activated and shown.
    frmAcquireDMT* showWindow() {
        action("tlbButton2")->trigger();
        auto* w = qobject_cast<frmAcquireDMT*>(startup::gAcquireDmtWindow.loaded());
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(w && w->isVisible());
        return w;
    }
    // The window shown while the unit's line rests at 0.3 bar, nothing told yet.
    frmAcquireDMT* showWindowOnARestingLine() {
        sim.unit.playScript(PressureScript().holdAt(0, 0.3f).hold(600));
        frmAcquireDMT* w = showWindow();
        prompter.shown.clear();
        return w;
    }
    // The window has sampled the resting line, its loop ended, when the unit
    // falls silent in its stream for `seconds`: the time it fell silent.
    double silentAfterSampling(frmAcquireDMT* w, double seconds) {
        runLoop(
            w, [] { return digitalGuage::gSamplesInHistory >= 10; }, 10);
        EXPECT_FALSE(w->acquisition().isLoopRunning());
        const double at = sim.elapsed();
        sim.unit.fallSilent(at, seconds);
        return at;
    }
    // Another view unloads the window (and stops the unit): the next case opens it afresh.
    void unloadWindow() {
        action("tlbButton8")->trigger();
        QApplication::processEvents();
    }
    // A loop the window starts ends at its first wait, once the button has
    // found the unit streaming.
    void endLoopsAtOnce(frmAcquireDMT* w) {
        onPump = [w] {
            if (w->acquisition().isLoopRunning()) zelkCOMM::gAbortRequested = true;
        };
    }
    // The operator at the gauge of a unit that falls silent for `silence` s
    // once the machine is in state `awaiting` with the line at `line` bar:
    // half a second into the silence Zero is pressed, every message box is
    // read for a second and answered OK, and the zero confirmation is
    // cancelled once it comes. The window's start comes due half a second of
    // the unit's time after it was armed. Sampling begins with `start` and
    // goes on for `seconds` of the unit's time, `look` called on every wait.
    // Returns the texts of the message boxes shown.
    std::vector<std::string> zeroEarlyInASilence(frmAcquireDMT* w, const std::function<void()>& start,
                                                 int16_t awaiting, float line, double silence, double seconds,
                                                 const std::function<void()>& look) {
        auto& acq = w->acquisition();
        ReadingOperator reader;
        reader.letTimePass = [this](double s) { sim.advance(s); };
        reader.readingFor = 1.0;
        Global::installPrompter(&reader);
        auto* timer = w->findChild<QTimer*>("tmrStartAcquisition");
        timer->stop();
        timer->setInterval(600000);
        double armedAt = -1;
        const auto startDue = [&] {
            if (!timer->isActive())
                armedAt = -1;
            else if (armedAt < 0)
                armedAt = sim.elapsed();
            return armedAt >= 0 && sim.elapsed() - armedAt >= 0.5;
        };
        const double begin = sim.elapsed();
        const auto over = [&] { return sim.elapsed() - begin > seconds; };
        double silentAt = -1;
        bool pressed = false;
        onPump = [&] {
            const double now = sim.elapsed();
            look();
            const bool atLine = digitalGuage::gSamplesInHistory > 0 &&
                                std::abs(digitalGuage::gGaugeHistory[0] - line) < 0.05f;
            if (silentAt < 0 && acq.stateAcquisition == awaiting && atLine) {
                silentAt = now;
                sim.unit.fallSilent(now, silence);
            }
            if (silentAt >= 0 && !pressed && now - silentAt >= 0.5) {
                pressed = true;  // the button's own waits come back here
                click(w, "cmdZeroOffset");
            }
            if (auto* zero = w->findChild<frmZeroOffset*>("frmZeroOffset"); zero && zero->isVisible())
                QTest::mouseClick(zero->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
            if (startDue()) {
                timer->stop();
                acq.startAcquisitionLoop();
            }
            if (over()) zelkCOMM::gAbortRequested = true;
        };
        start();
        // A start still pending once every loop has ended comes due as well.
        while (!over() && timer->isActive()) {
            sim.advance(0.5);
            timer->stop();
            acq.startAcquisitionLoop();
        }
        onPump = nullptr;
        timer->setInterval(500);
        Global::installPrompter(&prompter);
        EXPECT_TRUE(pressed);
        std::vector<std::string> told;
        for (const auto& r : reader.shown) told.push_back(r.text);
        return told;
    }
    // Fires the start timer now (again, when it came due before) and runs the
    // loop until `done` or `limit` s.
    void runLoop(frmAcquireDMT* w, const std::function<bool()>& done, double limit) {
        auto* timer = w->findChild<QTimer*>("tmrStartAcquisition");
        EXPECT_EQ(timer->interval(), 500);
        timer->stop();
        const double begin = sim.elapsed();
        onPump = [&] {
            if (done() || sim.elapsed() - begin > limit) zelkCOMM::gAbortRequested = true;
        };
        timer->setInterval(0);
        timer->start();
        QApplication::processEvents();
        timer->setInterval(500);
        onPump = nullptr;
    }
    // A, B and C of a reading stored, in kPa.
    using Row = std::array<int16_t, 3>;
    // The readings of the DMT file from the one numbered `first` (0-based).
    std::vector<Row> rowsStoredFrom(int16_t first) const {
        cls_DmtTEST stored;
        stored.setDatPath(vertical->DMTFileFolder);
        std::vector<Row> rows;
        if (stored.loadFile() != 0) return rows;
        for (int16_t i = first; i < stored.N(); ++i)
            rows.push_back({stored.getAi(i), stored.getBi(i), stored.getCi(i)});
        return rows;
    }
    static std::string entry(int16_t n) { return Strings::getString(n); }
    static std::string blankLine() { return std::string(Global::vbCrLf) + Global::vbCrLf; }
    static QString cell(QTableWidget* grid, int row, int col) {
        auto* item = grid->item(row, col);
        return item ? item->text() : QString();
    }

    probesim::SimulatedLink sim;
    std::function<void()> onPump;
    std::shared_ptr<cls_VERTICAL> vertical;
    frmMain* main = nullptr;
};

TEST_F(AcquireDmtWindow, AFullCycleFillsTheBoxesAddsARowAndWritesTheFile) {
    sim.unit.playScript(depthCycle());
    frmAcquireDMT* w = showWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle().toStdString(), entry(5000));
    EXPECT_EQ(child<QLineEdit>(w, "txt_Z")->text(), "0.20");
    EXPECT_TRUE(child<QCheckBox>(w, "chkAutoSave")->isChecked());
    EXPECT_FALSE(child<QPushButton>(w, "cmdSave")->isEnabled());
    EXPECT_TRUE(child<QWidget>(w, "fraDMT")->isVisible());
    EXPECT_FALSE(child<QWidget>(w, "fraCalibration")->isVisible());
    auto* grid = child<QTableWidget>(w, "MFGDataDMT");
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(cell(grid, 1, 1), "bar");
    click(w, "chkPerformCReading");
    EXPECT_TRUE(w->acquisition().isPerformC());

    auto& acq = w->acquisition();
    QString bShown;
    QColor bBackground;
    runLoop(
        w,
        [&] {
            if (acq.stateAcquisition == dmtacq::kBTaken && bShown.isEmpty()) {
                bShown = child<QLineEdit>(w, "txt_B")->text();
                bBackground = child<QLineEdit>(w, "txt_B")->palette().color(QPalette::Base);
            }
            return vertical->DmtTEST->N() == 1 && acq.stateAcquisition == 0;
        },
        60);
    EXPECT_EQ(bShown, "5.10");
    EXPECT_EQ(bBackground, QColor(0, 0, 255));
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(cell(grid, 2, 0), "0.20");
    EXPECT_EQ(cell(grid, 2, 1), "3.20");
    EXPECT_EQ(cell(grid, 2, 2), "5.10");
    EXPECT_EQ(cell(grid, 2, 3), "0.80");
    EXPECT_EQ(child<QLineEdit>(w, "txt_Z")->text(), "0.40");
    EXPECT_TRUE(child<QLineEdit>(w, "txt_A")->text().isEmpty());
    EXPECT_NE(child<QLabel>(w, "lblDigitalPressure")->text(), "");
    cls_DmtTEST stored;
    stored.setDatPath(vertical->DMTFileFolder);
    ASSERT_EQ(stored.loadFile(), 0);
    ASSERT_EQ(stored.N(), 1);
    EXPECT_EQ(stored.getAi(0), 320);
    EXPECT_EQ(stored.getBi(0), 510);
    EXPECT_EQ(stored.getCi(0), 80);
}

// The highlight marks a reading the box holds: a box the operator empties
// while the cycle goes on loses it, a box typed over keeps it.
TEST_F(AcquireDmtWindow, ReadingBoxesEmptiedByHandLoseTheirHighlight) {
    sim.unit.playScript(depthCycle());
    frmAcquireDMT* w = showWindow();
    ASSERT_NE(w, nullptr);
    auto& acq = w->acquisition();
    const QColor blue(0, 0, 255), white(255, 255, 255);
    const auto background = [&](const char* name) {
        return child<QLineEdit>(w, name)->palette().color(QPalette::Base);
    };
    std::vector<std::string> seen;
    const auto look = [&](const char* name, const char* when) {
        const QLineEdit* box = child<QLineEdit>(w, name);
        const QColor back = background(name);
        const char* colour = back == blue ? "blue" : back == white ? "white" : "another colour";
        seen.push_back(std::string(name) + " " + when + ": " + (box->text().isEmpty() ? "empty" : "a value") +
                       ", " + colour);
    };
    bool typed = false;
    runLoop(
        w,
        [&] {
            if (acq.stateAcquisition != dmtacq::kBTaken || typed) return typed;
            typed = true;
            for (const char* name : {"txt_A", "txt_B"}) {
                QLineEdit* box = child<QLineEdit>(w, name);
                look(name, "taken");
                box->setFocus();
                QTest::keyClick(box, Qt::Key_End);
                QTest::keyClick(box, Qt::Key_Backspace);
                look(name, "typed over");
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(box, Qt::Key_Delete);
                look(name, "emptied");
            }
            return true;
        },
        60);
    ASSERT_TRUE(typed);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"txt_A taken: a value, blue", "txt_A typed over: a value, blue",
                                        "txt_A emptied: empty, white", "txt_B taken: a value, blue",
                                        "txt_B typed over: a value, blue", "txt_B emptied: empty, white"}));
    EXPECT_FALSE(acq.isHighlighted(dmtacq::Box::A));
    EXPECT_FALSE(acq.isHighlighted(dmtacq::Box::B));
}

TEST_F(AcquireDmtWindow, CalibrationModeSavesAndDeletesRecordsAndSetsTheCurrentValues) {
    frmAcquireDMT* w = showWindow();
    ASSERT_NE(w, nullptr);
    // The calibration loop starts at once; a line at rest, stopped right away.
    endLoopsAtOnce(w);
    click(w, "cmdPerformCalibration");
    onPump = nullptr;
    EXPECT_TRUE(child<QWidget>(w, "fraCalibration")->isVisible());
    EXPECT_FALSE(child<QWidget>(w, "fraDMT")->isVisible());
    EXPECT_EQ(child<QLabel>(w, "lblTitleAcquisition")->text().toStdString(),
              entry(5121) + ": Delta A, Delta B");

    type(w, "txt_delta_A", "0.12");
    type(w, "txt_delta_B", "0.45");
    click(w, "cmdSaveCalibration");
    EXPECT_EQ(prompter.shown.back().text, entry(5152) + blankLine() + entry(5153));
    auto* grid = child<QTableWidget>(w, "MFGCalibration");
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(cell(grid, 2, 0), "0.12");
    EXPECT_EQ(cell(grid, 2, 1), "0.45");
    EXPECT_EQ(child<QLineEdit>(w, "txtCurDeltaA")->text(), "0.12");
    EXPECT_TRUE(child<QLineEdit>(w, "txt_delta_A")->text().isEmpty());
    EXPECT_EQ(vertical->DmtTEST->intDeltaA(), 12);
    cls_DmtTEST stored;
    stored.setDatPath(vertical->DMTFileFolder);
    ASSERT_EQ(stored.loadFile(), 0);
    EXPECT_EQ(stored.intDeltaB(), 45);
    ASSERT_TRUE(std::filesystem::exists(vertical->CalibrationFileFolder));

    // The main window's popup command deletes the selected record.
    grid->setCurrentCell(2, 0);
    prompter.answers = {Prompt::Yes};
    action("mnuCalibrationDelete")->trigger();
    EXPECT_EQ(prompter.shown.back().text, entry(5108) + "?");
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(vertical->CalibrationTEST->N(), 0);
    EXPECT_EQ(vertical->DmtTEST->intDeltaA(), 12);
}

// On a busy computer the start armed at activation may come due only after the
// operator started calibration mode, while the calibration save lets events
// run. No loop may start there: nothing would end it before the save went on.
TEST_F(AcquireDmtWindow, TheStartArmedAtActivationStartsNoLoopAfterAModeButton) {
    frmAcquireDMT* w = showWindow();
    ASSERT_NE(w, nullptr);
    // Pending through the click however slow the machine, and due at once
    // afterwards.
    auto* timer = w->findChild<QTimer*>("tmrStartAcquisition");
    timer->start(60000);
    endLoopsAtOnce(w);
    click(w, "cmdPerformCalibration");
    if (timer->isActive()) timer->start(0);
    int loopsStarted = 0;
    onPump = [&] {
        if (!w->acquisition().isLoopRunning()) return;
        ++loopsStarted;
        zelkCOMM::gAbortRequested = true;
    };
    type(w, "txt_delta_A", "0.12");
    type(w, "txt_delta_B", "0.45");
    click(w, "cmdSaveCalibration");
    QApplication::processEvents();
    onPump = nullptr;
    EXPECT_EQ(loopsStarted, 0);
    EXPECT_EQ(prompter.shown.back().text, entry(5152) + blankLine() + entry(5153));
    EXPECT_EQ(vertical->DmtTEST->intDeltaA(), 12);
    EXPECT_FALSE(w->acquisition().isLoopRunning());
}

TEST_F(AcquireDmtWindow, UnsavedCalibrationValuesKeepTheView) {
    frmAcquireDMT* w = showWindow();
    ASSERT_NE(w, nullptr);
    endLoopsAtOnce(w);
    click(w, "cmdPerformCalibration");
    onPump = nullptr;
    type(w, "txt_delta_A", "0.15");
    EXPECT_TRUE(DMTGlobal::gAcquireDmtInUse);
    prompter.answers = {Prompt::Cancel};
    action("tlbButton8")->trigger();
    EXPECT_EQ(prompter.shown.back().text, entry(5131) + "! " + entry(5133));
    EXPECT_EQ(Global::gActiveView, startup::kViewAcquireDmt);
    EXPECT_EQ(startup::gAcquireDmtWindow.loaded(), w);
    EXPECT_TRUE(w->isVisible());
    // Let go: the view changes and the acquisition window is unloaded.
    prompter.answers = {Prompt::Ok};
    action("tlbButton8")->trigger();
    EXPECT_EQ(Global::gActiveView, startup::kViewNotes);
    EXPECT_EQ(startup::gAcquireDmtWindow.loaded(), nullptr);
}

TEST_F(AcquireDmtWindow, ALostSignalStopsTheAcquisitionAndSaysSo) {
    sim.unit.playScript(depthCycle());
    frmAcquireDMT* w = showWindow();
    ASSERT_NE(w, nullptr);
    runLoop(
        w,
        [&] {
            if (sim.elapsed() > 1 && sim.unit.mode() != probesim::Mode::Idle)
                sim.unit.switchOff(sim.elapsed());
            return false;
        },
        20);
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().text, entry(5111) + blankLine() + entry(105));
    EXPECT_FALSE(w->acquisition().isLoopRunning());
    EXPECT_TRUE(child<QLabel>(w, "lblDigitalPressure")->text().isEmpty());
}

TEST_F(AcquireDmtWindow, TheZeroButtonAsksForTheDeflatedSystem) {
    sim.unit.playScript(PressureScript().holdAt(0, 0.3f).hold(60));
    frmAcquireDMT* w = showWindow();
    ASSERT_NE(w, nullptr);
    frmZeroOffset* zero = nullptr;
    bool pressed = false, confirmed = false;
    // Pressed while the loop runs: the dialog comes without stopping it.
    runLoop(
        w,
        [&] {
            if (!pressed && digitalGuage::gSamplesInHistory >= 10) {
                pressed = true;  // the button's own waits run this again
                click(w, "cmdZeroOffset");
                zero = w->findChild<frmZeroOffset*>("frmZeroOffset");
                EXPECT_NE(zero, nullptr);
                if (!zero) return true;
                EXPECT_TRUE(zero->isVisible());
                EXPECT_FALSE(zero->isModal());
                EXPECT_EQ(zero->findChild<QLabel*>("lblExplanation")->text().toStdString(), entry(5124));
                QTest::mouseClick(zero->findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
                confirmed = digitalGuage::gZeroRequested;
            }
            return zero && !digitalGuage::gZeroRequested && sim.elapsed() > 3;
        },
        10);
    EXPECT_TRUE(confirmed);
    // Applied at the next sample: the line at 0.3 bar reads 0 afterwards.
    EXPECT_NEAR(digitalGuage::gZOffset, 0.896666f + 0.3f, 0.006f);
    EXPECT_NEAR(digitalGuage::gGaugeHistory[0], 0.0f, 0.006f);
}

// The unit falls silent for 4 s while it streams, the gauge not sampling, and
// the operator presses Zero. Each time the unit is found not streaming the
// operator is told so and the gauge is connected again; a unit silent in its
// stream answers only the stop, so it is stopped before it is greeted and is
// never said not to answer. Once it speaks, the zero confirmation comes.
TEST_F(AcquireDmtWindow, TheZeroButtonOnASilentUnitTellsNoFalseNoAnswer) {
    frmAcquireDMT* w = showWindowOnARestingLine();
    ASSERT_NE(w, nullptr);
    const double silentAt = silentAfterSampling(w, 4.0);
    // The starts the button arms do not come due within the test.
    w->findChild<QTimer*>("tmrStartAcquisition")->setInterval(600000);
    prompter.shown.clear();
    onPump = [&] {
        if (sim.elapsed() - silentAt > 20) zelkCOMM::gAbortRequested = true;
    };
    click(w, "cmdZeroOffset");
    onPump = nullptr;
    auto* zero = w->findChild<frmZeroOffset*>("frmZeroOffset");
    ASSERT_NE(zero, nullptr);
    EXPECT_TRUE(zero->isVisible());
    EXPECT_FALSE(prompter.shown.empty());
    for (const auto& r : prompter.shown) {
        if (r.text != entry(105)) ADD_FAILURE() << "told: " << r.text;
    }
    zero->close();
}

// The unit falls silent while the operator works the line at a depth, and the
// contact the reading machine waits for changes within the silence: the
// membrane lifts off, reaches its stop or seats again for C while no sample
// comes. The operator presses Zero early in the silence, as in
// zeroEarlyInASilence. No reading may be taken from a change the gauge did not
// see: the depth keeps only what was read, and the operator is told what is
// missing.
TEST_F(AcquireDmtWindow, ZeroPressedInASilenceTakesNoReadingFromAContactChangeItDidNotSee) {
    // The line inflated at 0.1 bar/s past A at 2.00 bar and B at 3.20 bar,
    // vented at 0.05 bar/s past C at 0.40 bar. The contact changes a little
    // past each value, where the sample that crosses it reads the value
    // itself.
    const PressureScript depth = PressureScript()
                                     .holdAt(0, 0.1f)
                                     .membrane(Membrane::soil(2.001f, 3.2f, 0.403f))
                                     .hold(3.0)
                                     .rampTo(33.0, 3.4f)
                                     .rampTo(8.0, 1.0f)
                                     .rampTo(20.0, 0.0f)
                                     .hold(10.0);
    struct Case {
        const char* name;
        bool performC;
        int16_t awaiting;  // the machine's state when the unit falls silent
        float line;        // the line's pressure then, bar
        double silence;
        std::vector<Row> stored;
        int16_t told;  // the entry that tells what is missing, the depth in it
    };
    const Case cases[] = {
        {"the lift-off", false, dmtacq::kArmed, 0.7f, 15.0, {}, 6814},
        {"the stop", false, dmtacq::kAConfirmed, 2.8f, 6.0, {}, 6810},
        {"the seating for C", true, dmtacq::kWaitC, 0.7f, 10.0, {{200, 320, 0}}, 6815},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.unit.playScript(depth);
        frmAcquireDMT* w = showWindow();
        ASSERT_NE(w, nullptr);
        auto& acq = w->acquisition();
        if (acq.isPerformC() != c.performC) click(w, "chkPerformCReading");
        const std::string z = acq.text(dmtacq::Box::Z);
        const int16_t before = vertical->DmtTEST->N();
        // Values the reading boxes showed other than the ones the unit played.
        std::set<std::string> misread;
        const auto lookAtBoxes = [&] {
            for (const auto& [box, name, played] :
                 {std::tuple{dmtacq::Box::A, "A ", "2.00"}, std::tuple{dmtacq::Box::B, "B ", "3.20"},
                  std::tuple{dmtacq::Box::C, "C ", "0.40"}}) {
                const std::string& shown = acq.text(box);
                if (!shown.empty() && shown != played) misread.insert(name + shown);
            }
        };
        const std::vector<std::string> told = zeroEarlyInASilence(
            w, [&] { acq.startAcquisitionLoop(); }, c.awaiting, c.line, c.silence, depth.duration() + 5,
            lookAtBoxes);
        EXPECT_EQ(misread, std::set<std::string>());
        EXPECT_EQ(rowsStoredFrom(before), c.stored);
        EXPECT_NE(std::find(told.begin(), told.end(), Strings::getStringReplaced(c.told, z)), told.end())
            << testing::PrintToString(told);
        unloadWindow();
    }
}

// The same in calibration mode: the contact closes under vacuum and opens
// again as the vacuum is released (Delta A), and closes in free air under
// pressure (Delta B). A change the gauge did not see gives no value: the box
// of the value it marks stays empty.
TEST_F(AcquireDmtWindow, ZeroPressedInASilenceWhileCalibratingTakesNoValueFromAContactChangeItDidNotSee) {
    struct Case {
        const char* name;
        int16_t awaiting;  // the machine's state when the unit falls silent
        float line;        // the line's pressure then, bar
        double silence;
        dmtacq::Box missed;
    };
    const Case cases[] = {
        // From the suction on its way to 1 bar until the vacuum is released
        // past Delta A.
        {"Delta A", dmtacq::kCalClosedUnderVacuum, -0.8f, 10.5, dmtacq::Box::DeltaA},
        // The pressure raised past Delta B within the silence.
        {"Delta B", dmtacq::kCalArmed, 0.2f, 5.0, dmtacq::Box::DeltaB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PressureScript calibration = PressureScript::calibration(0.15f, 0.40f);
        sim.unit.playScript(calibration);
        frmAcquireDMT* w = showWindow();
        ASSERT_NE(w, nullptr);
        std::string shown;
        zeroEarlyInASilence(
            w, [&] { click(w, "cmdPerformCalibration"); }, c.awaiting, c.line, c.silence,
            calibration.duration() + 5, [&] {
                if (shown.empty()) shown = w->acquisition().text(c.missed);
            });
        EXPECT_EQ(shown, "");
        // The values acquired are let go.
        for (const char* box : {"txt_delta_A", "txt_delta_B"}) child<QLineEdit>(w, box)->clear();
        unloadWindow();
        ASSERT_EQ(startup::gAcquireDmtWindow.loaded(), nullptr);
    }
}

// The unit sends nothing for a fraction of a second, less than the link waits
// for a byte, across the contact change that marks a value, and nothing is
// pressed: the loop reads on from the first sample after the hole, which
// shows the contact changed at a pressure past the value. No value is taken
// from a change within a hole of the stream; the operator is told what was
// not read, and the readings go on at the next change the gauge sees. The
// sounding's three depths: A 2.00, 2.40, 2.80 bar and B 3.20, 3.84, 4.48 bar,
// inflated at 0.2 bar/s; the calibration's Delta A 0.15 bar as the vacuum is
// released at 0.1 bar/s, Delta B 0.40 bar as the pressure rises at 0.07 bar/s.
TEST_F(AcquireDmtWindow, AHoleInTheStreamAcrossAContactChangeGivesNoValueAndIsTold) {
    struct Case {
        const char* name;
        bool calibration;
        int16_t awaiting;             // the machine's state when the contact changes
        float change;                 // the line's pressure there, bar
        float rate;                   // how fast the line's pressure rises toward it, bar/s
        double hole;                  // s, the change in its middle
        dmtacq::Box box;              // the box of the value
        std::set<std::string> shown;  // every value that box showed
        std::vector<Row> stored;      // the DMT readings stored
        int16_t told;
        const char* missing;  // what the message names; none: the depth
    };
    const std::vector<Row> laterDepths = {{240, 384, 0}, {280, 448, 0}};
    const Case cases[] = {
        {"A", false, dmtacq::kArmed, 1.995f, 0.2f, 0.3, dmtacq::Box::A, {"2.40", "2.80"}, laterDepths, 6814,
         nullptr},
        {"B", false, dmtacq::kAConfirmed, 3.195f, 0.2f, 0.8, dmtacq::Box::B, {"3.84", "4.48"}, laterDepths,
         6810, nullptr},
        {"Delta A", true, dmtacq::kCalClosedUnderVacuum, -0.15f, 0.1f, 0.5, dmtacq::Box::DeltaA, {}, {}, 6816,
         "Delta A"},
        {"Delta B", true, dmtacq::kCalArmed, 0.40f, 0.07f, 0.6, dmtacq::Box::DeltaB, {}, {}, 6816, "Delta B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PressureScript script =
            c.calibration ? PressureScript::calibration(0.15f, 0.40f) : PressureScript::sounding(3);
        const double seconds = script.duration() + 5;
        sim.unit.playScript(std::move(script));
        frmAcquireDMT* w = showWindow();
        ASSERT_NE(w, nullptr);
        auto& acq = w->acquisition();
        const std::string missing = c.missing ? c.missing : acq.text(dmtacq::Box::Z);
        const int16_t before = vertical->DmtTEST->N();
        prompter.shown.clear();
        std::set<std::string> shown;
        bool silent = false;
        const double begin = sim.elapsed();
        onPump = [&] {
            if (!acq.text(c.box).empty()) shown.insert(acq.text(c.box));
            // On the way up to the change.
            const bool nearChange = digitalGuage::gSamplesInHistory > 0 &&
                                    digitalGuage::isPressureRising(0) &&
                                    digitalGuage::gGaugeHistory[0] >= c.change - c.rate * c.hole / 2;
            if (!silent && acq.stateAcquisition == c.awaiting && nearChange) {
                silent = true;
                sim.unit.fallSilent(sim.elapsed(), c.hole);
            }
            if (sim.elapsed() - begin > seconds) zelkCOMM::gAbortRequested = true;
        };
        if (c.calibration)
            click(w, "cmdPerformCalibration");
        else
            acq.startAcquisitionLoop();
        onPump = nullptr;
        EXPECT_TRUE(silent);

        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(rowsStoredFrom(before), c.stored);
        std::vector<std::string> told;
        for (const auto& r : prompter.shown) told.push_back(r.text);
        EXPECT_EQ(told, std::vector<std::string>{Strings::getStringReplaced(c.told, missing)});
        // The values acquired are let go.
        for (const char* box : {"txt_delta_A", "txt_delta_B"}) child<QLineEdit>(w, box)->clear();
        unloadWindow();
        ASSERT_EQ(startup::gAcquireDmtWindow.loaded(), nullptr);
    }
}

// The unit falls silent for 4 s while it streams, and the operator goes to
// another view and comes back to the DMT acquisition window within the
// silence: leaving found the unit silent and did not stop it, so the window
// coming up meets a unit silent in its stream, which answers only the stop.
// It is stopped before it is greeted and is never said not to answer; the
// stream the window starts brings the gauge its samples once the silence is
// over, without a Reset.
TEST_F(AcquireDmtWindow, OpeningTheWindowOnASilentUnitTellsNoFalseNoAnswer) {
    frmAcquireDMT* w = showWindowOnARestingLine();
    ASSERT_NE(w, nullptr);
    const double silentAt = silentAfterSampling(w, 4.0);
    unloadWindow();
    ASSERT_LT(sim.elapsed() - silentAt, 4.0);
    prompter.shown.clear();
    w = showWindow();
    ASSERT_NE(w, nullptr);
    // The stream the window started comes once the silence is over.
    if (sim.elapsed() < silentAt + 4.0) sim.advance(silentAt + 4.0 - sim.elapsed());
    digitalGuage::gSamplesInHistory = 0;  // counted from here
    runLoop(
        w, [] { return digitalGuage::gSamplesInHistory >= 10; }, 20);
    EXPECT_GE(digitalGuage::gSamplesInHistory, 10);
    for (const auto& r : prompter.shown) ADD_FAILURE() << "told: " << r.text;
}

// The dial fills its frame at every size of the main window, and the needle
// points at the smoothed pressure of every sample the unit streams, in the
// DMT frame and in the calibration frame.
TEST_F(AcquireDmtWindow, TheDialFillsItsFrameAndTheNeedleFollowsEverySample) {
    struct Case {
        QSize mainSize;
        bool calibration;
        float from, to;  // the pressure streamed, bar
    };
    for (const Case& c : {Case{{1024, 768}, false, 0.1f, 8.0f}, Case{{1680, 1050}, false, 0.1f, 8.0f},
                          Case{{1024, 768}, true, -1.2f, 1.2f}, Case{{1680, 1050}, true, -1.2f, 1.2f}}) {
        SCOPED_TRACE(testing::Message() << c.mainSize.width() << " x " << c.mainSize.height()
                                        << (c.calibration ? " calibration" : " DMT"));
        main->resize(c.mainSize);
        QApplication::processEvents();
        frmAcquireDMT* w = showWindow();
        ASSERT_NE(w, nullptr);
        QApplication::processEvents();
        sim.unit.playScript(PressureScript().holdAt(0.3, c.from).rampTo(3, c.to).rampTo(3, c.from));
        const double begin = sim.elapsed();
        auto* dial = child<GaugePicture>(w, "picManometer");
        auto* readOut = child<QLabel>(w, "lblDigitalPressure");
        int samples = 0, wrongSize = 0;
        float worst = 0, lowest = 1000, highest = -1000;
        // The needle agrees with the digital read-out beside it.
        const auto look = [&] {
            if (readOut->text().isEmpty()) return false;
            const QImage shown = dial->image();
            if (shown.deviceIndependentSize().toSize() != dial->size()) ++wrongSize;
            const float angle = needleAngle(shown, Qt::white);
            const float expected =
                digitalGuage::dialAngle(digitalGuage::gScale, Global::parseNumber(readOut->text().toStdString()));
            worst = std::max(worst, std::abs(angle - expected));
            lowest = std::min(lowest, angle);
            highest = std::max(highest, angle);
            ++samples;
            return sim.elapsed() - begin > 6.5;
        };
        if (c.calibration) {
            // The calibration loop starts at once and runs until stopped.
            onPump = [&] {
                if (look()) zelkCOMM::gAbortRequested = true;
            };
            w->acquisition().cmdPerformCalibration();
            onPump = nullptr;
        } else {
            runLoop(w, look, 20);
        }
        auto* frame = child<GaugePanel>(w, "fraManometerBeeper");
        ASSERT_TRUE(frame->isVisible());
        EXPECT_GT(dial->width(), frame->width() * 8 / 10);
        EXPECT_GT(dial->height(), frame->height() / 2);
        EXPECT_GT(samples, 100);
        EXPECT_EQ(wrongSize, 0);
        EXPECT_LE(worst, 2.0f);
        // The needle swept the scale with the pressure.
        const float span = digitalGuage::dialAngle(digitalGuage::gScale, c.to) -
                           digitalGuage::dialAngle(digitalGuage::gScale, c.from);
        EXPECT_GT(highest - lowest, 0.8f * span);
        // Another view unloads the window; the next case opens it afresh.
        prompter.answers = {Prompt::Ok};
        action("tlbButton8")->trigger();
        prompter.answers.clear();
        QApplication::processEvents();
    }
}

// The operator starts sampling again after the unit lost its signal for a
// while (the unit silent for 3 s, then streaming again, or stopped and
// answering again), and clicks the toolbar button of the window in front while
// it samples. Against a unit that works, sampling resumes every time, with no
// lost-signal or no-answer message besides the one that told of the fault.
TEST_F(AcquireDmtWindow, SamplingResumesAfterEveryRestartWithoutAFalseAlarm) {
    enum class Fault { None, SilentForAWhile, Stopped };
    struct Case {
        const char* name;
        Fault fault;
        bool calibrating;     // the fault comes while calibrating
        const char* restart;  // the button pressed afterwards; none: the toolbar's while sampling
    };
    const Case cases[] = {
        {"reset after a silent unit", Fault::SilentForAWhile, false, "cmdResetAcquisition"},
        {"reset after a stopped unit", Fault::Stopped, false, "cmdResetAcquisition"},
        {"calibration after a silent unit", Fault::SilentForAWhile, false, "cmdPerformCalibration"},
        {"calibration after a stopped unit", Fault::Stopped, false, "cmdPerformCalibration"},
        {"DMT test after a stopped unit", Fault::Stopped, true, "cmdPerformDMTReadings"},
        {"the toolbar button while sampling", Fault::None, false, nullptr},
    };
    const auto streamStarts = [this] {
        const auto names = sim.unit.commandNames();
        return std::count(names.begin(), names.end(), "B");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.unit.playScript(PressureScript().holdAt(0, 0.3f).hold(600));
        frmAcquireDMT* w = showWindow();
        ASSERT_NE(w, nullptr);
        auto& acq = w->acquisition();
        prompter.shown.clear();
        const auto startsBefore = streamStarts();
        // Ten samples read by a running loop since the count was last cleared.
        bool resumed = false;
        const auto watch = [&] {
            resumed = resumed || (acq.isLoopRunning() && digitalGuage::gSamplesInHistory >= 10);
            return resumed;
        };
        double begin = sim.elapsed();
        if (c.fault == Fault::None) {
            // Clicked while the loop waits for a byte.
            bool clicked = false;
            runLoop(
                w,
                [&] {
                    if (!clicked && sim.elapsed() - begin > 1) {
                        clicked = true;
                        action("tlbButton2")->trigger();
                        digitalGuage::gSamplesInHistory = 0;
                        return false;
                    }
                    return clicked && watch();
                },
                10);
            EXPECT_TRUE(clicked);
        } else {
            // Sampling, then the fault: the loop ends on the lost signal.
            bool faulted = false;
            double faultAt = 0;
            const auto fault = [&] {
                if (!faulted && sim.elapsed() - begin > 1) {
                    faulted = true;
                    faultAt = sim.elapsed();
                    if (c.fault == Fault::Stopped)
                        sim.unit.switchOff(faultAt);
                    else
                        sim.unit.fallSilent(faultAt, 3.0);
                }
                return false;
            };
            if (c.calibrating) {
                onPump = [&] {
                    fault();
                    if (sim.elapsed() - begin > 10) zelkCOMM::gAbortRequested = true;
                };
                click(w, "cmdPerformCalibration");
                onPump = nullptr;
            } else {
                runLoop(w, fault, 10);
            }
            ASSERT_TRUE(faulted);
            ASSERT_EQ(prompter.shown.size(), 1u);
            EXPECT_EQ(prompter.shown[0].text, entry(5111) + blankLine() + entry(105));
            EXPECT_FALSE(acq.isLoopRunning());
            // The unit works again; the operator starts sampling again.
            sim.advance(std::max(0.0, faultAt + 3.5 - sim.elapsed()));
            prompter.shown.clear();
            begin = sim.elapsed();
            digitalGuage::gSamplesInHistory = 0;
            onPump = [&] {
                if (watch() || sim.elapsed() - begin > 10) zelkCOMM::gAbortRequested = true;
            };
            click(w, c.restart);
            onPump = nullptr;
        }
        EXPECT_TRUE(resumed);
        for (const auto& r : prompter.shown) ADD_FAILURE() << "told: " << r.text;
        EXPECT_EQ(startup::gAcquireDmtWindow.loaded(), w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(child<GaugePicture>(w, "picManometer")->hasFace());
        // Clicked while sampling, nothing was asked of the unit again.
        if (c.fault == Fault::None) {
            EXPECT_EQ(streamStarts(), startsBefore);
        }
        // Another view unloads the window (and stops the unit); the next case opens it afresh.
        prompter.answers = {Prompt::Ok};
        action("tlbButton8")->trigger();
        prompter.answers.clear();
        QApplication::processEvents();
    }
}

// The operator presses Reset while the gauge samples, and presses it again
// while the first is still restarting the gauge, as an impatient hand does.
// The second takes over from the first: against a unit that works, sampling
// goes on with no word of a unit that does not answer or of a lost signal.
TEST_F(AcquireDmtWindow, ASecondResetWhileTheFirstRestartsTheGaugeTakesOverWithoutAnAlarm) {
    for (const double gap : {0.3, 0.5, 0.7}) {
        SCOPED_TRACE(gap);
        frmAcquireDMT* w = showWindowOnARestingLine();
        ASSERT_NE(w, nullptr);
        auto& acq = w->acquisition();
        // Both clicks arrive while something waits for the unit: the first
        // inside the loop's wait, the second inside the first Reset's.
        ResetThenPress hand(w, gap);
        bool resumed = false;
        runLoop(
            w,
            [&] {
                hand.onWait(sim.elapsed());
                resumed = resumed || (hand.pressedBoth() && acq.isLoopRunning() &&
                                      digitalGuage::gSamplesInHistory >= 10);
                return resumed;
            },
            20);
        EXPECT_TRUE(hand.pressedBoth());
        EXPECT_TRUE(resumed);
        for (const auto& r : prompter.shown) ADD_FAILURE() << "told: " << r.text;
        EXPECT_TRUE(child<GaugePicture>(w, "picManometer")->hasFace());
        unloadWindow();
    }
}

// The operator presses Reset while the gauge samples and, shortly after, the
// button of the other mode, while the Reset is still restarting the gauge.
// The button takes the restart over as a second Reset does: against a unit
// that works, the gauge samples again in the button's mode with no word of a
// unit that does not answer.
TEST_F(AcquireDmtWindow, AModeButtonWhileAResetRestartsTheGaugeTakesOverWithoutAnAlarm) {
    struct Case {
        const char* button;
        int16_t mode;  // the mode it chooses
        const char* frame;
    };
    const Case cases[] = {
        {"cmdPerformCalibration", digitalGuage::kModeCalibration, "fraCalibration"},
        {"cmdPerformDMTReadings", digitalGuage::kModeDmt, "fraDMT"},
    };
    for (const Case& c : cases) {
        for (const double gap : {0.1, 0.3, 0.6, 1.0, 1.3}) {
            SCOPED_TRACE(std::string(c.button) + " " + std::to_string(gap) + " s after Reset");
            frmAcquireDMT* w = showWindowOnARestingLine();
            ASSERT_NE(w, nullptr);
            auto& acq = w->acquisition();
            if (c.mode == digitalGuage::kModeDmt) {
                // Calibrating: the DMT test button is the one on screen.
                endLoopsAtOnce(w);
                click(w, "cmdPerformCalibration");
                onPump = nullptr;
                prompter.shown.clear();
            }
            ResetThenPress hand(w, gap, c.button);
            bool resumed = false;
            runLoop(
                w,
                [&] {
                    hand.onWait(sim.elapsed());
                    resumed = resumed ||
                              (hand.pressedBoth() && acq.isLoopRunning() &&
                               digitalGuage::gGaugeMode == c.mode && digitalGuage::gSamplesInHistory >= 10);
                    return resumed;
                },
                20);
            EXPECT_TRUE(hand.pressedBoth());
            EXPECT_TRUE(resumed);
            for (const auto& r : prompter.shown) ADD_FAILURE() << "told: " << r.text;
            EXPECT_TRUE(child<QWidget>(w, c.frame)->isVisible());
            EXPECT_TRUE(child<GaugePicture>(w, "picManometer")->hasFace());
            unloadWindow();
        }
    }
}

// The unit falls silent for 4 s while the gauge samples; the operator answers
// the lost-signal warning and presses Reset or Calibration while the unit is
// still silent. The silence is told at most once more, as a box the operator
// may answer with Cancel, and the gauge comes back once the unit speaks
// again: by itself, also when the sampling began again before the unit spoke
// and the operator answered its warning once the unit spoke; with the first
// Reset after that when the operator gave up, or answered while the unit was
// still silent.
TEST_F(AcquireDmtWindow, AButtonPressedWhileTheUnitIsSilentBringsTheGaugeBackOnceItSpeaks) {
    constexpr double kSilence = 4.0;
    const std::string busy = entry(105);
    const std::string lost = entry(5111) + blankLine() + entry(105);
    struct Case {
        const char* button;
        double pressedAt;   // s after the unit fell silent
        int answer;         // to every box shown meanwhile
        double readingFor;  // s the operator reads each box shown meanwhile
        std::vector<std::string> told;
        bool backByItself;
    };
    const Case cases[] = {
        // The unit speaks again while the Reset waits for it to be quiet.
        {"cmdResetAcquisition", 2.5, Prompt::Ok, 1.0, {busy}, true},
        {"cmdResetAcquisition", 2.5, Prompt::Cancel, 1.0, {busy}, false},
        // The unit is still silent when the Reset starts the stream again.
        {"cmdResetAcquisition", 1.5, Prompt::Ok, 1.0, {}, true},
        {"cmdPerformCalibration", 2.5, Prompt::Ok, 1.0, {}, true},
        // ... and still when the sampling begins.
        {"cmdPerformCalibration", 1.5, Prompt::Ok, 1.0, {lost}, true},
        {"cmdPerformCalibration", 1.5, Prompt::Ok, 0.0, {lost}, false},
    };
    ReadingOperator reader;
    reader.letTimePass = [this](double seconds) { sim.advance(seconds); };
    Global::installPrompter(&reader);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.pressedAt) + " s into the silence, " +
                     (c.answer == Prompt::Ok ? "OK" : "Cancel") + " after " + std::to_string(c.readingFor) +
                     " s");
        frmAcquireDMT* w = showWindowOnARestingLine();
        ASSERT_NE(w, nullptr);
        auto& acq = w->acquisition();
        reader.shown.clear();
        const double begin = sim.elapsed();
        double silentAt = -1;
        runLoop(
            w,
            [&] {
                if (silentAt < 0 && sim.elapsed() - begin > 1) {
                    silentAt = sim.elapsed();
                    sim.unit.fallSilent(silentAt, kSilence);
                }
                return false;
            },
            10);
        ASSERT_EQ(reader.shown.size(), 1u);
        EXPECT_EQ(reader.shown[0].text, lost);
        ASSERT_FALSE(acq.isLoopRunning());
        // The operator reads the warning; the unit is still silent.
        sim.advance(std::max(0.0, silentAt + c.pressedAt - sim.elapsed()));
        reader.shown.clear();
        // An operator told the same again and again gives up at the seventh box.
        reader.answers.assign(6, c.answer);
        reader.answers.push_back(Prompt::Cancel);
        reader.readingFor = c.readingFor;
        const auto sampleAgainWith = [&](const char* button) {
            bool resumed = false;
            const double pressedAt = sim.elapsed();
            digitalGuage::gSamplesInHistory = 0;
            onPump = [&] {
                resumed = resumed || (acq.isLoopRunning() && digitalGuage::gSamplesInHistory >= 10);
                if (resumed || sim.elapsed() - pressedAt > 10) zelkCOMM::gAbortRequested = true;
            };
            click(w, button);
            onPump = nullptr;
            return resumed;
        };
        EXPECT_EQ(sampleAgainWith(c.button), c.backByItself);
        std::vector<std::string> told;
        for (const auto& r : reader.shown) told.push_back(r.text);
        EXPECT_EQ(told, c.told);
        if (!c.backByItself) {
            // The unit speaks again, and the first Reset restarts the gauge.
            sim.advance(std::max(0.0, silentAt + kSilence + 0.5 - sim.elapsed()));
            reader.shown.clear();
            EXPECT_TRUE(sampleAgainWith("cmdResetAcquisition"));
            for (const auto& r : reader.shown) ADD_FAILURE() << "told after the silence: " << r.text;
        }
        EXPECT_TRUE(child<GaugePicture>(w, "picManometer")->hasFace());
        reader.answers.clear();
        reader.readingFor = 0;
        unloadWindow();
    }
    Global::installPrompter(&prompter);
}

// The unit falls silent for 4 s while the gauge samples, and the operator
// presses Reset half a second into the silence, while the loop still waits
// for its sample. The Reset starts the stream while the unit is still silent,
// and the sampling that follows tells of the lost signal. The operator reads
// that box, briefly or for a while, and answers it once the unit speaks
// again: the gauge samples again without a further Reset.
TEST_F(AcquireDmtWindow, AResetEarlyInASilenceBringsTheGaugeBackOnceTheLostSignalIsAnswered) {
    constexpr double kSilence = 4.0;
    ReadingOperator reader;
    reader.letTimePass = [this](double seconds) { sim.advance(seconds); };
    Global::installPrompter(&reader);
    for (const double readingFor : {0.5, 2.0}) {
        SCOPED_TRACE(readingFor);
        frmAcquireDMT* w = showWindowOnARestingLine();
        ASSERT_NE(w, nullptr);
        auto& acq = w->acquisition();
        reader.shown.clear();
        reader.readingFor = readingFor;
        ResetEarlyInASilence hand(w, sim.unit, kSilence);
        bool resumed = false;
        runLoop(
            w,
            [&] {
                hand.onWait(sim.elapsed());
                resumed = resumed || (hand.isSpeakingAgain(sim.elapsed()) && acq.isLoopRunning() &&
                                      digitalGuage::gSamplesInHistory >= 10);
                return resumed;
            },
            30);
        EXPECT_TRUE(hand.pressed());
        EXPECT_TRUE(resumed);
        for (const auto& r : reader.shown) {
            if (r.text != entry(5111) + blankLine() + entry(105)) ADD_FAILURE() << "told: " << r.text;
        }
        EXPECT_LE(reader.shown.size(), 1u);
        EXPECT_TRUE(child<GaugePicture>(w, "picManometer")->hasFace());
        reader.readingFor = 0;
        unloadWindow();
    }
    Global::installPrompter(&prompter);
}

// Once A is on screen the operator resizes the main window, minimises and
// restores it, or restores the window inside it and maximises it again, while
// the cycle goes on. The window is laid out anew each time; A stays shown, the
// cycle goes on to B and C, and the depth is stored whole.
TEST_F(AcquireDmtWindow, LayingTheWindowOutAgainKeepsTheReadingInProgress) {
    struct Case {
        const char* name;
        std::function<void(frmAcquireDMT*)> act;
    };
    const Case cases[] = {
        {"the main window resized", [this](frmAcquireDMT*) { main->resize(main->size() + QSize(-120, -90)); }},
        {"the main window minimised and restored",
         [this](frmAcquireDMT*) {
             main->showMinimized();
             QApplication::processEvents();
             main->showNormal();
         }},
        {"the window restored and maximised again",
         [](frmAcquireDMT* w) {
             auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
             ASSERT_NE(sub, nullptr);
             sub->showNormal();
             QApplication::processEvents();
             sub->showMaximized();
         }},
    };
    main->resize(1280, 900);
    frmAcquireDMT* w = showWindow();
    ASSERT_NE(w, nullptr);
    auto& acq = w->acquisition();
    auto* grid = child<QTableWidget>(w, "MFGDataDMT");
    int16_t depths = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString z = child<QLineEdit>(w, "txt_Z")->text();
        sim.unit.playScript(depthCycle());
        bool acted = false;
        QString aAfterLayout, aAtB;
        runLoop(
            w,
            [&] {
                if (acq.stateAcquisition == dmtacq::kATaken && !acted) {
                    acted = true;
                    c.act(w);
                    // The layout runs once the resize has been carried through.
                    QApplication::processEvents();
                    QApplication::processEvents();
                    aAfterLayout = child<QLineEdit>(w, "txt_A")->text();
                }
                if (acq.stateAcquisition == dmtacq::kBTaken && aAtB.isEmpty())
                    aAtB = child<QLineEdit>(w, "txt_A")->text();
                return vertical->DmtTEST->N() == depths + 1 && acq.stateAcquisition == 0;
            },
            60);
        ASSERT_TRUE(acted);
        EXPECT_EQ(aAfterLayout, "3.20");
        EXPECT_EQ(aAtB, "3.20");
        ASSERT_EQ(vertical->DmtTEST->N(), depths + 1);
        ++depths;
        const int row = grid->rowCount() - 1;
        EXPECT_EQ(cell(grid, row, 0), z);
        EXPECT_EQ(cell(grid, row, 1), "3.20");
        EXPECT_EQ(cell(grid, row, 2), "5.10");
    }
    cls_DmtTEST stored;
    stored.setDatPath(vertical->DMTFileFolder);
    ASSERT_EQ(stored.loadFile(), 0);
    ASSERT_EQ(stored.N(), depths);
    for (int16_t i = 0; i < depths; ++i) {
        EXPECT_EQ(stored.getAi(i), 320) << i;
        EXPECT_EQ(stored.getBi(i), 510) << i;
    }
}
