// The vertical order dialog, the site export and import dialog, and the
// export of filtered seismograms.
#include <QListWidget>

#include "base/NumberText.h"
#include "seismic/SeismicTestSupport.h"
#include "seismic/interval/StrikeImport.h"
#include "site/ui/FilteredSeismogramExport.h"
#include "site/ui/SiteUiTest.h"
#include "site/ui/frmImportExport.h"
#include "site/ui/frmOrderFiles.h"

namespace fs = std::filesystem;

// Drives the site dialogs through their buttons, found by object name, and checks the lists they
// show against the files they leave on disk. Each test builds its site through the fixture's store
// helpers, so folder numbers follow the order of adding: the first vertical is VERT_1, the second
// VERT_2. Names and folders are checked apart, since ordering and importing change one without the
// other. Message boxes and folder pickers are answered by the scripted prompter, and a modal
// dialog by an answer set beforehand.
class SiteTransfers : public SiteUiTest {
protected:
    // Works for the order dialog and the site editor alike, since both name their list
    // lst_Verticals.
    static QStringList entries(QWidget* d) {
        auto* list = d->findChild<QListWidget*>("lst_Verticals");
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    // Holds the site's name, then one vertical folder per line in list order, each line ended by
    // CR LF.
    std::string siteFile() { return readFile(Global::gSitesFolder / "SITE_1" / "SITE_1.dat"); }
};

TEST_F(SiteTransfers, OrderDialogSortsMovesAndAppliesOnOk) {
    openNewSite("Harbour");
    addVertical("B1");
    addVertical("a2");
    addVertical("A3");
    frmOrderFiles d;
    d.show();
    EXPECT_EQ(entries(&d), (QStringList{"B1", "a2", "A3"}));
    click(&d, "cmdTestName");
    // The sort tells case apart: capitals come before small letters, so a2 ends up last. Ignoring
    // case it would have come first.
    EXPECT_EQ(entries(&d), (QStringList{"A3", "B1", "a2"}));
    click(&d, "cmdFileDate");
    // The file dates give back the order in which the verticals were added.
    EXPECT_EQ(entries(&d), (QStringList{"B1", "a2", "A3"}));

    click(&d, "cmdMoveUp");  // the first entry is selected: nothing moves
    EXPECT_EQ(entries(&d), (QStringList{"B1", "a2", "A3"}));
    click(&d, "cmdMoveDown");
    click(&d, "cmdMoveDown");
    click(&d, "cmdMoveDown");  // already last
    // B1 goes from first to second to third, and the selection moves with it; the third click
    // finds it at the end and leaves the list alone.
    EXPECT_EQ(entries(&d), (QStringList{"a2", "A3", "B1"}));
    EXPECT_TRUE(prompter.shown.empty());
    // Until OK is clicked the new order lives in the dialog alone.
    EXPECT_EQ(siteFile(), "Harbour\r\nVERT_1\r\nVERT_2\r\nVERT_3\r\n");

    click(&d, "cmdOk");
    EXPECT_TRUE(d.blnButtonCancelOk);
    // Only the lines change places. The folders keep their numbers, so a2, A3 and B1 appear as
    // VERT_2, VERT_3 and VERT_1.
    EXPECT_EQ(siteFile(), "Harbour\r\nVERT_2\r\nVERT_3\r\nVERT_1\r\n");
    // item counts from 1, so this is the head of the new order.
    EXPECT_EQ(startup::gCurrentSite->VERTICALS.item(1)->vTestname, "a2");
}

TEST_F(SiteTransfers, OrderCancelledOrWithoutSelectionChangesNothing) {
    openNewSite("Harbour");
    addVertical("B1");
    addVertical("a2");
    frmOrderFiles d;
    d.show();
    // No sort button was used here, so no entry is selected yet and the move is answered with a
    // message.
    click(&d, "cmdMoveUp");
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, Strings::getString(1904));
    click(&d, "cmdTestName");
    click(&d, "cmdCancel");
    EXPECT_FALSE(d.blnButtonCancelOk);
    EXPECT_EQ(siteFile(), "Harbour\r\nVERT_1\r\nVERT_2\r\n");
    EXPECT_EQ(startup::gCurrentSite->VERTICALS.item(1)->vTestname, "B1");
}

TEST_F(SiteTransfers, SiteEditorOrderRefillsItsList) {
    openNewSite("Harbour");
    addVertical("B1");
    addVertical("A2");
    frmSite editor;
    editor.show();
    // Has to be set before the click below: the order dialog is modal, so that click returns only
    // after this answer has closed it.
    whenModal([](QWidget* w) {
        QTest::mouseClick(w->findChild<QPushButton*>("cmdTestName"), Qt::LeftButton);
        QTest::mouseClick(w->findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
    });
    click(&editor, "cmd_vOrder");
    EXPECT_EQ(entries(&editor), (QStringList{"A2", "B1"}));
    // A2 was added second, so its folder VERT_2 now leads.
    EXPECT_EQ(siteFile(), "Harbour\r\nVERT_2\r\nVERT_1\r\n");
}

TEST_F(SiteTransfers, ExportThenImportTheSiteAndOneVertical) {
    openNewSite("Harbour");
    addVertical("A");
    // Kept to show at the end that an import leaves the vertical already in VERT_2 alone.
    const auto b = addVertical("B");
    // The file name carries the vertical's number, so the import into VERT_3 below can be seen to
    // rename it.
    writeFile("SITES/SITE_1/VERT_2/Notes_2.dat", "pile\r\n");
    const fs::path target = tempDir / "usb";
    fs::create_directories(target);

    {
        frmImportExport d;
        // Mode 2 exports the open site; mode 1, used further down, imports one.
        d.setSettings(2);
        d.show();
        EXPECT_EQ(d.windowTitle().toStdString(), Strings::getString(1504));
        click(&d, "cmdOk");  // no path yet
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, Strings::getString(1513) + "\r\n");
        // The answer the folder picker will give when Browse is clicked.
        prompter.folders = {target.string()};
        click(&d, "cmd_Browse");
        EXPECT_EQ(d.findChild<QLineEdit*>("txt_Path")->text().toStdString(), target.string());
        click(&d, "cmdOk");
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    const fs::path exported = target / "ZELK Data 1";
    // The site file is named after its new folder, while its contents and the vertical folders
    // stay as they were.
    EXPECT_EQ(readFile(exported / "ZELK Data 1.dat"), "Harbour\r\nVERT_1\r\nVERT_2\r\n");
    EXPECT_EQ(readFile(exported / "VERT_2" / "Notes_2.dat"), "pile\r\n");
    // Exporting makes a copy: the open site still points to its own folder.
    EXPECT_EQ(startup::gCurrentSite->Folder, "SITE_1");

    {
        frmImportExport d;
        d.setSettings(1);
        d.show();
        type(&d, "txt_Path", QString::fromStdString(exported.string()));
        click(&d, "cmdOk");
    }
    // SITE_1 is taken, so the imported site gets the next number and its site file is renamed to
    // match.
    EXPECT_EQ(readFile(Global::gSitesFolder / "SITE_2" / "SITE_2.dat"), "Harbour\r\nVERT_1\r\nVERT_2\r\n");
    EXPECT_TRUE(fs::exists(Global::gSitesFolder / "SITE_2" / "VERT_2" / "Notes_2.dat"));

    // One vertical into the open site, renumbered.
    frmSite editor;
    editor.show();
    whenModal([exported](QWidget* w) {
        auto* path = w->findChild<QLineEdit*>("txt_Path");
        path->setText(QString::fromStdString((exported / "VERT_2").string()));
        QTest::mouseClick(w->findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
    });
    click(&editor, "cmd_vImport");
    // The imported vertical keeps its name, so B is listed twice; the folders tell the two apart.
    EXPECT_EQ(entries(&editor), (QStringList{"A", "B", "B"}));
    // Notes_2.dat became Notes_3.dat, following its vertical from VERT_2 to VERT_3.
    EXPECT_EQ(readFile(Global::gSitesFolder / "SITE_1" / "VERT_3" / "Notes_3.dat"), "pile\r\n");
    EXPECT_EQ(siteFile(), "Harbour\r\nVERT_1\r\nVERT_2\r\nVERT_3\r\n");
    EXPECT_EQ(b->Folder, "VERT_2");
}

// Good strikes are written filtered; a strike whose file cannot be read is
// skipped and counted, and an export into a folder that already holds the
// vertical's folder reuses it.
TEST_F(SiteTransfers, FilteredSeismogramsAreWrittenAndUnreadableOnesSkipped) {
    openNewSite("Harbour");
    // Takes VERT_1, so the seismic vertical is VERT_2 in the paths below.
    addVertical("No seismic");
    const auto v = addVertical("Seismic");
    v->isVsActive = true;
    ASSERT_TRUE(v->saveVerticalFile());
    const fs::path field = tempDir / "field";
    fs::create_directories(field);
    // Makes 1.zlk and 2.zlk with depths 1 and 2, so that the import finds two separate strikes.
    for (int i = 1; i <= 2; ++i) {
        cls_SEISMOGRAM rec = SeismicTest::delayedWavelet(1024, 50, 20 + i);
        rec.Z(1.0f * i);
        rec.intTypeTrig = 1;
        ASSERT_EQ(rec.saveFile(field / (std::to_string(i) + ".zlk")), 0);
    }
    fs::create_directories(v->VsFolder);
    cls_VTEST test;
    test.setStrWave("S", v->VsFolder, v->VsTIElabFile);
    ASSERT_EQ(FS::importSeismicStrikes(field, test), 2);
    // A good strike whose file is gone.
    test.STRIKES.item(2)->addGood("9", 150, test.STRIKES.item(2)->gElab);
    ASSERT_TRUE(test.saveInfo());

    const fs::path target = tempDir / "out";
    fs::create_directories(target);
    // The second round meets the VERT_2-SWF folder left by the first and must report the same
    // counts.
    for (int round = 0; round < 2; ++round) {
        const auto summary = siteui::exportFilteredSeismograms(target);
        EXPECT_TRUE(summary.completed);
        EXPECT_EQ(summary.written, 2);
        // A skipped strike is named by its vertical's folder and its file.
        EXPECT_EQ(summary.skipped, std::vector<std::string>{"VERT_2/9.zlk"});
    }
    // A vertical without seismic data gets no folder at all.
    EXPECT_FALSE(fs::exists(target / "VERT_1-SWF"));
    EXPECT_TRUE(fs::exists(target / "VERT_2-SWF" / "1.zlk"));
    EXPECT_TRUE(fs::exists(target / "VERT_2-SWF" / "2.zlk"));
    EXPECT_FALSE(fs::exists(target / "VERT_2-SWF" / "9.zlk"));

    // From the menu command: the picked folder and a summary at the end.
    prompter.shown.clear();
    prompter.folders = {target.string()};
    siteui::exportFilteredSeismogramsToChosenFolder();
    EXPECT_TRUE(prompter.anyContains(Strings::getString(2532)));
    // The summary's count covers the two written strikes, not the skipped one.
    EXPECT_TRUE(prompter.anyContains(Strings::getStringReplaced(2533, "2")));
    EXPECT_TRUE(prompter.anyContains("VERT_2/9.zlk"));
}
