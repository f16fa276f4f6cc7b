// The options dialog: what it shows when it opens, how its correlation lists,
// filters, latencies and Id limit behave, what OK checks, applies, saves and
// refreshes, and that Cancel changes nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <cfloat>
#include <cmath>

#include "app/ui/UiTestSupport.h"
#include "base/AppSettings.h"
#include "base/NumberText.h"
#include "base/PressureText.h"
#include "base/Refresh.h"
#include "base/TextHelpers.h"
#include "base/ui/Captions.h"
#include "dmt/InterpretationOptions.h"
#include "dmt/OptionsDefaults.h"
#include "dmt/ui/frmOptions.h"
#include "graph/GraphGlobals.h"
#include "graph/SiteResults.h"
#include "site/CurrentVertical.h"
#include "support/StoredSite.h"

namespace {
// A work window that counts the refresh entries the dialog calls by name.
class FakeView : public QWidget {
    Q_OBJECT
public:
    // Entries are kept in call order, duplicates included, so a comparison with a one-element list
    // also proves the entry was called just once.
    QStringList calls;
    Q_INVOKABLE void loadUnitPressure() { calls << "loadUnitPressure"; }
    Q_INVOKABLE void checkSyncGraph() { calls << "checkSyncGraph"; }
    Q_INVOKABLE void checkSyncOptions() { calls << "checkSyncOptions"; }
    Q_INVOKABLE void loadStrings() { calls << "loadStrings"; }
};
}  // namespace

// The dialog reads and writes program-wide globals, so each test starts from default options, both
// latencies at 10 and results that count as up to date. TearDown puts the shared state back. Where
// focus matters, a test calls activate() first; the rest only show the dialog.
class OptionsDialog : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        resetOptionValues();
        zelkCOMM::gTxRxLatency = 10;
        zelkCOMM::gTxTxLatency = 10;
        // The answer is dropped on purpose. Asking under this name uses up any change still
        // pending for it, so a later resultsMarkedOutOfDate() reports only what the test itself
        // changed.
        DMTGlobal::gRefresh.isSyncGraphSync("options test");
    }
    void TearDown() override {
        // The rebuild goes first, so that no later question about the results can run it on the
        // site and graph that the next lines take away.
        DMTGlobal::gRefresh.setRebuild({});
        Global::clearCurrentVertical();
        startup::gCurrentSite = std::make_shared<cls_SITE>();
        Global::gDataGraph.reset();
        resetOptionValues();
        UiTest::TearDown();
    }

    template <class T>
    static T* get(QWidget* w, const QString& name) {
        // findChild searches the whole tree below the widget and matches on type as well as object
        // name. The expectation logs a missing name before the null goes back, so the log tells
        // which control was wanted.
        T* found = w->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    static QLineEdit* box(QWidget* w, const QString& name) { return get<QLineEdit>(w, name); }
    static QComboBox* list(QWidget* w, const QString& name) { return get<QComboBox>(w, name); }
    // Looking for the common button base lets one helper serve every kind of button. click() does
    // nothing on a disabled button, so a press also depends on the button being in use.
    static void press(QWidget* w, const QString& name) { get<QAbstractButton>(w, name)->click(); }
    static void ok(QWidget* w) { press(w, "cmdOk"); }
    // Replaces a box's text as typing over its selection does.
    static void retype(QLineEdit* b, const QString& text) {
        // Sending real keys runs the box's own key filter and length limit, which setText() would
        // bypass. Tests that want to slip text past the filter use setText() instead.
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Backspace);
        QTest::keyClicks(b, text);
    }
    static void activate(QWidget* w) {
        w->show();
        w->activateWindow();
        // Focus changes are only delivered in an active window, so leave() and the hasFocus()
        // checks depend on this wait. The assertion ends this helper alone; the calling test runs
        // on with the failure recorded.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w, kGiveUpMs));
    }
    // Puts the focus into a box and takes it out again, as the user leaving it.
    static void leave(QWidget* w, QLineEdit* b) {
        // OK only receives the focus here and is not clicked, so the box's leaving check runs
        // without anything being applied. The window must have been made active before, or no
        // focus event arrives.
        b->setFocus();
        get<QPushButton>(w, "cmdOk")->setFocus();
        QApplication::processEvents();
    }
    // An empty answer counts as up to date, so only a definite "not in sync" gives true. Asking
    // also brings this name up to date again, so ask once per change.
    bool resultsMarkedOutOfDate() { return !DMTGlobal::gRefresh.isSyncGraphSync("options test").value_or(true); }
    std::vector<std::string> shownTexts() const {
        std::vector<std::string> texts;
        for (const auto& r : prompter.shown) texts.push_back(r.text);
        return texts;
    }

    // A second language beside English.
    void addLanguage(const std::string& name, const std::string& entries) {
        // The file must exist before the scan, which is what makes the language known. Each entry
        // is a caption number followed by its quoted text, such as 1800 "Allgemein".
        writeFile("Language/" + name + ".h", entries);
        Strings::scanLanguages();
    }

    // The sample site of the graph tests, open, with the result data set
    // rebuilt by the change flags as the program does.
    void openSampleSite() {
        copyTestSites("graph");
        ASSERT_TRUE(openStoredSite(1));
        // The order matters: the rebuild has to be installed and the results marked as changed
        // before the question is asked, because it is the question that fills the data graph. An
        // empty answer would mean that no results could be built.
        GraphModel::installSiteRebuild();
        DMTGlobal::gRefresh.dirtied();
        ASSERT_TRUE(DMTGlobal::gRefresh.isSyncGraphSync("options test").has_value());
    }
    static std::vector<float> siteK0(int16_t vertical) {
        // The values are returned as a copy, so a list taken before a rebuild can still be
        // compared with the one taken after it.
        return Global::gDataGraph->item(vertical)->getPlotVector("K0").at(0);
    }
};

TEST_F(OptionsDialog, OpensWithTheValuesInEffect) {
    // The globals are set before the dialog is created, since it takes its contents from them.
    // Most values differ from the defaults, so a box that merely showed its default would be
    // noticed.
    DMTGlobal::gPressureUnit = 1;
    zelkCOMM::gTxRxLatency = 25;
    Global::gVersionWarning = true;
    Global::gGeometry[0] = 0.75f;
    Global::gGeometry[6] = 1.0f;
    Global::gPaperName = "LETTER";
    Global::gResultsImageResolution = 700;
    Global::gSeismicImageResolution = 1500;
    DMTGlobal::gK0Choice = 4;
    DMTGlobal::gK0Coef = {0.5f, 0.6f, 0.1f};
    DMTGlobal::gOcrChoice = 3;
    DMTGlobal::gOcrCoef = {2.7f, 1.17f, 0.0f};
    // The limits stand in the order Id, OCR, Kd, Ed, and 0 means the filter is off. Here only Id
    // at 0.12 and Ed at 5 are on.
    DMTGlobal::gFilterLimits = {0.12f, 0, 0, 5.0f};
    DMTGlobal::gWaterDensity = 1.03f;
    DMTGlobal::gOcrFactor = 0.85f;
    DMTGlobal::gIFeeler = false;

    frmOptions w;
    w.show();
    EXPECT_EQ(w.windowTitle(), ui::caption(144));
    EXPECT_EQ(get<QTabWidget>(&w, "tbsOptions")->currentIndex(), 0);
    EXPECT_EQ(list(&w, "cmb_unitPressure")->currentText(), "kPa");
    EXPECT_EQ(box(&w, "txt_TxRxWTime")->text(), "25");
    EXPECT_TRUE(get<QCheckBox>(&w, "chk_wohc")->isChecked());
    EXPECT_EQ(box(&w, "txt_dCENTERS")->text(), "0.75");
    EXPECT_EQ(box(&w, "txt_sDELTAz")->text(), "1.00");
    w.selectTab(frmOptions::kTabDmt);
    // A personal correlation shows its own coefficients, ready to edit; a
    // published one its presets.
    EXPECT_EQ(list(&w, "cmb_K0")->currentText(), "Personal");
    for (auto [name, text] : {std::pair{"txt_mK0", "0.5"}, {"txt_nK0", "0.6"}, {"txt_kK0", "0.1"}}) {
        EXPECT_EQ(box(&w, name)->text(), text);
        EXPECT_TRUE(box(&w, name)->isEnabled());
    }
    EXPECT_EQ(list(&w, "cmb_OCR")->currentText(), "Lunne 1989 (old clay)");
    EXPECT_EQ(box(&w, "txt_mOCR")->text(), "2.7");
    // A published correlation is shown for information only: its coefficients are visible but
    // cannot be edited, unlike the personal one above.
    EXPECT_FALSE(box(&w, "txt_mOCR")->isEnabled());
    EXPECT_TRUE(box(&w, "txt_mRM")->isHidden());
    EXPECT_EQ(get<QLabel>(&w, "lbl_formulaRM")->text(), "see Orvalde 1980");
    // Filters: Id and Ed in effect, Kd and OCR off.
    EXPECT_TRUE(get<QCheckBox>(&w, "chkId")->isChecked());
    EXPECT_EQ(box(&w, "txtId")->text(), "0.12");
    EXPECT_EQ(box(&w, "txtEd")->text(), "5");
    for (const char* off : {"txtKd", "txtOcr"}) {
        EXPECT_TRUE(box(&w, off)->text().isEmpty());
        EXPECT_FALSE(box(&w, off)->isEnabled());
        EXPECT_EQ(box(&w, off)->palette().color(QPalette::Base), QColor(200, 200, 200));
    }
    // The box shows a thousand times the stored density: 1.03 becomes 1030. OK divides again, so
    // the value survives an opening and closing unchanged.
    EXPECT_EQ(box(&w, "txt_gammaWater")->text(), "1030");
    EXPECT_EQ(box(&w, "txtFactorOCR")->text(), "0.85");
    EXPECT_EQ(list(&w, "cmb_Ifeeler")->currentIndex(), 1);
    // Nothing above sets this limit, so the box holds its default, and the restore button is
    // disabled because there is nothing to restore.
    EXPECT_EQ(box(&w, "txtId4CuK0OCR")->text(), "1.20");
    EXPECT_FALSE(get<QPushButton>(&w, "cmdRestoreIdLimitDefault")->isEnabled());
    EXPECT_EQ(list(&w, "cmb_paperSizeName")->currentText(), "Letter");
    // The size is in centimetres: 8.5 by 11 inches times 2.54 gives 21.59 by 27.94. For a named
    // paper the size follows from the name, so the boxes are read-only.
    EXPECT_EQ(box(&w, "txt_paperWidth")->text(), "21.59");
    EXPECT_EQ(box(&w, "txt_PaperHeight")->text(), "27.94");
    EXPECT_TRUE(box(&w, "txt_paperWidth")->isReadOnly());
    // A slider's position is the resolution less 700: 700 stands at 0 and 1500 at 800.
    EXPECT_EQ(get<QSlider>(&w, "sldDMTImageResolution")->value(), 0);
    EXPECT_EQ(get<QSlider>(&w, "sldSeismogramResolution")->value(), 800);
    EXPECT_EQ(get<QGroupBox>(&w, "fraQuickTest")->title(), ui::caption(1818));

    // OK without changes: nothing marked, the settings written as they are.
    ok(&w);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(resultsMarkedOutOfDate());
    EXPECT_EQ(settings.get("ZELK", "Graphics", "PaperName", ""), "Letter");
    EXPECT_EQ(settings.get("ZELK", "Graphics", "PaperHeight", ""), "27.94");
    EXPECT_EQ(settings.get("ZELK", "Graphics", "ZELKImageResolution", ""), "700");
    EXPECT_EQ(settings.get("ZELK", "Graphics", "SISMImageResolution", ""), "1500");
    EXPECT_EQ(settings.get("ZELK", "SerPort", "versionWarning", ""), "1");
    // The setting is written from the number and not from the box, which showed "1.00" for the
    // same value.
    EXPECT_EQ(settings.get("ZELK", "Geometry", "seismicDeltaZ", ""), "1");
    // The paper name was matched without regard to case. The settings receive the list's spelling,
    // "Letter", while the value in memory keeps the one it had.
    EXPECT_EQ(Global::gPaperName, "LETTER");
    EXPECT_EQ(DMTGlobal::gK0Coef, (std::array<float, 3>{0.5f, 0.6f, 0.1f}));
}

TEST_F(OptionsDialog, EachOpenerShowsItsPage) {
    // Page numbers passed by callers count from 1, and 0 also means the first page. Both 0 and 1
    // therefore open index 0, and 5 opens index 4.
    for (int tab = 0; tab <= 5; ++tab) {
        int shown = -1;
        bool onlyItsPageInUse = false;
        // The handler has to be in place before showOptions(), which does not return until the
        // dialog is closed. The Cancel click at its end is what lets the loop go on.
        whenModal([&](QWidget* dialog) {
            auto* tabs = dialog->findChild<QTabWidget*>("tbsOptions");
            shown = tabs->currentIndex();
            onlyItsPageInUse = true;
            // Checks both directions: the current page must be enabled and each other page
            // disabled. One mismatch on any page clears the flag for good.
            for (int i = 0; i < tabs->count(); ++i)
                onlyItsPageInUse &= tabs->widget(i)->isEnabled() == (i == shown);
            dialog->findChild<QPushButton*>("cmdCancel")->click();
        });
        frmOptions::showOptions(nullptr, tab);
        EXPECT_EQ(shown, tab == 0 ? 0 : tab - 1) << tab;
        EXPECT_TRUE(onlyItsPageInUse) << tab;
    }
}

TEST_F(OptionsDialog, CtrlTabCyclesThroughThePages) {
    frmOptions w;
    w.show();
    auto* tabs = get<QTabWidget>(&w, "tbsOptions");
    w.selectTab(5);
    // The keys go in turn to a button, a text box and the dialog itself, since the shortcut must
    // work wherever the focus is. Page 5 is index 4, so one step forward wraps to 0 and one step
    // back from there returns to 4.
    QTest::keyClick(get<QPushButton>(&w, "cmdOk"), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 0);
    QTest::keyClick(box(&w, "txt_mK0"), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs->currentIndex(), 4);
    QTest::keyClick(&w, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(tabs->widget(0)->isEnabled());
    EXPECT_FALSE(tabs->widget(4)->isEnabled());
}

TEST_F(OptionsDialog, ChoosingTheBandedCorrelationAsksForItsExponent) {
    frmOptions w;
    activate(&w);
    w.selectTab(frmOptions::kTabDmt);
    // Index 1 is the correlation whose exponent is given as a band. It presets 0.34, 0.54 and 0.0
    // and leaves only the exponent open for editing, with the focus moved there after the message.
    list(&w, "cmb_K0")->setCurrentIndex(1);
    EXPECT_EQ(box(&w, "txt_mK0")->text(), "0.34");
    EXPECT_EQ(box(&w, "txt_nK0")->text(), "0.54");
    EXPECT_EQ(box(&w, "txt_kK0")->text(), "0.0");
    EXPECT_FALSE(box(&w, "txt_mK0")->isEnabled());
    EXPECT_TRUE(box(&w, "txt_nK0")->isEnabled());
    EXPECT_FALSE(box(&w, "txt_kK0")->isEnabled());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, Strings::getString(1823) + "\r\n\r\n" + Strings::getString(1824));
    EXPECT_EQ(prompter.shown[0].title, Strings::getString(103));
    EXPECT_EQ(prompter.shown[0].style, Prompt::Information);
    EXPECT_TRUE(box(&w, "txt_nK0")->hasFocus());

    // The band's ends are kept; beyond them the correlation turns personal.
    retype(box(&w, "txt_nK0"), "0.64");
    leave(&w, box(&w, "txt_nK0"));
    EXPECT_EQ(list(&w, "cmb_K0")->currentIndex(), 1);
    retype(box(&w, "txt_nK0"), "0.7");
    leave(&w, box(&w, "txt_nK0"));
    EXPECT_EQ(list(&w, "cmb_K0")->currentText(), "Personal");
    for (auto [name, text] : {std::pair{"txt_mK0", "0.34"}, {"txt_nK0", "0.7"}, {"txt_kK0", "0.0"}}) {
        EXPECT_EQ(box(&w, name)->text(), text);
        EXPECT_TRUE(box(&w, name)->isEnabled());
    }
    // The count covers the whole sequence: one message when the correlation was chosen and one for
    // 0.7, so 0.64 raised none.
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[1].text, Global::replaceAll(Strings::getString(1825), "XXX", "0.7") + "\r\n\r\n" +
                                          Strings::getString(1826));
    EXPECT_EQ(prompter.shown[1].title, Strings::getString(102));

    // Nothing reaches the interpretation before OK.
    EXPECT_EQ(DMTGlobal::gK0Choice, 0);
    ok(&w);
    EXPECT_EQ(DMTGlobal::gK0Choice, 4);
    EXPECT_EQ(DMTGlobal::gK0Coef, (std::array<float, 3>{0.34f, 0.7f, 0.0f}));
}

TEST_F(OptionsDialog, OkWithAnExponentOutsideItsBandDoesNothing) {
    frmOptions w;
    w.show();
    auto* ocr = list(&w, "cmb_OCR");
    ocr->setCurrentIndex(1);
    // Choosing the banded correlation has already raised its own message. It is cleared so that
    // the later check sees only what OK raises.
    prompter.shown.clear();
    // setText() does not move the focus, so the check made on leaving the box has not run and OK
    // is the first to meet the bad exponent.
    box(&w, "txt_nOCR")->setText("2.0");
    ok(&w);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(DMTGlobal::gOcrChoice, 0);
    // This key is written by an OK that goes through, so its absence shows that saving never
    // began.
    EXPECT_FALSE(settings.has("ZELK", "General", "Pressure Unit"));
}

TEST_F(OptionsDialog, CoefficientBoxesRefuseWhatIsNotANumber) {
    frmOptions w;
    w.show();
    w.selectTab(frmOptions::kTabDmt);
    list(&w, "cmb_CU")->setCurrentIndex(3);
    QLineEdit* m = box(&w, "txt_mCU");
    m->clear();
    // Each key is judged on its own: the second point is refused with one beep and the 3 after it
    // is still taken, which leaves 1.23.
    QTest::keyClicks(m, "1.2.3");
    EXPECT_EQ(m->text(), "1.23");
    EXPECT_EQ(prompter.beeps, 1);
    m->clear();
    QTest::keyClicks(m, "1/2");
    EXPECT_EQ(m->text(), "12");
    EXPECT_EQ(prompter.beeps, 2);
    QTest::keyClick(m, Qt::Key_Return);
    EXPECT_EQ(m->text(), "12");
    EXPECT_EQ(prompter.beeps, 2);
    EXPECT_TRUE(w.isVisible());  // Enter is not OK

    // Text that bypasses the keys (pasted) is checked by OK.
    m->setText("1/2");
    ok(&w);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Cu m " + Strings::getString(96));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(DMTGlobal::gCuChoice, 0);
    EXPECT_EQ(DMTGlobal::gCuCoef[0], 0.0925f);
}

// A coefficient too large for its value is refused as too large, not stored
// as 0.
TEST_F(OptionsDialog, ACoefficientBeyondItsValuesRangeIsRefused) {
    frmOptions w;
    w.show();
    w.selectTab(frmOptions::kTabDmt);
    list(&w, "cmb_K0")->setCurrentIndex(4);
    // These 43 digits make about 1.2E+42, while a float ends near 3.4E+38. The box itself takes
    // all of them, so the range is checked only when OK converts the text.
    const std::string huge = "1234567890123456789012345678901234567890123";
    retype(box(&w, "txt_mK0"), huge.c_str());
    EXPECT_EQ(box(&w, "txt_mK0")->text().toStdString(), huge);
    ok(&w);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, Strings::getStringReplaced(7500, "Ko m"));
    // The message names the coefficient but must not quote the float limit, a number that would
    // mean nothing to the user.
    EXPECT_EQ(prompter.shown[0].text.find("E+38"), std::string::npos);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(DMTGlobal::gK0Choice, 0);
    EXPECT_EQ(DMTGlobal::gK0Coef[0], 0.826f);
}

TEST_F(OptionsDialog, EveryBoxIsCheckedByOkAndNothingIsAppliedWhileOneIsWrong) {
    struct Case {
        const char* box;
        const char* text;
        // Counted from 1 as in the dialog's page constants, so the tab widget's index is one less.
        int tab;
        std::string message;
    };
    // The expected messages differ by the kind of bound. String 98 goes with a bound that is
    // itself refused, as 0 is for the density. Strings 94 and 95 go with a lowest and a highest
    // value that are still accepted, such as 1.2 and 1.8 for the Id limit.
    const std::vector<Case> cases = {
        {"txt_gammaWater", "0", frmOptions::kTabDmt,
         Strings::getString(97) + " " + Strings::getString(1814) + " " + Strings::getString(98) + " 0"},
        {"txtFactorOCR", "x", frmOptions::kTabDmt, "OCR Reduction Factor " + Strings::getString(96)},
        {"txtId", "-1", frmOptions::kTabDmt,
         Strings::getString(97) + " " + Strings::getString(1812) + " (Id) " + Strings::getString(94) + " 0"},
        {"txtId4CuK0OCR", "1.9", frmOptions::kTabDmt,
         Strings::getString(97) + " Id limit " + Strings::getString(95) + " 1.8"},
        {"txt_dCENTERS", "abc", frmOptions::kTabGeometry, Strings::getString(1805) + " " + Strings::getString(96)},
        {"txt_sDELTAz", "0", frmOptions::kTabGeometry,
         Strings::getString(97) + " " + Strings::getString(1807) + " " + Strings::getString(98) + " 0"},
        {"txt_TxRxWTime", "40000", frmOptions::kTabSerialLink,
         Strings::getString(97) + " " + Strings::getString(1815) + " " + Strings::getString(95) + " 32767"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        prompter.shown.clear();
        // Each round needs its own dialog, because a refused OK leaves it open with the wrong text
        // still in its box.
        frmOptions w;
        w.show();
        w.selectTab(frmOptions::kTabDmt);
        // The filter tick and the unit change are valid edits made beside the wrong one. They must
        // stay unapplied too, which shows that all boxes are checked before the first value is
        // stored. The tick also enables the Id box for its own case.
        get<QCheckBox>(&w, "chkId")->click();
        list(&w, "cmb_unitPressure")->setCurrentIndex(1);
        box(&w, c.box)->setText(c.text);
        ok(&w);
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, c.message);
        EXPECT_TRUE(w.isVisible());
        // OK brings the page with the wrong box to the front, although the DMT page was selected
        // before.
        EXPECT_EQ(get<QTabWidget>(&w, "tbsOptions")->currentIndex(), c.tab - 1);
        EXPECT_EQ(DMTGlobal::gPressureUnit, 0);
        EXPECT_EQ(DMTGlobal::gFilterLimits[0], 0.0f);
        EXPECT_EQ(DMTGlobal::gWaterDensity, 1.0f);
        EXPECT_FALSE(settings.has("ZELK", "General", "Pressure Unit"));
        EXPECT_FALSE(settings.has("ZELK", "Geometry", "dCenters"));
    }
}

TEST_F(OptionsDialog, ValidNumbersAreAppliedAndStoredAsParsed) {
    frmOptions w;
    w.show();
    // The texts are valid but not in the form the program writes. Settings get the parsed number
    // back as text, so "0.750" is stored as 0.75 and ".25" as 0.25.
    box(&w, "txt_dCENTERS")->setText("0.750");
    box(&w, "txt_sDELTAz")->setText(".25");
    box(&w, "txt_gammaWater")->setText("1030");
    box(&w, "txtFactorOCR")->setText("2");
    ok(&w);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(settings.get("ZELK", "Geometry", "dCenters", ""), "0.75");
    EXPECT_EQ(settings.get("ZELK", "Geometry", "seismicDeltaZ", ""), "0.25");
    EXPECT_EQ(Global::gGeometry[0], 0.75f);
    EXPECT_EQ(Global::gGeometry[6], 0.25f);
    EXPECT_EQ(DMTGlobal::gWaterDensity, 1.03f);
    EXPECT_EQ(DMTGlobal::gOcrFactor, 2.0f);
    EXPECT_TRUE(resultsMarkedOutOfDate());
}

TEST_F(OptionsDialog, CancelChangesNothing) {
    frmOptions w;
    w.show();
    w.selectTab(frmOptions::kTabDmt);
    list(&w, "cmb_RM")->setCurrentIndex(1);
    list(&w, "cmb_K0")->setCurrentIndex(3);
    list(&w, "cmb_Ifeeler")->setCurrentIndex(1);
    get<QCheckBox>(&w, "chkKd")->click();
    list(&w, "cmb_unitPressure")->setCurrentIndex(1);
    list(&w, "cmb_paperSizeName")->setCurrentIndex(1);
    // Position 100 would mean a resolution of 800 if it were applied; below, the default of 1250
    // must still stand.
    get<QSlider>(&w, "sldDMTImageResolution")->setValue(100);
    box(&w, "txt_dCENTERS")->setText("2");
    // The RM list changes the rule only through OK.
    EXPECT_FALSE(DMTGlobal::gRmUseFormula);
    press(&w, "cmdCancel");
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(DMTGlobal::gRmUseFormula);
    EXPECT_EQ(DMTGlobal::gRmChoice, 0);
    EXPECT_EQ(DMTGlobal::gK0Choice, 0);
    EXPECT_TRUE(DMTGlobal::gIFeeler);
    // Index 2 is the Kd limit. Ticking its box offered a default, which must not have reached the
    // filter.
    EXPECT_EQ(DMTGlobal::gFilterLimits[2], 0.0f);
    EXPECT_EQ(DMTGlobal::gPressureUnit, 0);
    EXPECT_EQ(Global::gPaperName, "A4");
    EXPECT_EQ(Global::gResultsImageResolution, 1250);
    EXPECT_EQ(Global::gGeometry[0], 0.5f);
    EXPECT_FALSE(resultsMarkedOutOfDate());
    EXPECT_FALSE(settings.has("ZELK", "General", "Pressure Unit"));
    EXPECT_FALSE(settings.has("ZELK", "Graphics", "PaperName"));
}

TEST_F(OptionsDialog, EveryInterpretationChangeMarksTheResultsOutOfDate) {
    struct Case {
        const char* what;
        std::function<void(QWidget*)> change;
    };
    // The RM case has to stay last, because the checks after the loop read the values it leaves
    // behind.
    const std::vector<Case> cases = {
        {"the p0 method", [](QWidget* w) { list(w, "cmb_Ifeeler")->setCurrentIndex(1); }},
        {"a data filter", [](QWidget* w) { get<QCheckBox>(w, "chkOCR")->click(); }},
        {"the RM rule", [](QWidget* w) { list(w, "cmb_RM")->setCurrentIndex(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the defaults back and then uses up the pending mark, so that each round's mark can
        // only come from its own single change.
        DMTGlobal::initInterpretationSettings();
        DMTGlobal::gRefresh.isSyncGraphSync("options test");
        frmOptions w;
        w.show();
        w.selectTab(frmOptions::kTabDmt);
        c.change(&w);
        ok(&w);
        EXPECT_TRUE(prompter.shown.empty());
        EXPECT_TRUE(resultsMarkedOutOfDate());
    }
    EXPECT_TRUE(DMTGlobal::gRmUseFormula);
    EXPECT_EQ(DMTGlobal::gRmChoice, 1);
    EXPECT_EQ(DMTGlobal::gRmCoef, (std::array<float, 3>{0.02f, 3.5f, 0.0f}));
}

TEST_F(OptionsDialog, TickingAFilterOffersItsDefaultAndUntickingTurnsItOff) {
    frmOptions w;
    activate(&w);
    w.selectTab(frmOptions::kTabDmt);
    auto* check = get<QCheckBox>(&w, "chkId");
    QLineEdit* limit = box(&w, "txtId");
    EXPECT_FALSE(limit->isEnabled());
    check->click();
    EXPECT_TRUE(limit->isEnabled());
    EXPECT_EQ(limit->text(), "0.12");
    EXPECT_TRUE(limit->hasFocus());
    EXPECT_EQ(limit->palette().color(QPalette::Base), QColor(255, 255, 255));
    get<QCheckBox>(&w, "chkEd")->click();
    // A newly ticked filter shows its default text, "5.0", whereas a limit already in effect is
    // shown as a plain number, "5".
    EXPECT_EQ(box(&w, "txtEd")->text(), "5.0");
    check->click();
    EXPECT_TRUE(limit->text().isEmpty());
    EXPECT_FALSE(limit->isEnabled());
    EXPECT_EQ(limit->palette().color(QPalette::Base), QColor(200, 200, 200));
    ok(&w);
    // Id was ticked and unticked again, so its limit is 0, the value for off. Ed was left at its
    // default and is the only one that counts.
    EXPECT_EQ(DMTGlobal::gFilterLimits, (std::array<float, 4>{0.0f, 0.0f, 0.0f, 5.0f}));
}

TEST_F(OptionsDialog, TheIdLimitStaysWithinItsRangeAndHasItsDefault) {
    frmOptions w;
    activate(&w);
    w.selectTab(frmOptions::kTabDmt);
    QLineEdit* limit = box(&w, "txtId4CuK0OCR");
    auto* restore = get<QPushButton>(&w, "cmdRestoreIdLimitDefault");
    // 1.19 is just below the range of 1.2 to 1.8. The box returns to 1.20 after the message, and
    // 1.8, the upper end, is then accepted without one.
    retype(limit, "1.19");
    leave(&w, limit);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text,
              Strings::getString(97) + " Id limit " + Strings::getString(94) + " 1.2");
    EXPECT_EQ(limit->text(), "1.20");
    retype(limit, "1.8");
    leave(&w, limit);
    EXPECT_TRUE(restore->isEnabled());
    restore->click();
    EXPECT_EQ(limit->text(), "1.20");
    // The restore button is checked only after the box has been left once more with its default in
    // it.
    leave(&w, limit);
    EXPECT_FALSE(restore->isEnabled());
    press(&w, "cmdAboutIDLimit");
    EXPECT_EQ(prompter.shown.back().text, Strings::getString(1837));
    // One message for 1.19 and one from the About button: neither 1.8 nor the restore raised any.
    EXPECT_EQ(prompter.shown.size(), 2u);
}

TEST_F(OptionsDialog, LatenciesAreTakenWhenTheirBoxIsLeft) {
    // Starting at 1 makes a single step down reach 0, the first value that is refused.
    zelkCOMM::gTxRxLatency = 1;
    {
        frmOptions w;
        activate(&w);
        w.selectTab(frmOptions::kTabSerialLink);
        QLineEdit* txrx = box(&w, "txt_TxRxWTime");
        press(&w, "cmd_wTimeDOWN");  // 0 is refused and the box shows the latency again
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text,
                  Strings::getString(97) + " " + Strings::getString(1815) + " " + Strings::getString(98) + " 0");
        EXPECT_EQ(txrx->text(), "1");
        press(&w, "cmd_wTimeUP");
        // The latency and its setting change with the step itself, well before any OK, unlike the
        // other options.
        EXPECT_EQ(zelkCOMM::gTxRxLatency, 2);
        EXPECT_EQ(settings.get("ZELK", "SerPort", "txrx", ""), "2");
        // 32767 is the highest latency, so 32768 is refused and the box goes back to 2, the last
        // accepted value.
        retype(txrx, "32768");  // beyond what the link keeps
        leave(&w, txrx);
        EXPECT_EQ(prompter.shown.size(), 2u);
        EXPECT_EQ(txrx->text(), "2");
        // Latencies are whole milliseconds-style counts without a fraction: 20.5 is accepted and
        // kept as 20.
        retype(box(&w, "txt_TxTxWTime"), "20.5");
        leave(&w, box(&w, "txt_TxTxWTime"));
        EXPECT_EQ(zelkCOMM::gTxTxLatency, 20);
        EXPECT_EQ(settings.get("ZELK", "SerPort", "txtx", ""), "20");
        press(&w, "cmdCancel");
    }
    // An accepted latency outlives a cancelled dialog.
    EXPECT_EQ(zelkCOMM::gTxRxLatency, 2);
    EXPECT_EQ(zelkCOMM::gTxTxLatency, 20);
}

TEST_F(OptionsDialog, WithoutTheSerialLinkJoinedTheQuickTestFrameStaysEmpty) {
    frmOptions w;
    activate(&w);
    w.selectTab(frmOptions::kTabSerialLink);
    auto* frame = get<QGroupBox>(&w, "fraQuickTest");
    EXPECT_EQ(frame->title(), ui::caption(1818));
    // The search covers all levels, so not even a nested widget may be inside the frame; only its
    // title is there.
    EXPECT_TRUE(frame->findChildren<QWidget*>().isEmpty());
    // The rest of the page and OK work as ever; the line settings are saved.
    press(&w, "cmd_wTimeUP");
    // SetUp left the latency at 10, so one step up gives 11.
    EXPECT_EQ(zelkCOMM::gTxRxLatency, 11);
    ok(&w);
    EXPECT_EQ(settings.get("ZELK", "SerPort", "Settings", ""), "9600,N,8,1");
}

TEST_F(OptionsDialog, TheLanguageListOffersOnlyTheLanguagesFound) {
    addLanguage("Deutsch", "1800 \"Allgemein\"\r\n");
    Strings::gLanguage = "Klingon";  // a name without its file
    frmOptions w;
    w.show();
    QComboBox* languages = list(&w, "cmb_Language");
    EXPECT_FALSE(languages->isEditable());
    ASSERT_EQ(languages->count(), 2);
    EXPECT_EQ(languages->itemText(0), "Deutsch");
    EXPECT_EQ(languages->itemText(1), "English");
    // The unknown name is not added to the list; English is selected in its place, and OK then
    // makes that the language in effect and saves it.
    EXPECT_EQ(languages->currentText(), "English");
    ok(&w);
    EXPECT_EQ(Strings::gLanguage, "English");
    EXPECT_EQ(settings.get("ZELK", "General", "Language", ""), "English");
}

TEST_F(OptionsDialog, AnOkThatAlsoChangesTheLanguageAppliesEverythingElseToo) {
    addLanguage("Deutsch", "1800 \"Allgemein\"\r\n");
    // A top-level window that is never shown. It must still get the new captions, while the
    // refreshes of the open views leave hidden windows out.
    FakeView other;
    frmOptions w;
    w.show();
    list(&w, "cmb_Language")->setCurrentText("Deutsch");
    list(&w, "cmb_K0")->setCurrentIndex(3);
    list(&w, "cmb_CU")->setCurrentIndex(3);
    box(&w, "txt_mCU")->setText("0.1");
    ok(&w);
    EXPECT_EQ(Strings::gLanguage, "Deutsch");
    EXPECT_EQ(settings.get("ZELK", "General", "Language", ""), "Deutsch");
    EXPECT_EQ(DMTGlobal::gK0Choice, 3);
    EXPECT_EQ(DMTGlobal::gK0Coef, (std::array<float, 3>{0.68f, 0.54f, 0.0f}));
    EXPECT_EQ(DMTGlobal::gCuChoice, 3);
    EXPECT_EQ(DMTGlobal::gCuCoef[0], 0.1f);
    // Every window takes the new captions, this one included.
    EXPECT_EQ(other.calls, QStringList{"loadStrings"});
    // Caption 1800 is the first page's title and the only entry the added language has.
    EXPECT_EQ(get<QTabWidget>(&w, "tbsOptions")->tabText(0), "Allgemein");
    // Taking the new captions refills the lists. The selection must survive that, and the count of
    // 2 shows that the entries were replaced and not added a second time.
    EXPECT_EQ(list(&w, "cmb_K0")->currentIndex(), 3);
    EXPECT_EQ(list(&w, "cmb_Ifeeler")->count(), 2);
}

TEST_F(OptionsDialog, AnUnchangedLanguageReloadsNothing) {
    FakeView other;
    frmOptions w;
    w.show();
    ok(&w);
    EXPECT_TRUE(other.calls.isEmpty());
    EXPECT_FALSE(settings.has("ZELK", "General", "Language"));
}

TEST_F(OptionsDialog, OkRefreshesTheOpenViews) {
    // The slots own their windows: the frame of the test unloads them.
    auto* dmt = new FakeView;
    auto* acquisition = new FakeView;
    auto* graphs = new FakeView;
    auto* report = new FakeView;
    auto* hidden = new FakeView;
    const std::vector<std::pair<startup::WindowSlot*, FakeView*>> windowSlots = {
        {&startup::gDmtWindow, dmt},          {&startup::gAcquireDmtWindow, acquisition},
        {&startup::gGraphsWindow, graphs},    {&startup::gReportSectionsWindow, report},
        {&startup::gDissipationWindow, hidden}};
    for (auto [slot, view] : windowSlots) {
        // The creator must be set before get(), which uses it to make the window. The capture is
        // written as view = view because C++17 lambdas cannot capture a structured binding by its
        // name alone.
        slot->create = [view = view] { return view; };
        slot->get();
        if (view != hidden) view->show();
    }

    {
        frmOptions w;
        w.show();
        ok(&w);
    }
    EXPECT_TRUE(dmt->calls.isEmpty());  // the unit did not change
    // Views that draw results are asked to check them on every OK, even when nothing changed. The
    // windows that show pressures are called only for a new unit, as the second dialog proves.
    EXPECT_EQ(graphs->calls, QStringList{"checkSyncGraph"});
    EXPECT_EQ(report->calls, QStringList{"checkSyncGraph"});
    EXPECT_TRUE(hidden->calls.isEmpty());  // not shown

    {
        frmOptions w;
        w.show();
        list(&w, "cmb_unitPressure")->setCurrentIndex(1);
        ok(&w);
    }
    EXPECT_EQ(dmt->calls, QStringList{"loadUnitPressure"});
    EXPECT_EQ(acquisition->calls, QStringList{"loadUnitPressure"});
    EXPECT_EQ(DMTGlobal::gPressureUnit, 1);
    EXPECT_EQ(settings.get("ZELK", "General", "Pressure Unit", ""), "1");
}

TEST_F(OptionsDialog, AChosenCorrelationReinterpretsTheOpenSite) {
    openSampleSite();
    const std::vector<float> before = siteK0(1);
    // At least one value must be neither 0 nor 2. Otherwise the site would already look like the
    // expected outcome and the comparison below would prove nothing.
    ASSERT_TRUE(std::any_of(before.begin(), before.end(), [](float k) { return k != 0 && k != 2.0f; }));

    frmOptions w;
    w.show();
    w.selectTab(frmOptions::kTabDmt);
    list(&w, "cmb_K0")->setCurrentIndex(4);
    // With an exponent of 0 the power becomes 1, and with the third coefficient at 0 as well, each
    // evaluated point should come out as the first coefficient, 2.
    for (auto [name, text] : {std::pair{"txt_mK0", "2"}, {"txt_nK0", "0"}, {"txt_kK0", "0"}}) retype(box(&w, name), text);
    ok(&w);
    EXPECT_TRUE(prompter.shown.empty());

    // The next view that asks gets the site interpreted with the new correlation.
    ASSERT_EQ(DMTGlobal::gRefresh.isSyncGraphSync("options test"), false);
    const std::vector<float> after = siteK0(1);
    ASSERT_EQ(after.size(), before.size());
    int evaluated = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        // 0 stands for a point without a value. The new coefficients may change the numbers but
        // not which points are evaluated.
        EXPECT_EQ(after[i] != 0, before[i] != 0) << i;
        if (after[i] != 0) {
            EXPECT_EQ(after[i], 2.0f) << i;
            ++evaluated;
        }
    }
    // Guards against a pass in which no point had a value and the loop compared nothing.
    EXPECT_GT(evaluated, 0);
}

TEST_F(OptionsDialog, TheOptionsCommandOpensTheDialogOnItsFirstPage) {
    dmtui::connectOptionsDialog();
    loadMainWindow();
    QAction* command = action("mnuViewOptions");
    ASSERT_TRUE(command->isEnabled());
    QString opened;
    int tab = -1;
    whenModal([&](QWidget* dialog) {
        opened = dialog->objectName();
        tab = dialog->findChild<QTabWidget*>("tbsOptions")->currentIndex();
        dialog->findChild<QPushButton*>("cmdCancel")->click();
    });
    // The trigger returns only after the handler has cancelled the dialog, so both variables are
    // filled by then. Their starting values would fail the checks if no dialog had opened.
    command->trigger();
    EXPECT_EQ(opened, "frmOptions");
    EXPECT_EQ(tab, 0);
}

#include "frmOptions_test.moc"
