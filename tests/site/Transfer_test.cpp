/*
 * Checks the export of a site to an exchange folder and the import of whole sites and single
 * verticals. The helpers prepare a site in the store and source folders outside it; each transfer
 * is then judged by its result, its message and the folder trees before and after. A failed
 * transfer has to leave the trees equal, including any temporary folder made on the way. An
 * exchange folder holds a file named after itself, with the site name and the vertical folders,
 * beside those folders.
 */
#include <gtest/gtest.h>

#include "base/FileSystem.h"
#include "base/Global.h"
#include "base/Strings.h"
#include "base/TextFile.h"
#include "site/SiteTestSupport.h"
#include "site/SiteTransfer.h"
#include "site/cls_SITE.h"

namespace fs = std::filesystem;

namespace {
class Transfers : public SiteTest {
protected:
    // SITE_1 "Quarry" with verticals VERT_1 and VERT_3, each with a few test files.
    cls_SITE openQuarry() {
        // The numbering skips 2, so an export that renumbered the verticals would be noticed.
        makeSite("SITE_1", "Quarry", "VERT_1\r\nVERT_3\r\n");
        makeVertical("SITE_1", "VERT_1", "A");
        writeFile("SITES/SITE_1/VERT_1/DMT_1.dat", "dmt");
        writeFile("SITES/SITE_1/VERT_1/VS_1/3.zlk", "seismogram");
        makeVertical("SITE_1", "VERT_3", "C");
        writeFile("SITES/SITE_1/VERT_3/Notes_3.dat", "notes\r\n");
        cls_SITE site;
        EXPECT_TRUE(site.sOpen("SITE_1"));
        return site;
    }

    // An exchange folder as the export writes it, listing the given lines.
    fs::path exchangeFolder(const std::string& name, const std::string& listed) {
        // Written first because it also makes the parent folder that the rename below needs.
        writeFile("in/" + name + "/" + name + ".dat", "Imported\r\n" + listed);
        // makeVertical writes only below SITES, so the vertical is made in a passing site SITE_X
        // and then moved out. SITE_X is deleted, or it would count as a site of the store.
        makeVertical("SITE_X", "VERT_1", "A");
        fs::rename(root / "SITE_X" / "VERT_1", tempDir / "in" / name / "VERT_1");
        fs::remove_all(root / "SITE_X");
        return tempDir / "in" / name;
    }

    // A vertical folder VERT_5 outside the store with every numbered item.
    fs::path vertFive() {
        // Built in the store and moved out, as in exchangeFolder. All four switches are on, and
        // the import test later expects isDMTActive and isVsActive to be set.
        makeVertical("SITE_X", "VERT_5", "Five", "1\r\n1\r\n1\r\n1\r\n");
        const fs::path src = tempDir / "elsewhere" / "VERT_5";
        fs::create_directories(src.parent_path());
        fs::rename(root / "SITE_X" / "VERT_5", src);
        fs::remove_all(root / "SITE_X");
        // Each file holds its own relative name, so content that ends up under the wrong name
        // shows in a comparison of the trees.
        for (const char* f : {"DMT_5.dat", "VS_5.dat", "VS_PISISM_5.dat", "VP_5.dat", "VP_PISISM_5.dat",
                              "GAMMA_5.dat", "U_5.dat", "Inclination_5.dat", "Calibration_5.dat",
                              "Notes_5.dat", "VS_5/12.zlk", "VP_5/7.zlk", "DISSIP_5/0350.dis"}) {
            writeFile("elsewhere/VERT_5/" + std::string(f), f);
        }
        // The profiles are read when the vertical joins the site: they must be profiles.
        writeFile("elsewhere/VERT_5/GAMMA_5.dat", "2\r\n1.0:18.5\r\n");
        writeFile("elsewhere/VERT_5/U_5.dat", "0\r\n");
        return src;
    }

    // Compares the last box with a message entry whose "XXX" stands for inserted text. The entry
    // is cut there and each piece is looked up in the box: "a XXX b" needs "a " and " b". Their
    // order is not checked. An empty entry gives false, since its empty piece would be found in
    // any box.
    bool lastMessageIs(int16_t entry) const {
        if (prompter.shown.empty()) return false;
        const std::string text = Strings::getString(entry);
        const std::string& shown = prompter.shown.back().text;
        for (size_t from = 0;;) {  // every part of the entry around its "XXX" is in the box
            const size_t to = text.find("XXX", from);
            if (shown.find(text.substr(from, to - from)) == std::string::npos) return false;
            if (to == std::string::npos) return !text.empty();
            from = to + 3;
        }
    }
};

TEST_F(Transfers, ExportWritesTheExchangeFolderAndLeavesTheStoreAlone) {
    const cls_SITE site = openQuarry();
    fs::create_directories(tempDir / "usb");
    // Captured before the export to show that reading a site out changes nothing in the store.
    const auto store = tree(root);
    const auto rootBefore = Global::gSitesFolder;
    ASSERT_TRUE(SiteTransfer::exportSite(site, tempDir / "usb"));
    const fs::path out = tempDir / "usb" / "ZELK Data 1";
    EXPECT_EQ(readFile(out / "ZELK Data 1.dat"), "Quarry\r\nVERT_1\r\nVERT_3\r\n");
    EXPECT_EQ(tree(out / "VERT_1"), tree(root / "SITE_1" / "VERT_1"));
    EXPECT_EQ(tree(out / "VERT_3"), tree(root / "SITE_1" / "VERT_3"));
    EXPECT_EQ(tree(root), store);
    // The export must not leave the global sites folder pointing at the target.
    EXPECT_EQ(Global::gSitesFolder, rootBefore);
    EXPECT_EQ(site.Folder, "SITE_1");
    EXPECT_TRUE(prompter.shown.empty());

    // The same target with a trailing separator. Number 1 is taken, so the second export becomes
    // "ZELK Data 2" and does not overwrite the first.
    ASSERT_TRUE(SiteTransfer::exportSite(site, tempDir / "usb" / ""));
    EXPECT_TRUE(fs::is_directory(tempDir / "usb" / "ZELK Data 2"));
    // With folder 1 deleted the gap is used again, so the target ends with two folders and not
    // with a third.
    fs::remove_all(out);
    ASSERT_TRUE(SiteTransfer::exportSite(site, tempDir / "usb"));
    EXPECT_TRUE(fs::is_directory(out));
    EXPECT_EQ(std::distance(fs::directory_iterator(tempDir / "usb"), {}), 2);
}

TEST_F(Transfers, ExportOfASiteWithoutVerticals) {
    makeSite("SITE_2", "Empty");
    cls_SITE site;
    ASSERT_TRUE(site.sOpen("SITE_2"));
    fs::create_directories(tempDir / "usb");
    ASSERT_TRUE(SiteTransfer::exportSite(site, tempDir / "usb"));
    // The whole target is compared, so the folder and its one file, the name line alone, are all
    // that may be there.
    EXPECT_EQ(tree(tempDir / "usb"),
              (std::map<std::string, std::string>{{"ZELK Data 1", "<dir>"},
                                                  {"ZELK Data 1/ZELK Data 1.dat", "Empty\r\n"}}));
}

TEST_F(Transfers, AFailedExportSaysWhyAndLeavesNothingBehind) {
    cls_SITE site = openQuarry();
    fs::create_directories(tempDir / "usb");
    fs::create_symlink(tempDir / "usb", root / "SITE_1" / "VERT_3" / "link");  // a copy refuses links
    // Covers the store and the target together, so a partly copied VERT_1 left on the target would
    // show.
    const auto before = tree(tempDir);
    EXPECT_FALSE(SiteTransfer::exportSite(site, tempDir / "usb"));
    EXPECT_TRUE(lastMessageIs(1518));
    EXPECT_EQ(tree(tempDir), before);
    // Even after a failure the target may not stay in the list of allowed roots.
    EXPECT_EQ(std::count(FS::gAllowedRoots.begin(), FS::gAllowedRoots.end(), tempDir / "usb"), 0);

    fs::remove(root / "SITE_1" / "VERT_3" / "link");
    // The site object still holds this vertical although its folder is gone. The message has to
    // name it by its test name "C", not by its folder.
    fs::remove_all(root / "SITE_1" / "VERT_3");
    prompter.shown.clear();
    const auto again = tree(tempDir);
    EXPECT_FALSE(SiteTransfer::exportSite(site, tempDir / "usb"));
    EXPECT_TRUE(lastMessageIs(1518));
    EXPECT_TRUE(prompter.anyContains("\"C\""));
    EXPECT_EQ(tree(tempDir), again);
}

TEST_F(Transfers, ExportIntoTheStoreOrNowhereIsRefused) {
    const cls_SITE site = openQuarry();
    const auto before = tree(tempDir);
    // A target inside the store, or the sites root itself, is refused with a message; a target
    // that does not exist is refused silently.
    EXPECT_FALSE(SiteTransfer::exportSite(site, root / "SITE_1"));
    EXPECT_TRUE(lastMessageIs(1518));
    EXPECT_FALSE(SiteTransfer::exportSite(site, root));
    // Emptied so that the check below looks at the last call only.
    prompter.shown.clear();
    EXPECT_FALSE(SiteTransfer::exportSite(site, tempDir / "missing"));
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(tree(tempDir), before);
}

TEST_F(Transfers, SiteImportBecomesTheNextSiteWithoutTouchingTheTempFolder) {
    makeSite("SITE_1", "One");
    makeSite("SITE_2", "Two");
    // A file of another owner in the Temp folder, which must survive the import.
    writeFile("Temp/someone-elses.tmp", "keep me");
    const fs::path in = exchangeFolder("ZELK Data 2", "VERT_1\r\n");
    // SITE_1 and SITE_2 exist, so the site becomes SITE_3; the 2 in the exchange folder's name
    // plays no part. Its site file is renamed to match the new folder.
    ASSERT_TRUE(SiteTransfer::importSite(in));
    EXPECT_EQ(readFile(root / "SITE_3" / "SITE_3.dat"), "Imported\r\nVERT_1\r\n");
    EXPECT_EQ(tree(root / "SITE_3" / "VERT_1"), tree(in / "VERT_1"));
    EXPECT_FALSE(fs::exists(root / "SITE_3" / "ZELK Data 2.dat"));
    EXPECT_EQ(readFile(tempDir / "Temp" / "someone-elses.tmp"), "keep me");
    // Three site folders and nothing else: a working folder left in the root would make it four.
    EXPECT_EQ(std::distance(fs::directory_iterator(root), {}), 3);  // no temporary folder left
    cls_SITE site;
    ASSERT_TRUE(site.sOpen("SITE_3"));
    EXPECT_EQ(site.siteName, "Imported");
    EXPECT_EQ(site.VERTICALS.item(1)->vTestname, "A");
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(Transfers, SiteImportChecksTheFolderName) {
    struct Case {
        const char* name;
        bool accepted;
    };
    // Neither the case of the letters nor a number at the end is demanded, so the first two pass,
    // while "Backup" does not.
    for (const Case c : {Case{"zelk data 7", true}, Case{"ZELK Database", true}, Case{"Backup", false}}) {
        prompter.shown.clear();
        const fs::path in = exchangeFolder(c.name, "");
        const auto before = tree(root);
        // The added empty part ends the path with a separator, which leaves its last component
        // empty. The import must still find the folder's name.
        EXPECT_EQ(SiteTransfer::importSite(in / ""), c.accepted) << c.name;
        if (!c.accepted) {
            EXPECT_EQ(tree(root), before);
            ASSERT_EQ(prompter.shown.size(), 1u);
            EXPECT_EQ(prompter.shown[0].text, Strings::getStringRange("1513-1514", 2));
        }
    }
    // The name is accepted here but the folder is empty, so the message is a different one from
    // that for a wrong name.
    fs::create_directories(tempDir / "in" / "ZELK Data 9");
    prompter.shown.clear();
    EXPECT_FALSE(SiteTransfer::importSite(tempDir / "in" / "ZELK Data 9"));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, Strings::getString(1513) + "\r\n\r\n" + Strings::getString(1515));
    prompter.shown.clear();
    EXPECT_FALSE(SiteTransfer::importSite(tempDir / "in" / "nothing here"));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(Transfers, SiteImportListingForeignFoldersIsRefusedBeforeAnyCopy) {
    makeSite("SITE_1", "One");
    fs::create_directories(tempDir / "victim");
    writeFile("victim/data.dat", "precious");
    // One foreign line is enough to refuse the whole site, even beside a valid VERT_1. The bare
    // prefix and a site name are no vertical folders either.
    for (const char* listed :
         {"VERT_1\r\n..\\..\\victim\r\n", "../../victim\r\n", "VERT_\r\n", "SITE_1\r\n"}) {
        prompter.shown.clear();
        // The exchange folder of the previous round has to go first, as a rename onto a folder
        // that is not empty fails.
        fs::remove_all(tempDir / "in");
        const fs::path in = exchangeFolder("ZELK Data 3", listed);
        // Takes in the victim folder and the source as well as the store.
        const auto before = tree(tempDir);
        EXPECT_FALSE(SiteTransfer::importSite(in)) << listed;
        EXPECT_TRUE(lastMessageIs(1516)) << listed;
        EXPECT_EQ(tree(tempDir), before) << listed;
    }
}

TEST_F(Transfers, ASiteFileListingManyForeignNamesGivesABoxThatFitsTheScreen) {
    std::string listed;
    for (int i = 0; i < 200; ++i) listed += "bad " + std::to_string(i) + "\r\n";
    EXPECT_FALSE(SiteTransfer::importSite(exchangeFolder("ZELK Data 3", listed)));
    EXPECT_TRUE(lastMessageIs(1516));
    EXPECT_LT(FS::splitLines(prompter.shown.back().text).size(), 20u);
    // The box text stays short while the details list all 200 names, as when a site is opened.
    EXPECT_EQ(FS::splitLines(prompter.shown.back().details).size(), 200u);
}

TEST_F(Transfers, AFailedSiteImportLeavesTheStoreAsItWas) {
    makeSite("SITE_1", "One");
    const fs::path in = exchangeFolder("ZELK Data 4", "VERT_1\r\n");
    // The link's target does not exist, and it need not: the copy refuses the link itself. The
    // site's folder has been started by then or not; either way the root must be as before.
    fs::create_symlink(tempDir / "victim", in / "VERT_1" / "link");
    const auto before = tree(root);
    EXPECT_FALSE(SiteTransfer::importSite(in));
    EXPECT_TRUE(lastMessageIs(1519));
    EXPECT_EQ(tree(root), before);
}

TEST_F(Transfers, VerticalImportRenumbersEveryNumberedItem) {
    cls_SITE site;
    makeSite("SITE_1", "Quarry", "VERT_1\r\nVERT_2\r\nVERT_3\r\n");
    // The three numbers in use make 4 the next free one, which differs from the 5 of the source.
    for (const char* v : {"VERT_1", "VERT_2", "VERT_3"}) makeVertical("SITE_1", v, v);
    ASSERT_TRUE(site.sOpen("SITE_1"));
    const fs::path src = vertFive();
    ASSERT_TRUE(SiteTransfer::importVertical(site, src));
    const fs::path d = root / "SITE_1" / "VERT_4";
    std::map<std::string, std::string> expected;
    // Builds the expected tree from the source. Only the 5 in the leading item name changes, so
    // "DISSIP_5/0350.dis" becomes "DISSIP_4/0350.dis" with its file name kept. Once renamed, a
    // path no longer begins with any later prefix, so it is changed just once.
    for (const auto& [rel, content] : tree(src)) {
        std::string renamed = rel;
        for (const char* from : {"VERT_5.dat", "DMT_5", "VS_5", "VS_PISISM_5", "VP_5", "VP_PISISM_5",
                                 "DISSIP_5", "GAMMA_5", "U_5", "Inclination_5", "Calibration_5", "Notes_5"}) {
            std::string f(from), t(from);
            t.replace(t.find('5'), 1, "4");
            if (renamed.rfind(f, 0) == 0) renamed = t + renamed.substr(f.size());
        }
        expected[renamed] = content;
    }
    // The contents must be equal too, so the import renames the items without rewriting them.
    EXPECT_EQ(tree(d), expected);
    EXPECT_TRUE(fs::exists(d / "VS_4" / "12.zlk"));
    EXPECT_EQ(readFile(root / "SITE_1" / "SITE_1.dat"), "Quarry\r\nVERT_1\r\nVERT_2\r\nVERT_3\r\nVERT_4\r\n");
    ASSERT_EQ(site.VERTICALS.Count(), 4);
    EXPECT_EQ(site.VERTICALS.item(4)->vTestname, "Five");
    EXPECT_TRUE(site.VERTICALS.item(4)->isDMTActive);
    EXPECT_TRUE(site.VERTICALS.item(4)->isVsActive);
    EXPECT_TRUE(prompter.shown.empty());
    // Four vertical folders and the site file make five entries.
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "SITE_1"), {}), 5);  // no temporary folder left

    // The next free number is now 5, the source's own, so the copy must match the source without
    // any renaming.
    ASSERT_TRUE(SiteTransfer::importVertical(site, src));
    EXPECT_EQ(tree(root / "SITE_1" / "VERT_5"), tree(src));
    EXPECT_EQ(site.VERTICALS.Count(), 5);
}

TEST_F(Transfers, VerticalImportNeedsAVerticalFolderWithItsFile) {
    makeSite("SITE_1", "Quarry");
    cls_SITE site;
    ASSERT_TRUE(site.sOpen("SITE_1"));
    writeFile("elsewhere/Sounding/Sounding.dat", "x");
    writeFile("elsewhere/VERT_6/DMT_6.dat", "x");
    writeFile("elsewhere/VERT_x/VERT_x.dat", "x");
    const auto before = tree(root);
    // In turn: a name that is no vertical's, a vertical folder without VERT_6.dat, a name without
    // a number, and a folder that does not exist. All four give the same message.
    for (const char* folder : {"Sounding", "VERT_6", "VERT_x", "VERT_7"}) {
        prompter.shown.clear();
        EXPECT_FALSE(SiteTransfer::importVertical(site, tempDir / "elsewhere" / folder)) << folder;
        EXPECT_TRUE(lastMessageIs(1517)) << folder;
    }
    EXPECT_EQ(tree(root), before);
    EXPECT_EQ(site.VERTICALS.Count(), 0);
}

TEST_F(Transfers, AFailedVerticalImportAddsNothing) {
    makeSite("SITE_1", "Quarry", "VERT_1\r\n");
    makeVertical("SITE_1", "VERT_1", "A");
    cls_SITE site;
    ASSERT_TRUE(site.sOpen("SITE_1"));
    const fs::path src = vertFive();
    // The next free number is 2, so DMT_5.dat has to become DMT_2.dat, a name this file already
    // holds. The import fails at the renaming, and neither the store nor the site's list may show
    // a trace of it.
    writeFile("elsewhere/VERT_5/DMT_2.dat", "a stray file in the way of the new number");
    const auto before = tree(root);
    EXPECT_FALSE(SiteTransfer::importVertical(site, src));
    EXPECT_TRUE(lastMessageIs(1520));
    EXPECT_EQ(tree(root), before);
    EXPECT_EQ(site.VERTICALS.Count(), 1);
}
}  // namespace
