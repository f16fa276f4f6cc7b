// Questions asked while long work runs (the exchange-file export, the report,
// a batch over seismograms, an import), answered on a real display as a
// person answers them: with keys and clicks through the X server, after
// reading the question for longer than any progress window waits before it
// appears. The question alone takes the keyboard, the answer is taken, and
// the files are written as answered.
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTableWidget>
#include <fstream>

#include "base/ui/Captions.h"
#include "display/AsAPerson.h"
#include "display/DisplayTest.h"
#include "seismic/interval/ui/frmImportSeismic.h"
#include "support/OpenedDocuments.h"

namespace fs = std::filesystem;
using display::clickOn;
using display::pressKey;
using display::typeText;

namespace {
// The longest a progress window waits before it appears (the report's).
constexpr int kProgressDelayMs = 400;

bool isProgressWindow(const QWidget* w) {
    const QString name = w->objectName();
    return name == "prgExport" || name == "prgReport" || name == "frmProgress";
}

template <class T>
bool isA(QWidget* w) {
    return qobject_cast<T*>(w) != nullptr;
}

// What the screen showed while a question waited for its answer.
struct Asked {
    bool came = false;
    QPointer<QWidget> question;  // gone once answered
    QString text;                // of a message box
    bool heldTheKeyboard = false;
    bool progressShown = false;
};

class QuestionsDuringWork : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        resizeMain({1500, 1100});
        useTheProgramsBoxes();
        out = tempDir / "out";
        fs::create_directories(out);
    }

    // Once the question `match` takes is up and has been read for longer than
    // a progress window waits, notes what the screen shows, then answers it
    // with `answer` (keys or clicks through the X server).
    void answerAsAPerson(std::function<bool(QWidget*)> match, std::function<void(QWidget*)> answer, Asked& asked) {
        whenShown(std::move(match), [&asked, answer](QWidget* q) {
            asked.came = true;
            asked.question = q;
            if (auto* box = qobject_cast<QMessageBox*>(q)) asked.text = box->text();
            EXPECT_TRUE(waitPastTimersDueWithin(kProgressDelayMs));
            asked.heldTheKeyboard =
                QTest::qWaitForWindowActive(q, kGiveUpMs) && QApplication::activeModalWidget() == q;
            for (QWidget* w : QApplication::topLevelWidgets()) asked.progressShown |= w->isVisible() && isProgressWindow(w);
            answer(q);
        });
    }
    static void expectAnswered(const Asked& asked, const ModalWatchdog& watchdog) {
        EXPECT_TRUE(asked.came) << "no question came";
        EXPECT_TRUE(asked.heldTheKeyboard) << "another window took the keyboard from the question";
        EXPECT_FALSE(asked.progressShown) << "a progress window was on the screen with the question";
        EXPECT_FALSE(watchdog.fired()) << "the question took no answer";
    }

    // The exchange-file export from the main window's menu into `out`: the
    // folder filled in, OK clicked.
    void exportExchangeFiles() {
        whenShown([](QWidget* w) { return w->objectName() == "frmUniPath"; },
                  [this](QWidget* dialog) {
                      auto* path = dialog->findChild<QLineEdit*>("txt_Path");
                      path->setText(QString::fromStdString(out.string()));
                      clickOn(dialog->findChild<QPushButton*>("cmdOk"));
                  });
        const ModalWatchdog closeDialog([](QWidget* w) { return w->objectName() == "frmUniPath"; });
        action("mnuCreateUNI")->trigger();
        EXPECT_FALSE(closeDialog.fired());
    }

    OpenedDocuments opened;
    fs::path out;
};

// A test the export cannot read: the message that lists it at the end,
// answered with Enter. A file of the same name already in the folder is
// replaced without a question.
TEST_F(QuestionsDuringWork, TheExportsMessageAboutATestItCannotRead) {
    main->enableSiteMenus(true);
    std::ofstream(out / "DMT 1.uni") << "old";
    std::ofstream(Global::gSitesFolder / "SITE_1" / "VERT_2" / "DMT_2.dat", std::ios::binary | std::ios::trunc)
        << "0.6,1.4,2\r\n";
    Asked asked;
    answerAsAPerson(isA<QMessageBox>, [](QWidget* q) { pressKey(q, "Return"); }, asked);
    const ModalWatchdog watchdog(isA<QMessageBox>);
    exportExchangeFiles();
    expectAnswered(asked, watchdog);
    EXPECT_TRUE(asked.text.startsWith(ui::caption(2911))) << asked.text.toStdString();
    EXPECT_EQ(readFile(out / "DMT 1.uni").rfind("DMTUNI92", 0), 0u);
}

// A test name that cannot name a file: the input box takes another, typed.
TEST_F(QuestionsDuringWork, TheExportsInputBoxForAFileName) {
    main->enableSiteMenus(true);
    const fs::path dmt = Global::gSitesFolder / "SITE_1" / "VERT_2" / "DMT_2.dat";
    std::string text = readFile(dmt);
    const std::string name = "\"DMT 1\"";
    ASSERT_NE(text.find(name), std::string::npos);
    text.replace(text.find(name), name.size(), "\"DMT 1/2\"");
    std::ofstream(dmt, std::ios::binary) << text;
    Asked asked;
    answerAsAPerson(isA<QInputDialog>,
                    [](QWidget* q) {
                        typeText(q, "Quay two");
                        pressKey(q, "Return");
                    },
                    asked);
    const ModalWatchdog watchdog(isA<QInputDialog>);
    exportExchangeFiles();
    expectAnswered(asked, watchdog);
    EXPECT_TRUE(fs::exists(out / "Quay two.uni"));
    EXPECT_TRUE(fs::exists(out / "DMT 1.uni"));
}

// The report written from the composer: the save dialog that comes at its
// end takes the file name typed and Enter.
TEST_F(QuestionsDuringWork, TheReportsSaveDialog) {
    QWidget* composer = openFromToolbar(startup::kViewReportSections);
    ASSERT_NE(composer, nullptr);
    const fs::path document = out / "Quay report.docx";
    Asked asked;
    answerAsAPerson(isA<QFileDialog>,
                    [&document](QWidget* q) {
                        pressKey(q, "ctrl+a");
                        typeText(q, QString::fromStdString(document.string()));
                        pressKey(q, "Return");
                    },
                    asked);
    const ModalWatchdog watchdog(isA<QFileDialog>);
    clickOn(composer->findChild<QPushButton*>("cmdCreateWord"));
    EXPECT_TRUE(waitUntil([&] { return fs::exists(document) || watchdog.fired(); }));
    expectAnswered(asked, watchdog);
    EXPECT_GT(fs::file_size(document), 0u);
    ASSERT_EQ(opened.paths.size(), 1u);
    EXPECT_EQ(opened.paths[0], document.string());
}

// A batch over the seismograms of a test, one of which cannot be read: the
// reader's report of that file, then the message that lists it at the end,
// each answered with Enter.
TEST_F(QuestionsDuringWork, TheSeismogramBatchsMessages) {
    QWidget* elab = openFromToolbar(startup::kViewSeismicElab);
    ASSERT_NE(elab, nullptr);
    std::ofstream(Global::gSitesFolder / "SITE_1" / "VERT_1" / "VS_1" / "2.zlk", std::ios::binary) << "broken";
    auto* grid = elab->findChild<QTableWidget*>("Grid");
    grid->setCurrentCell(0, 0);
    grid->setRangeSelected(QTableWidgetSelectionRange(0, 0, grid->rowCount() - 1, grid->columnCount() - 1), true);
    whenShown([](QWidget* w) { return w->objectName() == "frmFilterSelected"; },
              [](QWidget* d) { clickOn(d->findChild<QPushButton*>("cmdOk")); });
    Asked report, list;
    answerAsAPerson(
        isA<QMessageBox>,
        [this, &report, &list](QWidget* q) {
            answerAsAPerson([&report](QWidget* w) { return isA<QMessageBox>(w) && w != report.question; },
                            [](QWidget* listed) { pressKey(listed, "Return"); }, list);
            pressKey(q, "Return");
        },
        report);
    const ModalWatchdog watchdog(isA<QMessageBox>);
    clickOn(elab->findChild<QPushButton*>("cmdFilterSelected"));
    EXPECT_TRUE(waitUntil([&] { return list.came && !list.question; }));
    expectAnswered(report, watchdog);
    expectAnswered(list, watchdog);
    EXPECT_TRUE(report.text.contains("2.zlk")) << report.text.toStdString();
    EXPECT_TRUE(list.text.startsWith(ui::caption(2421).left(10))) << list.text.toStdString();
}

// An import of a folder without seismograms, in its wait window: the
// message says so over the wait window and takes Enter.
TEST_F(QuestionsDuringWork, TheImportsMessage) {
    startup::gEditedVertical = Global::gCurrentVertical;
    const fs::path empty = tempDir / "empty";
    fs::create_directories(empty);
    Asked asked;
    answerAsAPerson(isA<QMessageBox>, [](QWidget* q) { pressKey(q, "Return"); }, asked);
    const ModalWatchdog watchdog(isA<QMessageBox>);
    {
        frmImportSeismic wait(main);
        wait.setMode(0, empty);
        wait.exec();
    }
    startup::gEditedVertical = nullptr;
    expectAnswered(asked, watchdog);
}
}  // namespace
