// The main window: captions from the language file, the toolbar and its rules,
// the switching protocol, the site commands, placement across runs, Help.
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <set>

#include "acquisition/HardwareIdentity.h"
#include "app/ui/UiTestSupport.h"
#include "base/AppSettings.h"
#include "base/ui/StatusText.h"
#include "site/ui/SiteWindows.h"

namespace {
// The test kinds of a vertical from their names: "dmt vs vp diss incl".
startup::VerticalKinds kinds(const std::string& names, const std::string& testName = {}) {
    startup::VerticalKinds k;
    // Each name is looked for anywhere in the text, so order and separators do not matter and an
    // empty text gives a vertical with no test kind at all.
    k.isDMTActive = names.find("dmt") != std::string::npos;
    k.isVsActive = names.find("vs") != std::string::npos;
    k.isVpActive = names.find("vp") != std::string::npos;
    k.isDissActive = names.find("diss") != std::string::npos;
    k.isInclActive = names.find("incl") != std::string::npos;
    k.vTestname = testName;
    return k;
}

// A work window that answers the questions the main window asks by name.
class FakeWorkWindow : public QWidget {
    Q_OBJECT
public:
    // The answer of checkDirtyBit(): false keeps the main window from leaving this window.
    bool mayLeave = true;
    bool dirtyVp = false;
    // The answer of codeSaveChanges(). The pseudo-interval test uses 2 as the one that cancels the
    // switch.
    int saveAnswer = 0;
    int activations = 0;
    // The calls in the order they came. Only checkDirtyBit, pictureCopy and setGood are entered
    // here; activations have their own counter.
    QStringList calls;
    Q_INVOKABLE bool checkDirtyBit() {
        calls << "checkDirtyBit";
        return mayLeave;
    }
    Q_INVOKABLE bool isDirtiedVp() { return dirtyVp; }
    // The flag falls whatever the answer is, even a cancelling one, so a second attempt to leave
    // finds nothing to ask about.
    Q_INVOKABLE int codeSaveChanges() {
        dirtyVp = false;
        return saveAnswer;
    }
    // Counted rather than flagged, so that a second activation of a window already in front can be
    // told from the first.
    Q_INVOKABLE void attiva() { ++activations; }
    Q_INVOKABLE void pictureCopy() { calls << "pictureCopy"; }
    Q_INVOKABLE void setGood(bool best) { calls << (best ? "setGood(best)" : "setGood"); }
};

class MainWindowTest : public UiTest {
protected:
    // Every slot gets a window factory; the windows are kept to look at.
    void provideAllWindows() {
        // Starts at 2 because view 1 has no work window here: it is the site editor, reached
        // through its link and counted instead. The view number is captured by value, as each
        // factory runs long after the loop has ended.
        for (int v = 2; v <= startup::kViewCount; ++v) {
            startup::slotOfView(v)->create = [this, v] {
                auto* w = new FakeWorkWindow;
                w->setObjectName(QString("view%1").arg(v));
                // A window created anew for the same view takes the place of the old one here, so
                // a test that wants to follow the old one must keep its own QPointer.
                created[v] = w;
                return w;
            };
        }
        startup::links().siteEditor = [this] { ++siteEditorShown; };
    }
    // Installs the links that describe an open site. They read the members of the fixture each
    // time they are asked, so a test can later change siteOpen or vertical directly; unitReady is
    // copied and stays fixed. The main window is not told: a test must call Toolbar_sincButtons or
    // updateStatusSiteText itself to see the effect.
    void openSiteWith(const startup::VerticalKinds& kinds, bool unitReady = false) {
        siteOpen = true;
        vertical = kinds;
        startup::links().siteActive = [this] { return siteOpen; };
        startup::links().siteName = [] { return std::string("North Quay"); };
        startup::links().currentVertical = [this] { return vertical; };
        startup::links().checkUnitReadyForDmt = [unitReady] { return unitReady; };
        // Clears both members together, since a current vertical makes no sense without its site.
        startup::links().closeSite = [this] {
            siteOpen = false;
            vertical.reset();
        };
    }
    // Asks the actions for their own flag and not the buttons on the screen, so it also works for
    // a main window that was never shown.
    std::set<int> visibleButtons() const {
        std::set<int> visible;
        for (int i = 1; i <= startup::kViewCount; ++i) {
            if (action(QString("tlbButton%1").arg(i).toLatin1())->isVisible()) visible.insert(i);
        }
        return visible;
    }
    // Gives null both when no work window is active and when the active one is hidden. The main
    // window must have been shown, or isVisible() is false for whatever lies inside it.
    QWidget* shownWindow() const {
        QMdiSubWindow* sub = startup::mainForm()->mdiArea()->activeSubWindow();
        return sub && sub->isVisible() ? sub->widget() : nullptr;
    }

    // An entry turns null by itself when its window is deleted, which is how the tests see an
    // unloading. Reading a view that was never created adds a null entry and does no harm.
    std::map<int, QPointer<FakeWorkWindow>> created;
    int siteEditorShown = 0;
    bool siteOpen = false;
    std::optional<startup::VerticalKinds> vertical;
};

TEST_F(MainWindowTest, MenusTakeTheirCaptionsFromTheLanguageFile) {
    loadMainWindow();
    // The keys are compared as pointers, not as text, so the order of the entries is arbitrary.
    // The map is only walked through, never searched.
    const std::map<const char*, const char*> expected = {
        {"mnuFile", "File"},
        {"mnuFileOpen", "Open site..."},
        {"mnuFileClose", "Close"},
        {"mnuViewStatusBar", "Status bar"},
        {"mnuViewOptions", "Options..."},
        {"mnuHelpAbout", "About..."},
        {"mnuWordF", "Word document"},
        {"mnuTShooting", "Troubleshooting"},
        {"mnuExportFilteredSeismograms", "Export Filtered Seismograms"},
        {"mnuGSE_setBest", "Mark as OK*"},
        {"mnuGSE_setBad", "Mark as bad"},
        {"mnuPictureCopy", "Copy picture"},
        {"mnuInclinometersChangeZ", "change Z"},
        {"mnuPseudoDetails", "View trace details"}};
    for (const auto& [name, text] : expected) EXPECT_EQ(action(name)->text(), text) << name;
    EXPECT_TRUE(prompter.shown.empty()) << "every entry is in the language file";
}

TEST_F(MainWindowTest, BeforeASiteOpensButtonsAreHiddenAndCommandsWithoutTheirWindowsDisabled) {
    loadMainWindow();
    EXPECT_TRUE(visibleButtons().empty());
    // With no work window in front the active view is -1, not 0.
    EXPECT_EQ(Global::gActiveView, -1);
    for (const char* name : {"mnuFileNew", "mnuFileOpen", "mnuErase", "mnuFileClose", "mnuFileImport",
                             "mnuFileExport", "mnuViewOptions", "mnuCreateUNI", "mnuExportToExcel",
                             "mnuExportFilteredSeismograms", "mnuChgSite", "mnuHtmlF", "mnuPdfF"}) {
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    }
    for (const char* name : {"mnuFileExit", "mnuViewStatusBar", "mnuWordF", "mnuWebUpdate", "mnuHelpAbout"}) {
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    }
    EXPECT_EQ(startup::mainForm()->findChild<QLabel*>("sbPanel1")->text(), "Site: (no site open)");
}

TEST_F(MainWindowTest, CommandsBecomeAvailableWhenTheirWindowsArePluggedIn) {
    // The links are set before the main window is loaded, as the commands take their state from
    // them while it loads. A test that changes links later calls loadStrings() to have them looked
    // at again.
    startup::links().siteDialog = [](int) {};
    startup::links().siteEditor = [] {};
    startup::links().options = [] {};
    startup::links().importExport = [](int) {};
    loadMainWindow();
    for (const char* name : {"mnuFileNew", "mnuFileOpen", "mnuErase", "mnuViewOptions", "mnuFileImport"}) {
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    }
    EXPECT_FALSE(action("mnuFileExport")->isEnabled());  // needs an open site too
}

// One row of the toolbar table: the test kinds of the vertical, whether a unit is ready, and the
// exact set of buttons that must then be visible.
struct ToolbarCase {
    const char* name;
    startup::VerticalKinds kinds;
    bool unitReady;
    std::set<int> visible;
};

// Found by GoogleTest through the type of its argument. Without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const ToolbarCase& c, std::ostream* os) { *os << c.name; }

class ToolbarRules : public MainWindowTest, public ::testing::WithParamInterface<ToolbarCase> {};

TEST_P(ToolbarRules, ShowTheButtonsTheVerticalCallsFor) {
    provideAllWindows();
    loadMainWindow();
    openSiteWith(GetParam().kinds, GetParam().unitReady);
    startup::mainForm()->Toolbar_sincButtons();
    EXPECT_EQ(visibleButtons(), GetParam().visible);
    // isVisibleTo() asks whether the toolbar would be seen if the main window were shown. The
    // window is not shown here, so isVisible() would be false in any case.
    EXPECT_TRUE(startup::mainForm()->findChild<QToolBar*>("tlbToolbar")->isVisibleTo(startup::mainForm()));
}

// Read as rules: 1 and 8 are in each row; dmt adds 3, diss 4, vs 5 and 9, vp 6 and 10, incl 7. Any
// kind but incl also brings 11, 12 and 13. Button 2 needs both dmt and a ready unit, hence the row
// with a unit but only vs. The names end up in the test names, so they may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolbarRules,
    ::testing::Values(ToolbarCase{"NotesOnly", kinds(""), false, {1, 8}},
                      ToolbarCase{"Inclination", kinds("incl"), false, {1, 7, 8}},
                      ToolbarCase{"Dmt", kinds("dmt"), false, {1, 3, 8, 11, 12, 13}},
                      ToolbarCase{"DmtWithUnit", kinds("dmt"), true, {1, 2, 3, 8, 11, 12, 13}},
                      ToolbarCase{"UnitWithoutDmt", kinds("vs"), true, {1, 5, 8, 9, 11, 12, 13}},
                      ToolbarCase{"Vp", kinds("vp"), false, {1, 6, 8, 10, 11, 12, 13}},
                      ToolbarCase{"Dissipation", kinds("diss"), false, {1, 4, 8, 11, 12, 13}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, ToolbarCaptionsComeFromTheLanguageFileAndNeedACurrentVertical) {
    provideAllWindows();
    loadMainWindow();
    openSiteWith(kinds("dmt vs vp diss incl"), true);
    // The site stays open and only its vertical goes: that alone empties the toolbar, buttons 1
    // and 8 included.
    vertical.reset();
    startup::mainForm()->Toolbar_sincButtons();
    EXPECT_TRUE(visibleButtons().empty());
    vertical = kinds("dmt vs vp diss incl");
    startup::mainForm()->Toolbar_sincButtons();
    // The empty first entry lets the index be the button number. The loop below starts at 2, so
    // the caption of button 1 is listed but not compared.
    const char* captions[] = {"",
                              "Site",
                              "DMT acquisition",
                              "DMT data",
                              "Dissipation",
                              "Vs acquisition",
                              "Vp acquisition",
                              "Inclination",
                              "Notes",
                              "Vs elaboration",
                              "Vp pseudo-interval",
                              "Graphs",
                              "Tables",
                              "Report"};
    for (int i = 2; i <= 13; ++i) {
        EXPECT_EQ(action(QString("tlbButton%1").arg(i).toLatin1())->text(), captions[i]) << i;
    }
    // Hiding also wipes the captions, so whoever shows a button again has to set its text as well.
    startup::mainForm()->Toolbar_HideAllButtons();
    EXPECT_TRUE(visibleButtons().empty());
    EXPECT_TRUE(action("tlbButton3")->text().isEmpty());
}

TEST_F(MainWindowTest, AButtonWhoseWindowIsNotPartOfTheProgramIsShownDisabled) {
    loadMainWindow();
    // No factories were provided here. Whether a button is seen follows from the vertical, whether
    // it can be used from there being a window to make.
    openSiteWith(kinds("dmt"));
    startup::mainForm()->Toolbar_sincButtons();
    EXPECT_TRUE(action("tlbButton3")->isVisible());
    EXPECT_FALSE(action("tlbButton3")->isEnabled());
}

TEST_F(MainWindowTest, ToolbarSwitchesBetweenWorkWindows) {
    provideAllWindows();
    frmMain* main = loadMainWindow();
    main->show();
    openSiteWith(kinds("dmt vs"));
    main->Toolbar_sincButtons();

    action("tlbButton8")->trigger();
    EXPECT_EQ(Global::gActiveView, 8);
    EXPECT_EQ(shownWindow(), created[8]);
    EXPECT_TRUE(action("tlbButton8")->isChecked());
    // The parent of a work window is its QMdiSubWindow, and that is the one that carries the
    // maximised state.
    EXPECT_TRUE(shownWindow()->parentWidget()->isMaximized());

    action("tlbButton9")->trigger();
    EXPECT_EQ(shownWindow(), created[9]);
    EXPECT_FALSE(created[8]->parentWidget()->isVisible());  // hidden, not unloaded
    EXPECT_FALSE(action("tlbButton8")->isChecked());
    EXPECT_TRUE(action("tlbButton9")->isChecked());

    action("tlbButton8")->trigger();
    EXPECT_EQ(shownWindow(), created[8]);
}

// The restore button of a maximised work window gives it a window of a size
// to work in, inside the frame, with its title in its title bar.
TEST_F(MainWindowTest, ARestoredWorkWindowTakesThreeQuartersOfTheFrame) {
    provideAllWindows();
    frmMain* main = loadMainWindow();
    main->resize(1000, 760);
    main->show();
    openSiteWith(kinds("dmt"));
    main->Toolbar_sincButtons();
    action("tlbButton8")->trigger();
    // Set on the work window after it was put into its frame, so the title bar checked below has
    // to follow a later change of title.
    created[8]->setWindowTitle("Notes");
    auto* sub = qobject_cast<QMdiSubWindow*>(shownWindow()->parentWidget());
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(sub->isMaximized());

    sub->showNormal();
    // Lets the events set off by the change of state run before the size is read.
    QApplication::processEvents();
    const QSize frame = main->mdiArea()->viewport()->size();
    EXPECT_FALSE(sub->isMaximized());
    // Worked out in whole pixels: QSize multiplies by 3, then rounds after dividing by 4, so an
    // area 1001 wide would give 3003 / 4 = 750.75 and so 751.
    EXPECT_EQ(sub->size(), frame * 3 / 4);
    EXPECT_TRUE(QRect(QPoint(0, 0), frame).contains(sub->geometry()));
    EXPECT_EQ(sub->windowTitle(), "Notes");

    // Shown again from the toolbar it is maximised again.
    action("tlbButton9")->trigger();
    action("tlbButton8")->trigger();
    EXPECT_TRUE(sub->isMaximized());
}

TEST_F(MainWindowTest, LeavingALiveWindowUnloadsItButClickingItAgainDoesNot) {
    provideAllWindows();
    frmMain* main = loadMainWindow();
    main->show();
    openSiteWith(kinds("dmt vs vp diss incl"), true);
    // Counts the calls to stop a running exchange. The loop leaves the inclination, Vs and Vp
    // acquisition windows before the dissipation window, and the count of 1 after it shows that
    // those three do not cause a stop.
    int stops = 0;
    startup::links().stopExchange = [&stops] { ++stops; };
    main->Toolbar_sincButtons();

    // The button of an acquisition window in front: the window stays as it
    // is, shown, is not taken down nor activated again (which would start
    // its acquisition anew), and nothing is asked of the DMT editor.
    for (const int view : {startup::kViewInclination, startup::kViewSeismicAcq, startup::kViewPseudoAcq,
                           startup::kViewDissipation, startup::kViewAcquireDmt}) {
        SCOPED_TRACE("view " + std::to_string(view));
        const QByteArray button = QString("tlbButton%1").arg(view).toLatin1();
        action(button)->trigger();
        QPointer<FakeWorkWindow> window = created[view];
        ASSERT_FALSE(window.isNull());
        const int activations = window->activations;
        // The DMT editor may not exist yet; no window then counts as no calls, so the comparison
        // after the click holds in both cases.
        const QStringList editorCalls = created[3] ? created[3]->calls : QStringList();
        int hidden = 0;
        // Counts Hide events during the second click. A window hidden and shown again at once
        // would be visible afterwards, so isVisible() alone would miss it. Returning false lets
        // each event go on to the window.
        struct Hides : QObject {
            int* count;
            bool eventFilter(QObject*, QEvent* e) override {
                *count += e->type() == QEvent::Hide;
                return false;
            }
        } hides;
        hides.count = &hidden;
        window->installEventFilter(&hides);
        action(button)->trigger();
        window->removeEventFilter(&hides);
        EXPECT_EQ(created[view], window);
        EXPECT_EQ(window->activations, activations);
        EXPECT_EQ(hidden, 0);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(Global::gActiveView, view);
        EXPECT_TRUE(action(button)->isChecked());
        EXPECT_EQ(created[3] ? created[3]->calls : QStringList(), editorCalls);
    }
    // Kept apart from the map, because created[2] is overwritten when the window is made again
    // further down.
    QPointer<FakeWorkWindow> acquisition = created[2];
    // The loop clicked this button twice, and only the first click activated the window.
    EXPECT_EQ(acquisition->activations, 1);
    EXPECT_EQ(stops, 1);  // the dissipation window was left

    action("tlbButton3")->trigger();
    // Unloaded windows are deleted through deleteLater(), which waits for an event loop. This
    // carries out the pending deletions now; without it the QPointer would still hold the window.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The second stop comes from leaving the DMT acquisition window for the data window.
    EXPECT_EQ(stops, 2);
    EXPECT_TRUE(acquisition.isNull());
    action("tlbButton2")->trigger();
    EXPECT_FALSE(created[2].isNull());  // created again from its slot
}

// The unit identified after the vertical was selected (quick test, hardware
// check): the acquisition button comes up ready for use, its window made then.
TEST_F(MainWindowTest, AUnitIdentifiedAfterTheVerticalWasSelectedGivesAButtonInUse) {
    provideAllWindows();
    startup::gAcquireDmtWindow.clear();  // the vertical's set, made while the unit was unknown
    // A copy, put back at the end of the test: the makers are shared by the whole program and the
    // one set below refers to a local variable.
    const auto makers = startup::windowSetMakers();
    // Stays null until the maker has run, so it tells that the window came from this maker and not
    // from the factories of the fixture.
    FakeWorkWindow* made = nullptr;
    startup::windowSetMakers().acquireDmt = [&made] { return made = new FakeWorkWindow; };
    frmMain* main = loadMainWindow();
    main->show();
    openSiteWith(kinds("dmt"), false);
    // No unit is ready yet, so a dmt vertical comes up without button 2. This is the state from
    // which the late identification starts.
    main->Toolbar_sincButtons();
    EXPECT_FALSE(action("tlbButton2")->isVisible());

    DMTGlobal::gDmtAcquisitionAvailable = true;
    main->showAcquireDmtButton();
    EXPECT_TRUE(action("tlbButton2")->isVisible());
    EXPECT_TRUE(action("tlbButton2")->isEnabled());
    action("tlbButton2")->trigger();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->activations, 1);
    EXPECT_EQ(startup::gAcquireDmtWindow.loaded(), made);
    // The flag is global too and would leave a unit available for the tests that follow.
    DMTGlobal::gDmtAcquisitionAvailable = false;
    startup::windowSetMakers() = makers;
}

TEST_F(MainWindowTest, DmtEditorInEditModeKeepsTheFocusWhenItsQuestionIsCancelled) {
    provideAllWindows();
    frmMain* main = loadMainWindow();
    main->show();
    openSiteWith(kinds("dmt vs"));
    // The link reads this variable each time, so the editor counts as being in edit mode for both
    // attempts to leave.
    bool editMode = true;
    startup::links().dmtEditMode = [&editMode] { return editMode; };
    main->Toolbar_sincButtons();
    action("tlbButton3")->trigger();
    created[3]->mayLeave = false;

    // Triggering a checkable action checks it before the switch is decided. On a refusal the main
    // window has to put both buttons back: 3 checked, 9 unchecked.
    action("tlbButton9")->trigger();
    EXPECT_EQ(Global::gActiveView, 3);
    EXPECT_TRUE(action("tlbButton3")->isChecked());
    EXPECT_FALSE(action("tlbButton9")->isChecked());
    EXPECT_EQ(shownWindow(), created[3]);

    created[3]->mayLeave = true;
    action("tlbButton9")->trigger();
    EXPECT_EQ(Global::gActiveView, 9);
}

TEST_F(MainWindowTest, CancelledPseudoIntervalQuestionKeepsItsWindowOnce) {
    provideAllWindows();
    frmMain* main = loadMainWindow();
    main->show();
    openSiteWith(kinds("vp"));
    main->Toolbar_sincButtons();
    action("tlbButton10")->trigger();
    created[10]->dirtyVp = true;
    // First attempt: isDirtiedVp() says yes, codeSaveChanges() clears the flag and answers 2, and
    // the window stays. Second attempt: isDirtiedVp() says no, so nothing is asked and the switch
    // to 8 goes through.
    created[10]->saveAnswer = 2;

    action("tlbButton8")->trigger();
    EXPECT_EQ(Global::gActiveView, 10);
    EXPECT_TRUE(action("tlbButton10")->isChecked());
    EXPECT_FALSE(action("tlbButton8")->isChecked());

    action("tlbButton8")->trigger();  // the window cleared its flag when it asked
    EXPECT_EQ(Global::gActiveView, 8);
}

TEST_F(MainWindowTest, PopupCommandsCallTheActiveWorkWindowByName) {
    provideAllWindows();
    frmMain* main = loadMainWindow();
    main->show();
    openSiteWith(kinds("vs"));
    main->Toolbar_sincButtons();
    action("tlbButton9")->trigger();
    // Copying the picture is the first entry of this popup menu, so the test depends on the order
    // of its entries.
    main->popupMenu("mnuPicture")->actions().first()->trigger();
    action("mnuGSE_setBest")->trigger();
    action("mnuGSE_setGood")->trigger();
    // One method serves two commands: marking as best passes true, marking as good passes false.
    // The comparison also fixes the order of the calls and that nothing else was asked of the
    // window.
    EXPECT_EQ(created[9]->calls.join(",").toStdString(), "pictureCopy,setGood(best),setGood");
}

TEST_F(MainWindowTest, FileCloseAsksAndClosesTheSite) {
    provideAllWindows();
    frmMain* main = loadMainWindow();
    main->show();
    openSiteWith(kinds("dmt"));
    // openSiteWith only sets links. Without this call the Close command would still be disabled,
    // and triggering a disabled action does nothing.
    main->enableSiteMenus(true);
    main->Toolbar_sincButtons();
    action("tlbButton3")->trigger();
    DMTGlobal::updateStatusSiteText();

    // The answers to the coming questions are queued here. After a No the site must still be open
    // and exactly one question must have been shown.
    prompter.answers = {Prompt::No};
    action("mnuFileClose")->trigger();
    EXPECT_TRUE(siteOpen);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "The open site will be closed.\r\n\r\nDo you want to continue ?");
    EXPECT_EQ(prompter.shown[0].style, Prompt::YesNo);
    EXPECT_EQ(prompter.shown[0].title, "Attention");

    prompter.answers = {Prompt::Yes};
    action("mnuFileClose")->trigger();
    // Has the deferred deletion of the DMT window carried out, so that its QPointer can be checked
    // below.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(siteOpen);
    EXPECT_TRUE(visibleButtons().empty());
    EXPECT_TRUE(created[3].isNull());
    EXPECT_FALSE(action("mnuFileClose")->isEnabled());
    EXPECT_EQ(main->findChild<QLabel*>("sbPanel1")->text(), "Site: (no site open)");
}

TEST_F(MainWindowTest, FileOpenShowsTheSiteEditorAndFollowsTheVerticalItSelects) {
    provideAllWindows();
    frmMain* main = loadMainWindow();
    main->show();
    openSiteWith(kinds("dmt"));
    // openSiteWith was called only for its links. The state is set back to no site, since here it
    // is the site dialog that has to open one.
    siteOpen = false;
    vertical.reset();
    std::vector<int> modes;
    // The mode tells which command called: 10 for File > Open, 20 for File > New. Setting siteOpen
    // plays the part of a user who picked a site.
    startup::links().siteDialog = [&](int mode) {
        modes.push_back(mode);
        siteOpen = true;
    };
    // Takes the place of the editor of the fixture and so counts for itself. The checks run while
    // it is up: the site is open but has no vertical, and button 1 and Close must already be
    // available. The vertical is chosen only then, so the main window has to bring the toolbar and
    // status bar up to date after the editor returns.
    startup::links().siteEditor = [&] {
        ++siteEditorShown;
        EXPECT_TRUE(action("tlbButton1")->isVisible());
        EXPECT_TRUE(action("mnuFileClose")->isEnabled());
        vertical = kinds("dmt", "DMT 1");
    };
    main->loadStrings();  // the commands follow their links

    action("mnuFileOpen")->trigger();
    EXPECT_EQ(modes, std::vector<int>{10});
    EXPECT_EQ(siteEditorShown, 1);
    // The set of a dmt vertical with no unit ready, as in the toolbar table.
    EXPECT_EQ(visibleButtons(), (std::set<int>{1, 3, 8, 11, 12, 13}));
    EXPECT_EQ(main->findChild<QLabel*>("sbPanel1")->text(), "Site: North Quay    Test: DMT 1");
    EXPECT_EQ(main->cursor().shape(), Qt::ArrowCursor);  // the busy pointer is gone

    prompter.answers = {Prompt::No};  // File > New keeps the open site
    action("mnuFileNew")->trigger();
    // Still 1: the question about the open site comes before the dialog, and a No ends the command
    // there.
    EXPECT_EQ(modes.size(), 1u);
    EXPECT_TRUE(siteOpen);

    // File > New: the open site closes, and the editor is left without an active site.
    prompter.answers = {Prompt::Yes};
    // The dialog for a new site sets siteOpen, and this editor clears it again. The main window
    // must judge by the state after the editor, not by the dialog having run.
    startup::links().siteEditor = [&] { siteOpen = false; };
    action("mnuFileNew")->trigger();
    EXPECT_EQ(modes, (std::vector<int>{10, 20}));
    EXPECT_TRUE(visibleButtons().empty());
    EXPECT_FALSE(action("mnuFileClose")->isEnabled());
    EXPECT_EQ(main->findChild<QLabel*>("sbPanel1")->text(), "Site: (no site open)");
}

TEST_F(MainWindowTest, StartDebugRunsFileOpen) {
    provideAllWindows();
    frmMain* main = loadMainWindow();
    std::vector<int> modes;
    startup::links().siteDialog = [&](int mode) { modes.push_back(mode); };
    main->loadStrings();
    // Called by name through the meta-object system, which gives false if the main window has no
    // such invokable method.
    ASSERT_TRUE(QMetaObject::invokeMethod(main, "startDebug"));
    EXPECT_EQ(modes, std::vector<int>{10});
}

TEST_F(MainWindowTest, StatusBarShowsSiteAndTestAndFollowsTheViewMenu) {
    frmMain* main = loadMainWindow();
    main->show();
    // A vertical with a name but no test kind: the status text depends on the name alone.
    openSiteWith(kinds("", "DMT 3"));
    DMTGlobal::updateStatusSiteText();
    EXPECT_EQ(main->findChild<QLabel*>("sbPanel1")->text(), "Site: North Quay    Test: DMT 3");
    // Without a vertical the whole "Test:" part goes, its four leading spaces included.
    vertical.reset();
    DMTGlobal::updateStatusSiteText();
    EXPECT_EQ(main->findChild<QLabel*>("sbPanel1")->text(), "Site: North Quay");
    // The command is a switch that starts checked, so the first trigger hides the status bar and
    // the second brings it back.
    action("mnuViewStatusBar")->trigger();
    EXPECT_FALSE(action("mnuViewStatusBar")->isChecked());
    EXPECT_FALSE(main->statusBar()->isVisible());
    action("mnuViewStatusBar")->trigger();
    EXPECT_TRUE(main->statusBar()->isVisible());
}

// A site name too long for the status bar is shortened at its end: the test
// of the current vertical stays in view whole, beside the date and time, and
// the main window keeps its size. With room again the whole name is shown.
TEST_F(MainWindowTest, ALongSiteNameGivesWayToTheTestInTheStatusBar) {
    frmMain* main = loadMainWindow();
    main->show();
    // The starting size, asserted so that the later comparison shows that the long text did not
    // push the window wider.
    ASSERT_EQ(main->size(), QSize(1024, 768));
    openSiteWith(kinds("dmt", "SDMT 12"));
    const std::string name =
        "Ground investigation for the extension of the northern container terminal quay, the access viaducts "
        "and the flood barriers of Porto Nuovo basin";
    // Guards the premise of the test: the name must stay long enough not to fit in a window 1024
    // pixels wide.
    ASSERT_EQ(name.size(), 143u);
    startup::links().siteName = [&name] { return name; };
    DMTGlobal::updateStatusSiteText();
    QApplication::processEvents();

    auto* panel = main->findChild<QLabel*>("sbPanel1");
    const QString shown = panel->text();
    EXPECT_EQ(main->size(), QSize(1024, 768));
    EXPECT_TRUE(shown.startsWith("Site: Ground investigation")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("    Test: SDMT 12")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("Porto Nuovo")) << "the name is not shortened";
    // All of it within the panel, and the panel within the window, left of the date.
    EXPECT_LE(panel->fontMetrics().horizontalAdvance(shown), panel->contentsRect().width());
    // The panels are brought into the coordinates of the main window first, so that their
    // positions can be compared whatever their direct parents are.
    const QRect inMain(panel->mapTo(main, QPoint(0, 0)), panel->size());
    EXPECT_LE(inMain.right(), main->findChild<QLabel*>("sbPanel2")->mapTo(main, QPoint(0, 0)).x());
    EXPECT_LE(inMain.right(), main->width());

    // A shorter name fits whole again.
    startup::links().siteName = [] { return std::string("North Quay"); };
    DMTGlobal::updateStatusSiteText();
    QApplication::processEvents();
    EXPECT_EQ(panel->text(), "Site: North Quay    Test: SDMT 12");
}

TEST_F(MainWindowTest, PlacementIsSavedOnCloseAndRestoredAtTheNextStart) {
    frmMain* main = loadMainWindow();
    // Nothing is stored yet, so this is the default place: 1000 / 15 = 66.67, rounded to 67.
    EXPECT_EQ(main->pos(), QPoint(67, 67));  // 1000 twips at 15 twips a pixel
    EXPECT_EQ(main->size(), QSize(1024, 768));
    main->show();
    main->move(120, 80);
    main->resize(900, 640);
    main->close();
    // Stored in twips, 15 to a pixel: 120 * 15 = 1800 for the left edge, 900 * 15 = 13500 for the
    // width and 640 * 15 = 9600 for the height.
    EXPECT_EQ(settings.get("Quarvel", "Settings", "MainLeft", ""), "1800");
    EXPECT_EQ(settings.get("Quarvel", "Settings", "MainWidth", ""), "13500");
    EXPECT_EQ(settings.get("Quarvel", "Settings", "MainHeight", ""), "9600");
    // Ends the first run. The window loaded next can know its place only from the settings, so
    // 1800 / 15 must come back as 120.
    resetFrame();

    main = loadMainWindow();
    EXPECT_EQ(main->pos(), QPoint(120, 80));
    EXPECT_EQ(main->size(), QSize(900, 640));
}

TEST_F(MainWindowTest, MinimisedWindowLeavesTheStoredPlacement) {
    settings.set("Quarvel", "Settings", "MainLeft", "3000");
    frmMain* main = loadMainWindow();
    main->show();
    main->setWindowState(Qt::WindowMinimized);
    main->close();
    EXPECT_EQ(settings.get("Quarvel", "Settings", "MainLeft", ""), "3000");
    // Not even the missing values are written: a minimised window has no size worth keeping, and a
    // stored one would come back at the next start.
    EXPECT_FALSE(settings.has("Quarvel", "Settings", "MainWidth"));
}

TEST_F(MainWindowTest, MalformedPlacementTakesItsDefault) {
    settings.set("Quarvel", "Settings", "MainWidth", "wide");
    settings.set("Quarvel", "Settings", "MainLeft", "1500");
    frmMain* main = loadMainWindow();
    // Each value stands for itself. The width is no number and falls back to 1024, while the left
    // edge stored beside it still counts: 1500 / 15 = 100.
    EXPECT_EQ(main->size().width(), 1024);
    EXPECT_EQ(main->pos().x(), 100);
}

TEST_F(MainWindowTest, MissingHelpDocumentIsReported) {
    loadMainWindow();
    action("mnuWordF")->trigger();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].style, Prompt::Exclamation);
    EXPECT_EQ(prompter.shown[0].title, "Warning");
    EXPECT_NE(prompter.shown[0].text.find("help document could not be found"), std::string::npos);
}

TEST_F(MainWindowTest, UpdatesPageComesFromItsSettingAndOnlyAWebAddressIsOpened) {
    // A file address instead of a web address: it must be refused, not handed to the system to
    // open.
    settings.set("ZELK", "General", "UpdatesPage", "file:///bin/sh");
    loadMainWindow();
    action("mnuWebUpdate")->trigger();
    // Two messages in this order: first the notice about the updates page, then the refusal, which
    // names the address so that the user can find the wrong setting.
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].style, Prompt::Information);
    EXPECT_EQ(prompter.shown[0].title, "Attention");
    // rfind with a start of 0 can match only at the beginning, so the result 0 means that the text
    // starts with these words.
    EXPECT_EQ(prompter.shown[0].text.rfind("ATTENTION !!!  The page of program updates", 0), 0u);
    EXPECT_NE(prompter.shown[0].text.find("\r\n\r\nDownload"), std::string::npos);
    EXPECT_EQ(prompter.shown[1].style, Prompt::Critical);
    EXPECT_NE(prompter.shown[1].text.find("file:///bin/sh"), std::string::npos);
}
}  // namespace

#include "frmMain_test.moc"
