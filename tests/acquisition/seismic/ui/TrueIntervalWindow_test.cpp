// The true-interval acquisition window on the sample site's shear-wave test
// (records at 1.00 m and 1.50 m, files 1 to 3) against the simulated unit.
#include <QClipboard>
#include <fstream>
#include <optional>
#include <QGuiApplication>
#include <QSlider>

#include "AcqWindowTest.h"
#include "acquisition/InclinometerOffsets.h"
#include "acquisition/QuickTest.h"
#include "acquisition/seismic/AcquireSettings.h"
#include "base/TextFile.h"
#include "dmt/ui/frmOptions.h"
#include "canvas/ui/TracePicture.h"
#include "inclination/cls_Inclination.h"
#include "support/NoPermissionOverride.h"

namespace fs = std::filesystem;

class TrueIntervalWindow : public AcqWindowTest {
protected:
    // File 2, the last good strike of the deepest depth, was recorded with
    // the automatic trigger, whose settings the window takes over.
    void prepareStore() override {
        std::ofstream(Global::gSitesFolder / "SITE_1" / "VERT_1" / "VS_1" / "2.zlk", std::ios::binary)
            << "Z [m] = 1.50\r\nWave Type = Vs\r\nDistG1G2 [m] = 0.50\r\nDistHammer [m] = 1.40\r\n"
               "Sample Time [us] = 200 \r\nNSamples = 3\r\nGain = 80\r\nTrigger Type = Autotrigger\r\n"
               "Loop Samples = 50\r\nTrigger Sensibility = 3\r\nDate = 5 MAR 2019\r\nHour = 9:05:00\r\n"
               "Firmware = 31 - 12\r\nHardware = 10 - 11\r\n\r\n128     127  \r\n130     125  \r\n"
               "7       255  \r\n";
    }
    frmASISM* acquireAt(const QString& depth, int trigger = SeismicAcq::kTriggerExternal) {
        frmASISM* w = openTrueInterval();
        child<QLineEdit>("txtZ")->setText(depth);
        child<QComboBox>("cmb_TriggerType")->setCurrentIndex(trigger);
        prompter.shown.clear();
        key(Qt::Key_F5);
        return w;
    }
    cls_VTEST& test() const { return *vertical->VsTEST; }
};

TEST_F(TrueIntervalWindow, OpensAtTheDeepestDepthWithItsResultsAndTheLastGoodStrikesSettings) {
    openTrueInterval();
    EXPECT_EQ(window->windowTitle(), ui::caption(423));
    EXPECT_EQ(text("txtZ"), "2.00");  // 1.50 + 0.5 to the blade
    EXPECT_EQ(cell("Grid", 0, 0), "1.50");
    EXPECT_EQ(cell("Grid", 0, 1), "205");
    EXPECT_EQ(cell("Grid", 0, 3), "");  // a single velocity: no deviation
    // File 2, the last good strike of the deepest depth: gain 80, 200 us,
    // automatic trigger shifted 50 with sensitivity 3.
    EXPECT_EQ(child<QComboBox>("cmb_Gain")->currentText(), "80");
    EXPECT_EQ(child<QComboBox>("cmb_S")->currentText(), "200");
    EXPECT_EQ(child<QComboBox>("cmb_TriggerType")->currentIndex(), 0);
    EXPECT_EQ(child<QSlider>("sld_trigShift")->value(), 50);
    EXPECT_EQ(child<QSlider>("sld_trigSensibility")->value(), 3);
    EXPECT_TRUE(child<QWidget>("frame_TrigAuto")->isVisible());
    EXPECT_FALSE(child<QWidget>("frame_TrigExt")->isVisible());
    EXPECT_EQ(child<QSlider>("sldNumSamples")->value(), 0);
    EXPECT_FALSE(child<QPushButton>("cmd_Save")->isEnabled());
    EXPECT_EQ(text("txt_HammerDist"), "1.40");
    // The level bar of each receiver says whose it is.
    EXPECT_EQ(child<QLabel>("lblG1")->text(), ui::caption(5200));
    EXPECT_EQ(child<QLabel>("lblG2")->text(), ui::caption(5201));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(TrueIntervalWindow, AStrikeIsPlottedWithItsVelocityAndSavedInTheGoodList) {
    acquireAt("3.00");
    EXPECT_EQ(sent().front(), "TU");  // identified on the way
    ASSERT_TRUE(child<QPushButton>("cmd_Save")->isEnabled());
    EXPECT_FALSE(child<TracePicture>("Picture1")->isBlank());
    EXPECT_FALSE(child<TracePicture>("Picture2")->isBlank());
    const int v = text("txtV").toInt();
    EXPECT_NEAR(v, sim.unit.ground.velocityS, 6);

    key(Qt::Key_F8);
    EXPECT_FALSE(child<QPushButton>("cmd_Save")->isEnabled());
    EXPECT_TRUE(fs::exists(folder("S") / "4.zlk"));
    const int16_t index = test().STRIKES.getIndex_byZ(2.5f);
    ASSERT_GT(index, 0);
    EXPECT_EQ(test().STRIKES.item(index)->goodList(), "4");
    EXPECT_EQ(cell("Grid", 0, 0), "2.50");
    EXPECT_EQ(cell("Grid", 0, 1), std::to_string(v));
    // The test file names it at the centre of the receivers.
    EXPECT_NE(Global::readTextFile(test().strSeismogramFile).find("2.50:" + std::to_string(v) + ":"),
              std::string::npos);
    // A second F8 does nothing: each strike is saved once.
    key(Qt::Key_F8);
    EXPECT_FALSE(fs::exists(folder("S") / "5.zlk"));
}

TEST_F(TrueIntervalWindow, ANoiseRecordGoesToTheNoiseListWithoutAdvice) {
    acquireAt("3.00", SeismicAcq::kTriggerImmediate);
    EXPECT_TRUE(text("txtV").isEmpty());
    key(Qt::Key_F8);
    const auto record = test().STRIKES.item(test().STRIKES.getIndex_byZ(2.5f));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->noiseList, "4");
    EXPECT_EQ(record->goodList(), "");
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(TrueIntervalWindow, AStrikeStaysSaveableUntilTheNextAcquireOrADepthChange) {
    acquireAt("3.00");
    // The window is left and comes back.
    window->hide();
    window->show();
    QApplication::processEvents();
    EXPECT_TRUE(child<QPushButton>("cmd_Save")->isEnabled());
    EXPECT_EQ(text("txtZ"), "3.00");
    // Leaving asks; staying keeps the strike.
    prompter.shown.clear();
    prompter.answers = {Prompt::No};
    bool mayLeave = true;
    QMetaObject::invokeMethod(window, "checkUnsavedStrike", Q_RETURN_ARG(bool, mayLeave));
    EXPECT_FALSE(mayLeave);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find(Strings::getStringReplaced(462, "3.00")), std::string::npos);
    click("cmd_Save");
    EXPECT_TRUE(fs::exists(folder("S") / "4.zlk"));

    // A depth typed after the strike: it was not taken there.
    key(Qt::Key_F5);
    ASSERT_TRUE(child<QPushButton>("cmd_Save")->isEnabled());
    typeAndLeave("txtZ", "3.5");
    EXPECT_FALSE(child<QPushButton>("cmd_Save")->isEnabled());
    bool mayGo = false;
    QMetaObject::invokeMethod(window, "mayUnloadStrike", Q_RETURN_ARG(bool, mayGo));
    EXPECT_TRUE(mayGo);
}

TEST_F(TrueIntervalWindow, UnloadingWithAnUnsavedStrikeOffersToSaveIt) {
    acquireAt("3.00");
    prompter.answers = {Prompt::Cancel};
    startup::gSeismicAcqWindow.create = [this] { return window; };
    startup::gSeismicAcqWindow.get();
    prompter.shown.clear();
    EXPECT_FALSE(startup::workWindowsMayUnload());
    EXPECT_FALSE(fs::exists(folder("S") / "4.zlk"));
    prompter.answers = {Prompt::Yes};
    EXPECT_TRUE(startup::workWindowsMayUnload());
    EXPECT_TRUE(fs::exists(folder("S") / "4.zlk"));
    EXPECT_EQ(prompter.shown.back().text,
              Strings::getStringReplaced(462, "3.00") + "\r\n" + Strings::getString(464));
    startup::gSeismicAcqWindow.clear();
    window = nullptr;
}

TEST_F(TrueIntervalWindow, AFailedWriteKeepsTheStrikeSaveableAndFilesNothing) {
    acquireAt("3.00");
    const std::string before = Global::readTextFile(test().strSeismogramFile);
    // The seismogram folder has become a file: nothing can be written in it.
    fs::rename(folder("S"), tempDir / "moved");
    std::ofstream(folder("S")) << "not a folder";
    key(Qt::Key_F8);
    EXPECT_TRUE(child<QPushButton>("cmd_Save")->isEnabled());
    EXPECT_EQ(Global::readTextFile(test().strSeismogramFile), before);
    EXPECT_LT(test().STRIKES.getIndex_byZ(2.5f), 1);
    EXPECT_TRUE(prompter.anyContains(Strings::getString(460)));
    // Once the folder is back the same strike is saved.
    fs::remove(folder("S"));
    fs::rename(tempDir / "moved", folder("S"));
    key(Qt::Key_F8);
    EXPECT_TRUE(fs::exists(folder("S") / "4.zlk"));
    EXPECT_GT(test().STRIKES.getIndex_byZ(2.5f), 0);
}

TEST_F(TrueIntervalWindow, ATestFileThatCannotBeWrittenKeepsSaveAndTheStrikeFileForTheNextTry) {
    acquireAt("3.00");
    const std::string before = Global::readTextFile(test().strSeismogramFile);
    // The test file cannot be replaced: its name is taken by a folder.
    fs::rename(test().strSeismogramFile, tempDir / "moved.dat");
    fs::create_directory(test().strSeismogramFile);
    prompter.answers = {Prompt::Ok, Prompt::No};  // the failed write told; keep the strike file
    key(Qt::Key_F8);
    EXPECT_TRUE(child<QPushButton>("cmd_Save")->isEnabled());
    EXPECT_LT(test().STRIKES.getIndex_byZ(2.5f), 1);
    EXPECT_TRUE(prompter.anyContains(Strings::getStringReplaced(6910, (folder("S") / "4.zlk").string())));
    EXPECT_TRUE(fs::exists(folder("S") / "4.zlk"));

    // The next try files the strike in the kept file.
    fs::remove(test().strSeismogramFile);
    fs::rename(tempDir / "moved.dat", test().strSeismogramFile);
    EXPECT_EQ(Global::readTextFile(test().strSeismogramFile), before);
    key(Qt::Key_F8);
    EXPECT_FALSE(child<QPushButton>("cmd_Save")->isEnabled());
    const int16_t index = test().STRIKES.getIndex_byZ(2.5f);
    ASSERT_GT(index, 0);
    EXPECT_EQ(test().STRIKES.item(index)->goodList(), "4");
    EXPECT_FALSE(fs::exists(folder("S") / "5.zlk"));
}

TEST_F(TrueIntervalWindow, AChecksumThatFailedIsToldAndWrittenInTheNotes) {
    sim.unit.addFault({probesim::Fault::BadChecksum, "D", 2, 1});
    frmASISM* w = openTrueInterval();
    child<QLineEdit>("txt_Notes")->setText("first blow");
    child<QLineEdit>("txtZ")->setText("3.00");
    child<QComboBox>("cmb_TriggerType")->setCurrentIndex(1);
    prompter.shown.clear();
    w->cmd_Acquire_Click();
    EXPECT_TRUE(prompter.anyContains(Strings::getStringReplaced(422, "2")));
    ASSERT_TRUE(child<QPushButton>("cmd_Save")->isEnabled());
    click("cmd_Save");
    cls_SEISMOGRAM saved;
    ASSERT_EQ(saved.loadFile(folder("S") / "4.zlk"), 0);
    EXPECT_EQ(saved.strNotes, "first blow [" + Strings::getStringReplaced(465, "2") + "]");
}

TEST_F(TrueIntervalWindow, FunctionKeysFollowTheirButtons) {
    openTrueInterval();
    key(Qt::Key_F8);  // Save is disabled: nothing happens
    EXPECT_TRUE(prompter.shown.empty());
    key(Qt::Key_F3);
    EXPECT_EQ(text("txtZ"), "2.50");
    EXPECT_EQ(child<QPushButton>("cmd_nextZ")->text(), "+50 cm");
    // F5 pressed again during a strike starts no second one.
    int presses = 0;
    onPump = [&] {
        if (presses++ == 3) key(Qt::Key_F5);
    };
    key(Qt::Key_F5);
    onPump = {};
    const auto names = sent();
    EXPECT_EQ(std::count(names.begin(), names.end(), "W0"), 1);
    whenModal([](QWidget* dialog) { dialog->close(); });
    key(Qt::Key_F1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(TrueIntervalWindow, SettingsControlsFollowTheirRules) {
    openTrueInterval();
    auto* trigger = child<QComboBox>("cmb_TriggerType");
    // The working strike was recorded with the automatic trigger: choosing
    // the external trigger tells once, choosing it again tells nothing.
    trigger->setCurrentIndex(1);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].title, Strings::getString(103));
    EXPECT_EQ(prompter.shown[0].text, Strings::getStringRange("401-404", 2) + "\r\n" + Strings::getString(405));
    trigger->setCurrentIndex(1);
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_TRUE(child<QWidget>("frame_TrigExt")->isVisible());

    auto* delay = child<QSlider>("sld_trigDelay");
    delay->setValue(151);
    EXPECT_EQ(delay->maximum(), 500);
    delay->setValue(150);
    EXPECT_EQ(delay->maximum(), 200);

    child<QCheckBox>("chk_autoGain")->setChecked(true);
    EXPECT_FALSE(child<QComboBox>("cmb_Gain")->isEnabled());

    prompter.shown.clear();
    typeAndLeave("txt_HammerDist", "2.5");
    EXPECT_FLOAT_EQ(Global::gGeometry[3], 2.5f);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, Strings::getStringRange("442-443", 2));
    typeAndLeave("txt_HammerDist", "1,5");
    EXPECT_EQ(prompter.shown.back().text, Strings::getString(441));
    EXPECT_EQ(text("txt_HammerDist"), "2.50");

    auto* samples = child<QSlider>("sldNumSamples");
    samples->setValue(10);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(samples, &out);
    EXPECT_EQ(Global::getSetting("Seismic", "numSamplesS", ""), "1700");
    EXPECT_EQ(Global::gNumSamplesS, 700);  // counts from the next start

    prompter.shown.clear();
    auto* ts = child<QComboBox>("cmb_S");
    ts->setCurrentIndex(6);  // 400
    QApplication::sendEvent(ts, &out);
    EXPECT_EQ(prompter.shown.back().text, Strings::getStringRange("446-447", 2));

    // The hammer distance taken is kept for the next start when the window goes.
    EXPECT_EQ(Global::getSetting("Geometry", "distanceHammerVs", ""), "");
    delete window;
    window = nullptr;
    EXPECT_EQ(Global::getSetting("Geometry", "distanceHammerVs", ""), "2.50");
}

TEST_F(TrueIntervalWindow, TheCopiedPictureIsThePlotLastClicked) {
    acquireAt("3.00");
    QGuiApplication::clipboard()->clear();
    QMetaObject::invokeMethod(window, "pictureCopy");
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
}

TEST_F(TrueIntervalWindow, AStrikeLogsTheInclinationAtItsDepthOnceTheInclinometerIsKnown) {
    // The sample vertical has its log; the strike's reading joins it on disk.
    DMTGlobal::gInclinometerSeen = true;
    ASSERT_TRUE(vertical->InclTEST);
    const size_t readings = vertical->InclTEST->NItems();
    ASSERT_FALSE(vertical->InclTEST->existsZ(2.5f));
    const std::string before = Global::readTextFile(vertical->InclinationFileFolder);
    acquireAt("3.00");
    EXPECT_EQ(vertical->InclTEST->NItems(), readings + 1);
    EXPECT_TRUE(vertical->InclTEST->existsZ(2.5f));
    EXPECT_NE(Global::readTextFile(vertical->InclinationFileFolder), before);
    DMTGlobal::gInclinometerSeen = false;
}

// The sample vertical's inclination log in a state the program finds it in
// when the site is opened, and strikes then taken with the inclinometer known.
class TrueIntervalWindowOnItsLog : public TrueIntervalWindow {
protected:
    static constexpr const char* kHeader = "Z(m),I1(\xB0),I2(\xB0),Time,Date,SD,OffsetI1,OffsetI2,SU\r\n";

    static fs::path log() { return Global::gSitesFolder / "SITE_1" / "VERT_1" / "Inclination_1.dat"; }
    static fs::path aside() { return log().parent_path() / "Inclination_1.new.dat"; }
    // A log line as the program writes it, vertical readings by default.
    static std::string reading(const std::string& z, int raw1 = 127, int32_t probe = 600) {
        return z + "," + std::to_string(raw1) + ",127,9:05:41,5 MAR 2008," + std::to_string(probe) +
               ",127,127,1234\r\n";
    }
    // Strikes, each saved, at the depths of the blade; their readings are
    // logged 0.5 m above, at the centre of the receivers.
    void strikeAt(const std::vector<QString>& depths) {
        DMTGlobal::gInclinometerSeen = true;
        Inclinometers::gOffsetI1 = Inclinometers::gOffsetI2 = 127;  // the probe's zero, read at detection
        openTrueInterval();
        child<QComboBox>("cmb_TriggerType")->setCurrentIndex(SeismicAcq::kTriggerExternal);
        prompter.shown.clear();
        for (const QString& depth : depths) {
            typeAndLeave("txtZ", depth);
            key(Qt::Key_F5);
            key(Qt::Key_F8);
        }
        DMTGlobal::gInclinometerSeen = false;
    }
    static std::vector<float> depthsIn(const fs::path& file) {
        cls_Inclination back;
        back.setPathFile(file);
        EXPECT_TRUE(back.loadFile()) << file;
        return back.vecZ();
    }
};

namespace {
// What lies at a path, to tell that it was left as it was.
std::string whatIsAt(const fs::path& p) {
    const auto bytes = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    if (fs::is_symlink(p)) return "link to " + fs::read_symlink(p).string();
    if (!fs::is_directory(p)) return bytes(p);
    std::string content = "folder";
    for (const auto& entry : fs::directory_iterator(p))
        content += " " + entry.path().filename().string() + ": " + bytes(entry.path());
    return content;
}

struct UnreadableLog {
    const char* name;
    // Puts the log in that state; gives what must still be there at the end.
    std::function<std::string(const fs::path&)> make;
    friend void PrintTo(const UnreadableLog& log, std::ostream* out) { *out << log.name; }
};
}  // namespace

// A log the program cannot read is kept whole: the readings of the strikes go
// to a file beside it, which the operator is told of.
class TrueIntervalWindowOnAnUnreadableLog : public TrueIntervalWindowOnItsLog,
                                            public testing::WithParamInterface<UnreadableLog> {
protected:
    void prepareStore() override {
        TrueIntervalWindowOnItsLog::prepareStore();
        kept_ = GetParam().make(log());
        // Root reads a file whatever its mode; an operator who does not own it cannot.
        denied_.emplace();
    }
    void TearDown() override {
        denied_.reset();
        TrueIntervalWindowOnItsLog::TearDown();
    }
    std::optional<NoPermissionOverride> denied_;
    std::string kept_;
};

TEST_P(TrueIntervalWindowOnAnUnreadableLog, KeepsItWholeAndLogsTheStrikesBesideIt) {
    if (fs::is_regular_file(log()) && !fs::is_symlink(log())) {
        ASSERT_FALSE(std::ifstream(log()).good()) << "this process may still open the log";
    }
    strikeAt({"3.00", "3.50", "4.00"});
    denied_.reset();
    if (fs::is_regular_file(log()) && !fs::is_symlink(log()))
        fs::permissions(log(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(whatIsAt(log()), kept_);
    ASSERT_TRUE(fs::exists(aside()));
    EXPECT_EQ(depthsIn(aside()), (std::vector<float>{2.5f, 3.0f, 3.5f}));
    std::vector<std::string> told;
    for (const auto& box : prompter.messages()) {
        if (box.text.find(aside().string()) != std::string::npos) told.push_back(box.text);
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(log().string()), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Logs, TrueIntervalWindowOnAnUnreadableLog,
    testing::Values(UnreadableLog{"NobodyMayOpenIt",
                                  [](const fs::path& p) {
                                      const std::string kept = whatIsAt(p);
                                      fs::permissions(p, fs::perms::none);
                                      return kept;
                                  }},
                    // Reading the memory of a process at address 0 fails with an I/O error.
                    UnreadableLog{"ItsReadFails",
                                  [](const fs::path& p) {
                                      fs::remove(p);
                                      fs::create_symlink("/proc/self/mem", p);
                                      return whatIsAt(p);
                                  }},
                    UnreadableLog{"AFolderIsInItsPlace",
                                  [](const fs::path& p) {
                                      fs::remove(p);
                                      fs::create_directory(p);
                                      std::ofstream(p / "notes.txt", std::ios::binary) << "kept";
                                      return whatIsAt(p);
                                  }}),
    [](const testing::TestParamInfo<UnreadableLog>& info) { return std::string(info.param.name); });

// A log an editor saved as UTF-8 (it begins with the byte-order mark), with
// lines the program keeps that hold characters its own code page has no form
// for, and a reading whose text that code page can hold.
class TrueIntervalWindowOnAUtf8Log : public TrueIntervalWindowOnItsLog {
protected:
    static constexpr const char* kArrow = "\xE2\x86\x92";
    static constexpr const char* kUtf8Header =
        "\xEF\xBB\xBFZ(m),I1(\xC2\xB0),I2(\xC2\xB0),Time,Date,SD,OffsetI1,OffsetI2,SU\r\n";
    void prepareStore() override {
        TrueIntervalWindowOnItsLog::prepareStore();
        std::ofstream(log(), std::ios::binary) << kUtf8Header + oldLines();
    }
    static std::string oldLines() {
        const std::string arrowInTime =
            "1.50,127,127,9:06:10" + std::string(kArrow) + ",5 MAR 2008,600,127,127,1234\r\n";
        const std::string umlautInDate = "1.75,127,127,9:06:30,5 M\xC3\x84R 2008,600,127,127,1234\r\n";
        return reading("1.00") + "Probe changed " + kArrow + " zero checked\r\n" + arrowInTime + umlautInDate +
               reading("2.00");
    }
};

TEST_F(TrueIntervalWindowOnAUtf8Log, StaysOneUtf8FileWithItsMarkAndTheStrikesReadingsAfterItsLines) {
    strikeAt({"3.00", "3.50"});
    EXPECT_FALSE(prompter.anyContains(log().string()));  // no failure to write it
    // The mark and the header as the file had them, every line it held byte
    // for byte, then the readings of the strikes.
    ASSERT_EQ(vertical->InclTEST->NItems(), 6u);
    std::string added;
    for (size_t k = 5; k <= 6; ++k) added += vertical->InclTEST->getItem(k)->dataToString() + "\r\n";
    EXPECT_EQ(readFile(log()), kUtf8Header + oldLines() + added);
    EXPECT_EQ(depthsIn(log()), (std::vector<float>{1.0f, 1.5f, 1.75f, 2.0f, 2.5f, 3.0f}));
    EXPECT_EQ(vertical->InclTEST->getItem(3)->strDate, "5 M\xC3\x84R 2008");
    EXPECT_FALSE(fs::exists(aside()));
}

// A log longer than a 16-bit count: a strike's reading is still compared with
// the deepest one, and one that leans 30 degrees more 0.1 m below is no reading.
class TrueIntervalWindowOnALongLog : public TrueIntervalWindowOnItsLog {
protected:
    void prepareStore() override {
        TrueIntervalWindowOnItsLog::prepareStore();
        std::string bytes = kHeader;
        constexpr int kReadings = 32768;
        for (int k = 1; k <= kReadings; ++k)
            bytes += reading(Global::formatNumber(2.4f * k / kReadings, "0.00#"), k == kReadings ? 178 : 127,
                             sim.unit.probeId);
        std::ofstream(log(), std::ios::binary) << bytes;
    }
};

TEST_F(TrueIntervalWindowOnALongLog, AStrikeIsComparedWithTheDeepestReading) {
    const std::string before = readFile(log());
    strikeAt({"3.00"});
    EXPECT_EQ(vertical->InclTEST->NItems(), 32768u);
    EXPECT_FALSE(vertical->InclTEST->existsZ(2.5f));
    EXPECT_TRUE(readFile(log()) == before);  // not written
}

TEST_F(TrueIntervalWindow, TestShowsTheHardwareStateWithTheStrikeButtonsLocked) {
    openTrueInterval();
    // Whether Test and Acquire were locked at each wait of the link: once
    // locked (after the busy-unit check) they stay so until the check ends.
    std::vector<bool> locked;
    onPump = [&] {
        locked.push_back(!child<QPushButton>("cmd_Test")->isEnabled() &&
                         !child<QPushButton>("cmd_Acquire")->isEnabled());
    };
    prompter.shown.clear();
    key(Qt::Key_F2);
    onPump = {};
    const auto firstLocked = std::find(locked.begin(), locked.end(), true);
    ASSERT_NE(firstLocked, locked.end());
    EXPECT_TRUE(std::all_of(firstLocked, locked.end(), [](bool b) { return b; }));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].title, Strings::getString(106));
    EXPECT_EQ(prompter.shown[0].text.rfind(Strings::getString(407), 0), 0u);
    EXPECT_NE(prompter.shown[0].text.find(Strings::getString(412)), std::string::npos);
    EXPECT_TRUE(child<QPushButton>("cmd_Test")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("cmd_Acquire")->isEnabled());
    EXPECT_FALSE(sent().empty());
}

// A strike whose port would not open is told, in both acquisition windows, as
// a strike that could not be recorded, followed by the port with its device
// and the reason as the quick test names them.
TEST_F(TrueIntervalWindow, APortThatCannotOpenIsToldWithItsDeviceAndReason) {
    sim.missingPorts = {1};
    for (const bool pseudo : {false, true}) {
        for (const std::string device : {"", "/work/readings.txt"}) {
            SCOPED_TRACE(std::string(pseudo ? "pseudo-interval" : "true-interval") + ", device " + device);
            sim.fixedDevice = device;
            delete window;
            if (pseudo)
                openPseudoInterval();
            else
                openTrueInterval();
            prompter.shown.clear();
            click("cmd_Acquire");
            ASSERT_EQ(prompter.shown.size(), 1u);
            const std::string named = device.empty() ? "" : " (" + device + ")";
            const std::string portLine = Strings::getString(2000) + " # 1" + named + ": Invalid port number";
            EXPECT_EQ(prompter.shown[0].text, Strings::getStringRange("413-417", 2) + "\r\n\r\n" + portLine);
            EXPECT_EQ(prompter.shown[0].title, Strings::getString(101));
            EXPECT_FALSE(child<QPushButton>("cmd_Save")->isEnabled());

            // The quick test's line for the port says the same.
            std::string log;
            QuickTest::testSerialPort(1, [&](const QuickTest::DiagPiece& p) { log += p.text; });
            EXPECT_NE(log.find(portLine.substr(0, portLine.find(':'))), std::string::npos) << log;
            EXPECT_NE(log.find(": Invalid port number"), std::string::npos) << log;
        }
    }
}
