// The inclination window against the simulated unit: the log's table and
// profile, the live reading on the dials, the zero of the inclinometers and
// the dump of raw readings.
#include "acquisition/ui/frmInclination.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>

#include "SimulatedLink.h"
#include "acquisition/HardwareIdentity.h"
#include "acquisition/InclinometerDetection.h"
#include "acquisition/InclinometerOffsets.h"
#include "acquisition/InclinometerReads.h"
#include "acquisition/SerialLink.h"
#include "app/ui/SubsystemSetup.h"
#include "base/NumberText.h"
#include "base/TextFile.h"
#include "site/ui/SiteUiTest.h"

// Drives the inclination window through its own buttons while a simulated unit answers on the
// serial link. SetUp attaches the link to the simulator, opens a site with one vertical and a log
// of two readings, and loads the main window; tests then bring up the window with showWindow().
// Acquiring and setting the zero block inside the click, so a test acts meanwhile through onPump,
// which the link's callback runs after the pending events. The hardware identity, offsets and
// abort flag are globals shared with the program, so tests set them before the window reads them
// and put them back where a later step depends on them.
class InclinationWindow : public SiteUiTest {
protected:
    void SetUp() override {
        SiteUiTest::SetUp();
        DMTGlobal::initHardwareState();
        // These are globals, so values left by an earlier live reading would otherwise carry over
        // into this test.
        Inclinometers::gSmoothX = Inclinometers::gSmoothY = Inclinometers::gSmoothZ = 0;
        // The callback handles events before calling onPump, so a test looking at the window from
        // there sees its widgets up to date.
        zelkCOMM::initSerialLink(&sim, &sim, [this] {
            QApplication::processEvents();
            if (onPump) onPump();
        });
        ASSERT_TRUE(zelkCOMM::openPort());
        identify();
        DMTGlobal::gInclinometerSeen = true;
        // Inclinometer 1 starts from 127 and inclinometer 2 from 130; the tests below expect these
        // numbers in the offset boxes or build on them.
        Inclinometers::gOffsetI1 = 127;
        Inclinometers::gOffsetI2 = 130;

        openNewSite("Harbour");
        vertical = addVertical("P1");
        ASSERT_TRUE(Global::setCurrentVertical(1));
        vertical->createInclinationTest();
        // With an offset of 127 the two readings lie 3 and 8 counts off zero on inclinometer 1,
        // while the second raw value, 130, equals its offset.
        for (const auto& [z, raw1] : std::vector<std::pair<float, int16_t>>{{1.0f, 130}, {2.0f, 135}}) {
            auto item = std::make_shared<cls_InclItem>();
            item->createItem(raw1, 130, "9:05:41", "5 MAR 2024", 10234, 127, 130, 2031);
            item->setZ(z);
            vertical->InclTEST->addInclItem(item);
        }
        main = loadMainWindow();
        main->show();
        startup::connectSubsystems();
        main->Toolbar_ShowButton(startup::kViewInclination);
    }
    void TearDown() override {
        // Cleared first: a test that ended early on a failed assertion may leave a callback that
        // refers to its dead local variables, and closing the windows could still run it.
        onPump = nullptr;
        resetFrame();
        // The link holds pointers to sim, a member of this fixture, so it must let go of them
        // before the fixture is destroyed.
        zelkCOMM::initSerialLink(nullptr);
        DMTGlobal::gInclinometerSeen = false;
        SiteUiTest::TearDown();
    }
    // Copies the simulated unit's identity into the program's globals. It must be called again
    // whenever sim.unit is replaced, or the window would go on judging by the former unit.
    void identify() {
        DMTGlobal::gUnitFirmware = sim.unit.unitFirmware;
        DMTGlobal::gUnitHardwareId = sim.unit.unitId;
        DMTGlobal::gProbeHardwareId = sim.unit.probeId;
    }
    // Returns null when the window was not loaded. The expectation here records the failure
    // without stopping the test, so callers assert on the pointer before using it.
    frmInclination* showWindow() {
        action("tlbButton7")->trigger();
        auto* w = qobject_cast<frmInclination*>(startup::gInclinationWindow.loaded());
        EXPECT_TRUE(w && w->isVisible());
        return w;
    }
    // A cell without an item gives an empty text, so a missing cell fails a comparison instead of
    // crashing the test.
    static QString cell(QTableWidget* grid, int row, int col) {
        auto* item = grid->item(row, col);
        return item ? item->text() : QString();
    }
    static std::string entry(int16_t n) { return Strings::getString(n); }
    // Counts over all commands the simulated unit has recorded, not since the last call, so
    // expected numbers add up through a test.
    long sentCount(const std::string& name) const {
        const auto names = sim.unit.commandNames();
        return std::count(names.begin(), names.end(), name);
    }

    probesim::SimulatedLink sim;
    std::function<void()> onPump;
    std::shared_ptr<cls_VERTICAL> vertical;
    frmMain* main = nullptr;
};

TEST_F(InclinationWindow, ShowsTheLogAsTableAndProfile) {
    frmInclination* w = showWindow();
    ASSERT_NE(w, nullptr);
    auto* grid = child<QTableWidget>(w, "Grid");
    // Two heading rows, captions and units, stand above the two readings. Grid row 3 is therefore
    // reading 2, as getItem counts from 1.
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(cell(grid, 0, 1).toStdString(), entry(5181));
    EXPECT_EQ(cell(grid, 1, 0), "[m]");
    EXPECT_EQ(cell(grid, 3, 0), "2.00");
    EXPECT_EQ(cell(grid, 3, 2),
              QString::fromStdString(Global::formatNumber(vertical->InclTEST->getItem(2)->angle1, "0.00")));
    EXPECT_EQ(cell(grid, 3, 4), "9:05:41");
    EXPECT_EQ(grid->currentRow(), 3);  // the last reading selected
    EXPECT_EQ(child<QLineEdit>(w, "txtIO2")->text(), "130");
    EXPECT_EQ(child<QLineEdit>(w, "txtProbe")->text(), "10234");
    EXPECT_TRUE(child<QPushButton>(w, "cmdAcquire")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w, "cmdInterrupt")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(w, "cmdChangeOffsets")->isEnabled());
    // The profile was drawn: its background is the profile's grey.
    const QImage& profile = child<InclinationPicture>(w, "PicZIncl")->shown();
    ASSERT_FALSE(profile.isNull());
    EXPECT_EQ(profile.pixelColor(1, 1), QColor(240, 240, 240));
}

// A log file whose lines are out of depth order is listed by depth.
TEST_F(InclinationWindow, ListsAStoredLogByDepth) {
    vertical->InclTEST->setPathFile(testData("acquisition/inclination_log.dat"));
    ASSERT_TRUE(vertical->InclTEST->loadFile());
    frmInclination* w = showWindow();
    ASSERT_NE(w, nullptr);
    auto* grid = child<QTableWidget>(w, "Grid");
    // Two heading rows and three readings: loading the file has replaced the two readings made in
    // SetUp, not added to them.
    ASSERT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(QStringList({cell(grid, 2, 0), cell(grid, 3, 0), cell(grid, 4, 0)}),
              QStringList({"1.00", "2.00", "3.13"}));
    EXPECT_EQ(grid->currentRow(), 4);  // the deepest reading selected
}

// An afternoon reading's two-digit hour, the bold headings and every other
// text of the list show whole, in the desktop's font as in a larger one, and
// the list is as wide as its columns.
TEST_F(InclinationWindow, EveryTextOfTheListShowsWhole) {
    auto afternoon = std::make_shared<cls_InclItem>();
    afternoon->createItem(229, 25, "16:14:58", "28 SEP 2024", 10234, 127, 130, 2031);
    afternoon->setZ(12.5f);
    vertical->InclTEST->addInclItem(afternoon);
    const QFont desktop = QApplication::font();
    for (const int points : {desktop.pointSize(), 12}) {
        SCOPED_TRACE(std::to_string(points) + " points");
        QFont font = desktop;
        font.setPointSize(points);
        QApplication::setFont(font);
        frmInclination* w = showWindow();
        ASSERT_NE(w, nullptr);
        auto* grid = child<QTableWidget>(w, "Grid");
        ASSERT_EQ(cell(grid, 4, 4), "16:14:58");
        // The room an item view leaves around the text of a cell.
        const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        for (int r = 0; r < grid->rowCount(); ++r) {
            for (int c = 0; c < grid->columnCount(); ++c) {
                const QTableWidgetItem* item = grid->item(r, c);
                if (!item) continue;
                // Measured with the item's own font rather than the grid's, since a bold heading
                // needs more room than plain text of the same size.
                EXPECT_GE(grid->columnWidth(c), QFontMetrics(item->font()).horizontalAdvance(item->text()) + margins)
                    << "row " << r << " column " << c << ": " << item->text().toStdString();
            }
        }
        EXPECT_GE(grid->viewport()->width(), grid->horizontalHeader()->length());
        // The next pass needs a window built under the new font. Deferred deletions are not
        // carried out by processEvents, so they are sent explicitly here.
        startup::gInclinationWindow.unload();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QApplication::setFont(desktop);
}

TEST_F(InclinationWindow, ChangingOffsetsNeedsANewerProbe) {
    // The two probe numbers lie on either side of the limit: 599 is still refused, 600 is the
    // first accepted.
    for (const auto& [probe, enabled] : std::vector<std::pair<int32_t, bool>>{{599, false}, {600, true}}) {
        DMTGlobal::gProbeHardwareId = probe;
        frmInclination* w = showWindow();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(child<QPushButton>(w, "cmdChangeOffsets")->isEnabled(), enabled) << probe;
        // Another window is brought up and this one hidden, so that the next pass shows it anew
        // and the button is decided again for the new probe number.
        action("tlbButton1")->trigger();
        w->hide();
    }
}

TEST_F(InclinationWindow, TheLiveReadingShowsTheAnglesUntilStopped) {
    sim.unit.attitude = {0, 8000, 16000};  // about 27 degrees on inclinometer 1
    frmInclination* w = showWindow();
    ASSERT_NE(w, nullptr);
    int shown = 0;
    QString angle1;
    // The click on Acquire returns only when the reading has ended, so the stop must come from
    // inside it. The counter equals 30 just once, which keeps the stop from being pressed again
    // while it is itself waiting.
    onPump = [&] {
        if (!child<QLineEdit>(w, "txtI1")->text().isEmpty() && ++shown == 30) {
            angle1 = child<QLineEdit>(w, "txtI1")->text();
            EXPECT_FALSE(child<QPushButton>(w, "cmdAcquire")->isEnabled());
            click(w, "cmdInterrupt");
        }
    };
    click(w, "cmdAcquire");
    onPump = nullptr;
    // The angle is atan(8000 / 16000) = 26.57 degrees. At 102 counts per unit of sine that is 45.6
    // counts; a whole 45 or 46 gives 26.18 or 26.81, both within the tolerance.
    EXPECT_NEAR(angle1.toDouble(), 26.57, 0.6);
    EXPECT_TRUE(child<QLineEdit>(w, "txtI1")->text().isEmpty());
    EXPECT_TRUE(child<QPushButton>(w, "cmdAcquire")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w, "cmdInterrupt")->isEnabled());
    EXPECT_FALSE(w->live().isReading());
    // Nothing goes to the log.
    EXPECT_EQ(vertical->InclTEST->NItems(), 2);
}

TEST_F(InclinationWindow, AnAngleOfSeventyDegreesOrMoreIsNotDrawn) {
    // The limit applies to the size of the angle, whatever its sign, and 70 itself is already out.
    for (const auto& [degrees, text] :
         std::vector<std::pair<float, std::string>>{{69.99f, "69.99"}, {70, "---"}, {-70, "---"}}) {
        const auto reading = Inclinometers::dialReadingOf(degrees);
        EXPECT_EQ(reading.text, text);
        EXPECT_EQ(reading.drawn, text != "---");
    }
}

TEST_F(InclinationWindow, TheZeroIsSetOnlyAfterBothConfirmations) {
    frmInclination* w = showWindow();
    ASSERT_NE(w, nullptr);
    sim.unit.attitude = {0, 1600, 16000};
    // Refusing the first question must end the matter before anything is sent to the unit.
    prompter.answers = {Prompt::No};
    click(w, "cmdChangeOffsets");
    EXPECT_EQ(sentCount("IWZ"), 0);

    prompter.answers = {Prompt::Yes, Prompt::Ok};
    click(w, "cmdChangeOffsets");
    EXPECT_EQ(prompter.shown.back().text, entry(5186));
    EXPECT_EQ(sentCount("IWZ"), 1);
    // The sine is 0.0995, times 102 gives 10.1, kept as 10 whole counts: 127 + 10 = 137.
    EXPECT_EQ(child<QLineEdit>(w, "txtIO1")->text(), "137");  // sin(atan(0.1)) x 102 + 127
    EXPECT_EQ(Inclinometers::gOffsetI1, 137);

    // The unit now leaves IWZ unanswered, and the window must close with a different message from
    // the one after a success.
    sim.unit.addFault({probesim::Fault::Silence, "IWZ", 0, 1});
    prompter.answers = {Prompt::Yes, Prompt::Ok};
    click(w, "cmdChangeOffsets");
    EXPECT_EQ(prompter.shown.back().text, entry(5187));
}

TEST_F(InclinationWindow, TheRawDumpGoesWhereTheOperatorChooses) {
    sim.unit = probesim::ProbeModel::olderGeneration();
    // The unit was just replaced, so the globals must follow before the window is shown.
    identify();
    frmInclination* w = showWindow();
    ASSERT_NE(w, nullptr);
    const auto file = tempDir / "dump" / "readings.txt";
    std::filesystem::create_directories(file.parent_path());
    // Only one file name is supplied. The first dump uses it up, and the second call below finds
    // none, which counts as cancelling.
    prompter.saveFiles = {file.string()};
    ASSERT_TRUE(w->dumpRawReadings());
    // The path proposed to the operator lies in the sites folder, while the readings go to the
    // file chosen instead.
    EXPECT_EQ(prompter.shown.back().text, (Global::gSitesFolder / "InclinometerReadings.txt").string());
    std::vector<std::string> lines;
    ASSERT_TRUE(Global::readLines(file, lines));
    EXPECT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines.front(), "127,127");
    // Cancelled: nothing is written anywhere.
    EXPECT_FALSE(w->dumpRawReadings());
}

// Setting the zero waits up to 20 s for the unit's answer while the window's
// events run. Acquire and Change offsets pressed meanwhile start nothing: no
// other command reaches the unit until the zero is over, whether the unit
// answers, stays silent or the wait is aborted; then both may be pressed again.
TEST_F(InclinationWindow, NothingElseReachesTheUnitWhileTheZeroWaitsForItsAnswer) {
    struct Case {
        const char* name;
        bool silent;
        bool aborted;
        std::vector<std::string> sent;  // from the zero's command on
    };
    // IRZ follows only when IWZ was answered. The aborted case is silent too, so that the wait is
    // still running when the abort is requested.
    const Case cases[] = {{"answered", false, false, {"IWZ", "IRZ"}},
                          {"not answered", true, false, {"IWZ"}},
                          {"aborted", true, true, {"IWZ"}}};
    frmInclination* w = showWindow();
    ASSERT_NE(w, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.silent) sim.unit.addFault({probesim::Fault::Silence, "IWZ", 0, 1});
        // The unit's record of commands keeps growing from case to case; this case looks only at
        // what comes after this position.
        const size_t before = sim.unit.commands.size();
        bool pressed = false, stopping = false;
        onPump = [&] {
            const auto names = sim.unit.commandNames();
            const bool waiting = std::find(names.begin() + static_cast<std::ptrdiff_t>(before), names.end(),
                                           "IWZ") != names.end();
            if (!pressed && waiting) {
                // Set before the clicks, because a click that did start something would wait on
                // the link and come back into this callback.
                pressed = true;
                for (const char* button : {"cmdAcquire", "cmdChangeOffsets"})
                    QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton);
                if (c.aborted) zelkCOMM::gAbortRequested = true;
            }
            // A live reading started meanwhile is stopped as the operator
            // would; the stop's own waits come back here.
            auto* stop = child<QPushButton>(w, "cmdInterrupt");
            if (!stopping && stop->isEnabled()) {
                stopping = true;
                QTest::mouseClick(stop, Qt::LeftButton);
                stopping = false;
            }
        };
        prompter.answers = {Prompt::Yes, Prompt::Ok};
        click(w, "cmdChangeOffsets");
        onPump = nullptr;
        EXPECT_TRUE(pressed);
        sim.waitUntilSent();
        const auto names = sim.unit.commandNames();
        std::vector<std::string> sent(names.begin() + static_cast<std::ptrdiff_t>(before), names.end());
        // Drops whatever was sent ahead of the zero's command. If IWZ never went out the list
        // becomes empty and the comparison fails.
        sent.erase(sent.begin(), std::find(sent.begin(), sent.end(), "IWZ"));
        EXPECT_EQ(sent, c.sent);
        for (const char* button : {"cmdAcquire", "cmdChangeOffsets"})
            EXPECT_TRUE(child<QPushButton>(w, button)->isEnabled()) << button;
        // The flag is global and would otherwise still be set when the next wait begins.
        zelkCOMM::gAbortRequested = false;
    }
}
