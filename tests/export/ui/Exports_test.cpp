// The export commands of the main window: the exchange files through their
// folder dialog, and the workbook saved where the user chooses and opened.
#include <fcntl.h>
#include <unistd.h>

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <utility>

#include "ExportUiTest.h"
#include "base/TextFile.h"
#include "export/ui/frmUniPath.h"
#include "platform/QtPrompter.h"
#include "support/NoPermissionOverride.h"

namespace fs = std::filesystem;

class ExportCommands : public ExportUiTest {
protected:
    fs::path out;
    void SetUp() override {
        ExportUiTest::SetUp();
        out = tempDir / "out";
        fs::create_directories(out);
    }
    // The stored DMT test of the second vertical cannot be read: the export
    // tells so in a message at its end.
    void breakSecondTest() {
        std::ofstream(Global::gSitesFolder / "SITE_1" / "VERT_2" / "DMT_2.dat", std::ios::binary | std::ios::trunc)
            << "0.6,1.4,2\r\n";
    }
    // Runs the main window's command with the dialog it opens answered by `answer`.
    void runCommand(const char* command, std::function<void(QWidget*)> answer) {
        whenModal(std::move(answer));
        ASSERT_TRUE(action(command)->isEnabled()) << command;
        action(command)->trigger();
    }
};

TEST_F(ExportCommands, TheFolderDialogExportsEveryDmtVertical) {
    openSite(1);
    loadMainWindow();
    startup::mainForm()->enableSiteMenus(true);
    prompter.folders = {out.string()};
    bool answered = false;
    runCommand("mnuCreateUNI", [&](QWidget* dialog) {
        answered = true;
        EXPECT_EQ(dialog->objectName(), "frmUniPath");
        EXPECT_EQ(dialog->windowTitle(), ui::caption(2901));
        EXPECT_EQ(child<QPushButton>(dialog, "cmdBrowse")->text(), ui::caption(134));
        EXPECT_EQ(child<QLabel>(dialog, "lbl_Explanation")->text(),
                  ui::qtext(Strings::getStringRange("2902-2905", 2, "\r\n")));
        click(dialog, "cmdBrowse");
        EXPECT_EQ(child<QLineEdit>(dialog, "txt_Path")->text().toStdString(), out.string());
        click(dialog, "cmdOk");
    });
    EXPECT_TRUE(answered);
    // The picker started at the root of the program's disk.
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown[0].text, Global::gAppPath.root_path().string());
    EXPECT_TRUE(fs::exists(out / "DMT.uni"));
    EXPECT_TRUE(fs::exists(out / "DMT (2).uni"));
}

// The exchange files are made from the store, which the export leaves as it
// is: files of the same names already in the folder are replaced, without a
// question.
TEST_F(ExportCommands, FilesAlreadyInTheFolderAreReplacedWithoutAQuestion) {
    openSite(1);
    loadMainWindow();
    startup::mainForm()->enableSiteMenus(true);
    for (const char* name : {"DMT.uni", "DMT (2).uni"}) std::ofstream(out / name) << "old";
    runCommand("mnuCreateUNI", [&](QWidget* dialog) {
        child<QLineEdit>(dialog, "txt_Path")->setText(QString::fromStdString(out.string()));
        click(dialog, "cmdOk");
    });
    EXPECT_TRUE(prompter.shown.empty()) << prompter.shown[0].text;
    for (const char* name : {"DMT.uni", "DMT (2).uni"})
        EXPECT_EQ(readFile(out / name).rfind("DMTUNI92", 0), 0u) << name;
}

TEST_F(ExportCommands, AnEmptyFolderFieldIsToldAndClosesTheDialog) {
    openSite(1);
    frmUniPath dialog;
    dialog.show();
    click(&dialog, "cmdOk");
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, Strings::getString(2906));
    EXPECT_EQ(prompter.shown[0].title, Strings::getString(101));
    EXPECT_TRUE(fs::is_empty(out));
}

namespace {
// A prompter through which, while the first message waits for its answer, the
// export dialog's OK is pressed again; and which sees, at each message, the
// export's progress bar as it then is.
class PressingAgainPrompter : public ScriptedPrompter {
public:
    std::function<void()> whileWaiting;
    int messageBox(const std::string& text, int style, const std::string& title) override {
        const int answer = ScriptedPrompter::messageBox(text, style, title);
        if (auto press = std::exchange(whileWaiting, {})) press();
        return answer;
    }
};
}  // namespace

// OK pressed again while the export's message waits starts no second export.
TEST_F(ExportCommands, TheExportDialogRunsOneExportAtATime) {
    openSite(1);
    PressingAgainPrompter boxes;
    Global::installPrompter(&boxes);
    frmUniPath dialog;
    dialog.show();
    child<QLineEdit>(&dialog, "txt_Path")->setText(QString::fromStdString((out / "missing").string()));
    auto* ok = child<QPushButton>(&dialog, "cmdOk");
    boxes.whileWaiting = [&] {
        EXPECT_FALSE(ok->isEnabled());
        ok->click();
    };
    click(&dialog, "cmdOk");
    Global::installPrompter(&prompter);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, Strings::getStringReplaced(2907, (out / "missing").string()));
    EXPECT_FALSE(dialog.isVisible());
}

// The bar of an export stands over the dialog it was started from, and is
// gone when the export ends.
TEST_F(ExportCommands, TheExportBarStandsOverItsDialogAndEnds) {
    openSite(1);
    breakSecondTest();
    PressingAgainPrompter boxes;
    Global::installPrompter(&boxes);
    frmUniPath dialog;
    dialog.show();
    child<QLineEdit>(&dialog, "txt_Path")->setText(QString::fromStdString(out.string()));
    QDialog* bar = nullptr;
    boxes.whileWaiting = [&] { bar = dialog.findChild<QDialog*>("prgExport"); };
    click(&dialog, "cmdOk");
    Global::installPrompter(&prompter);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text.rfind(Strings::getString(2911), 0), 0u);
    ASSERT_NE(bar, nullptr) << "the bar belongs to the export dialog";
    EXPECT_EQ(dialog.findChild<QDialog*>("prgExport"), nullptr);
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), "prgExport");
}

// The export's message takes its answer however long it waits: the bar,
// due meanwhile, stays off the screen until the message is answered, with
// Enter given through the window system.
TEST_F(ExportCommands, TheExportsMessageTakesItsAnswerWhileTheBarIsDue) {
    openSite(1);
    breakSecondTest();
    QtPrompter boxes;
    Global::installPrompter(&boxes);
    frmUniPath dialog;
    dialog.show();
    child<QLineEdit>(&dialog, "txt_Path")->setText(QString::fromStdString(out.string()));
    const auto isMessage = [](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; };
    constexpr int kBarDelayMs = 300;  // how long the export's bar waits before it appears
    QWidget* message = nullptr;
    QWidget* inputTakenBy = nullptr;
    bool barShown = false;
    whenShown(isMessage, [&](QWidget* box) {
        message = box;
        // Read for longer than the bar waits before it appears.
        EXPECT_TRUE(waitPastTimersDueWithin(kBarDelayMs));
        inputTakenBy = QApplication::activeModalWidget();
        for (QWidget* w : QApplication::topLevelWidgets()) barShown |= w->objectName() == "prgExport" && w->isVisible();
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    });
    const ModalWatchdog watchdog(isMessage);
    click(&dialog, "cmdOk");
    Global::installPrompter(&prompter);
    EXPECT_FALSE(watchdog.fired()) << "the message took no answer";
    EXPECT_EQ(inputTakenBy, message);
    EXPECT_FALSE(barShown);
    EXPECT_EQ(readFile(out / "DMT.uni").rfind("DMTUNI92", 0), 0u);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ExportCommands, TheWorkbookIsSavedWhereTheUserChoosesAndOpened) {
    openSite(1);
    loadMainWindow();
    startup::mainForm()->enableSiteMenus(true);
    fs::path suggested, opened;
    exportui::chooseWorkbookFile = [&](QWidget*, const fs::path& s) {
        suggested = s;
        return out / "Quay.xlsx";
    };
    exportui::openWorkbook = [&](const fs::path& p) {
        opened = p;
        return true;
    };
    ASSERT_TRUE(action("mnuExportToExcel")->isEnabled());
    action("mnuExportToExcel")->trigger();
    EXPECT_EQ(suggested.filename(), "Graph quay.xlsx");
    EXPECT_EQ(opened, out / "Quay.xlsx");
    EXPECT_GT(fs::file_size(out / "Quay.xlsx"), 0u);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ExportCommands, TheWorkbookExportTellsWhatWentWrong) {
    cls_SITE& site = openSite(1);
    int chosen = 0;
    bool opens = true;
    fs::path target = out / "Quay.xlsx";
    exportui::chooseWorkbookFile = [&](QWidget*, const fs::path&) {
        ++chosen;
        return target;
    };
    exportui::openWorkbook = [&](const fs::path&) { return opens; };

    // No program for workbooks.
    opens = false;
    exportui::exportSiteToExcel();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, Strings::getStringReplaced(3413, target.string()));
    EXPECT_EQ(prompter.shown[0].style, Prompt::OkOnly + Prompt::Exclamation);
    EXPECT_EQ(prompter.shown[0].title, Strings::getString(101));
    EXPECT_TRUE(fs::exists(target));

    // Cancelled: nothing.
    prompter.shown.clear();
    target.clear();
    exportui::exportSiteToExcel();
    EXPECT_TRUE(prompter.shown.empty());

    // A site without verticals: told, and nothing asked.
    chosen = 0;
    site.VERTICALS.Clear();
    exportui::exportSiteToExcel();
    EXPECT_EQ(chosen, 0);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, Strings::getString(3408));
}

// The workbook saved over an older one where it cannot be written: the user
// is told the system's reason, with the advice about the folder and other
// programs only where the system refused the access, and the older workbook
// stays as it was with nothing beside it.
TEST_F(ExportCommands, AWorkbookThatCannotBeSavedIsToldWithTheSystemsReason) {
    openSite(1);
    loadMainWindow();
    startup::mainForm()->enableSiteMenus(true);
    const fs::path old = out / "W.xlsx";
    const std::string failed = Strings::getString(3402) + "\r\n\r\n";
    const std::string advised = Strings::getStringRange("3402-3403", 2) + "\r\n\r\n";
    enum Disk { Own, Full, ReadOnly };
    struct Case {
        const char* what;
        Disk disk;
        fs::path chosen;
        std::string told;
    };
    const Case cases[] = {
        {"a disk without space left", Full, old,
         failed + "cannot write the file (" + std::strerror(ENOSPC) + "): " + old.string()},
        {"a folder that cannot be written into", ReadOnly, old,
         advised + "cannot create the file (" + std::strerror(EACCES) + "): " + old.string()},
        {"a folder that is not there", Own, out / "missing" / "W.xlsx",
         failed + "cannot create the file (" + std::strerror(ENOENT) +
             "): " + (out / "missing" / "W.xlsx").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(old, std::ios::binary | std::ios::trunc) << "the older workbook";
        prompter.shown.clear();
        bool opened = false;
        exportui::chooseWorkbookFile = [&](QWidget*, const fs::path&) { return c.chosen; };
        exportui::openWorkbook = [&](const fs::path&) { return opened = true; };
        if (c.disk == Full)
            FS::standInForDisk([this](const fs::path& folder) {
                return folder == out ? ::open("/dev/full", O_RDWR | O_CLOEXEC) : -1;
            });
        std::optional<NoPermissionOverride> denied;
        if (c.disk == ReadOnly) {
            fs::permissions(out, fs::perms::owner_read | fs::perms::owner_exec);
            denied.emplace();
            ASSERT_FALSE(std::ofstream(out / "probe").good())
                << "this process may still write into the folder";
        }
        action("mnuExportToExcel")->trigger();
        denied.reset();
        fs::permissions(out, fs::perms::owner_all);
        FS::standInForDisk({});

        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, c.told);
        EXPECT_EQ(prompter.shown[0].style, Prompt::OkOnly + Prompt::Exclamation);
        EXPECT_FALSE(opened);
        EXPECT_EQ(readFile(old), "the older workbook");
        EXPECT_EQ(std::distance(fs::directory_iterator(out), {}), 1);
    }
}
