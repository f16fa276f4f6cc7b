// The pseudo-interval acquisition window on the sample site's compression-wave
// test (receiver 1 items at 1.25 and 2.25 m, receiver 2 at 1.75 and 2.75 m)
// against the simulated unit.
#include <QSlider>
#include <QTabBar>
#include <fstream>
#include <tuple>

#include "AcqWindowTest.h"
#include "acquisition/seismic/AcquireSettings.h"
#include "base/TextFile.h"
#include "canvas/ui/TracePicture.h"

namespace fs = std::filesystem;

class PseudoIntervalWindow : public AcqWindowTest {
protected:
    void SetUp() override {
        AcqWindowTest::SetUp();
        // The probe's compression-wave receivers are as far apart as the
        // settings say (0.604 m): identified at the first strike, it changes
        // no depth.
        sim.unit.setReceiverDistances(3, 510, 604);
    }
    cls_VPseudo& test() const { return *vertical->VpPseudo; }
    void tab(int index) {
        child<QTabBar>("TbsPseudoSism")->setCurrentIndex(index);
        QApplication::processEvents();
    }
    // Acquires and saves a strike with the blade at the depth.
    void strikeAt(const QString& depth) {
        child<QLineEdit>("txtZ")->setText(depth);
        click("cmd_Acquire");
        ASSERT_TRUE(child<QPushButton>("cmd_Save")->isEnabled());
        click("cmd_Save");
    }
};

TEST_F(PseudoIntervalWindow, OpensAtTheBladeDepthOfTheDeepestStrike) {
    openPseudoInterval();
    // The deepest strike (receiver 2 at 2.75 m) was taken with the receivers'
    // centre at 2.5 m, by a probe 0.5 m apart: the blade at 3 m. The next
    // strike's receivers are those of the spacing in force.
    EXPECT_EQ(text("txtZ"), "3.000");
    EXPECT_EQ(child<QLabel>("lblZTop")->text(), "Z = 2.198 m");
    EXPECT_EQ(child<QLabel>("lblZBottom")->text(), "Z = 2.802 m");
    EXPECT_FALSE(child<QComboBox>("cmb_TriggerType")->isEnabled());
    EXPECT_EQ(child<QComboBox>("cmb_TriggerType")->currentIndex(), 1);
    EXPECT_EQ(child<QPushButton>("cmd_nextZ")->text(), "+1.0 m");
    EXPECT_TRUE(child<QCheckBox>("chkFilterAcquire")->isChecked());
    EXPECT_FALSE(child<QPushButton>("cmd_Save")->isEnabled());
    EXPECT_EQ(child<QLabel>("lblG1")->text(), ui::caption(5200));
    EXPECT_EQ(child<QLabel>("lblG2")->text(), ui::caption(5201));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(PseudoIntervalWindow, AStrikeIsFiledAtBothReceiverDepthsAndPlottedPerReceiver) {
    openPseudoInterval();
    child<QLineEdit>("txtZ")->setText("3.000");
    click("cmd_Acquire");
    EXPECT_FALSE(window->findChild<TracePicture*>("Picture1")->isBlank());
    EXPECT_FALSE(window->findChild<TracePicture*>("Picture2")->isBlank());
    EXPECT_EQ(test().N(1), 2);
    click("cmd_Save");
    EXPECT_TRUE(fs::exists(folder("P") / "4.zlk"));
    ASSERT_EQ(test().N(1), 3);
    ASSERT_EQ(test().N(2), 3);
    const auto& items1 = *test().collectionCanale(1);
    const auto& items2 = *test().collectionCanale(2);
    const auto at = [](const cls_VPseudo::ItemList& items, float z) -> const cls_ZPItem* {
        for (const auto& i : items)
            if (std::fabs(i->Z - z) < 0.0005f) return i.get();
        return nullptr;
    };
    ASSERT_NE(at(items1, 2.198f), nullptr);
    ASSERT_NE(at(items2, 2.802f), nullptr);
    EXPECT_TRUE(at(items1, 2.198f)->isTraceSelected("4"));
    EXPECT_TRUE(at(items2, 2.802f)->isTraceSelected("4"));
    EXPECT_EQ(child<QLabel>("lblNumSavedTraces")->text(), "(1)");
    EXPECT_FALSE(child<QPushButton>("cmd_Save")->isEnabled());
    // The test file holds the strike at both receivers.
    cls_VPseudo back;
    back.strWaveType = "P";
    back.strFileSism = test().strFileSism;
    back.strSeismogramFolder = test().strSeismogramFolder;
    ASSERT_TRUE(back.loadData());
    EXPECT_EQ(back.maxFilenumberSeism, 4);
}

// The sample site's strikes hold 440 samples every 25 us; a strike of 1700
// samples at a new depth cannot be paired with them. None of the three pairs
// it would make is written into the interval test (no velocity of 0 there),
// and the operator is told of each receiver's pairs once.
// The window opens with the receiver spacing of the settings; the probe is
// identified only at the first strike, and tells its own spacing then (the one
// it stores, or 0.62 m for the probes 820, 823 and 829 that store none). The
// strike, its filing at both receivers and the receiver depths shown after it
// take the probe's spacing.
TEST_F(PseudoIntervalWindow, AStrikeTakesTheSpacingTheProbeTellsWhenItIsIdentified) {
    struct Case {
        const char* name;
        int32_t probeId;
        int32_t storedMillimetres;  // the probe's compression-wave spacing (0: none)
        float settingBefore;        // m, the spacing the settings held
        float spacing;              // m, the probe's
    };
    const Case cases[] = {
        {"the probe's 0.62 m over the default", 10234, 620, 0.604f, 0.62f},
        {"the probe's 0.604 m over another probe's 0.62 m", 10234, 604, 0.62f, 0.604f},
        {"probe 829 without a stored spacing", 829, 0, 0.604f, 0.62f},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshFixtureFor(first);
        sim.unit.probeId = c.probeId;
        sim.unit.setReceiverDistances(3, 510, c.storedMillimetres);
        Global::gGeometry[2] = c.settingBefore;
        openPseudoInterval();
        strikeAt("3.000");

        const auto formatted = [](float z) { return "Z = " + Global::formatNumber(z, "0.000#") + " m"; };
        const float top = 2.5f - c.spacing / 2, bottom = 2.5f + c.spacing / 2;
        EXPECT_TRUE(child<QLabel>("lblZTop")->isVisible());
        EXPECT_EQ(child<QLabel>("lblZTop")->text().toStdString(), formatted(top));
        EXPECT_EQ(child<QLabel>("lblZBottom")->text().toStdString(), formatted(bottom));
        cls_SEISMOGRAM saved;
        ASSERT_EQ(saved.loadFile(folder("P") / "4.zlk"), 0);
        EXPECT_NEAR(saved.sngDZG, c.spacing, 0.0005f);
        const auto filedAt = [this](int16_t receiver, float z) {
            for (const auto& item : *test().collectionCanale(receiver))
                if (std::fabs(item->Z - z) < 0.0005f) return item->isTraceSelected("4");
            return false;
        };
        EXPECT_TRUE(filedAt(1, top));
        EXPECT_TRUE(filedAt(2, bottom));
    }
}

TEST_F(PseudoIntervalWindow, AStrikeOfAnotherSamplingFilesNoPairWithTheEarlierDepths) {
    openPseudoInterval();
    const std::string interval = Global::readTextFile(vertical->VpTEST->strSeismogramFile);
    prompter.shown.clear();
    strikeAt("3.000");
    EXPECT_EQ(test().N(1), 3);
    EXPECT_EQ(Global::readTextFile(vertical->VpTEST->strSeismogramFile), interval);
    ASSERT_EQ(vertical->VpTEST->STRIKES.Count(), 1);
    EXPECT_EQ(vertical->VpTEST->STRIKES.item(1)->V, 1450);
    std::vector<PromptRecord> messages;  // the gain advice aside
    for (const PromptRecord& m : prompter.messages())
        if (m.text.find("receiver pairs") != std::string::npos) messages.push_back(m);
    ASSERT_EQ(messages.size(), 2u);
    for (const auto& [message, receiver, pairs] :
         std::vector<std::tuple<PromptRecord, const char*, std::vector<const char*>>>{
             {messages[0], "receiver 1", {"1.25 m to 2.198 m", "2.198 m to 2.25 m"}},
             {messages[1], "receiver 2", {"2.75 m to 2.802 m"}}}) {
        EXPECT_NE(message.text.find(receiver), std::string::npos) << message.text;
        for (const char* pair : pairs) EXPECT_NE(message.text.find(pair), std::string::npos) << message.text;
        EXPECT_NE(message.text.find("440 samples every 25"), std::string::npos) << message.text;
        EXPECT_NE(message.text.find("1700 samples every"), std::string::npos) << message.text;
        EXPECT_EQ(message.text.find("Subscript"), std::string::npos) << message.text;
    }
}

TEST_F(PseudoIntervalWindow, NextDepthStepsTheBladeAndShowsTheReceivers) {
    frmAPSISM* w = openPseudoInterval();
    child<QLineEdit>("txtZ")->clear();
    w->cmd_nextZ_Click();
    EXPECT_EQ(text("txtZ"), "1.000");
    EXPECT_EQ(child<QLabel>("lblZTop")->text(), "Z = 0.198 m");
    typeAndLeave("txtZ", "abc");
    EXPECT_TRUE(prompter.anyContains(Strings::getString(96)));
    EXPECT_EQ(text("txtZ"), "3.000");
}

TEST_F(PseudoIntervalWindow, SelectionPagesListEachReceiversDepthsAndMoveTracesWithoutAddingItems) {
    openPseudoInterval();
    strikeAt("3.000");
    tab(2);
    EXPECT_FALSE(child<QWidget>("fraAcquirePseudo")->isVisible());
    EXPECT_TRUE(child<QWidget>("frameSelectTraces")->isVisible());
    auto* gridZ = child<QTableWidget>("GridZ");
    ASSERT_EQ(gridZ->rowCount(), 3);
    EXPECT_EQ(gridZ->currentRow(), 2);  // the deepest item
    EXPECT_EQ(cell("GridZ", 2, 0), "2.802");
    EXPECT_EQ(cell("GridZ", 2, 1), "3.00");
    EXPECT_EQ(cell("GridZ", 2, 2), "4");
    auto* traces = child<QTableWidget>("GridTraces");
    ASSERT_EQ(traces->rowCount(), 1);
    EXPECT_EQ(cell("GridTraces", 0, 0), "4");
    EXPECT_EQ(cell("GridTraces", 0, 1), Strings::getString(5203));
    EXPECT_EQ(cell("GridTraces", 0, 2), child<QComboBox>("cmb_Gain")->currentText().toStdString());
    EXPECT_FALSE(window->findChild<TracePicture*>("picTraces")->isBlank());
    auto* discard = child<QPushButton>("cmdDiscard");
    EXPECT_EQ(discard->text(), ui::caption(5205));

    click("cmdDiscard");
    EXPECT_EQ(cell("GridTraces", 0, 1), Strings::getString(5204));
    EXPECT_EQ(discard->text(), ui::caption(133));
    EXPECT_EQ(test().N(2), 3);
    EXPECT_EQ(test().N(1), 3);
    const auto& lower = *(*test().collectionCanale(2))[2];
    EXPECT_TRUE(lower.isTraceDiscarded("4"));
    EXPECT_TRUE((*test().collectionCanale(1))[1]->isTraceSelected("4"));  // the other receiver keeps it
    const std::string file = Global::readTextFile(test().strFileSism);
    EXPECT_NE(file.find("2.8020:"), std::string::npos);

    click("cmdDiscard");
    EXPECT_TRUE(lower.isTraceSelected("4"));

    // Another depth row: its own item, none added.
    gridZ->setCurrentCell(0, 0);
    QApplication::processEvents();
    EXPECT_EQ(cell("GridTraces", 0, 0), "2");
    EXPECT_EQ(test().N(2), 3);
    tab(0);
    EXPECT_TRUE(child<QWidget>("fraAcquirePseudo")->isVisible());
}

TEST_F(PseudoIntervalWindow, ARowWhoseDepthTheGridRoundsStillFindsItsItem) {
    // A receiver depth with a fourth decimal that the shown text rounds away.
    auto item = test().returnItemFromZ(3.3335f, 2);
    item->addSelectedTraces(3);
    openPseudoInterval();
    tab(2);
    auto* gridZ = child<QTableWidget>("GridZ");
    ASSERT_EQ(gridZ->rowCount(), 3);
    EXPECT_EQ(cell("GridZ", 2, 0), "3.334");
    EXPECT_EQ(cell("GridTraces", 0, 0), "3");
    click("cmdDiscard");
    EXPECT_TRUE(item->isTraceDiscarded("3"));
    EXPECT_EQ(test().N(2), 3);
    cls_VPseudo back;
    back.strWaveType = "P";
    back.strFileSism = test().strFileSism;
    back.strSeismogramFolder = test().strSeismogramFolder;
    ASSERT_TRUE(back.loadData());
    EXPECT_EQ(back.N(2), 3);
}

TEST_F(PseudoIntervalWindow, TheFilterBoxSwitchesTheDisplayAndFollowsItOnTheFirstTab) {
    openPseudoInterval();
    child<QLineEdit>("txtZ")->setText("3.000");
    click("cmd_Acquire");
    child<QCheckBox>("chkFilterAcquire")->setChecked(false);
    EXPECT_FALSE(DMTGlobal::gChosenSeismogramView.processed);
    EXPECT_FALSE(window->findChild<TracePicture*>("Picture1")->isBlank());
    tab(1);
    tab(0);
    EXPECT_FALSE(child<QCheckBox>("chkFilterSelection")->isChecked());
}

TEST_F(PseudoIntervalWindow, AStrikeOutlivesLeavingTheWindowAndAFailedWriteFilesItNowhere) {
    openPseudoInterval();
    child<QLineEdit>("txtZ")->setText("3.000");
    click("cmd_Acquire");
    window->hide();
    window->show();
    QApplication::processEvents();
    ASSERT_TRUE(child<QPushButton>("cmd_Save")->isEnabled());
    EXPECT_EQ(text("txtZ"), "3.000");

    const std::string before = Global::readTextFile(test().strFileSism);
    // The seismogram folder has become a file: nothing can be written in it.
    fs::rename(folder("P"), tempDir / "moved");
    std::ofstream(folder("P")) << "not a folder";
    prompter.shown.clear();
    click("cmd_Save");
    EXPECT_TRUE(child<QPushButton>("cmd_Save")->isEnabled());
    EXPECT_EQ(test().N(1), 2);
    EXPECT_EQ(test().N(2), 2);
    EXPECT_EQ(Global::readTextFile(test().strFileSism), before);
    EXPECT_TRUE(prompter.anyContains(Strings::getString(460)));

    // Once the folder is back the same strike is filed at both receivers.
    fs::remove(folder("P"));
    fs::rename(tempDir / "moved", folder("P"));
    click("cmd_Save");
    EXPECT_TRUE(fs::exists(folder("P") / "4.zlk"));
    EXPECT_EQ(test().N(1), 3);
    EXPECT_EQ(test().N(2), 3);
    EXPECT_FALSE(child<QPushButton>("cmd_Save")->isEnabled());

    // A strike followed by a new blade depth was not taken there.
    click("cmd_Acquire");
    ASSERT_TRUE(child<QPushButton>("cmd_Save")->isEnabled());
    typeAndLeave("txtZ", "4");
    EXPECT_FALSE(child<QPushButton>("cmd_Save")->isEnabled());
    bool mayGo = false;
    QMetaObject::invokeMethod(window, "mayUnloadStrike", Q_RETURN_ARG(bool, mayGo));
    EXPECT_TRUE(mayGo);
}

TEST_F(PseudoIntervalWindow, ATestFileThatCannotBeWrittenKeepsSaveAndFilesNothing) {
    openPseudoInterval();
    child<QLineEdit>("txtZ")->setText("3.000");
    click("cmd_Acquire");
    const std::string before = Global::readTextFile(test().strFileSism);
    // The test file cannot be replaced: its name is taken by a folder.
    fs::rename(test().strFileSism, tempDir / "moved.dat");
    fs::create_directory(test().strFileSism);
    prompter.answers = {Prompt::Ok, Prompt::Yes};  // the failed write told; delete the strike file
    click("cmd_Save");
    EXPECT_TRUE(child<QPushButton>("cmd_Save")->isEnabled());
    EXPECT_EQ(test().N(1), 2);
    EXPECT_EQ(test().N(2), 2);
    EXPECT_EQ(test().maxFilenumberSeism, 3);
    EXPECT_FALSE(fs::exists(folder("P") / "4.zlk"));
    EXPECT_TRUE(prompter.anyContains(Strings::getStringReplaced(6910, (folder("P") / "4.zlk").string())));

    fs::remove(test().strFileSism);
    fs::rename(tempDir / "moved.dat", test().strFileSism);
    EXPECT_EQ(Global::readTextFile(test().strFileSism), before);
    click("cmd_Save");
    EXPECT_FALSE(child<QPushButton>("cmd_Save")->isEnabled());
    EXPECT_TRUE(fs::exists(folder("P") / "4.zlk"));
    EXPECT_EQ(test().N(1), 3);
    EXPECT_EQ(test().N(2), 3);
}

TEST_F(PseudoIntervalWindow, ANoiseTraceIsListedAfterTheOthersAndCannotBeMoved) {
    test().returnItemFromZ(2.75f, 2)->addNoiseTraces(2);
    openPseudoInterval();
    tab(2);
    auto* traces = child<QTableWidget>("GridTraces");
    ASSERT_EQ(traces->rowCount(), 2);
    EXPECT_EQ(cell("GridTraces", 0, 0), "3");
    EXPECT_EQ(cell("GridTraces", 1, 0), "2");
    EXPECT_EQ(cell("GridZ", 1, 2), "3,2");
    traces->setCurrentCell(1, 0);
    QApplication::processEvents();
    const QString noise = QString::fromStdString(Strings::getString(154)).toLower();
    EXPECT_EQ(QString::fromStdString(cell("GridTraces", 1, 1)), noise);
    auto* discard = child<QPushButton>("cmdDiscard");
    EXPECT_EQ(discard->text(), ui::caption(133));
    EXPECT_FALSE(discard->isEnabled());
    // Back on the selected trace the button moves it again.
    traces->setCurrentCell(0, 0);
    QApplication::processEvents();
    EXPECT_EQ(discard->text(), ui::caption(5205));
    EXPECT_TRUE(discard->isEnabled());
}

class EmptyPseudoInterval : public PseudoIntervalWindow {
protected:
    // The vertical's compression-wave test has no strike yet.
    void prepareStore() override { fs::remove(Global::gSitesFolder / "SITE_1" / "VERT_1" / "VP_PISISM_1.dat"); }
};

TEST_F(EmptyPseudoInterval, OpensWithTheFirstDepthAndTheDefaultSettingsAndRefusesDepthZero) {
    openPseudoInterval();
    EXPECT_EQ(text("txtZ"), "1.500");
    EXPECT_EQ(child<QLabel>("lblZTop")->text(), "Z = 0.698 m");
    EXPECT_EQ(child<QLabel>("lblZBottom")->text(), "Z = 1.302 m");
    EXPECT_EQ(child<QComboBox>("cmb_Gain")->currentIndex(), 0);
    EXPECT_EQ(child<QComboBox>("cmb_S")->currentIndex(), 0);
    EXPECT_EQ(child<QComboBox>("cmb_TriggerType")->currentIndex(), 1);
    EXPECT_EQ(child<QSlider>("sld_trigDelay")->value(), 1);
    EXPECT_EQ(child<QSlider>("sld_trigShift")->value(), 100);
    EXPECT_EQ(child<QLabel>("lblNumSavedTraces")->text(), "");
    EXPECT_TRUE(prompter.shown.empty());

    typeAndLeave("txtZ", "0");
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find("Z[DMT]"), std::string::npos);
    EXPECT_EQ(text("txtZ"), "1.500");
}

// The live plot of each receiver and the traces of a selection page are drawn
// at their pictures' sizes, again after the window is resized while shown and
// while hidden.
TEST_F(PseudoIntervalWindow, ThePlotsAreDrawnAgainAtEveryNewSize) {
    frmAPSISM* w = openPseudoInterval();
    child<QLineEdit>("txtZ")->setText("3.000");
    click("cmd_Acquire");
    const auto expectDrawnAtSize = [&](const std::vector<const char*>& names, const char* when) {
        for (const char* name : names) {
            SCOPED_TRACE(testing::Message() << name << " " << when);
            auto* picture = child<TracePicture>(name);
            EXPECT_FALSE(picture->isBlank());
            EXPECT_EQ(picture->drawnSize(), picture->size());
        }
    };
    const std::vector<const char*> live = {"Picture1", "Picture2"};
    expectDrawnAtSize(live, "acquired");
    w->resize(w->size() + QSize(200, 160));
    QApplication::processEvents();
    expectDrawnAtSize(live, "resized");
    w->hide();
    w->resize(w->size() - QSize(300, 200));
    w->show();
    QApplication::processEvents();
    expectDrawnAtSize(live, "resized while hidden");

    tab(1);
    expectDrawnAtSize({"picTraces"}, "selection page");
    w->resize(w->size() + QSize(260, 120));
    QApplication::processEvents();
    expectDrawnAtSize({"picTraces"}, "selection page resized");
    w->hide();
    w->resize(w->size() - QSize(200, 100));
    w->show();
    QApplication::processEvents();
    expectDrawnAtSize({"picTraces"}, "selection page resized while hidden");
}

// Each probe tells its own receiver spacing when it is identified, at the
// first strike; the settings may hold another one (a fresh start holds
// 0.604 m). A vertical whose strikes were taken at blade depths of 3, 4 and
// 5 m with one spacing, opened with the other: the window proposes the
// deepest blade depth the strikes were taken at, the receiver pages give each
// depth's blade depth as taken, the next depth is a whole step below it, and
// the strike there is filed at the receivers of the probe that takes it.
TEST_F(EmptyPseudoInterval, BladeDepthsAreThoseTheStrikesWereTakenAtWhateverSpacingTheSettingsHold) {
    struct Case {
        const char* name;
        int32_t probeMillimetres;  // the spacing the probe tells
        float settingOnOpening;    // m, what the settings hold when the window opens again
    };
    const Case cases[] = {
        {"strikes of a probe 0.62 m apart, fresh settings", 620, 0.604f},
        {"strikes of a probe 0.604 m apart, another probe's 0.62 m in the settings", 604, 0.62f},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshFixtureFor(first);
        const float spacing = static_cast<float>(c.probeMillimetres) / 1000;
        sim.unit.setReceiverDistances(3, 510, c.probeMillimetres);
        openPseudoInterval();
        for (const char* depth : {"3.000", "4.000", "5.000"}) ASSERT_NO_FATAL_FAILURE(strikeAt(depth));

        // The program starts again: the settings' spacing, the probe not
        // identified yet.
        delete window;
        window = nullptr;
        Global::gGeometry[2] = c.settingOnOpening;
        DMTGlobal::initHardwareState();
        openPseudoInterval();
        EXPECT_EQ(text("txtZ").toStdString(), "5.000");
        for (int receiverTab : {1, 2}) {
            tab(receiverTab);
            ASSERT_EQ(child<QTableWidget>("GridZ")->rowCount(), 3);
            EXPECT_EQ(
                std::vector<std::string>({cell("GridZ", 0, 1), cell("GridZ", 1, 1), cell("GridZ", 2, 1)}),
                std::vector<std::string>({"3.00", "4.00", "5.00"}))
                << "receiver " << receiverTab;
        }
        tab(0);
        click("cmd_nextZ");
        EXPECT_EQ(text("txtZ").toStdString(), "6.000");
        click("cmd_Acquire");
        ASSERT_TRUE(child<QPushButton>("cmd_Save")->isEnabled());
        click("cmd_Save");
        const std::string number = std::to_string(test().maxFilenumberSeism);
        for (int16_t receiver : {1, 2}) {
            const float z = 5.5f + (receiver == 1 ? -spacing : spacing) / 2;
            std::vector<float> filedAt;
            for (const auto& item : *test().collectionCanale(receiver))
                if (item->isTraceSelected(number)) filedAt.push_back(item->Z);
            ASSERT_EQ(filedAt.size(), 1u) << "receiver " << receiver;
            EXPECT_NEAR(filedAt[0], z, 0.0005f) << "receiver " << receiver;
        }
    }
}
