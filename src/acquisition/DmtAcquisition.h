#pragma once
// DMT acquisition of the current vertical: what the acquisition window holds
// and does, without the window. In DMT test mode a sampling loop reads the live
// gauge and runs the reading machine, which recognises A (the membrane lifts
// off), B (it reaches its stop) and C (it seats again while the line is
// vented) and, with automatic saving, stores them depth by depth; in
// calibration mode it runs the calibration machine, which recognises Delta A
// and Delta B in free air. It also holds the membrane calibrations and the
// current Delta A and Delta B of the DMT test, with the check of unsaved
// calibration values before the operator leaves.
//
// The window mirrors the boxes, highlights and grids kept here and is told of
// every change through DmtAcquisitionView. Texts in the boxes are what the
// operator sees, in the pressure unit chosen; what is stored is read back from
// them.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "acquisition/GaugeRestart.h"
#include "acquisition/SampleTimes.h"
#include "acquisition/SamplingLoop.h"

class cls_DmtTEST;
class cls_Calibration;

namespace DMTGlobal {
// The calibration values of the acquisition window may be unsaved: the main
// window asks the window's check before it switches views.
extern bool gAcquireDmtInUse;
}  // namespace DMTGlobal

namespace dmtacq {

// The text boxes of the window.
enum class Box { Z, A, B, C, DeltaA, DeltaB, CurDeltaA, CurDeltaB, Count };

// What changed, for the window to show.
enum class Change { Boxes, Highlights, ReadingsGrid, CalibrationGrid, Mode, Options };

class DmtAcquisitionView {
public:
    virtual ~DmtAcquisitionView() = default;
    virtual void changed(Change what) = 0;
    // The window is shown: a lost signal is handled only then.
    virtual bool isShown() const = 0;
    // Gives the box the focus, its whole text selected when asked.
    virtual void focusBox(Box box, bool selectAll) = 0;
    virtual void scrollReadingsToEnd() = 0;
    // Arms the one-shot start timer: 500 ms later startAcquisitionLoop runs,
    // after the event that armed it has returned.
    virtual void startAcquisitionTimer() = 0;
    // Drops a start the timer still holds: a loop started meanwhile has taken
    // its place.
    virtual void stopAcquisitionTimer() = 0;
    // The gauge frame hidden (until a loop starts) or shown.
    virtual void showGaugeFrame(bool shown) = 0;
    // The zero confirmation, shown without waiting for it.
    virtual void showZeroOffsetDialog() = 0;
};

// The rates of change the reading machines look for, in bar per sample. They
// are given for the unit's sample rate; a unit that samples faster sees smaller
// changes per sample, so they scale with it.
struct MachineRates {
    explicit MachineRates(double samplesPerSecond = 20.0);
    double samplesPerSecond;
    float calibrationSteady;  // 0.03: the pressure neither rises nor falls faster
    float armingFall;         // 0.5: a seated membrane while venting is not armed
    float fallBeforeB;        // 0.05: the line vented while B is awaited
};

// Where the window's data comes from: the current vertical's DMT test and its
// calibrations (none until the first calibration is made).
struct VerticalLinks {
    std::function<std::shared_ptr<cls_DmtTEST>()> dmtTest;
    std::function<std::shared_ptr<cls_Calibration>()> calibrations;
    // Gives the vertical its (empty) calibration records and returns them.
    std::function<std::shared_ptr<cls_Calibration>()> createCalibrations;
};

// Reading machine states, and the calibration machine's.
enum ReadingState : int16_t {
    kWaitSeated = 0,
    kArmed = 10,
    kATaken = 11,
    kAConfirmed = 20,
    kBTaken = 30,
    kOpenedAfterB = 31,
    kWaitC = 40,
    kCycleDone = 50,
};
enum CalibrationState : int16_t { kCalWaitOpen = 0, kCalArmed = 1, kCalClosedUnderVacuum = 2 };

class DmtAcquisition : public std::enable_shared_from_this<DmtAcquisition> {
public:
    explicit DmtAcquisition(VerticalLinks links, MachineRates rates = MachineRates());
    ~DmtAcquisition();

    void setView(DmtAcquisitionView* view) { view_ = view; }
    // The window goes: a running loop ends at its next sample and nothing is shown any more.
    void detach();

    // --- Boxes, options and grids as the window shows them ----------------------
    const std::string& text(Box box) const { return boxes_[index(box)]; }
    // A change of the text, by the program or typed; a change of one of the four
    // calibration boxes marks the calibration edited (unless the window is
    // loading the current values itself).
    void setText(Box box, const std::string& text);
    bool isHighlighted(Box box) const { return highlighted_[index(box)]; }
    bool isAutoSaveOn() const { return autoSave_; }
    void setAutoSave(bool on);
    bool isPerformC() const { return blnPerformC; }
    void setPerformC(bool on);
    using GridRow = std::array<std::string, 4>;
    const std::vector<GridRow>& readingsRows() const { return readingsRows_; }
    const std::vector<GridRow>& calibrationRows() const { return calibrationRows_; }
    GridRow readingsHeader(int row) const;
    GridRow calibrationHeader(int row) const;
    bool hasVertical() const { return dmt_ != nullptr; }
    const std::shared_ptr<cls_DmtTEST>& dmtTest() const { return dmt_; }
    const std::shared_ptr<cls_Calibration>& calibrations() const { return calibration_; }

    // --- Window shell ----------------------------------------------------------------
    // Activation: DMT test mode, automatic saving on, the current vertical's
    // test, the pressure stream started and the loop armed.
    void attiva();
    // Before every (re)start: a fresh cycle, the dial, the frame and the grid
    // of the mode. Laying the window out again does not start a cycle afresh.
    void setupAcquisitionMode();
    // Starts the sampling loop of the mode; a loop already running ends at its
    // next sample and the new one takes its place (never one inside another).
    void startAcquisitionLoop();
    bool isLoopRunning() const { return loop_.isRunning(); }
    int loopDepth() const { return loop_.depth(); }
    void cmdPerformCalibration();
    void cmdPerformDMTReadings();
    void cmdResetAcquisition();
    void cmdZeroOffset();
    // After a change of the pressure unit: every box and grid in the new unit.
    void loadUnitPressure();

    // --- Machines ---------------------------------------------------------------------
    int16_t stateAcquisition = 0;
    float sngReadingA = 0, sngReadingB = 0, sngReadingC = 0;  // kPa
    float sngPressureAfterB = 0;                              // kPa
    bool blnPerformC = false;
    double sngTimeStart = 0, sngTimeA = 0, sngTimeB = 0, sngTimeC = 0, sngTimeMark = 0;  // time of day, s
    void stepReadingMachine();
    void stepCalibrationMachine();
    void resetReadingCycle();

    // --- Readings -----------------------------------------------------------------------
    void cmdSave();
    void autoSaveZAB();
    void autoSaveC();
    void suggestNextDepth();
    void clearReadingBoxes();
    void fillReadingsGrid();

    // --- Calibration ------------------------------------------------------------------
    void cmdSaveCalibration();
    void loadCalibrationValues();
    void fillCalibrationGrid();
    // Deletes the calibration shown in grid data row `row` (0 = first), after asking.
    void mnuDeleteClick(int row);
    bool isAcquiredDeltaANotSaved() const;
    bool isAcquiredDeltaBNotSaved() const;
    bool isAcquiredCalibNotSaved() const;
    bool isCurDeltaANotSaved() const;
    bool isCurDeltaBNotSaved() const;
    bool isCurCalibNotSaved() const;
    // The unsaved-change check; true lets the caller go on.
    bool checkDirtyBit();

    // A box read back: a pressure in kPa (Single; an empty box gives 0) or, for
    // the calibration boxes, whole kPa.
    float readPressure(Box box) const;
    int16_t readWholeKpa(Box box) const;
    // A pressure in kPa as a box shows it.
    static std::string boxText(float kPa);

private:
    static size_t index(Box b) { return static_cast<size_t>(b); }
    void notify(Change what);
    // A was taken in this cycle and B not yet: a lost signal would drop it.
    bool isReadingHalfTaken() const;
    void handleLostSignal();
    // A button that starts a loop drops the start the timer still holds as it
    // begins: coming due inside the button's own waits for the unit, that
    // start would run the loop there, below the button.
    void dropPendingStart();
    // The unit streams, or was asked to and agreed: a mode button may start
    // its loop. After a lost signal the unit may have stopped its stream, and
    // a loop would only wait for it to time out again.
    bool isStreamRunning();
    // A mode button's start in the mode it chose.
    void startInMode();
    void showReading(Box box, float bar, float* store);
    // The contact change a reading waited for came while no sample was read:
    // the operator is told by `entry` (`missing` in it) what is missing.
    void tellUnseen(int16_t entry, const std::string& missing);
    void tellUnseen(int16_t entry) { tellUnseen(entry, text(Box::Z)); }
    void highlightReadingBox(Box box);
    void unhighlightReadingBox(Box box);
    void saveTest();
    void warnNotStored();
    bool checkCalibrationStandards(int16_t dA, int16_t dB);
    // A change to calibrations whose file was not read whole replaces that
    // file only when the user agrees; false when the change is to be dropped.
    bool mayReplaceCalibrationFile();
    void applySavedCalibration();
    void setCurrentDeltas();
    void setupGrids();

    VerticalLinks links_;
    MachineRates rates_;
    DmtAcquisitionView* view_ = nullptr;
    std::shared_ptr<cls_DmtTEST> dmt_;
    std::shared_ptr<cls_Calibration> calibration_;
    std::array<std::string, static_cast<size_t>(Box::Count)> boxes_;
    std::array<bool, static_cast<size_t>(Box::Count)> highlighted_{};
    std::vector<GridRow> readingsRows_;
    std::vector<GridRow> calibrationRows_;
    bool autoSave_ = true;
    bool blnLoadingCalibration = false;
    // Shown once per cycle: the vent warning without automatic saving, and the
    // warning of a reading automatic saving could not store.
    bool ventWarned_ = false;
    bool notStoredWarned_ = false;
    // Loops: how many run (nested calls wait for the outer one), the loop that
    // is current, and a restart asked for while one ran.
    // The loop samples in the mode it started in.
    SamplingLoop loop_;
    int16_t loopMode_ = 0;
    // When the samples the loop reads came in; the sample of the present
    // step follows a hole in the stream.
    SampleTimes sampleTimes_;
    bool afterGap_ = false;
    // The Reset under way, which a mode button pressed meanwhile takes over.
    digitalGuage::GaugeRestart restart_;
    bool detached_ = false;
    // The pressure unit the boxes were written in.
    int16_t boxesUnit_ = 0;
};

}  // namespace dmtacq
