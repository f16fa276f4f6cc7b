/*
 * Checks the rules for folder names in the store, the search for free numbers, the reading of the
 * site file's list, and StoreGuard, which limits removing, copying and renaming to a given root.
 * The name tests work on strings alone; the others build folders in the temporary store. The name
 * rules matter to the later tests, since a listed name is used only if it passes them.
 */
#include <gtest/gtest.h>

#include "site/SiteFolders.h"
#include "site/SiteTestSupport.h"
#include "site/StoreGuard.h"
#include "site/StoreNames.h"

namespace fs = std::filesystem;

namespace {
class StoreFolders : public SiteTest {};

// Needs no store, so it runs without the fixture. Two rules are compared: the listing test lets
// the bare prefix "SITE_" through, while the path test also wants at least one digit.
TEST(StoreNames, ListingTestAndPathTest) {
    struct Case {
        const char* name;
        bool listed;  // the listing's folder-name test
        const char* digits;
        bool path;  // may a path be built from it
    };
    // The digits are whatever follows a matching prefix, even when the name is refused: "SITE_5x"
    // gives "5x". Without the prefix they come back empty.
    const Case cases[] = {
        {"SITE_1", true, "1", true},
        {"SITE_007", true, "007", true},
        {"SITE_", true, "", false},
        {"site_5", false, "", false},
        {"SITE_A", false, "A", false},
        {"SITE_5x", false, "5x", false},
        {"SITE_5.old", false, "5.old", false},
        {"..\\..\\X", false, "", false},
        {"SITE_1/..", false, "1/..", false},
    };
    for (const auto& c : cases) {
        std::string digits;
        EXPECT_EQ(FS::isSiteFolderName(c.name, digits), c.listed) << c.name;
        EXPECT_EQ(digits, c.digits) << c.name;
        EXPECT_EQ(FS::isSiteFolder(c.name), c.path) << c.name;
    }
    std::string digits;
    EXPECT_TRUE(FS::isVertFolderName("VERT_", digits));
    EXPECT_FALSE(FS::isVertFolder("VERT_"));
    EXPECT_TRUE(FS::isVertFolder("VERT_12"));
    EXPECT_FALSE(FS::isVertFolder("VERT_1\\..\\..\\X"));
    // An empty string holds no character that is not a digit, so it passes. isDigit, in contrast,
    // takes exactly one character.
    EXPECT_TRUE(FS::isAllDigits(""));
    EXPECT_FALSE(FS::isDigit("12"));
}

TEST_F(StoreFolders, FirstFreeNumbersReuseGapsAndSkipFiles) {
    EXPECT_EQ(FS::nextSiteFolder(), "SITE_1");
    fs::create_directory(root / "SITE_1");
    fs::create_directory(root / "SITE_3");
    EXPECT_EQ(FS::nextSiteFolder(), "SITE_2");
    // A plain file blocks a number as well: 1 and 3 are folders and 2 is now a file, so the next
    // free name is SITE_4.
    writeFile("SITES/SITE_2", "not a folder");
    EXPECT_EQ(FS::nextSiteFolder(), "SITE_4");
    fs::create_directory(root / "SITE_1" / "VERT_1");
    EXPECT_EQ(FS::nextVertFolder("SITE_1"), "VERT_2");
    // A site name that is refused gives an empty string instead of a folder name, so callers must
    // check for it.
    EXPECT_EQ(FS::nextVertFolder("..\\SITE_1"), "");
}

TEST_F(StoreFolders, SiteNameAndItsErrorTexts) {
    makeSite("SITE_007", "Quarry north");
    EXPECT_EQ(FS::get_siteName("SITE_007"), "Quarry north");
    EXPECT_EQ(FS::get_siteName("SITE_"), "(ERROR) invalid sitename");
    // Failures come back as text in place of the name, without a box.
    EXPECT_EQ(FS::get_siteName("SITE_9"), "(ERROR) 'SITE_9' not found");
    fs::create_directory(root / "SITE_8");
    EXPECT_EQ(FS::get_siteName("SITE_8"), "(ERROR) 'SITE_8.dat not found");
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(StoreFolders, VerticalOrderFromTheSiteFile) {
    // The blank line ends the list, so VERT_3 behind it is not read.
    makeSite("SITE_1", "S", "VERT_2\r\nVERT_1\r\n  \r\nVERT_3\r\n");
    EXPECT_EQ(FS::getVerticalFolders("SITE_1"), (std::vector<std::string>{"VERT_2", "VERT_1"}));
}

TEST_F(StoreFolders, NameLineAloneTakesTheVerticalFoldersOnDisk) {
    // Without listed lines the folders on disk are taken instead. Only VERT_4 qualifies: the
    // others lack a number, have a letter in its place, or are a file.
    makeSite("SITE_1", "S");
    fs::create_directories(root / "SITE_1" / "VERT_4");
    fs::create_directories(root / "SITE_1" / "VERT_x");
    fs::create_directories(root / "SITE_1" / "VERT_");
    writeFile("SITES/SITE_1/VERT_5", "a file");
    EXPECT_EQ(FS::getVerticalFolders("SITE_1"), (std::vector<std::string>{"VERT_4"}));
}

TEST_F(StoreFolders, ListedNamesThatAreNoVerticalFoldersAreNeverUsed) {
    makeSite("SITE_1", "S", "VERT_1\r\n..\\..\\X\r\n../../X\r\nVERT_2/..\r\nVERT_\r\n");
    std::vector<std::string> refused;
    // Refused lines do not make the call fail. They are handed back in file order through the
    // optional second argument.
    EXPECT_EQ(FS::getVerticalFolders("SITE_1", &refused), (std::vector<std::string>{"VERT_1"}));
    EXPECT_EQ(refused, (std::vector<std::string>{"..\\..\\X", "../../X", "VERT_2/..", "VERT_"}));
}

TEST_F(StoreFolders, MissingOrEmptySiteFileIsAFailure) {
    fs::create_directory(root / "SITE_1");
    // No value means that the list could not be read, which differs from an empty list. A file of
    // zero bytes lacks even the name line and counts as unreadable.
    EXPECT_FALSE(FS::getVerticalFolders("SITE_1").has_value());
    writeFile("SITES/SITE_1/SITE_1.dat", "");
    EXPECT_FALSE(FS::getVerticalFolders("SITE_1").has_value());
}

TEST_F(StoreFolders, GuardRefusesEverythingOutsideItsRoot) {
    const fs::path outside = tempDir / "outside";
    fs::create_directories(outside / "keep");
    writeFile("outside/keep/data.dat", "precious");
    fs::create_directories(root / "SITE_1");
    fs::create_symlink(outside, root / "SITE_1" / "VERT_9");
    const auto before = tree(tempDir);
    // This path begins with the root but climbs out through "..". The next one leaves through the
    // link VERT_9, and the third is the root itself, which may not be removed either.
    EXPECT_FALSE(StoreGuard::removeTree(root, root / "SITE_1" / ".." / ".." / "outside"));
    EXPECT_FALSE(StoreGuard::removeTree(root, root / "SITE_1" / "VERT_9" / "keep"));
    EXPECT_FALSE(StoreGuard::removeTree(root, root));
    EXPECT_FALSE(StoreGuard::copyTree(root / "SITE_1", root, outside / "copy"));
    EXPECT_FALSE(StoreGuard::renameWithin(root, root / "SITE_1", outside / "moved"));
    EXPECT_EQ(prompter.shown.size(), 5u);
    EXPECT_EQ(tree(tempDir), before);
    EXPECT_TRUE(StoreGuard::liesUnder(root, root / "SITE_1"));
    // Appending an empty part gives the root a trailing separator, which must not change the
    // answer.
    EXPECT_TRUE(StoreGuard::liesUnder(root / "", root / "SITE_1" / "VERT_1"));
}

TEST_F(StoreFolders, CopyRefusesLinksAndLeavesNothingHalfMade) {
    writeFile("src/a.dat", "a");
    writeFile("src/sub/b.dat", "b");
    // The link sits in a subfolder, so parts of the tree may already be copied when it is met. The
    // destination must be gone again after the failure.
    fs::create_symlink(tempDir / "src" / "a.dat", tempDir / "src" / "sub" / "link");
    EXPECT_FALSE(StoreGuard::copyTree(tempDir / "src", root, root / "copy"));
    EXPECT_TRUE(prompter.anyContains("neither a file nor a folder"));
    EXPECT_FALSE(fs::exists(root / "copy"));
    fs::remove(tempDir / "src" / "sub" / "link");
    ASSERT_TRUE(StoreGuard::copyTree(tempDir / "src", root, root / "copy"));
    EXPECT_EQ(tree(root / "copy"), tree(tempDir / "src"));
}
}  // namespace
