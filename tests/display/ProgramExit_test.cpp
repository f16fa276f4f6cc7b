// The program itself on a real display against the simulator program, driven
// by keyboard and mouse as an operator drives it: the sample site opened from
// File > Open site, its vertical "SDMT 1" selected in the site window, and an
// acquisition window brought up from the toolbar and set waiting for the unit
// (the DMT gauge sampling, a calibration, a dissipation test sampling, a
// true-interval or a pseudo-interval strike waiting for its blow). Then File >
// Exit, at once or once another vertical was selected or the site closed: the
// program must end by itself, with status 0 (a report of the sanitizers ends
// it with another).
#include <QElapsedTimer>
#include <QTabBar>
#include <QThread>
#include <fstream>
#include <map>

#include "base/AppSettings.h"
#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "display/AsAPerson.h"
#include "display/GaugeOnDisplay.h"
#include "dissipation/CurrentDissTest.h"
#include "support/ChildProgram.h"
#include "support/SimulatorProgram.h"

namespace {
using display::xdotool;
constexpr int kStepWait = 30000;

enum class Window { Dmt, Calibration, Dissipation, TrueInterval, PseudoInterval };
enum class Ending { Exit, AnotherVertical, CloseSite };
struct Case {
    Window window;
    Ending ending;
};

std::string nameOf(Window w) {
    switch (w) {
        case Window::Dmt:
            return "DmtGaugeSamples";
        case Window::Calibration:
            return "CalibrationSamples";
        case Window::Dissipation:
            return "DissipationSamples";
        case Window::TrueInterval:
            return "TrueIntervalStrikeWaits";
        case Window::PseudoInterval:
            return "PseudoIntervalStrikeWaits";
    }
    return "";
}
std::string nameOf(Ending e) {
    switch (e) {
        case Ending::Exit:
            return "FileExit";
        case Ending::AnotherVertical:
            return "AnotherVerticalThenFileExit";
        case Ending::CloseSite:
            return "SiteClosedThenFileExit";
    }
    return "";
}

int viewOf(Window w) {
    switch (w) {
        case Window::Dmt:
        case Window::Calibration:
            return startup::kViewAcquireDmt;
        case Window::Dissipation:
            return startup::kViewDissipation;
        case Window::TrueInterval:
            return startup::kViewSeismicAcq;
        case Window::PseudoInterval:
            return startup::kViewPseudoAcq;
    }
    return 0;
}

// What the simulated unit does: streams what the window samples, or waits for
// a blow that never comes.
QStringList simulatorOptions(Window w) {
    switch (w) {
        case Window::Dmt:
            return {"--sounding", "3"};
        case Window::Calibration:
            return {"--calibration"};
        case Window::Dissipation:
            return {"--dissipation"};
        case Window::TrueInterval:
        case Window::PseudoInterval:
            return {"--no-auto-strike"};
    }
    return {};
}

// Where the operator clicks in the main window, as the program lays it out at
// its first size: measured on this display's fonts in the test's own program,
// with the same vertical selected and the unit identified.
struct Points {
    std::map<int, QPoint> toolbar;   // by view
    std::map<int, QString> title;    // of the window, by view
    QPoint calibration;              // the DMT window's Calibration button
    QPoint newTest, acquisitionTab;  // of the dissipation window
    std::map<int, QPoint> acquire;   // the Acquire button of a seismic window, by view
};

class ProgramOnDisplay : public GaugeOnDisplay, public ::testing::WithParamInterface<Case> {
protected:
    void TearDown() override {
        program.end();
        simulator.end();
        GaugeOnDisplay::TearDown();
    }

    Points measure() {
        Points p;
        // No loop of the test's own program samples meanwhile; the
        // dissipation window opens on its readings, as at the program's start.
        onPump = [] { zelkCOMM::gAbortRequested = true; };
        DMTGlobal::gDissipationTab = 1;
        settle();
        const auto at = [this](const QWidget* w, QPoint point) { return w->mapTo(main, point); };
        auto* toolbar = main->findChild<QToolBar*>("tlbToolbar");
        for (const int view : {startup::kViewSiteEditor, startup::kViewAcquireDmt, startup::kViewDissipation,
                               startup::kViewSeismicAcq, startup::kViewPseudoAcq}) {
            QWidget* button = toolbar->widgetForAction(action(QString("tlbButton%1").arg(view).toLatin1()));
            p.toolbar[view] = at(button, button->rect().center());
        }
        for (const int view : {startup::kViewAcquireDmt, startup::kViewDissipation, startup::kViewSeismicAcq,
                               startup::kViewPseudoAcq}) {
            QWidget* w = openFromToolbar(view);
            if (!w) continue;
            p.title[view] = w->windowTitle();
            const auto centre = [&](const char* name) {
                auto* c = w->findChild<QWidget*>(name);
                EXPECT_NE(c, nullptr) << name;
                return c ? at(c, c->rect().center()) : QPoint();
            };
            if (view == startup::kViewAcquireDmt) p.calibration = centre("cmdPerformCalibration");
            if (view == startup::kViewDissipation) {
                p.newTest = centre("cmdNew");
                auto* tabs = w->findChild<QTabBar*>("tbsDissip");
                if (tabs) p.acquisitionTab = at(tabs, tabs->tabRect(1).center());
            }
            if (view == startup::kViewSeismicAcq || view == startup::kViewPseudoAcq)
                p.acquire[view] = centre("cmd_Acquire");
        }
        main->hide();
        onPump = nullptr;
        return p;
    }

    // The program's visible window whose title matches `title` (a pattern),
    // once it is there.
    QString waitForWindow(const QString& title) {
        QString found;
        QElapsedTimer wall;
        wall.start();
        while (found.isEmpty() && wall.elapsed() < kStepWait && running()) {
            found = programWindow(title);
            if (found.isEmpty()) QThread::msleep(200);
        }
        return found;
    }
    QString programWindow(const QString& title) {
        return xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(program.pid()), "--name",
                        title})
            .value_or(QString())
            .section('\n', 0, 0);
    }
    bool windowGoes(const QString& title) {
        QElapsedTimer wall;
        wall.start();
        while (wall.elapsed() < kStepWait && running()) {
            if (programWindow(title).isEmpty()) return true;
            QThread::msleep(200);
        }
        return false;
    }
    bool titleBecomes(const QString& window, const QString& title) {
        QElapsedTimer wall;
        wall.start();
        while (wall.elapsed() < kStepWait && running()) {
            if (xdotool({"getwindowname", window}) == title) return true;
            QThread::msleep(200);
        }
        return false;
    }
    // Still running; what it wrote on its error output is kept meanwhile.
    bool running() {
        errors += program.takeError();
        return !program.wait(0);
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
    static void clickAt(const QString& window, QPoint p) {
        xdotool(
            {"mousemove", "--window", window, QString::number(p.x()), QString::number(p.y()), "click", "1"});
    }
    static QString exactly(const QString& title) { return "^" + title + "$"; }
    static QString exactly(int entry) { return exactly(ui::caption(entry)); }

    SimulatorProgram simulator;
    ChildProgram program;
    std::string errors;
};

TEST_P(ProgramOnDisplay, EndsByItselfWithStatusZero) {
    const Window window = GetParam().window;
    const Ending ending = GetParam().ending;
    const int view = viewOf(window);
    const Points at = measure();
    ASSERT_FALSE(at.title.at(view).isEmpty());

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

    ASSERT_TRUE(simulator.launch(simulatorOptions(window)));
    ASSERT_TRUE(program.start(ZELK_PROGRAM,
                              {"--root", root.string(), "--port", simulator.devicePath().toStdString()},
                              {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string(),
                               "LSAN_OPTIONS=suppressions=" + (tempDir / "lsan.supp").string()}));

    // The splash closes on a key; the site is opened from File > Open site.
    const QString mainWindow = waitForWindow(exactly(startup::kAppTitle));
    ASSERT_FALSE(mainWindow.isEmpty()) << errors;
    QThread::msleep(1500);
    xdotool({"key", "space"});
    QThread::msleep(500);
    keys(mainWindow, {"ctrl+o"});
    const QString openSite = waitForWindow(exactly(2601));
    ASSERT_FALSE(openSite.isEmpty());
    keys(openSite, {"Tab", "space"});
    // The site window: its second vertical, "SDMT 1", selected.
    const QString siteWindow = waitForWindow(exactly(138));
    ASSERT_FALSE(siteWindow.isEmpty());
    keys(siteWindow, {"Tab", "Tab", "Down", "Tab", "space"});
    ASSERT_TRUE(windowGoes(exactly(138)));
    QThread::msleep(1000);

    // The window from the toolbar, set waiting for the unit.
    clickAt(mainWindow, at.toolbar.at(view));
    ASSERT_TRUE(titleBecomes(mainWindow, QString(startup::kAppTitle) + " - [" + at.title.at(view) + "]"))
        << xdotool({"getwindowname", mainWindow}).value_or(QString()).toStdString();
    QThread::msleep(1000);
    switch (window) {
        case Window::Dmt:
            break;
        case Window::Calibration:
            clickAt(mainWindow, at.calibration);
            break;
        case Window::Dissipation: {
            // A new test at 4.6 m, then its acquisition tab.
            clickAt(mainWindow, at.newTest);
            const QString depth = waitForWindow(exactly(140));
            ASSERT_FALSE(depth.isEmpty());
            xdotool({"type", "4.6"});
            keys(depth, {"Return"});
            const QString ready = waitForWindow(exactly(startup::kAppTitle));
            ASSERT_FALSE(ready.isEmpty());
            keys(ready, {"Return"});
            ASSERT_TRUE(windowGoes(exactly(startup::kAppTitle)));
            clickAt(mainWindow, at.acquisitionTab);
            break;
        }
        case Window::TrueInterval:
        case Window::PseudoInterval:
            clickAt(mainWindow, at.acquire.at(view));
            ASSERT_FALSE(waitForWindow(exactly(3002)).isEmpty()) << "the strike does not wait for its blow";
            break;
    }
    QThread::msleep(3000);
    ASSERT_TRUE(running()) << errors;

    switch (ending) {
        case Ending::Exit:
            break;
        case Ending::AnotherVertical: {
            // The site window from the toolbar, its first vertical, "DMT 2", selected.
            clickAt(mainWindow, at.toolbar.at(startup::kViewSiteEditor));
            const QString site = waitForWindow(exactly(138));
            ASSERT_FALSE(site.isEmpty());
            keys(site, {"Tab", "Tab", "Home", "Tab", "space"});
            ASSERT_TRUE(windowGoes(exactly(138)));
            break;
        }
        case Ending::CloseSite: {
            // File > Close from the keyboard (the fourth item from the end), and Yes.
            keys(mainWindow, {"alt", "Return", "Up", "Up", "Up", "Up", "Return"});
            const QString question = waitForWindow(exactly(QString::fromStdString(Strings::getString(102))));
            ASSERT_FALSE(question.isEmpty());
            keys(question, {"Return"});
            ASSERT_TRUE(windowGoes(exactly(QString::fromStdString(Strings::getString(102)))));
            break;
        }
    }
    if (ending != Ending::Exit) {
        QThread::msleep(1500);
        ASSERT_TRUE(running()) << errors;
        // The strike's wait went with its window.
        EXPECT_TRUE(programWindow(exactly(3002)).isEmpty());
    }

    // File > Exit from the keyboard: the menu bar, its first menu, its last item.
    keys(mainWindow, {"alt", "Return", "Up", "Return"});
    const std::optional<int> status = program.wait(kStepWait);
    errors += program.takeError();
    ASSERT_TRUE(status.has_value()) << "the program did not end by itself";
    EXPECT_EQ(*status, 0) << errors;
}

const Case kCases[] = {
    {Window::Dmt, Ending::Exit},
    {Window::Dmt, Ending::AnotherVertical},
    {Window::Dmt, Ending::CloseSite},
    {Window::Calibration, Ending::AnotherVertical},
    {Window::Calibration, Ending::CloseSite},
    {Window::Dissipation, Ending::AnotherVertical},
    {Window::Dissipation, Ending::CloseSite},
    {Window::TrueInterval, Ending::AnotherVertical},
    {Window::TrueInterval, Ending::CloseSite},
    {Window::PseudoInterval, Ending::AnotherVertical},
    {Window::PseudoInterval, Ending::CloseSite},
};

INSTANTIATE_TEST_SUITE_P(Windows, ProgramOnDisplay, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return "While" + nameOf(info.param.window) + "_" + nameOf(info.param.ending);
                         });
}  // namespace
