// Entry point of the window tests: one offscreen QApplication for the whole
// run, drawing in the face of the reports, on a screen of 1600 x 1200 as the
// real-display tests have: the main window comes up at its first placement
// whole, as on any screen larger than it (the offscreen screen is 800 x 600
// unless told otherwise, and the main window is fitted to its screen).
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include "base/ui/EventRunsApplication.h"
#include "support/ReportFace.h"

int main(int argc, char** argv) {
    QTemporaryFile screens;
    if (!screens.open()) return 1;
    screens.write(R"({"screens": [{"name": "OffscreenScreen", "x": 0, "y": 0, "width": 1600, "height": 1200,
                      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    EventRunsApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    requireTheReportFace();
    return RUN_ALL_TESTS();
}
