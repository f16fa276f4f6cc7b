// The DMT data editor without its window: header boxes, Save and its file,
// the unsaved-changes question, clearing the readings, the thrust record and
// the re-interpretation after a change of the test's data.
#include <gmock/gmock.h>

#include <filesystem>

#include "DmtFixture.h"
#include "base/NumberText.h"
#include "base/PressureText.h"
#include "base/TextHelpers.h"
#include "dmt/DmtEditor.h"

using namespace dmtedit;

namespace {
class EditorTest : public DmtFixture {
protected:
    void SetUp() override {
        DmtFixture::SetUp();
        DMTGlobal::gPressureUnit = 0;
        DMTGlobal::gRodType.clear();
        file = tempDir / "VERT_1" / "DMT_1.dat";
        std::filesystem::create_directories(file.parent_path());
        test = std::make_shared<cls_DmtTEST>();
        test->setDatPath(file);
        test->strTstname("DMT 1");
        test->strRemark("clay site");
        fill(*test, {{1.0f, 150, 300, 0}, {1.2f, 160, 320, 0}, {1.4f, 170, 340, 0}});
        ASSERT_EQ(test->saveFile(), 0);
        editor.load();
        editor.activate();
    }
    void TearDown() override {
        DMTGlobal::gPressureUnit = 0;
        DMTGlobal::gDmtEditMode = false;
        DMTGlobal::gRodType.clear();
        DmtFixture::TearDown();
    }

    // What the file holds now.
    cls_DmtTEST fromFile() const {
        cls_DmtTEST t;
        t.setDatPath(file);
        EXPECT_EQ(t.loadFile(), 0);
        return t;
    }
    // Types into a header box and leaves it.
    bool typeBox(HeaderBox b, const std::string& text) {
        editor.boxChanged(b, text);
        return editor.boxLeft(b);
    }
    // Types a reading into a cell as the in-cell editor does on Enter.
    bool typeCell(int row, int col, std::string text) {
        editor.grid.setCurrent(row, col);
        if (!editor.grid.commitCellEdit(text)) return false;
        if (editor.grid.isEditorValueChanged(text)) editor.grid.storeEditorValue(text);
        return true;
    }

    std::filesystem::path file;
    std::shared_ptr<cls_DmtTEST> test;
    std::shared_ptr<cls_GAMMA> gammaProfile = std::make_shared<cls_GAMMA>();
    std::shared_ptr<cls_U> uProfile = std::make_shared<cls_U>();
    DmtEditor editor{[this] { return EditedTest{test, gammaProfile, uProfile}; }};
};
}  // namespace

TEST_F(EditorTest, ShowsTheTestAndItsColumns) {
    const HeaderLabels l = editor.headerLabels();
    EXPECT_EQ(l.title, "Test name:  DMT 1");
    EXPECT_EQ(l.zw, "3.00");
    EXPECT_EQ(editor.boxText(HeaderBox::DeltaA), "0.15");
    EXPECT_EQ(editor.boxText(HeaderBox::GammaTop), "17.00");
    EXPECT_FALSE(editor.blnShowC) << "no C reading";
    EXPECT_EQ(editor.grid.rows(), kFirstDataRow + 4);
    EXPECT_EQ(editor.grid.text(kFirstDataRow + 1, kColB), "3.20");
    EXPECT_FALSE(editor.isModified());
    EXPECT_TRUE(editor.saveEnabled()) << "Save is offered when the window is first shown";
    editor.setModified(false);
    EXPECT_FALSE(editor.saveEnabled());
}

// Boxes not yet filled from the test give it nothing: leaving the empty
// remark box, or saving, keeps the test's remark.
TEST_F(EditorTest, BoxesNeverFilledFromTheTestWriteNothingIntoIt) {
    DmtEditor fresh{[this] { return EditedTest{test, gammaProfile, uProfile}; }};
    fresh.load();
    EXPECT_EQ(fresh.boxText(HeaderBox::Remark), "");
    EXPECT_TRUE(fresh.boxLeft(HeaderBox::Remark));
    EXPECT_EQ(test->strRemark(), "clay site");
    fresh.setModified(true);
    ASSERT_TRUE(fresh.saveTest());
    EXPECT_EQ(fromFile().strRemark(), "clay site");
    EXPECT_EQ(fromFile().intDeltaA(), 15);
    // Once filled, the box shows the remark and leaving it changes nothing.
    fresh.activate();
    EXPECT_EQ(fresh.boxText(HeaderBox::Remark), "clay site");
    EXPECT_TRUE(fresh.boxLeft(HeaderBox::Remark));
    EXPECT_EQ(test->strRemark(), "clay site");
}

TEST_F(EditorTest, SaveWritesBoxesAndReadingsAndReadsBack) {
    EXPECT_TRUE(typeBox(HeaderBox::Remark, "soft \"grey\" clay"));
    EXPECT_TRUE(typeBox(HeaderBox::DeltaA, "0.20"));
    EXPECT_TRUE(typeCell(kFirstDataRow + 3, kColZ, "1.60"));
    EXPECT_TRUE(typeCell(kFirstDataRow + 3, kColA, "1.80"));
    EXPECT_TRUE(typeCell(kFirstDataRow + 3, kColB, "3.60"));
    EXPECT_TRUE(editor.isModified());
    ASSERT_TRUE(editor.saveTest());
    EXPECT_FALSE(editor.isModified());
    EXPECT_EQ(editor.boxText(HeaderBox::Remark), "soft 'grey' clay");

    const cls_DmtTEST back = fromFile();
    EXPECT_EQ(back.strRemark(), "soft 'grey' clay");
    EXPECT_EQ(back.intDeltaA(), 20);
    ASSERT_EQ(back.N(), 4);
    EXPECT_EQ(back.getZi(3), 1.6f);
    EXPECT_EQ(back.getAi(3), 180);
    EXPECT_EQ(back.getBi(3), 360);
    EXPECT_EQ(editor.grid.rows(), kFirstDataRow + 5) << "grid rebuilt from the test with one empty row";
}

TEST_F(EditorTest, DeltaBoxesAreStoredAsWholeKPaHalvesToEven) {
    struct Case {
        int16_t unit;
        const char* typed;
        int16_t kPa;
    };
    for (const Case& c : {Case{1, "12.5", 12}, Case{1, "13.5", 14}, Case{0, "0.25", 25}}) {
        DMTGlobal::gPressureUnit = c.unit;
        editor.activate();
        EXPECT_TRUE(typeBox(HeaderBox::DeltaA, c.typed));
        EXPECT_EQ(test->intDeltaA(), c.kPa) << c.typed;
    }
}

// A box that does not hold a number gets the test's value back and changes nothing.
TEST_F(EditorTest, AHeaderBoxThatIsNotANumberIsRefused) {
    const std::string ed = editor.grid.text(kFirstDataRow, kColEd);
    for (const auto& [box, shown] : {std::pair{HeaderBox::DeltaA, "0.15"}, std::pair{HeaderBox::DeltaB, "0.40"},
                                     std::pair{HeaderBox::GammaTop, "17.00"}}) {
        prompter.shown.clear();
        EXPECT_FALSE(typeBox(box, "1..5"));
        EXPECT_THAT(prompter.shown, testing::SizeIs(1));
        EXPECT_EQ(editor.boxText(box), shown);
        EXPECT_FALSE(typeBox(box, ""));
        EXPECT_EQ(editor.boxText(box), shown);
    }
    EXPECT_EQ(test->intDeltaA(), 15);
    EXPECT_EQ(test->intDeltaB(), 40);
    EXPECT_EQ(test->sngGammaTop(), 17.0f);
    EXPECT_EQ(editor.grid.text(kFirstDataRow, kColEd), ed);
}

TEST_F(EditorTest, ANewCalibrationOrGammaTopActsWithoutSaving) {
    const std::string ed = editor.grid.text(kFirstDataRow, kColEd);
    EXPECT_TRUE(typeBox(HeaderBox::DeltaA, "0.20"));
    EXPECT_NE(editor.grid.text(kFirstDataRow, kColEd), ed) << "every row again at once";
    EXPECT_EQ(test->intDeltaA(), 20);

    const float sigma = test->vecSigmaV().at(0);
    EXPECT_TRUE(typeBox(HeaderBox::GammaTop, "19"));
    EXPECT_EQ(test->sngGammaTop(), 19.0f);
    EXPECT_NE(test->vecSigmaV().at(0), sigma) << "re-interpreted";
    EXPECT_TRUE(editor.isModified());
    EXPECT_EQ(fromFile().intDeltaA(), 15) << "nothing saved";
}

TEST_F(EditorTest, AFailedSaveKeepsTheChangesAndSaysSo) {
    EXPECT_TRUE(typeBox(HeaderBox::DeltaA, "0.20"));
    std::filesystem::remove(file);
    std::filesystem::create_directories(file);  // a folder where the file goes: the write fails
    prompter.shown.clear();
    EXPECT_FALSE(editor.saveTest());
    EXPECT_TRUE(editor.isModified());
    EXPECT_TRUE(prompter.anyContains(Strings::getString(655)));

    // The unsaved-changes question answered Yes: not saved, so the editor stays.
    prompter.answers = {Prompt::Yes};
    EXPECT_FALSE(editor.checkDirtyBit());
    EXPECT_TRUE(editor.isModified());
}

TEST_F(EditorTest, SaveRefusesDepthsOutOfOrder) {
    editor.grid.setText(kFirstDataRow + 2, kColZ, "1.10");
    editor.setModified(true);
    EXPECT_FALSE(editor.saveTest());
    EXPECT_EQ(prompter.shown.back().text, Strings::getStringReplaced(654, "1.10"));
    EXPECT_EQ(editor.grid.row(), kFirstDataRow + 2);
    EXPECT_TRUE(editor.isModified());
    EXPECT_EQ(fromFile().getZi(2), 1.4f);
}

TEST_F(EditorTest, TheUnsavedChangesQuestion) {
    // No changes: no question.
    EXPECT_TRUE(editor.checkDirtyBit());
    EXPECT_THAT(prompter.shown, testing::IsEmpty());

    // Cancel: the editor stays, changes kept.
    EXPECT_TRUE(typeBox(HeaderBox::DeltaA, "0.20"));
    prompter.answers = {Prompt::Cancel};
    EXPECT_FALSE(editor.checkDirtyBit());
    EXPECT_EQ(prompter.shown.back().text, Strings::getString(613));
    EXPECT_EQ(prompter.shown.back().style, Prompt::YesNoCancel + Prompt::Question);
    EXPECT_EQ(prompter.shown.back().title, Strings::getString(102));
    EXPECT_TRUE(editor.isModified());
    EXPECT_EQ(test->intDeltaA(), 20);

    // No: what was already copied into the test goes back to the file's values.
    test->sngZMAB = 7;
    test->sngGammaTop(21);
    prompter.answers = {Prompt::No};
    EXPECT_TRUE(editor.checkDirtyBit());
    EXPECT_FALSE(editor.isModified());
    EXPECT_EQ(test->intDeltaA(), 15);
    EXPECT_EQ(test->sngZMAB, 0.0f);
    EXPECT_EQ(test->sngGammaTop(), 17.0f);
    EXPECT_FALSE(test->vecEd().empty()) << "interpreted again";

    // Yes: saved.
    EXPECT_TRUE(typeBox(HeaderBox::DeltaB, "0.45"));
    prompter.answers = {Prompt::Yes};
    EXPECT_TRUE(editor.checkDirtyBit());
    EXPECT_EQ(fromFile().intDeltaB(), 45);

    // When the caller cannot stay there is no Cancel.
    EXPECT_TRUE(typeBox(HeaderBox::DeltaB, "0.50"));
    prompter.answers = {Prompt::No};
    EXPECT_TRUE(editor.checkDirtyBit(false));
    EXPECT_EQ(prompter.shown.back().style, Prompt::YesNo + Prompt::Question);
    EXPECT_EQ(test->intDeltaB(), 45);
}

TEST_F(EditorTest, ClearingTheReadingsAsksTwiceAndKeepsTheTest) {
    struct Case {
        std::deque<int> answers;
        bool cleared;
    };
    const Case cases[] = {{{Prompt::No}, false}, {{Prompt::Yes, Prompt::Cancel}, false}, {{Prompt::Yes, Prompt::Ok}, true}};
    for (const Case& c : cases) {
        editor.activate();
        editor.setModified(false);
        prompter.answers = c.answers;
        EXPECT_EQ(editor.clearReadings(), c.cleared);
        EXPECT_EQ(editor.grid.rows(), c.cleared ? kFirstDataRow + 1 : kFirstDataRow + 4);
        EXPECT_EQ(editor.isModified(), c.cleared);
    }
    EXPECT_EQ(prompter.shown.back().style, Prompt::OkCancel + Prompt::Critical);
    EXPECT_EQ(editor.grid.text(kFirstDataRow, kColZ), "");
    EXPECT_EQ(editor.grid.edMin().text, "");
    EXPECT_EQ(test->N(), 3) << "the test keeps its readings until Save";
    editor.activate();
    EXPECT_EQ(editor.grid.rows(), kFirstDataRow + 4);
}

// Saving puts the thrust record in step with the thrust column; the blade and
// rod geometry stays as it was confirmed.
TEST_F(EditorTest, TheThrustRecordFollowsTheColumnAndKeepsTheGeometry) {
    DMTGlobal::gRodType = "OTHER";
    DMTGlobal::gThrustUnits = "kg";
    DMTGlobal::gThrustGeometry = {3.5f, 6.0f, 4.5f, 0.5f, 14.0f, 95.0f};
    editor.showThrustColumn();
    EXPECT_TRUE(typeCell(kFirstDataRow + 1, kColThrust, "420"));
    ASSERT_TRUE(editor.saveTest());
    EXPECT_TRUE(test->blnIsThrust);
    EXPECT_EQ(DMTGlobal::gThrustGeometry[5], 95.0f);
    EXPECT_THAT(readFile(test->getThrustPath()), testing::HasSubstr("BLADE WIDTH [MM] = 95"));
    EXPECT_THAT(readFile(test->getThrustPath()), testing::HasSubstr("Z = 1.20, TH = 420"));

    editor.hideThrustColumn();
    EXPECT_TRUE(editor.isModified());
    ASSERT_TRUE(editor.saveTest());
    EXPECT_FALSE(test->blnIsThrust);
    EXPECT_FALSE(std::filesystem::exists(test->getThrustPath()));
}

// Save writes the thrust file only when the user changed the thrust: a
// readable file holds more than the grid shows (the rows after a thrust of 0,
// thrusts between whole units, a finer geometry), and one whose first thrust
// is 0 holds none the grid could show. A Save that changed only readings
// leaves each byte for byte; a thrust typed then writes the file from the grid.
TEST_F(EditorTest, ThrustFilesAreWrittenOnlyWhenTheThrustWasChanged) {
    const struct {
        const char* fixture;
        int row;  // a row whose thrust is typed afterwards
    } cases[] = {
        {"first_row_zero.dat", 1},
        {"rows_after_zero.dat", 1},
        {"between_units.dat", 2},
        {"fine_geometry.dat", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string bytes = readFile(testData(std::string("dmt/thrust/") + c.fixture));
        const auto thrustFile = writeFile("VERT_1/Thrust.dat", bytes);
        ASSERT_EQ(test->loadFile(), 0);
        ASSERT_TRUE(test->blnIsThrust);
        editor.load();
        editor.activate();
        prompter.shown.clear();

        EXPECT_TRUE(typeCell(kFirstDataRow, kColA, "1.55"));
        EXPECT_TRUE(typeCell(kFirstDataRow + 1, kColB, "3.30"));
        ASSERT_TRUE(editor.saveTest());
        ASSERT_TRUE(std::filesystem::exists(thrustFile));
        EXPECT_EQ(readFile(thrustFile), bytes);
        EXPECT_TRUE(test->blnIsThrust) << "the thrust mode stays as read";
        EXPECT_TRUE(prompter.shown.empty());
        EXPECT_EQ(fromFile().getAi(0), 155);
        EXPECT_EQ(fromFile().getBi(1), 330);
        // Saved again without a change of the thrust: still as it was.
        EXPECT_TRUE(typeCell(kFirstDataRow, kColA, "1.60"));
        ASSERT_TRUE(editor.saveTest());
        EXPECT_EQ(readFile(thrustFile), bytes);

        // A thrust typed: the file is the grid's thrusts.
        EXPECT_TRUE(typeCell(kFirstDataRow + c.row, kColThrust, "444"));
        ASSERT_TRUE(editor.saveTest());
        const std::string depth = Global::formatNumber(editor.grid.number(kFirstDataRow + c.row, kColZ), "0.00");
        EXPECT_THAT(readFile(thrustFile), testing::HasSubstr("Z = " + depth + ", TH = 444"));

        std::filesystem::remove(thrustFile);
        ASSERT_EQ(test->loadFile(), 0);
        test->removeThrust();
    }
}

// A thrust file whose rows could not all be read holds thrusts the grid does
// not show: Save keeps it as it is, whatever the grid holds, and replaces it
// only when the user changed the thrust values and agrees.
TEST_F(EditorTest, AThrustFileNotReadWholeIsKeptUnlessAThrustChangeIsConfirmed) {
    const std::string header =
        "DRILLED ROD TYPE = OTHER\r\nDRILLED ROD DIAMETER [CM] = 3.7\r\nDRILLED ROD WEIGHT [KGF/METER] = 6.5\r\n"
        "DIAMETER OF FRICTION REDUCER [CM] = 4.8\r\nSOIL-DMT/INTERNAL FRICTION ANGLE = 0.50\r\n"
        "BLADE THICKNESS [MM] = 13.7\r\nBLADE WIDTH [MM] = 94\r\nTHRUST UNITS = kg\r\n\r\n";
    const struct {
        const char* what;
        const char* rows;
    } cases[] = {
        {"the first row cannot be read", "Z = 1.00, TH 350\r\nZ = 1.20, TH = 420\r\n"},
        {"the first row's depth matches no reading", "Z = 5.00, TH = 350\r\nZ = 1.20, TH = 420\r\n"},
        {"a later row cannot be read", "Z = 1.00, TH = 350\r\nZ = 1.20 TH = 420\r\n"},
    };
    auto questions = [this] {
        int n = 0;
        for (const auto& r : prompter.shown) n += (r.style & 7) == Prompt::YesNo;
        return n;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = header + c.rows;
        const auto thrustFile = writeFile("VERT_1/Thrust.dat", bytes);
        ASSERT_EQ(test->loadFile(), 0);
        ASSERT_FALSE(test->thrustReadWhole());
        editor.load();
        editor.activate();
        prompter.shown.clear();

        // Another change saved: the thrust file stays, without a question.
        EXPECT_TRUE(typeCell(kFirstDataRow, kColA, "1.55"));
        ASSERT_TRUE(editor.saveTest());
        EXPECT_EQ(readFile(thrustFile), bytes);
        EXPECT_EQ(questions(), 0);

        // The thrust column dropped: asked, and No keeps the file.
        editor.hideThrustColumn();
        prompter.answers = {Prompt::No};
        ASSERT_TRUE(editor.saveTest());
        EXPECT_EQ(questions(), 1);
        EXPECT_EQ(readFile(thrustFile), bytes);
        EXPECT_EQ(fromFile().getAi(0), 155) << "the rest of the test is saved";

        // A thrust typed and the replacement agreed: the grid's thrusts are the file.
        editor.showThrustColumn();
        EXPECT_TRUE(typeCell(kFirstDataRow + 2, kColThrust, "500"));
        prompter.answers = {Prompt::Yes};
        ASSERT_TRUE(editor.saveTest());
        EXPECT_EQ(questions(), 2);
        EXPECT_THAT(readFile(thrustFile), testing::HasSubstr("Z = 1.40, TH = 500"));
        EXPECT_TRUE(fromFile().thrustReadWhole());

        std::filesystem::remove(thrustFile);
        ASSERT_EQ(test->loadFile(), 0);
        test->removeThrust();
    }
}

TEST_F(EditorTest, AnAdvancedDataChangeMarksTheWindowAndReinterprets) {
    const std::string ed = editor.grid.text(kFirstDataRow, kColEd);
    test->factorEd(38.2f);
    editor.advancedDataChanged();
    EXPECT_TRUE(editor.isModified());
    EXPECT_NE(editor.grid.text(kFirstDataRow, kColEd), ed);
    ASSERT_TRUE(editor.saveTest());
    EXPECT_EQ(fromFile().factorEd(), 38.2f);
}

TEST_F(EditorTest, AUnitChangeNeitherMarksTheWindowNorLosesEdits) {
    EXPECT_TRUE(typeCell(kFirstDataRow, kColA, "1.55"));
    editor.setModified(false);
    DMTGlobal::gPressureUnit = 1;
    editor.loadUnitPressure();
    EXPECT_FALSE(editor.isModified());
    EXPECT_EQ(editor.boxText(HeaderBox::DeltaA), "15");
    EXPECT_EQ(editor.grid.text(kFirstDataRow, kColA), "155");
}
