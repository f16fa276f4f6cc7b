// The strike record of one depth: lists, processing texts, velocity and scatter.
#include <gtest/gtest.h>

#include "seismic/SeismicTestSupport.h"
#include "seismic/interval/cls_zSTRIKES.h"
#include "support/TestSupport.h"

namespace {
// Each file gets the text "e" plus its name, so a text that slips to another file's position shows
// up in gElab.
cls_zSTRIKES withGood(std::initializer_list<std::pair<const char*, int16_t>> good) {
    cls_zSTRIKES r;
    r.Z(2.0f);
    for (const auto& [name, v] : good) r.addGood(name, v, std::string("e") + name);
    return r;
}

// The scatter is a percentage of V. It is -1 when fewer than two velocities other than 0 are there
// to compare.
struct VelocityCase {
    std::vector<int16_t> velocities;
    int16_t V;
    float sDeviation;
};

class VelocityOfDepth : public ::testing::TestWithParam<VelocityCase> {};

// V and the scatter are read straight after the last addGood, so adding a strike must evaluate the
// depth by itself.
TEST_P(VelocityOfDepth, MeanHalvesToEvenAndScatterAroundTheRoundedMean) {
    cls_zSTRIKES r;
    int n = 1;
    for (const int16_t v : GetParam().velocities) r.addGood(std::to_string(n++), v, "");
    EXPECT_EQ(r.V, GetParam().V);
    EXPECT_FLOAT_EQ(r.sDeviation, GetParam().sDeviation);
}

// For 250 and 251 the mean 250.5 goes to the even 250. The deviations from it are 0 and 1, their
// squares sum to 1, and divided by n - 1 = 1 this gives 100 * 1 / 250 = 0.4. A mean of 251.5 goes
// up to 252. Zeros are left out: 200, 210, 0 gives 205 and a square sum of 50 over 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, VelocityOfDepth,
    ::testing::Values(VelocityCase{{250}, 250, -1}, VelocityCase{{0, 250}, 250, -1},
                      VelocityCase{{250, 251}, 250, 0.4f},
                      VelocityCase{{251, 252}, 252, static_cast<float>(100.0 / 252)},
                      VelocityCase{{200, 210, 0}, 205, static_cast<float>(100.0 * std::sqrt(50.0) / 205)},
                      VelocityCase{{0}, 0, -1}));
}  // namespace

TEST(StrikeRecord, AVeryLongVelocityListIsAveragedWithoutOverflow) {
    cls_zSTRIKES r;
    r.Z(2.0f);
    // 70000 strikes of 32767 m/s: their sum is beyond 32 bits.
    std::string list = "32767";
    // The sum is 2,293,690,000, while a signed 32-bit integer ends at 2,147,483,647.
    for (int i = 1; i < 70000; ++i) list += ",32767";
    // The list is set directly and evaluated once, as addGood would evaluate the growing list
    // 70000 times.
    r.Repeatability = list;
    ASSERT_TRUE(r.evaluateData());
    EXPECT_EQ(r.V, 32767);
    EXPECT_EQ(r.sDeviation, 0.0f);
}

TEST(StrikeRecord, ExampleScatterIsStoredInSinglePrecision) {
    cls_zSTRIKES r = withGood({{"1", 200}, {"2", 210}, {"3", 0}});
    // The exact comparison needs the cast: the value is computed in double precision and stored as
    // float.
    EXPECT_EQ(r.sDeviation, static_cast<float>(100.0 * std::sqrt(50.0) / 205));
    EXPECT_NEAR(r.sDeviation, 3.449f, 0.0005f);
    // The velocity 0 stays in the list although the mean ignores it. Dropping it would shift later
    // velocities away from their files.
    EXPECT_EQ(r.Repeatability, "200,210,0");
    EXPECT_EQ(r.gElab, "e1#e2#e3");
}

TEST(StrikeRecord, BestFollowsRemovalsAndAddingMakesTheFirstGoodBest) {
    cls_zSTRIKES r = withGood({{"3", 200}, {"7", 210}});
    r.Best = "7";  // chosen by the engineer
    r.addGood("9", 220, "");
    // Adding a strike resets Best to the first good file, so the choice of 7 is lost.
    EXPECT_EQ(r.Best, "3");

    r.remove_fromGood("7");  // not the best: Best stays
    EXPECT_EQ(r.Best, "3");
    EXPECT_EQ(r.goodList(), "3,9");
    EXPECT_EQ(r.Repeatability, "200,220");
    // The text of 7 goes, and the separator stays for the empty text of 9.
    EXPECT_EQ(r.gElab, "e3#");
    EXPECT_EQ(r.V, 210);

    r.remove_fromGood("3");  // the best: the first remaining file
    EXPECT_EQ(r.Best, "9");
    r.remove_fromGood("9");
    EXPECT_EQ(r.Best, "");
    // With no good strike left the record returns to V 0 and scatter -1.
    EXPECT_EQ(r.V, 0);
    EXPECT_EQ(r.sDeviation, -1);
    EXPECT_EQ(r.gElab, "");
}

TEST(StrikeRecord, MovesKeepTheProcessingTextsBesideTheirFiles) {
    cls_zSTRIKES r = withGood({{"1", 200}, {"2", 300}});
    r.addBad("4", "b4");
    // The file goes to the end of the bad list with its text e1. Its velocity leaves the record,
    // so V is evaluated again from 300 alone.
    r.setBad("1");
    EXPECT_EQ(r.goodList(), "2");
    EXPECT_EQ(r.Repeatability, "300");
    EXPECT_EQ(r.V, 300);
    EXPECT_EQ(r.badList(), "4,1");
    EXPECT_EQ(r.bElab, "b4#e1");

    r.setNoise("4");
    EXPECT_EQ(r.badList(), "1");
    EXPECT_EQ(r.bElab, "e1");
    EXPECT_EQ(r.noiseList, "4");
    EXPECT_EQ(r.nElab, "b4");

    // The copy is compared after three calls that must change nothing. A repeated move must not
    // list a file twice or add a second text.
    const cls_zSTRIKES before = r;
    r.setNoise("4");  // already noise
    r.setBad("1");    // already bad
    r.setBad("99");   // in no list
    EXPECT_EQ(r.noiseList, before.noiseList);
    EXPECT_EQ(r.badList(), before.badList());
    EXPECT_EQ(r.bElab, before.bElab);
    EXPECT_EQ(r.nElab, before.nElab);

    // Remove takes a file out of whichever list holds it: 4 is noise, 1 is bad and 2 is good.
    r.Remove("4");
    EXPECT_EQ(r.noiseList, "");
    EXPECT_EQ(r.nElab, "");
    r.Remove("1");
    r.Remove("2");
    EXPECT_TRUE(r.isEmpty());
}

TEST(StrikeRecord, EmptyProcessingTextsStayEntries) {
    cls_zSTRIKES r;
    r.addGood("1", 200, "");
    r.addGood("2", 210, "");
    // Two empty texts are joined by one separator. Without it the text of file 2, set next, would
    // be read as that of file 1.
    EXPECT_EQ(r.gElab, "#");
    r.setElab_byFName("2", "5,180;4;0,0");
    EXPECT_EQ(r.gElab, "#5,180;4;0,0");
    EXPECT_EQ(r.getElab_byFName("2"), "5,180;4;0,0");
    EXPECT_EQ(r.getElab_byFName("1"), "");
    // Arguments that point at no entry give an empty text.
    EXPECT_EQ(r.getElab(1, 5), "");
    EXPECT_EQ(r.getElab(4, 0), "");
}

TEST(StrikeRecord, ListQuestions) {
    cls_zSTRIKES r = withGood({{"1", 200}, {"2", 210}});
    r.addNoise("5", "");
    EXPECT_EQ(r.fileList(), "1,2,5");
    EXPECT_EQ(cls_zSTRIKES().fileList(), "");
    // Noise strikes are left out here, while good and bad ones are both listed.
    EXPECT_EQ(r.returnPseudableList(), "1,2");
    r.addBad("15", "");
    EXPECT_EQ(r.returnPseudableList(), "1,2,15");
    // Numbers are compared by value over all three lists; as text, "5" would come after "15".
    EXPECT_EQ(r.getMaxFileNumber(), 15);
    EXPECT_EQ(cls_zSTRIKES().getMaxFileNumber(), 0);

    cls_zSTRIKES g = withGood({{"3", 1}, {"12", 1}});
    // The result is the file number of the last good strike, not its position in the list.
    EXPECT_EQ(g.getLastGoodIndex(), 12);
    EXPECT_EQ(cls_zSTRIKES().getLastGoodIndex(), -1);

    cls_zSTRIKES seven = withGood({{"7", 200}});
    // Names are compared as text, so a leading zero makes another name.
    EXPECT_FALSE(seven.isGood("07"));
    EXPECT_TRUE(seven.isGood("7"));
    EXPECT_EQ(seven.getListTypeFromFilename("7"), "g");
    EXPECT_EQ(r.getListTypeFromFilename("5"), "n");
    EXPECT_EQ(r.getListTypeFromFilename("15"), "b");
    EXPECT_EQ(r.getListTypeFromFilename("6"), "");
}

class StrikeRecordFiles : public ZelkTest {};

TEST_F(StrikeRecordFiles, SetGoodReprocessesTheSeismogramWithItsProcessingText) {
    cls_SEISMOGRAM rec = SeismicTest::delayedWavelet(1024, 50, 20);
    const auto path = tempDir / "3.zlk";
    ASSERT_EQ(rec.saveFile(path), 0);

    cls_SEISMOGRAM expected;
    ASSERT_EQ(expected.loadFile(path), 0);
    expected.setDefaultElabParameters();
    expected.evalV();
    // A velocity of 0 on both sides would let the comparison below pass without any evaluation.
    ASSERT_GT(expected.V(), 0);

    cls_zSTRIKES r;
    r.Z(10.0f);
    r.addBad("3", "");
    // The file number 3 is taken from the path, and the bad list must hold it for the move to
    // happen.
    EXPECT_TRUE(r.setGood(path));
    EXPECT_EQ(r.goodList(), "3");
    EXPECT_EQ(r.badList(), "");
    EXPECT_EQ(r.Repeatability, std::to_string(expected.V()));
    EXPECT_EQ(r.gElab, "");  // an empty processing text stays empty
    EXPECT_EQ(r.V, expected.V());

    // Neither bad nor noise: nothing moves.
    EXPECT_FALSE(r.setGood(path));
    EXPECT_EQ(r.goodList(), "3");

    // A file that cannot be read keeps its place.
    r.addNoise("8", "6;0;-1");
    // No 8.zlk was written, so the reading fails before the strike leaves the noise list.
    EXPECT_FALSE(r.setGood(tempDir / "8.zlk"));
    EXPECT_EQ(r.noiseList, "8");
    EXPECT_EQ(r.goodList(), "3");
}

TEST_F(StrikeRecordFiles, UpdateSeismogramStoresTextAndVelocityOfAGoodFile) {
    cls_SEISMOGRAM rec = SeismicTest::delayedWavelet(1024, 50, 20);
    rec.setDefaultElabParameters();
    rec.evalV();
    cls_zSTRIKES r;
    r.addGood("1", 100, "old");
    r.addGood("2", 200, "old2");
    r.Best = "2";
    // Text and velocity are replaced at the position of file 1, and file 2 keeps its own. Unlike
    // addGood, this leaves the chosen Best alone.
    r.updateSeismogram(rec, "1");
    EXPECT_EQ(r.gElab, rec.get_elabString() + "#old2");
    EXPECT_EQ(r.Repeatability, std::to_string(rec.V()) + ",200");
    EXPECT_EQ(r.Best, "2");
}
