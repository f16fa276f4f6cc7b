// The graph options dialog and the advanced data dialog of the current
// dissipation test.
#include <QComboBox>

#include "DissUiTest.h"
#include "base/NumberText.h"
#include "base/Strings.h"
#include "dissipation/ui/frmDissipationData.h"
#include "dissipation/ui/frmDissipationOptions.h"

namespace {
// Both dialogs in these tests are built without being handed a test, so the test must be made the
// current one before open() is called. The shared pointer that the helpers return is the same
// object the dialog changes, which lets a case read the stored options straight from it after OK.
class DissOptionsDialog : public DissUiTest {
protected:
    // Shown with show() and not run with exec(), so control comes straight back and the case can
    // click through the dialog itself. The caller owns the dialog, and it is destroyed at the end
    // of the caller's scope.
    std::unique_ptr<frmDissipationOptions> open() {
        auto d = std::make_unique<frmDissipationOptions>();
        d->show();
        return d;
    }
    static QComboBox* list(QWidget* d, const char* name) { return child<QComboBox>(d, name); }
    static QCheckBox* box(QWidget* d, const char* name) { return child<QCheckBox>(d, name); }
    // A test whose readings fall from 580 to 180 kPa over 0.05 to 700 min,
    // from which the dialog's automatic scales follow.
    std::shared_ptr<cls_DissTEST> example() {
        auto test = currentTestOnCubic();
        // These readings fix the limits the cases expect: times of 0.05 to 700 min fit a time axis
        // from 0.01 to 1000, and a highest reading of 580 goes with an A axis from 0 to 800.
        // Changing a value here may move the expected texts below.
        test->setDissData({0.05f, 1, 10, 100, 700}, {580, 500, 400, 250, 180});
        test->calculate();
        test->setAutoDissOptions();
        return test;
    }
};
}  // namespace

TEST_F(DissOptionsDialog, DefaultOptionsOpenOnAutomaticScalesWithTheListsDisabled) {
    example();
    auto d = open();
    EXPECT_EQ(d->windowTitle(), ui::caption(5447));
    EXPECT_TRUE(box(d.get(), "chkAutoScale")->isChecked());
    EXPECT_EQ(items(list(d.get(), "cmbAMin")), (QStringList{"0", "50", "100", "150"}));
    EXPECT_EQ(items(list(d.get(), "cmbAMax")).size(), 17);
    EXPECT_EQ(items(list(d.get(), "cmbTmin")), (QStringList{"0.01", "0.001"}));
    EXPECT_EQ(items(list(d.get(), "cmbTmax")), (QStringList{"1000", "10000"}));
    const std::vector<std::pair<const char*, QString>> shown = {
        {"cmbAMin", "0"}, {"cmbAMax", "800"}, {"cmbTmin", "0.01"}, {"cmbTmax", "1000"}};
    // The disabled lists must still show the limits in force, so the text and the disabled state
    // are checked together for each list.
    for (const auto& [name, value] : shown) {
        EXPECT_EQ(list(d.get(), name)->currentText(), value) << name;
        EXPECT_FALSE(list(d.get(), name)->isEnabled()) << name;
    }
    EXPECT_EQ(items(list(d.get(), "cmbPoly")),
              (QStringList{ui::caption(5401), ui::caption(5402), ui::caption(5403)}));
}

TEST_F(DissOptionsDialog, ClearingAutoScaleEnablesTheListsAndTickingItPutsTheAutomaticLimitsBack) {
    auto test = example();
    auto d = open();
    box(d.get(), "chkAutoScale")->click();
    EXPECT_TRUE(list(d.get(), "cmbAMax")->isEnabled());
    EXPECT_EQ(list(d.get(), "cmbAMax")->currentText(), "800");
    // Both lists are moved off the automatic limits first; otherwise finding 800 and 0.01 after
    // the second click would prove nothing.
    list(d.get(), "cmbAMax")->setCurrentIndex(4);
    list(d.get(), "cmbTmin")->setCurrentIndex(1);
    box(d.get(), "chkAutoScale")->click();
    EXPECT_EQ(list(d.get(), "cmbAMax")->currentText(), "800");
    EXPECT_EQ(list(d.get(), "cmbTmin")->currentText(), "0.01");
    EXPECT_FALSE(list(d.get(), "cmbTmin")->isEnabled());
    // The test's own limits are spoilt behind the open dialog. After OK, 800 and 0.01 can then
    // only have been written by the dialog, not left over from before it opened.
    test->dissOptions.AMax = 1;
    test->dissOptions.TMin = 7;
    click(d.get(), "cmdOk");
    EXPECT_EQ(test->dissOptions.AMax, 800);
    EXPECT_EQ(test->dissOptions.TMin, 0.01f);
}

TEST_F(DissOptionsDialog, OkStoresTheChoicesAndAnOutOfListMinimumComesBackUnselected) {
    auto test = example();
    {
        // The inner block destroys the first dialog before a second one opens on the same test, so
        // what the second shows comes from the stored options.
        auto d = open();
        box(d.get(), "chkAutoScale")->click();
        // The A lists go in steps of 50 here: the third entry of the minimum is 100, and the
        // second of the maximum is 850, one step above the automatic 800.
        list(d.get(), "cmbAMin")->setCurrentIndex(2);
        list(d.get(), "cmbAMax")->setCurrentIndex(1);
        list(d.get(), "cmbTmin")->setCurrentIndex(1);
        list(d.get(), "cmbTmax")->setCurrentIndex(1);
        list(d.get(), "cmbPoly")->setCurrentIndex(2);
        // A click toggles the box. The time grid starts on and the large labels start off, which
        // is why the stored values are expected to be false and true.
        box(d.get(), "chkGridT")->click();
        box(d.get(), "chkLargeLabels")->click();
        click(d.get(), "cmdOk");
        EXPECT_EQ(d->result(), QDialog::Accepted);
    }
    const cls_DissOptions& o = test->dissOptions;
    EXPECT_EQ(o.AMin, 100);
    EXPECT_EQ(o.AMax, 850);
    EXPECT_EQ(o.TMin, 0.001f);
    EXPECT_EQ(o.TMax, 10000);
    EXPECT_EQ(o.codePolyPlot, 2);
    EXPECT_FALSE(o.TGrid);
    EXPECT_TRUE(o.blnLargeLabels);

    // 0.001 reads "0" with two decimals: no item, and the scale is not automatic.
    auto again = open();
    EXPECT_EQ(list(again.get(), "cmbTmin")->currentIndex(), -1);
    EXPECT_FALSE(box(again.get(), "chkAutoScale")->isChecked());
    // OK keeps the limit its list cannot show rather than a time of 0.
    click(again.get(), "cmdOk");
    EXPECT_EQ(test->dissOptions.TMin, 0.001f);
}

TEST_F(DissOptionsDialog, WithoutAGoodFlexTheCurveChoicesAreDisabledAndKept) {
    auto test = example();
    // The example's data are replaced by three readings, too few here for a good flex. The results
    // and the automatic options are then worked out again, so nothing is left from the five
    // readings before. The assertion below stops the case if that premise no longer holds.
    test->setDissData({0.1f, 1, 10}, {500, 400, 300});
    test->calculate();
    test->setAutoDissOptions();
    ASSERT_FALSE(test->isGoodFlex());
    auto d = open();
    EXPECT_FALSE(list(d.get(), "cmbPoly")->isEnabled());
    EXPECT_FALSE(box(d.get(), "chkTFSegment")->isEnabled());
    EXPECT_EQ(list(d.get(), "cmbPoly")->currentIndex(), 0);
    click(d.get(), "cmdOk");
    // OK writes the disabled choices back too, so a disabled list without a selection would show
    // up here as a code other than 0.
    EXPECT_EQ(test->dissOptions.codePolyPlot, 0);
    EXPECT_FALSE(test->dissOptions.blnDrawTFlexSegment);
}

TEST_F(DissOptionsDialog, CancelLeavesTheOptionsAsTheyWere) {
    auto test = example();
    // A copy by value, not a reference: a reference would follow the test's options and the
    // comparison after Cancel could not fail.
    const cls_DissOptions before = test->dissOptions;
    auto d = open();
    box(d.get(), "chkAutoScale")->click();
    list(d.get(), "cmbAMax")->setCurrentIndex(3);
    box(d.get(), "chkGridA")->click();
    click(d.get(), "cmdCancel");
    EXPECT_EQ(test->dissOptions.AMax, before.AMax);
    EXPECT_EQ(test->dissOptions.AGrid, before.AGrid);
}

namespace {
class DissDataDialog : public DissUiTest {
protected:
    std::unique_ptr<frmDissipationData> open() {
        auto d = std::make_unique<frmDissipationData>();
        d->show();
        return d;
    }
};
}  // namespace

TEST_F(DissDataDialog, ZeroValuesShowEmptyAndSaveWritesTheFile) {
    // Only BFinal is given a value. The other fields stay at 0 and must read as empty, while the
    // depth of 8.9 appears in the heading with two decimals.
    auto test = currentTestOnCubic(8.9f);
    test->BFinal = 312.5f;
    auto d = open();
    EXPECT_EQ(child<QLabel>(d.get(), "lblTestNameAndDepth")->text(), "SDMT 1  Zd = 8.90");
    EXPECT_EQ(text(d.get(), "txtU0"), "");
    EXPECT_EQ(text(d.get(), "txtMh"), "");
    EXPECT_EQ(text(d.get(), "txtBFinal"), "312.5");
    EXPECT_EQ(child<QLabel>(d.get(), "lblGroupFiles")->text(), "DISSIPATION TEST DATA");
    // Text that is no number does not hold up the save: the dialog is accepted, U0 stays 0, and
    // the field reads empty when the dialog is opened again.
    type(d.get(), "txtU0", "abc");
    type(d.get(), "txtId", "0.35");
    type(d.get(), "txtMh", "12.5");
    click(d.get(), "cmdSave");
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(test->U0, 0);
    EXPECT_EQ(test->Id, 0.35f);
    EXPECT_EQ(test->Mh, 12.5f);
    // A fresh object reads the file back, so these checks see what reached the disk and not just
    // the values in memory. The unchanged number of readings shows that saving the advanced data
    // did not drop the measured ones.
    cls_DissTEST reread;
    ASSERT_EQ(reread.parseFile(test->filename), DissFileStatus::Loaded);
    EXPECT_EQ(reread.Mh, 12.5f);
    EXPECT_EQ(reread.N(), test->N());
    auto again = open();
    EXPECT_EQ(text(again.get(), "txtU0"), "");
    EXPECT_EQ(text(again.get(), "txtId"), "0.35");
}

TEST_F(DissDataDialog, SetDefaultsTakesTheProfileAndTheDmtTestAtTheDepth) {
    const auto& dmt = *vertical().DmtTEST;
    ASSERT_GT(dmt.N(), 0);
    // The depth comes from the DMT test itself, so the lookups by depth below have a reading to
    // find.
    const float z = dmt.getZi(1);
    auto test = currentTestOnCubic(z);
    test->BFinal = 600;
    auto d = open();
    click(d.get(), "cmdSetDefaults");
    EXPECT_EQ(text(d.get(), "txtU0").toStdString(), Global::formatNumber(vertical().u->getUz(z), "0.#"));
    const float id = dmt.getIdFromZ(z), ocr = dmt.getOCRFromZ(z), mh = dmt.getMhFromZ(z);
    // Each value has a floor below which its field stays empty: 0.02 for Id, 0.5 for OCR and Mh.
    // An OCR of 0.4, for instance, is expected as an empty field, not as 0.4.
    EXPECT_EQ(text(d.get(), "txtId").toStdString(), id > 0.02f ? Global::formatNumber(id, "0.00") : "");
    EXPECT_EQ(text(d.get(), "txtOcr").toStdString(), ocr > 0.5f ? Global::formatNumber(ocr, "0.0#") : "");
    EXPECT_EQ(text(d.get(), "txtMh").toStdString(), mh > 0.5f ? Global::formatNumber(mh, "0.#") : "");
    // The expectations above would also accept empty fields if the lookups found nothing. This one
    // makes sure that at least Id was really filled in.
    EXPECT_FALSE(text(d.get(), "txtId").isEmpty());
    // BFinal belongs to the dissipation test, not to the profile, so the defaults leave it alone.
    EXPECT_EQ(text(d.get(), "txtBFinal"), "600");
    // Nothing is stored until Save.
    EXPECT_EQ(test->Id, 0);
}

TEST_F(DissDataDialog, EscapeAndCancelLeaveTheTestAndItsFile) {
    auto test = currentTestOnCubic();
    // The whole file is kept as text before the dialog opens, so that even a rewrite with other
    // formatting would be noticed.
    const std::string file = readFile(test->filename);
    auto d = open();
    type(d.get(), "txtU0", "55");
    QTest::keyClick(d.get(), Qt::Key_Escape);
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(test->U0, 0);
    EXPECT_EQ(readFile(test->filename), file);
}

TEST_F(DissDataDialog, AFileThatCannotBeWrittenKeepsTheDialogOpenAndTheTestUnchanged) {
    auto test = currentTestOnCubic();
    // The test's folder is a file: nothing can be written there.
    writeFile("blocked", "a file");
    // The parent of this path is a plain file, so opening it for writing fails whatever rights the
    // user running the tests has.
    test->filename = tempDir / "blocked" / "0890.dis";
    auto d = open();
    type(d.get(), "txtU0", "55");
    click(d.get(), "cmdSave");
    EXPECT_TRUE(d->isVisible());
    // The 55 typed above must not stay in the test when the write fails, or the test in memory and
    // its file would disagree.
    EXPECT_EQ(test->U0, 0);
    EXPECT_TRUE(prompter.anyContains(Strings::getString(5450)));
}

TEST_F(DissDataDialog, TheMhHelpExplainsTheEstimate) {
    currentTestOnCubic();
    auto d = open();
    click(d.get(), "cmdMh");
    // Asserted, not just expected, because back() on an empty list is undefined.
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().style, Prompt::Information);
    // The formula alone closes the text.
    const std::string& text = prompter.shown.back().text;
    // The 2 steps over the line break itself, leaving the last line alone. Without a break, npos +
    // 2 wraps round to 1, and the formula would lose its first letter and not match.
    EXPECT_EQ(text.substr(text.rfind("\r\n") + 2), "Mh = Ko * Mdmt");
}
