// The true-interval test file VS_n.dat / VP_n.dat: layout, round trips, and a
// file that was not read whole is not written over without the user.
#include <gtest/gtest.h>

#include "base/Prompter.h"
#include "seismic/interval/IntervalTestSupport.h"
#include "seismic/interval/cls_VTEST.h"

// testOn ties a test to a file without reading it; each test calls loadInfo itself and checks the
// result.
class TrueIntervalFile : public IntervalTest {
protected:
    cls_VTEST testOn(const std::filesystem::path& file) {
        cls_VTEST t;
        t.setStrWave("S", tempDir / "VS_1", file);
        return t;
    }
    // Tests save over their file, so they work on a copy in the temporary directory and the stored
    // fixture stays unchanged. The copy is named VS_1.dat whatever the fixture is called.
    std::filesystem::path copyOf(const std::string& fixture) {
        return writeFile("VS_1.dat", readFile(testData("interval/" + fixture)));
    }
};

TEST_F(TrueIntervalFile, StoredFileReadsAndWritesBackByteForByte) {
    const auto file = copyOf("VS_1.dat");
    cls_VTEST t = testOn(file);
    ASSERT_TRUE(t.loadInfo());
    ASSERT_EQ(t.STRIKES.Count(), 2);
    const auto first = t.STRIKES.item(1);
    EXPECT_EQ(first->Z(), 1.5f);
    EXPECT_EQ(first->V, 205);
    EXPECT_EQ(first->Repeatability, "200,210");
    // The scatter is taken from the file as written. Evaluated from 200 and 210 it would be about
    // 3.449.
    EXPECT_EQ(first->sDeviation, 3.45f);
    EXPECT_EQ(first->Best, "1");
    EXPECT_EQ(first->goodList(), "1,2");
    EXPECT_EQ(first->getElab_byFName("2"), "5,180;4;0,0");
    EXPECT_EQ(first->badList(), "3");
    EXPECT_EQ(t.STRIKES.item(2)->noiseList, "4");
    EXPECT_EQ(t.get_vecZ(), (std::vector<float>{1.5f, 2.125f}));
    // A depth without good strikes keeps its entry, so position i means the same depth in all four
    // vectors.
    EXPECT_EQ(t.get_vecV(), (std::vector<float>{205, 0}));
    EXPECT_EQ(t.get_vecDevStd(), (std::vector<float>{3.45f, 0}));
    EXPECT_EQ(t.get_vecRepeatability(), (std::vector<std::string>{"200,210", ""}));
    EXPECT_EQ(t.nextFileNumber(), 5);

    ASSERT_TRUE(t.saveInfo());
    EXPECT_EQ(readFile(file), readFile(testData("interval/VS_1.dat")));
}

TEST_F(TrueIntervalFile, LinesAsTheRecordsWriteThem) {
    cls_zSTRIKES r;
    r.Z(1.9996f);
    r.addGood("1", 250, "5,180;4;0,0");
    r.remove_fromGood("1");
    // A line has eleven fields and keeps its ten colons even when fields are empty. The depth is
    // rounded to millimetres and written with at least two decimals: 1.9996 gives 2.00 and 2.125
    // stays.
    EXPECT_EQ(cls_VTEST::lineOf(r), "2.00:0::-1.00:::::::");
    r.Z(2.125f);
    r.addGood("1", 200, "a");
    r.addGood("2", 210, "b");
    r.addBad("3", "c");
    // After depth, velocity, velocity list, scatter and best come three pairs of file list and
    // processing texts: good, bad and noise.
    EXPECT_EQ(cls_VTEST::lineOf(r), "2.125:205:200,210:3.45:1:1,2:a#b:3:c::");
}

TEST_F(TrueIntervalFile, NoDepthsIsOneEmptyLineAndReadsBackEmpty) {
    const auto file = tempDir / "VS_1.dat";
    cls_VTEST t = testOn(file);
    ASSERT_TRUE(t.loadInfo());  // missing file: empty, silent
    EXPECT_EQ(t.STRIKES.Count(), 0);
    EXPECT_EQ(t.nextFileNumber(), 1);
    EXPECT_TRUE(t.get_vecZ().empty());
    ASSERT_TRUE(t.saveInfo());
    // The single empty line must be read as no depths, not as a record with missing fields, or the
    // next loadInfo would report a fault.
    EXPECT_EQ(readFile(file), "\r\n");
    ASSERT_TRUE(t.loadInfo());
    EXPECT_EQ(t.STRIKES.Count(), 0);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(TrueIntervalFile, OutOfOrderLinesLoadInDepthOrderLaterTwinInFront) {
    cls_VTEST t = testOn(copyOf("out_of_order.dat"));
    ASSERT_TRUE(t.loadInfo());
    ASSERT_EQ(t.STRIKES.Count(), 3);
    // The twins share one depth, so Best is used to tell them apart.
    EXPECT_EQ(t.STRIKES.item(1)->Best, "5");
    EXPECT_EQ(t.STRIKES.item(2)->Best, "2");
    EXPECT_EQ(t.STRIKES.item(3)->Z(), 3.0f);
}

TEST_F(TrueIntervalFile, NextFileNumberFollowsTheLargestListedNumber) {
    cls_VTEST t = testOn(tempDir / "VS_1.dat");
    auto r = std::make_shared<cls_zSTRIKES>();
    for (int i = 1; i <= 14; ++i) r->addGood(std::to_string(i), 200, "");
    // The noise number counts as well: 20 is above the fourteen good ones, so the next is 21.
    r->addNoise("20", "");
    t.STRIKES.add(r);
    EXPECT_EQ(t.nextFileNumber(), 21);
    // The test holds the same record through the shared pointer, so this change reaches it without
    // another add.
    r->addBad("32767", "");
    EXPECT_EQ(t.nextFileNumber(), 0);  // no number left
}

// The parameter is the name of a fixture with a fault in its second line.
class IncompleteTrueIntervalFile : public TrueIntervalFile,
                                   public ::testing::WithParamInterface<const char*> {};

TEST_P(IncompleteTrueIntervalFile, IsReportedKeepsTheDepthsAboveAndIsNotOverwrittenUnlessTheUserAgrees) {
    const auto file = copyOf(GetParam());
    const std::string stored = readFile(file);
    cls_VTEST t = testOn(file);
    EXPECT_FALSE(t.loadInfo());
    EXPECT_TRUE(t.isLoadIncomplete());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find("line 2"), std::string::npos);
    ASSERT_EQ(t.STRIKES.Count(), 1);
    EXPECT_EQ(t.STRIKES.item(1)->Z(), 1.0f);

    // With No the save returns false and the file keeps its bytes, the unread lines included.
    prompter.answers = {Prompt::No};
    EXPECT_FALSE(t.saveInfo());
    EXPECT_EQ(readFile(file), stored);
    // Just the low three bits of the style are compared, so other flags may change freely.
    EXPECT_EQ(prompter.shown.back().style & 7, Prompt::YesNo);
    EXPECT_NE(prompter.shown.back().text.find(file.string()), std::string::npos);

    prompter.answers = {Prompt::Yes};
    EXPECT_TRUE(t.saveInfo());
    // After Yes the file holds the one depth that was read, and the lines from the fault on are
    // gone. File and memory now agree, so the incomplete mark is cleared.
    EXPECT_EQ(readFile(file), "1.00:300:300:-1.00:2:2:::::\r\n");
    EXPECT_FALSE(t.isLoadIncomplete());
}

INSTANTIATE_TEST_SUITE_P(Faults, IncompleteTrueIntervalFile,
                         ::testing::Values("ten_fields.dat", "bad_velocity.dat"));
