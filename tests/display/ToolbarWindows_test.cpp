// Every work window of the toolbar on a real display, opened as a user opens
// it: at two sizes of the main window, and again after the main window was
// resized while another work window was shown. Each time the window fills the
// frame, nothing in it is cut off and every picture is drawn at its size.
#include "display/DisplayTest.h"

namespace {
const QSize kSmall(1024, 768);
const QSize kLarge(1500, 1100);

// The toolbar buttons of the sample vertical's work windows (the DMT
// acquisition window needs a unit and is not offered without one).
const int kViews[] = {startup::kViewDmtData,      startup::kViewDissipation, startup::kViewSeismicAcq,
                      startup::kViewPseudoAcq,    startup::kViewInclination, startup::kViewNotes,
                      startup::kViewSeismicElab,  startup::kViewPseudoElab,  startup::kViewGraphs,
                      startup::kViewTables,       startup::kViewReportSections};

class ToolbarWindows : public DisplayTest, public ::testing::WithParamInterface<int> {
protected:
    // Another window of the toolbar to show in between.
    int otherView() const { return GetParam() == startup::kViewNotes ? startup::kViewGraphs : startup::kViewNotes; }
};

TEST_P(ToolbarWindows, FillTheFrameAtTwoSizesOfTheMainWindow) {
    for (const QSize size : {kSmall, kLarge}) {
        SCOPED_TRACE("main window " + std::to_string(size.width()) + " x " + std::to_string(size.height()));
        resizeMain(size);
        QWidget* window = openFromToolbar(GetParam());
        ASSERT_NE(window, nullptr);
        display::checkWindow(window);
        ASSERT_NE(openFromToolbar(otherView()), nullptr);
    }
}

TEST_P(ToolbarWindows, FillTheFrameAfterTheMainWindowChangedSizeBehindThem) {
    resizeMain(kSmall);
    ASSERT_NE(openFromToolbar(GetParam()), nullptr);
    for (const QSize size : {kLarge, kSmall}) {
        SCOPED_TRACE("resized to " + std::to_string(size.width()) + " x " + std::to_string(size.height()) +
                     " behind it");
        ASSERT_NE(openFromToolbar(otherView()), nullptr);
        resizeMain(size);
        QWidget* window = openFromToolbar(GetParam());
        ASSERT_NE(window, nullptr);
        display::checkWindow(window);
    }
}

INSTANTIATE_TEST_SUITE_P(Views, ToolbarWindows, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Button" + std::to_string(info.param);
                         });
}  // namespace
