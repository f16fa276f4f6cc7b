// The program itself on a real display against the simulator program, driven
// by keyboard and mouse as an operator drives it: the sample site opened from
// File > Open site, its vertical "SDMT 1" selected in the site window, and an
// acquisition window brought up from the toolbar and set waiting for the unit
// (the DMT gauge sampling, a calibration, a dissipation test sampling, a
// true-interval or a pseudo-interval strike waiting for its blow). Then File >
// Exit, at once or once another vertical was selected or the site closed: the
// program must end by itself, with status 0 (a report of the sanitizers ends
// it with another). Each step waits for what the operator sees before the
// next one: the window that holds the keyboard, the window's title, the gauge
// of a sampling window drawn in the colour of its mode and its needle moving.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTabBar>
#include <QThread>
#include <fstream>
#include <functional>
#include <map>

#include "acquisition/ui/GaugePanel.h"
#include "base/AppSettings.h"
#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "display/AsAPerson.h"
#include "display/GaugeOnDisplay.h"
#include "dissipation/CurrentDissTest.h"
#include "support/ChildProgram.h"
#include "support/SimulatorProgram.h"

namespace {
using display::clickOn;
using display::pressKeys;
using display::xdotool;
// How long a step of the program may take: the tests' guard.
constexpr int kStepWait = kGiveUpMs;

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

// Where the operator sees a window sample: the dial of its gauge, drawn in
// the colour of the gauge's mode.
struct Dial {
    QRect place;
    QColor back;
};

// Where the operator clicks and looks in the main window, as the program lays
// it out at its first size: measured on this display's fonts in the test's own
// program, with the same vertical selected, the unit identified and the
// windows brought to the same steps.
struct Points {
    std::map<int, QRect> toolbar;   // the buttons, by view
    std::map<int, QString> title;   // of the window, by view
    QRect calibration;              // the DMT window's Calibration button
    QRect newTest, acquisitionTab;  // of the dissipation window
    std::map<int, QRect> acquire;   // the Acquire button of a seismic window, by view
    std::map<Window, Dial> dial;    // of the windows that sample
};

// What a window of the program shows in a rectangle of it.
QImage look(const QString& window, QRect r) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(window.toULongLong(), r.x(), r.y(), r.width(), r.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The share of the image's pixels in the colour.
double shareOf(const QImage& rgb, QColor colour) {
    qint64 same = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) same += (line[x] & 0xFFFFFF) == (colour.rgb() & 0xFFFFFF);
    }
    return rgb.isNull() ? 0.0 : static_cast<double>(same) / (static_cast<double>(rgb.width()) * rgb.height());
}

// Something is drawn in the image over its background: a row of it is not of
// one colour (a background is plain or shaded from top to bottom).
bool drawn(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 1; x < image.width(); ++x)
            if (line[x] != line[0]) return true;
    }
    return false;
}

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
        const auto at = [this](const QWidget* w, QRect r) {
            return QRect(w->mapTo(main, r.topLeft()), r.size());
        };
        auto* toolbar = main->findChild<QToolBar*>("tlbToolbar");
        for (const int view : {startup::kViewSiteEditor, startup::kViewAcquireDmt, startup::kViewDissipation,
                               startup::kViewSeismicAcq, startup::kViewPseudoAcq}) {
            QWidget* button = toolbar->widgetForAction(action(QString("tlbButton%1").arg(view).toLatin1()));
            p.toolbar[view] = at(button, button->rect());
        }
        // The gauge of a window, once its loop has shown it.
        const auto dialOf = [&](QWidget* w) {
            auto* gauge = w->findChild<GaugePanel*>("fraManometerBeeper");
            EXPECT_TRUE(gauge && QTest::qWaitFor([gauge] { return gauge->isVisible(); }, kWait))
                << w->objectName().toStdString() << " shows no gauge";
            settle();
            auto* picture = gauge ? gauge->findChild<QWidget*>("picManometer") : nullptr;
            auto* title = gauge ? gauge->findChild<QLabel*>("lblTitleAcquisition") : nullptr;
            if (!picture || !title) return Dial{};
            return Dial{at(picture, picture->rect()), title->palette().color(QPalette::Window)};
        };
        for (const int view : {startup::kViewAcquireDmt, startup::kViewDissipation, startup::kViewSeismicAcq,
                               startup::kViewPseudoAcq}) {
            QWidget* w = openFromToolbar(view);
            if (!w) continue;
            p.title[view] = w->windowTitle();
            const auto find = [&](const char* name) {
                auto* c = w->findChild<QWidget*>(name);
                EXPECT_NE(c, nullptr) << name;
                return c;
            };
            const auto place = [&](const char* name) {
                auto* c = find(name);
                return c ? at(c, c->rect()) : QRect();
            };
            if (view == startup::kViewAcquireDmt) {
                p.dial[Window::Dmt] = dialOf(w);
                p.calibration = place("cmdPerformCalibration");
                if (QWidget* c = find("cmdPerformCalibration")) QTest::mouseClick(c, Qt::LeftButton);
                p.dial[Window::Calibration] = dialOf(w);
            }
            if (view == startup::kViewDissipation) {
                p.newTest = place("cmdNew");
                auto* tabs = w->findChild<QTabBar*>("tbsDissip");
                if (tabs) p.acquisitionTab = at(tabs, tabs->tabRect(1));
                // A new test at 4.6 m, then its acquisition tab.
                prompter.inputs = {"4.6"};
                if (QWidget* c = find("cmdNew")) QTest::mouseClick(c, Qt::LeftButton);
                if (tabs) tabs->setCurrentIndex(1);
                p.dial[Window::Dissipation] = dialOf(w);
            }
            if (view == startup::kViewSeismicAcq || view == startup::kViewPseudoAcq)
                p.acquire[view] = place("cmd_Acquire");
        }
        main->hide();
        onPump = nullptr;
        return p;
    }

    // Asks `done` again and again until it holds, the step's wait is over or
    // the program ended.
    bool until(const std::function<bool()>& done) {
        QElapsedTimer wall;
        wall.start();
        while (wall.elapsed() < kStepWait && running()) {
            if (done()) return true;
            QThread::msleep(200);
        }
        return false;
    }
    // Still running; what it wrote on its error output is kept meanwhile.
    bool running() {
        errors += program.takeError();
        return !program.wait(0);
    }
    // The program's visible windows whose titles match `title` (a pattern).
    QStringList programWindows(const QString& title) {
        return xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(program.pid()), "--name",
                        title})
            .value_or(QString())
            .split('\n', Qt::SkipEmptyParts);
    }
    QString programWindow(const QString& title) { return programWindows(title).value(0); }
    // The program's visible window whose title matches `title`, once it is there.
    QString waitForWindow(const QString& title) {
        QString found;
        until([&] { return !(found = programWindow(title)).isEmpty(); });
        return found;
    }
    bool windowGoes(const QString& title) {
        return until([&] { return programWindow(title).isEmpty(); });
    }
    bool titleBecomes(const QString& window, const QString& title) {
        return until([&] { return xdotool({"getwindowname", window}) == title; });
    }
    // A visible window of the program other than `known`, once there is one.
    QString otherWindow(const QString& known) {
        QString found;
        until([&] {
            for (const QString& w : programWindows(""))
                if (w != known) found = w;
            return !found.isEmpty();
        });
        return found;
    }
    // A left click in the middle of a control of the program's window, once
    // the program has drawn something there: until it has laid the control
    // out, the later the busier the machine, a click lands on what stood
    // there before.
    void press(const QString& window, QRect control) {
        EXPECT_TRUE(until([&] { return drawn(look(window, control)); }))
            << "nothing is drawn at " << control.x() << ", " << control.y() << " " << control.width() << " x "
            << control.height();
        clickOn(window, control.center());
    }
    // The window's gauge shows live samples: its dial is drawn in the colour
    // of the window's mode, and its needle goes on moving as the unit's
    // pressure changes: it is seen to move again a while after it was first
    // seen to move (not only the moment it settles on the first samples),
    // however far apart a busy machine lets the looks fall.
    ::testing::AssertionResult samples(const QString& window, const Dial& dial) {
        constexpr qint64 kMoving = 2000;
        QImage last;
        int looks = 0, inColour = 0, moves = 0;
        qint64 firstMove = -1, lastMove = -1;
        const auto movedLongEnough = [&] { return firstMove >= 0 && lastMove - firstMove >= kMoving; };
        QElapsedTimer wall;
        wall.start();
        while (!movedLongEnough() && wall.elapsed() < kStepWait && running()) {
            const QImage now = look(window, dial.place);
            ++looks;
            if (shareOf(now, dial.back) > 0.5) {
                ++inColour;
                if (!last.isNull() && now != last) {
                    lastMove = wall.elapsed();
                    if (firstMove < 0) firstMove = lastMove;
                    ++moves;
                }
                last = now;
            }
            QThread::msleep(100);
        }
        if (movedLongEnough()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "in " << looks << " looks over " << wall.elapsed() << " ms the dial was drawn in "
               << dial.back.name().toStdString() << " " << inColour << " times, and its needle moved "
               << moves << " times, over " << (firstMove < 0 ? 0 : lastMove - firstMove) << " ms"
               << (errors.empty() ? "" : "; the program wrote:\n" + errors);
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

    // The splash over the main window closes on a key; the site is opened
    // from File > Open site.
    const QString mainWindow = waitForWindow(exactly(startup::kAppTitle));
    ASSERT_FALSE(mainWindow.isEmpty()) << errors;
    const QString splash = otherWindow(mainWindow);
    ASSERT_FALSE(splash.isEmpty()) << errors;
    pressKeys(splash, {"space"});
    pressKeys(mainWindow, {"ctrl+o"});
    const QString openSite = waitForWindow(exactly(2601));
    ASSERT_FALSE(openSite.isEmpty());
    pressKeys(openSite, {"Tab", "space"});
    // The site window: its second vertical, "SDMT 1", selected.
    const QString siteWindow = waitForWindow(exactly(138));
    ASSERT_FALSE(siteWindow.isEmpty());
    pressKeys(siteWindow, {"Tab", "Tab", "Down", "Tab", "space"});
    ASSERT_TRUE(windowGoes(exactly(138)));

    // The window from the toolbar, set waiting for the unit.
    press(mainWindow, at.toolbar.at(view));
    ASSERT_TRUE(titleBecomes(mainWindow, QString(startup::kAppTitle) + " - [" + at.title.at(view) + "]"))
        << xdotool({"getwindowname", mainWindow}).value_or(QString()).toStdString() << errors;
    switch (window) {
        case Window::Dmt:
            EXPECT_TRUE(samples(mainWindow, at.dial.at(Window::Dmt)));
            break;
        case Window::Calibration:
            ASSERT_TRUE(samples(mainWindow, at.dial.at(Window::Dmt)));
            press(mainWindow, at.calibration);
            EXPECT_TRUE(samples(mainWindow, at.dial.at(Window::Calibration)));
            break;
        case Window::Dissipation: {
            // A new test at 4.6 m, then its acquisition tab.
            press(mainWindow, at.newTest);
            const QString depth = waitForWindow(exactly(140));
            ASSERT_FALSE(depth.isEmpty());
            display::typeText(depth, "4.6");
            pressKeys(depth, {"Return"});
            const QString ready = waitForWindow(exactly(startup::kAppTitle));
            ASSERT_FALSE(ready.isEmpty());
            pressKeys(ready, {"Return"});
            ASSERT_TRUE(windowGoes(exactly(startup::kAppTitle)));
            press(mainWindow, at.acquisitionTab);
            EXPECT_TRUE(samples(mainWindow, at.dial.at(Window::Dissipation)));
            break;
        }
        case Window::TrueInterval:
        case Window::PseudoInterval:
            press(mainWindow, at.acquire.at(view));
            ASSERT_FALSE(waitForWindow(exactly(3002)).isEmpty()) << "the strike does not wait for its blow";
            break;
    }
    ASSERT_TRUE(running()) << errors;

    switch (ending) {
        case Ending::Exit:
            break;
        case Ending::AnotherVertical: {
            // The site window from the toolbar, its first vertical, "DMT 2", selected.
            press(mainWindow, at.toolbar.at(startup::kViewSiteEditor));
            const QString site = waitForWindow(exactly(138));
            ASSERT_FALSE(site.isEmpty());
            pressKeys(site, {"Tab", "Tab", "Home", "Tab", "space"});
            ASSERT_TRUE(windowGoes(exactly(138)));
            break;
        }
        case Ending::CloseSite: {
            // File > Close from the keyboard (the fourth item from the end), and
            // Yes; the operator turns to the main window first, as a strike's
            // wait has the keyboard.
            xdotool({"windowactivate", mainWindow});
            pressKeys(mainWindow, {"alt", "Return", "Up", "Up", "Up", "Up", "Return"});
            const QString question = waitForWindow(exactly(QString::fromStdString(Strings::getString(102))));
            ASSERT_FALSE(question.isEmpty());
            pressKeys(question, {"Return"});
            ASSERT_TRUE(windowGoes(exactly(QString::fromStdString(Strings::getString(102)))));
            break;
        }
    }
    // The strike's wait went with its window.
    EXPECT_TRUE(windowGoes(exactly(3002)));
    ASSERT_TRUE(running()) << errors;

    // File > Exit from the keyboard: the menu bar, its first menu, its last item.
    pressKeys(mainWindow, {"alt", "Return", "Up", "Return"});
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
