#include "base/TextFile.h"

#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "support/NoPermissionOverride.h"
#include "support/TestSupport.h"

namespace {
class TextFiles : public ZelkTest {};

TEST_F(TextFiles, ReadJoinsLinesWithCrLfAndNoFinalLineEnd) {
    const auto path = writeFile("ab.txt", "a\r\nb\r\n");
    EXPECT_EQ(Global::readTextFile(path), "a\r\nb");
}

TEST_F(TextFiles, MissingFileReadsEmptyWithoutMessage) {
    EXPECT_EQ(Global::readTextFile(tempDir / "none.txt"), "");
    EXPECT_TRUE(prompter.shown.empty());
}

// A file that opens but whose read fails is no empty file.
TEST_F(TextFiles, AReadThatFailsPartWayIsAFailure) {
    std::filesystem::create_directory(tempDir / "folder.txt");
    const auto failing = tempDir / "failing.txt";
    // The memory of a process read at address 0 gives an I/O error.
    std::filesystem::create_symlink("/proc/self/mem", failing);
    for (const auto& path : {tempDir / "folder.txt", failing}) {
        std::string bytes = "before", error;
        EXPECT_FALSE(FS::readFileBytes(path, bytes, &error)) << path;
        EXPECT_EQ(bytes, "before");
        EXPECT_NE(error.find("cannot read the file"), std::string::npos) << error;
        std::vector<std::string> lines;
        EXPECT_FALSE(Global::readLines(path, lines)) << path;
    }
}

TEST_F(TextFiles, WriteUsesWindows1252AndCrLfAndReadsBack) {
    const auto path = tempDir / "t.txt";
    ASSERT_TRUE(
        Global::writeTextFile("Pressione \xC2\xB0"
                              "C \xE2\x82\xAC\r\nzweite",
                              path));
    EXPECT_EQ(readFile(path),
              "Pressione \xB0"
              "C \x80\r\nzweite\r\n");
    EXPECT_EQ(Global::readTextFile(path),
              "Pressione \xC2\xB0"
              "C \xE2\x82\xAC\r\nzweite");
}

TEST_F(TextFiles, UnrepresentableCharacterIsReportedAndOldFileKept) {
    const auto path = writeFile("keep.txt", "old\r\n");
    EXPECT_FALSE(Global::writeTextFile("\xE4\xB8\xAD", path));  // a CJK character
    EXPECT_EQ(readFile(path), "old\r\n");
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text.rfind("Error: ", 0), 0u);
}

TEST_F(TextFiles, WriteIntoMissingFolderIsReportedAndLeavesNoTemporary) {
    EXPECT_FALSE(Global::writeTextFile("new", tempDir / "missing" / "data.dat"));
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tempDir), {}), 0);
}

// A file written piece by piece (a report's package) that fails part way:
// the previous file stays whole, the piece written goes with its temporary
// file, and the reason is given.
TEST_F(TextFiles, AFileWrittenInPiecesThatFailsPartWayLeavesThePreviousFileWhole) {
    const auto path = writeFile("report.docx", "previous");
    std::string error;
    const auto failsPartWay = [](std::FILE* f) {
        std::fputs("half of it", f);
        return false;
    };
    EXPECT_FALSE(FS::writeFileAtomic(path, failsPartWay, &error));
    EXPECT_NE(error.find("cannot write the file"), std::string::npos) << error;
    EXPECT_EQ(readFile(path), "previous");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tempDir), {}), 1);
    const auto whole = [](std::FILE* f) { return std::fputs("whole", f) >= 0; };
    ASSERT_TRUE(FS::writeFileAtomic(path, whole, &error));
    EXPECT_EQ(readFile(path), "whole");
}

TEST_F(TextFiles, AByteOrderMarkIsNeverPartOfTheText) {
    struct Case {
        const char* bytes;
        const char* text;
    };
    for (const Case& c : {Case{"\xEF\xBB\xBF"
                               "2\r\n1.5:18\r\n",
                               "2\r\n1.5:18"},
                          // after the mark the file is UTF-8
                          Case{"\xEF\xBB\xBF"
                               "Zona \xC2\xB0"
                               "C",
                               "Zona \xC2\xB0"
                               "C"},
                          // unless it is not: then it is Windows-1252 as always
                          Case{"\xEF\xBB\xBF"
                               "Zona \xB0"
                               "C",
                               "Zona \xC2\xB0"
                               "C"},
                          Case{"\xEF\xBB\xBF", ""},
                          Case{"\xEF\xBB\xBF\xEF\xBB\xBF"
                               "2\xF2",
                               "2\xC3\xB2"},  // saved twice with the mark
                          // the same three bytes elsewhere are Windows-1252 text
                          Case{"a\xEF\xBB\xBF", "a\xC3\xAF\xC2\xBB\xC2\xBF"}}) {
        const auto path = writeFile("bom.txt", c.bytes);
        EXPECT_EQ(Global::readTextFile(path), c.text) << c.bytes;
        std::vector<std::string> lines;
        ASSERT_TRUE(Global::readLines(path, lines));
        EXPECT_EQ(lines, FS::splitLines(c.text)) << c.bytes;
    }
}

TEST_F(TextFiles, ASaveTakesAwayTheTemporaryFilesOfEarlierSavesThatWereCutShort) {
    const auto target = writeFile("VERT_1/DMT_1.dat", "old\r\n");
    for (const char* name : {"DMT_1.dat.tmp123456", "DMT_1.dat.tmp7"})
        writeFile(std::string("VERT_1/") + name, "cut");
    // Not the program's temporary files of this target: left alone.
    const std::vector<std::string> kept = {"DMT_1.dat.tmp", "DMT_1.dat.tmp1234567", "DMT_1.dat.tmpx1",
                                           "GAMMA_1.dat.tmp42", "DMT_1.dat.tmp12.bak"};
    for (const auto& name : kept) writeFile("VERT_1/" + name, "other");
    ASSERT_TRUE(Global::writeTextFile("new", target));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(tempDir / "VERT_1"))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = kept;
    expected.push_back("DMT_1.dat");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    EXPECT_EQ(readFile(target), "new\r\n");
}

TEST_F(TextFiles, ASaveReplacesALinkAtTheTargetAndNeverWritesThroughIt) {
    const auto outside = writeFile("outside/keep.dat", "user data");
    std::filesystem::create_directories(tempDir / "store");
    const auto target = tempDir / "store" / "DMT_1.dat";
    std::filesystem::create_symlink(outside, target);
    ASSERT_TRUE(Global::writeTextFile("new", target));
    EXPECT_EQ(readFile(outside), "user data");
    EXPECT_FALSE(std::filesystem::is_symlink(target));
    EXPECT_EQ(readFile(target), "new\r\n");
}

// A save whose file without a name cannot be linked beside its target (a
// file system or a policy that refuses it; here the file lies in memory, on
// another file system than the folder) is written through a named temporary
// instead. Where the folder refuses that one too, the save fails with the
// system's reason and the previous file stays whole.
TEST_F(TextFiles, AFileWithoutANameThatCannotBeLinkedIsSavedThroughANamedOne) {
    struct Case {
        const char* folder;
        bool writable;
    };
    for (const Case& c : {Case{"a folder that can be written into", true},
                          Case{"a folder that cannot be written into", false}}) {
        SCOPED_TRACE(c.folder);
        const auto folder = tempDir / "VERT_1";
        std::filesystem::remove_all(folder);
        const auto target = writeFile("VERT_1/DMT_1.dat", "old\r\n");
        prompter.shown.clear();
        FS::standInForDisk([&folder](const std::filesystem::path& where) {
            return where == folder ? ::memfd_create("unlinkable", MFD_CLOEXEC) : -1;
        });
        std::optional<NoPermissionOverride> denied;
        if (!c.writable) {
            std::filesystem::permissions(
                folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
            denied.emplace();
            ASSERT_FALSE(std::ofstream(folder / "probe").good())
                << "this process may still write into the folder";
        }
        const bool saved = Global::writeTextFile("new", target);
        denied.reset();
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        FS::standInForDisk({});

        EXPECT_EQ(saved, c.writable);
        EXPECT_EQ(readFile(target), c.writable ? "new\r\n" : "old\r\n");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
        if (c.writable) {
            EXPECT_TRUE(prompter.shown.empty());
        } else {
            ASSERT_EQ(prompter.shown.size(), 1u);
            const std::string told =
                "cannot create the file (" + std::string(std::strerror(EACCES)) + "): " + target.string();
            EXPECT_NE(prompter.shown[0].text.find(told), std::string::npos) << prompter.shown[0].text;
        }
    }
}

TEST_F(TextFiles, AppendCreatesThenExtends) {
    const auto path = tempDir / "log.txt";
    ASSERT_TRUE(Global::appendTextLine("one", path));
    ASSERT_TRUE(Global::appendTextLine("two", path));
    EXPECT_EQ(readFile(path), "one\r\ntwo\r\n");
}
}  // namespace
