// The site dialog: the list of the store's sites, and opening, creating and
// erasing a site through it.
#include <QHeaderView>
#include <QTableWidget>

#include "base/TextHelpers.h"
#include "site/SiteFolders.h"
#include "site/ui/SiteUiTest.h"
#include "site/ui/frmSiteDialog.h"

namespace fs = std::filesystem;

// Builds small stores by hand and works the dialog's grid and buttons. In these tests mode 10
// opens a site, 20 creates one and 30 erases one, and the mode is set before the dialog is shown.
class SiteDialog : public SiteUiTest {
protected:
    // A site file has the name of its folder and holds the site name on its first line. No
    // verticals are needed for a site to be listed.
    void makeSite(const std::string& folder, const std::string& name) {
        writeFile("SITES/" + folder + "/" + folder + ".dat", name + "\r\n");
    }
    // Alpha, beta and Gamma in SITE_1, SITE_2 and SITE_3.
    void makeThreeSites() {
        // Made out of order, so the order shown cannot simply be the order of creation.
        makeSite("SITE_1", "Alpha");
        makeSite("SITE_3", "Gamma");
        makeSite("SITE_2", "beta");
    }
    // Reads the rows from top to bottom, so the result also tells the sort order.
    static QStringList names(frmSiteDialog& d) {
        auto* grid = d.findChild<QTableWidget*>("Grid");
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r) out << grid->item(r, 0)->text();
        return out;
    }
    // Selects without a mouse click, because a click on the first row would sort the list as well.
    static void pickRow(frmSiteDialog& d, int row) {
        auto* grid = d.findChild<QTableWidget*>("Grid");
        grid->setCurrentCell(row, 0);
        grid->selectRow(row);
    }
};

TEST_F(SiteDialog, ListsSitesHighestNumberFirstAndSelectsTheFirstOnOpening) {
    makeThreeSites();
    frmSiteDialog d;
    d.set_dialogMode(10);
    d.show();
    EXPECT_EQ(names(d), (QStringList{"Gamma", "beta", "Alpha"}));
    EXPECT_EQ(d.findChild<QLineEdit*>("txt_siteName")->text(), "Gamma");
    // When opening, the name comes from the chosen row and cannot be typed.
    EXPECT_FALSE(d.findChild<QLineEdit*>("txt_siteName")->isEnabled());
    EXPECT_EQ(d.windowTitle().toStdString(), Strings::getString(2601));

    // The heading orders by name, A to Z then Z to A, letter case ignored.
    auto* header = d.findChild<QTableWidget*>("Grid")->horizontalHeader();
    // The signal is emitted directly, which tests the reaction to a heading click apart from mouse
    // handling. The first one sorts upwards, the next one reverses.
    emit header->sectionClicked(0);
    EXPECT_EQ(names(d), (QStringList{"Alpha", "beta", "Gamma"}));
    emit header->sectionClicked(0);
    EXPECT_EQ(names(d), (QStringList{"Gamma", "beta", "Alpha"}));
}

// A click on the first row orders by name like the heading; the name box
// keeps its site and the selection follows it, so Open opens the site named.
TEST_F(SiteDialog, FirstRowAndHeadingOrderByNameAndTheSelectionFollowsTheNamedSite) {
    makeThreeSites();
    frmSiteDialog d;
    d.set_dialogMode(10);
    d.show();
    auto* grid = d.findChild<QTableWidget*>("Grid");
    auto* name = d.findChild<QLineEdit*>("txt_siteName");
    // The click goes to the viewport because a Qt item view receives its mouse events there, and
    // visualRect gives positions in viewport coordinates.
    const auto clickRow = [grid](int row) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 0)).center());
    };
    // Gives an empty text unless exactly one row is selected, so a lost or doubled selection fails
    // the comparison.
    const auto selectedName = [grid] {
        const auto rows = grid->selectionModel()->selectedRows();
        return rows.size() == 1 ? grid->item(rows.front().row(), 0)->text() : QString();
    };
    // In the opening order Alpha stands on row 2. That is not the first row, so the click names
    // the site without sorting.
    clickRow(2);
    EXPECT_EQ(name->text(), "Alpha");
    struct Step {
        bool onHeading;
        QStringList order;
    };
    // First row and heading share one direction: up, down, then up by the heading, then down by
    // the row again. In the first step the clicked row shows Gamma, yet Alpha has to stay named
    // and selected.
    for (const Step& step :
         {Step{false, {"Alpha", "beta", "Gamma"}}, Step{false, {"Gamma", "beta", "Alpha"}},
          Step{true, {"Alpha", "beta", "Gamma"}}, Step{false, {"Gamma", "beta", "Alpha"}}}) {
        if (step.onHeading)
            QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                              QPoint(grid->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
        else
            clickRow(0);
        EXPECT_EQ(names(d), step.order);
        EXPECT_EQ(name->text(), "Alpha");
        EXPECT_EQ(selectedName(), "Alpha");
    }
    // beta is in the middle whichever way the list is sorted.
    clickRow(1);
    EXPECT_EQ(name->text(), "beta");
    click(&d, "cmd_OpenSave");
    EXPECT_EQ(startup::gCurrentSite->Folder, "SITE_2");
}

// A folder whose number has leading zeros is opened and erased under its own
// name: SITE_007 is never taken for SITE_7.
TEST_F(SiteDialog, ActsOnEachRowsRealFolder) {
    // Both folders have the number 7, so anything that rebuilt a folder name from its number would
    // confuse them.
    makeSite("SITE_7", "Seven");
    makeSite("SITE_007", "Zero zero seven");
    {
        frmSiteDialog d;
        d.set_dialogMode(10);
        d.show();
        // The row is looked up by name, because the two equal numbers give no order to rely on.
        const int row = static_cast<int>(names(d).indexOf("Zero zero seven"));
        pickRow(d, row);
        click(&d, "cmd_OpenSave");
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(startup::gCurrentSite->Folder, "SITE_007");
        EXPECT_EQ(startup::gCurrentSite->siteName, "Zero zero seven");
        EXPECT_TRUE(startup::gCurrentSite->Active);
    }
    frmSiteDialog d;
    d.set_dialogMode(30);
    d.show();
    pickRow(d, static_cast<int>(names(d).indexOf("Zero zero seven")));
    // Queued before the click, as the question is asked while the click is being handled.
    prompter.answers = {Prompt::Yes};
    click(&d, "cmd_OpenSave");
    EXPECT_FALSE(fs::exists(Global::gSitesFolder / "SITE_007"));
    EXPECT_TRUE(fs::exists(Global::gSitesFolder / "SITE_7" / "SITE_7.dat"));
    EXPECT_EQ(names(d), QStringList{"Seven"});
    // The erased site was the one opened above, so the current site must be closed and lose its
    // folder; otherwise a later save would aim at a folder that is gone.
    EXPECT_FALSE(startup::gCurrentSite->Active);
    EXPECT_TRUE(startup::gCurrentSite->Folder.empty());
    EXPECT_TRUE(prompter.shown.back().text.find("Zero zero seven") != std::string::npos);
}

TEST_F(SiteDialog, ADamagedSiteIsShownOnceMarkedAndCanBeErasedButNotOpened) {
    makeSite("SITE_1", "Alpha");
    // The length is given because the text contains zero bytes and would otherwise end at the
    // first: two leading bytes and four pairs make 10.
    writeFile("SITES/SITE_2/SITE_2.dat", std::string("\xFF\xFE"
                                                     "B\0e\0t\0a\0",
                                                     10));    // not a site file
    makeSite("SITE_3", "");                                   // a blank name
    fs::create_directories(Global::gSitesFolder / "SITE_4");  // no site file
    const QString mark = QString::fromStdString(Strings::getString(6701));
    frmSiteDialog d;
    d.set_dialogMode(10);
    d.show();
    // Damaged sites keep their place by number. With no usable name they show the marking text
    // with XXX replaced by the folder name; QString(mark) makes a copy because replace changes the
    // string it is called on.
    EXPECT_EQ(names(d),
              (QStringList{QString(mark).replace("XXX", "SITE_4"), QString(mark).replace("XXX", "SITE_3"),
                           QString(mark).replace("XXX", "SITE_2"), "Alpha"}));
    // Listing damaged sites raises no message; one appears when opening is tried.
    EXPECT_TRUE(prompter.shown.empty());

    pickRow(d, 2);
    click(&d, "cmd_OpenSave");
    // The result is still 0, so the dialog was not accepted and another row could be chosen.
    EXPECT_EQ(d.result(), 0);
    EXPECT_FALSE(startup::gCurrentSite->Active);
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().text, Strings::getString(2612));

    frmSiteDialog eraser;
    eraser.set_dialogMode(30);
    eraser.show();
    pickRow(eraser, 2);
    prompter.answers = {Prompt::Yes};
    click(&eraser, "cmd_OpenSave");
    EXPECT_FALSE(fs::exists(Global::gSitesFolder / "SITE_2"));
    EXPECT_EQ(names(eraser).size(), 3);
}

TEST_F(SiteDialog, EraseAnsweredNoKeepsTheSite) {
    makeSite("SITE_1", "Alpha");
    frmSiteDialog d;
    d.set_dialogMode(30);
    d.show();
    prompter.answers = {Prompt::No};
    click(&d, "cmd_OpenSave");
    EXPECT_TRUE(fs::exists(Global::gSitesFolder / "SITE_1"));
    // The question must offer Yes and No, so that erasing can be declined.
    EXPECT_EQ(prompter.shown.back().style, Prompt::YesNo);
}

TEST_F(SiteDialog, CreateChecksTheNameAndMakesTheFirstFreeFolder) {
    // Stored with a blank at the end, to show that the comparison ignores outer blanks on the
    // stored side as well as the typed one.
    makeSite("SITE_2", "Quay ");
    frmSiteDialog d;
    d.set_dialogMode(20);
    d.show();
    EXPECT_TRUE(d.findChild<QLineEdit*>("txt_siteName")->text().isEmpty());

    struct Case {
        const char* typed;
        std::string message;
    };
    // Blanks alone count as no name. " Quay" equals the stored "Quay " once trimmed, and the
    // message quotes the stored form with its blank. After either refusal the same dialog goes on
    // to the next attempt.
    for (const Case& c :
         {Case{"   ", Strings::getStringRange("2604-2605", 2)},
          Case{" Quay", Global::replaceAll(Strings::getStringRange("2608-2609", 2), "XXX", "Quay ")}}) {
        prompter.shown.clear();
        type(&d, "txt_siteName", c.typed);
        click(&d, "cmd_OpenSave");
        ASSERT_EQ(prompter.shown.size(), 1u) << c.typed;
        EXPECT_EQ(prompter.shown[0].text, c.message) << c.typed;
        EXPECT_EQ(d.result(), 0);
    }
    // Letter case counts: "quay" is another name.
    type(&d, "txt_siteName", "  quay  ");
    click(&d, "cmd_OpenSave");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // SITE_2 is taken and SITE_1 is not, so the lowest free number is used rather than the one
    // after the highest. The name is saved without its outer blanks.
    EXPECT_EQ(startup::gCurrentSite->Folder, "SITE_1");
    EXPECT_EQ(readFile(Global::gSitesFolder / "SITE_1" / "SITE_1.dat"), "quay\r\n");
    EXPECT_TRUE(startup::gCurrentSite->Active);
}

TEST_F(SiteDialog, OpenAndEraseOnAnEmptyStoreAskForASelection) {
    for (int mode : {10, 30}) {
        frmSiteDialog d;
        d.set_dialogMode(mode);
        d.show();
        // Cleared after showing, so that the count below covers the click alone.
        prompter.shown.clear();
        click(&d, "cmd_OpenSave");
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, Strings::getStringRange("2604-2605", 2));
        EXPECT_EQ(prompter.shown[0].title, Strings::getString(103));
    }
}
