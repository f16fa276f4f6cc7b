// Import of a seismogram folder into the strike lists of a true-interval test.
#include "seismic/interval/StrikeImport.h"

#include <gtest/gtest.h>

#include "base/Rounding.h"
#include "base/TextFile.h"
#include "seismic/SeismicTestSupport.h"
#include "seismic/interval/IntervalTestSupport.h"
#include "seismic/interval/SeismogramNames.h"

namespace fs = std::filesystem;

// The field folder and the test's own folder lie apart under the temporary directory, so a test
// can tell a copied file from its source.
class StrikeImport : public IntervalTest {
protected:
    fs::path source;
    cls_VTEST test;

    void SetUp() override {
        IntervalTest::SetUp();
        source = tempDir / "field";
        fs::create_directories(source);
        const fs::path vertical = Global::gSitesFolder / "SITE_1" / "VERT_1";
        fs::create_directories(vertical / "VS_1");
        // The folder VS_1 exists but VS_1.dat is only named here, not created. A later check that
        // the file exists therefore shows whether the import saved the test.
        test.setStrWave("S", vertical / "VS_1", vertical / "VS_1.dat");
    }

    // A trigger type of 1 makes a good strike and 2 a noise strike, as the first test shows. The
    // delay sets two shots of one depth apart, so their results can be traced to their files.
    static cls_SEISMOGRAM shot(float z, int16_t trig = 1, int delay = 20) {
        cls_SEISMOGRAM rec = SeismicTest::delayedWavelet(1024, 50, delay);
        rec.Z(z);
        rec.intTypeTrig = trig;
        return rec;
    }
    // A failed ASSERT leaves only this helper, not the calling test, which then runs on without
    // the file.
    void put(const fs::path& folder, const std::string& name, const cls_SEISMOGRAM& rec) {
        ASSERT_EQ(rec.saveFile(folder / name), 0);
    }
    // The shot as the import processes it: its velocity and processing text.
    static cls_SEISMOGRAM processed(cls_SEISMOGRAM rec) {
        // The expected values come from these steps in this order: default parameters,
        // preparation, evaluation. The record is a copy, so the caller's shot stays as it was
        // made.
        rec.setDefaultElabParameters();
        rec.prepareForEvalv();
        rec.evalV();
        return rec;
    }
};

TEST_F(StrikeImport, FilesAreFiledByDepthAsGoodOrNoiseAndTheTestIsSaved) {
    // File 3 is written first, so the order of the lists below can't come from the order of
    // creation.
    put(source, "3.zlk", shot(2.0f));
    put(source, "1.zlk", shot(1.0f, 1, 20));
    put(source, "2.zlk", shot(1.0f, 1, 22));
    put(source, "4.zlk", shot(2.0f, 2));
    std::vector<int> progress;
    // The result of 4 includes the noise recording: three good strikes and one noise strike.
    EXPECT_EQ(FS::importSeismicStrikes(source, test, [&](int done, int) { progress.push_back(done); }), 4);

    ASSERT_EQ(test.STRIKES.Count(), 2);
    const auto at1 = test.STRIKES.item(1);
    EXPECT_EQ(at1->goodList(), "1,2");
    const cls_SEISMOGRAM first = processed(shot(1.0f, 1, 20)), second = processed(shot(1.0f, 1, 22));
    // Velocities and processing texts stand in the order of goodList, so entry 1 of each belongs
    // to file 1 and entry 2 to file 2.
    EXPECT_EQ(at1->Repeatability, std::to_string(first.V()) + "," + std::to_string(second.V()));
    EXPECT_EQ(at1->gElab, first.get_elabString() + "#" + second.get_elabString());
    // Dividing by 2.0 keeps a half for the rounding; an integer division would drop it before
    // toInteger sees it.
    EXPECT_EQ(at1->V, Rounding::toInteger((first.V() + second.V()) / 2.0));
    const auto at2 = test.STRIKES.item(2);
    EXPECT_EQ(at2->goodList(), "3");
    EXPECT_EQ(at2->noiseList, "4");
    EXPECT_EQ(at2->nElab, cls_SEISMOGRAM().get_elabString());  // a noise recording is not processed

    for (const char* name : {"1.zlk", "2.zlk", "3.zlk", "4.zlk"})
        EXPECT_TRUE(fs::exists(test.strSeismogramFolder / name));
    // A second test object reads the saved file, which shows that the two depths reached the disk
    // and not just the memory of the first object.
    cls_VTEST reread;
    reread.setStrWave("S", test.strSeismogramFolder, test.strSeismogramFile);
    ASSERT_TRUE(reread.loadInfo());
    EXPECT_EQ(reread.STRIKES.Count(), 2);
    EXPECT_EQ(progress.back(), 4);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(StrikeImport, SortingByDepthKeepsTheListingOrderOfEqualDepths) {
    put(source, "3.zlk", shot(2.0f));
    put(source, "1.zlk", shot(1.0f));
    put(source, "2.zlk", shot(1.0f));
    put(source, "5.zlk", shot(0.5f));
    // Files 1 and 2 share 1.0 m and are listed with 1 ahead of 2, with file 5 between them. An
    // unstable sort could swap the two, and the strikes would then be filed in another order.
    std::vector<fs::path> files = {source / "3.zlk", source / "1.zlk", source / "5.zlk", source / "2.zlk"};
    FS::sortSeismogramFilesByZ(files);
    EXPECT_EQ(files, (std::vector<fs::path>{source / "5.zlk", source / "1.zlk", source / "2.zlk",
                                            source / "3.zlk"}));
}

TEST_F(StrikeImport, NumbersTheTestHoldsAreRenumberedAndReportedNothingIsOverwritten) {
    // The test holds files 1 and 2 at 1.0 m and 3.0 m.
    put(test.strSeismogramFolder, "1.zlk", shot(1.0f));
    put(test.strSeismogramFolder, "2.zlk", shot(3.0f));
    // The records are built by hand to match the files just stored, so numbers 1 and 2 are taken
    // both in the lists and in the folder.
    for (auto [z, name] : {std::pair{1.0f, "1"}, std::pair{3.0f, "2"}}) {
        auto r = std::make_shared<cls_zSTRIKES>();
        r->Z(z);
        r->addGood(name, 250, "");
        test.STRIKES.add(r);
    }
    // The bytes are kept from before the import, as 001.zlk asks for the same number and could
    // replace this file.
    const std::string heldFile = readFile(test.strSeismogramFolder / "1.zlk");

    put(source, "001.zlk", shot(2.0f));  // number 1: held
    put(source, "5.zlk", shot(1.0003f));
    EXPECT_EQ(FS::importSeismicStrikes(source, test), 2);

    ASSERT_EQ(test.STRIKES.Count(), 3);
    EXPECT_EQ(test.STRIKES.item(1)->goodList(), "1,5");  // 0.3 mm away: the same depth
    EXPECT_EQ(test.STRIKES.item(2)->Z(), 2.0f);          // a new depth between the two
    // File 001.zlk becomes 6, not the unused 3. Numbering goes on after the largest number in use,
    // and 5.zlk, which is shallower and so comes first, has already taken 5.
    EXPECT_EQ(test.STRIKES.item(2)->goodList(), "6");
    EXPECT_EQ(test.STRIKES.item(3)->goodList(), "2");
    EXPECT_EQ(readFile(test.strSeismogramFolder / "1.zlk"), heldFile);
    EXPECT_EQ(cls_SEISMOGRAM::loadZ(test.strSeismogramFolder / "6.zlk"), 2.0f);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find("001.zlk -> 6.zlk"), std::string::npos);
}

TEST_F(StrikeImport, OnlyNumberedSeismogramFilesAreTakenTheRestIsReported) {
    // The upper-case extension counts as .zlk, so this is the one file to be taken.
    put(source, "7.ZLK", shot(1.0f));
    // These hold readable seismograms, so it is the name alone that rules them out: no number, 0,
    // a number above 32767, a sign, a decimal point or a leading space.
    for (const char* name : {"abc.zlk", "0.zlk", "32768.zlk", "-3.zlk", "1.5.zlk", " 8.zlk"})
        put(source, name, shot(1.0f));
    writeFile("field/readme.txt", "notes");
    // A folder can carry a seismogram's name too. It has to be reported like the files and not
    // opened as one.
    fs::create_directories(source / "9.zlk");

    EXPECT_EQ(FS::importSeismicStrikes(source, test), 1);
    ASSERT_EQ(test.STRIKES.Count(), 1);
    EXPECT_EQ(test.STRIKES.item(1)->goodList(), "7");
    ASSERT_EQ(prompter.shown.size(), 1u);
    for (const char* name : {"abc.zlk", "0.zlk", "32768.zlk", "-3.zlk", "1.5.zlk", " 8.zlk", "9.zlk"})
        EXPECT_NE(prompter.shown[0].text.find(name), std::string::npos) << name;
    // A file with another extension is passed over silently; the box names just the .zlk entries
    // that were left out.
    EXPECT_EQ(prompter.shown[0].text.find("readme"), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(test.strSeismogramFolder), fs::directory_iterator()), 1);
}

TEST_F(StrikeImport, AFolderOfManyFilesThatAreNotTakenGivesABoxThatFitsTheScreen) {
    // The names are no numbers, so all 60 files are refused. The text names ten of them and sums
    // up the other 50, while the details list all 60, one to a line.
    for (int i = 0; i < 60; ++i) writeFile("field/shot" + std::to_string(i) + ".zlk", "x");
    EXPECT_EQ(FS::importSeismicStrikes(source, test), 0);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_LT(FS::splitLines(prompter.shown[0].text).size(), 16u);
    EXPECT_NE(prompter.shown[0].text.find("50"), std::string::npos);  // "... and 50 more"
    EXPECT_EQ(FS::splitLines(prompter.shown[0].details).size(), 60u);
}

TEST_F(StrikeImport, AFolderWithoutSeismogramsChangesNothing) {
    writeFile("field/readme.txt", "notes");
    EXPECT_EQ(FS::importSeismicStrikes(source, test), 0);
    // A missing folder behaves like an empty one: the result is 0, with no box and no test file
    // written.
    EXPECT_EQ(FS::importSeismicStrikes(tempDir / "missing", test), 0);
    EXPECT_FALSE(fs::exists(test.strSeismogramFile));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST(SeismogramNames, FileNumbersAndPaths) {
    EXPECT_EQ(Seismic::fileNumberOf("007"), 7);
    EXPECT_EQ(Seismic::fileNumberOf("32767"), 32767);
    // The range is 1 to 32767 and digits alone are accepted. The last entry is too large for 32
    // bits, so it must not wrap round into a valid number.
    for (const char* bad : {"", "0", "32768", "-1", "+1", "1.0", "1e2", " 1", "../1", "99999999999"})
        EXPECT_FALSE(Seismic::fileNumberOf(bad).has_value()) << bad;
    // Backslashes have to be split here as well, since std::filesystem takes them for ordinary
    // characters outside Windows.
    EXPECT_EQ(Seismic::fileNumberFromPath("C:\\data\\VS_1\\12.zlk"), "12");
    EXPECT_EQ(Seismic::fileNumberFromPath("/data/VS_1/12.zlk"), "12");
    EXPECT_EQ(Seismic::seismogramPath("/data/VS_1", "12"), fs::path("/data/VS_1/12.zlk"));
}

TEST_F(StrikeImport, AListEntryThatIsNoFileNumberGivesNoPath) {
    // The entry must pass the file number check before a path is built, so "../../x" can't lead
    // out of the test's folder. The user is told which entry it was.
    EXPECT_FALSE(Seismic::seismogramPath("/data/VS_1", "../../x").has_value());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find("../../x"), std::string::npos);
}

TEST_F(StrikeImport, AHeldNumberWithNoFreeNumberLeftIsNotImported) {
    auto r = std::make_shared<cls_zSTRIKES>();
    r->Z(1.0f);
    r->addGood("5", 250, "");
    // Number 5 is held, and with 32767 in the bad list there is no number after the largest. File
    // 5.zlk can neither keep its number nor get a new one.
    r->addBad("32767", "");
    test.STRIKES.add(r);
    put(source, "5.zlk", shot(2.0f));
    EXPECT_EQ(FS::importSeismicStrikes(source, test), 1);
    EXPECT_EQ(test.STRIKES.Count(), 1);
    EXPECT_FALSE(fs::exists(test.strSeismogramFolder / "5.zlk"));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find("No free seismogram number"), std::string::npos);
}
