// Operations on every strike of a test: re-evaluation, filters, source offset,
// deep strikes, depth groups, copies into other folders, channel shifts and
// folder re-saves; unreadable files are never written over.
#include "seismic/interval/BatchTools.h"

#include <gtest/gtest.h>

#include "base/Global.h"
#include "base/TextFile.h"
#include "seismic/interval/ElabFixture.h"
#include "seismic/interval/IntervalTestSupport.h"
#include "seismic/interval/ListText.h"

namespace fs = std::filesystem;

namespace {
// The tests run the batch operations of Seismic on a small test that is written afresh to a
// temporary folder for every case. SetUp fills the shared `test`, its folder and its file; a case
// may then damage some blows, calls one operation on `test`, and compares three things: the lists
// in memory, the files on disk and the messages recorded by the prompter. Operations change `test`
// in place, so a case that needs the starting state again writes the fixture once more. Blows have
// to be damaged after the fixture is written, because writing it replaces them.
class BatchTools : public IntervalTest {
protected:
    fs::path folder, testFile;
    cls_VTEST test;

    // The base SetUp runs first because it prepares the folders the fixture is written beside. The
    // messages are cleared last, so the counts in the tests cover only the operation under test.
    void SetUp() override {
        IntervalTest::SetUp();
        folder = tempDir / "VS_1";
        testFile = tempDir / "VS_1.dat";
        test = ElabFixture::write(folder, testFile);
        prompter.shown.clear();
    }
    // The depth must exist in the test: a failed lookup gives 0 or -1 instead of a position, and
    // the callers use the record without checking it.
    cls_STRIKES::Record at(float z) const { return test.STRIKES.item(test.STRIKES.getIndex_byZ(z)); }
    // Joins the three lists as good|bad|noise, so one comparison also shows that a strike has not
    // slipped into another list. The fixture's 2.00 m gives "4||5".
    std::string lists(float z) const {
        const auto r = at(z);
        return r->goodList() + "|" + r->badList() + "|" + r->noiseList;
    }
    // Damages a blow so that it can no longer be read; returns its bytes.
    std::string damage(const std::string& number) {
        // The sample count is not a number, which makes loading fail although the depth line is
        // well formed.
        const std::string bytes = "Z [m] = 2\r\nNSamples = many\r\n";
        writeFile("VS_1/" + number + ".zlk", bytes);
        return bytes;
    }
    // Both texts must occur in the same message. The name is matched as a substring, so "4.zlk"
    // would also be found in "14.zlk".
    bool toldUnread(const std::string& name) const {
        for (const auto& p : prompter.shown)
            if (p.text.find("could not be read") != std::string::npos && p.text.find(name) != std::string::npos)
                return true;
        return false;
    }
    // EXPECT is used because ASSERT cannot return from a function with a return value; after a
    // failed load the test goes on with whatever the record holds.
    static cls_SEISMOGRAM load(const fs::path& p) {
        cls_SEISMOGRAM s;
        EXPECT_EQ(s.loadFile(p), 0) << p;
        return s;
    }
};
}  // namespace

TEST_F(BatchTools, ReevaluatingRefilesEveryStrikeAndLeavesAnUnreadableOneAsItIs) {
    // Repeatability lists the velocities in the order of the good list, so it can only match again
    // if both the values and the order come back.
    const std::string velocities = at(1.0f)->Repeatability;
    const std::string damaged = damage("4");
    const auto result = Seismic::reevaluateAllSeismograms(test);
    // Each good strike went to the end of its list in turn: 1,2 -> 2,1 -> 1,2.
    EXPECT_EQ(lists(1.0f), "1,2|3|");
    // The best strike is the first of the good list, so it is 1 again once the order has come full
    // circle.
    EXPECT_EQ(at(1.0f)->Best, "1");
    EXPECT_EQ(at(1.0f)->Repeatability, velocities);
    // Strike 4 keeps its place in the good list although its file could not be evaluated.
    EXPECT_EQ(lists(2.0f), "4||5");
    EXPECT_EQ(result.unread, std::vector<std::string>{"4.zlk"});
    // The unreadable file is counted here as well as in `unread`: six blows, six entries.
    EXPECT_EQ(result.files.size(), 6u);
    EXPECT_EQ(readFile(folder / "4.zlk"), damaged);
    EXPECT_TRUE(toldUnread("4.zlk"));
    EXPECT_TRUE(result.saved);
    EXPECT_FALSE(result.stopped);

    // Stopped after the first file: that one is done and the test is written.
    int calls = 0;
    // Returning false from the progress callback ends the run. It is called after a file is done,
    // so strike 1 has already moved behind 2 and the list reads 2,1.
    const auto stopped = Seismic::reevaluateAllSeismograms(test, [&](int done, int total) {
        ++calls;
        EXPECT_EQ(done, 1);
        EXPECT_EQ(total, 6);
        return false;
    });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(stopped.files.size(), 1u);
    EXPECT_EQ(lists(1.0f), "2,1|3|");

    // A test without strikes changes nothing but is still written.
    fs::remove(testFile);
    cls_VTEST empty;
    empty.setStrWave("S", folder, testFile);
    EXPECT_TRUE(Seismic::reevaluateAllSeismograms(empty).files.empty());
    EXPECT_TRUE(fs::exists(testFile));
}

TEST_F(BatchTools, ManyUnreadableFilesAreToldInABoxThatFitsTheScreen) {
    std::vector<std::string> names;
    for (int i = 1; i <= 300; ++i) names.push_back(std::to_string(i) + ".zlk");
    Seismic::reportUnreadSeismograms(names);
    ASSERT_EQ(prompter.shown.size(), 1u);
    // Ten names are shown in the box. Since names match as substrings, the check for 11.zlk also
    // rules out 111.zlk and 211.zlk.
    EXPECT_TRUE(toldUnread("10.zlk"));
    EXPECT_FALSE(toldUnread("11.zlk"));
    EXPECT_LT(FS::splitLines(prompter.shown[0].text).size(), 16u);
    // The details carry the full list, one name a line and in the order given, so nothing is lost
    // by shortening the text.
    EXPECT_EQ(FS::splitLines(prompter.shown[0].details), names);
}

TEST_F(BatchTools, AFilterForASetOfStrikesUsesTheWindowOfTheTestsWave) {
    struct Case {
        const char* wave;
        std::string elab;
    };
    // The automatic window stores the limits it finds after its code.
    const auto start = [](const std::string& text, size_t n) { return text.substr(0, n); };
    // Each expected string starts with the filter and its value as passed below, followed by the
    // window code, which is 4 for an S test and 5 for a P test.
    for (const Case& c : {Case{"S", "3,200;4,"}, Case{"P", "3,200;5,"}}) {
        // Writing the fixture again undoes the filters of the previous case and sets the wave.
        test = ElabFixture::write(folder, testFile, c.wave);
        const auto result =
            Seismic::filterSeismograms(test, {"2", "3", "5"}, 3, Seismic::ElabList{200.0f}, {});
        ASSERT_EQ(result.files.size(), 3u) << c.wave;
        // Results come in the order of the names passed: entry 0 is strike 2, entry 1 is strike 3
        // and entry 2 is strike 5.
        for (const auto& f : result.files) {
            EXPECT_TRUE(f.read);
            EXPECT_EQ(f.filterText.rfind("Low-pass", 0), 0u) << f.filterText;
        }
        if (test.strWave() == "S") {
            EXPECT_GT(result.files[0].V, 0);
            EXPECT_GT(result.files[1].V, 0);  // a bad strike is processed too
        }
        // Strike 2 was already last among the good ones, so going to the end changes nothing; 3
        // stays bad.
        EXPECT_EQ(lists(1.0f), "1,2|3|") << c.wave;
        const size_t n = c.elab.size();
        EXPECT_EQ(start(at(1.0f)->getElab_byFName("2"), n), c.elab) << c.wave;
        EXPECT_EQ(start(at(1.0f)->getElab_byFName("3"), n), c.elab) << c.wave;
        EXPECT_EQ(start(at(2.0f)->getElab_byFName("5"), n), c.elab) << c.wave;
        // Strike 1 was not in the set, so it keeps the processing the fixture gave it.
        EXPECT_EQ(start(at(1.0f)->getElab_byFName("1"), n), test.strWave() == "P" ? "5,180;5," : "5,180;4,");
        // The new velocity of 2 counts for its depth.
        const auto v = Seismic::splitList(at(1.0f)->Repeatability, ',');
        // Strike 2 is second in the good list 1,2, hence the velocity at index 1.
        EXPECT_EQ(v[1], std::to_string(result.files[0].V)) << c.wave;
    }
    // A good strike filtered goes to the end of its good list; the first one
    // of the list becomes the best.
    test = ElabFixture::write(folder, testFile);
    Seismic::filterSeismograms(test, {"1"}, 6, {}, {});
    EXPECT_EQ(lists(1.0f), "2,1|3|");
    EXPECT_EQ(at(1.0f)->Best, "2");
}

TEST_F(BatchTools, ANewSourceOffsetIsWrittenIntoEveryReadableFile) {
    const std::string damaged = damage("6");
    // At 1.00 m the receivers lie at 0.75 and 1.25 m. Moving the source from 1.4 to 3.0 m cuts the
    // difference of the two slanted paths from about 0.29 to 0.16 m, while the recorded delay
    // stays the same, so the velocities must change.
    const auto before = at(1.0f)->Repeatability;
    const auto result = Seismic::reevaluateWithSourceOffset(test, 3.0f);
    EXPECT_FLOAT_EQ(load(folder / "1.zlk").sngDHammer, 3.0f);
    // Strike 5 is a noise recording: the offset is written into files of every list, not only the
    // good ones.
    EXPECT_FLOAT_EQ(load(folder / "5.zlk").sngDHammer, 3.0f);
    EXPECT_NE(at(1.0f)->Repeatability, before);
    EXPECT_EQ(readFile(folder / "6.zlk"), damaged);
    EXPECT_EQ(result.unread, std::vector<std::string>{"6.zlk"});
    EXPECT_TRUE(toldUnread("6.zlk"));
}

TEST_F(BatchTools, StrikesAtOrBelowALimitBecomeBad) {
    // The limit itself is included, so 2.00 m is affected and 1.00 m is not.
    const auto result = Seismic::markDeepSeismogramsBad(test, 2.0f);
    EXPECT_EQ(lists(1.0f), "1,2|3|");
    // The noise strike 5 becomes bad too, and the noise list is left empty.
    EXPECT_EQ(lists(2.0f), "|4,5|");
    EXPECT_EQ(lists(3.0f), "|6|");
    // With no good strike left, the depth has no velocity.
    EXPECT_EQ(at(2.0f)->V, 0);
    EXPECT_EQ(result.files.size(), 6u);
    // A second object reads the test file, which proves that the change was saved and not only
    // made in memory.
    cls_VTEST stored;
    stored.setStrWave("S", folder, testFile);
    stored.loadInfo();
    EXPECT_EQ(stored.STRIKES.item(3)->badList(), "6");
}

TEST_F(BatchTools, CopiesGoToAnotherFolderAndNeverIntoTheTestsOwn) {
    const fs::path out = tempDir / "shifted";
    const std::string testBefore = readFile(testFile);
    const std::string blowBefore = readFile(folder / "4.zlk");
    // The first number is the least depth to copy and the second is added to the depth: 1.00 m
    // lies above 1.5 and is skipped, 2.00 becomes 12.00 and 3.00 becomes 13.00.
    Seismic::exportDepthShiftedCopies(test, 1.5f, 10.0f, out);
    EXPECT_FALSE(fs::exists(out / "1.zlk"));
    EXPECT_FLOAT_EQ(load(out / "4.zlk").Z(), 12.0f);
    EXPECT_FLOAT_EQ(load(out / "6.zlk").Z(), 13.0f);
    EXPECT_EQ(readFile(folder / "4.zlk"), blowBefore);
    EXPECT_EQ(readFile(testFile), testBefore);

    Seismic::saveInvertedChannel2(test, tempDir / "inverted");
    const cls_SEISMOGRAM original = load(folder / "2.zlk"), inverted = load(tempDir / "inverted" / "2.zlk");
    ASSERT_EQ(inverted.vG2r().size(), original.vG2r().size());
    // Inverting mirrors a sample in the 0 to 255 range, so 100 would become 155; channel 1 must
    // stay as it was.
    EXPECT_FLOAT_EQ(inverted.vG2r()[300], 255 - original.vG2r()[300]);
    EXPECT_EQ(inverted.vG1r(), original.vG1r());

    // The test's folder, by any spelling, is refused and told.
    for (const fs::path& own : {folder, tempDir / "x" / ".." / "VS_1"}) {
        prompter.shown.clear();
        EXPECT_TRUE(Seismic::exportDepthShiftedCopies(test, 0, 1, own).refused);
        EXPECT_TRUE(Seismic::saveInvertedChannel2(test, own).refused);
        // Two refused calls, one message each.
        EXPECT_EQ(prompter.shown.size(), 2u);
        EXPECT_TRUE(prompter.anyContains("never written"));
    }
    EXPECT_EQ(readFile(folder / "4.zlk"), blowBefore);
}

// A folder in the store may hold another test's seismograms under the same
// numbers: copies are never written there.
TEST_F(BatchTools, CopiesAreNeverWrittenIntoTheStore) {
    const fs::path savedApp = Global::gAppPath;
    // Moving the program's path moves gSitesFolder with it, so the store paths below must be built
    // after this call.
    Global::setAppPath(tempDir / "program");
    const fs::path other = Global::gSitesFolder / "SITE_1" / "VERT_2" / "VS_2";
    const fs::path vp = Global::gSitesFolder / "SITE_1" / "VERT_1" / "VP_1";
    fs::create_directories(vp);
    // The source folder holds a valid blow, so the refusal of the series below comes from its
    // target and not from a missing source.
    ASSERT_EQ(ElabFixture::blow(3.0f, 20, 1, 1).saveFile(vp / "1.zlk"), 0);
    const auto kept = writeFile("program/SITES/SITE_1/VERT_2/VS_2/4.zlk", "another test's blow");
    // One target is the folder of another test, the other a site folder above the tests: the whole
    // tree of the store is closed to copies.
    for (const fs::path& target : {other, Global::gSitesFolder / "SITE_1"}) {
        prompter.shown.clear();
        EXPECT_TRUE(Seismic::exportDepthShiftedCopies(test, 0, 1, target).refused) << target;
        EXPECT_TRUE(Seismic::saveInvertedChannel2(test, target).refused) << target;
        EXPECT_TRUE(Seismic::exportShiftedSeries(test, vp, 3, 0.5f, target).refused) << target;
        EXPECT_TRUE(prompter.anyContains(target.string())) << target;
    }
    EXPECT_EQ(readFile(kept), "another test's blow");
    // The blow written above is still the only entry, so no copy was added beside it under another
    // number.
    EXPECT_EQ(std::distance(fs::directory_iterator(other), fs::directory_iterator()), 1);
    EXPECT_FALSE(fs::exists(Global::gSitesFolder / "SITE_1" / "1.zlk"));
    // The path is a global that outlives this test, so it is put back.
    Global::setAppPath(savedApp);
}

TEST_F(BatchTools, AShiftedSeriesComesFromTheVerticalsCompressionFolder) {
    // The vertical's folders sit under a path that holds "VS_" elsewhere too.
    const fs::path vertical = tempDir / "VS_sites" / "VERT_1";
    const fs::path vp = vertical / "VP_1";
    fs::create_directories(vp);
    // The blows lie at 3.00 and 5.00 m, and number 2 is left out to make a gap in the series.
    for (int n : {1, 3}) ASSERT_EQ(ElabFixture::blow(2.0f + n, 20, 1, 1).saveFile(vp / (std::to_string(n) + ".zlk")), 0);
    const fs::path out = tempDir / "series";
    // The shift is subtracted: 3.00 becomes 2.50 and 5.00 becomes 4.50. The missing number 2 is
    // skipped and does not end the series.
    const auto result = Seismic::exportShiftedSeries(test, vp, 3, 0.5f, out);
    EXPECT_FLOAT_EQ(load(out / "1.zlk").Z(), 2.5f);
    EXPECT_FALSE(fs::exists(out / "2.zlk"));
    EXPECT_FLOAT_EQ(load(out / "3.zlk").Z(), 4.5f);
    EXPECT_EQ(result.files.size(), 2u);
    EXPECT_FLOAT_EQ(cls_SEISMOGRAM::loadZ(vp / "1.zlk"), 3.0f);
    // Both the source folder and the test's own folder are refused as targets.
    for (const fs::path& own : {vp, folder}) {
        prompter.shown.clear();
        EXPECT_TRUE(Seismic::exportShiftedSeries(test, vp, 3, 0.5f, own).refused);
    }
    EXPECT_FLOAT_EQ(cls_SEISMOGRAM::loadZ(vp / "1.zlk"), 3.0f);
}

TEST_F(BatchTools, CloseDepthsAreGroupedUnderTheFirstOfTheirGroup) {
    // One good strike at each of 10.00, 10.03, 10.08 and 10.12 m.
    fs::remove_all(folder);
    fs::create_directories(folder);
    cls_VTEST t;
    t.setStrWave("S", folder, testFile);
    // Distances count from the first depth of a group: 10.03 is 0.03 m from 10.00 and joins it,
    // 10.08 is 0.08 m away and opens a new group, and 10.12 is 0.04 m from that one.
    const float depths[] = {10.0f, 10.03f, 10.08f, 10.12f};
    for (int k = 0; k < 4; ++k) {
        cls_SEISMOGRAM s = ElabFixture::blow(depths[k], 20);
        ASSERT_EQ(s.saveFile(folder / (std::to_string(k + 1) + ".zlk")), 0);
        auto r = std::make_shared<cls_zSTRIKES>();
        r->Z(depths[k]);
        r->addGood(std::to_string(k + 1), 100, "5,180;4;0,0");
        t.STRIKES.add(r);
    }
    ASSERT_TRUE(t.saveInfo());
    Seismic::groupCloseDepths(t);
    ASSERT_EQ(t.STRIKES.Count(), 2);
    EXPECT_FLOAT_EQ(t.STRIKES.item(1)->Z(), 10.0f);
    EXPECT_EQ(t.STRIKES.item(1)->goodList(), "1,2");
    EXPECT_FLOAT_EQ(t.STRIKES.item(2)->Z(), 10.08f);
    EXPECT_EQ(t.STRIKES.item(2)->goodList(), "3,4");
    // Grouping also rewrites the depth inside the files, so that they agree with the records:
    // 2.zlk goes from 10.03 to 10.00.
    EXPECT_FLOAT_EQ(cls_SEISMOGRAM::loadZ(folder / "2.zlk"), 10.0f);
    EXPECT_FLOAT_EQ(cls_SEISMOGRAM::loadZ(folder / "4.zlk"), 10.08f);
    EXPECT_FLOAT_EQ(cls_SEISMOGRAM::loadZ(folder / "3.zlk"), 10.08f);
    cls_VTEST stored;
    stored.setStrWave("S", folder, testFile);
    stored.loadInfo();
    EXPECT_EQ(stored.STRIKES.Count(), 2);

    // A first strike within 0.05 m of the surface joins depth 0; an unreadable
    // file is passed over without being written.
    test = ElabFixture::write(folder, testFile);
    cls_SEISMOGRAM shallow = load(folder / "1.zlk");
    // Only the file gets the new depth while the record in `test` still says 1.00 m, so the 0
    // expected below shows that grouping goes by the depths in the files.
    shallow.Z(0.04f);
    ASSERT_EQ(shallow.saveFile(folder / "1.zlk"), 0);
    const std::string damaged = damage("2");
    const auto result = Seismic::groupCloseDepths(test);
    EXPECT_FLOAT_EQ(test.STRIKES.item(1)->Z(), 0.0f);
    EXPECT_EQ(test.STRIKES.item(1)->goodList(), "1");
    EXPECT_EQ(readFile(folder / "2.zlk"), damaged);
    EXPECT_EQ(result.unread, std::vector<std::string>{"2.zlk"});
}

TEST_F(BatchTools, AChannelShiftFillsItsEndWithNoiseAndANonPositiveShiftChangesNothing) {
    cls_SEISMOGRAM s = SeismicTest::makeRecord(
        700, 100, [](int i) { return 100 + i % 50; }, [](int i) { return 10 + i % 200; });
    const std::vector<float> before = s.vG2r();
    // The fixed seed makes the noise the same on every run.
    std::mt19937 random(7);
    struct Case {
        int16_t shift;
        size_t noise;  // samples at the end that became noise
    };
    // A shift of 3 moves 697 samples and makes 3 of noise; a shift of 700 or more leaves nothing
    // of the trace, so the noise is capped at its length.
    for (const Case& c : {Case{3, 3}, Case{700, 700}, Case{900, 700}}) {
        s.vG2r(before);
        Seismic::shiftChannelSamples(s, 2, c.shift, 20, random);
        const auto& after = s.vG2r();
        ASSERT_EQ(after.size(), 700u);
        // Sample k takes the value that stood `shift` places later. The sum in the condition
        // avoids an unsigned subtraction, and with 700 noise samples the loop does not run at all.
        for (size_t k = 0; k + c.noise < 700; ++k) ASSERT_EQ(after[k], before[k + static_cast<size_t>(c.shift)]);
        for (size_t k = 700 - c.noise; k < 700; ++k) {
            // The 20 passed in is the full width of the noise, so it reaches 10 to either side of
            // the channel's mean.
            EXPECT_GE(after[k], s.mediaG2r() - 10);
            EXPECT_LE(after[k], s.mediaG2r() + 10);
        }
    }
    EXPECT_TRUE(prompter.shown.empty());
    for (int16_t shift : {0, -4}) {
        s.vG2r(before);
        Seismic::shiftChannelSamples(s, 2, shift, 20, random);
        EXPECT_EQ(s.vG2r(), before);
    }
    EXPECT_EQ(prompter.shown.size(), 2u);
    EXPECT_TRUE(prompter.anyContains("must be positive"));
}

TEST_F(BatchTools, AFolderIsSavedAgainInTheCurrentFormatWithoutTouchingUnreadableFiles) {
    const fs::path store = tempDir / "store";
    // An older header that calls the depth Zcenter; after the save it must stand as "Z [m]" with
    // two decimals.
    writeFile("store/1.zlk", "Zcenter = 4.5\r\nSample Time [us] = 100\r\nNSamples = 2\r\nGain = 1\r\n\r\n1 2\r\n3 4\r\n");
    const std::string damaged = "NSamples = 3\r\n";
    // The extension in capitals is recognised too: the file is reported as unread, not ignored as
    // notes.txt is.
    writeFile("store/7.ZLK", damaged);
    writeFile("store/notes.txt", "x");
    // A folder with a seismogram's name must be neither loaded nor reported.
    fs::create_directories(store / "9.zlk");
    const auto result = Seismic::resaveSeismogramFolder(store);
    EXPECT_NE(readFile(store / "1.zlk").find("Z [m] = 4.50\r\n"), std::string::npos);
    EXPECT_EQ(readFile(store / "7.ZLK"), damaged);
    EXPECT_EQ(result.unread, std::vector<std::string>{"7.ZLK"});
    // Only the saved file is counted here; the unreadable one appears in `unread` alone, unlike in
    // a re-evaluation.
    EXPECT_EQ(result.files.size(), 1u);

    prompter.shown.clear();
    // A folder that does not exist gives an empty result without a message.
    EXPECT_TRUE(Seismic::resaveSeismogramFolder(tempDir / "nothing").files.empty());
    EXPECT_TRUE(prompter.shown.empty());
}
