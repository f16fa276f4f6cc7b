// The membrane calibration of the DMT test: the values acquired in calibration
// mode saved as records with the standards warnings, the current Delta A and
// Delta B of the test set from the records, and the check of unsaved values
// before the operator leaves.
#include "acquisition/DmtAcquisition.h"
#include "acquisition/SerialLink.h"
#include "base/DMTGlobal.h"
#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Refresh.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "dmt/Calibration.h"
#include "dmt/DmtTest.h"

namespace dmtacq {
namespace {
const std::string kBlankLine = std::string(Global::vbCrLf) + Global::vbCrLf;
// "The calibration file XXX was not read whole ... Save the change all the same?"
constexpr int16_t kMsgReplacePartialFile = 6871;

// Limits are held in whole kPa, as the checks compare them, and are converted to the unit on
// display only for the message.
std::string limitText(int16_t limit) {
    return Global::formatNumber(static_cast<float>(limit) * DMTGlobal::pressureFactor(),
                                DMTGlobal::pressureFormat());
}
}  // namespace

// Puts the test's stored deltas in the two current boxes. The flag stays up while the pending
// events are pumped, so that changes handled there still count as loading and do not mark the
// calibration as edited.
void DmtAcquisition::loadCalibrationValues() {
    if (!dmt_) return;
    blnLoadingCalibration = true;
    setText(Box::CurDeltaA, boxText(dmt_->intDeltaA()));
    setText(Box::CurDeltaB, boxText(dmt_->intDeltaB()));
    zelkCOMM::pumpEvents();
    blnLoadingCalibration = false;
}

// Rebuilds the rows from scratch, in record order: row i shows record i, which mnuDeleteClick
// relies on. Without calibration records the grid is emptied and the window is still told.
void DmtAcquisition::fillCalibrationGrid() {
    calibrationRows_.clear();
    if (calibration_) {
        for (int16_t i = 0; i < calibration_->N(); ++i) {
            calibrationRows_.push_back({boxText(calibration_->deltaA_i(i)),
                                        boxText(calibration_->deltaB_i(i)), calibration_->ora_i(i),
                                        calibration_->data_i(i)});
        }
    }
    notify(Change::CalibrationGrid);
}

// Asks once for each limit the pair breaks, and the first answer other than Yes ends the check
// with false. The limits themselves pass. With dA = 3 and dB = 90 the operator is asked about 5
// and then about 80, and two Yes answers let the pair through.
bool DmtAcquisition::checkCalibrationStandards(int16_t dA, int16_t dB) {
    struct Check {
        bool fails;
        int16_t limit;
        int16_t first, second, third;
    };
    // The last three numbers of a row are the message texts in the order they are joined; both
    // lower limits share 5144 and both upper limits 5145.
    const Check checks[] = {
        {dA < 5, 5, 5140, 5144, 5146},
        {dA > 30, 30, 5141, 5145, 5147},
        {dB < 5, 5, 5142, 5144, 5148},
        {dB > 80, 80, 5143, 5145, 5149},
    };
    const std::string unit = DMTGlobal::pressureUnitLabel();
    for (const Check& c : checks) {
        if (!c.fails) continue;
        const std::string limit = limitText(c.limit) + " " + unit;
        const std::string text = Strings::getString(c.first) + " " + limit + " " +
                                 Strings::getString(c.second) + kBlankLine + Strings::getString(c.third) +
                                 " " + limit + "." + kBlankLine + Strings::getString(5150) + kBlankLine +
                                 Strings::getString(5151);
        if (Global::msgBox(text, Prompt::YesNo + Prompt::Information) != Prompt::Yes) return false;
    }
    return true;
}

// Has to be called before the records are touched: when the user declines, the caller returns with
// the records and the file as they were.
bool DmtAcquisition::mayReplaceCalibrationFile() {
    if (calibration_->readWhole()) return true;
    if (Strings::msgBoxStringReplaced(kMsgReplacePartialFile, calibration_->pathFile().string(),
                                      Prompt::YesNo + Prompt::Exclamation, Strings::getString(101)) != Prompt::Yes)
        return false;
    calibration_->allowReplacingPartialFile();
    return true;
}

// Every check and question comes before the record is added, so a refusal leaves the acquired
// values in their boxes for another try. The vertical gets its calibration records here, at the
// first save.
void DmtAcquisition::cmdSaveCalibration() {
    if (!dmt_) return;
    if (!calibration_ && links_.createCalibrations) calibration_ = links_.createCalibrations();
    if (!calibration_) return;
    if (text(Box::DeltaA).empty() || text(Box::DeltaB).empty()) {
        Strings::msgBoxString(5107, Prompt::Exclamation, Strings::getString(101));
        return;
    }
    if (!DMTGlobal::validateNumber(text(Box::DeltaA), "Delta A", 0, 1e8f, "0", false, false)) return;
    if (!DMTGlobal::validateNumber(text(Box::DeltaB), "Delta B", 0, 1e8f, "0", false, false)) return;
    const int16_t dA = readWholeKpa(Box::DeltaA), dB = readWholeKpa(Box::DeltaB);
    if (!checkCalibrationStandards(dA, dB)) return;
    if (!mayReplaceCalibrationFile()) return;
    calibration_->addCalibration(dA, dB, DMTGlobal::todayText(), Global::currentTimeText("hh:mm"));
    calibration_->saveToFile("");
    fillCalibrationGrid();
    // Text in these boxes means an unsaved value to checkDirtyBit, so they are emptied once the
    // record is written.
    setText(Box::DeltaA, "");
    setText(Box::DeltaB, "");
    applySavedCalibration();
    // Lowered last, because emptying the acquired boxes above counts as an edit.
    DMTGlobal::gAcquireDmtInUse = false;
}

// Needs a test: it does not check dmt_, which cmdSaveCalibration has done before this point is
// reached.
void DmtAcquisition::setCurrentDeltas() {
    blnLoadingCalibration = true;
    setText(Box::CurDeltaA, boxText(dmt_->intDeltaA()));
    setText(Box::CurDeltaB, boxText(dmt_->intDeltaB()));
    zelkCOMM::pumpEvents();
    blnLoadingCalibration = false;
}

// Runs after the new record was added, so n counts it. A single record becomes the test's current
// deltas without a question; from two on the operator decides whether the recommended values
// replace them.
void DmtAcquisition::applySavedCalibration() {
    // Kept for the comparison at the end: if the deltas come out as they were, say 15 and 40
    // again, the test is not saved.
    const int16_t before[2] = {dmt_->intDeltaA(), dmt_->intDeltaB()};
    const int16_t n = calibration_->N();
    if (n == 1) {
        blnLoadingCalibration = true;
        setText(Box::CurDeltaA, boxText(calibration_->deltaA_i(0)));
        setText(Box::CurDeltaB, boxText(calibration_->deltaB_i(0)));
        zelkCOMM::pumpEvents();
        blnLoadingCalibration = false;
        // Taken from the box rather than the record, so that stored value and box agree even when
        // rounding in the display unit shifts the figure; otherwise isCurDeltaANotSaved could
        // report a change nobody made.
        dmt_->intDeltaA(readWholeKpa(Box::CurDeltaA));
        dmt_->intDeltaB(readWholeKpa(Box::CurDeltaB));
        Global::msgBox(Strings::getString(5152) + kBlankLine + Strings::getString(5153),
                       Prompt::OkOnly + Prompt::Information);
    } else if (n >= 2) {
        // The result only decides whether text 5154 leads the message; the question is asked
        // either way.
        const bool acceptable = calibration_->checkDeltaAStandards() && calibration_->checkDeltaBStandards();
        const std::string text = (acceptable ? Strings::getString(5154) + kBlankLine : std::string()) +
                                 Strings::getString(5155) + kBlankLine + Strings::getString(5156);
        if (Global::msgBox(text, Prompt::YesNo + Prompt::Information) == Prompt::Yes) {
            // The test must take the new values first, since setCurrentDeltas copies them from the
            // test to the boxes.
            dmt_->setRecommendedCalibrationValues(*calibration_);
            setCurrentDeltas();
        } else if (view_) {
            view_->focusBox(Box::CurDeltaA, false);
        }
    }
    // The test's calibration goes to its file at once: the final calibration
    // of a sounding is often the last thing recorded.
    if (dmt_->intDeltaA() != before[0] || dmt_->intDeltaB() != before[1]) saveTest();
}

// Removes the record only; the test's current deltas stay as they are, even if they came from it.
void DmtAcquisition::mnuDeleteClick(int row) {
    if (!calibration_ || row < 0 || row >= calibration_->N()) return;
    if (Global::msgBox(Strings::getString(5108) + "?", Prompt::YesNo) != Prompt::Yes) return;
    if (!mayReplaceCalibrationFile()) return;
    calibration_->deleteCalibration(static_cast<int16_t>(row));
    calibration_->saveToFile("");
    fillCalibrationGrid();
}

// Any text counts as unsaved, whether or not it is a valid number.
bool DmtAcquisition::isAcquiredDeltaANotSaved() const { return !text(Box::DeltaA).empty(); }
bool DmtAcquisition::isAcquiredDeltaBNotSaved() const { return !text(Box::DeltaB).empty(); }
bool DmtAcquisition::isAcquiredCalibNotSaved() const {
    return isAcquiredDeltaANotSaved() || isAcquiredDeltaBNotSaved();
}
// Compares in whole kPa, so a different spelling of the same value is no change. Without a test
// there is nothing to differ from.
bool DmtAcquisition::isCurDeltaANotSaved() const {
    return dmt_ && readWholeKpa(Box::CurDeltaA) != dmt_->intDeltaA();
}
bool DmtAcquisition::isCurDeltaBNotSaved() const {
    return dmt_ && readWholeKpa(Box::CurDeltaB) != dmt_->intDeltaB();
}
bool DmtAcquisition::isCurCalibNotSaved() const { return isCurDeltaANotSaved() || isCurDeltaBNotSaved(); }

// Settles the acquired values first, then the current deltas. Only the questions on acquired
// values can return false and keep the operator here.
bool DmtAcquisition::checkDirtyBit() {
    if (!DMTGlobal::gAcquireDmtInUse) return true;
    // The flag may outlive the edit, for instance when a value was typed back to what is stored;
    // then it is lowered without a question.
    if (!isAcquiredCalibNotSaved() && !isCurCalibNotSaved()) {
        DMTGlobal::gAcquireDmtInUse = false;
        return true;
    }
    // With both values present, Yes discards them and any other answer stays.
    if (isAcquiredDeltaANotSaved() && isAcquiredDeltaBNotSaved()) {
        const std::string ask = Strings::getString(5134) + "." + kBlankLine + Strings::getString(5135) + " ?";
        if (Global::msgBox(ask, Prompt::YesNo) != Prompt::Yes) return false;
        setText(Box::DeltaA, "");
        setText(Box::DeltaB, "");
    } else if (isAcquiredCalibNotSaved()) {
        // Names the value still lacking: with Delta B in its box the text is 5132, otherwise 5133.
        // Ok goes on and leaves the lone value in its box.
        const int16_t missing = isAcquiredDeltaBNotSaved() ? 5132 : 5133;
        const std::string tell = Strings::getString(5131) + "! " + Strings::getString(missing);
        if (Global::msgBox(tell, Prompt::OkCancel) != Prompt::Ok) return false;
    }
    if (dmt_) {
        const int16_t before[2] = {dmt_->intDeltaA(), dmt_->intDeltaB()};
        struct Current {
            Box box;
            const char* name;
            int16_t (cls_DmtTEST::*get)() const;
            void (cls_DmtTEST::*set)(int16_t);
        };
        // Getter and setter share one name; the member pointer types in Current pick the right
        // overload.
        const Current currents[] = {
            {Box::CurDeltaA, "Delta A", &cls_DmtTEST::intDeltaA, &cls_DmtTEST::intDeltaA},
            {Box::CurDeltaB, "Delta B", &cls_DmtTEST::intDeltaB, &cls_DmtTEST::intDeltaB}};
        // Each delta is asked about separately: Yes stores the box in the test, any other answer
        // puts the stored value back in the box.
        for (const Current& c : currents) {
            if (readWholeKpa(c.box) == ((*dmt_).*c.get)()) continue;
            const std::string ask = Strings::getStringReplaced(5120, c.name);
            if (Global::msgBox(ask, Prompt::YesNo + Prompt::Information, Strings::getString(103)) ==
                Prompt::Yes) {
                ((*dmt_).*c.set)(readWholeKpa(c.box));
            } else {
                // Restoring the stored value is not an edit, so the flag keeps it from marking the
                // calibration again.
                blnLoadingCalibration = true;
                setText(c.box, boxText(((*dmt_).*c.get)()));
                blnLoadingCalibration = false;
            }
        }
        // One save covers both deltas, and none is made when both changes were declined.
        if (dmt_->intDeltaA() != before[0] || dmt_->intDeltaB() != before[1]) saveTest();
    }
    DMTGlobal::gAcquireDmtInUse = false;
    return true;
}
}  // namespace dmtacq
