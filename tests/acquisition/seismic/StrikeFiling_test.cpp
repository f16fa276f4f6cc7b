// Saving the acquired strike: the file first, then its number in the test.
#include "acquisition/seismic/StrikeFiling.h"

#include "SeismicAcqSupport.h"
#include "acquisition/seismic/StrikeExchange.h"
#include "base/TextFile.h"

using namespace SeismicAcq;
namespace fs = std::filesystem;

// Each test saves through the filing functions and then looks in three places: the returned
// outcome, the lists in memory and the files on disk. A failed save has to leave the last two in
// agreement.
class StrikeFilingTest : public StoredTestsTest {
protected:
    // A good strike with a velocity of 180 m/s at the strike depth z.
    static cls_SEISMOGRAM good(float z, int16_t trigger = 1) {
        // The trigger decides the list a strike is filed in: 1 is good, 2 is noise and 0 is
        // discarded.
        cls_SEISMOGRAM s = AcqTest::swinging(320, 40, trigger);
        s.Z(z);
        s.sngDZG = 0.5f;
        s.sngDHammer = 1.4f;
        // The delay in milliseconds is worked back from the path difference: 0.45 m, for example,
        // gives 2.5 ms, and 0.45 m in 0.0025 s is 180 m/s.
        s.DeltaT(s.DeltaS() * 1000.0f / 180.0f);
        return s;
    }
    // Reads from disk at every call, so comparing two results shows whether a save touched the
    // file.
    std::string testFile() const { return Global::readTextFile(vs.strSeismogramFile); }
};

TEST_F(StrikeFilingTest, TheNextNumberFollowsTheLargestOfAllLists) {
    record(1.0f, "3");
    vs.STRIKES.item(1)->addNoise("12", "");
    vs.STRIKES.item(1)->addBad("7", "");
    cls_SEISMOGRAM s = good(2.0f);
    const SavedStrike saved = saveTrueIntervalStrike(vs, s, 2.0f, "");
    ASSERT_EQ(saved.outcome, SaveOutcome::Saved);
    // The largest number over the good 3, the noise 12 and the bad 7 is 12, so 13 follows. Looking
    // at the good list alone would give 4, and gaps are not filled.
    EXPECT_EQ(saved.fileNumber, 13);
    EXPECT_TRUE(fs::exists(vs.strSeismogramFolder / "13.zlk"));
    // Records are counted from 1 in order of depth, so the new one at 2 m comes after the one at 1
    // m.
    EXPECT_EQ(saved.recordIndex, 2);
    EXPECT_EQ(vs.STRIKES.item(2)->goodList(), "13");
    EXPECT_EQ(vs.STRIKES.item(2)->V, 180);
}

TEST_F(StrikeFilingTest, AFileNoListNamesIsNeverWrittenOver) {
    AcqTest::store(vs.strSeismogramFolder, 1, AcqTest::swinging(20, 3));
    const std::string before = ZelkTest::readFile(vs.strSeismogramFolder / "1.zlk");
    cls_SEISMOGRAM s = good(2.0f);
    const SavedStrike saved = saveTrueIntervalStrike(vs, s, 2.0f, "");
    // The lists are empty and would give 1, but 1.zlk exists on disk, so the number moves on until
    // its file name is free.
    EXPECT_EQ(saved.fileNumber, 2);
    EXPECT_EQ(ZelkTest::readFile(vs.strSeismogramFolder / "1.zlk"), before);
    EXPECT_EQ(vs.STRIKES.item(1)->goodList(), "2");
}

TEST_F(StrikeFilingTest, AStrikeWhoseFileCannotBeWrittenIsNotFiled) {
    record(1.0f, "3");
    // Writes the test file first, so that there is a text to compare with after the failed save.
    ASSERT_TRUE(vs.saveInfo());
    const std::string file = testFile();
    // The seismogram folder is taken by a file: nothing can be written in it.
    fs::remove_all(vs.strSeismogramFolder);
    writeFile(fs::relative(vs.strSeismogramFolder, tempDir).string(), "not a folder");
    cls_SEISMOGRAM s = good(2.0f);
    const SavedStrike saved = saveTrueIntervalStrike(vs, s, 2.0f, "");
    EXPECT_EQ(saved.outcome, SaveOutcome::WriteFailed);
    // The depth of 2 m is new, so a record made before the file was written would show up here as
    // a second one.
    EXPECT_EQ(vs.STRIKES.Count(), 1);
    EXPECT_EQ(testFile(), file);
    EXPECT_TRUE(prompter.anyContains(Strings::getString(460)));
}

TEST_F(StrikeFilingTest, NoStrikeIsWrittenThroughALinkedSeismogramFolder) {
    const fs::path outside = tempDir / "outside";
    fs::create_directories(outside);
    fs::remove_all(vs.strSeismogramFolder);
    // The link resolves to a folder that exists and can be written, so only a check of where it
    // leads can stop the save.
    fs::create_directory_symlink(outside, vs.strSeismogramFolder);
    cls_SEISMOGRAM s = good(2.0f);
    const SavedStrike saved = saveTrueIntervalStrike(vs, s, 2.0f, "");
    EXPECT_NE(saved.outcome, SaveOutcome::Saved);
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_TRUE(prompter.anyContains("lies outside " + vertical.string()));
}

TEST_F(StrikeFilingTest, AStrikeWhoseTestFileCannotBeWrittenIsNotSavedAndItsFileGoesOrStays) {
    record(1.0f, "3");
    ASSERT_TRUE(vs.saveInfo());
    const std::string file = testFile();
    // The test file cannot be replaced: its name is taken by a folder.
    const fs::path moved = tempDir / "moved.dat";
    fs::rename(vs.strSeismogramFile, moved);
    // A folder under the test file's name makes its replacement fail while the seismogram folder
    // stays writable, so the strike file is written and only the filing fails.
    fs::create_directory(vs.strSeismogramFile);

    // Deleted at the user's word: nothing is left of the try.
    cls_SEISMOGRAM s = good(2.0f);
    // Answers are used up in the order of the prompts, so their order here must follow that of the
    // messages.
    prompter.answers = {Prompt::Ok, Prompt::Yes};  // the failed write told, then the question
    SavedStrike saved = saveTrueIntervalStrike(vs, s, 2.0f, "");
    EXPECT_EQ(saved.outcome, SaveOutcome::NotFiled);
    // Zero means that no file was kept; a kept file reports its number, so that the caller can
    // hand it back on the next try.
    EXPECT_EQ(saved.fileNumber, 0);
    EXPECT_FALSE(fs::exists(vs.strSeismogramFolder / "4.zlk"));
    ASSERT_EQ(vs.STRIKES.Count(), 1);
    EXPECT_EQ(vs.STRIKES.item(1)->goodList(), "3");
    EXPECT_TRUE(prompter.anyContains(Strings::getStringReplaced(6910, (vs.strSeismogramFolder / "4.zlk").string())));

    // Kept, to an existing depth: the record is as it was.
    cls_SEISMOGRAM again = good(1.0f);
    prompter.answers = {Prompt::Ok, Prompt::No};
    // The 0 at the end says that no file is held from an earlier try.
    saved = saveTrueIntervalStrike(vs, again, 1.0f, "", 0);
    EXPECT_EQ(saved.outcome, SaveOutcome::NotFiled);
    EXPECT_EQ(saved.fileNumber, 4);
    EXPECT_TRUE(fs::exists(vs.strSeismogramFolder / "4.zlk"));
    ASSERT_EQ(vs.STRIKES.Count(), 1);
    EXPECT_EQ(vs.STRIKES.item(1)->goodList(), "3");
    // This number follows from the lists alone, where 3 is still the largest, even though 4.zlk is
    // now on disk.
    EXPECT_EQ(vs.nextFileNumber(), 4);

    // The next save takes the kept file once the test file can be written.
    fs::remove(vs.strSeismogramFile);
    fs::rename(moved, vs.strSeismogramFile);
    EXPECT_EQ(testFile(), file);
    // Handing the kept number back is what allows 4.zlk to be reused. Without it the existing file
    // would be stepped over and the strike would become number 5.
    saved = saveTrueIntervalStrike(vs, again, 1.0f, "", saved.fileNumber);
    ASSERT_EQ(saved.outcome, SaveOutcome::Saved);
    EXPECT_EQ(saved.fileNumber, 4);
    EXPECT_EQ(vs.STRIKES.item(1)->goodList(), "3,4");
    EXPECT_FALSE(fs::exists(vs.strSeismogramFolder / "5.zlk"));
    // A kept number that a list has come to name is not taken again.
    cls_SEISMOGRAM third = good(1.0f);
    EXPECT_EQ(saveTrueIntervalStrike(vs, third, 1.0f, "", 4).fileNumber, 5);
}

TEST_F(StrikeFilingTest, DecliningToReplaceATestFileNotReadWholeSavesNoStrike) {
    writeFile(fs::relative(vs.strSeismogramFile, tempDir).string(),
              "1.00:180:180:0:1:1:x:::: \r\nnot a depth line\r\n");
    // The second line cannot be read, so loading reports failure but keeps the one good record.
    // Saving from memory would then lose that line, hence the question before the file is
    // replaced.
    EXPECT_FALSE(vs.loadInfo());
    ASSERT_EQ(vs.STRIKES.Count(), 1);
    const std::string file = testFile();
    cls_SEISMOGRAM s = good(2.0f);
    // Forgets what was shown while loading, so that the count of two at the end covers the save
    // alone.
    prompter.shown.clear();
    prompter.answers = {Prompt::No, Prompt::Yes};  // keep the test file, delete the strike file
    const SavedStrike saved = saveTrueIntervalStrike(vs, s, 2.0f, "");
    EXPECT_EQ(saved.outcome, SaveOutcome::NotFiled);
    EXPECT_EQ(testFile(), file);
    EXPECT_EQ(vs.STRIKES.Count(), 1);
    EXPECT_TRUE(fs::is_empty(vs.strSeismogramFolder));
    ASSERT_EQ(prompter.shown.size(), 2u);
}

TEST_F(StrikeFilingTest, APseudoIntervalStrikeWhoseTestFileCannotBeWrittenLeavesBothTestsAsTheyWere) {
    cls_SEISMOGRAM first = AcqTest::swinging(320, 40, 1);
    first.sngDZG = 0.604f;
    first.sngDHammer = 1.6f;
    // A first strike that succeeds gives both tests content, so that a later failure has something
    // it could damage.
    ASSERT_EQ(savePseudoIntervalStrike(pseudo, &vp, first, 2.5f, "").outcome, SaveOutcome::Saved);
    const std::string text = pseudo.fileText();
    const std::string vpText = Global::readTextFile(vp.strSeismogramFile);
    const int32_t vpRecords = vp.STRIKES.Count();
    fs::remove(pseudo.strFileSism);
    fs::create_directory(pseudo.strFileSism);

    int16_t kept = 0;
    // Existing depths and new depths are undone differently: the first must lose a number from its
    // items, the second must lose the items themselves.
    for (const int16_t trigger : {1, 2}) {  // at the depths of the first strike, then at new ones
        cls_SEISMOGRAM s = AcqTest::swinging(300, 30, trigger);
        s.sngDZG = 0.604f;
        s.sngDHammer = 2.0f;
        prompter.answers = {Prompt::Ok, Prompt::No};
        const SavedStrike saved = savePseudoIntervalStrike(pseudo, &vp, s, trigger == 1 ? 2.5f : 4.0f, "", kept);
        EXPECT_EQ(saved.outcome, SaveOutcome::NotFiled);
        EXPECT_EQ(saved.fileNumber, 2);  // the kept file is taken again
        // Passes the kept number to the next round and to the final save, so three tries use one
        // file, 2.zlk.
        kept = saved.fileNumber;
        EXPECT_EQ(pseudo.fileText(), text) << trigger;
        EXPECT_EQ(pseudo.maxFilenumberSeism, 1);
        EXPECT_EQ(vp.STRIKES.Count(), vpRecords);
        EXPECT_EQ(Global::readTextFile(vp.strSeismogramFile), vpText);
        EXPECT_TRUE(fs::exists(pseudo.strSeismogramFolder / "2.zlk"));
    }
    fs::remove(pseudo.strFileSism);
    cls_SEISMOGRAM last = AcqTest::swinging(300, 30, 1);
    last.sngDZG = 0.604f;
    const SavedStrike saved = savePseudoIntervalStrike(pseudo, &vp, last, 2.5f, "", kept);
    ASSERT_EQ(saved.outcome, SaveOutcome::Saved);
    EXPECT_EQ(saved.fileNumber, 2);
    EXPECT_EQ((*pseudo.collectionCanale(1))[0]->returnStrAllTraces(), "1,2");
}

TEST_F(StrikeFilingTest, NoNumberLeftIsToldAndNothingIsWritten) {
    // 32767 is the largest int16_t, so there is no next number. The record exists only in the
    // list, which is why the folder is still empty at the end.
    record(1.0f, "32767");
    cls_SEISMOGRAM s = good(2.0f);
    EXPECT_EQ(saveTrueIntervalStrike(vs, s, 2.0f, "").outcome, SaveOutcome::NoFileNumber);
    EXPECT_TRUE(prompter.anyContains(Strings::getString(461)));
    EXPECT_TRUE(fs::is_empty(vs.strSeismogramFolder));
}

TEST_F(StrikeFilingTest, NoiseGoesToTheNoiseListAndLeavesTheVelocity) {
    cls_SEISMOGRAM first = good(2.0f);
    saveTrueIntervalStrike(vs, first, 2.0f, "");
    cls_SEISMOGRAM noise = good(2.0f, 2);
    const SavedStrike saved = saveTrueIntervalStrike(vs, noise, 2.0f, "");
    const auto r = vs.STRIKES.item(saved.recordIndex);
    EXPECT_EQ(r->goodList(), "1");
    // Noise takes its number from the same sequence as the good strikes, so the second file is 2
    // although it is the first in its list.
    EXPECT_EQ(r->noiseList, "2");
    EXPECT_EQ(r->V, 180);
    EXPECT_EQ(r->Repeatability, "180");
}

TEST_F(StrikeFilingTest, DepthsCloserThanHalfAMillimetreShareTheirRecord) {
    cls_SEISMOGRAM a = good(2.0f), b = good(2.0f), c = good(2.0f);
    saveTrueIntervalStrike(vs, a, 2.0f, "");
    // A difference of 0.4 mm joins the existing record, while the 1 mm of the third strike opens a
    // new one.
    saveTrueIntervalStrike(vs, b, 2.0004f, "");
    EXPECT_EQ(vs.STRIKES.Count(), 1);
    EXPECT_EQ(vs.STRIKES.item(1)->goodList(), "1,2");
    const SavedStrike saved = saveTrueIntervalStrike(vs, c, 1.999f, "");
    EXPECT_EQ(vs.STRIKES.Count(), 2);
    // The shallower depth is sorted in front, which moves the older record from index 1 to 2; an
    // index held from before a save may no longer fit.
    EXPECT_EQ(saved.recordIndex, 1);
    EXPECT_FLOAT_EQ(vs.STRIKES.item(1)->Z(), 1.999f);
}

TEST_F(StrikeFilingTest, ASavedStrikeWhoseChecksumFailedSaysSoInItsNotes) {
    StrikeResult result;
    // The flags count from 0 and the texts from 1, so flag 1 is reported as channel 2.
    result.checksumFailed[1] = true;
    cls_SEISMOGRAM s = good(2.0f);
    saveTrueIntervalStrike(vs, s, 2.0f, savedNotes("hard blow", checksumNote(result)));
    cls_SEISMOGRAM back;
    ASSERT_EQ(back.loadFile(vs.strSeismogramFolder / "1.zlk"), 0);
    EXPECT_EQ(back.strNotes, "hard blow [" + Strings::getStringReplaced(465, "2") + "]");
    // The separating space appears only when both parts have text.
    EXPECT_EQ(savedNotes("", "[x]"), "[x]");
    EXPECT_EQ(savedNotes("a", ""), "a");
}

TEST_F(StrikeFilingTest, PseudoIntervalFilesAtBothReceiverDepths) {
    struct Case {
        int16_t trigger;
        std::string list;
    };
    // The letters name the expected list: S selected, N noise and D discarded.
    const Case cases[] = {{1, "S"}, {2, "N"}, {0, "D"}};
    int16_t n = 0;
    for (const Case& c : cases) {
        cls_SEISMOGRAM s = AcqTest::swinging(320, 40, c.trigger);
        s.sngDZG = 0.604f;
        s.sngDHammer = 1.6f;
        const SavedStrike saved = savePseudoIntervalStrike(pseudo, &vp, s, 3.0f - 0.5f, "");
        ASSERT_EQ(saved.outcome, SaveOutcome::Saved);
        EXPECT_EQ(saved.fileNumber, ++n);
        for (int16_t receiver : {1, 2}) {
            // Three strikes at one depth share a single item for each receiver, so the count stays
            // at 1 on every pass.
            ASSERT_EQ(pseudo.N(receiver), 1);
            const auto& item = *(*pseudo.collectionCanale(receiver))[0];
            // The depth passed in is the midpoint of the receivers: 2.5 less and plus half of
            // 0.604 gives 2.198 and 2.802.
            EXPECT_NEAR(item.Z, receiver == 1 ? 2.198f : 2.802f, 1e-5);
            const std::string number = std::to_string(n);
            EXPECT_EQ(item.isTraceSelected(number), c.list == "S");
            EXPECT_EQ(item.isTraceNoise(number), c.list == "N");
            EXPECT_EQ(item.isTraceDiscarded(number), c.list == "D");
            EXPECT_FLOAT_EQ(item.hammerDistance, 1.6f);
        }
    }
    EXPECT_EQ(pseudo.maxFilenumberSeism, 3);
    cls_VPseudo back;
    back.strWaveType = "P";
    back.strFileSism = pseudo.strFileSism;
    back.strSeismogramFolder = pseudo.strSeismogramFolder;
    ASSERT_TRUE(back.loadData());
    // The joined text goes list by list and not by number: selected 1, discarded 3, then noise 2.
    EXPECT_EQ((*back.collectionCanale(2))[0]->returnStrAllTraces(), "1,3,2");
}
