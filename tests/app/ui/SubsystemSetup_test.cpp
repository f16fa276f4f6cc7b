// The joins made at start-up: closing a site (initApplication) restores the
// interpretation defaults and forgets the identified unit but keeps the thrust
// mode; the seismogram time base sees the unit the serial link identified; the
// options dialog shows the serial link's quick test; the site editor writes the
// catalogue of the site's tests.
#include "app/ui/SubsystemSetup.h"

#include <QGroupBox>
#include <QTabWidget>

#include "acquisition/HardwareIdentity.h"
#include "acquisition/InclinometerDetection.h"
#include "acquisition/WindowHooks.h"
#include "app/ui/UiTestSupport.h"
#include "base/AppSettings.h"
#include "base/ui/Captions.h"
#include "dmt/DmtTest.h"
#include "dmt/InterpretationOptions.h"
#include "dmt/ui/frmOptions.h"
#include "seismic/UnitIdentity.h"
#include "site/CurrentVertical.h"
#include "site/cls_VERTICAL.h"
#include "support/TestSupport.h"

namespace {
// Joins the subsystems as the start-up does, then changes state on one side and checks the effect
// on the other. The unit's firmware and probe numbers are globals that the seismic code reads
// through the installed link, while the options dialog and site editor are reached through their
// buttons. Because these globals outlive a test, each fixture restores them before the window
// clean-up.
class SubsystemSetup : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        startup::connectSubsystems();
    }
    void TearDown() override {
        // The link and the interpretation globals belong to the process, not to the window frame,
        // so resetting the frame would not undo them.
        Seismic::installIdentifiedUnit(nullptr);
        DMTGlobal::initGlobalSettings();
        UiTest::TearDown();
    }
};

TEST_F(SubsystemSetup, ClosingASiteRestoresDefaultsAndForgetsTheUnitButKeepsThrustMode) {
    cls_DmtTEST test;
    test.addThrust();  // thrust mode on, Phi Id limit 1.2
    // Moved away from the default 0.0925, so that the check after closing proves a real restore.
    DMTGlobal::gCuCoef = {0.5f, 1.0f, 0.0f};
    DMTGlobal::gUnitFirmware = 31;
    DMTGlobal::gProbeHardwareId = 10234;

    DMTGlobal::initApplication();

    EXPECT_EQ(DMTGlobal::gCuCoef[0], 0.0925f);
    EXPECT_EQ(DMTGlobal::gIdLimitPhi, 1.8f);
    EXPECT_EQ(DMTGlobal::gUnitFirmware, 0);
    EXPECT_EQ(DMTGlobal::gProbeHardwareId, 0);
    // The thrust mode switched on by addThrust survives, although the Phi limit set along with it
    // goes from 1.2 back to 1.8.
    EXPECT_EQ(DMTGlobal::gPhiFromThrust, 1);
    EXPECT_TRUE(DMTGlobal::gKoFromThrust);
}

TEST_F(SubsystemSetup, SeismogramTimeBaseSeesTheIdentifiedUnit) {
    // Checked before any number is set: with no unit identified, the time base must not assume a
    // new one.
    EXPECT_FALSE(Seismic::isNewGenerationUnit(Seismic::identifiedUnit()));
    DMTGlobal::gUnitFirmware = 31;
    DMTGlobal::gProbeHardwareId = 2031;
    // Asked again after the globals change, as the link reads the current values at the time of
    // the call.
    const auto ids = Seismic::identifiedUnit();
    EXPECT_EQ(ids.unitFirmware, 31);
    EXPECT_EQ(ids.probeHardwareId, 2031);
    EXPECT_TRUE(Seismic::isNewGenerationUnit(ids));
}
TEST_F(SubsystemSetup, TheOptionsCommandShowsTheQuickTestOnTheSerialLinkPage) {
    dmtui::connectOptionsDialog();
    loadMainWindow();
    QStringList captions;
    bool onSerialLinkPage = false;
    whenModal([&](QWidget* dialog) {
        auto* tabs = dialog->findChild<QTabWidget*>("tbsOptions");
        // The page constant counts from 1, while the tab widget counts from 0. The page must be
        // the current one, or the panel on it would not be visible.
        tabs->setCurrentIndex(frmOptions::kTabSerialLink - 1);
        auto* frame = dialog->findChild<QGroupBox*>("fraQuickTest");
        // Each lookup tolerates a missing parent, so an absent panel shows up as failed checks
        // after the dialog closes and not as a crash inside it.
        auto* panel = frame ? frame->findChild<QWidget*>("QuickTestPanel") : nullptr;
        onSerialLinkPage = panel && tabs->currentWidget()->isAncestorOf(panel) && panel->isVisible();
        for (const char* name : {"cmd_QuickTest", "cmd_Clear"}) {
            auto* button = panel ? panel->findChild<QPushButton*>(name) : nullptr;
            if (button && button->isVisible() && button->isEnabled()) captions << button->text();
        }
        // Cancel closes the dialog, which lets the menu command below return.
        dialog->findChild<QPushButton*>("cmdCancel")->click();
    });
    action("mnuViewOptions")->trigger();
    EXPECT_TRUE(onSerialLinkPage);
    EXPECT_EQ(captions, QStringList({ui::caption(1819), ui::caption(122)}));
}

TEST_F(SubsystemSetup, TheSiteEditorsCatalogueButtonWritesTheCatalogue) {
    frmSite editor;
    editor.findChild<QPushButton*>("cmdWordCatalogue")->click();
    // Asked where to save it, the user cancels.
    ASSERT_EQ(prompter.proposedSaveFiles.size(), 1u);
    EXPECT_NE(prompter.proposedSaveFiles[0].find(Strings::getString(3519)), std::string::npos);
}

class InclinometerButton : public UiTest {
protected:
    void TearDown() override {
        // The current vertical is global and shared, so it is released here, before the base class
        // removes the main window.
        Global::gCurrentVertical.reset();
        Global::gCurrentVerticalIndex = 0;
        DMTGlobal::initGlobalSettings();
        UiTest::TearDown();
    }
};

TEST_F(InclinometerButton, FirstReportedInclinometerGivesTheVerticalALogAndShowsItsButton) {
    startup::connectSubsystems();
    loadMainWindow();
    auto vertical = std::make_shared<cls_VERTICAL>();
    Global::gCurrentVertical = vertical;
    // Set along with the vertical, so that the call below finds a current vertical to give the log
    // to.
    Global::gCurrentVerticalIndex = 1;

    DMTGlobal::gUnitFirmware = 12;  // an older unit: no inclinometer
    DMTGlobal::callEnableInclinometerButton();
    EXPECT_FALSE(DMTGlobal::gInclinometerSeen);
    EXPECT_FALSE(vertical->InclTEST);
    EXPECT_FALSE(action("tlbButton7")->isVisible());

    // The same call now has an effect because the firmware went from 12 to 31. Running the old
    // unit first shows that the log and button come from the identified unit and not from the call
    // alone.
    DMTGlobal::gUnitFirmware = 31;
    DMTGlobal::callEnableInclinometerButton();
    EXPECT_TRUE(DMTGlobal::gInclinometerSeen);
    EXPECT_TRUE(vertical->InclTEST);
    EXPECT_TRUE(action("tlbButton7")->isVisible());

    DMTGlobal::initApplication();  // closing the site forgets what was seen
    EXPECT_FALSE(DMTGlobal::gInclinometerSeen);
}
}  // namespace
