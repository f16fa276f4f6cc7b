// The field-log chooser and the documents written outside the composer.
#include "report/ui/frmBrogliaccio.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

#include "base/ui/WindowSlots.h"
#include "dmt/ui/frmDmt.h"
#include "report/ReportFixture.h"
#include "report/ui/ReportDocuments.h"
#include "support/ModalAnswer.h"
#include "support/OpenedDocuments.h"

namespace {
using testdocx::Node;

// Drives the field-log chooser by clicking its buttons, then judges the outcome from three sides:
// the save names proposed to the prompter, the paragraphs read back from the saved document, and
// the paths handed over for opening. Each test queues its save answer in the prompter before the
// click, because the question is asked and answered during that click. The last two tests reach
// the same kind of output by other ways: through the DMT editor's button, and by calling the
// catalogue writer directly.
class FieldLogChooserTest : public ReportSiteTest {
protected:
    OpenedDocuments opened;

    // The body paragraphs of a saved document.
    static std::vector<std::string> paragraphsOf(const std::filesystem::path& path) {
        // A .docx is a zip archive whose main text is the part word/document.xml; at() throws if
        // that part is missing, so a malformed file fails the test.
        const Node document = testdocx::parse(testdocx::unzip(readFile(path)).at("word/document.xml"));
        std::vector<std::string> texts;
        for (const Node* p : document.at("w:body")->kids("w:p")) texts.push_back(testdocx::text(*p));
        return texts;
    }
    // Matches a whole paragraph, not a part of one: "DMT 1" would not be found in a paragraph
    // reading "SDMT 1".
    static bool contains(const std::vector<std::string>& texts, const std::string& t) {
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    }
    static QPushButton* button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(name); }
};

TEST_F(FieldLogChooserTest, ShowsItsCaptions) {
    frmBrogliaccio dialog;
    EXPECT_EQ(dialog.objectName(), "frmBrogliaccio");
    EXPECT_EQ(dialog.windowTitle().toStdString(), Strings::getString(501));
    EXPECT_EQ(dialog.findChild<QLabel*>("lbl_Explanation")->text().toStdString(),
              Strings::getString(502) + "\n\n" + Strings::getString(503) + "\n\n" + Strings::getString(504));
    EXPECT_EQ(button(dialog, "cmd_Current")->text().toStdString(), Strings::getString(505));
    EXPECT_EQ(button(dialog, "cmd_All")->text().toStdString(), Strings::getString(506));
    EXPECT_EQ(button(dialog, "cmd_Cancel")->text().toStdString(), Strings::getString(109));
}

TEST_F(FieldLogChooserTest, CurrentVerticalsLogIsSavedOpenedAndTheWindowCloses) {
    // Given without an extension on purpose: the document is expected below as log.docx.
    prompter.saveFiles = {(tempDir / "log").string()};
    frmBrogliaccio dialog;
    dialog.show();
    QTest::mouseClick(button(dialog, "cmd_Current"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Proposed by the site's and the vertical's names, made fit for a file name.
    ASSERT_EQ(prompter.proposedSaveFiles.size(), 1u);
    // The site is named "Quay <North> & Sons"; the angle brackets become underscores, while the
    // ampersand and spaces stay.
    EXPECT_EQ(std::filesystem::path(prompter.proposedSaveFiles[0]).filename().string(),
              "Quay _North_ & Sons - SDMT 1 - " + Strings::getString(501) + ".docx");
    const std::filesystem::path saved = tempDir / "log.docx";
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(opened.paths, std::vector<std::string>{saved.string()});
    const auto texts = paragraphsOf(saved);
    EXPECT_TRUE(contains(texts, "SDMT 1"));
    EXPECT_FALSE(contains(texts, "DMT 2"));
    EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(FieldLogChooserTest, AllVerticalsLogNamesTheUnreadableOnesOnce) {
    // This name already ends in .docx, and the document is read back under exactly that name, so
    // the extension must not be doubled.
    prompter.saveFiles = {(tempDir / "all.docx").string()};
    frmBrogliaccio dialog;
    QTest::mouseClick(button(dialog, "cmd_All"), Qt::LeftButton);
    ASSERT_EQ(prompter.messages().size(), 1u);
    // Comparing the whole text proves that the unreadable vertical is listed a single time, on its
    // own indented line.
    EXPECT_EQ(prompter.messages()[0].text, Strings::getString(3518) + "\r\n   Broken");
    const auto texts = paragraphsOf(tempDir / "all.docx");
    EXPECT_TRUE(contains(texts, "SDMT 1"));
    EXPECT_TRUE(contains(texts, "DMT 2"));
    EXPECT_FALSE(contains(texts, "Broken"));
}

TEST_F(FieldLogChooserTest, CancelWritesNothing) {
    frmBrogliaccio dialog;
    dialog.show();
    QTest::mouseClick(button(dialog, "cmd_Cancel"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(prompter.proposedSaveFiles.empty());
    // The save question cancelled: nothing written, nothing opened.
    frmBrogliaccio again;
    QTest::mouseClick(button(again, "cmd_Current"), Qt::LeftButton);
    // One question in total: the first dialog's Cancel asked none, so this one comes from the
    // second dialog.
    EXPECT_EQ(prompter.proposedSaveFiles.size(), 1u);
    EXPECT_TRUE(opened.paths.empty());
}

// The DMT data editor reaches the chooser only through the program's link:
// without it its field-log button stays disabled.
TEST_F(FieldLogChooserTest, TheDmtEditorsFieldLogButtonShowsTheChooser) {
    reportui::connectFieldLogChooser();
    prompter.saveFiles = {(tempDir / "from-editor.docx").string()};
    auto* editor = new frmDmt;
    editor->show();
    QPushButton* fieldLog = button(*editor, "cmdButtons_1");
    ASSERT_NE(fieldLog, nullptr);
    EXPECT_TRUE(fieldLog->isEnabled());
    std::string shown;
    // Must be set up before the click below, which does not return while the modal chooser is
    // open; pressing cmd_Current in the handler is what closes it.
    whenModal([&shown](QWidget* w) {
        shown = w->objectName().toStdString();
        QTest::mouseClick(w->findChild<QPushButton*>("cmd_Current"), Qt::LeftButton);
    });
    QTest::mouseClick(fieldLog, Qt::LeftButton);
    EXPECT_EQ(shown, "frmBrogliaccio");
    EXPECT_TRUE(contains(paragraphsOf(tempDir / "from-editor.docx"), "SDMT 1"));
    EXPECT_EQ(opened.paths.size(), 1u);
    delete editor;
    // The link is shared by the whole program, so it is cleared for the tests that follow.
    startup::links().fieldLogChooser = nullptr;
}

TEST_F(FieldLogChooserTest, CatalogueOfTheOpenSite) {
    prompter.saveFiles = {(tempDir / "catalogue.docx").string()};
    WordCatalogue::createTestCatalogue();
    EXPECT_EQ(std::filesystem::path(prompter.proposedSaveFiles.at(0)).filename().string(),
              "Quay _North_ & Sons - " + Strings::getString(3519) + ".docx");
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_NE(prompter.messages()[0].text.find("Broken"), std::string::npos);
    const auto texts = paragraphsOf(tempDir / "catalogue.docx");
    // Inside the document the site's name keeps its angle brackets; only the file name replaces
    // them.
    EXPECT_EQ(texts.front(), "Quay <North> & Sons");
    EXPECT_EQ(opened.paths.size(), 1u);
}

}  // namespace
