// The export commands of the main window: the exchange files through their
// folder dialog, and the workbook saved where the user chooses and opened.
#include <dlfcn.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <utility>

#include "ExportUiTest.h"
#include "base/TextFile.h"
#include "export/ui/frmUniPath.h"
#include "platform/QtPrompter.h"
#include "support/NoMemoryFiles.h"
#include "support/NoPermissionOverride.h"

namespace fs = std::filesystem;

namespace {
// Called with the descriptor of every zip package the program reads back,
// before it reads it.
std::function<void(int fd)> whenPackageReadBack;
}  // namespace

// The program's calls of zip_fdopen land here first, and go on to the zip
// library's.
zip_t* zip_fdopen(int fd, int flags, int* error) {
    if (whenPackageReadBack) whenPackageReadBack(fd);
    using Open = zip_t* (*)(int, int, int*);
    static const auto open = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "zip_fdopen"));
    return open(fd, flags, error);
}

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

// The exchange files on a disk that runs out of space: the user is told the
// system's reason, and which files were written and which not; a file that
// could not be written leaves the file of its name as it was.
TEST_F(ExportCommands, ExchangeFilesOnAFullDiskAreToldWithTheSystemsReason) {
    openSite(1);
    loadMainWindow();
    startup::mainForm()->enableSiteMenus(true);
    const std::string noSpace = std::strerror(ENOSPC);
    struct Case {
        const char* what;
        // Whether the disk has room for a new file in the folder now.
        std::function<bool()> room;
        std::string told;
        std::string writtenFirst;  // what DMT.uni starts with afterwards; empty: not there
    };
    const fs::path second = out / "DMT (2).uni";
    const Case cases[] = {
        {"no space left", [] { return false; },
         Strings::getStringReplaced(2914, out.string()) + "\r\n\r\n" + noSpace, ""},
        {"room for the first file only", [this] { return !fs::exists(out / "DMT.uni"); },
         Strings::getString(2915) + "\r\ncannot write the file (" + noSpace + "): " + second.string() +
             "\r\n\r\n" + Strings::getString(2916) + "\r\nDMT.uni",
         "DMTUNI92"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(out / "DMT.uni");
        std::ofstream(second, std::ios::binary | std::ios::trunc) << "the older file";
        prompter.shown.clear();
        FS::standInForDisk([&](const fs::path& folder) {
            return folder == out && !c.room() ? ::open("/dev/full", O_RDWR | O_CLOEXEC) : -1;
        });
        runCommand("mnuCreateUNI", [&](QWidget* dialog) {
            child<QLineEdit>(dialog, "txt_Path")->setText(QString::fromStdString(out.string()));
            click(dialog, "cmdOk");
        });
        FS::standInForDisk({});
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, c.told);
        EXPECT_EQ(prompter.shown[0].style, Prompt::OkOnly + Prompt::Exclamation);
        EXPECT_EQ(prompter.shown[0].title, Strings::getString(101));
        EXPECT_EQ(readFile(second), "the older file");
        if (c.writtenFirst.empty())
            EXPECT_FALSE(fs::exists(out / "DMT.uni"));
        else
            EXPECT_EQ(readFile(out / "DMT.uni").rfind(c.writtenFirst, 0), 0u);
        // Nothing else: no file cut short, no temporary file.
        EXPECT_EQ(std::distance(fs::directory_iterator(out), {}), c.writtenFirst.empty() ? 1 : 2);
    }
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
    enum Disk { Own, Full, ReadOnly, Garbling };
    // A disk that gives back other bytes than it was given: what is written
    // lands at the start of a file that holds a megabyte already.
    const fs::path garbled = tempDir / "garbled";
    zip_error_t notZip;
    zip_error_init_with_code(&notZip, ZIP_ER_NOZIP);
    const std::string notAPackage = zip_error_strerror(&notZip);
    zip_error_fini(&notZip);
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
        {"a disk that gives back other bytes", Garbling, old,
         failed + "cannot read the file back whole (" + notAPackage + "): " + old.string()},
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
        if (c.disk == Garbling) {
            std::ofstream(garbled, std::ios::binary | std::ios::trunc) << std::string(1 << 20, 'x');
            FS::standInForDisk([this, &garbled](const fs::path& folder) {
                return folder == out ? ::open(garbled.c_str(), O_RDWR | O_CLOEXEC) : -1;
            });
        }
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

namespace {
// The largest part of a zip package, as its directory gives it uncompressed.
uint64_t largestPart(const fs::path& package) {
    int error = 0;
    zip_t* zip = zip_open(package.c_str(), ZIP_RDONLY, &error);
    if (!zip) return 0;
    uint64_t largest = 0;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st) == 0)
            largest = std::max(largest, st.size);
    }
    zip_discard(zip);
    return largest;
}

// While it lives the system takes no file from this process past `bytes`: a
// write beyond fails (EFBIG) instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        savedSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*savedSignal_)(int) = SIG_DFL;
};

// A folder on a small file system of its own, filled to the last byte, that
// only this thread sees (it is mounted in a mount table of the thread's own,
// which it leaves again at the end); the files of `holding` (name and bytes)
// are put in before it is filled. Only where the system lets this process
// mount one: `why` says otherwise.
class FullFolder {
public:
    explicit FullFolder(fs::path folder, const std::map<std::string, std::string>& holding = {})
        : folder_(std::move(folder)) {
        fs::create_directories(folder_);
        workingFolder_ = fs::current_path();
        saved_ = ::open("/proc/self/ns/mnt", O_RDONLY | O_CLOEXEC);
        if (saved_ < 0 || ::unshare(CLONE_NEWNS) != 0) {
            why = std::string("no mount table of its own: ") + std::strerror(errno);
            return;
        }
        moved_ = true;
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=256k") != 0) {
            why = std::string("no file system of its own: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
        for (const auto& [name, bytes] : holding) std::ofstream(folder_ / name, std::ios::binary) << bytes;
        const int fill = ::open((folder_ / "filling").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        const std::string block(4096, 'x');
        while (fill >= 0 && ::write(fill, block.data(), block.size()) > 0) {
        }
        if (fill >= 0) ::close(fill);
    }
    ~FullFolder() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
        // Joining the table again takes the thread to its root folder.
        std::error_code ignored;
        if (moved_ && ::setns(saved_, CLONE_NEWNS) == 0) fs::current_path(workingFolder_, ignored);
        if (saved_ >= 0) ::close(saved_);
    }
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;
    bool ready() const { return mounted_; }
    std::string why;

private:
    fs::path folder_, workingFolder_;
    int saved_ = -1;
    bool moved_ = false, mounted_ = false;
};

// The system's temporary folder is the one given in TMPDIR while it lives.
class TemporaryFolderAt {
public:
    explicit TemporaryFolderAt(const fs::path& folder) {
        if (const char* s = std::getenv("TMPDIR")) saved_ = s;
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryFolderAt() { saved_ ? ::setenv("TMPDIR", saved_->c_str(), 1) : ::unsetenv("TMPDIR"); }
    TemporaryFolderAt(const TemporaryFolderAt&) = delete;
    TemporaryFolderAt& operator=(const TemporaryFolderAt&) = delete;

private:
    std::optional<std::string> saved_;
};
}  // namespace

// The workbook is built from files the workbook library writes into the
// system's temporary folder. When they cannot be written whole, the export
// fails with the system's reason, and the workbook saved before stays as it
// was, byte for byte.
TEST_F(ExportCommands, AWorkbookWhoseTemporaryFilesCannotBeWrittenLeavesTheOldOneAsItWas) {
    openSite(1);
    loadMainWindow();
    startup::mainForm()->enableSiteMenus(true);
    const fs::path old = out / "W.xlsx";
    bool opened = false;
    exportui::chooseWorkbookFile = [&](QWidget*, const fs::path&) { return old; };
    exportui::openWorkbook = [&](const fs::path&) { return opened = true; };
    // The workbook of the site saved before.
    action("mnuExportToExcel")->trigger();
    ASSERT_TRUE(prompter.shown.empty()) << prompter.shown[0].text;
    const std::string before = readFile(old);
    const auto oldSize = static_cast<rlim_t>(before.size());
    // Its sheets are larger than the whole package: they are written out
    // before they are packed.
    ASSERT_GT(largestPart(old), oldSize + 4096);

    const std::string failed = Strings::getString(3402) + "\r\n\r\n";
    const fs::path full = tempDir / "full";
    enum Folder { Limited, Full };
    struct Case {
        const char* what;
        Folder folder;
    };
    const Case cases[] = {
        {"a temporary folder that takes no file as large as a sheet", Limited},
        {"a full temporary folder", Full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.shown.clear();
        opened = false;
        std::string told;
        std::error_code ec;
        {
            std::optional<FullFolder> fullFolder;
            std::optional<TemporaryFolderAt> temporary;
            std::optional<FileSizeLimit> limit;
            if (c.folder == Full) {
                fullFolder.emplace(full);
                if (!fullFolder->ready()) {
                    std::cout << "[ SKIPPED  ] " << c.what << ": " << fullFolder->why << std::endl;
                    continue;
                }
                temporary.emplace(full);
                told = failed + "cannot write the workbook's temporary files (" + std::strerror(ENOSPC) +
                       "): " + full.string();
            } else {
                // Every file the program writes itself is smaller than the
                // workbook saved before.
                limit.emplace(oldSize + 4096);
                told = failed + "cannot write the workbook's temporary files (" + std::strerror(EFBIG) +
                       "): " + fs::temp_directory_path(ec).string();
            }
            action("mnuExportToExcel")->trigger();
        }
        EXPECT_EQ(prompter.shown.size(), 1u);
        if (!prompter.shown.empty()) {
            EXPECT_EQ(prompter.shown[0].text, told);
            EXPECT_EQ(prompter.shown[0].style, Prompt::OkOnly + Prompt::Exclamation);
        }
        EXPECT_FALSE(opened);
        EXPECT_TRUE(readFile(old) == before) << "the workbook saved before was replaced";
        EXPECT_EQ(std::distance(fs::directory_iterator(out), {}), 1);
    }
}

// Where the system has no files in memory, the workbook is built in a
// temporary file beside its target instead, which goes once it is saved.
TEST_F(ExportCommands, WithoutFilesInMemoryTheWorkbookIsSavedAllTheSame) {
    openSite(1);
    loadMainWindow();
    startup::mainForm()->enableSiteMenus(true);
    const fs::path target = out / "W.xlsx";
    std::ofstream(target, std::ios::binary) << "the older workbook";
    fs::path opened;
    exportui::chooseWorkbookFile = [&](QWidget*, const fs::path&) { return target; };
    exportui::openWorkbook = [&](const fs::path& p) {
        opened = p;
        return true;
    };
    {
        const NoMemoryFiles none;
        action("mnuExportToExcel")->trigger();
    }
    EXPECT_TRUE(prompter.shown.empty()) << prompter.shown[0].text;
    EXPECT_EQ(opened, target);
    EXPECT_GT(largestPart(target), 0u) << "not a workbook";
    EXPECT_EQ(std::distance(fs::directory_iterator(out), {}), 1);
}

namespace {
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
}  // namespace

// A workbook saved onto a full disk is told with the system's reason and the
// file, whether it is built in memory or, where the system has no files in
// memory, in a temporary file beside its target; an older workbook stays as
// it was, and nothing is left beside it.
TEST_F(ExportCommands, AWorkbookOntoAFullDiskIsToldWithTheSystemsReasonWithOrWithoutFilesInMemory) {
    openSite(1);
    loadMainWindow();
    startup::mainForm()->enableSiteMenus(true);
    const fs::path full = tempDir / "full";
    const fs::path target = full / "W.xlsx";
    bool opened = false;
    exportui::chooseWorkbookFile = [&](QWidget*, const fs::path&) { return target; };
    exportui::openWorkbook = [&](const fs::path&) { return opened = true; };
    const std::string told = Strings::getString(3402) + "\r\n\r\ncannot write the file (" +
                             std::strerror(ENOSPC) + "): " + target.string();
    struct Case {
        const char* what;
        bool inMemory;
        bool older;  // an older workbook of that name is there
    };
    const Case cases[] = {
        {"built in memory, onto an older workbook", true, true},
        {"built beside its target, onto an older workbook", false, true},
        {"built beside its target, under a new name", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.shown.clear();
        opened = false;
        std::map<std::string, std::string> holding;
        if (c.older) holding["W.xlsx"] = "the older workbook";
        std::vector<std::string> expected = {"filling"};
        if (c.older) expected.insert(expected.begin(), "W.xlsx");
        {
            const FullFolder folder(full, holding);
            if (!folder.ready()) {
                GTEST_SKIP() << folder.why;
            }
            std::optional<NoMemoryFiles> none;
            if (!c.inMemory) none.emplace();
            action("mnuExportToExcel")->trigger();
            if (c.older) {
                EXPECT_EQ(readFile(target), "the older workbook");
            }
            EXPECT_EQ(namesIn(full), expected);
        }
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, told);
        EXPECT_EQ(prompter.shown[0].style, Prompt::OkOnly + Prompt::Exclamation);
        EXPECT_FALSE(opened);
    }
}

// A workbook is read back from the disk before it takes the older one's
// place, which takes a while for a large site. A program ended then (killed,
// the machine switched off) leaves what the folder holds at that moment:
// nothing but the older workbook, since the file being saved has no name
// until it has read back whole.
TEST_F(ExportCommands, AWorkbookReadBackFromTheDiskHasNoNameBesideItsTargetYet) {
    openSite(1);
    loadMainWindow();
    startup::mainForm()->enableSiteMenus(true);
    const fs::path old = out / "W.xlsx";
    std::ofstream(old, std::ios::binary) << "the older workbook";
    exportui::chooseWorkbookFile = [&](QWidget*, const fs::path&) { return old; };
    exportui::openWorkbook = [](const fs::path&) { return true; };
    struct stat folder {};
    ASSERT_EQ(::stat(out.c_str(), &folder), 0);
    std::vector<std::vector<std::string>> leftOnTheDisk;
    whenPackageReadBack = [&](int fd) {
        struct stat file {};
        if (::fstat(fd, &file) == 0 && file.st_dev == folder.st_dev) leftOnTheDisk.push_back(namesIn(out));
    };
    action("mnuExportToExcel")->trigger();
    whenPackageReadBack = {};

    EXPECT_TRUE(prompter.shown.empty()) << prompter.shown[0].text;
    ASSERT_FALSE(leftOnTheDisk.empty()) << "the workbook was not read back from the disk";
    for (const auto& names : leftOnTheDisk) EXPECT_EQ(names, std::vector<std::string>{"W.xlsx"});
    EXPECT_GT(largestPart(old), 0u) << "not a workbook";
    EXPECT_EQ(namesIn(out), std::vector<std::string>{"W.xlsx"});
}
