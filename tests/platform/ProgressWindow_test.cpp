// The window of long work, and the questions the work asks while it runs:
// each question of the prompter takes the progress windows off the screen
// until it is answered, so none can come up over it and take its input.
#include "platform/ProgressWindow.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "base/Global.h"
#include "base/Strings.h"
#include "platform/QtPrompter.h"
#include "support/ModalAnswer.h"
#include "support/TestSupport.h"
#include "support/Waits.h"

namespace {
constexpr int kDelay = 100;

class ProgressWindowTest : public ZelkTest {
protected:
    void SetUp() override {
        ZelkTest::SetUp();
        writeFile("Language/English.h", "109 \"Cancel\"\r\n121 \"OK\"\r\n");
        Global::setAppPath(tempDir);
        Strings::scanLanguages();
        Strings::gLanguage = "English";
        Strings::loadLanguage();
        owner.resize(500, 300);
        owner.show();
    }
    static ProgressWindow::Look look(const QString& stop = {}) {
        ProgressWindow::Look l;
        l.objectName = "prgWork";
        l.title = "Work";
        l.label = "Working";
        l.stopText = stop;
        l.delayMs = kDelay;
        return l;
    }
    // The work's window comes up once its delay is over; a loaded machine may
    // run its timer late, so the test waits for it rather than for the delay.
    static bool shownInTime(QWidget* w) {
        return waitUntil([w] { return w->isVisible(); });
    }
    QWidget owner;
    QtPrompter boxes{&owner};
};

TEST_F(ProgressWindowTest, AppearsOnceTheWorkHasLastedAndTakesAStop) {
    ProgressWindow progress(&owner, look("Stop"));
    QDialog* w = progress.window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(progress.step(0, 4, "Reading"));
    EXPECT_FALSE(w->isVisible()) << "not before the work has lasted";
    EXPECT_TRUE(shownInTime(w)) << "without a step, once the work has lasted";
    EXPECT_EQ(w->objectName(), "prgWork");
    EXPECT_EQ(w->windowTitle(), "Work");
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(progress.step(1, 4, "Writing"));
    EXPECT_EQ(w->findChild<QLabel*>("lblProgress")->text(), "Writing");
    EXPECT_EQ(w->findChild<QProgressBar*>("prgBar")->value(), 1);
    EXPECT_EQ(w->findChild<QProgressBar*>("prgBar")->maximum(), 4);
    QTest::mouseClick(w->findChild<QPushButton*>("cmdStop"), Qt::LeftButton);
    EXPECT_FALSE(progress.step(2, 4));
    EXPECT_TRUE(progress.stopped());
}

// Without a Stop button, neither Esc nor closing the window ends it: it goes
// when the work ends.
TEST_F(ProgressWindowTest, WorkThatCannotStopKeepsItsWindow) {
    {
        ProgressWindow progress(&owner, look());
        QDialog* w = progress.window();
        ASSERT_TRUE(shownInTime(w));
        EXPECT_EQ(w->findChild<QPushButton*>("cmdStop"), nullptr);
        QTest::keyClick(w, Qt::Key_Escape);
        w->close();
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(progress.step(1, 2));
    }
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), "prgWork");
}

// Every kind of question, asked while the work's window is due to appear or
// already shown: the question alone is on the screen and takes the input
// (the answer given through the window system), however long it waits; the
// work's window comes back at the work's next step.
TEST_F(ProgressWindowTest, EveryQuestionIsAnsweredWithNoProgressWindowOverIt) {
    const struct {
        const char* what;
        std::function<void(QtPrompter&)> ask;
        Qt::Key key;  // the answer
    } questions[] = {
        {"message box", [](QtPrompter& p) { EXPECT_EQ(p.messageBox("Replace?", Prompt::YesNo, ""), Prompt::Yes); },
         Qt::Key_Return},
        {"message with details",
         [](QtPrompter& p) { EXPECT_EQ(p.messageBoxDetailed("Skipped:", Prompt::OkOnly, "", "a\r\nb"), Prompt::Ok); },
         Qt::Key_Return},
        {"input box", [](QtPrompter& p) { EXPECT_EQ(p.inputBox("Name?", "", "quay"), "quay"); }, Qt::Key_Return},
        {"long text", [](QtPrompter& p) { p.showText("Missing", "1  one"); }, Qt::Key_Escape},
        {"folder picker", [](QtPrompter& p) { EXPECT_EQ(p.browseForFolder("Folder", ""), ""); }, Qt::Key_Escape},
        {"save dialog", [](QtPrompter& p) { EXPECT_EQ(p.chooseSaveFile("Save", "a.docx", "*.docx"), ""); },
         Qt::Key_Escape},
    };
    for (const bool shownBefore : {false, true}) {
        for (const auto& q : questions) {
            SCOPED_TRACE(std::string(q.what) + (shownBefore ? ", window shown" : ", window due"));
            ProgressWindow progress(&owner, look("Stop"));
            progress.step(0, 3, "Reading");
            if (shownBefore) {
                ASSERT_TRUE(shownInTime(progress.window()));
            }
            QWidget* question = nullptr;
            QWidget* over = nullptr;
            QWidget* inputTakenBy = nullptr;
            bool progressShown = true;
            const auto isQuestion = [&progress](QWidget* w) {
                return qobject_cast<QDialog*>(w) && w != progress.window();
            };
            whenShown(isQuestion, [&](QWidget* box) {
                question = box;
                over = box->parentWidget();
                // Read for longer than the work's window waits: its delay is
                // over, and it would have come up over the question by now.
                EXPECT_TRUE(waitPastTimersDueWithin(kDelay));
                inputTakenBy = QApplication::activeModalWidget();
                progressShown = progress.window()->isVisible();
                QTest::keyClick(box->windowHandle(), q.key);
            });
            const ModalWatchdog watchdog(isQuestion);
            q.ask(boxes);
            EXPECT_FALSE(watchdog.fired()) << "the question took no answer";
            ASSERT_NE(question, nullptr);
            EXPECT_EQ(inputTakenBy, question);
            EXPECT_FALSE(progressShown);
            EXPECT_NE(over, progress.window());
            // The work goes on: its window is back at its next step.
            EXPECT_TRUE(progress.step(1, 3, "Writing"));
            EXPECT_TRUE(progress.window()->isVisible());
        }
    }
}

// A question inside a question: the work's window stays off the screen
// until the last one is answered.
TEST_F(ProgressWindowTest, StaysOffUntilTheLastQuestionIsAnswered) {
    ProgressWindow progress(&owner, look());
    {
        const ProgressWindow::QuestionOpen outer;
        {
            const ProgressWindow::QuestionOpen inner;
            EXPECT_TRUE(ProgressWindow::questionOpen());
        }
        EXPECT_TRUE(ProgressWindow::questionOpen());
        // The work has run for longer than its window waits.
        ASSERT_TRUE(waitPastTimersDueWithin(kDelay));
        progress.step(1, 2);
        EXPECT_FALSE(progress.window()->isVisible());
    }
    EXPECT_FALSE(ProgressWindow::questionOpen());
    EXPECT_TRUE(shownInTime(progress.window())) << "once the work has gone on a while after the answer";
}
}  // namespace
