// Saving membrane calibrations, the current Delta A and Delta B of the DMT
// test, and the check of unsaved calibration values.
#include "DmtAcquisitionFixture.h"
#include "base/DateText.h"

using dmtacq::Box;

// Drives the acquisition window in calibration mode with no unit answering: a test types Delta A
// and Delta B in bar, calls the save, delete or mode command, and checks what was asked and what
// was kept. Outcomes are compared across the calibration records, the current values of the DMT
// test in kPa, the text boxes, and the files read back through fresh objects. Replies must be
// queued in operatorPrompter before the command that asks, in the order of the questions. Prompts
// pile up in one list, so a test looks at its last entry, or clears it first and counts from the
// front.
class CalibrationValues : public DmtAcquisitionTest {
protected:
    void SetUp() override {
        DmtAcquisitionTest::SetUp();
        sim.unitPort = 9;  // no unit answers: no stream
        // Puts the test on disk first, so that storedDelta() has a file to load even if the code
        // under test writes nothing.
        ASSERT_EQ(dmt->saveFile(), 0);
        acq->attiva();
        acq->cmdPerformCalibration();  // no stream running: the loop ends at once
        // Drops whatever the set-up itself prompted; checks on shown[0] rely on the list starting
        // empty.
        operatorPrompter.shown.clear();
    }
    void acquire(const std::string& deltaA, const std::string& deltaB) {
        acq->setText(Box::DeltaA, deltaA);
        acq->setText(Box::DeltaB, deltaB);
    }
    // Loads the file into a separate object, so a value changed only in memory does not pass for a
    // saved one. The result is in kPa: 0.12 bar comes back as 12.
    int16_t storedDelta(bool a) const {
        cls_DmtTEST stored;
        stored.setDatPath(dmt->getDatPath());
        EXPECT_EQ(stored.loadFile(), 0);
        return a ? stored.intDeltaA() : stored.intDeltaB();
    }
    // Builds the expected out-of-range text. The limit appears twice, after the first and the
    // third entry, while 5150 and 5151 close the question for either delta.
    std::string question(int16_t first, const char* limit, int16_t second, int16_t third) const {
        return entry(first) + " " + limit + " bar " + entry(second) + blankLine() + entry(third) + " " +
               limit + " bar." + blankLine() + entry(5150) + blankLine() + entry(5151);
    }
};

TEST_F(CalibrationValues, OutOfStandardValuesAreQuestionedOneByOne) {
    struct Case {
        std::deque<int> answers;
        size_t questions;
        bool saved;
    };
    // The saving case must stay last: N() is compared with 0 for the refused ones, and a record
    // stored earlier in the loop would break that.
    const std::vector<Case> cases = {{{Prompt::No}, 1, false},
                                     {{Prompt::Yes, Prompt::No}, 2, false},
                                     {{Prompt::Yes, Prompt::Yes}, 2, true}};
    for (const Case& c : cases) {
        operatorPrompter.shown.clear();
        operatorPrompter.answers = c.answers;
        // Both values lie outside their limits, Delta A 0.04 below 0.05 and Delta B 0.85 above
        // 0.80. A No to the first question therefore ends the save before Delta B is asked about.
        acquire("0.04", "0.85");
        acq->cmdSaveCalibration();
        // At least, not exactly: a completed save adds its own message after the two questions.
        ASSERT_GE(operatorPrompter.shown.size(), c.questions);
        EXPECT_EQ(operatorPrompter.shown[0].text, question(5140, "0.05", 5144, 5146));
        if (c.questions > 1) {
            EXPECT_EQ(operatorPrompter.shown[1].text, question(5143, "0.80", 5145, 5149));
        }
        EXPECT_EQ(calibrations->N(), c.saved ? 1 : 0);
        EXPECT_EQ(acq->text(Box::DeltaA).empty(), c.saved);  // kept when not saved
    }
}

TEST_F(CalibrationValues, EmptyOrInvalidValuesAreNotSaved) {
    acquire("0.15", "");
    acq->cmdSaveCalibration();
    EXPECT_EQ(operatorPrompter.shown.back().text, entry(5107));
    // A typed zero is refused like a missing value, but with a message that names the delta
    // concerned.
    acquire("0", "0.40");
    acq->cmdSaveCalibration();
    EXPECT_NE(operatorPrompter.shown.back().text.find("Delta A"), std::string::npos);
    acquire("x", "0.40");
    acq->cmdSaveCalibration();
    // One count covers all three attempts, since a record added by any of them would still be
    // there.
    EXPECT_EQ(calibrations->N(), 0);
}

TEST_F(CalibrationValues, TheFirstCalibrationBecomesTheCurrentOneAndReachesTheFile) {
    acquire("0.12", "0.45");
    acq->cmdSaveCalibration();
    ASSERT_EQ(calibrations->N(), 1);
    // Typed 0.12 bar is held as 12 kPa, and the grid and the current box turn it back into 0.12.
    EXPECT_EQ(calibrations->deltaA_i(0), 12);
    EXPECT_EQ(calibrations->data_i(0), DMTGlobal::todayText());
    EXPECT_EQ(acq->calibrationRows()[0][0], "0.12");
    EXPECT_EQ(acq->text(Box::CurDeltaA), "0.12");
    EXPECT_EQ(dmt->intDeltaA(), 12);
    EXPECT_EQ(dmt->intDeltaB(), 45);
    EXPECT_EQ(operatorPrompter.shown.back().text, entry(5152) + blankLine() + entry(5153));
    // The DMT file holds the new calibration without waiting for a reading.
    EXPECT_EQ(storedDelta(true), 12);
    EXPECT_EQ(storedDelta(false), 45);
    // The records' file too, as the records are saved.
    cls_Calibration records;
    // A fresh object on the same path shows that the save wrote the record, without a separate
    // save call from the test.
    records.setPathFile(tempDir / "Calibration_1.dat");
    ASSERT_TRUE(records.loadCalibrations());
    EXPECT_EQ(records.N(), 1);
    // Nothing is left unsaved.
    EXPECT_FALSE(DMTGlobal::gAcquireDmtInUse);
    EXPECT_TRUE(acq->checkDirtyBit());
}

TEST_F(CalibrationValues, FurtherCalibrationsSetTheRecommendedValuesOnYes) {
    acquire("0.12", "0.45");
    acq->cmdSaveCalibration();
    // Queued only now, because the question about recommended values comes when an earlier record
    // exists; the first save set the current values without it.
    operatorPrompter.answers = {Prompt::Yes};
    acquire("0.16", "0.49");
    acq->cmdSaveCalibration();
    EXPECT_EQ(operatorPrompter.shown.back().text,
              entry(5154) + blankLine() + entry(5155) + blankLine() + entry(5156));
    // Records 12 and 16 give 14, and 45 and 49 give 47, so the current values are the means and
    // not the latest calibration.
    EXPECT_EQ(dmt->intDeltaA(), 14);  // the mean of the records, rounded down
    EXPECT_EQ(dmt->intDeltaB(), 47);
    EXPECT_EQ(acq->text(Box::CurDeltaB), "0.47");
    EXPECT_EQ(storedDelta(false), 47);

    // No: the operator types them; nothing changes.
    operatorPrompter.answers = {Prompt::No};
    acquire("0.20", "0.60");
    acq->cmdSaveCalibration();
    // With 20 added the mean of Delta A would be 16, so 14 shows that No left the value alone. The
    // focus then moves to the box where the operator types.
    EXPECT_EQ(dmt->intDeltaA(), 14);
    EXPECT_EQ(view.focused.back(), Box::CurDeltaA);
}

TEST_F(CalibrationValues, DeletingARecordAsksAndLeavesTheCurrentValues) {
    acquire("0.12", "0.45");
    acq->cmdSaveCalibration();
    acquire("0.16", "0.49");
    acq->cmdSaveCalibration();
    // Read after both saves rather than written as a number, so the check holds whatever the
    // second save left as current.
    const int16_t current = dmt->intDeltaA();
    operatorPrompter.answers = {Prompt::No};
    acq->mnuDeleteClick(0);
    EXPECT_EQ(calibrations->N(), 2);
    EXPECT_EQ(operatorPrompter.shown.back().text, entry(5108) + "?");
    operatorPrompter.answers = {Prompt::Yes};
    acq->mnuDeleteClick(0);
    ASSERT_EQ(calibrations->N(), 1);
    // Record 0 held 12; the later one, 16, moves down to index 0.
    EXPECT_EQ(calibrations->deltaA_i(0), 16);
    EXPECT_EQ(acq->calibrationRows().size(), 1u);
    EXPECT_EQ(dmt->intDeltaA(), current);
    cls_Calibration records;
    records.setPathFile(tempDir / "Calibration_1.dat");
    ASSERT_TRUE(records.loadCalibrations());
    EXPECT_EQ(records.N(), 1);
}

// Calibrations whose file held a line that could not be read: a change writes
// the file without that line, so it is made only when the operator agrees.
TEST_F(CalibrationValues, AChangeReplacesAFileNotReadWholeOnlyWhenAgreed) {
    // The second line has no number for Delta A and no date. Loading still succeeds, with one
    // record, and the unreadable line exists only in the file.
    const std::string bytes = "DeltaA = 15, DeltaB = 40, Date = 5 MAR 2024, Time = 9:02\r\nDeltaA = x, DeltaB = 41\r\n";
    const auto file = writeFile("Calibration_1.dat", bytes);
    calibrations = std::make_shared<cls_Calibration>();
    calibrations->setPathFile(file);
    ASSERT_TRUE(calibrations->loadCalibrations());
    // Activated again after the calibrations object is replaced, so the window starts from the
    // records just loaded.
    acq->attiva();
    operatorPrompter.shown.clear();

    // One Yes is not enough to delete: the No to the second question must leave both the record
    // and the file's bytes untouched.
    operatorPrompter.answers = {Prompt::Yes, Prompt::No};
    acq->mnuDeleteClick(0);
    EXPECT_EQ(calibrations->N(), 1);
    EXPECT_EQ(readFile(file), bytes);
    EXPECT_TRUE(operatorPrompter.anyContains(file.string()));

    operatorPrompter.answers = {Prompt::No};
    acquire("0.12", "0.45");
    acq->cmdSaveCalibration();
    EXPECT_EQ(calibrations->N(), 1);
    EXPECT_EQ(readFile(file), bytes);
    EXPECT_EQ(acq->text(Box::DeltaA), "0.12");  // kept for another try

    // The boxes still hold 0.12 and 0.45 from the refused save, so nothing is typed again. Yes
    // lets the file be replaced; No declines the recommended values offered once there is an
    // earlier record.
    operatorPrompter.answers = {Prompt::Yes, Prompt::No};
    acq->cmdSaveCalibration();
    EXPECT_EQ(calibrations->N(), 2);
    cls_Calibration records;
    records.setPathFile(file);
    ASSERT_TRUE(records.loadCalibrations());
    // The rewritten file reads whole because the unreadable line is gone. The new record follows
    // the old one, at index 1.
    EXPECT_TRUE(records.readWhole());
    EXPECT_EQ(records.N(), 2);
    EXPECT_EQ(records.deltaA_i(1), 12);
}

TEST_F(CalibrationValues, UnsavedAcquiredValuesHoldTheOperatorBack) {
    struct Case {
        const char* deltaA;
        const char* deltaB;
        int answer;
        bool leaves;
        std::string asked;
    };
    // With both values present the choice is between staying and dropping them; with one missing
    // the message differs and is answered by Ok or Cancel. The in-use flag must stay set exactly
    // when the operator is held back.
    const std::vector<Case> cases = {
        {"0.15", "0.40", Prompt::No, false, entry(5134) + "." + blankLine() + entry(5135) + " ?"},
        {"0.15", "0.40", Prompt::Yes, true, entry(5134) + "." + blankLine() + entry(5135) + " ?"},
        {"", "0.40", Prompt::Cancel, false, entry(5131) + "! " + entry(5132)},
        {"0.15", "", Prompt::Ok, true, entry(5131) + "! " + entry(5133)},
    };
    for (const Case& c : cases) {
        // Typed afresh for every case, since a case that leaves may have emptied the boxes.
        acquire(c.deltaA, c.deltaB);
        operatorPrompter.answers = {c.answer};
        EXPECT_EQ(acq->checkDirtyBit(), c.leaves) << c.asked;
        EXPECT_EQ(operatorPrompter.shown.back().text, c.asked);
        EXPECT_EQ(DMTGlobal::gAcquireDmtInUse, !c.leaves);
    }
    // Both values dropped on Yes; the leaving mode button goes on.
    acquire("0.15", "0.40");
    operatorPrompter.answers = {Prompt::Yes};
    // Changing mode goes through the same unsaved-values check, so its Yes both empties the boxes
    // and lets the gauge mode change.
    acq->cmdPerformDMTReadings();
    EXPECT_TRUE(acq->text(Box::DeltaA).empty());
    EXPECT_EQ(digitalGuage::gGaugeMode, digitalGuage::kModeDmt);
}

TEST_F(CalibrationValues, ChangedCurrentValuesAreKeptOrRestored) {
    // 0.149 bar reads back as the test's 15 kPa: unchanged.
    acq->setText(Box::CurDeltaA, "0.149");
    EXPECT_FALSE(acq->isCurDeltaANotSaved());
    acq->setText(Box::CurDeltaA, "0.18");
    acq->setText(Box::CurDeltaB, "0.55");
    // One answer per changed value, Delta A first. Yes stores 0.18 as 18 in the test and its file;
    // No puts the box back from 0.55 to the test's 0.40. Neither holds the operator back, so the
    // check returns true.
    operatorPrompter.answers = {Prompt::Yes, Prompt::No};
    EXPECT_TRUE(acq->checkDirtyBit());
    EXPECT_EQ(operatorPrompter.shown[0].text, Strings::getStringReplaced(5120, "Delta A"));
    EXPECT_EQ(operatorPrompter.shown[0].title, entry(103));
    EXPECT_EQ(dmt->intDeltaA(), 18);
    EXPECT_EQ(dmt->intDeltaB(), 40);
    EXPECT_EQ(acq->text(Box::CurDeltaB), "0.40");
    EXPECT_EQ(storedDelta(true), 18);
    EXPECT_FALSE(DMTGlobal::gAcquireDmtInUse);
}
