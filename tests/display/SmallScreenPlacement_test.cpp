// The main window on a screen of 1024 x 768, as the program starts on it: the
// whole window, title bar to status bar, lies on the screen's available area
// at the very first start (nothing stored) and when the stored placement is
// larger than the screen or off it; the status bar and the report composer's
// "Write report" button are in view; and the placement the program stores on
// closing brings the window back where it was.
//
// These tests need a screen of that size: on a display of another size the
// test program runs each of them again on a display of its own of that size
// (ZELK_DISPLAY_SCREEN) and passes on what it finds.
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <filesystem>

#include "base/AppSettings.h"
#include "display/DisplayTest.h"
#include "support/ChildProgram.h"

namespace {
constexpr QSize kSmallScreen(1024, 768);

bool onTheSmallScreen() { return QGuiApplication::primaryScreen()->size() == kSmallScreen; }

// The running test again, in a test program of its own on a small screen.
void runOnTheSmallScreen() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    ChildProgram again;
    ASSERT_TRUE(again.start(self, {std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name()},
                            {"ZELK_DISPLAY_SCREEN=" + std::to_string(kSmallScreen.width()) + "x" +
                             std::to_string(kSmallScreen.height())}));
    // A whole test program: its own display, the program's start and the
    // test's steps, each of which may take up to the tests' guard.
    const std::optional<int> code = again.wait(2 * kGiveUpMs);
    const std::string said = again.takeOutput() + again.takeError();
    EXPECT_TRUE(code == 0 && said.find("[  PASSED  ] 1 test") != std::string::npos) << said;
}

// A placement as the program stores it: pixels at 15 twips a pixel.
struct Placement {
    int left, top, width, height;
};
struct Case {
    const char* name;
    std::optional<Placement> stored;  // none: the very first start
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class SmallScreenPlacement : public DisplayTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        if (!onTheSmallScreen()) return;
        if (const auto& p = GetParam().stored) {
            store("MainLeft", p->left);
            store("MainTop", p->top);
            store("MainWidth", p->width);
            store("MainHeight", p->height);
        }
        DisplayTest::SetUp();
        waitUntilFramed(main);
    }
    void TearDown() override {
        if (onTheSmallScreen()) DisplayTest::TearDown();
    }

    void store(const char* key, int pixels) {
        settings.set(startup::kAppTitle, "Settings", key, std::to_string(pixels * 15));
    }
    int stored(const char* key) const {
        return std::stoi(settings.get(startup::kAppTitle, "Settings", key, "0")) / 15;
    }

    // Waits until the window manager has put its frame around the window and
    // the frame has stayed where it is for a while.
    static void waitUntilFramed(QWidget* w) {
        ASSERT_TRUE(QTest::qWaitFor([w] { return w->frameGeometry() != w->geometry(); }, kWait))
            << "the window never got its frame";
        QRect last = w->frameGeometry();
        int stable = 0;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QRect now = w->frameGeometry();
                stable = now == last ? stable + 1 : 0;
                last = now;
                return stable >= 5;
            },
            kWait))
            << "the window never stayed in place";
    }

    static QRect onScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }
    static QRect available(const QWidget* w) { return w->screen()->availableGeometry(); }
};

std::string text(const QRect& r) {
    return std::to_string(r.width()) + " x " + std::to_string(r.height()) + " at " + std::to_string(r.x()) + ", " +
           std::to_string(r.y());
}

TEST_P(SmallScreenPlacement, TheWholeWindowIsOnTheScreen) {
    if (!onTheSmallScreen()) return runOnTheSmallScreen();
    const QRect screen = available(main);
    EXPECT_TRUE(screen.contains(main->frameGeometry()))
        << "the window " << text(main->frameGeometry()) << " on the screen's " << text(screen);

    QStatusBar* status = main->statusBar();
    ASSERT_TRUE(status && status->isVisible());
    EXPECT_TRUE(screen.contains(onScreen(status))) << "the status bar " << text(onScreen(status));

    QWidget* composer = openFromToolbar(startup::kViewReportSections);
    ASSERT_NE(composer, nullptr);
    auto* write = composer->findChild<QPushButton*>("cmdCreateWord");
    ASSERT_TRUE(write && write->isVisible());
    EXPECT_EQ(write->text().toStdString(), Strings::getString(2223));
    EXPECT_TRUE(screen.contains(onScreen(write))) << "Write report " << text(onScreen(write));
    EXPECT_EQ(write->visibleRegion(), QRegion(write->rect())) << "Write report is partly hidden in the window";
}

// Closed, the window stores where it is; the next start puts it back there.
TEST_P(SmallScreenPlacement, TheStoredPlacementBringsTheWindowBack) {
    if (!onTheSmallScreen()) return runOnTheSmallScreen();
    const QRect frame = main->frameGeometry();
    const QRect inside = main->geometry();
    main->close();
    EXPECT_EQ(stored("MainLeft"), frame.x());
    EXPECT_EQ(stored("MainTop"), frame.y());
    EXPECT_EQ(stored("MainWidth"), inside.width());
    EXPECT_EQ(stored("MainHeight"), inside.height());

    resetFrame();
    frmMain* again = loadMainWindow();
    again->show();
    waitUntilFramed(again);
    EXPECT_EQ(again->frameGeometry(), frame) << text(again->frameGeometry()) << " after " << text(frame);
}

const Case kCases[] = {
    {"FirstStart", std::nullopt},
    {"StoredLargerThanTheScreen", Placement{20, 10, 1600, 1200}},
    {"StoredOffTheScreen", Placement{3000, 2000, 1000, 700}},
};
INSTANTIATE_TEST_SUITE_P(OnA1024x768Screen, SmallScreenPlacement, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
}  // namespace
