#pragma once
// The window of long work (an export, the report, a batch over many files):
// the step being done and a bar, with a Stop button when the work can be
// stopped. It appears only once the work has lasted a moment, and never while
// the program asks the user something: every question the prompter asks
// takes the progress windows off the screen until it is answered, so that no
// bar can come up over a question and take the input it waits for. A window
// taken off comes back at the next step of its work.
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <memory>

class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

class ProgressWindow {
public:
    struct Look {
        QString objectName;
        QString title;       // empty: the program's title
        QString label;       // the step being done, until a step says otherwise
        QString stopText;    // empty: the work cannot be stopped
        int delayMs = 300;   // how long the work runs before the window appears
        bool wholeProgram = true;  // modal to the whole program, else to the window below it
    };

    // A window over `over` (the main window when null), not shown yet.
    ProgressWindow(QWidget* over, const Look& look);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // Step `done` of `total`, with the text of what is being done when not
    // empty. Lets the window be drawn and its Stop button be pressed; false
    // once the user asked to stop.
    bool step(int done, int total, const QString& text = {});
    bool stopped() const { return stopped_; }
    // The window (hidden until the work has lasted), for the tests.
    QDialog* window() const;

    // Held while the program asks the user something: no progress window is
    // on the screen, and none appears, until the last question is answered.
    class QuestionOpen {
    public:
        QuestionOpen();
        ~QuestionOpen();
        QuestionOpen(const QuestionOpen&) = delete;
        QuestionOpen& operator=(const QuestionOpen&) = delete;
    };
    // Whether a question is being asked now.
    static bool questionOpen();

private:
    // On the screen once the work has lasted; never while a question is open.
    void showWhenDue();
    void show();
    void takeOff();
    void comeBackLater();

    QPointer<QDialog> dialog_;
    QLabel* label_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* stop_ = nullptr;
    QElapsedTimer running_;
    std::unique_ptr<QTimer> due_;
    int delayMs_ = 0;
    bool stopped_ = false;
    bool drawing_ = false;
};
