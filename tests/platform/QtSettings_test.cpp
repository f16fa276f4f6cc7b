// The settings store of the running program, on an INI file of its own.
#include "platform/QtSettings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "support/TestSupport.h"

namespace {
// Checks that values addressed by application name, section and key survive in INI files and stay
// apart from one another. Values under "ZELK" land in the file the store is given, those under
// "Quarvel" in a file of that name beside it. Tests write through a store or by hand, then read
// back through a store or straight through QSettings to see where a value lies. Each test has its
// own temporary folder, removed with the fixture.
class QtSettingsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString ini() const { return dir.filePath("ZELK.ini"); }
};

TEST_F(QtSettingsTest, ValuesReadBackAcrossStoresAndMissingOnesTakeTheirDefault) {
    {
        // The block ends the writing store before the reading one is made, so the values have to
        // outlive the object that set them.
        QtSettings store(ini());
        store.set("ZELK", "DMT Acquisition", "ZOffset", "0.9123");
        store.set("ZELK", "General", "Pressure Unit", "1");
        store.set("ZELK", "SerPort", "Settings", "9600,N,8,1");
        store.set("Quarvel", "Settings", "MainLeft", "1800");
        // The two escaped bytes are one accented letter in UTF-8, and must come back as the same
        // two bytes.
        store.set("ZELK", "General", "FIRM", "Geo Lab \xC3\xA0 Pisa");
    }
    QtSettings store(ini());
    EXPECT_EQ(store.get("ZELK", "DMT Acquisition", "ZOffset", "x"), "0.9123");
    EXPECT_EQ(store.get("ZELK", "General", "Pressure Unit", "x"), "1");
    EXPECT_EQ(store.get("ZELK", "SerPort", "Settings", "x"), "9600,N,8,1");
    EXPECT_EQ(store.get("Quarvel", "Settings", "MainLeft", "x"), "1800");
    EXPECT_EQ(store.get("ZELK", "General", "FIRM", "x"), "Geo Lab \xC3\xA0 Pisa");
    EXPECT_EQ(store.get("ZELK", "Geometry", "dCenters", "0.5"), "0.5");
}

// The main window's placement is kept under the application title, apart from
// the program's settings: its "Settings" section lands in the title's own
// store, never among the sections of the application key.
TEST_F(QtSettingsTest, EachApplicationNameKeepsItsOwnStore) {
    {
        QtSettings store(ini());
        store.set("Quarvel", "Settings", "MainWidth", "15360");
        store.set("ZELK", "Settings", "MainWidth", "other");
        store.set("ZELK", "General", "Language", "English");
    }
    // Read without the store, to show which file and group each value went to; a store reading its
    // own writes could not show that.
    QSettings key(ini(), QSettings::IniFormat);
    EXPECT_EQ(key.value("Settings/MainWidth").toString(), "other");
    EXPECT_EQ(key.value("General/Language").toString(), "English");
    QSettings title(dir.filePath("Quarvel.ini"), QSettings::IniFormat);
    EXPECT_EQ(title.value("Settings/MainWidth").toString(), "15360");
    EXPECT_FALSE(title.contains("General/Language"));

    QtSettings again(ini());
    EXPECT_EQ(again.get("Quarvel", "Settings", "MainWidth", ""), "15360");
    EXPECT_EQ(again.get("ZELK", "Settings", "MainWidth", ""), "other");
    // The same section and key exist under both names, so erasing one must leave "other" in place.
    again.erase("Quarvel", "Settings", "MainWidth");
    EXPECT_EQ(again.get("Quarvel", "Settings", "MainWidth", "gone"), "gone");
    EXPECT_EQ(again.get("ZELK", "Settings", "MainWidth", ""), "other");
}

TEST_F(QtSettingsTest, HandEditedListIsReadAsItsText) {
    QFile file(ini());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // QSettings takes unquoted commas for a list of four strings, not one text, so the store has
    // to give back the joined form.
    file.write("[SerPort]\nSettings=9600,N,8,1\n");
    file.close();
    QtSettings store(ini());
    EXPECT_EQ(store.get("ZELK", "SerPort", "Settings", ""), "9600,N,8,1");
}

TEST_F(QtSettingsTest, GeneralSectionWrittenByHandIsRead) {
    QFile file(ini());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // In an INI file QSettings treats [General] as the place of keys without a group, so
    // "Language" is found there under its bare name, not as "General/Language".
    file.write("[General]\nLanguage=Italiano\n[Geometry]\ndCenters=0.6\n");
    file.close();
    QtSettings store(ini());
    EXPECT_EQ(store.get("ZELK", "General", "Language", ""), "Italiano");
    EXPECT_EQ(store.get("ZELK", "Geometry", "dCenters", ""), "0.6");
    // A key of the General section must not answer for another section that lacks it.
    EXPECT_EQ(store.get("ZELK", "Geometry", "Language", "none"), "none");
}

TEST_F(QtSettingsTest, EraseRemovesOneValue) {
    QtSettings store(ini());
    store.set("ZELK", "Geometry", "dHAMMER", "1.5");
    store.set("ZELK", "Geometry", "dCenters", "0.7");
    store.erase("ZELK", "Geometry", "dHAMMER");
    // Getting the default back shows that the key is gone, not merely emptied.
    EXPECT_EQ(store.get("ZELK", "Geometry", "dHAMMER", "gone"), "gone");
    EXPECT_EQ(store.get("ZELK", "Geometry", "dCenters", ""), "0.7");
}

TEST_F(QtSettingsTest, SeparatorsInAKeyStayInsideTheirSection) {
    QtSettings store(ini());
    // A slash separates groups in QSettings. Left as it is, "a/b" could be taken for key "b" in a
    // section "a", which the last check rules out.
    store.set("ZELK", "General", "a/b", "1");
    EXPECT_EQ(store.get("ZELK", "General", "a/b", ""), "1");
    EXPECT_EQ(store.get("ZELK", "a", "b", "none"), "none");
}
}  // namespace
