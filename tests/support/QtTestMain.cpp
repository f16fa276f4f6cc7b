// Entry point of the window tests: one offscreen QApplication for the whole
// run, drawing in the face of the reports.
#include <QApplication>
#include <gtest/gtest.h>

#include "support/ReportFace.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    requireTheReportFace();
    return RUN_ALL_TESTS();
}
