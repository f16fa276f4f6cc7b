// The true-interval acquisition window as the operator reaches it: the sample
// site's vertical selected in the site window, the toolbar's acquisition
// button, a strike, and the question the toolbar asks before another view
// takes the place of a window with an unsaved strike.
#include <QListWidget>

#include "AcqWindowTest.h"
#include "seismic/interval/ui/frmSismElab.h"
#include "site/ui/frmSite.h"

namespace fs = std::filesystem;

class AcqFromMainWindow : public AcqWindowTest {
protected:
    void TearDown() override {
        // The window belongs to the vertical's window set, not to the test.
        window = nullptr;
        resetFrame();
        AcqWindowTest::TearDown();
    }
};

TEST_F(AcqFromMainWindow, TheToolbarAsksBeforeLeavingAnUnsavedStrikeAndKeepsIt) {
    frmMain* main = loadMainWindow();
    siteui::connectSiteWindows();
    SeismicUi::connectSeismicElabWindow();
    main->resize(1400, 900);
    main->show();
    selectVerticalInSiteWindow(1);
    ASSERT_TRUE(Global::gCurrentVertical);
    vertical = Global::gCurrentVertical;
    ASSERT_EQ(vertical->VsFolder.parent_path().filename(), "VERT_1");

    main->toolbarClick(startup::kViewSeismicAcq);
    QApplication::processEvents();
    window = startup::gSeismicAcqWindow.loaded();
    ASSERT_TRUE(qobject_cast<frmASISM*>(window));
    EXPECT_TRUE(window->isVisible());
    child<QLineEdit>("txtZ")->setText("3.00");
    prompter.shown.clear();
    key(Qt::Key_F5);
    ASSERT_TRUE(child<QPushButton>("cmd_Save")->isEnabled());

    // Staying: the strike and its window stay where they were.
    prompter.shown.clear();
    prompter.answers = {Prompt::No};
    main->toolbarClick(startup::kViewSeismicElab);
    QApplication::processEvents();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, Strings::getStringReplaced(462, "3.00") + "\r\n" + Strings::getString(463));
    EXPECT_EQ(Global::gActiveView, startup::kViewSeismicAcq);
    EXPECT_TRUE(window->isVisible());
    QWidget* elaboration = startup::gSeismicElabWindow.loaded();
    EXPECT_TRUE(!elaboration || !elaboration->isVisible());

    // Leaving for later: the elaboration shows, and the strike waits.
    prompter.answers = {Prompt::Yes};
    main->toolbarClick(startup::kViewSeismicElab);
    QApplication::processEvents();
    EXPECT_EQ(Global::gActiveView, startup::kViewSeismicElab);
    EXPECT_FALSE(window->isVisible());
    ASSERT_TRUE(startup::gSeismicElabWindow.loaded());
    EXPECT_TRUE(startup::gSeismicElabWindow.loaded()->isVisible());
    EXPECT_FALSE(fs::exists(folder("S") / "4.zlk"));

    prompter.shown.clear();
    main->toolbarClick(startup::kViewSeismicAcq);
    QApplication::processEvents();
    EXPECT_TRUE(prompter.shown.empty());
    ASSERT_TRUE(child<QPushButton>("cmd_Save")->isEnabled());
    key(Qt::Key_F8);
    EXPECT_TRUE(fs::exists(folder("S") / "4.zlk"));
    // Nothing left unsaved: the next view change asks nothing.
    main->toolbarClick(startup::kViewSeismicElab);
    QApplication::processEvents();
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(Global::gActiveView, startup::kViewSeismicElab);
}
