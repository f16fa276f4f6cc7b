#include "base/TextFile.h"

#include <filesystem>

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

TEST_F(TextFiles, AppendCreatesThenExtends) {
    const auto path = tempDir / "log.txt";
    ASSERT_TRUE(Global::appendTextLine("one", path));
    ASSERT_TRUE(Global::appendTextLine("two", path));
    EXPECT_EQ(readFile(path), "one\r\ntwo\r\n");
}
}  // namespace
