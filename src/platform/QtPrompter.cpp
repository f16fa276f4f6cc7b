/*
 * Puts the program's questions and texts on the screen and turns Qt's results into the plain
 * strings and answer numbers that callers expect. The dialogs are built on the stack, run with
 * exec(), which returns once they are closed, and read before they are destroyed. Each function
 * that opens one creates a QuestionOpen first, so that progress windows are gone before parent()
 * picks the window to sit over. For message boxes, the style number is split into an icon and a
 * list of buttons; that list both fills the box and translates the click back into an answer.
 */
#include "platform/QtPrompter.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QInputDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "base/AppSettings.h"
#include "base/Strings.h"
#include "platform/ProgressWindow.h"

namespace {
// A caption from the language table. A missing entry makes the lookup show a
// box of its own, which asks for the caption again: that inner box uses the
// built-in caption instead of asking once more.
QString caption(int16_t entry, const char* builtIn) {
    static bool looking = false;
    if (looking) return builtIn;
    looking = true;
    const std::string text = Strings::getString(entry);
    looking = false;
    // An empty entry counts as missing too, so no button is left blank.
    return text.empty() ? QString(builtIn) : QString::fromStdString(text);
}

QString titleOf(const std::string& title) {
    return QString::fromStdString(title.empty() ? std::string(startup::kAppTitle) : title);
}

// Line ends inside the program are CR LF; the widgets want LF.
QString shownText(const std::string& text) {
    QString q = QString::fromStdString(text);
    q.replace("\r\n", "\n");
    return q;
}

// An icon choice not listed here gives a box without an icon, not an error.
QMessageBox::Icon iconFor(int style) {
    switch (Prompt::iconOf(style)) {
        case Prompt::Critical:
            return QMessageBox::Critical;
        case Prompt::Question:
            return QMessageBox::Question;
        case Prompt::Exclamation:
            return QMessageBox::Warning;
        case Prompt::Information:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// A button as Qt knows it, beside the number the caller gets when it is pressed.
struct BoxButton {
    QMessageBox::StandardButton button;
    int answer;
};

// messageBoxDetailed takes front() of this list as its last resort, so each case must give at
// least one button. A button choice not listed here gets OK alone.
std::vector<BoxButton> buttonsFor(int style) {
    switch (Prompt::buttonsOf(style)) {
        case Prompt::OkCancel:
            return {{QMessageBox::Ok, Prompt::Ok}, {QMessageBox::Cancel, Prompt::Cancel}};
        case Prompt::AbortRetryIgnore:
            return {{QMessageBox::Abort, Prompt::Abort},
                    {QMessageBox::Retry, Prompt::Retry},
                    {QMessageBox::Ignore, Prompt::Ignore}};
        case Prompt::YesNoCancel:
            return {{QMessageBox::Yes, Prompt::Yes},
                    {QMessageBox::No, Prompt::No},
                    {QMessageBox::Cancel, Prompt::Cancel}};
        case Prompt::YesNo:
            return {{QMessageBox::Yes, Prompt::Yes}, {QMessageBox::No, Prompt::No}};
        case Prompt::RetryCancel:
            return {{QMessageBox::Retry, Prompt::Retry}, {QMessageBox::Cancel, Prompt::Cancel}};
        default:
            return {{QMessageBox::Ok, Prompt::Ok}};
    }
}
}  // namespace

QWidget* QtPrompter::parent() const {
    // Over the dialog the user is in: a box owned by a window below it would
    // leave that dialog on top of the box. (A progress window is never that
    // dialog: the question has taken it off the screen.)
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    // The pointer is a QPointer: it turns null when the owner window is destroyed, and the active
    // window is used from then on.
    if (owner_) return owner_;
    return QApplication::activeWindow();
}

int QtPrompter::messageBox(const std::string& text, int style, const std::string& title) {
    return messageBoxDetailed(text, style, title, {});
}

int QtPrompter::messageBoxDetailed(const std::string& text, int style, const std::string& title,
                                   const std::string& details) {
    // Must come before the box: parent() asks for the active modal widget, and a progress window
    // still on the screen could be taken for it and then vanish under the box. Being declared
    // first, it is also destroyed last, after the box is gone.
    const ProgressWindow::QuestionOpen asking;
    QMessageBox box(iconFor(style), titleOf(title), shownText(text), QMessageBox::NoButton, parent());
    // No window of the program takes input while a box waits for its answer.
    box.setWindowModality(Qt::ApplicationModal);
    if (!details.empty()) box.setDetailedText(shownText(details));
    const auto buttons = buttonsFor(style);
    const int defaultAnswer = Prompt::defaultAnswer(style);
    for (const auto& b : buttons) {
        QPushButton* push = box.addButton(b.button);
        // Only OK and Cancel take their captions from the language table; the other buttons keep
        // Qt's own texts. A missing entry can open a box of its own at this point, while this one
        // is not yet shown.
        if (b.button == QMessageBox::Ok) push->setText(caption(121, "OK"));
        if (b.button == QMessageBox::Cancel) push->setText(caption(109, "Cancel"));
        if (b.answer == defaultAnswer) box.setDefaultButton(push);
    }
    box.exec();
    // When no button was clicked, this gives NoButton, which no entry of the list carries, so the
    // loop finds nothing and the rules below it decide.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& b : buttons) {
        if (b.button == clicked) return b.answer;
    }
    // Closed without a button: Cancel when the box has one, else its only button.
    for (const auto& b : buttons) {
        if (b.answer == Prompt::Cancel) return Prompt::Cancel;
    }
    return buttons.front().answer;
}

std::optional<std::string> QtPrompter::inputBox(const std::string& prompt, const std::string& title,
                                                const std::string& def) {
    const ProgressWindow::QuestionOpen asking;
    QInputDialog dialog(parent());
    dialog.setWindowTitle(titleOf(title));
    dialog.setLabelText(shownText(prompt));
    dialog.setTextValue(QString::fromStdString(def));
    dialog.setOkButtonText(caption(121, "OK"));
    dialog.setCancelButtonText(caption(109, "Cancel"));
    // Nothing at all means cancelled; an empty string means the user accepted an empty text.
    // Callers can tell the two apart.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

void QtPrompter::beep() { QApplication::beep(); }

void QtPrompter::showText(const std::string& title, const std::string& text) {
    const ProgressWindow::QuestionOpen asking;
    QDialog dialog(parent());
    dialog.setObjectName("frmShowText");
    dialog.setWindowTitle(titleOf(title));
    // The layout, the view and the button row are children of the dialog, which deletes them when
    // it leaves scope; none may be deleted here.
    auto* layout = new QVBoxLayout(&dialog);
    auto* view = new QPlainTextEdit(shownText(text), &dialog);
    view->setObjectName("txtText");
    view->setReadOnly(true);
    // A fixed-width font keeps columns lined up in texts that are aligned with blanks.
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(view);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(caption(121, "OK"));
    // A button box does not close its dialog by itself: without this connection the OK button
    // would do nothing.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    dialog.resize(640, 480);
    dialog.exec();
}

std::string QtPrompter::browseForFolder(const std::string& title, const std::string& initial) {
    const ProgressWindow::QuestionOpen asking;
    QFileDialog dialog(parent(), QString::fromStdString(title), QString::fromStdString(initial));
    dialog.setObjectName("dlgBrowseForFolder");
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // A cancelled dialog and an empty selection look alike to the caller: both give an empty
    // string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst().toStdString();
}

std::string QtPrompter::chooseSaveFile(const std::string& title, const std::string& proposed,
                                       const std::string& filter) {
    const ProgressWindow::QuestionOpen asking;
    QFileDialog dialog(parent(), QString::fromStdString(title), QString::fromStdString(proposed),
                       QString::fromStdString(filter));
    dialog.setObjectName("dlgChooseSaveFile");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The proposal is a whole path, so this fills in the file name as well as the folder; the user
    // can accept it as it stands.
    dialog.selectFile(QString::fromStdString(proposed));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst().toStdString();
}
