// The program itself on a real display against the simulator program, driven
// by keyboard and mouse as an operator drives it: the sample site opened, the
// vertical "DMT 2" selected, the DMT acquisition window brought up from the
// toolbar, and, while its gauge samples, File > Exit. The program must end by
// itself, with status 0.
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <fstream>

#include "base/AppSettings.h"
#include "base/ui/Captions.h"
#include "display/DisplayTest.h"
#include "support/SimulatorProgram.h"

namespace {
constexpr int kStepWait = 30000;

// xdotool on the test's display; its output, or nothing when it failed.
QString xdotool(const QStringList& arguments) {
    QProcess p;
    p.start("xdotool", arguments);
    if (!p.waitForFinished(10000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

class ProgramOnDisplay : public DisplayTest {
protected:
    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
        simulator.end();
        DisplayTest::TearDown();
    }

    // Where the toolbar button of a view sits in the main window, as the
    // program lays out its toolbar (measured on this display's fonts).
    QPoint toolbarButtonAt(int view) {
        main->Toolbar_ShowButton(view);
        settle();
        auto* toolbar = main->findChild<QToolBar*>("tlbToolbar");
        QWidget* button = toolbar->widgetForAction(action(QString("tlbButton%1").arg(view).toLatin1()));
        const QPoint at = button->mapTo(main, button->rect().center());
        main->hide();
        return at;
    }

    // The program's visible window whose title matches `title` (a pattern),
    // once it is there.
    QString waitForWindow(const QString& title) {
        QString found;
        QElapsedTimer wall;
        wall.start();
        while (found.isEmpty() && wall.elapsed() < kStepWait && program.state() == QProcess::Running) {
            found = xdotool({"search", "--onlyvisible", "--pid", QString::number(program.processId()), "--name",
                             title})
                        .section('\n', 0, 0);
            if (found.isEmpty()) QThread::msleep(200);
        }
        return found;
    }
    bool titleBecomes(const QString& window, const QString& title) {
        QElapsedTimer wall;
        wall.start();
        while (wall.elapsed() < kStepWait && program.state() == QProcess::Running) {
            if (xdotool({"getwindowname", window}) == title) return true;
            QThread::msleep(200);
        }
        return false;
    }
    // Keys typed into a window of the program.
    static void keys(const QString& window, const QStringList& names) {
        xdotool({"windowactivate", window});
        QThread::msleep(500);
        for (const QString& k : names) {
            xdotool({"key", k});
            QThread::msleep(150);
        }
    }

    SimulatorProgram simulator;
    QProcess program;
};
}  // namespace

TEST_F(ProgramOnDisplay, FileExitWhileTheDmtGaugeSamplesEndsTheProgramWithStatusZero) {
    const QPoint dmtButton = toolbarButtonAt(startup::kViewAcquireDmt);

    // The program's own folder with the sample site, and its settings.
    const auto root = tempDir / "program";
    const auto home = tempDir / "home";
    std::filesystem::create_directories(root);
    std::filesystem::copy(testData("site/SITES"), root / "SITES", std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(home / ".config" / "ZELK");
    std::ofstream(home / ".config" / "ZELK" / "ZELK.ini") << "[General]\nLanguage=English\n";
    // The X client libraries keep a few allocations of the session bus to
    // the end: the system's, not the program's.
    std::ofstream(tempDir / "lsan.supp") << "leak:libdbus-1.so\n";

    ASSERT_TRUE(simulator.launch({"--sounding", "3"}));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", QString::fromStdString(home.string()));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString((home / ".config").string()));
    env.insert("LSAN_OPTIONS", QString::fromStdString("suppressions=" + (tempDir / "lsan.supp").string()));
    program.setProcessEnvironment(env);
    program.start(ZELK_PROGRAM,
                  {"--root", QString::fromStdString(root.string()), "--port", simulator.devicePath()});
    ASSERT_TRUE(program.waitForStarted(kStepWait));

    // The splash closes on a key; the site is opened from File > Open site.
    const QString mainWindow = waitForWindow(QString("^") + startup::kAppTitle + "$");
    ASSERT_FALSE(mainWindow.isEmpty()) << program.readAllStandardError().toStdString();
    QThread::msleep(1500);
    xdotool({"key", "space"});
    QThread::msleep(500);
    keys(mainWindow, {"ctrl+o"});
    const QString openSite = waitForWindow("^" + ui::caption(2601) + "$");
    ASSERT_FALSE(openSite.isEmpty());
    keys(openSite, {"Tab", "space"});
    // The site window: its first vertical, "DMT 2", selected.
    const QString siteWindow = waitForWindow("^" + ui::caption(138) + "$");
    ASSERT_FALSE(siteWindow.isEmpty());
    keys(siteWindow, {"Tab", "Tab", "Tab", "space"});
    QThread::msleep(2000);

    // The DMT acquisition window from the toolbar; its gauge samples.
    xdotool({"mousemove", "--window", mainWindow, QString::number(dmtButton.x()), QString::number(dmtButton.y()),
             "click", "1"});
    ASSERT_TRUE(titleBecomes(mainWindow, QString(startup::kAppTitle) + " - [" + ui::caption(5000) + "]"))
        << xdotool({"getwindowname", mainWindow}).toStdString();
    QThread::msleep(4000);
    ASSERT_EQ(program.state(), QProcess::Running);

    // File > Exit from the keyboard: the menu bar, its first menu, its last item.
    keys(mainWindow, {"alt", "Return", "Up", "Return"});
    ASSERT_TRUE(program.waitForFinished(kStepWait)) << "the program did not end by itself";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
}
