// Saving a written document where the user chooses, then opening it.
#include "platform/SaveDocument.h"

#include "base/Global.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "support/OpenedDocuments.h"
#include "support/TestSupport.h"

namespace {

class SaveDocumentTest : public ZelkTest {
protected:
    Platform::SaveTexts texts{"Save as", "Documents (*.docx)", ".docx", "Not written: XXX", "Saved as XXX."};
    OpenedDocuments opened;
    std::vector<std::filesystem::path> written;

    // Writes a small file, or fails for a path inside a folder named "locked".
    Platform::DocumentWriter writer() {
        return [this](const std::filesystem::path& path, std::string* error) {
            if (path.parent_path().filename() == "locked") {
                *error = "the folder is locked";
                return false;
            }
            written.push_back(path);
            writeFile(std::filesystem::relative(path, tempDir).string(), "PK");
            return true;
        };
    }
};

TEST_F(SaveDocumentTest, FileNamesFromDataAreMadeSafe) {
    const std::pair<std::string, std::string> cases[] = {
        {"Quay <North> & Sons", "Quay _North_ & Sons"},
        {"a/b\\c:d*e?f\"g|h", "a_b_c_d_e_f_g_h"},
        {"tab\there", "tab_here"},
        {"  ..name..  ", "name"},
        {"../../etc/passwd", "_.._etc_passwd"},
        {"", "fallback"},
        {" . . ", "fallback"},
        {std::string(150, 'x'), std::string(120, 'x')},
        // Too long: cut at the end of a word, without the comma before the cut.
        {std::string(100, 'a') + " bb, " + std::string(30, 'c'), std::string(100, 'a') + " bb"},
        {std::string(119, 'a') + " c", std::string(119, 'a')},
        {"Località è", "Località è"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Platform::safeFileName(text, "fallback"), expected) << text;
}

// A document's name and its kind: the name gives way, at the end of a word,
// so that the kind stays whole within the 120 characters.
TEST_F(SaveDocumentTest, ADocumentsFileNameKeepsItsKind) {
    const std::string words = "Quay " + std::string(110, 'n') + " south";
    const struct {
        std::string name, kind, expected;
    } cases[] = {
        {"North Quay", "Report", "North Quay - Report"},
        {"", "Report", "Report"},
        {"North Quay", "", "North Quay"},
        {"A/B: quay", "Field log", "A_B_ quay - Field log"},
        {words, "Report", "Quay - Report"},
        {std::string(130, 'Q'), "Report", std::string(111, 'Q') + " - Report"},
    };
    for (const auto& c : cases) {
        const std::string name = Platform::documentFileName(c.name, c.kind);
        EXPECT_EQ(name, c.expected) << c.name;
        EXPECT_LE(Global::textLength(name), 120) << c.name;
    }
}

TEST_F(SaveDocumentTest, SavesWhereTheUserChoosesAndOpensTheDocument) {
    prompter.saveFiles = {(tempDir / "chosen").string()};
    const std::filesystem::path path = Platform::saveAndOpen("Quay: North", texts, writer());
    // The extension is added to a name typed without it.
    EXPECT_EQ(path, tempDir / "chosen.docx");
    EXPECT_EQ(written, std::vector<std::filesystem::path>{tempDir / "chosen.docx"});
    EXPECT_EQ(opened.paths, std::vector<std::string>{(tempDir / "chosen.docx").string()});
    ASSERT_EQ(prompter.proposedSaveFiles.size(), 1u);
    EXPECT_EQ(std::filesystem::path(prompter.proposedSaveFiles[0]).filename(), "Quay_ North.docx");
    EXPECT_TRUE(prompter.messages().empty());

    // The next document is proposed in the folder this one went to.
    prompter.saveFiles = {(tempDir / "second.DOCX").string()};
    EXPECT_EQ(Platform::saveAndOpen("Next", texts, writer()), tempDir / "second.DOCX");
    EXPECT_EQ(prompter.proposedSaveFiles[1], (tempDir / "Next.docx").string());
}

TEST_F(SaveDocumentTest, AFailedWriteIsToldAndAskedAgain) {
    std::filesystem::create_directories(tempDir / "locked");
    prompter.saveFiles = {(tempDir / "locked" / "a.docx").string(), (tempDir / "b.docx").string()};
    EXPECT_EQ(Platform::saveAndOpen("x", texts, writer()), tempDir / "b.docx");
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text, "Not written: the folder is locked");
    // The second question proposes what was chosen the first time.
    EXPECT_EQ(prompter.proposedSaveFiles[1], (tempDir / "locked" / "a.docx").string());
    EXPECT_EQ(opened.paths.size(), 1u);
}

TEST_F(SaveDocumentTest, CancellingWritesNothing) {
    EXPECT_EQ(Platform::saveAndOpen("x", texts, writer()), std::filesystem::path());
    EXPECT_TRUE(written.empty());
    EXPECT_TRUE(opened.paths.empty());
}

// Told as a warning, with the same icon and title as every saved document
// that no program could open (the workbook's too).
TEST_F(SaveDocumentTest, ADocumentThatCannotBeOpenedIsToldWhereItIs) {
    useShippedEnglish();
    prompter.saveFiles = {(tempDir / "ghost.docx").string()};
    // A writer that says it wrote, but left no file to open.
    const auto ghost = [](const std::filesystem::path&, std::string*) { return true; };
    EXPECT_EQ(Platform::saveAndOpen("x", texts, ghost), tempDir / "ghost.docx");
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text, "Saved as " + (tempDir / "ghost.docx").string() + ".");
    EXPECT_EQ(prompter.messages()[0].style, Prompt::OkOnly + Prompt::Exclamation);
    EXPECT_EQ(prompter.messages()[0].title, Strings::getString(101));

    prompter.shown.clear();
    EXPECT_FALSE(Platform::openSavedDocument(tempDir / "book.xlsx", "Book XXX", [](const auto&) { return false; }));
    EXPECT_TRUE(Platform::openSavedDocument(tempDir / "book.xlsx", "Book XXX", [](const auto&) { return true; }));
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text, "Book " + (tempDir / "book.xlsx").string());
    EXPECT_EQ(prompter.messages()[0].style, Prompt::OkOnly + Prompt::Exclamation);
    EXPECT_EQ(prompter.messages()[0].title, Strings::getString(101));
}

TEST_F(SaveDocumentTest, TheProgramsFolderIsNeverProposed) {
    const std::filesystem::path saved = Global::gAppPath;
    Global::gAppPath = tempDir;
    std::filesystem::create_directories(tempDir / "inside");
    prompter.saveFiles = {(tempDir / "inside" / "a.docx").string()};
    Platform::saveAndOpen("x", texts, writer());
    EXPECT_NE(Platform::documentFolder(), tempDir / "inside");
    EXPECT_NE(Platform::documentFolder(), tempDir);
    Global::gAppPath = saved;
}

}  // namespace
