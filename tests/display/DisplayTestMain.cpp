// Entry point of the real-display window tests: an X server and a window
// manager of their own (whatever DISPLAY and QT_QPA_PLATFORM say, the test
// environment sets the offscreen platform), then one QApplication on it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

#include "base/ui/EventRunsApplication.h"
#include "support/RealDisplay.h"
#include "support/ReportFace.h"
#include "support/Waits.h"

namespace {
// The size of the virtual screen: room for the largest main window the tests
// ask for, unless ZELK_DISPLAY_SCREEN (WIDTHxHEIGHT) gives another, for the
// tests of a small screen.
constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 1200;

void screenSize(int& width, int& height) {
    width = kScreenWidth;
    height = kScreenHeight;
    const char* asked = std::getenv("ZELK_DISPLAY_SCREEN");
    int w = 0, h = 0;
    if (asked && std::sscanf(asked, "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
        width = w;
        height = h;
    }
}

bool onlyListing(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
    }
    return false;
}
}  // namespace

// The X client libraries keep a few allocations of the session bus for the
// life of the process; they are the system's, not the program's, so the leak
// check at exit leaves them out.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

int main(int argc, char** argv) {
    // Listing the tests (as the build does to register them) needs no display.
    const bool listing = onlyListing(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (listing) return RUN_ALL_TESTS();

    RealDisplay display;
    int width = 0, height = 0;
    screenSize(width, height);
    if (!display.start(width, height, kGiveUp)) {
        std::fprintf(stderr, "No real display for the window tests: %s\n", display.error().c_str());
        return 1;
    }
    qputenv("DISPLAY", QByteArray::fromStdString(display.name()));
    qputenv("QT_QPA_PLATFORM", "xcb");
    // One device pixel per pixel, whatever the machine's settings say.
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");
    int result = 1;
    {
        EventRunsApplication app(argc, argv);
        requireTheReportFace();
        result = RUN_ALL_TESTS();
    }
    return result;
}
