// The notes window: read on activation, written when it is left or closed
// after a change, never losing typed text to a failed save.
#include <QMdiArea>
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

// Brought up from the toolbar, the window fills the frame: the title centred
// near the top, the box below it, 85% of the width and down to 90% of the
// height, following the frame when the main window is resized.
TEST_F(NotesWindow, FillsTheFrameBelowItsTitleAndFollowsTheMainWindow) {
    frmMain* main = loadMainWindow();
    main->show();
    main->Toolbar_sincButtons();
    main->toolbarClick(startup::kViewNotes);
    QApplication::processEvents();
    QWidget* w = startup::gNotesWindow.loaded();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    auto* title = w->findChild<QLabel*>("lblTitle");
    auto* box = w->findChild<QPlainTextEdit*>("txtNotes");
    const auto expectLaidOut = [&] {
        const QRect frame = main->mdiArea()->viewport()->rect();
        EXPECT_EQ(w->width(), frame.width());
        EXPECT_EQ(w->height(), frame.height());
        EXPECT_EQ(title->y(), 27);
        EXPECT_NEAR(title->x() + title->width() / 2.0, w->width() / 2.0, 1);
        EXPECT_EQ(box->y(), title->y() + title->height() + 20);
        EXPECT_EQ(box->width(), static_cast<int>(w->width() * 0.85));
        EXPECT_NEAR(box->x() + box->width() / 2.0, w->width() / 2.0, 1);
        EXPECT_EQ(box->y() + box->height(), static_cast<int>(w->height() * 0.9));
    };
    expectLaidOut();
    main->resize(1200, 900);
    QApplication::processEvents();
    ASSERT_EQ(w->width(), main->mdiArea()->viewport()->width());
    expectLaidOut();
    EXPECT_GT(box->width(), 900);

    // Restored in the frame, the window keeps its controls where they are.
    const QRect laid = box->geometry();
    w->parentWidget()->showNormal();
    QApplication::processEvents();
    main->resize(1000, 700);
    QApplication::processEvents();
    EXPECT_NE(w->width(), main->mdiArea()->viewport()->width());
    EXPECT_EQ(box->geometry(), laid);
}
