// The DMT data editor window on the sample site: what it shows, typing into
// the grid, Save and the file it writes, the unsaved-changes question from the
// main window, and the advanced data and blade and rod geometry dialogs.
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <filesystem>

#include "app/ui/UiTestSupport.h"
#include "base/PressureText.h"
#include "base/Refresh.h"
#include "base/ui/Captions.h"
#include "dmt/DmtEditor.h"
#include "dmt/InterpretationOptions.h"
#include "dmt/ui/frmDmt.h"
#include "dmt/ui/DmtEditorTest.h"
#include "seismic/UnitIdentity.h"
#include "site/CurrentVertical.h"
#include "site/ui/SiteWindows.h"
#include "site/ui/frmSite.h"

namespace fs = std::filesystem;
using dmtedit::kColA;
using dmtedit::kColB;
using dmtedit::kColEd;
using dmtedit::kColZ;

class DmtWindow : public DmtEditorTest {
protected:
    void SetUp() override {
        DmtEditorTest::SetUp();
        DMTGlobal::initInterpretationSettings();
        DMTGlobal::gPressureUnit = 0;
        DMTGlobal::gRodType.clear();
        // The editor takes the current vertical's test as the start-up joins them.
        ASSERT_NO_FATAL_FAILURE(openTestSite());
        selectVertical(1);  // "DMT 2": A and B only
    }
    void TearDown() override {
        delete window;
        resetFrame();
        DMTGlobal::gDmtEditMode = false;
        DMTGlobal::gPressureUnit = 0;
        DMTGlobal::gRodType.clear();
        Global::clearCurrentVertical();
        startup::gCurrentSite = std::make_shared<cls_SITE>();
        DMTGlobal::gRefresh.setRebuild({});
        Seismic::installIdentifiedUnit(nullptr);
        DmtEditorTest::TearDown();
    }

    void selectVertical(int index) {
        startup::gCurrentSite->VERTICALS.activate(index, startup::gCurrentSite->Folder);
        ASSERT_TRUE(Global::gCurrentVertical);
        file = Global::gCurrentVertical->DMTFileFolder;
    }
    // The window of the current vertical, shown and active.
    frmDmt& open() {
        window = new frmDmt;
        window->resize(900, 600);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window, kGiveUpMs));
        return *window;
    }
    template <class T>
    T* get(const QString& name) const {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QTableWidget* grid() const { return get<QTableWidget>("Grid"); }
    QLineEdit* editorBox() const { return get<QLineEdit>("txtGrid"); }
    QPushButton* button(int i) const { return get<QPushButton>(QString("cmdButtons_%1").arg(i)); }
    QString cell(int dataRow, int col) const { return editorgrid::cellText(grid(), dataRow, col); }
    void clickCell(int dataRow, int col) { editorgrid::clickCell(grid(), dataRow, col); }
    void typeEnter(const QString& text) {
        QTest::keyClicks(editorBox(), text);
        QTest::keyClick(editorBox(), Qt::Key_Return);
    }
    // The main window shown with the editor brought up by toolbar button 3.
    frmDmt* openFromToolbar(frmMain*& main, QSize size = {1000, 750}) {
        main = loadMainWindow();
        siteui::connectSiteWindows();
        dmtui::connectDmtEditor();
        main->resize(size);
        main->show();
        main->Toolbar_sincButtons();
        main->toolbarClick(startup::kViewDmtData);
        QApplication::processEvents();
        QApplication::processEvents();
        auto* w = qobject_cast<frmDmt*>(startup::gDmtWindow.loaded());
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(w && w->isVisible());
        return w;
    }
    cls_DmtTEST fromFile() const {
        cls_DmtTEST t;
        t.setDatPath(file);
        EXPECT_EQ(t.loadFile(), 0);
        return t;
    }

    frmDmt* window = nullptr;
    fs::path file;
};

TEST_F(DmtWindow, ShowsTheTestOfTheCurrentVertical) {
    open();
    EXPECT_EQ(window->windowTitle(), "DMT");
    EXPECT_EQ(get<QLabel>("lbl_vertName")->text().toStdString(),
              "Test name:  DMT 1");
    EXPECT_EQ(get<QLabel>("lbl_txtFirm")->text(), "Geo Firm");
    EXPECT_EQ(get<QLabel>("lbl_Firm")->text(), ui::caption(111).toUpper());
    EXPECT_EQ(get<QLineEdit>("txt_deltaA")->text(), "0.15");
    EXPECT_EQ(get<QLabel>("lbl_DeltaAUnits")->text(), "bar");
    EXPECT_EQ(grid()->rowCount(), 4);
    EXPECT_EQ(cell(1, kColZ), "1.20");
    EXPECT_EQ(cell(1, kColB), "3.20");
    EXPECT_FALSE(cell(1, kColEd).isEmpty());
    EXPECT_EQ(grid()->horizontalHeaderItem(kColA)->text(), "A\nbar");
    EXPECT_TRUE(grid()->isColumnHidden(dmtedit::kColC)) << "a test without C readings";
    EXPECT_EQ(button(2)->text(), ui::caption(606));
    EXPECT_FALSE(get<QLineEdit>("txt_EdMin")->text().isEmpty());
    EXPECT_FALSE(button(1)->isEnabled()) << "no field-log chooser in the program";
    EXPECT_TRUE(button(0)->isEnabled());

    delete window;
    window = nullptr;
    selectVertical(2);  // "SDMT 1": with C readings
    open();
    EXPECT_FALSE(grid()->isColumnHidden(dmtedit::kColC));
    EXPECT_EQ(button(2)->text(), ui::caption(609));
}

// A reading typed and entered: the cell, its derived cells and the next cell.
TEST_F(DmtWindow, TypingAReadingAndEnterMovesOnInReadingOrder) {
    open();
    const QString ed = cell(2, kColEd);
    clickCell(2, kColB);
    ASSERT_TRUE(editorBox()->isVisible());
    EXPECT_EQ(editorBox()->text(), "3.40");
    EXPECT_EQ(editorBox()->selectedText(), "3.40");
    typeEnter("3.10");
    EXPECT_EQ(cell(2, kColB), "3.10");
    EXPECT_NE(cell(2, kColEd), ed);
    EXPECT_EQ(get<QLabel>("lbl_Modified")->text(), "*");
    // B with the C columns hidden: the next row, its depth proposed, the editor on A.
    EXPECT_EQ(cell(3, kColZ), "1.60");
    EXPECT_TRUE(editorBox()->isVisible());
    EXPECT_TRUE(editorBox()->hasFocus());
    EXPECT_EQ(editorBox()->geometry().topLeft(), grid()->visualItemRect(grid()->item(3, kColA)).topLeft());
    typeEnter("1.80");
    typeEnter("3.60");
    EXPECT_EQ(cell(3, kColA), "1.80");
    EXPECT_EQ(grid()->rowCount(), 5) << "one empty row after the last reading";

    // A refused value keeps the editor where it is.
    clickCell(0, kColA);
    typeEnter("200");
    EXPECT_TRUE(prompter.anyContains("A > 150 bar is impossible"));
    EXPECT_EQ(editorBox()->text(), "");
    EXPECT_EQ(cell(0, kColA), "1.50");
    EXPECT_EQ(editorBox()->geometry().topLeft(), grid()->visualItemRect(grid()->item(0, kColA)).topLeft());
}

TEST_F(DmtWindow, SaveWritesTheFileAndClearsTheMark) {
    open();
    clickCell(0, kColA);
    typeEnter("1.55");
    QTest::mouseClick(button(0), Qt::LeftButton);
    EXPECT_EQ(fromFile().getAi(0), 155);
    EXPECT_EQ(get<QLabel>("lbl_Modified")->text(), "");
    EXPECT_FALSE(button(0)->isEnabled());
    EXPECT_FALSE(DMTGlobal::gDmtEditMode);

    // A value left in the editor by a click on Save is saved too.
    clickCell(1, kColA);
    QTest::keyClicks(editorBox(), "1.65");
    get<QLineEdit>("txt_Remark")->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(button(0), Qt::LeftButton);
    EXPECT_EQ(fromFile().getAi(1), 165);
}

// A value being typed into a cell makes Save take the click, even right
// after a save left nothing else to save: one click checks the value, writes
// it into its cell and saves. A value the checks refuse is told once, and
// nothing is saved.
TEST_F(DmtWindow, OneClickOnSaveChecksTheCellBeingTypedAndSaves) {
    open();
    clickCell(0, kColA);
    typeEnter("1.55");
    QTest::mouseClick(button(0), Qt::LeftButton);
    ASSERT_FALSE(button(0)->isEnabled()) << "nothing left to save";

    clickCell(1, kColA);
    QTest::keyClicks(editorBox(), "1.65");
    EXPECT_TRUE(button(0)->isEnabled());
    EXPECT_EQ(get<QLabel>("lbl_Modified")->text(), "");
    QTest::mouseClick(button(0), Qt::LeftButton);
    EXPECT_EQ(fromFile().getAi(1), 165);
    EXPECT_EQ(cell(1, kColA), "1.65");
    EXPECT_FALSE(editorBox()->isVisible());
    EXPECT_EQ(get<QLabel>("lbl_Modified")->text(), "");

    clickCell(2, kColA);
    QTest::keyClicks(editorBox(), "200");
    prompter.shown.clear();
    QTest::mouseClick(button(0), Qt::LeftButton);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find("A > 150 bar"), std::string::npos);
    EXPECT_EQ(fromFile().getAi(2), 170);
    EXPECT_EQ(cell(2, kColA), "1.70");
    EXPECT_TRUE(editorBox()->isVisible());
}

TEST_F(DmtWindow, AFailedSaveKeepsTheMark) {
    open();
    clickCell(0, kColA);
    typeEnter("1.55");
    fs::remove(file);
    fs::create_directories(file);
    QTest::mouseClick(button(0), Qt::LeftButton);
    EXPECT_TRUE(prompter.anyContains(Strings::getString(655)));
    EXPECT_EQ(get<QLabel>("lbl_Modified")->text(), "*");
    EXPECT_TRUE(button(0)->isEnabled());
    fs::remove(file);
}

TEST_F(DmtWindow, AHeaderBoxThatIsNotANumberGetsItsValueBack) {
    open();
    const QString ed = cell(0, kColEd);
    auto* box = get<QLineEdit>("txt_deltaA");
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClicks(box, "x1");
    get<QLineEdit>("txt_Remark")->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(prompter.anyContains(Strings::getString(96)));
    EXPECT_EQ(box->text(), "0.15");
    EXPECT_EQ(cell(0, kColEd), ed);

    // A real new value recomputes every row at once.
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClicks(box, "0.20");
    get<QLineEdit>("txt_Remark")->setFocus(Qt::MouseFocusReason);
    EXPECT_NE(cell(0, kColEd), ed);
    EXPECT_EQ(Global::gCurrentVertical->DmtTEST->intDeltaA(), 20);
}

TEST_F(DmtWindow, AUnitChangeDoesNotMarkTheWindowModified) {
    open();
    DMTGlobal::gPressureUnit = 1;
    window->loadUnitPressure();
    EXPECT_EQ(get<QLineEdit>("txt_deltaA")->text(), "15");
    EXPECT_EQ(get<QLabel>("lbl_DeltaAUnits")->text(), "kPa");
    EXPECT_EQ(cell(0, kColA), "150");
    EXPECT_EQ(get<QLabel>("lbl_Modified")->text(), "");
    EXPECT_FALSE(DMTGlobal::gDmtEditMode);
}

TEST_F(DmtWindow, CheckInputAndClearAB) {
    open();
    QTest::mouseClick(get<QPushButton>("cmd_CheckInput"), Qt::LeftButton);
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_NE(prompter.shown.back().text.find(get<QLineEdit>("txt_EdMin")->text().toStdString()), std::string::npos);

    prompter.answers = {Prompt::Yes, Prompt::Ok};
    QTest::mouseClick(button(4), Qt::LeftButton);
    EXPECT_EQ(grid()->rowCount(), 1);
    EXPECT_EQ(cell(0, kColZ), "");
    EXPECT_TRUE(editorBox()->isVisible());
    EXPECT_EQ(get<QLabel>("lbl_Modified")->text(), "*");
    EXPECT_EQ(Global::gCurrentVertical->DmtTEST->N(), 3) << "the test keeps its readings until Save";
}

// From the main window's toolbar: the editor is asked before another window
// comes up, and keeps the focus on Cancel.
TEST_F(DmtWindow, TheToolbarAsksBeforeLeavingTheEditor) {
    frmMain* main = nullptr;
    frmDmt* w = openFromToolbar(main);
    ASSERT_NE(w, nullptr);
    auto& test = *Global::gCurrentVertical->DmtTEST;

    w->editor().boxChanged(dmtedit::HeaderBox::DeltaA, "0.20");
    w->editor().boxLeft(dmtedit::HeaderBox::DeltaA);
    ASSERT_EQ(test.intDeltaA(), 20);

    prompter.answers = {Prompt::Cancel};
    main->toolbarClick(startup::kViewNotes);
    EXPECT_EQ(Global::gActiveView, startup::kViewDmtData);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(prompter.shown.back().text, Strings::getString(613));

    // No: the test goes back to its file, the window is left.
    prompter.answers = {Prompt::No};
    main->toolbarClick(startup::kViewNotes);
    EXPECT_EQ(Global::gActiveView, startup::kViewNotes);
    EXPECT_EQ(test.intDeltaA(), 15);
    EXPECT_FALSE(DMTGlobal::gDmtEditMode);

    // Yes saves.
    main->toolbarClick(startup::kViewDmtData);
    w->editor().boxChanged(dmtedit::HeaderBox::DeltaB, "0.45");
    prompter.answers = {Prompt::Yes};
    main->toolbarClick(startup::kViewNotes);
    EXPECT_EQ(fromFile().intDeltaB(), 45);
}

// The editor's own button, clicked again while the editor is in front, asks
// about its unsaved changes as every click of the toolbar does: Cancel keeps
// them, No gives the test back its file; the window is taken down and shown
// again with what it holds.
TEST_F(DmtWindow, ItsOwnToolbarButtonAsksAboutUnsavedChangesAgain) {
    frmMain* main = nullptr;
    frmDmt* w = openFromToolbar(main);
    ASSERT_NE(w, nullptr);
    auto& test = *Global::gCurrentVertical->DmtTEST;
    auto* toolbar = main->findChild<QToolBar*>("tlbToolbar");
    QWidget* button = toolbar->widgetForAction(action("tlbButton3"));
    ASSERT_TRUE(button && button->isVisible());
    auto* box = w->findChild<QLineEdit*>("txt_deltaA");
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->text(), "0.15");

    struct ShownAgain : QObject {
        QStringList events;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Hide) events << "hide";
            if (e->type() == QEvent::Show) events << "show";
            return false;
        }
    } shownAgain;
    w->installEventFilter(&shownAgain);

    w->editor().boxChanged(dmtedit::HeaderBox::DeltaA, "0.20");
    w->editor().boxLeft(dmtedit::HeaderBox::DeltaA);
    ASSERT_EQ(test.intDeltaA(), 20);

    size_t asked = prompter.shown.size();
    prompter.answers = {Prompt::Cancel};
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(prompter.shown.size(), asked + 1) << "no question on the second click";
    EXPECT_EQ(prompter.shown.back().text, Strings::getString(613));
    EXPECT_EQ(test.intDeltaA(), 20);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Global::gActiveView, startup::kViewDmtData);
    EXPECT_TRUE(action("tlbButton3")->isChecked());

    asked = prompter.shown.size();
    shownAgain.events.clear();
    prompter.answers = {Prompt::No};
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(prompter.shown.size(), asked + 1);
    EXPECT_EQ(test.intDeltaA(), 15);
    EXPECT_EQ(shownAgain.events, QStringList({"hide", "show"}));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(box->text(), "0.15");
    EXPECT_EQ(Global::gActiveView, startup::kViewDmtData);
    EXPECT_TRUE(action("tlbButton3")->isChecked());

    // Nothing left to save: a further click asks nothing.
    asked = prompter.shown.size();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(prompter.shown.size(), asked);
    EXPECT_TRUE(w->isVisible());
    w->removeEventFilter(&shownAgain);
}

// Closing the site or the program, or selecting another vertical, asks first
// and stops on Cancel.
TEST_F(DmtWindow, ClosingTheSiteOrTheProgramStopsOnCancel) {
    frmMain* main = nullptr;
    frmDmt* w = openFromToolbar(main);
    ASSERT_NE(w, nullptr);
    w->editor().boxChanged(dmtedit::HeaderBox::Remark, "edited");

    main->enableSiteMenus(true);
    prompter.answers = {Prompt::Yes, Prompt::Cancel};
    action("mnuFileClose")->trigger();
    EXPECT_EQ(prompter.shown.back().text, Strings::getString(613));
    EXPECT_TRUE(startup::gCurrentSite->Active);
    EXPECT_EQ(startup::gDmtWindow.loaded(), w);
    EXPECT_TRUE(DMTGlobal::gDmtEditMode);

    prompter.answers = {Prompt::Cancel};
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(DMTGlobal::gDmtEditMode);

    prompter.answers = {Prompt::No};
    EXPECT_TRUE(startup::workWindowsMayUnload());
    EXPECT_FALSE(DMTGlobal::gDmtEditMode);
}

TEST_F(DmtWindow, AdvancedDataOkMarksModifiedAndReinterprets) {
    open();
    const QString ed = cell(0, kColEd);
    whenModal([](QWidget* dialog) { dialog->findChild<QPushButton*>("cmdCancel")->click(); });
    QTest::mouseClick(get<QPushButton>("cmd_AdvancedData"), Qt::LeftButton);
    EXPECT_EQ(get<QLabel>("lbl_Modified")->text(), "");
    EXPECT_EQ(Global::gCurrentVertical->DmtTEST->factorEd(), 34.7f);

    whenModal([](QWidget* dialog) {
        auto* list = dialog->findChild<QComboBox*>("cmbS0");
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_FALSE(dialog->findChild<QLineEdit*>("txtS0")->isEnabled());
        EXPECT_TRUE(dialog->findChild<QGroupBox*>("fraZm")->isVisible());
        EXPECT_FALSE(dialog->findChild<QGroupBox*>("fraZMS")->isVisible());
        list->setCurrentIndex(1);
        emit list->activated(1);
        dialog->findChild<QPushButton*>("cmdOk")->click();
    });
    QTest::mouseClick(get<QPushButton>("cmd_AdvancedData"), Qt::LeftButton);
    EXPECT_EQ(Global::gCurrentVertical->DmtTEST->factorEd(), 38.2f);
    EXPECT_EQ(get<QLabel>("lbl_Modified")->text(), "*");
    EXPECT_NE(cell(0, kColEd), ed);
    QTest::mouseClick(button(0), Qt::LeftButton);
    EXPECT_EQ(fromFile().factorEd(), 38.2f);
}

// The s0 list is as wide as its items, which come with the captions as the
// dialog is shown.
TEST_F(DmtWindow, TheAdvancedDataListIsAsWideAsItsItems) {
    open();
    int width = 0, wanted = 0, widest = 0;
    whenModal([&](QWidget* dialog) {
        auto* list = dialog->findChild<QComboBox*>("cmbS0");
        QApplication::processEvents();
        for (int i = 0; i < list->count(); ++i)
            widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->itemText(i)));
        width = list->width();
        wanted = list->sizeHint().width();
        dialog->findChild<QPushButton*>("cmdCancel")->click();
    });
    QTest::mouseClick(get<QPushButton>("cmd_AdvancedData"), Qt::LeftButton);
    EXPECT_GT(widest, 0);
    EXPECT_GT(wanted, widest);
    EXPECT_GE(width, wanted);
}

TEST_F(DmtWindow, BladeAndRodGeometryOkAndCancel) {
    open();
    DMTGlobal::gRodType = "OTHER";
    DMTGlobal::gThrustGeometry = {3.5f, 6.0f, 4.5f, 0.5f, 14.0f, 95.0f};
    whenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QLineEdit*>("txtBladeWidth")->text(), "95") << "the geometry in use";
        dialog->findChild<QLineEdit*>("txtBladeWidth")->setText("0");
        dialog->findChild<QPushButton*>("cmdCancel")->click();
    });
    QTest::mouseClick(button(3), Qt::LeftButton);
    EXPECT_TRUE(grid()->isColumnHidden(dmtedit::kColThrust));
    EXPECT_EQ(DMTGlobal::gThrustGeometry[5], 95.0f);

    whenModal([this](QWidget* dialog) {
        auto* width = dialog->findChild<QLineEdit*>("txtBladeWidth");
        width->setText("0");
        dialog->findChild<QPushButton*>("cmdOk")->click();
        EXPECT_TRUE(dialog->isVisible()) << "a blade width of 0 is refused";
        EXPECT_TRUE(prompter.anyContains(Strings::getString(5505)));
        dialog->findChild<QPushButton*>("cmdDefault")->click();
        EXPECT_EQ(width->text(), "96");
        width->setText("94.5");
        dialog->findChild<QPushButton*>("cmdOk")->click();
    });
    QTest::mouseClick(button(3), Qt::LeftButton);
    EXPECT_FALSE(grid()->isColumnHidden(dmtedit::kColThrust));
    EXPECT_EQ(button(3)->text(), ui::caption(649));
    EXPECT_EQ(DMTGlobal::gThrustGeometry[5], 94.5f);
    EXPECT_EQ(DMTGlobal::gThrustGeometry[0], 3.7f);

    // A thrust typed and saved writes the record with that geometry.
    clickCell(1, dmtedit::kColThrust);
    typeEnter("420");
    QTest::mouseClick(button(0), Qt::LeftButton);
    const fs::path thrust = file.parent_path() / "Thrust.dat";
    EXPECT_NE(readFile(thrust).find("BLADE WIDTH [MM] = 94.5"), std::string::npos);
    EXPECT_EQ(DMTGlobal::gThrustGeometry[5], 94.5f);
}

// Brought up maximised in the main window, the window lays itself out.
TEST_F(DmtWindow, LaysItselfOutInTheMainWindow) {
    frmMain* main = nullptr;
    frmDmt* w = openFromToolbar(main, {1200, 900});
    ASSERT_NE(w, nullptr);
    auto* top = w->findChild<QGroupBox*>("fraTop");
    auto* right = w->findChild<QGroupBox*>("fraBottomRight");
    auto* g = w->findChild<QTableWidget*>("Grid");
    const double tpp = 1440.0 / w->logicalDpiX();
    EXPECT_NEAR(top->width(), (w->width() * tpp - 300) / tpp, 1.5);
    EXPECT_NEAR(right->x() + right->width(), top->x() + top->width(), 1.5);
    EXPECT_NEAR(g->y() + g->height(), w->height() - 600 / tpp, 1.5);
    EXPECT_LT(g->x() + g->width(), right->x());
}

// Selecting another vertical in the site editor settles the editor's changes
// first, and stays on Cancel.
TEST_F(DmtWindow, SelectingAnotherVerticalStopsOnCancel) {
    siteui::connectSiteWindows();
    auto* w = qobject_cast<frmDmt*>(startup::gDmtWindow.get());
    ASSERT_NE(w, nullptr);
    w->show();
    w->editor().boxChanged(dmtedit::HeaderBox::Remark, "edited");
    ASSERT_EQ(Global::gCurrentVerticalIndex, 1);

    frmSite site;
    site.show();
    site.findChild<QListWidget*>("lst_Verticals")->setCurrentRow(1);
    prompter.answers = {Prompt::Cancel};
    site.findChild<QPushButton*>("cmd_vSelect")->click();
    EXPECT_EQ(prompter.shown.back().text, Strings::getString(613));
    EXPECT_EQ(Global::gCurrentVerticalIndex, 1);
    EXPECT_EQ(startup::gDmtWindow.loaded(), w);
    EXPECT_TRUE(site.isVisible());

    prompter.answers = {Prompt::No};
    site.findChild<QPushButton*>("cmd_vSelect")->click();
    EXPECT_EQ(Global::gCurrentVerticalIndex, 2);
    EXPECT_EQ(startup::gDmtWindow.loaded(), nullptr);
    EXPECT_FALSE(DMTGlobal::gDmtEditMode);
}

// The remark shows in its box and lives through any number of edits, saves
// and changes of vertical made as the user makes them: the site window's
// selection and the toolbar.
TEST_F(DmtWindow, TheRemarkLivesThroughEditsSavesAndVerticalChanges) {
    frmMain* main = nullptr;
    frmDmt* w = openFromToolbar(main);
    ASSERT_NE(w, nullptr);
    // The grid helpers work on `window`, which the main window owns here.
    struct Borrowed {
        frmDmt*& window;
        ~Borrowed() { window = nullptr; }
    } borrowed{window};
    window = w;
    auto remarkBox = [] {
        auto* dmt = qobject_cast<frmDmt*>(startup::gDmtWindow.loaded());
        EXPECT_NE(dmt, nullptr);
        return dmt ? dmt->findChild<QLineEdit*>("txt_Remark") : nullptr;
    };
    auto save = [] {
        auto* dmt = qobject_cast<frmDmt*>(startup::gDmtWindow.loaded());
        QTest::mouseClick(dmt->findChild<QPushButton*>("cmdButtons_0"), Qt::LeftButton);
    };
    auto selectInSiteWindow = [](int row) {
        frmSite site;
        site.show();
        site.findChild<QListWidget*>("lst_Verticals")->setCurrentRow(row);
        site.findChild<QPushButton*>("cmd_vSelect")->click();
    };
    auto editorOfVertical = [&](int row) {
        selectInSiteWindow(row);
        main->toolbarClick(startup::kViewDmtData);
        QApplication::processEvents();
    };
    ASSERT_EQ(remarkBox()->text(), "clay site");

    // A reading changed and saved: the remark stays in the file.
    clickCell(0, kColA);
    typeEnter("1.55");
    save();
    EXPECT_EQ(fromFile().strRemark(), "clay site");

    // A remark typed and saved, then another vertical and back, twice over.
    QLineEdit* box = remarkBox();
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClicks(box, "soft grey clay");
    save();
    EXPECT_EQ(fromFile().strRemark(), "soft grey clay");
    // ("SDMT 1" is the second vertical of the list, "DMT 2" the first.)
    for (int round = 0; round < 2; ++round) {
        editorOfVertical(1);
        editorOfVertical(0);
        ASSERT_EQ(remarkBox()->text(), "soft grey clay") << round;
        // A save of something else keeps it.
        window = qobject_cast<frmDmt*>(startup::gDmtWindow.loaded());
        clickCell(1, kColA);
        typeEnter(round == 0 ? "1.65" : "1.70");
        save();
        EXPECT_EQ(fromFile().strRemark(), "soft grey clay") << round;
    }
}

// The options open on their DMT page; a new pressure unit shows at once and
// keeps what was typed.
TEST_F(DmtWindow, OptionsOpenOnTheDmtPageAndAUnitChangeKeepsTheEdits) {
    open();
    clickCell(0, kColA);
    typeEnter("1.55");
    whenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QTabWidget*>("tbsOptions")->currentIndex(), 1);
        dialog->findChild<QComboBox*>("cmb_unitPressure")->setCurrentIndex(1);
        dialog->findChild<QPushButton*>("cmdOk")->click();
    });
    QTest::mouseClick(button(5), Qt::LeftButton);
    EXPECT_EQ(DMTGlobal::gPressureUnit, 1);
    EXPECT_EQ(cell(0, kColA), "155");
    EXPECT_EQ(cell(1, kColA), "160");
    EXPECT_EQ(grid()->horizontalHeaderItem(kColA)->text(), "A\nkPa");
    EXPECT_EQ(get<QLineEdit>("txt_deltaA")->text(), "15");
    EXPECT_EQ(get<QLabel>("lbl_Modified")->text(), "*");
    QTest::mouseClick(button(0), Qt::LeftButton);
    EXPECT_EQ(fromFile().getAi(0), 155);
}
