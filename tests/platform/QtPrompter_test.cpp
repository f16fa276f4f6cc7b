// Message boxes and input boxes of the running program, answered by clicking.
#include "platform/QtPrompter.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "base/Global.h"
#include "base/Strings.h"
#include "support/ModalAnswer.h"
#include "support/TestSupport.h"

namespace {
// Runs the prompter's real dialogs and answers them from inside. Each box blocks its caller, so a
// test first arms whenModal with a handler and only then asks the question; the handler inspects
// the open box and presses a button or key, which lets the call return. What a handler sees goes
// into locals captured by reference, checked once the call is back. Buttons are looked up by their
// exact caption, with null when none matches.
QPushButton* buttonWithText(QWidget* w, const QString& text) {
    for (auto* b : w->findChildren<QPushButton*>()) {
        if (b->text() == text) return b;
    }
    return nullptr;
}

class QtPrompterTest : public ZelkTest {
protected:
    void SetUp() override {
        ZelkTest::SetUp();
        // Italian captions under the English name: a button found as "Annulla" or "Va bene" must
        // have taken its text from this file, not from Qt's own defaults. The file has to exist
        // before the scan, and gLanguage has to be set before the load.
        writeFile("Language/English.h", "109 \"Annulla\"\r\n121 \"Va bene\"\r\n");
        Global::setAppPath(tempDir);
        Strings::scanLanguages();
        Strings::gLanguage = "English";
        Strings::loadLanguage();
    }
    QtPrompter boxes;
};

TEST_F(QtPrompterTest, OkCancelBoxUsesTheLanguageCaptionsAndTheProgramTitle) {
    QString title, text;
    bool hasOk = false;
    whenModal([&](QWidget* w) {
        title = w->windowTitle();
        // Qt itself gives the text label of a QMessageBox this object name.
        text = w->findChild<QLabel*>("qt_msgbox_label")->text();
        hasOk = buttonWithText(w, "Va bene") != nullptr;
        QTest::mouseClick(buttonWithText(w, "Annulla"), Qt::LeftButton);
    });
    // The empty title gives way to the program's, and the CR LF in the text reaches the label as a
    // single line feed.
    EXPECT_EQ(boxes.messageBox("First line\r\nsecond line", Prompt::OkCancel + Prompt::Exclamation, ""),
              Prompt::Cancel);
    EXPECT_EQ(title, "Quarvel");
    EXPECT_EQ(text, "First line\nsecond line");
    EXPECT_TRUE(hasOk);
}

TEST_F(QtPrompterTest, YesNoBoxAnswersTheButtonPressedAndEnterTakesTheDefault) {
    // The lookup compares raw text, so the ampersand marking the shortcut letter belongs to the
    // caption.
    whenModal([](QWidget* w) { QTest::mouseClick(buttonWithText(w, "&No"), Qt::LeftButton); });
    EXPECT_EQ(boxes.messageBox("Close?", Prompt::YesNo, "Attention"), Prompt::No);
    // Return is pressed with no button chosen, so the answer is the default one: DefaultButton2
    // moves it to the second button, No.
    whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    EXPECT_EQ(boxes.messageBox("Close?", Prompt::YesNo + Prompt::DefaultButton2, "Attention"), Prompt::No);
}

TEST_F(QtPrompterTest, InputBoxGivesTheTextOrNothingWhenCancelled) {
    whenModal([](QWidget* w) {
        auto* edit = w->findChild<QLineEdit*>();
        edit->setText("3.25");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(boxes.inputBox("Depth", "", "0"), std::optional<std::string>("3.25"));
    whenModal([](QWidget* w) { QTest::mouseClick(buttonWithText(w, "Annulla"), Qt::LeftButton); });
    // Cancelling gives nullopt, which a caller can tell from an empty text that was confirmed.
    EXPECT_EQ(boxes.inputBox("Depth", "", "0"), std::nullopt);
}

TEST_F(QtPrompterTest, LongTextIsShownReadOnly) {
    QString shown;
    bool readOnly = false;
    whenModal([&](QWidget* w) {
        auto* view = w->findChild<QPlainTextEdit*>("txtText");
        shown = view->toPlainText();
        readOnly = view->isReadOnly();
        QTest::mouseClick(buttonWithText(w, "Va bene"), Qt::LeftButton);
    });
    boxes.showText("Missing entries", "1  one\r\n2  two\r\n");
    EXPECT_EQ(shown, "1  one\n2  two\n");
    EXPECT_TRUE(readOnly);
}

TEST_F(QtPrompterTest, FolderPickerStartsAtTheInitialFolderAndGivesNothingWhenCancelled) {
    // The answer is compared as text, so links in the temporary path are resolved first; otherwise
    // the same folder could come back spelled differently.
    const std::string initial = QDir(QString::fromStdString(tempDir.string())).canonicalPath().toStdString();
    QString shownTitle;
    whenModal([&](QWidget* w) {
        shownTitle = w->windowTitle();
        static_cast<QDialog*>(w)->accept();
    });
    EXPECT_EQ(boxes.browseForFolder("Export to", initial), initial);
    EXPECT_EQ(shownTitle, "Export to");
    whenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(boxes.browseForFolder("", initial), "");
}

// A box asked while a dialog is open stands over that dialog, not over the
// main window behind it, and the dialog takes no click until it is answered.
TEST_F(QtPrompterTest, ABoxAskedFromADialogHoldsThatDialogsInput) {
    QWidget main;
    main.resize(600, 400);
    main.show();
    boxes.setOwner(&main);
    QDialog dialog(&main);
    dialog.setModal(true);
    auto* ok = new QPushButton("OK", &dialog);
    int presses = 0;
    // Counts the clicks that get through to the dialog. The one sent below goes to the window
    // handle, not to the widget, because only that route is subject to modal blocking.
    QObject::connect(ok, &QPushButton::clicked, [&] { ++presses; });
    QWidget* parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    whenModal([&](QWidget* d) {
        // Armed inside the outer handler, while dialog.exec() is running, so that it answers the
        // message box asked next and not the dialog.
        whenModal([&](QWidget* box) {
            parent = box->parentWidget();
            modality = box->windowModality();
            // A click on the dialog through the window system.
            QTest::mouseClick(d->windowHandle(), Qt::LeftButton, {}, ok->geometry().center());
            QTest::mouseClick(buttonWithText(box, "Va bene"), Qt::LeftButton);
        });
        EXPECT_EQ(boxes.messageBox("The folder does not exist.", Prompt::OkOnly, ""), Prompt::Ok);
        // Ends dialog.exec(), which would otherwise keep the test waiting.
        static_cast<QDialog*>(d)->accept();
    });
    dialog.exec();
    EXPECT_EQ(parent, &dialog);
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_EQ(presses, 0);
}
}  // namespace
