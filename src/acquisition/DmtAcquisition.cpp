// The shell of DMT acquisition: activation, the two modes, the sampling loop
// with its restarts, the reset and zero buttons and the reaction to a lost
// signal.
#include "acquisition/DmtAcquisition.h"

#include "acquisition/HardwareIdentity.h"
#include "acquisition/LiveGauge.h"
#include "acquisition/SerialLink.h"
#include "acquisition/UnitCommands.h"
#include "base/DMTGlobal.h"
#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/Strings.h"
#include "dmt/Calibration.h"
#include "dmt/DmtTest.h"

namespace DMTGlobal {
bool gAcquireDmtInUse = false;
}  // namespace DMTGlobal

namespace dmtacq {
namespace {
// The rates are given for this many samples a second.
constexpr double kReferenceRate = 20.0;

float perSample(float atReferenceRate, double samplesPerSecond) {
    return static_cast<float>(atReferenceRate * kReferenceRate / samplesPerSecond);
}

void drawDialFace() {
    if (auto* display = digitalGuage::boundDisplay()) display->drawDialFace();
}
void clearDial() {
    if (auto* display = digitalGuage::boundDisplay()) display->clearDial();
}
}  // namespace

MachineRates::MachineRates(double rate)
    : samplesPerSecond(rate > 0 ? rate : kReferenceRate),
      calibrationSteady(perSample(0.03f, samplesPerSecond)),
      armingFall(perSample(0.5f, samplesPerSecond)),
      fallBeforeB(perSample(0.05f, samplesPerSecond)) {}

DmtAcquisition::DmtAcquisition(VerticalLinks links, MachineRates rates)
    : links_(std::move(links)),
      rates_(rates),
      loop_({[this] {
                 if (view_) view_->showGaugeFrame(true);
                 loopMode_ = digitalGuage::gGaugeMode;
                 sampleTimes_.restart();
                 return loopMode_ == digitalGuage::kModeDmt || loopMode_ == digitalGuage::kModeCalibration;
             },
             [this] {
                 const SampleTime now{zelkCOMM::steadySeconds(), DMTGlobal::localNow()};
                 afterGap_ = sampleTimes_.sampleRead(now).afterGap;
                 if (loopMode_ == digitalGuage::kModeCalibration)
                     stepCalibrationMachine();
                 else
                     stepReadingMachine();
             },
             [this] { handleLostSignal(); }}),
      boxesUnit_(DMTGlobal::gPressureUnit) {}

DmtAcquisition::~DmtAcquisition() = default;

void DmtAcquisition::detach() {
    detached_ = true;
    view_ = nullptr;
    loop_.stopForGood();
}

void DmtAcquisition::notify(Change what) {
    if (view_) view_->changed(what);
}

void DmtAcquisition::setText(Box box, const std::string& text) {
    std::string& current = boxes_[index(box)];
    if (current == text) return;
    current = text;
    const bool calibrationBox =
        box == Box::DeltaA || box == Box::DeltaB || box == Box::CurDeltaA || box == Box::CurDeltaB;
    if (calibrationBox && !blnLoadingCalibration) DMTGlobal::gAcquireDmtInUse = true;
    notify(Change::Boxes);
    // The highlight marks a reading the box holds: an emptied box has none.
    if (text.empty() && highlighted_[index(box)]) {
        highlighted_[index(box)] = false;
        notify(Change::Highlights);
    }
}

void DmtAcquisition::setAutoSave(bool on) {
    autoSave_ = on;
    notify(Change::Options);
}

void DmtAcquisition::setPerformC(bool on) {
    blnPerformC = on;
    notify(Change::Options);
}

std::string DmtAcquisition::boxText(float kPa) {
    return Global::formatNumber(kPa * DMTGlobal::pressureFactor(), DMTGlobal::pressureFormat());
}

float DmtAcquisition::readPressure(Box box) const {
    const std::string& t = text(box);
    if (t.empty()) return 0.0f;
    const float factor = DMTGlobal::pressureFactor();
    return factor != 0 ? Global::parseNumber(t) / factor : 0.0f;
}

int16_t DmtAcquisition::readWholeKpa(Box box) const {
    const float factor = DMTGlobal::pressureFactor();
    if (factor == 0) return 0;
    const float kPa = Global::parseNumber(text(box)) / factor;
    return Rounding::toInteger(static_cast<double>(kPa));
}

DmtAcquisition::GridRow DmtAcquisition::readingsHeader(int row) const {
    if (row == 0) return {"Z", "A", "B", "C"};
    const std::string unit = DMTGlobal::pressureUnitLabel();
    return {"m", unit, unit, unit};
}

DmtAcquisition::GridRow DmtAcquisition::calibrationHeader(int row) const {
    if (row == 0) return {"Delta A", "Delta B", Strings::getString(171), Strings::getString(172)};
    const std::string unit = DMTGlobal::pressureUnitLabel();
    return {unit, unit, "", ""};
}

void DmtAcquisition::attiva() {
    digitalGuage::gGaugeMode = digitalGuage::kModeDmt;
    if (view_) view_->showGaugeFrame(false);
    setAutoSave(true);
    notify(Change::Options);
    dmt_ = links_.dmtTest ? links_.dmtTest() : nullptr;
    // Without a DMT test there is nothing to record: no stream is started.
    if (!dmt_) return;
    calibration_ = links_.calibrations ? links_.calibrations() : nullptr;
    loadCalibrationValues();
    setupGrids();
    notify(Change::Mode);
    // The unit may be found silent in its stream (the window left during a
    // silence did not stop it): it answers only the stop, so every greeting
    // here is preceded by one.
    if (DMTGlobal::isNewGenerationUnit()) {
        zelkCOMM::clearBuffers();
        digitalGuage::connectQuietGauge();
    }
    isStreamRunning();
    if (view_) view_->startAcquisitionTimer();
}

void DmtAcquisition::setupGrids() {
    if (digitalGuage::gGaugeMode == digitalGuage::kModeDmt) fillReadingsGrid();
    if (digitalGuage::gGaugeMode == digitalGuage::kModeCalibration) fillCalibrationGrid();
}

void DmtAcquisition::setupAcquisitionMode() {
    resetReadingCycle();
    digitalGuage::clearGaugeHistory();
    const int16_t mode = digitalGuage::gGaugeMode;
    if (mode == digitalGuage::kModeDmt) {
        if (dmt_) suggestNextDepth();
        clearReadingBoxes();
        digitalGuage::autoRangeScale();
    } else if (mode == digitalGuage::kModeCalibration) {
        digitalGuage::setCalibrationScale();
    }
    notify(Change::Mode);
    drawDialFace();
    setupGrids();
}

void DmtAcquisition::startAcquisitionLoop() {
    if (detached_ || !dmt_) return;
    // A start the timer still holds (activation, zero button) is stale once a
    // loop starts here. Coming due later, it would restart this loop for
    // nothing or start it again after it stopped, from inside whatever waits
    // for events at that moment (the calibration save, the toolbar), which then
    // could not go on until that loop ended.
    dropPendingStart();
    const auto keep = shared_from_this();
    loop_.start();
}

bool DmtAcquisition::isReadingHalfTaken() const {
    return (stateAcquisition == kATaken || stateAcquisition == kAConfirmed) && !text(Box::A).empty();
}

void DmtAcquisition::handleLostSignal() {
    if (!view_ || !view_->isShown()) return;
    const std::string blankLine = std::string(Global::vbCrLf) + Global::vbCrLf;
    // A reading cut short after A, before B: nothing of it is stored yet. A
    // stays in its box and the operator is told that B is missing, whatever
    // else happens to the loop, so the depth is read again rather than lost
    // unseen.
    const std::string halfA = isReadingHalfTaken() ? text(Box::A) : std::string();
    std::string missingB = halfA.empty() ? std::string() : Strings::getStringReplaced(6810, text(Box::Z));
    const auto keepA = [&] {
        if (!halfA.empty()) setText(Box::A, halfA);
    };
    const auto tellLost = [&] {
        clearReadingBoxes();
        for (Box b : {Box::A, Box::B, Box::C}) unhighlightReadingBox(b);
        keepA();
        clearDial();
        Global::msgBox(Strings::getString(5111) + blankLine + Strings::getString(105) +
                           (missingB.empty() ? "" : blankLine + missingB),
                       Prompt::OkOnly, Strings::getString(101));
    };
    if (digitalGuage::gGaugeNoSignal) {
        // The older unit's operator is told of the lost signal; the newer unit
        // starts again on its own, told only of a reading cut short.
        std::string told = DMTGlobal::isNewGenerationUnit() ? std::string() : Strings::getString(5100);
        if (!missingB.empty()) told += (told.empty() ? "" : blankLine) + missingB;
        if (!told.empty()) Global::msgBox(told, Prompt::OkOnly, Strings::getString(101));
        missingB.clear();
        // Zero pairs still waiting are no answer to the question; a unit that
        // no longer answers would otherwise leave the acquisition stopped
        // without a word.
        zelkCOMM::clearBuffers();
        if (!zelkCOMM::isUnitReady()) {
            tellLost();
            return;
        }
        if (digitalGuage::connectGauge()) {
            setupAcquisitionMode();
            keepA();
            startAcquisitionLoop();
        }
        return;
    }
    if (zelkCOMM::lastExchangeOk()) return;
    tellLost();
    // A unit that was silent only for a while (a Reset during the silence
    // started its stream again) is sending once more by the time the
    // operator has answered: the gauge samples on without a further Reset.
    if (view_ && view_->isShown() && digitalGuage::isSampleWaiting()) {
        setupAcquisitionMode();
        keepA();
        startAcquisitionLoop();
    }
}

bool DmtAcquisition::isStreamRunning() {
    return zelkCOMM::isUnitStreaming(2) || digitalGuage::connectQuietGauge();
}

void DmtAcquisition::dropPendingStart() {
    if (view_) view_->stopAcquisitionTimer();
}

void DmtAcquisition::cmdPerformCalibration() {
    dropPendingStart();
    digitalGuage::gGaugeMode = digitalGuage::kModeCalibration;
    calibration_ = links_.calibrations ? links_.calibrations() : nullptr;
    if (!calibration_ && links_.createCalibrations) calibration_ = links_.createCalibrations();
    startInMode();
}

void DmtAcquisition::cmdPerformDMTReadings() {
    if (!checkDirtyBit()) return;
    dropPendingStart();
    digitalGuage::gGaugeMode = digitalGuage::kModeDmt;
    startInMode();
}

void DmtAcquisition::startInMode() {
    // A Reset under way sets the mode up and starts its loop once it has
    // restarted the gauge: asking the unit meanwhile, the button would read
    // what the unit sends for the Reset, and the Reset what it sends for
    // the button.
    if (restart_.takeOver()) return;
    setupAcquisitionMode();
    if (isStreamRunning()) startAcquisitionLoop();
}

void DmtAcquisition::cmdResetAcquisition() {
    // The window may go during the waits below.
    const auto keep = shared_from_this();
    dropPendingStart();
    resetReadingCycle();
    // The operator may give up while the unit keeps sending (an older unit, or
    // one out of reach to be switched off): nothing is started again, and a
    // loop still below this reset goes on reading what the unit sends.
    if (restart_.run([this] { setupAcquisitionMode(); })) startAcquisitionLoop();
}

void DmtAcquisition::cmdZeroOffset() {
    for (;;) {
        if (zelkCOMM::isUnitStreaming(2)) {
            if (view_) view_->showZeroOffsetDialog();
            return;
        }
        // The operator may give up instead of trying to connect without end.
        if (Strings::msgBoxString(105, Prompt::OkCancel + Prompt::Exclamation, "") == Prompt::Cancel) return;
        if (digitalGuage::connectQuietGauge() && view_) view_->startAcquisitionTimer();
    }
}

void DmtAcquisition::loadUnitPressure() {
    // Values in the boxes were written in the unit shown before: they are
    // shown again in the new one, so that what is saved stays what was read.
    if (boxesUnit_ != DMTGlobal::gPressureUnit) {
        const int16_t shown = DMTGlobal::gPressureUnit;
        for (Box b : {Box::A, Box::B, Box::C, Box::DeltaA, Box::DeltaB}) {
            if (text(b).empty()) continue;
            DMTGlobal::gPressureUnit = boxesUnit_;
            const float kPa = readPressure(b);
            DMTGlobal::gPressureUnit = shown;
            boxes_[index(b)] = boxText(kPa);
        }
        boxesUnit_ = shown;
        notify(Change::Boxes);
    }
    loadCalibrationValues();
    setupGrids();
    notify(Change::Mode);
}
}  // namespace dmtacq
