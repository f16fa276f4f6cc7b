// The site windows reached from the main window: File > New creates a site
// and shows the site editor, whose vertical is found again after the site is
// reopened; the seismogram wait window on a folder without seismograms.
#include <QAction>
#include <QDialog>

#include "site/ui/SiteUiTest.h"

namespace fs = std::filesystem;

class MainWindowLinks : public SiteUiTest {};

TEST_F(MainWindowLinks, FileNewCreatesASiteAndItsFirstVertical) {
    frmMain* main = loadMainWindow();
    ASSERT_TRUE(action("mnuFileNew")->isEnabled());
    EXPECT_FALSE(action("mnuFileExport")->isEnabled());
    bool editorShown = false;
    const fs::path picture = tempDir / "frmSite.png";
    whenModal([&editorShown, picture](QWidget* dialog) {
        ASSERT_EQ(dialog->objectName(), "frmSiteDialog");
        dialog->findChild<QLineEdit*>("txt_siteName")->setText("Harbour");
        whenModal([&editorShown, picture](QWidget* editor) {
            ASSERT_EQ(editor->objectName(), "frmSite");
            editorShown = true;
            QTest::mouseClick(editor->findChild<QPushButton*>("cmd_vNew"), Qt::LeftButton);
            editor->findChild<QLineEdit*>("txt_vTestname")->setText("P1");
            QTest::mouseClick(editor->findChild<QPushButton*>("cmd_vSave"), Qt::LeftButton);
            // A look at the editor as the user sees it.
            editor->grab().save(
                QString::fromStdString((fs::temp_directory_path() / "zelk_frmSite.png").string()));
            static_cast<QDialog*>(editor)->reject();
        });
        QTest::mouseClick(dialog->findChild<QPushButton*>("cmd_OpenSave"), Qt::LeftButton);
    });
    action("mnuFileNew")->trigger();
    EXPECT_TRUE(editorShown);
    EXPECT_TRUE(startup::gCurrentSite->Active);
    EXPECT_TRUE(action("mnuFileExport")->isEnabled());
    EXPECT_TRUE(action("mnuExportFilteredSeismograms")->isEnabled());

    // Found again from the store, as after a restart.
    cls_SITE again;
    ASSERT_TRUE(again.sOpen("SITE_1"));
    EXPECT_EQ(again.siteName, "Harbour");
    ASSERT_EQ(again.VERTICALS.Count(), 1);
    EXPECT_EQ(again.VERTICALS.item(1)->vTestname, "P1");
    EXPECT_TRUE(fs::exists(Global::gSitesFolder / "SITE_1" / "VERT_1" / "DMT_1.dat"));

    // File > Close: the site is closed and its menus disabled.
    prompter.answers = {Prompt::Yes};
    action("mnuFileClose")->trigger();
    EXPECT_FALSE(startup::gCurrentSite->Active);
    EXPECT_FALSE(action("mnuFileExport")->isEnabled());
    (void)main;
}

TEST_F(MainWindowLinks, SeismogramFolderWithoutSeismogramsIsToldAndTheVerticalSavedAllTheSame) {
    openNewSite("Harbour");
    frmSite editor;
    editor.show();
    click(&editor, "cmd_vNew");
    type(&editor, "txt_vTestname", "P1");
    const fs::path empty = tempDir / "empty";
    fs::create_directories(empty);
    prompter.folders = {empty.string()};
    click(&editor, "cmd_VsImport");
    prompter.shown.clear();
    click(&editor, "cmd_vSave");
    EXPECT_TRUE(prompter.anyContains(Strings::getStringReplaced(1402, empty.string())));
    EXPECT_TRUE(fs::exists(Global::gSitesFolder / "SITE_1" / "VERT_1" / "VS_1"));
    EXPECT_EQ(startup::gCurrentSite->VERTICALS.Count(), 1);
}
