// The quick test on the options dialog's serial-link page, against the
// simulated unit: the log it shows, its buttons while it runs, Clear, and a
// unit that is still streaming.
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "SimulatedLink.h"
#include "acquisition/HardwareIdentity.h"
#include "acquisition/QuickTest.h"
#include "acquisition/SeismicRecording.h"
#include "acquisition/SerialLink.h"
#include "acquisition/UnitCommands.h"
#include "acquisition/WindowHooks.h"
#include "app/ui/UiTestSupport.h"
#include "base/Global.h"
#include "base/ui/Captions.h"
#include "dmt/ui/frmOptions.h"

class QuickTestPage : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Global::gGeometry = Global::kDefaultGeometry;
        DMTGlobal::initHardwareState();
        DMTGlobal::gWindowHooks = {};
        zelkCOMM::resetSeismicConfig();
        zelkCOMM::initSerialLink(&sim, &sim, [this] {
            QApplication::processEvents();
            if (onPump) onPump();
        });
        // The dialog gets its quick test as the program's start-up joins them.
        startup::connectSubsystems();
        dialog = std::make_unique<frmOptions>();
        dialog->selectTab(frmOptions::kTabSerialLink);
        frame = child<QGroupBox>(dialog.get(), "fraQuickTest");
        run = child<QPushButton>(frame, "cmd_QuickTest");
        clear = child<QPushButton>(frame, "cmd_Clear");
        log = child<QPlainTextEdit>(frame, "txt_quickTest");
    }
    void TearDown() override {
        onPump = nullptr;
        dialog.reset();
        zelkCOMM::initSerialLink(nullptr);
        DMTGlobal::gWindowHooks = {};
        DMTGlobal::initGlobalSettings();
        UiTest::TearDown();
    }

    probesim::SimulatedLink sim;
    std::function<void()> onPump;
    std::unique_ptr<frmOptions> dialog;
    QGroupBox* frame = nullptr;
    QPushButton* run = nullptr;
    QPushButton* clear = nullptr;
    QPlainTextEdit* log = nullptr;
};

TEST_F(QuickTestPage, TheTestWritesItsLogWithItsButtonsOutOfUse) {
    EXPECT_EQ(run->text(), ui::caption(1819));
    EXPECT_EQ(clear->text(), ui::caption(122));
    EXPECT_TRUE(log->isReadOnly());
    EXPECT_TRUE(log->toPlainText().isEmpty());

    bool blockedWhileRunning = true;
    int pumpsWhileRunning = 0;
    // While the log is written (the busy check before it runs with the buttons in use).
    onPump = [&] {
        if (log->toPlainText().isEmpty()) return;
        ++pumpsWhileRunning;
        blockedWhileRunning = blockedWhileRunning && !run->isEnabled() && !clear->isEnabled();
    };
    run->click();
    onPump = nullptr;
    EXPECT_GT(pumpsWhileRunning, 0);
    EXPECT_TRUE(blockedWhileRunning);
    EXPECT_TRUE(run->isEnabled());
    EXPECT_TRUE(clear->isEnabled());

    const QString dashes(QuickTest::kDashLine);
    const QString text = log->toPlainText();
    EXPECT_TRUE(text.startsWith("\n\n" + dashes + "\n" + ui::caption(2002) + "\n" + dashes + "\n" + ui::caption(2000) +
                                " # 1 ...  " + ui::caption(121) + "\n"));
    EXPECT_TRUE(text.endsWith(ui::caption(2013) + "... " + ui::caption(121) + "\n" + ui::caption(1833) + "\n"));
    EXPECT_TRUE(text.contains("Current to ZELK probe = 12.0 mA\n"));
    // The end of the log is where the caret is, in view.
    EXPECT_EQ(log->textCursor().position(), text.size());
    EXPECT_TRUE(DMTGlobal::gDmtAcquisitionAvailable);

    // A second run writes its own heading below the first; Clear empties the log.
    run->click();
    EXPECT_EQ(log->toPlainText().count(ui::caption(1833)), 2);
    EXPECT_TRUE(log->toPlainText().startsWith(text));
    clear->click();
    EXPECT_TRUE(log->toPlainText().isEmpty());
}

TEST_F(QuickTestPage, AUnitStillStreamingIsToldAndNothingIsTested) {
    ASSERT_TRUE(zelkCOMM::openPort());
    zelkCOMM::startPressureStream();
    sim.waitUntilSent();
    const std::size_t before = sim.unit.commands.size();
    run->click();
    EXPECT_TRUE(prompter.anyContains(Strings::getString(105)));
    EXPECT_TRUE(log->toPlainText().isEmpty());
    EXPECT_EQ(sim.unit.commands.size(), before);
    EXPECT_TRUE(run->isEnabled());
}
