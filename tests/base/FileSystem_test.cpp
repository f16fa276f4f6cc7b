/*
 * Runs the file helpers on real folders under a temporary directory and checks both their results
 * and what is left on disk. The program may change only its SITES and Temp folders and roots added
 * on purpose; most refusals are therefore checked three ways, by the false result, by the critical
 * message and by the user's file outside still holding its text. Links and ".." get cases of their
 * own, because a path can look as if it lay inside while leading out. Name checks, the sort by
 * depth and the decimal separator need no folders and run as plain tests.
 */
#include "base/FileSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "base/Global.h"
#include "base/TextFile.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {
// A program folder in the test's temporary folder, with its store and
// temporary folders as the only places the program may change, and an
// "outside" folder beside it holding data of the user.
class FileHelpers : public ZelkTest {
protected:
    // The order matters: the base class provides tempDir, and setAppPath fixes where gSitesFolder
    // and gTempFolder lie, so the folders can be created only after both. The tests rely on these
    // being program/SITES and program/Temp.
    void SetUp() override {
        ZelkTest::SetUp();
        Global::setAppPath(tempDir / "program");
        fs::create_directories(Global::gSitesFolder);
        fs::create_directories(Global::gTempFolder);
        outside = tempDir / "outside";
        writeFile("outside/keep.dat", "user data");
    }

    // Looks through all messages since the last clear and counts only critical ones, so a notice
    // or a question with the same words does not pass for an error.
    bool errorShown(const std::string& part) const {
        for (const auto& r : prompter.shown) {
            if (r.style == Prompt::Critical && r.text.find(part) != std::string::npos) return true;
        }
        return false;
    }

    // Lies beside the program folder, not in it. Its keep.dat is the witness that nothing was
    // changed out there.
    fs::path outside;
};

TEST_F(FileHelpers, ExistenceTests) {
    const fs::path file = writeFile("program/SITES/a.dat", "x");
    EXPECT_TRUE(FS::fileExists(file));
    EXPECT_FALSE(FS::fileExists(Global::gSitesFolder));
    EXPECT_FALSE(FS::fileExists(tempDir / "missing.dat"));
    EXPECT_TRUE(FS::folderExists(Global::gSitesFolder));
    // A trailing separator is accepted for a folder, and an empty path is no folder rather than
    // the current one.
    EXPECT_TRUE(FS::folderExists(Global::gSitesFolder.string() + "/"));
    EXPECT_FALSE(FS::folderExists(file));
    EXPECT_FALSE(FS::folderExists(""));
    EXPECT_TRUE(FS::isDirectory(Global::gTempFolder));
    EXPECT_FALSE(FS::isDirectory(tempDir / "missing"));
    // Positions count from 1, so that 0 can mean that there is none: in C:\A\B.dat the second
    // backslash is the fifth character. A forward slash counts as well, giving 3 for /a/b.
    EXPECT_EQ(FS::lastBackslashPos("C:\\A\\B.dat"), 5);
    EXPECT_EQ(FS::lastBackslashPos("B.dat"), 0);
    EXPECT_EQ(FS::lastBackslashPos("/a/b"), 3);
}

TEST_F(FileHelpers, EnsureFolderMakesOnlyTheLastLevel) {
    EXPECT_TRUE(FS::ensureFolder(Global::gSitesFolder / "SITE_1"));
    EXPECT_TRUE(FS::folderExists(Global::gSitesFolder / "SITE_1"));
    EXPECT_TRUE(FS::ensureFolder(Global::gSitesFolder / "SITE_1"));
    // SITE_2 does not exist, so its sub-folder is refused, and the missing parent must not be left
    // behind as a half-made site.
    EXPECT_FALSE(FS::ensureFolder(Global::gSitesFolder / "SITE_2" / "VERT_1"));
    EXPECT_FALSE(fs::exists(Global::gSitesFolder / "SITE_2"));
}

TEST_F(FileHelpers, DeleteFolderRemovesTheWholeTreeReadOnlyFilesToo) {
    const fs::path site = Global::gSitesFolder / "SITE_1";
    writeFile("program/SITES/SITE_1/VERT_1/DMT_1.dat", "x");
    const fs::path readOnly = writeFile("program/SITES/SITE_1/locked.dat", "x");
    fs::permissions(readOnly, fs::perms::owner_read);
    // The trailing slash is part of the case: the last component of such a path is empty for
    // std::filesystem, yet the folder before it must go.
    EXPECT_TRUE(FS::deleteFolder(site.string() + "/"));
    EXPECT_FALSE(fs::exists(site));
    EXPECT_FALSE(FS::deleteFolder(site));  // gone already: false, nothing reported
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(FileHelpers, RefusesToDeleteOrCopyOutsideTheProgramsFolders) {
    // Begins with the path of the store and then climbs two levels, from SITES and program back to
    // tempDir. A comparison of the text alone would let it through, so the path has to be resolved
    // before it is checked.
    const fs::path sneaky = Global::gSitesFolder / ".." / ".." / "outside";
    // The program folder itself is refused too: it contains the data folders but is not one of
    // them.
    for (const fs::path& target : {outside, sneaky, Global::gAppPath}) {
        // Emptied for each target, so that every refusal has to bring its own message.
        prompter.shown.clear();
        EXPECT_FALSE(FS::deleteFolder(target)) << target;
        EXPECT_TRUE(errorShown("outside its own data folders")) << target;
    }
    EXPECT_FALSE(FS::emptyFolder(outside));
    EXPECT_FALSE(FS::shellCopy(Global::gSitesFolder, outside / "copy"));
    EXPECT_FALSE(FS::copyDisFiles(Global::gTempFolder, outside));
    // Here the target is allowed and the source is not. A move removes its source, so both ends
    // have to lie inside.
    EXPECT_FALSE(FS::shellMove(outside / "keep.dat", Global::gTempFolder / "keep.dat"));
    EXPECT_FALSE(FS::shellRenameInFolder(outside / "keep.dat", "other.dat"));
    EXPECT_EQ(readFile(outside / "keep.dat"), "user data");
    EXPECT_FALSE(fs::exists(outside / "copy"));
    for (const auto& r : prompter.shown) EXPECT_EQ(r.style, Prompt::Critical) << r.text;
}

TEST_F(FileHelpers, ALinkOutOfTheStoreIsFollowedBeforeTheCheck) {
    fs::create_directory_symlink(outside, Global::gSitesFolder / "link");
    EXPECT_FALSE(FS::emptyFolder(Global::gSitesFolder / "link"));
    EXPECT_FALSE(FS::shellCopy(Global::gTempFolder, Global::gSitesFolder / "link" / "x"));
    EXPECT_EQ(readFile(outside / "keep.dat"), "user data");
}

TEST_F(FileHelpers, AddedRootAllowsAnExportTarget) {
    writeFile("program/SITES/SITE_1/SITE_1.dat", "site");
    // Without this line the same copy is refused, as the test above shows. The root covers what
    // lies below it, including the folder "ZELK Data 1", which does not exist yet and is made by
    // the copy.
    FS::addAllowedRoot(outside);
    EXPECT_TRUE(FS::shellCopy(Global::gSitesFolder / "SITE_1", outside / "ZELK Data 1" / "SITE_1"));
    EXPECT_EQ(readFile(outside / "ZELK Data 1" / "SITE_1" / "SITE_1.dat"), "site");
}

TEST_F(FileHelpers, EmptyFolderDeletesFilesAndKeepsSubFolders) {
    writeFile("program/Temp/a.zlk", "1");
    writeFile("program/Temp/b.zlk", "2");
    writeFile("program/Temp/sub/c.zlk", "3");
    EXPECT_TRUE(FS::emptyFolder(Global::gTempFolder));
    EXPECT_FALSE(fs::exists(Global::gTempFolder / "a.zlk"));
    EXPECT_TRUE(fs::exists(Global::gTempFolder / "sub" / "c.zlk"));
    EXPECT_TRUE(FS::emptyFolder(Global::gTempFolder));  // only a sub-folder: nothing changes
    EXPECT_TRUE(fs::exists(Global::gTempFolder / "sub" / "c.zlk"));
}

TEST_F(FileHelpers, CopiesDissipationFilesReplacingSameNames) {
    writeFile("import/1.dis", "new 1");
    // The ending counts in either case, and the file keeps its own spelling in the target.
    writeFile("import/2.DIS", "new 2");
    writeFile("import/notes.txt", "no");
    writeFile("program/SITES/DISSIP_1/1.dis", "old 1");
    writeFile("program/SITES/DISSIP_1/9.dis", "old 9");
    EXPECT_TRUE(FS::copyDisFiles(tempDir / "import", Global::gSitesFolder / "DISSIP_1"));
    EXPECT_EQ(readFile(Global::gSitesFolder / "DISSIP_1" / "1.dis"), "new 1");
    EXPECT_EQ(readFile(Global::gSitesFolder / "DISSIP_1" / "2.DIS"), "new 2");
    // Files of the target that have no counterpart in the source stay: this is a merge, not a
    // replacement of the folder.
    EXPECT_EQ(readFile(Global::gSitesFolder / "DISSIP_1" / "9.dis"), "old 9");
    EXPECT_FALSE(fs::exists(Global::gSitesFolder / "DISSIP_1" / "notes.txt"));
}

TEST_F(FileHelpers, FailedDissipationCopyStopsAndKeepsWhatWasThere) {
    writeFile("import/1.dis", "new 1");
    writeFile("program/SITES/DISSIP_1/0.dis", "old 0");
    fs::create_directories(Global::gSitesFolder / "DISSIP_1" / "1.dis");  // a folder where the copy goes
    EXPECT_FALSE(FS::copyDisFiles(tempDir / "import", Global::gSitesFolder / "DISSIP_1"));
    EXPECT_TRUE(errorShown("1.dis"));
    EXPECT_EQ(readFile(Global::gSitesFolder / "DISSIP_1" / "0.dis"), "old 0");
}

TEST_F(FileHelpers, DissipationCopyNeverWritesThroughALinkInTheTargetFolder) {
    writeFile("import/0.dis", "new 0");
    writeFile("import/1.dis", "new 1");
    fs::create_directories(Global::gSitesFolder / "DISSIP_1");
    // A plain overwriting copy would open the file behind the link and replace the user's data.
    // The copy must fail instead, and the link itself must stay as it was.
    fs::create_symlink(outside / "keep.dat", Global::gSitesFolder / "DISSIP_1" / "1.dis");
    EXPECT_FALSE(FS::copyDisFiles(tempDir / "import", Global::gSitesFolder / "DISSIP_1"));
    EXPECT_TRUE(errorShown("1.dis"));
    EXPECT_EQ(readFile(outside / "keep.dat"), "user data");
    EXPECT_TRUE(fs::is_symlink(Global::gSitesFolder / "DISSIP_1" / "1.dis"));
}

TEST_F(FileHelpers, PrivateFoldersAreNewAndNamedApart) {
    const fs::path a = FS::makePrivateFolder(Global::gTempFolder, "import");
    // The same name asked for twice must give two folders, so one import cannot meet the files of
    // another.
    const fs::path b = FS::makePrivateFolder(Global::gTempFolder, "import");
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    EXPECT_TRUE(fs::is_empty(a));
    EXPECT_EQ(a.filename().string().rfind("~import-", 0), 0u);
    // A missing parent is not created: the answer is an empty path, which a caller has to test
    // before using it.
    EXPECT_TRUE(FS::makePrivateFolder(tempDir / "missing" / "deeper", "import").empty());
    EXPECT_TRUE(errorShown("missing"));
}

TEST_F(FileHelpers, CopyRenameAndMoveInsideTheStore) {
    writeFile("program/Temp/S/S.dat", "site");
    writeFile("program/Temp/S/VERT_1/DMT_1.dat", "dmt");
    EXPECT_TRUE(FS::shellCopy(Global::gTempFolder / "S", Global::gSitesFolder / "SITE_3"));
    EXPECT_EQ(readFile(Global::gSitesFolder / "SITE_3" / "VERT_1" / "DMT_1.dat"), "dmt");
    // S.dat is already there from the copy of the whole folder, so this also shows that copying a
    // file replaces one of the same name.
    EXPECT_TRUE(
        FS::shellCopy(Global::gTempFolder / "S" / "S.dat", Global::gSitesFolder / "SITE_3" / "S.dat"));

    EXPECT_TRUE(FS::shellRenameInFolder(Global::gSitesFolder / "SITE_3" / "S.dat", "S.dat"));  // same name
    EXPECT_TRUE(FS::shellRenameInFolder(Global::gSitesFolder / "SITE_3" / "S.dat", "SITE_3.dat"));
    EXPECT_TRUE(fs::exists(Global::gSitesFolder / "SITE_3" / "SITE_3.dat"));
    // A new name must stay within the folder of the file: separators, the parent, an empty name
    // and a drive prefix are all turned away.
    for (const char* bad : {"../x.dat", "a/b", "..", "", "C:x"}) {
        EXPECT_FALSE(FS::shellRenameInFolder(Global::gSitesFolder / "SITE_3" / "SITE_3.dat", bad)) << bad;
    }
    writeFile("program/SITES/SITE_3/other.dat", "o");
    // Unlike a copy, a rename never replaces: a name already taken is refused and the other file
    // keeps its content.
    EXPECT_FALSE(FS::shellRenameInFolder(Global::gSitesFolder / "SITE_3" / "SITE_3.dat", "other.dat"));
    EXPECT_EQ(readFile(Global::gSitesFolder / "SITE_3" / "other.dat"), "o");

    EXPECT_TRUE(FS::shellMove(Global::gTempFolder / "S", Global::gTempFolder / "SITE_4"));
    EXPECT_TRUE(fs::exists(Global::gTempFolder / "SITE_4" / "S.dat"));
    // Moving a folder onto itself counts as done and must not lose it.
    EXPECT_TRUE(FS::shellMove(Global::gTempFolder / "SITE_4", Global::gTempFolder / "SITE_4"));
    EXPECT_FALSE(FS::shellCopy(Global::gTempFolder / "missing", Global::gSitesFolder / "SITE_5"));
    EXPECT_TRUE(errorShown("missing"));
}

TEST_F(FileHelpers, FolderPickerGivesTheChoiceOrNothing) {
    // One answer for two calls. The second call finds none left, which stands for a cancelled
    // picker and gives an empty path.
    prompter.folders = {outside.string()};
    EXPECT_EQ(FS::browseForFolder("Export to", tempDir), outside);
    EXPECT_EQ(prompter.shown.back().title, "Export to");
    EXPECT_EQ(prompter.shown.back().text, tempDir.string());
    EXPECT_EQ(FS::browseForFolder("Export to", tempDir), fs::path());
}

TEST(SafeNames, NoSeparatorsNoParentNoDrive) {
    // Bytes above 127 are allowed, as in the UTF-8 form of an accented letter, and so are spaces
    // and dots inside a name.
    for (const char* good : {"SITE_1", "Caf\xC3\xA9", "a.b", "My site"})
        EXPECT_TRUE(FS::isSafeName(good)) << good;
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "C:", "/abs"})
        EXPECT_FALSE(FS::isSafeName(bad)) << bad;
}

struct Diss {
    // The sort key. The id beside it takes no part in the sort and only shows where an element
    // came from.
    float Zd;
    int id;
};

TEST(SortByZd, AscendingAndStable) {
    // Two tests share the depth 3.2, with the ids 2 and 4. A stable sort keeps 2 before 4, then
    // come 4.1 and 5.0, hence 2, 4, 3, 1.
    std::vector<Diss> tests = {{5.0f, 1}, {3.2f, 2}, {4.1f, 3}, {3.2f, 4}};
    int pumps = 0;
    // The second argument is called while the sort is at work. Only that it is called is fixed
    // here, not how often.
    FS::sortByZd(tests, [&] { ++pumps; });
    std::vector<int> order;
    for (const auto& t : tests) order.push_back(t.id);
    EXPECT_EQ(order, (std::vector<int>{2, 4, 3, 1}));
    EXPECT_GT(pumps, 0);

    std::vector<std::shared_ptr<Diss>> pointers = {std::make_shared<Diss>(Diss{2.0f, 1}),
                                                   std::make_shared<Diss>(Diss{1.0f, 2})};
    // The same function sorts elements held by pointer, comparing the Zd they point to, and the
    // callback may be left out.
    FS::sortByZd(pointers);
    EXPECT_EQ(pointers[0]->id, 2);

    std::vector<int> list = {10, 20, 30, 40};
    int i = 3, j = 1;
    // Swaps the items and the two indices as well: 40 and 20 change places, and i and j become 1
    // and 3, so each index still points to the item it had before.
    FS::swapItems(list, i, j);
    EXPECT_EQ(list, (std::vector<int>{10, 40, 30, 20}));
    EXPECT_EQ(i, 1);
    EXPECT_EQ(j, 3);
}

TEST(DecimalSeparator, IsAPointOrAComma) {
    // The value depends on the settings of the machine, so the test accepts either sign instead of
    // fixing one.
    const std::string sep = FS::getDecimalSeparator();
    EXPECT_TRUE(sep == "." || sep == ",") << sep;
}
}  // namespace

// A sub-folder of a vertical that is a link leads outside that vertical, to
// another test of the store or out of the store: nothing is written, renamed
// or deleted through it, and the refusal names the vertical.
TEST_F(FileHelpers, NothingIsWrittenRenamedOrDeletedThroughALinkedSubFolderOfAVertical) {
    const fs::path vertical = Global::gSitesFolder / "SITE_1" / "VERT_1";
    const fs::path other = Global::gSitesFolder / "SITE_2" / "VERT_1" / "VS_1";
    writeFile("program/SITES/SITE_2/VERT_1/VS_1/keep.dat", "user data");
    fs::create_directories(vertical / "VP_1");
    const fs::path linked = vertical / "VS_1";
    // Each case is a call that must fail while VS_1 is a link. In "write through .." the text
    // seems to come back into the vertical, but the system follows the link first, so its \"..\"
    // is the parent of the link's target.
    const struct {
        const char* what;
        std::function<bool()> run;
    } cases[] = {
        {"write", [&] { return Global::writeTextFile("x", linked / "1.zlk"); }},
        {"write over", [&] { return Global::writeLines({"x"}, linked / "keep.dat"); }},
        {"append", [&] { return Global::appendTextLine("x", linked / "keep.dat"); }},
        {"write through ..", [&] { return Global::writeTextFile("x", linked / ".." / "VP_1" / "x.dat"); }},
        {"delete a file", [&] { return FS::removeFile(linked / "keep.dat"); }},
        {"empty the folder", [&] { return FS::emptyFolder(linked); }},
        {"delete the folder", [&] { return FS::deleteFolder(linked); }},
        {"rename", [&] { return FS::shellRenameInFolder(linked / "keep.dat", "moved.dat"); }},
        {"move out", [&] { return FS::shellMove(linked / "keep.dat", vertical / "moved.dat"); }},
        {"copy in", [&] { return FS::shellCopy(Global::gTempFolder, linked / "copy"); }},
    };
    for (const fs::path& target : {other, outside}) {
        fs::create_directory_symlink(target, linked);
        for (const auto& c : cases) {
            prompter.shown.clear();
            EXPECT_FALSE(c.run()) << c.what << " " << target;
            // Out of the store, the data folders' own check may speak first.
            if (target == other) {
                // For a target inside the store the folder check alone would be content, as SITE_2
                // is a permitted place. The message has to come from the narrower check and name
                // the vertical.
                EXPECT_TRUE(errorShown("lies outside " + vertical.string())) << c.what;
            }
            EXPECT_EQ(readFile(target / "keep.dat"), "user data") << c.what;
            // Exactly one entry, keep.dat: no new file or folder may have been created beside it.
            EXPECT_EQ(std::distance(fs::directory_iterator(target), fs::directory_iterator()), 1) << c.what;
        }
        // Removes the link and not what it points to, making room for the link to the next target.
        fs::remove(linked);
    }
    EXPECT_FALSE(fs::exists(vertical / "moved.dat"));
    EXPECT_FALSE(fs::exists(vertical / "VP_1" / "x.dat"));

    // A folder of the vertical that is its own is used as ever.
    prompter.shown.clear();
    // Each step works on what the one before left: written as 1.zlk, renamed to 2.zlk, removed,
    // and then the emptied folder deleted.
    EXPECT_TRUE(Global::writeTextFile("x", vertical / "VP_1" / "1.zlk"));
    EXPECT_TRUE(FS::shellRenameInFolder(vertical / "VP_1" / "1.zlk", "2.zlk"));
    EXPECT_TRUE(FS::removeFile(vertical / "VP_1" / "2.zlk"));
    EXPECT_TRUE(FS::deleteFolder(vertical / "VP_1"));
    EXPECT_TRUE(prompter.shown.empty());
}
