// The dissipation window of the current vertical: brought up from the
// toolbar, its tests by depth, new and erased tests, the readings grid edited
// and saved, the graph with its options and copy, and the acquisition tab's
// checks.
#include "dissipation/ui/frmDissipation.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTableWidget>

#include "DissWindowTest.h"
#include "acquisition/HardwareIdentity.h"
#include "base/NumberText.h"
#include "base/PressureText.h"
#include "base/SignificantDigits.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "dissipation/cls_Dissipations.h"
#include "dissipation/ui/frmDissipationOptions.h"
#include "canvas/ui/TracePicture.h"

// Drives the dissipation window through its own widgets: every case calls bringUp(), clicks or
// types, then reads back the widgets, the shared DMTGlobal state and the .dis files. The prompter
// plays the operator: answers and inputs are queued before the click that asks, and what was asked
// collects in shown until a case clears it. DMTGlobal::gCurrentDissTest follows the depth list.
// cmdEdit and cmdNew enter edit mode, an accepted cmdSave or a cmdRollback leaves it. The cases
// start from two tests, at 7.5 m and 12 m.
TEST_F(DissWindow, TheTestsAreListedByDepthAndTheDeepestIsShown) {
    frmDissipation* w = bringUp();
    EXPECT_TRUE(w->parentWidget()->isMaximized());
    EXPECT_EQ(items(depths(w)), (QStringList{"7.5", "12"}));
    EXPECT_EQ(depths(w)->currentIndex(), 1);
    ASSERT_TRUE(DMTGlobal::gCurrentDissTest);
    EXPECT_EQ(DMTGlobal::gCurrentDissTest->Zd(), 12);
    EXPECT_EQ(grid(w)->rowCount(), 11);
    EXPECT_EQ(grid(w)->horizontalHeaderItem(2)->text(), "A (kPa)");
    EXPECT_EQ(rowTexts(w, 0), (QStringList{"1", "0.17", "559"}));
    EXPECT_EQ(rowTexts(w, 10), (QStringList{"11", "120.00", "285"}));
    EXPECT_TRUE(drawn(w));
    // The test settles along an S-curve: its flex point is interpreted and shown.
    ASSERT_TRUE(DMTGlobal::gCurrentDissTest->isGoodFlex());
    EXPECT_NEAR(DMTGlobal::gCurrentDissTest->FlexT(), 9, 1);
    // The box holds the flex time at three significant digits, so the expected text is rounded the
    // same way before it is formatted; the unrounded time would give more digits.
    EXPECT_EQ(child<QLineEdit>(w, "txtTflex")->text().toStdString(),
              Global::formatNumber(Global::roundSignificant(DMTGlobal::gCurrentDissTest->FlexT(), 3)));
    // Outside edit mode there is nothing to save: Save is off and Edit is on.
    EXPECT_FALSE(enabled(w, "cmdSave"));
    EXPECT_TRUE(enabled(w, "cmdEdit"));
    EXPECT_EQ(child<QTabBar>(w, "tbsDissip")->tabText(1), ui::caption(191));

    depths(w)->setCurrentIndex(0);
    EXPECT_EQ(DMTGlobal::gCurrentDissTest->Zd(), 7.5f);
}

TEST_F(DissWindow, ANewTestTakesTheNextDmtDepthAndIsSelected) {
    frmDissipation* w = bringUp();
    const float proposed = vertical().DmtTEST->suggestNextZ();
    // The water table question comes up only for such a depth, so its answer is queued only then;
    // an answer left over would be taken by some later question.
    if (proposed <= vertical().vZw) prompter.answers.push_back(Prompt::Yes);  // above the water table
    click(w, "cmdNew");                                                       // the proposed answer
    // The depth input is the first prompt; a water table question, if there is one, comes after
    // it.
    const auto& asked = prompter.shown.at(0);
    EXPECT_TRUE(asked.input);
    EXPECT_EQ(asked.text, Strings::getString(5432) + " Zd = ");
    EXPECT_EQ(asked.title, Strings::getString(140));
    ASSERT_TRUE(DMTGlobal::gCurrentDissTest);
    // The proposal went through the input box as text, so both depths are compared as text and not
    // as floats.
    EXPECT_EQ(Global::formatNumber(DMTGlobal::gCurrentDissTest->Zd()), Global::formatNumber(proposed));
    EXPECT_TRUE(std::filesystem::exists(DMTGlobal::gCurrentDissTest->filename));
    // Appended and selected although shallower than the others.
    EXPECT_EQ(depths(w)->currentText().toStdString(), Global::formatNumber(proposed));
    // Index 2 is the third entry: a new test goes to the end of the list, not to its place by
    // depth.
    EXPECT_EQ(depths(w)->currentIndex(), 2);
    EXPECT_TRUE(w->isEditMode());
    // A test without readings still offers one row in edit mode, for the first reading.
    EXPECT_EQ(grid(w)->rowCount(), 1);
    EXPECT_EQ(DMTGlobal::gCurrentDissTest->DeltaA, vertical().DmtTEST->intDeltaA());

    // The unit typed after the number is ignored: "4.6 m" is read as 4.6.
    prompter.inputs.push_back("4.6 m");
    click(w, "cmdRollback");
    click(w, "cmdNew");
    EXPECT_EQ(DMTGlobal::gCurrentDissTest->Zd(), 4.6f);
    // Two tests at the start and two new ones. The rollback dropped the edit but not the first new
    // test, which stays in the list without readings.
    EXPECT_EQ(vertical().DissTESTS->numDissipations(), 4);
}

TEST_F(DissWindow, ADepthAtOrAboveTheWaterTableIsAskedFor) {
    frmDissipation* w = bringUp();
    const float zw = vertical().vZw;
    // A depth equal to the water table already counts as above it, so this is the boundary at
    // which the question must still appear.
    prompter.inputs.push_back(Global::formatNumber(zw));
    prompter.answers.push_back(Prompt::No);
    click(w, "cmdNew");
    // The depth input and then the question.
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_NE(prompter.shown[1].text.find(Strings::getString(5435) + " ?"), std::string::npos);
    EXPECT_EQ(vertical().DissTESTS->numDissipations(), 2);
    prompter.shown.clear();
    // One centimetre below the table is enough to pass without the question.
    prompter.inputs.push_back(Global::formatNumber(zw + 0.01f));
    click(w, "cmdNew");
    EXPECT_EQ(prompter.shown.size(), 1u);  // no question
    EXPECT_EQ(vertical().DissTESTS->numDissipations(), 3);
}

TEST_F(DissWindow, DepthsThatCannotNameATestOrThatAreTakenAreRefused) {
    frmDissipation* w = bringUp();
    const auto existing = testAt(7.5f);
    const std::string before = readFile(existing->filename);
    // The answers fail in three ways: not a number, a number that cannot name a file, and a name
    // already in use. The name is the depth in centimetres on four digits, so 7.504 m gives 750
    // and the same 0750.dis as 7.5 m, although the two numbers differ.
    const struct {
        const char* answer;
        std::string message;
    } cases[] = {{"abc", Strings::getString(5433)},
                 {"", Strings::getString(5433)},
                 {"0", Strings::getStringReplaced(5476, "0")},
                 {"-2", Strings::getStringReplaced(5476, "-2")},
                 {"1000000", Strings::getStringReplaced(5476, "1000000")},
                 {"7.5", Strings::getStringReplaced(5475, "0750.dis")},
                 {"7.504", Strings::getStringReplaced(5475, "0750.dis")}};
    for (const auto& c : cases) {
        prompter.shown.clear();
        // An empty answer is not the same as an empty queue: with nothing queued the prompter
        // accepts the proposed depth.
        prompter.inputs.push_back(std::string(c.answer));
        click(w, "cmdNew");
        ASSERT_FALSE(prompter.shown.empty()) << c.answer;
        // The depth input is recorded first, so the refusal is the last entry.
        EXPECT_EQ(prompter.shown.back().text, c.message) << c.answer;
        EXPECT_EQ(vertical().DissTESTS->numDissipations(), 2) << c.answer;
        EXPECT_FALSE(w->isEditMode()) << c.answer;
    }
    // The test that holds the depth keeps its file.
    EXPECT_EQ(readFile(existing->filename), before);
}

TEST_F(DissWindow, ErasingTheOnlyTestLeavesNoTestAndItsFileGone) {
    frmDissipation* w = bringUp();
    // Both tests are looked up before erasing, since a depth can no longer be found once its test
    // has left the list; their file names are needed afterwards.
    const auto deep = testAt(12), shallow = testAt(7.5f);
    // One Yes for each of the two clicks on Erase.
    prompter.answers = {Prompt::Yes, Prompt::Yes};
    click(w, "cmdErase");
    EXPECT_EQ(prompter.shown[0].text, Strings::getString(5442) + "\r\n Zd = 12 m ?");
    EXPECT_EQ(prompter.shown[0].title, Global::upperCase(Strings::getString(102)));
    EXPECT_FALSE(std::filesystem::exists(deep->filename));
    EXPECT_EQ(items(depths(w)), QStringList{"7.5"});
    // The test that is left becomes the current one without a click in the list.
    EXPECT_EQ(DMTGlobal::gCurrentDissTest, shallow);
    click(w, "cmdErase");
    EXPECT_FALSE(std::filesystem::exists(shallow->filename));
    EXPECT_FALSE(DMTGlobal::gCurrentDissTest);
    EXPECT_FALSE(depths(w)->isEnabled());
    EXPECT_FALSE(enabled(w, "Grid"));
    EXPECT_FALSE(enabled(w, "cmdErase"));
    EXPECT_FALSE(enabled(w, "cmdEdit"));
    // With no test left, New is the only way on and must stay enabled.
    EXPECT_TRUE(enabled(w, "cmdNew"));
    EXPECT_FALSE(drawn(w));
    // A null override cursor means that the wait pointer set for the deletion has been taken back.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The last test left has results; erased, it takes them off the screen.
TEST_F(DissWindow, ErasingTheLastTestClearsItsResults) {
    frmDissipation* w = bringUp();
    // The 7.5 m test has no reliable flex, so it goes first: the one erased last must be the test
    // with results on the screen.
    depths(w)->setCurrentIndex(0);  // 7.5 m
    prompter.answers = {Prompt::Yes, Prompt::Yes};
    click(w, "cmdErase");
    ASSERT_EQ(items(depths(w)), QStringList{"12"});
    ASSERT_TRUE(DMTGlobal::gCurrentDissTest->isGoodFlex());
    // Checked before the erase, because boxes that were empty all along would pass the final check
    // without proving anything.
    ASSERT_NE(text(w, "txtTflex"), "");
    ASSERT_NE(text(w, "txtCh"), "");
    click(w, "cmdErase");
    ASSERT_FALSE(DMTGlobal::gCurrentDissTest);
    for (const char* box : {"txtTflex", "txtCh", "txtKh"}) EXPECT_EQ(text(w, box).toStdString(), "") << box;
}

TEST_F(DissWindow, AnEraseThatCannotDeleteTheFileKeepsTheTestAndRestoresThePointer) {
    frmDissipation* w = bringUp();
    const auto deep = testAt(12);
    // With the file already gone the deletion has nothing to delete and fails, which is the
    // failure wanted here.
    std::filesystem::remove(deep->filename);
    prompter.answers = {Prompt::Yes};
    click(w, "cmdErase");
    // The test leaves the list only when its file could be deleted; otherwise list and count stay
    // as they were.
    EXPECT_EQ(items(depths(w)), (QStringList{"7.5", "12"}));
    EXPECT_EQ(vertical().DissTESTS->numDissipations(), 2);
    EXPECT_GE(prompter.shown.size(), 2u);  // the question and what failed
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(DissWindow, EditedReadingsAreCheckedAndSavedAndEarlyTimesKept) {
    frmDissipation* w = bringUp();
    const auto test = DMTGlobal::gCurrentDissTest;
    click(w, "cmdEdit");
    EXPECT_TRUE(w->isEditMode());
    // The graph is taken down while its readings are being edited, and the depth list is locked so
    // that the test cannot change under the edit.
    EXPECT_FALSE(drawn(w));
    EXPECT_FALSE(depths(w)->isEnabled());
    typeReadings(
        w, {{"0.02", "540"}, {"0.05", "520"}, {"1", "480"}, {"10", "400"}, {"100", "320"}, {"1000", "300"}});
    // Enter in the last column of the last row adds an empty row.
    EXPECT_EQ(grid(w)->rowCount(), 7);
    // Only time and A were typed; the window itself put the reading number 6 in the first column.
    EXPECT_EQ(rowTexts(w, 5), (QStringList{"6", "1000", "300"}));
    EXPECT_EQ(rowTexts(w, 6), (QStringList{"", "", ""}));
    click(w, "cmdSave");
    EXPECT_FALSE(w->isEditMode());
    EXPECT_TRUE(prompter.shown.empty());
    // The save fills the same test object, so the pointer taken before the edit sees the new
    // readings.
    ASSERT_EQ(test->N(), 6);
    EXPECT_EQ(test->vT(0), 0.02f);  // a time below 0.1 min is a reading like any other
    // The empty seventh row, there only for further typing, is dropped by the save.
    EXPECT_EQ(grid(w)->rowCount(), 6);
    // A second object reads the file afresh, so these values prove what is on disk and not what
    // the window holds in memory.
    cls_DissTEST stored;
    ASSERT_EQ(stored.parseFile(test->filename), DissFileStatus::Loaded);
    EXPECT_EQ(stored.N(), 6);
    EXPECT_EQ(stored.vT(1), 0.05f);
    EXPECT_TRUE(drawn(w));
}

TEST_F(DissWindow, AnInvalidRowRefusesTheWholeSave) {
    frmDissipation* w = bringUp();
    const auto test = DMTGlobal::gCurrentDissTest;
    const std::string before = readFile(test->filename);
    const int32_t readings = test->N();
    click(w, "cmdEdit");
    // Each pair spoils only the first row: a time of 0, an A of 0, an A too large. Two good rows
    // follow, so a save that merely skipped the bad row would show as a changed count or file.
    for (const auto& bad :
         std::vector<std::pair<QString, QString>>{{"0", "500"}, {"0.5", "0"}, {"0.5", "40000"}}) {
        prompter.shown.clear();
        typeReadings(w, {bad, {"1", "480"}, {"10", "400"}});
        click(w, "cmdSave");
        // The window stays in edit mode, so the operator can correct the row instead of typing
        // everything again.
        EXPECT_TRUE(w->isEditMode()) << bad.first.toStdString();
        EXPECT_EQ(test->N(), readings) << bad.first.toStdString();
        EXPECT_EQ(readFile(test->filename), before);
        ASSERT_FALSE(prompter.shown.empty());
        EXPECT_EQ(prompter.shown.back().text, Strings::getString(5440));
    }
}

TEST_F(DissWindow, TimesMustRiseAndARisingAIsPointedOut) {
    frmDissipation* w = bringUp();
    click(w, "cmdEdit");
    // Equal times are refused just as falling ones are, but with a message of their own. The
    // specific message comes first and the general refusal second.
    typeReadings(w, {{"0.5", "250"}, {"0.5", "240"}});
    click(w, "cmdSave");
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].text, Strings::getString(5437));
    EXPECT_EQ(prompter.shown[1].text, Strings::getString(5440));
    // The editor opens on the time at fault.
    EXPECT_EQ(w->grid().row, 2);
    // The row above counts from 1, so 2 is the second reading; column 0 holds the reading number
    // and column 1 the time.
    EXPECT_EQ(w->grid().col, 1);

    prompter.shown.clear();
    // Still in edit mode after the refusal, so the readings are typed again without another click
    // on Edit.
    typeReadings(w, {{"0.5", "250"}, {"0.4", "240"}});
    click(w, "cmdSave");
    EXPECT_EQ(prompter.shown[0].text, Strings::getString(102) + " ! " + Strings::getString(5438));

    prompter.shown.clear();
    // A falls from 250 to 240 and then rises to 245. Unlike a time out of order, this is only
    // pointed out and does not stop the save.
    typeReadings(w, {{"0.5", "250"}, {"1", "240"}, {"2", "245"}});
    click(w, "cmdSave");
    ASSERT_EQ(prompter.shown.size(), 1u);  // one warning, 245 against 240, and saved
    EXPECT_EQ(prompter.shown[0].text, Strings::getString(102) + " ! " + Strings::getString(5439));
    EXPECT_EQ(DMTGlobal::gCurrentDissTest->N(), 3);

    // The accepted save left edit mode, so it has to be entered again.
    click(w, "cmdEdit");
    prompter.shown.clear();
    typeReadings(w, {{"1", "abc"}});
    click(w, "cmdSave");
    // Text that is no number is quoted back in the message.
    EXPECT_EQ(prompter.shown[0].text, "abc " + Strings::getString(625));
}

TEST_F(DissWindow, PressuresAreStoredInWholeKpaHalvesToEven) {
    frmDissipation* w = bringUp();
    const auto test = DMTGlobal::gCurrentDissTest;
    click(w, "cmdEdit");
    // Both values lie halfway and go to the even neighbour: 235.5 to 236 and 234.5 to 234.
    // Rounding halves up would store 235 for the second.
    typeReadings(w, {{"1", "235.5"}, {"2", "234.5"}});
    click(w, "cmdSave");
    ASSERT_EQ(test->N(), 2);
    EXPECT_EQ(test->vA(0), 236);
    EXPECT_EQ(test->vA(1), 234);
    DMTGlobal::gPressureUnit = 0;
    // The open window does not follow the global unit by itself; this call makes it rebuild the
    // heading and the cells.
    w->checkSyncOptions();
    EXPECT_EQ(grid(w)->horizontalHeaderItem(2)->text(), "A (bar)");
    // The stored 236 kPa divided by 100; changing the unit changes the display only.
    EXPECT_EQ(cell(w, 0, 2), "2.36");
    click(w, "cmdEdit");
    typeReadings(w, {{"1", "2.5"}});
    click(w, "cmdSave");
    // Typed in bar and stored in kPa: 2.5 x 100 = 250.
    EXPECT_EQ(test->vA(0), 250);
}

TEST_F(DissWindow, AClearedGridSavesATestWithoutReadingsAndUnconfirmedTypingIsLost) {
    frmDissipation* w = bringUp();
    const auto test = DMTGlobal::gCurrentDissTest;
    click(w, "cmdEdit");
    // Typed, then a click elsewhere without Enter.
    QTableWidget* g = grid(w);
    // A click on a cell opens the editor txtGrid over it; the typing goes there and reaches the
    // cell only with Enter.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(0, 2)).center());
    QTest::keyClicks(child<QLineEdit>(w, "txtGrid"), "999");
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(1, 1)).center());
    EXPECT_EQ(cell(w, 0, 2), "559");
    click(w, "cmdRollback");
    // The rollback brings back all 11 readings of the test.
    EXPECT_EQ(test->N(), 11);
    click(w, "cmdEdit");
    click(w, "cmdClearGrid");
    click(w, "cmdSave");
    EXPECT_EQ(test->N(), 0);
    cls_DissTEST stored;
    // The file is still there and parses, but reports that it holds no readings, which is a status
    // apart from Loaded.
    EXPECT_EQ(stored.parseFile(test->filename), DissFileStatus::NoReadings);
    EXPECT_FALSE(drawn(w));
}

TEST_F(DissWindow, OptionsRedrawTheGraphAndTheCopyIsThreeTimesItsSize) {
    frmDissipation* w = bringUp();
    const auto test = DMTGlobal::gCurrentDissTest;
    // The handler is set up before the action is triggered, because the modal dialog holds
    // trigger() until cmdOk closes it.
    whenModal([](QWidget* d) {
        ASSERT_NE(qobject_cast<frmDissipationOptions*>(d), nullptr);
        child<QCheckBox>(d, "chkGridT")->click();
        click(d, "cmdOk");
    });
    action("mnuDissipationOptions")->trigger();
    // The grid option starts ticked, so a single click turns it off.
    EXPECT_FALSE(test->dissOptions.TGrid);
    EXPECT_TRUE(drawn(w));

    // Emptied first, so that an image from an earlier copy cannot pass for this one.
    QApplication::clipboard()->clear();
    action("mnuDissipationCopy")->trigger();
    const QImage copied = QApplication::clipboard()->image();
    const QSize shown = child<TracePicture>(w, "picDissGraph")->size();
    // Three times the width and three times the height, hence nine times the pixels.
    EXPECT_EQ(copied.size(), shown * 3);
}

// The graph options chosen for a test stay when its readings are saved or it is
// shown again; the automatic ones (here the axis limits) follow the readings.
TEST_F(DissWindow, ChosenGraphOptionsStayWhenTheReadingsAreSaved) {
    frmDissipation* w = bringUp();
    const auto test = DMTGlobal::gCurrentDissTest;
    whenModal([](QWidget* d) {
        child<QCheckBox>(d, "chkGridT")->click();
        child<QCheckBox>(d, "chkGridA")->click();
        click(d, "cmdOk");  // Auto Scale ticked
    });
    action("mnuDissipationOptions")->trigger();
    ASSERT_FALSE(test->dissOptions.TGrid);
    const float topBefore = test->dissOptions.AMax;

    click(w, "cmdEdit");
    // The first A goes from 559 to 900, above the old readings, so an axis that follows them has
    // to grow.
    typeCell(w, 0, 2, "900");
    click(w, "cmdSave");
    ASSERT_EQ(test->vA(0), 900);
    EXPECT_FALSE(test->dissOptions.TGrid);
    EXPECT_FALSE(test->dissOptions.AGrid);
    EXPECT_EQ(test->dissOptions.codePolyPlot, test->isGoodFlex() ? 1 : 0);
    // The automatic limits are worked out on a copy, so that the options chosen for the test
    // itself stay untouched by the comparison.
    cls_DissTEST automatic = *test;
    automatic.setAutoScaleOptions();
    EXPECT_EQ(test->dissOptions.AMax, automatic.dissOptions.AMax);
    EXPECT_GT(test->dissOptions.AMax, topBefore);
    EXPECT_TRUE(drawn(w));

    // Another depth and back, and a rollback, show the same test again.
    depths(w)->setCurrentIndex(0);
    depths(w)->setCurrentIndex(1);
    click(w, "cmdEdit");
    click(w, "cmdRollback");
    // Still the same object: going to another depth and back does not replace the test, and its
    // options live in it.
    EXPECT_EQ(DMTGlobal::gCurrentDissTest, test);
    EXPECT_FALSE(test->dissOptions.TGrid);
    EXPECT_FALSE(test->dissOptions.AGrid);
}

// A new test has no readings and so no results: those of the test shown
// before are cleared.
TEST_F(DissWindow, ANewTestShowsNoResultsOfTheTestBefore) {
    frmDissipation* w = bringUp();
    ASSERT_FALSE(child<QLineEdit>(w, "txtTflex")->text().isEmpty());
    // Whether 5 m brings up the question depends on the water table of the vertical, so the answer
    // is queued on the same condition.
    if (5.0f <= vertical().vZw) prompter.answers.push_back(Prompt::Yes);
    prompter.inputs.push_back("5");
    click(w, "cmdNew");
    ASSERT_EQ(DMTGlobal::gCurrentDissTest->Zd(), 5.0f);
    for (const char* box : {"txtTflex", "txtCh", "txtKh"}) EXPECT_EQ(child<QLineEdit>(w, box)->text(), "") << box;
    click(w, "cmdRollback");
    // The rollback leaves the new test selected and still without readings, so the boxes must not
    // fill again with the earlier results.
    for (const char* box : {"txtTflex", "txtCh", "txtKh"}) EXPECT_EQ(child<QLineEdit>(w, box)->text(), "") << box;
}

TEST_F(DissWindow, TheResultsAndTheirHelpFollowTheTest) {
    auto test = currentTestOnCubic(9.5f);
    test->Mh = 10;
    test->saveFile();
    // The test was saved straight to disk, so the list is loaded again before the window opens; it
    // then holds 7.5, 9.5 and 12 m, which makes 9.5 m index 1.
    ASSERT_TRUE(vertical().DissTESTS->loadInfo());
    frmDissipation* w = bringUp();
    depths(w)->setCurrentIndex(1);  // 9.5 m
    const auto shown = DMTGlobal::gCurrentDissTest;
    ASSERT_EQ(shown->Zd(), 9.5f);
    ASSERT_TRUE(shown->isGoodFlex());
    // The times as the file keeps them (two decimals) put the flex near 10 min.
    EXPECT_NEAR(shown->FlexT(), 10, 0.5);
    EXPECT_EQ(child<QLineEdit>(w, "txtTflex")->text().toStdString(),
              Global::formatNumber(Global::roundSignificant(shown->FlexT(), 3)));
    EXPECT_EQ(child<QLineEdit>(w, "txtCh")->text().toStdString(), shown->strCh());
    EXPECT_EQ(child<QLineEdit>(w, "txtKh")->text().toStdString(), shown->strKh());
    // Guards the comparison above, which two empty texts would also satisfy.
    EXPECT_FALSE(shown->strKh().empty());
    click(w, "cmdAboutKh");
    EXPECT_EQ(prompter.shown.back().text, Strings::getStringRange("5408-5409", 2));
    EXPECT_EQ(prompter.shown.back().title, "Info");
    EXPECT_EQ(prompter.shown.back().style, Prompt::Information);
    // The fixture's test at 7.5 m has no reliable flex: no results.
    depths(w)->setCurrentIndex(0);
    EXPECT_EQ(child<QLineEdit>(w, "txtTflex")->text(), "");
}

TEST_F(DissWindow, TheAcquisitionTabNeedsAnIdentifiedUnitAndATestThatCanGoOn) {
    frmDissipation* w = bringUp();
    auto* tabs = child<QTabBar>(w, "tbsDissip");
    tabs->setCurrentIndex(1);
    // The operator is told where the unit is identified.
    EXPECT_EQ(prompter.shown.back().text, Strings::getString(5412) + "\r\n\r\n" + Strings::getString(6813) +
                                              " Tools > Options > Serial link > Quick test.");
    // The refused tab is left again at once, and the bar returns to the data tab.
    EXPECT_EQ(tabs->currentIndex(), 0);
    // The remembered tab counts from 1, the bar from 0: 1 is the data tab and 2 the acquisition
    // tab.
    EXPECT_EQ(DMTGlobal::gDissipationTab, 1);
    EXPECT_TRUE(child<QWidget>(w, "fraDissData")->isVisible());

    // The fixture's tests have a start time; a test with readings typed in has none.
    DMTGlobal::gDmtAcquisitionAvailable = true;
    DMTGlobal::gCurrentDissTest->startDate.clear();
    // The unit now passes, so the missing start time is what refuses. The bar had gone back to 0,
    // so this is a real change of tab and the checks run again.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(prompter.shown.back().text, Strings::getString(5414));
    EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST_F(DissWindow, TheTabChosenLastComesBackForTheNextWindow) {
    DMTGlobal::gDmtAcquisitionAvailable = true;
    frmDissipation* w = bringUp();
    // A new test, acquired: its tab stays chosen for the next window.
    prompter.inputs.push_back("4.6");
    click(w, "cmdNew");
    // Leaves the edit mode that New entered before the tab is changed.
    click(w, "cmdRollback");
    child<QTabBar>(w, "tbsDissip")->setCurrentIndex(1);
    EXPECT_EQ(DMTGlobal::gDissipationTab, 2);
    EXPECT_TRUE(child<QWidget>(w, "fraDissAcquire")->isVisible());
    // The new test has no reading yet: no last A (the vertical's DMT readings
    // are not readings of this test).
    ASSERT_GT(vertical().DmtTEST->N(), 0);
    // The label ends after the equals sign, with no value behind it.
    EXPECT_EQ(child<QLabel>(w, "lblLastAReading")->text().toStdString(), Strings::getString(5443) + " = ");
    // The acquisition is stopped before its window is unloaded.
    w->acquisition()->stopAcquisition();
    startup::gDissipationWindow.unload();
    // Lets the events left by the unload run before the window is brought up again.
    QApplication::processEvents();
    frmDissipation* again = bringUp();
    EXPECT_EQ(child<QTabBar>(again, "tbsDissip")->currentIndex(), 1);
    again->acquisition()->stopAcquisition();
}

TEST_F(DissWindow, AFileNotReadWholeIsLeftOutAndNeverWrittenBack) {
    // A test file cut short in a reading: reported when the vertical loads.
    const auto broken = dissFolder() / "0300.dis";
    std::filesystem::copy_file(testData("dissipation/bad_reading.dis"), broken);
    const std::string before = readFile(broken);
    // The site is opened again after the copy, so that loading meets the broken file.
    openSite();
    EXPECT_FALSE(prompter.shown.empty());
    frmDissipation* w = bringUp();
    // The file name stands for 3 m, and that depth is absent from the list.
    EXPECT_EQ(items(depths(w)), (QStringList{"7.5", "12"}));
    // Saving the vertical, and a reading saved from the grid, leave it alone.
    click(w, "cmdEdit");
    typeReadings(w, {{"1", "500"}});
    click(w, "cmdSave");
    // Saving the whole vertical is the wider case: it must not write a file for the test it left
    // out either.
    EXPECT_TRUE(vertical().saveInfo());
    EXPECT_EQ(readFile(broken), before);
}

// The graph is drawn at its picture's size when the window first shows, in
// main windows of two sizes, and again when the main window is resized.
TEST_F(DissWindow, TheGraphIsDrawnAtItsPicturesSizeFromTheFirstShowing) {
    for (const QSize size : {QSize(1024, 768), QSize(1680, 1050)}) {
        SCOPED_TRACE(size.width());
        frmDissipation* w = bringUp(size);
        ASSERT_NE(w, nullptr);
        // Until the window is exposed its layout may not have its final sizes, and the comparison
        // of sizes would mean little.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(startup::mainForm(), kGiveUpMs));
        QApplication::processEvents();
        auto* graph = child<TracePicture>(w, "picDissGraph");
        const auto check = [&](const char* when) {
            SCOPED_TRACE(when);
            EXPECT_TRUE(drawn(w));
            // A graph drawn before the layout settled would keep the earlier size and differ here.
            EXPECT_EQ(graph->drawnSize(), graph->size());
            // Equal sizes alone would also hold for a tiny picture, so it must take more than a
            // third of the width and half of the height.
            EXPECT_GT(graph->width(), w->width() / 3);
            EXPECT_GT(graph->height(), w->height() / 2);
        };
        check("first shown");
        // Smaller by 150 x 100, for example from 1024 x 768 to 874 x 668, so the picture has to be
        // drawn anew.
        startup::mainForm()->resize(size - QSize(150, 100));
        QApplication::processEvents();
        check("main window resized");
    }
}
