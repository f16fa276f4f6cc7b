// The notes window: read on activation, written when it is left or closed
// after a change, never losing typed text to a failed save.
#include <QPlainTextEdit>

#include "site/ui/SiteUiTest.h"
#include "site/ui/frmNotes.h"

namespace fs = std::filesystem;

class NotesWindow : public SiteUiTest {
protected:
    fs::path notesFile;
    void SetUp() override {
        SiteUiTest::SetUp();
        openNewSite("Harbour");
        addVertical("P1");
        ASSERT_TRUE(Global::setCurrentVertical(1));
        notesFile = Global::gCurrentVertical->NotesFileFolder;
    }
    static void typeNotes(frmNotes& w, const QString& text) {
        auto* box = w.findChild<QPlainTextEdit*>("txtNotes");
        box->setFocus();
        QTest::keyClicks(box, text);
    }
};

TEST_F(NotesWindow, SavedWhenLeftAndReadBackWithTheCaretAtTheEnd) {
    frmNotes w;
    w.show();
    EXPECT_EQ(w.findChild<QLabel*>("lblTitle")->text().toStdString(), "P1 - " + Strings::getString(1712));
    EXPECT_TRUE(w.findChild<QPlainTextEdit*>("txtNotes")->toPlainText().isEmpty());
    w.hide();
    EXPECT_FALSE(fs::exists(notesFile));  // nothing typed, nothing written

    w.show();
    typeNotes(w, "first line");
    QTest::keyClick(w.findChild<QPlainTextEdit*>("txtNotes"), Qt::Key_Return);
    typeNotes(w, "second");
    w.hide();
    EXPECT_EQ(readFile(notesFile), "first line\r\nsecond\r\n");

    w.show();
    auto* box = w.findChild<QPlainTextEdit*>("txtNotes");
    EXPECT_EQ(box->toPlainText(), "first line\nsecond");
    EXPECT_EQ(box->textCursor().position(), box->toPlainText().size());
    const auto stamp = fs::last_write_time(notesFile);
    w.hide();
    EXPECT_EQ(fs::last_write_time(notesFile), stamp);
}

TEST_F(NotesWindow, SavedWhenTheWindowIsClosedOrUnloaded) {
    {
        frmNotes w;
        w.show();
        typeNotes(w, "on close");
        w.close();
    }
    EXPECT_EQ(readFile(notesFile), "on close\r\n");
    auto* w = new frmNotes;
    w->show();
    typeNotes(*w, " and unload");
    delete w;  // the work windows are unloaded without being left first
    EXPECT_EQ(readFile(notesFile), "on close and unload\r\n");
}

// Closing the site clears the current vertical before the work windows are
// unloaded: the notes still reach the vertical they belong to.
TEST_F(NotesWindow, UnloadedAfterTheSiteClosedSavesToItsOwnVertical) {
    auto* w = new frmNotes;
    w->show();
    typeNotes(*w, "late");
    Global::clearCurrentVertical();
    delete w;
    EXPECT_EQ(readFile(notesFile), "late\r\n");
}

TEST_F(NotesWindow, FailedSaveKeepsTheTextAndItsChange) {
    fs::create_directories(notesFile);  // a folder where the file should be: the write fails
    frmNotes w;
    w.show();
    typeNotes(w, "keep me");
    w.hide();
    EXPECT_FALSE(prompter.shown.empty());
    EXPECT_TRUE(w.isChanged());
    w.show();
    EXPECT_EQ(w.findChild<QPlainTextEdit*>("txtNotes")->toPlainText(), "keep me");
    fs::remove(notesFile);
    w.hide();
    EXPECT_EQ(readFile(notesFile), "keep me\r\n");
    EXPECT_FALSE(w.isChanged());
}
