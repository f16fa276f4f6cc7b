// The site editor: verticals created with every test kind and their imports,
// saved and found again; the Zw and Zabs entry; rename, erase and the current
// vertical; the selection and its window set; the keep questions of the test
// kinds; Cancel.
#include <QPointer>

#include "base/AppSettings.h"
#include "base/NumberText.h"
#include "base/TextHelpers.h"
#include "seismic/SeismicTestSupport.h"
#include "site/ui/SiteUiTest.h"

namespace fs = std::filesystem;

// Drives frmSite through its named child widgets and checks the result in the widgets, in the site
// held in memory and in the files under Global::gSitesFolder. Each test opens a new site first;
// tests that use the editor member then call openEditor, while one reaches the form through the
// main window's toolbar instead. Answers, files and folders are queued before the click that needs
// them, because the form asks while the click is being handled. What was asked is read back from
// prompter.shown, which tests clear before a step whose messages they count.
class SiteEditor : public SiteUiTest {
protected:
    // Null until openEditor runs. The fixture owns the form, so the form goes with the fixture or
    // when openEditor replaces it.
    std::unique_ptr<frmSite> editor;

    void openEditor() {
        // The new form is built before the assignment destroys the previous one, so on a second
        // call two forms exist for a moment.
        editor = std::make_unique<frmSite>();
        editor->show();
    }
    // A vertical made through the editor: New, the test name, the DMT box as it
    // comes, Save.
    void newVertical(const QString& name) {
        click(editor.get(), "cmd_vNew");
        type(editor.get(), "txt_vTestname", name);
        click(editor.get(), "cmd_vSave");
    }
    // Rows count from 0 while VERTICALS.item and the VERT_ folders count from 1, so pick(0)
    // addresses vertical 1 as long as nothing has been erased.
    void pick(int row) { child<QListWidget>(editor.get(), "lst_Verticals")->setCurrentRow(row); }
    QString field(const char* name) { return child<QLineEdit>(editor.get(), name)->text(); }
    QString mark(const char* name) { return child<QLabel>(editor.get(), name)->text(); }
    bool ticked(const char* name) { return child<QCheckBox>(editor.get(), name)->isChecked(); }

    // A folder of seismograms at the given depths, recorded with the trigger given.
    fs::path seismogramFolder(const std::string& name, std::initializer_list<float> depths,
                              int16_t trigger = 1) {
        const fs::path folder = tempDir / name;
        fs::create_directories(folder);
        int number = 1;
        for (float z : depths) {
            // The last argument is 21 for the first file and 22 for the second, so the recordings
            // of a folder are not made from identical arguments.
            cls_SEISMOGRAM rec = SeismicTest::delayedWavelet(1024, 50, 20 + number);
            rec.Z(z);
            rec.intTypeTrig = trigger;
            // The number is raised here, after the wavelet has used it, so depths {1.0, 1.5}
            // become 1.zlk and 2.zlk in that order.
            EXPECT_EQ(rec.saveFile(folder / (std::to_string(number++) + ".zlk")), 0);
        }
        return folder;
    }
    // The number is that of the folder, not a place in the list: after VERT_1 is erased, the first
    // row belongs to VERT_2. SITE_1 is fixed because each test works on the first site it makes.
    fs::path vert(int n) { return Global::gSitesFolder / "SITE_1" / ("VERT_" + std::to_string(n)); }
    // Splits on CR LF and keeps empty lines. Text after the last CR LF is dropped, so
    // "Harbour\r\nVERT_1\r\n" gives two entries, and a file with bare LF endings gives none.
    // Comparisons with the result therefore check the line endings too.
    std::vector<std::string> lines(const fs::path& file) {
        std::vector<std::string> out;
        const std::string text = readFile(file);
        size_t start = 0;
        for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            out.push_back(text.substr(start, end - start));
        return out;
    }
};

TEST_F(SiteEditor, NewVerticalWithEveryTestKindIsSavedAndFoundAgain) {
    openNewSite("Harbour");
    openEditor();
    click(editor.get(), "cmd_vNew");
    EXPECT_TRUE(child<QPushButton>(editor.get(), "cmd_vSave")->isVisible());
    EXPECT_FALSE(child<QListWidget>(editor.get(), "lst_Verticals")->isEnabled());

    // The DMT file, its header taken into the fields.
    dmtFiles = {fixture("dmt/layout_AB.dat")};
    prompter.answers = {Prompt::Yes};
    click(editor.get(), "cmd_dmtImport");
    EXPECT_EQ(mark("lbl_DMTImported"), "*");
    EXPECT_EQ(field("txt_vTestname"), "DMT 1");
    EXPECT_EQ(field("txt_vFirm"), "Geo Firm");
    cls_DmtTEST fileHeader;
    fileHeader.setDatPath(fixture("dmt/layout_AB.dat"));
    ASSERT_EQ(fileHeader.loadFile(), 0);
    // The expected level is read from the same fixture and formatted with two decimals, so the
    // check follows the fixture and not a copied number.
    EXPECT_EQ(field("txt_vZw").toStdString(), Global::formatNumber(fileHeader.sngZw(), "0.00"));
    EXPECT_EQ(prompter.shown.back().style, Prompt::YesNoCancel);

    // Seismogram and dissipation folders: marked and their boxes ticked.
    const fs::path vs = seismogramFolder("vs", {1.0f, 2.0f});
    const fs::path vp = seismogramFolder("vp", {1.0f, 1.5f});
    const fs::path diss = tempDir / "diss";
    fs::create_directories(diss);
    fs::copy_file(fixture("dissipation/0750.dis"), diss / "0750.dis");
    // One folder is taken for each import click, so this order has to match the order of the three
    // clicks below.
    prompter.folders = {vs.string(), vp.string(), diss.string()};
    click(editor.get(), "cmd_VsImport");
    click(editor.get(), "cmd_VpImport");
    click(editor.get(), "cmd_DissipImport");
    EXPECT_EQ(mark("lbl_VsImported"), "*");
    EXPECT_EQ(mark("lbl_VpImported"), "*");
    EXPECT_EQ(mark("lbl_DissipImported"), "*");
    EXPECT_TRUE(ticked("chk_vVs") && ticked("chk_vVp") && ticked("chk_vDiss") && ticked("chk_vDmt"));
    // The dissipation folder was the last of the three to be chosen, and it is the one remembered.
    EXPECT_EQ(FS::gLastBrowseFolder, diss);

    type(editor.get(), "txt_vRemark", "quay \"north\"");
    click(editor.get(), "cmd_vSave");
    EXPECT_FALSE(child<QPushButton>(editor.get(), "cmd_vSave")->isVisible());
    EXPECT_EQ(child<QListWidget>(editor.get(), "lst_Verticals")->count(), 1);

    // On disk.
    EXPECT_EQ(lines(Global::gSitesFolder / "SITE_1" / "SITE_1.dat"),
              (std::vector<std::string>{"Harbour", "VERT_1"}));
    const auto header = lines(vert(1) / "VERT_1.dat");
    // Stops the test here if lines are missing, since the checks below index into the header up to
    // its end.
    ASSERT_EQ(header.size(), 14u);
    EXPECT_EQ(header[0], "DMT 1");
    // The remark was typed with double quotes and is stored with single ones.
    EXPECT_EQ(header[5], "quay 'north'");
    // With all four test boxes ticked, the last four header lines, indexes 10 to 13, each hold
    // "1".
    EXPECT_EQ(std::vector<std::string>(header.begin() + 10, header.end()),
              (std::vector<std::string>{"1", "1", "1", "1"}));
    // Besides the imported tests, the list names GAMMA_1.dat and U_1.dat, which Save writes
    // although nothing was imported for them.
    for (const char* item : {"DMT_1.dat", "VS_1.dat", "VS_1/1.zlk", "VS_1/2.zlk", "VP_1/1.zlk", "VP_1/2.zlk",
                             "VP_PISISM_1.dat", "DISSIP_1/0750.dis", "GAMMA_1.dat", "U_1.dat"})
        EXPECT_TRUE(fs::exists(vert(1) / item)) << item;
    EXPECT_EQ(readFile(vert(1) / "DISSIP_1" / "0750.dis"), readFile(fixture("dissipation/0750.dis")));

    // Reopened from the store, as after a restart.
    cls_SITE again;
    // This object shares nothing with startup::gCurrentSite, so what it finds can come only from
    // the files.
    ASSERT_TRUE(again.sOpen("SITE_1"));
    ASSERT_EQ(again.VERTICALS.Count(), 1);
    const auto v = again.VERTICALS.item(1);
    // The four flags are checked before loadData, so they have to be there once the site is
    // opened; the readings are compared after it.
    EXPECT_TRUE(v->isDMTActive && v->isVsActive && v->isVpActive && v->isDissActive);
    v->loadData();
    cls_DmtTEST source;
    source.setDatPath(fixture("dmt/layout_AB.dat"));
    ASSERT_EQ(source.loadFile(), 0);
    EXPECT_EQ(v->DmtTEST->N(), source.N());
    EXPECT_EQ(v->DmtTEST->vA(), source.vA());
    EXPECT_EQ(v->VsTEST->STRIKES.Count(), 2);
    EXPECT_EQ(v->DissTESTS->numDissipations(), 1);
}

TEST_F(SiteEditor, SaveWithoutATestNameWritesNothingAndKeepsEditing) {
    openNewSite("Harbour");
    openEditor();
    click(editor.get(), "cmd_vNew");
    // Spaces instead of an empty text: a name that is blank after trimming counts as missing.
    type(editor.get(), "txt_vTestname", "   ");
    click(editor.get(), "cmd_vSave");
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().text, Strings::getString(2513));
    EXPECT_EQ(prompter.shown.back().title, Strings::getString(102));
    // No folder may be left behind by a refused Save, or an unnamed vertical would take up VERT_1.
    EXPECT_FALSE(fs::exists(vert(1)));
    EXPECT_TRUE(child<QPushButton>(editor.get(), "cmd_vSave")->isVisible());
}

// Digits, one "." and one leading "-" only; a "/" can no longer turn "1/2" into 0.
TEST_F(SiteEditor, LevelFieldsTakeNumbersOnly) {
    openNewSite("Harbour");
    openEditor();
    click(editor.get(), "cmd_vNew");
    struct Case {
        const char* name;
        const char* typed;
        const char* shown;
        int beeps;
    };
    // In "1/2" the slash is refused with one beep and "12" remains. In "-1.5.2" the second point
    // is dropped, giving "-1.52". In "2-3" the minus is not at the front, so "23" remains. In
    // "--4a" both the second minus and the letter are refused, hence two beeps.
    for (const Case& c : {Case{"txt_vZw", "1/2", "12", 1}, Case{"txt_vZw", "-1.5.2", "-1.52", 1},
                          Case{"txt_vZabs", "2-3", "23", 1}, Case{"txt_vZabs", "--4a", "-4", 2}}) {
        prompter.beeps = 0;
        // Typing replaces what the field held: the second case shows "-1.52" and nothing of the
        // "12" left by the first.
        type(editor.get(), c.name, c.typed);
        EXPECT_EQ(field(c.name).toStdString(), c.shown) << c.typed;
        EXPECT_EQ(prompter.beeps, c.beeps) << c.typed;
    }
    // Enter does nothing in these fields.
    auto* zw = child<QLineEdit>(editor.get(), "txt_vZw");
    QTest::keyClick(zw, Qt::Key_Return);
    EXPECT_TRUE(editor->isVisible());

    // A text that does not read as a number is refused at Save.
    type(editor.get(), "txt_vTestname", "V1");
    // A number broken off after the point passes the key filter, since each of its characters is
    // allowed, so Save has to check the whole text again.
    type(editor.get(), "txt_vZw", "1.");
    prompter.shown.clear();
    click(editor.get(), "cmd_vSave");
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, Strings::getStringReplaced(2535, "Zw"));
    EXPECT_FALSE(fs::exists(vert(1)));

    type(editor.get(), "txt_vZw", "-1.25");
    type(editor.get(), "txt_vZabs", "12.5");
    click(editor.get(), "cmd_vSave");
    const auto header = lines(vert(1) / "VERT_1.dat");
    ASSERT_EQ(header.size(), 14u);
    EXPECT_EQ(Global::parseNumber(header[9]), -1.25f);
    EXPECT_EQ(Global::parseNumber(header[8]), 12.5f);
}

TEST_F(SiteEditor, ZwNotesOnLeavingTheField) {
    openNewSite("Harbour");
    openEditor();
    click(editor.get(), "cmd_vNew");
    for (const char* zw : {"0", "-1", "2"}) {
        type(editor.get(), "txt_vZw", zw);
        prompter.shown.clear();
        // The note belongs to leaving the field, not to typing, so the focus is moved by hand and
        // the events are processed before the messages are counted.
        child<QLineEdit>(editor.get(), "txt_vRemark")->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const std::string expected = std::string(zw) == "0"    ? "Zw = 0 "
                                     : std::string(zw) == "-1" ? "Zw < 0 "
                                                               : "";
        if (expected.empty()) {
            EXPECT_TRUE(prompter.shown.empty()) << zw;
        } else {
            ASSERT_EQ(prompter.shown.size(), 1u) << zw;
            // Searching backwards from position 0 can match only at the start, so this checks that
            // the message begins with the expected text.
            EXPECT_EQ(prompter.shown[0].text.rfind(expected, 0), 0u) << zw;
            EXPECT_EQ(prompter.shown[0].style, Prompt::Information);
        }
    }

    // Entering Zabs with a negative Zw (after the note of leaving Zw) explains
    // which level is drawn where.
    type(editor.get(), "txt_vZw", "-1");
    prompter.shown.clear();
    child<QLineEdit>(editor.get(), "txt_vZabs")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Moving from Zw to Zabs raises both messages in one step: index 0 is the note on leaving Zw,
    // index 1 the explanation on entering Zabs.
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_NE(prompter.shown[1].text.find("Zabs = Zw = -1 m."), std::string::npos);
    EXPECT_NE(prompter.shown[1].text.find(Strings::getStringReplaced(2517, "Zw")), std::string::npos);
}

TEST_F(SiteEditor, RenameRefusesAnEmptyNameAndStoresAnother) {
    openNewSite("Harbour");
    openEditor();
    // The same button opens the name for editing and confirms it. Its caption is "Ok" in between,
    // and a refused name leaves the field open for another try.
    click(editor.get(), "cmd_Rename");
    EXPECT_EQ(child<QPushButton>(editor.get(), "cmd_Rename")->text(), "Ok");
    type(editor.get(), "txt_siteName", "  ");
    click(editor.get(), "cmd_Rename");
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, Strings::getString(2536));
    // The blank name must reach neither the site in memory nor the first line of SITE_1.dat.
    EXPECT_EQ(startup::gCurrentSite->siteName, "Harbour");
    EXPECT_EQ(lines(Global::gSitesFolder / "SITE_1" / "SITE_1.dat").front(), "Harbour");
    EXPECT_TRUE(child<QLineEdit>(editor.get(), "txt_siteName")->isEnabled());

    type(editor.get(), "txt_siteName", "North quay");
    click(editor.get(), "cmd_Rename");
    EXPECT_EQ(lines(Global::gSitesFolder / "SITE_1" / "SITE_1.dat").front(), "North quay");
    EXPECT_EQ(child<QPushButton>(editor.get(), "cmd_Rename")->text().toStdString(), Strings::getString(184));
    EXPECT_FALSE(child<QLineEdit>(editor.get(), "txt_siteName")->isEnabled());
}

TEST_F(SiteEditor, EraseRemovesTheFolderAndNeverLeavesTheCurrentVerticalOnIt) {
    openNewSite("Harbour");
    openEditor();
    newVertical("A");
    newVertical("B");
    newVertical("C");
    ASSERT_TRUE(fs::exists(vert(3)));
    // C is current; erasing A unloads its windows, and it has to be selected
    // again.
    ASSERT_TRUE(Global::setCurrentVertical(3));
    pick(0);
    prompter.answers = {Prompt::Yes};
    click(editor.get(), "cmd_vErase");
    EXPECT_EQ(prompter.shown.back().style, Prompt::YesNo + Prompt::Exclamation);
    EXPECT_NE(prompter.shown.back().text.find("A"), std::string::npos);
    EXPECT_FALSE(fs::exists(vert(1)));
    // The remaining folders keep their numbers; they are not moved down to fill the gap left by
    // VERT_1.
    EXPECT_EQ(lines(Global::gSitesFolder / "SITE_1" / "SITE_1.dat"),
              (std::vector<std::string>{"Harbour", "VERT_2", "VERT_3"}));
    EXPECT_EQ(Global::gCurrentVertical, nullptr);
    // Vertical indexes start at 1, so 0 goes together with the null pointer to say that none is
    // current.
    EXPECT_EQ(Global::gCurrentVerticalIndex, 0);
    EXPECT_TRUE(field("txt_vTestname").isEmpty());

    // Erasing the current vertical leaves no current vertical.
    ASSERT_TRUE(Global::setCurrentVertical(2));
    pick(1);
    prompter.answers = {Prompt::Yes};
    click(editor.get(), "cmd_vErase");
    EXPECT_FALSE(fs::exists(vert(3)));
    EXPECT_EQ(Global::gCurrentVertical, nullptr);
    EXPECT_EQ(Global::gCurrentVerticalIndex, 0);
}

TEST_F(SiteEditor, CommandsOnNoSelectionAskForOne) {
    openNewSite("Harbour");
    openEditor();
    // Nothing has been picked since the form opened. Each command must give exactly one message
    // and leave the form open, including cmd_vSelect, which closes it when it succeeds.
    for (const char* command : {"cmd_vEdit", "cmd_vErase", "cmd_vSelect"}) {
        prompter.shown.clear();
        click(editor.get(), command);
        ASSERT_EQ(prompter.shown.size(), 1u) << command;
        EXPECT_EQ(prompter.shown[0].text, Strings::getStringRange("2511-2512", 2)) << command;
    }
    EXPECT_TRUE(editor->isVisible());
}

// Selecting the vertical that is already current unloads its windows before
// the new set is made, so two sets never stand side by side.
TEST_F(SiteEditor, SelectionUnloadsTheOldSetFirstEvenForTheSameVertical) {
    loadMainWindow();
    openNewSite("Harbour");
    openEditor();
    newVertical("A");
    // A QPointer turns null when its widget is destroyed, which is how the test sees that the
    // first window was really unloaded and not just hidden.
    std::vector<QPointer<QWidget>> made;
    std::vector<std::string> waves;
    // Plain widgets stand in for the real windows, and each call of the maker is recorded. The
    // makers have to be in place before cmd_vSelect, which calls them.
    startup::windowSetMakers().reportSections = [&made] {
        made.emplace_back(new QWidget);
        return made.back().data();
    };
    startup::windowSetMakers().seismicElab = [&waves](const std::string& wave,
                                                      std::shared_ptr<cls_VERTICAL>) {
        waves.push_back(wave);
        return new QWidget;
    };
    for (int round = 0; round < 2; ++round) {
        // A successful selection closes the form, so each round needs a new one.
        openEditor();
        pick(0);
        click(editor.get(), "cmd_vSelect");
        EXPECT_FALSE(editor->isVisible());
        // Widgets released with deleteLater live on until their deferred delete event is
        // delivered. Delivering it here keeps made[0] from looking alive merely because no event
        // loop has run.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ASSERT_EQ(made.size(), 2u);
    EXPECT_TRUE(made[0].isNull());
    EXPECT_FALSE(made[1].isNull());
    EXPECT_EQ(Global::gCurrentVerticalIndex, 1);
    EXPECT_TRUE(waves.empty());  // A holds no shear-wave test
    EXPECT_EQ(startup::gReportSectionsWindow.loaded(), made[1].data());
}

// An edit unloads the work windows of the current vertical as it starts,
// and the main window says so from then on, also when the edit is cancelled
// and the site window closed: the toolbar holds the site button alone and
// the status bar names the site alone, until the vertical is selected again.
TEST_F(SiteEditor, AfterAnEditNoVerticalIsShownCurrentUntilOneIsSelectedAgain) {
    loadMainWindow();
    openNewSite("Harbour");
    addVertical("A");
    const auto statusText = [] {
        return startup::mainForm()->findChild<QLabel*>("sbPanel1")->text().toStdString();
    };
    // Gives the numbers of the visible toolbar actions, counted from 1, so {1} means that the site
    // button stands alone.
    const auto shownButtons = [] {
        std::vector<int> shown;
        for (int i = 1; i <= startup::kViewCount; ++i)
            if (action(QString("tlbButton%1").arg(i).toLatin1())->isVisible()) shown.push_back(i);
        return shown;
    };
    const auto escape = [](QWidget* window) { QTest::keyClick(window, Qt::Key_Escape); };
    struct Case {
        const char* what;
        std::function<void(QWidget*)> cancel;  // ends the edit
    };
    const Case cases[] = {
        {"Cancel pressed", [](QWidget* window) { click(window, "cmd_vCancel"); }},
        {"Escape pressed", escape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        selectVerticalInSiteWindow(0);
        ASSERT_EQ(statusText(), "Site: Harbour    Test: A");
        const std::vector<int> ofA = shownButtons();
        // If A showed no more than the site button, the later check for {1} would pass without
        // anything having been unloaded.
        ASSERT_GT(ofA.size(), 1u);

        // Set inside the handler, so it stays false when the handler never runs or leaves early at
        // its assertion; the check after the trigger then reports it.
        bool edited = false;
        // The handler is registered first because triggering the action opens the form modally and
        // returns only once it is closed. The last Escape does the closing. In the second case the
        // first Escape ends the edit and leaves the form open, so two are needed.
        whenModal([&](QWidget* window) {
            ASSERT_EQ(window->objectName(), "frmSite");
            click(window, "cmd_vEdit");
            c.cancel(window);
            edited = !child<QPushButton>(window, "cmd_vCancel")->isVisible();
            escape(window);
        });
        action("tlbButton1")->trigger();
        EXPECT_TRUE(edited) << "the edit did not end";
        EXPECT_EQ(shownButtons(), std::vector<int>{1});
        EXPECT_EQ(statusText(), "Site: Harbour");
        EXPECT_EQ(Global::gCurrentVertical, nullptr);

        selectVerticalInSiteWindow(0);
        // The buttons are compared with those seen before the edit, so selecting A again has to
        // bring back the whole set.
        EXPECT_EQ(shownButtons(), ofA);
        EXPECT_EQ(statusText(), "Site: Harbour    Test: A");
    }
}

// Cancel leaves the site's record as it was, profiles included: the edited
// copy has profiles of its own.
TEST_F(SiteEditor, CancelUndoesTheEditProfilesIncluded) {
    openNewSite("Harbour");
    openEditor();
    newVertical("A");
    // Held so that the object in the list can be compared with it after Cancel: the list must keep
    // this very object, not an equal copy.
    const auto record = startup::gCurrentSite->VERTICALS.item(1);
    ASSERT_EQ(record->gamma->Method(), 0);
    pick(0);
    click(editor.get(), "cmd_vEdit");
    ASSERT_NE(startup::gEditedVertical, nullptr);
    // If the two shared one gamma object, unticking DMT below would change the record at once, and
    // Cancel could not undo it.
    EXPECT_NE(startup::gEditedVertical->gamma, record->gamma);
    click(editor.get(), "chk_vDmt");  // unticking DMT turns the unit weight to the user table
    EXPECT_EQ(startup::gEditedVertical->gamma->Method(), 2);
    // One row is added to u in the edited copy; the record's u must still have none after Cancel.
    startup::gEditedVertical->u->N(1);
    startup::gEditedVertical->u->setZi(0, 4.0f);
    click(editor.get(), "cmd_vCancel");
    EXPECT_EQ(startup::gEditedVertical, nullptr);
    EXPECT_EQ(startup::gCurrentSite->VERTICALS.item(1), record);
    EXPECT_EQ(record->gamma->Method(), 0);
    EXPECT_EQ(record->u->N(), 0);
    EXPECT_TRUE(record->isDMTActive);
    EXPECT_TRUE(ticked("chk_vDmt"));
}

TEST_F(SiteEditor, UnreadableDmtFileIsNeverImported) {
    openNewSite("Harbour");
    openEditor();
    newVertical("A");
    // The stored test of A: the readings of the fixture.
    fs::copy_file(fixture("dmt/layout_AB.dat"), vert(1) / "DMT_1.dat", fs::copy_options::overwrite_existing);
    const std::string stored = readFile(vert(1) / "DMT_1.dat");

    pick(0);
    click(editor.get(), "cmd_vEdit");
    dmtFiles = {fixture("siteui/unreadable.dat")};
    prompter.shown.clear();
    click(editor.get(), "cmd_dmtImport");
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().text,
              Strings::getStringReplaced(2530, fixture("siteui/unreadable.dat").string()));
    EXPECT_TRUE(mark("lbl_DMTImported").isEmpty());

    // A file that was readable when chosen but no longer is at Save.
    const fs::path later = writeFile("field/later.dat", readFile(fixture("dmt/layout_AB.dat")));
    dmtFiles = {later};
    // Answering No still marks the file for import but leaves the header fields alone, so the test
    // name stays "A" instead of becoming "DMT 1".
    prompter.answers = {Prompt::No};
    click(editor.get(), "cmd_dmtImport");
    EXPECT_EQ(mark("lbl_DMTImported"), "*");
    // The file is spoiled between import and Save. Save reads it again at that point, so a file
    // that passed at import can still be refused.
    writeFile("field/later.dat", "gone\r\n");
    prompter.shown.clear();
    click(editor.get(), "cmd_vSave");
    EXPECT_TRUE(prompter.anyContains(Strings::getStringReplaced(2530, later.string())));
    cls_DmtTEST kept;
    kept.setDatPath(vert(1) / "DMT_1.dat");
    ASSERT_EQ(kept.loadFile(), 0);
    cls_DmtTEST original;
    original.setDatPath(fixture("dmt/layout_AB.dat"));
    original.loadFile();
    // The readings are compared and not the bytes, because Save rewrites the stored file with the
    // header fields of the form.
    EXPECT_EQ(kept.vA(), original.vA());
    EXPECT_EQ(kept.strTstname(), "A");  // the header fields reached the kept test
    EXPECT_FALSE(stored.empty());
}

TEST_F(SiteEditor, DmtImportCancelledAtTheQuestionLeavesNothingPending) {
    openNewSite("Harbour");
    openEditor();
    click(editor.get(), "cmd_vNew");
    dmtFiles = {fixture("dmt/layout_AB.dat")};
    // Cancel gives up the whole import, unlike No, which gives up just the header: neither the
    // mark nor the test name from the file may appear.
    prompter.answers = {Prompt::Cancel};
    click(editor.get(), "cmd_dmtImport");
    EXPECT_TRUE(mark("lbl_DMTImported").isEmpty());
    EXPECT_NE(field("txt_vTestname"), "DMT 1");
}

// Imported dissipation files named like a test already held are kept: the
// held test is not written over them.
TEST_F(SiteEditor, ImportedDissipationFileWinsOverAHeldTestOfTheSameName) {
    openNewSite("Harbour");
    openEditor();
    click(editor.get(), "cmd_vNew");
    type(editor.get(), "txt_vTestname", "A");
    const fs::path first = tempDir / "first";
    fs::create_directories(first);
    fs::copy_file(fixture("dissipation/0750.dis"), first / "0750.dis");
    prompter.folders = {first.string()};
    click(editor.get(), "cmd_DissipImport");
    click(editor.get(), "cmd_vSave");
    ASSERT_TRUE(fs::exists(vert(1) / "DISSIP_1" / "0750.dis"));

    // A second import of a test of the same depth, recorded elsewhere.
    const std::string imported =
        Global::replaceAll(readFile(fixture("dissipation/0750.dis")), "\r\n", "\r\n") + "\r\n";
    // The import takes a folder, so the path of the written file is cut back to its parent. The
    // file name is the same as that of the held test, which makes the two collide at Save.
    const fs::path second = writeFile("second/0750.dis", imported).parent_path();
    pick(0);
    click(editor.get(), "cmd_vEdit");
    prompter.folders = {second.string()};
    click(editor.get(), "cmd_DissipImport");
    prompter.shown.clear();
    click(editor.get(), "cmd_vSave");
    // The imported text is the fixture plus one more line ending, so a comparison of the bytes
    // tells which of the two files ended up in the folder.
    EXPECT_EQ(readFile(vert(1) / "DISSIP_1" / "0750.dis"), imported);
    EXPECT_TRUE(prompter.anyContains(Strings::getString(2531)));
    EXPECT_TRUE(prompter.anyContains("0750.dis"));
}

TEST_F(SiteEditor, KeepQuestionOfAStoredShearWaveTest) {
    openNewSite("Harbour");
    openEditor();
    click(editor.get(), "cmd_vNew");
    type(editor.get(), "txt_vTestname", "A");
    // A single recording, so the strike count checked after the keep question is 1.
    prompter.folders = {seismogramFolder("vs", {1.0f}).string()};
    click(editor.get(), "cmd_VsImport");
    click(editor.get(), "cmd_vSave");
    ASSERT_TRUE(fs::exists(vert(1) / "VS_1.dat"));

    // Yes keeps the strikes.
    pick(0);
    click(editor.get(), "cmd_vEdit");
    prompter.shown.clear();
    click(editor.get(), "chk_vVs");
    EXPECT_EQ(prompter.shown.back().text, Strings::getString(2524));
    // Unticking shows a note and ticking again asks the question, so the answer is queued between
    // the two clicks.
    prompter.answers = {Prompt::Yes};
    click(editor.get(), "chk_vVs");
    EXPECT_EQ(prompter.shown.back().text, Strings::getString(2523));
    EXPECT_EQ(startup::gEditedVertical->VsTEST->STRIKES.Count(), 1);
    // The recording stays on disk while the box is off, which is what allows Yes to keep it.
    EXPECT_TRUE(fs::exists(vert(1) / "VS_1" / "1.zlk"));

    // No deletes them at once, and Cancel does not bring them back.
    click(editor.get(), "chk_vVs");
    prompter.answers = {Prompt::No};
    click(editor.get(), "chk_vVs");
    // Neither Save nor Cancel has been pressed yet: the answer alone removes both the test file
    // and its folder of recordings.
    EXPECT_FALSE(fs::exists(vert(1) / "VS_1.dat"));
    EXPECT_FALSE(fs::exists(vert(1) / "VS_1"));
    click(editor.get(), "cmd_vCancel");
    EXPECT_FALSE(fs::exists(vert(1) / "VS_1"));
}

TEST_F(SiteEditor, CloseAnsweredYesClosesTheSite) {
    openNewSite("Harbour");
    openEditor();
    prompter.answers = {Prompt::No};
    click(editor.get(), "cmd_Close");
    EXPECT_TRUE(startup::gCurrentSite->Active);
    EXPECT_TRUE(editor->isVisible());
    prompter.answers = {Prompt::Yes};
    click(editor.get(), "cmd_Close");
    // The site object stays in place after closing; its Active flag is what changes, so a pointer
    // that is not null does not mean an open site.
    EXPECT_FALSE(startup::gCurrentSite->Active);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_NE(prompter.shown.back().text.find("'Harbour'"), std::string::npos);
}

TEST_F(SiteEditor, DmtBoxKeepsOrDropsTheStoredReadings) {
    openNewSite("Harbour");
    openEditor();
    newVertical("A");
    fs::copy_file(fixture("dmt/layout_AB.dat"), vert(1) / "DMT_1.dat", fs::copy_options::overwrite_existing);

    // Unticked: the note, and the file stays on disk.
    pick(0);
    click(editor.get(), "cmd_vEdit");
    prompter.shown.clear();
    click(editor.get(), "chk_vDmt");
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, Strings::getString(2522));
    click(editor.get(), "cmd_vSave");
    EXPECT_TRUE(fs::exists(vert(1) / "DMT_1.dat"));
    // The flag goes off although DMT_1.dat remains, and it is this leftover file that the keep
    // question is about when the box is ticked again.
    EXPECT_FALSE(startup::gCurrentSite->VERTICALS.item(1)->isDMTActive);

    // Ticked again: the keep question; Yes brings the readings back, then the
    // information on the DMT test.
    pick(0);
    click(editor.get(), "cmd_vEdit");
    prompter.shown.clear();
    prompter.answers = {Prompt::Yes};
    click(editor.get(), "chk_vDmt");
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].text, Strings::getString(2521));
    EXPECT_EQ(prompter.shown[1].text, Strings::getStringRange("2501-2503", 2));
    // The readings come back into the edited copy, and the unit weight returns to method 0 from
    // the user table chosen when DMT was unticked.
    EXPECT_GT(startup::gEditedVertical->DmtTEST->N(), 0);
    EXPECT_EQ(startup::gEditedVertical->gamma->Method(), 0);

    // No deletes the file at once.
    click(editor.get(), "chk_vDmt");
    prompter.answers = {Prompt::No};
    click(editor.get(), "chk_vDmt");
    EXPECT_FALSE(fs::exists(vert(1) / "DMT_1.dat"));
    // The readings in memory have to go together with the file, or a later Save could write them
    // out again.
    EXPECT_EQ(startup::gEditedVertical->DmtTEST->N(), 0);
}

// Each seismic window of the set is bound to its wave and to the vertical.
TEST_F(SiteEditor, SeismicWindowsOfTheSetReceiveTheirWave) {
    openNewSite("Harbour");
    const auto v = addVertical("S and P");
    v->isVsActive = v->isVpActive = true;
    ASSERT_TRUE(v->saveVerticalFile());
    fs::create_directories(v->VsFolder);
    fs::create_directories(v->VpFolder);
    // These files hold one empty line, enough for a test of which windows are made and with what
    // arguments.
    writeFile("SITES/SITE_1/VERT_1/VS_1.dat", "\r\n");
    writeFile("SITES/SITE_1/VERT_1/VP_1.dat", "\r\n");
    std::vector<std::string> bound;
    // Builds a maker that records its kind and the wave it receives, such as "acq" and "S" as
    // "acqS". A "?" is added if the vertical passed is not the current one, so the list below also
    // checks that the current vertical is set before the windows are made. The kind points to a
    // string literal, so copying the pointer is enough.
    auto maker = [&bound](const char* kind) {
        return [&bound, kind](const std::string& wave, std::shared_ptr<cls_VERTICAL> vertical) {
            bound.push_back(std::string(kind) + wave + (vertical == Global::gCurrentVertical ? "" : "?"));
            return new QWidget;
        };
    };
    auto& makers = startup::windowSetMakers();
    makers.seismicAcq = maker("acq");
    makers.seismicElab = maker("elab");
    makers.pseudoAcq = maker("pacq");
    makers.pseudoElab = maker("pelab");
    openEditor();
    pick(0);
    click(editor.get(), "cmd_vSelect");
    // The order counts as well: S before P, and acquisition before elaboration within each wave.
    EXPECT_EQ(bound, (std::vector<std::string>{"acqS", "elabS", "pacqP", "pelabP"}));
    EXPECT_NE(startup::gPseudoElabWindow.loaded(), nullptr);
    EXPECT_EQ(startup::gDissipationWindow.loaded(), nullptr);
}
