// The start procedure: the first start with the language window, the settings
// read with their defaults, the folders beside the program, the splash.
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "app/ui/UiTestSupport.h"
#include "app/ui/frmSplash.h"
#include "base/AppSettings.h"
#include "base/PressureText.h"
#include "base/TextFile.h"

namespace {
// A settings store that can delete values, as the platform store can.
class ErasableMemorySettings : public Settings, public ErasableSettings {
public:
    // Keyed by section and key joined with a slash, as in "General/Language". The application name
    // is ignored, so tests can fill the map directly with such paths.
    std::map<std::string, std::string> values;
    std::string get(const std::string&, const std::string& section, const std::string& key,
                    const std::string& def) const override {
        const auto it = values.find(section + "/" + key);
        // The default stands in only for an absent key. A value stored as empty text comes back
        // empty, which the tests with empty values depend on.
        return it == values.end() ? def : it->second;
    }
    void set(const std::string&, const std::string& section, const std::string& key,
             const std::string& value) override {
        values[section + "/" + key] = value;
    }
    void erase(const std::string&, const std::string& section, const std::string& key) override {
        // Erasing a key that is not in the map does nothing.
        values.erase(section + "/" + key);
    }
};

class StartupTest : public UiTest {
protected:
    // A translation that is English with another File menu caption.
    void writeItaliano() {
        std::vector<std::string> lines;
        ASSERT_TRUE(Global::readLines(tempDir / "Language" / "English.h", lines));
        for (auto& line : lines) {
            // The match must begin at position 0, and the space after the number belongs to it, so
            // a line starting with 1380 is left alone. The other lines are copied unchanged.
            if (line.rfind("138 ", 0) == 0) line = "138 \"Archivio\"";
        }
        ASSERT_TRUE(Global::writeLines(lines, tempDir / "Language" / "Italiano.h"));
    }
};

TEST_F(StartupTest, FirstStartAsksForTheLanguageAndStoresOnlyTheChoice) {
    // The fixture has already scanned a folder holding English alone. Both new files must
    // therefore exist before the second scan, or the dialog would not offer them.
    writeItaliano();
    writeFile("Language/French.h", "138 \"Fichier\"\r\n");
    Strings::scanLanguages();
    QStringList offered;
    QString preselected;
    bool mainVisibleDuringDialog = true;
    // Set up before the start procedure is called, since that call waits inside the language
    // window. The values are taken while the window is open and compared once the start has
    // finished.
    whenModal([&](QWidget* w) {
        ASSERT_EQ(w->objectName(), "frmBootLanguage");
        auto* list = w->findChild<QComboBox*>("cmb_Language");
        for (int i = 0; i < list->count(); ++i) offered << list->itemText(i);
        preselected = list->currentText();
        // Read here because the main window is visible by the time the start procedure returns.
        // Only a reading taken during the dialog shows that the question comes first.
        mainVisibleDuringDialog = startup::mainForm()->isVisible();
        list->setCurrentIndex(list->findText("Italiano"));
        QTest::mouseClick(w->findChild<QPushButton*>("cmdSelect"), Qt::LeftButton);
    });

    ASSERT_TRUE(startup::Main({.showSplash = false}));

    EXPECT_EQ(offered, QStringList({"English", "French", "Italiano"}));
    EXPECT_EQ(preselected, "English");
    EXPECT_FALSE(mainVisibleDuringDialog);
    EXPECT_EQ(settings.get("ZELK", "General", "Language", ""), "Italiano");
    // These settings are read during the start and fall back to defaults in an empty store. None
    // of them may be written back, so the language stays the stored choice.
    for (const auto& [section, key] :
         std::vector<std::pair<std::string, std::string>>{{"General", "Pressure Unit"},
                                                          {"General", "FIRM"},
                                                          {"Geometry", "dCenters"},
                                                          {"Graphics", "PaperName"},
                                                          {"SerPort", "Number"},
                                                          {"DMT Acquisition", "ZOffset"}}) {
        EXPECT_FALSE(settings.has("ZELK", section, key)) << section << "/" << key;
    }
    EXPECT_TRUE(startup::mainForm()->isVisible());
    EXPECT_EQ(startup::mainForm()->windowTitle(), "Quarvel");
    // Caption 138 comes from the Italian file written above, which shows that the choice was
    // loaded before the menu was labelled.
    EXPECT_EQ(action("mnuFile")->text(), "Archivio");
    EXPECT_TRUE(std::filesystem::is_directory(tempDir / "SITES"));
    EXPECT_TRUE(std::filesystem::is_directory(tempDir / "Temp"));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(StartupTest, FirstStartWindowClosedWithoutChoiceKeepsEnglish) {
    // Closing the window is not a refusal to start. The preselected English is used and also
    // stored.
    whenModal([](QWidget* w) { w->close(); });
    ASSERT_TRUE(startup::Main({.showSplash = false}));
    EXPECT_EQ(settings.get("ZELK", "General", "Language", ""), "English");
    EXPECT_EQ(action("mnuFile")->text(), "File");
}

TEST_F(StartupTest, StoredLanguageStartsWithoutTheDialog) {
    // The stored name is in lower case on purpose. It is matched without regard to case and
    // written back with the spelling of the language file, "English". No modal answer is queued,
    // as no dialog is expected.
    settings.set("ZELK", "General", "Language", "english");
    ASSERT_TRUE(startup::Main({.showSplash = false}));
    EXPECT_EQ(settings.get("ZELK", "General", "Language", ""), "English");
    EXPECT_EQ(action("mnuHelp")->text(), "Help");
    EXPECT_TRUE(action("mnuFileOpen")->isEnabled());  // the site windows are plugged in
    EXPECT_FALSE(action("mnuFileClose")->isEnabled());
}

TEST_F(StartupTest, MissingLanguageFolderEndsTheStartWithItsMessage) {
    std::filesystem::remove_all(tempDir / "Language");
    // The scan is repeated so that the languages found during set-up are forgotten. A language is
    // stored as well, so the start is not held up by the language window.
    Strings::scanLanguages();
    settings.set("ZELK", "General", "Language", "English");
    EXPECT_FALSE(startup::Main({.showSplash = false}));
    // Asserted rather than expected, because the next line reads the first message and needs it to
    // exist.
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find("Program will be shut down"), std::string::npos);
}

TEST_F(StartupTest, ExistingSitesFolderIsLeftAsItIs) {
    // The folder is there before the start, with a file inside. Unchanged contents show that the
    // start neither empties nor recreates it.
    writeFile("SITES/SITE_1/SITE_1.dat", "kept\r\n");
    settings.set("ZELK", "General", "Language", "English");
    ASSERT_TRUE(startup::Main({.showSplash = false}));
    EXPECT_EQ(readFile(tempDir / "SITES" / "SITE_1" / "SITE_1.dat"), "kept\r\n");
}

TEST_F(StartupTest, SplashOverTheMainWindowClosesOnAKey) {
    frmMain* main = loadMainWindow();
    main->show();
    frmSplash splash(main);
    EXPECT_EQ(splash.findChild<QLabel*>("lblProductName")->text(), "Quarvel");
    EXPECT_EQ(splash.findChild<QLabel*>("lblVersion")->text(), QString("Version ") + startup::kVersion);
    EXPECT_EQ(splash.findChild<QLabel*>("lblDisclTitle")->text(), "Disclaimer");
    // The key press is queued first because exec blocks until the splash closes. Any other way out
    // than acceptance would fail the check below.
    whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Space); });
    EXPECT_EQ(splash.exec(), QDialog::Accepted);
}

class SettingsReadTest : public UiTest {
protected:
    // Runs the reading steps without a main window: first settings, remaining settings, then the
    // application defaults. Values are added to the store and earlier ones stay, so a second call
    // in the same test reads the old entries too unless they are overwritten.
    void readWith(const std::map<std::string, std::string>& stored) {
        for (const auto& [path, value] : stored) store.values[path] = value;
        Global::installSettings(&store);
        startup::readFirstSettings();
        startup::readRemainingSettings();
        DMTGlobal::initApplication();
    }
    // A member, because the settings are installed by pointer and must outlive the reading.
    ErasableMemorySettings store;
};

TEST_F(SettingsReadTest, EmptyStoreGivesEveryDefault) {
    readWith({});
    EXPECT_EQ(DMTGlobal::gPressureUnit, 0);
    EXPECT_FALSE(Global::gVersionWarning);
    // The positions used by name in the tests below are 0 dCenters, 1 dG1G2, 2 dG3G4, 3
    // distanceHammerVs and 7 seismicDeltaZVp.
    const std::array<float, 8> geometry = {0.5f, 0.5f, 0.604f, 1.40f, 1.60f, 20.0f, 0.5f, 1.0f};
    EXPECT_EQ(Global::gGeometry, geometry);
    EXPECT_EQ(Global::gNumSamplesS, 700);
    EXPECT_EQ(Global::gNumSamplesP, 1700);
    EXPECT_EQ(Global::gPaperName, "A4");
    EXPECT_FLOAT_EQ(Global::gPaperHeight, 29.7f);
    EXPECT_FLOAT_EQ(Global::gPaperWidth, 21.0f);
    EXPECT_EQ(Global::gResultsImageResolution, 1250);
    EXPECT_EQ(Global::gSeismicImageResolution, 1250);
    EXPECT_FLOAT_EQ(digitalGuage::gZOffset, 0.896666f);
    EXPECT_EQ(DMTGlobal::gDefaultFirm, "FIRM");
    EXPECT_EQ(startup::updatesPageAddress(), startup::kDefaultUpdatesPage);
    EXPECT_TRUE(store.values.empty());  // defaults are never written back
}

TEST_F(SettingsReadTest, StoredValuesAreRead) {
    // Some values need tidying: the blanks around 0.61 are dropped, and the paper name "letter" is
    // turned into capitals.
    readWith({{"General/Pressure Unit", "1"},
              {"Geometry/dCenters", "0.75"},
              {"Geometry/dG3G4", " 0.61 "},
              {"Seismic/numSamplesS", "1500"},
              {"Graphics/PaperName", "letter"},
              {"Graphics/ZELKImageResolution", "900"},
              {"DMT Acquisition/ZOffset", "0.9123"},
              {"General/FIRM", "Geo Lab"},
              {"SerPort/versionWarning", "yes"},
              {"General/UpdatesPage", "https://example.org/u.htm"}});
    EXPECT_EQ(DMTGlobal::gPressureUnit, 1);
    EXPECT_FLOAT_EQ(Global::gGeometry[0], 0.75f);
    EXPECT_FLOAT_EQ(Global::gGeometry[2], 0.61f);
    EXPECT_EQ(Global::gNumSamplesS, 1500);
    EXPECT_EQ(Global::gPaperName, "LETTER");
    EXPECT_EQ(Global::gResultsImageResolution, 900);
    EXPECT_FLOAT_EQ(digitalGuage::gZOffset, 0.9123f);
    EXPECT_EQ(DMTGlobal::gDefaultFirm, "Geo Lab");
    EXPECT_TRUE(Global::gVersionWarning);  // any text but "0"
    EXPECT_EQ(startup::updatesPageAddress(), "https://example.org/u.htm");
}

TEST_F(SettingsReadTest, MalformedValuesTakeTheirDefaults) {
    // A number must be valid as a whole. "1.2.3" is not cut down to 1.2 but gives the default
    // 0.896666, and empty text counts as malformed too.
    readWith({{"General/Pressure Unit", "kPa"},
              {"Geometry/dCenters", "abc"},
              {"Geometry/dG1G2", "0,5"},
              {"Seismic/numSamplesS", "7x"},
              {"Seismic/numSamplesP", "99999"},
              {"Graphics/PaperHeight", "29.7cm"},
              {"Graphics/SISMImageResolution", ""},
              {"DMT Acquisition/ZOffset", "1.2.3"},
              {"SerPort/versionWarning", "0"}});
    EXPECT_EQ(DMTGlobal::gPressureUnit, 0);
    EXPECT_FLOAT_EQ(Global::gGeometry[0], 0.5f);
    EXPECT_FLOAT_EQ(Global::gGeometry[1], 0.5f);
    EXPECT_EQ(Global::gNumSamplesS, 700);
    EXPECT_EQ(Global::gNumSamplesP, 1700);  // beyond a 16-bit whole number
    EXPECT_FLOAT_EQ(Global::gPaperHeight, 29.7f);
    EXPECT_EQ(Global::gSeismicImageResolution, 1250);
    EXPECT_FLOAT_EQ(digitalGuage::gZOffset, 0.896666f);
    EXPECT_FALSE(Global::gVersionWarning);
    // A bad value is replaced silently, without a message to the user.
    EXPECT_TRUE(prompter.shown.empty());
}

// Values the acquisition builds its strikes from are taken at the nearest end
// of what the probe and the unit can do.
TEST_F(SettingsReadTest, AcquisitionValuesOutsideTheirRangeAreClamped) {
    // These are well-formed numbers, so they are moved to the nearest limit instead of being
    // replaced by the default. For example, dCenters -1 becomes 0 and not its default 0.5, and
    // dG3G4 12 becomes 5 and not 0.604.
    readWith({{"Seismic/numSamplesS", "400"},
              {"Seismic/numSamplesP", "5000"},
              {"Geometry/dCenters", "-1"},
              {"Geometry/dG1G2", "0"},
              {"Geometry/dG3G4", "12"},
              {"Geometry/distanceHammerVs", "-2"},
              {"Geometry/seismicDeltaZVp", "0"},
              {"DMT Acquisition/ZOffset", "-3"}});
    EXPECT_EQ(Global::gNumSamplesS, 700);
    EXPECT_EQ(Global::gNumSamplesP, 1700);
    EXPECT_FLOAT_EQ(Global::gGeometry[0], 0.0f);
    EXPECT_FLOAT_EQ(Global::gGeometry[1], 0.05f);
    EXPECT_FLOAT_EQ(Global::gGeometry[2], 5.0f);
    EXPECT_FLOAT_EQ(Global::gGeometry[3], 0.01f);
    EXPECT_FLOAT_EQ(Global::gGeometry[7], 0.01f);
    EXPECT_FLOAT_EQ(digitalGuage::gZOffset, 0.0f);
    // The upper end of ZOffset: 250 becomes 100. The 0.75 for dCenters replaces the -1 left in the
    // store by the first call and, being within range, is taken as it is.
    readWith({{"DMT Acquisition/ZOffset", "250"}, {"Geometry/dCenters", "0.75"}});
    EXPECT_FLOAT_EQ(digitalGuage::gZOffset, 100.0f);
    EXPECT_FLOAT_EQ(Global::gGeometry[0], 0.75f);
}

TEST_F(SettingsReadTest, ObsoleteHammerDistanceIsDeletedUnlessEmpty) {
    readWith({{"Geometry/dHAMMER", "1.5"}});
    EXPECT_EQ(store.values.count("Geometry/dHAMMER"), 0u);
    // An empty value is treated as nothing to delete, so the key itself survives. Counting map
    // entries is needed here, since reading the setting would give empty text in both cases.
    readWith({{"Geometry/dHAMMER", ""}});
    EXPECT_EQ(store.values.count("Geometry/dHAMMER"), 1u);
}

TEST_F(SettingsReadTest, StartUpHooksRunInOrder) {
    std::vector<std::string> calls;
    startup::hooks().preparePort = [&] { calls.push_back("port"); };
    startup::hooks().initGlobalSettings = [&] { calls.push_back("defaults"); };
    startup::hooks().resetGauge = [&] { calls.push_back("gauge"); };
    // Spoiled beforehand, so that the 20 expected at the end can only come from this reading and
    // not from an earlier test.
    Global::gGeometry[5] = 0;
    readWith({});
    // The hooks hold a reference to the local list of calls. They must be cleared before the test
    // returns, or a later start would write to a destroyed vector.
    startup::hooks() = {};
    EXPECT_EQ(calls, (std::vector<std::string>{"port", "defaults", "gauge"}));
    EXPECT_FLOAT_EQ(Global::gGeometry[5], 20.0f);
}

TEST_F(SettingsReadTest, FolderThatCannotBeCreatedIsReportedAndTheStartGoesOn) {
    // A plain file takes the name of the program folder, so no subfolder can be created beneath
    // it.
    writeFile("blocked", "a file where the folder should be");
    Global::setAppPath(tempDir / "blocked");
    Global::installSettings(&store);
    // The result reports the folder failure, yet reading does not stop there: ZOffset still
    // receives its default.
    EXPECT_FALSE(startup::readRemainingSettings());
    EXPECT_TRUE(prompter.anyContains("Error: "));
    EXPECT_FLOAT_EQ(digitalGuage::gZOffset, 0.896666f);  // the later settings were still read
}
}  // namespace
