/*
 * Checks how sites are opened, saved, reordered, listed and erased, using real folders below the
 * temporary sites root. Most tests write a store with makeSite and makeVertical, load it through
 * sOpen or FS::getSites, and compare the objects in memory as well as the bytes on disk. The
 * messages land in prompter.shown, so the number of entries tells whether a problem was reported,
 * and whether several were gathered into one box. Refusals are proved by equal tree captures
 * before and after the call.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "base/TextFile.h"
#include "site/CurrentVertical.h"
#include "site/SiteList.h"
#include "site/SiteTestSupport.h"
#include "site/cls_SITE.h"

namespace fs = std::filesystem;

namespace {
class Sites : public SiteTest {
protected:
    // A site SITE_1 "Quarry" with verticals A, B, C in folders VERT_1 to VERT_3.
    std::shared_ptr<cls_SITE> threeVerticals() {
        makeSite("SITE_1", "Quarry", "VERT_1\r\nVERT_2\r\nVERT_3\r\n");
        makeVertical("SITE_1", "VERT_1", "A");
        makeVertical("SITE_1", "VERT_2", "B");
        makeVertical("SITE_1", "VERT_3", "C");
        auto site = std::make_shared<cls_SITE>();
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed open is
        // only recorded here and the test goes on.
        EXPECT_TRUE(site->sOpen("SITE_1"));
        return site;
    }

    // Joins the test names in list order, so one comparison such as "BCA" checks the members and
    // their positions together.
    static std::string names(const cls_SITE& site) {
        std::string out;
        for (const auto& v : site.VERTICALS) out += v->vTestname;
        return out;
    }
};

TEST_F(Sites, OpenFollowsTheSiteFileOrder) {
    // The list runs against the numbering, so position 1 must be VERT_2 with the name "second". A
    // loader that sorted the folders would fail here.
    makeSite("SITE_1", "Quarry", "VERT_2\r\nVERT_1\r\n");
    makeVertical("SITE_1", "VERT_1", "first");
    makeVertical("SITE_1", "VERT_2", "second");
    cls_SITE site;
    ASSERT_TRUE(site.sOpen("SITE_1"));
    EXPECT_EQ(site.siteName, "Quarry");
    ASSERT_EQ(site.VERTICALS.Count(), 2);
    EXPECT_EQ(site.VERTICALS.item(1)->vTestname, "second");
    EXPECT_EQ(site.VERTICALS.item(1)->Folder, "VERT_2");
    EXPECT_FALSE(site.Active);
    // Positions count from 1. With two verticals, position 3 is past the end and yields a null
    // pointer.
    EXPECT_EQ(site.VERTICALS.item(3), nullptr);
}

TEST_F(Sites, AListedFolderWithoutItsFileStillJoinsAndIsReported) {
    // VERT_7 has no folder on disk, yet it keeps its place in the list: the count is 2, and one
    // message tells of it.
    makeSite("SITE_1", "Quarry", "VERT_1\r\nVERT_7\r\n");
    makeVertical("SITE_1", "VERT_1", "A");
    cls_SITE site;
    ASSERT_TRUE(site.sOpen("SITE_1"));
    EXPECT_EQ(site.VERTICALS.Count(), 2);
    EXPECT_EQ(prompter.shown.size(), 1u);
}

TEST_F(Sites, HostileNamesInTheSiteFileAreSkippedAndReported) {
    fs::create_directories(tempDir / "X");
    writeFile("X/keep.dat", "precious");
    // The same path out of the site is listed with both kinds of separator. Both lines are
    // refused, but they share one box, and sOpen still succeeds with VERT_1.
    makeSite("SITE_1", "Quarry", "VERT_1\r\n..\\..\\X\r\n../../X\r\n");
    makeVertical("SITE_1", "VERT_1", "A");
    cls_SITE site;
    ASSERT_TRUE(site.sOpen("SITE_1"));
    ASSERT_EQ(site.VERTICALS.Count(), 1);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_TRUE(prompter.anyContains("../../X"));
    // Removing the vertical that did join must not reach the X folder either, so its file is read
    // again afterwards.
    ASSERT_TRUE(site.VERTICALS.Remove(1, "SITE_1"));
    EXPECT_EQ(readFile(tempDir / "X" / "keep.dat"), "precious");
}

TEST_F(Sites, AVerticalFolderThatIsALinkOutOfTheSiteIsRefusedAndNothingOutsideChanges) {
    makeSite("SITE_1", "Quarry", "VERT_1\r\nVERT_2\r\nVERT_3\r\n");
    makeVertical("SITE_1", "VERT_1", "A");
    // Another store's vertical, reached through links named as this site's.
    makeSite("SITE_9", "Elsewhere", "VERT_1\r\n");
    makeVertical("SITE_9", "VERT_1", "outside");
    const auto before = tree(root / "SITE_9");
    // Both names would pass a check of the text alone; only looking at what is on disk shows that
    // they are links. One leads to another site's vertical, the other to the whole temporary
    // folder.
    fs::create_directory_symlink(root / "SITE_9" / "VERT_1", root / "SITE_1" / "VERT_2");
    fs::create_directory_symlink(tempDir, root / "SITE_1" / "VERT_3");
    cls_SITE site;
    ASSERT_TRUE(site.sOpen("SITE_1"));
    ASSERT_EQ(site.VERTICALS.Count(), 1);
    EXPECT_EQ(site.VERTICALS.item(1)->vTestname, "A");
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_TRUE(prompter.anyContains("VERT_2"));
    EXPECT_TRUE(prompter.anyContains("VERT_3"));
    ASSERT_TRUE(site.saveInfo());
    // Had the linked VERT_2 joined the list, this save would go through the link into SITE_9, and
    // the comparison below would show it.
    for (const auto& v : site.VERTICALS) ASSERT_TRUE(v->saveInfo());
    EXPECT_EQ(tree(root / "SITE_9"), before);
}

TEST_F(Sites, TwoHundredBadNamesGiveOneBoxThatFitsTheScreen) {
    std::string list;
    // Of the 200 refused names the box text holds only a few and then a remainder, 200 - 10 = 190,
    // while the details keep one line for each name.
    for (int i = 1; i <= 200; ++i) list += "bad name " + std::to_string(i) + "\r\n";
    makeSite("SITE_1", "Quarry", list);
    cls_SITE site;
    ASSERT_TRUE(site.sOpen("SITE_1"));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_LT(FS::splitLines(prompter.shown[0].text).size(), 20u);
    EXPECT_EQ(FS::splitLines(prompter.shown[0].details).size(), 200u);
    EXPECT_TRUE(prompter.anyContains("190"));  // "... and 190 more"
}

TEST_F(Sites, SaveWritesNameAndFolderLines) {
    auto site = threeVerticals();
    site->siteName = "Renamed";
    ASSERT_TRUE(site->saveInfo());
    EXPECT_EQ(readFile(root / "SITE_1" / "SITE_1.dat"), "Renamed\r\nVERT_1\r\nVERT_2\r\nVERT_3\r\n");
    // A site filled in by hand, without sOpen, can be saved once its folder exists. With no
    // verticals the file is the name line alone.
    cls_SITE empty;
    empty.Folder = "SITE_2";
    empty.siteName = "Empty";
    fs::create_directory(root / "SITE_2");
    ASSERT_TRUE(empty.saveInfo());
    EXPECT_EQ(readFile(root / "SITE_2" / "SITE_2.dat"), "Empty\r\n");
}

TEST_F(Sites, AFailedSaveKeepsThePreviousSiteFileWhole) {
    auto site = threeVerticals();
    // This name makes the save fail. The file must then still hold the old name and the full list,
    // so a failed save may not leave it truncated or partly written.
    site->siteName = "\xE4\xB8\xAD";
    EXPECT_FALSE(site->saveInfo());
    EXPECT_EQ(readFile(root / "SITE_1" / "SITE_1.dat"), "Quarry\r\nVERT_1\r\nVERT_2\r\nVERT_3\r\n");
    EXPECT_EQ(prompter.shown.size(), 1u);
}

TEST_F(Sites, SaveRefusesAFolderNameThatIsNoStoreName) {
    cls_SITE site;
    site.Folder = "..";
    site.siteName = "x";
    // The capture covers tempDir and not just root, because ".." leads above the sites root and a
    // stray file would appear there.
    const auto before = tree(tempDir);
    EXPECT_FALSE(site.saveInfo());
    EXPECT_EQ(tree(tempDir), before);
    EXPECT_EQ(prompter.shown.size(), 1u);
}

TEST_F(Sites, RemoveDeletesTheFolderTreeButNotTheSiteFileLine) {
    auto site = threeVerticals();
    // A file two levels down makes sure that the removal is recursive and not just a delete of an
    // empty folder.
    writeFile("SITES/SITE_1/VERT_2/VS_2/1.zlk", "x");
    ASSERT_TRUE(site->VERTICALS.Remove(2, "SITE_1"));
    EXPECT_FALSE(fs::exists(root / "SITE_1" / "VERT_2"));
    EXPECT_EQ(names(*site), "AC");
    // Remove changes the disk folder and the list in memory, while the site file goes on naming
    // VERT_2 until saveInfo is called.
    EXPECT_EQ(readFile(root / "SITE_1" / "SITE_1.dat"), "Quarry\r\nVERT_1\r\nVERT_2\r\nVERT_3\r\n");
    // After B is gone two verticals are left, so this one lands at position 3. It has no folder on
    // disk, and removing it still counts as success, whereas position 5 does not exist and fails.
    auto unsaved = std::make_shared<cls_VERTICAL>();
    unsaved->setFolders("SITE_1", "VERT_9");
    site->VERTICALS.load(unsaved);
    EXPECT_TRUE(site->VERTICALS.Remove(3, "SITE_1"));
    EXPECT_FALSE(site->VERTICALS.Remove(5, "SITE_1"));
}

TEST_F(Sites, RemoveRefusesAPathOutsideTheStore) {
    auto site = threeVerticals();
    // The first call meets a bad vertical folder and the second a bad site name. Each refusal
    // shows its own box and keeps the vertical in the list, so the count stays 3.
    site->VERTICALS.item(1)->Folder = "..";
    const auto before = tree(tempDir);
    EXPECT_FALSE(site->VERTICALS.Remove(1, "SITE_1"));
    EXPECT_FALSE(site->VERTICALS.Remove(2, "..\\.."));
    EXPECT_EQ(tree(tempDir), before);
    EXPECT_EQ(site->VERTICALS.Count(), 3);
    EXPECT_EQ(prompter.shown.size(), 2u);
}

TEST_F(Sites, ReorderAndOverwrite) {
    auto site = threeVerticals();
    // The argument gives the old positions in their new order: 2, 3, 1 turns A, B, C into B, C, A.
    EXPECT_TRUE(site->VERTICALS.reOrder({2, 3, 1}));
    EXPECT_EQ(names(*site), "BCA");
    // An order must name each position exactly once. A short list, a repeated 1 and a 0 are
    // refused without a message, and the present order stays.
    EXPECT_FALSE(site->VERTICALS.reOrder({1, 2}));
    EXPECT_FALSE(site->VERTICALS.reOrder({1, 1, 2}));
    EXPECT_FALSE(site->VERTICALS.reOrder({0, 1, 2}));
    EXPECT_EQ(names(*site), "BCA");
    // The new order reaches the disk only through this save, which writes the folder lines in list
    // order.
    ASSERT_TRUE(site->saveInfo());
    EXPECT_EQ(readFile(root / "SITE_1" / "SITE_1.dat"), "Quarry\r\nVERT_2\r\nVERT_3\r\nVERT_1\r\n");
    auto x = std::make_shared<cls_VERTICAL>();
    x->vTestname = "x";
    // Replaces the entry at position 2 of B, C, A, giving B, x, A. Position 4 is past the end and
    // is refused.
    EXPECT_TRUE(site->VERTICALS.overWriteVertical(2, x));
    EXPECT_EQ(names(*site), "BxA");
    EXPECT_FALSE(site->VERTICALS.overWriteVertical(4, x));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(Sites, ActiveFlagsAndSiteNumber) {
    auto site = threeVerticals();
    site->VERTICALS.item(2)->Active = true;
    // A flagged vertical counts only while the site is active as well; until then the answer is 0,
    // which is no valid position.
    EXPECT_EQ(site->activeVertical(), 0);  // the site itself is not active
    site->Active = true;
    EXPECT_EQ(site->activeVertical(), 2);
    // Clears the flags of the verticals, so the result falls back to 0 although the site stays
    // active.
    site->setVerticalsInactive();
    EXPECT_EQ(site->activeVertical(), 0);
    site->Folder = "SITE_007";
    // The digits after the prefix are read as a number, so "007" gives 7, and a name without
    // digits gives 0.
    EXPECT_EQ(site->siteNumber(), 7);
    site->Folder = "SITE_";
    EXPECT_EQ(site->siteNumber(), 0);
}

TEST_F(Sites, ListingKeepsTheRealFolderNameAndSkipsABarePrefix) {
    makeSite("SITE_007", "Seven");
    makeSite("SITE_", "Bare");
    makeSite("site_3", "Small");
    makeVertical("SITE_007", "VERT_1", "A");
    fs::create_directory(root / "SITE_9");  // no site file: listed as damaged
    auto sites = FS::getSites();
    // The bare prefix and the lower-case name are passed over, which leaves SITE_007 and SITE_9.
    ASSERT_EQ(sites.size(), 2u);
    // The listing order is not part of what is tested, so the result is sorted before it is
    // indexed.
    std::sort(sites.begin(), sites.end(), [](auto& a, auto& b) { return a->Folder < b->Folder; });
    EXPECT_EQ(sites[0]->Folder, "SITE_007");
    EXPECT_EQ(sites[0]->siteName, "Seven");
    EXPECT_FALSE(sites[0]->Damaged);
    EXPECT_EQ(sites[0]->VERTICALS.Count(), 1);
    // The path must carry the folder name as found on disk. One rebuilt from the number 7 would
    // point to SITE_7.
    EXPECT_EQ(sites[0]->VERTICALS.item(1)->pathFolder, root / "SITE_007" / "VERT_1");
    EXPECT_EQ(sites[1]->Folder, "SITE_9");
    EXPECT_TRUE(sites[1]->Damaged);
}

TEST_F(Sites, ASiteWhoseFileDoesNotReadAsASiteFileIsListedOnceAsDamagedWithoutReports) {
    struct Case {
        const char* folder;
        std::string file;
        bool none;  // no site file at all
    };
    // In turn: no file, an empty file, a blank name line, a file with zero bytes, control
    // characters in the name, and the byte 0x81 in it. The length 14 is passed because the string
    // would otherwise end at its first zero byte.
    const Case cases[] = {{"SITE_1", "", true},
                          {"SITE_2", "", false},
                          {"SITE_3", "   \r\nVERT_1\r\n", false},
                          {"SITE_4", std::string("\xFF\xFEQ\0u\0a\0y\0\r\0\n\0", 14), false},
                          {"SITE_5", std::string("Qu\x01\x02rry\r\n"), false},
                          {"SITE_6", std::string("Qu\x81rry\r\n"), false}};
    for (const Case& c : cases) {
        fs::create_directories(root / c.folder);
        if (!c.none)
            std::ofstream(root / c.folder / (std::string(c.folder) + ".dat"), std::ios::binary) << c.file;
        makeVertical(c.folder, "VERT_1", "damaged");
        fs::remove(root / c.folder / "VERT_1" / "VERT_1.dat");  // would be reported if it were opened
    }
    // The counterpart to SITE_6: this name has a byte above 0x7F too but is accepted, so such a
    // byte alone does not make a site damaged.
    makeSite("SITE_7", "Quarry \xB0");
    const auto sites = FS::getSites();
    ASSERT_EQ(sites.size(), 7u);
    for (const auto& site : sites) {
        EXPECT_EQ(site->Damaged, site->Folder != "SITE_7") << site->Folder;
        if (site->Damaged) {
            EXPECT_EQ(site->siteName, "") << site->Folder;
        }
    }
    // With the vertical files deleted, an attempt to open any of those verticals would have left a
    // message here.
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(Sites, EraseTakesTheRealFolderNameAndNothingElse) {
    makeSite("SITE_007", "Seven");
    makeVertical("SITE_007", "VERT_1", "A");
    // Has the same number as SITE_007 but another folder name, so erasing by number could take the
    // wrong site.
    makeSite("SITE_7", "Another seven");
    fs::create_directories(tempDir / "victim");
    ASSERT_TRUE(FS::eraseSite("SITE_007"));
    EXPECT_FALSE(fs::exists(root / "SITE_007"));
    EXPECT_EQ(readFile(root / "SITE_7" / "SITE_7.dat"), "Another seven\r\n");
    const auto before = tree(tempDir);
    // None of these is a prefix followed by digits alone, so each is refused before anything is
    // deleted.
    for (const char* bad : {"SITE_", "..", "SITE_7/..", "..\\victim", ""})
        EXPECT_FALSE(FS::eraseSite(bad)) << bad;
    EXPECT_FALSE(FS::eraseSite("SITE_9"));  // nothing of that name
    EXPECT_EQ(tree(tempDir), before);
}

TEST_F(Sites, EmptyRootListsNothing) { EXPECT_TRUE(FS::getSites().empty()); }

TEST_F(Sites, CurrentVerticalIsLookedUpInTheOpenSite) {
    startup::gCurrentSite = threeVerticals();
    EXPECT_TRUE(Global::setCurrentVertical(2));
    EXPECT_EQ(Global::gCurrentVerticalIndex, 2);
    EXPECT_EQ(Global::gCurrentVertical->vTestname, "B");
    // A failed lookup leaves the former choice in place; index and pointer both stay at vertical
    // 2.
    EXPECT_FALSE(Global::setCurrentVertical(4));
    EXPECT_EQ(Global::gCurrentVerticalIndex, 2);
    EXPECT_EQ(Global::gCurrentVertical->vTestname, "B");
    Global::clearCurrentVertical();
    EXPECT_EQ(Global::gCurrentVerticalIndex, 0);
    EXPECT_EQ(Global::gCurrentVertical, nullptr);
}
}  // namespace
