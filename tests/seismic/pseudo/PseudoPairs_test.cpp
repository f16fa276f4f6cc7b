// Receiver pairs of a pseudo-interval test filed into the true-interval test
// of the same wave.
#include <gtest/gtest.h>

#include <cmath>

#include "base/TextHelpers.h"
#include "seismic/interval/cls_VTEST.h"
#include "seismic/pseudo/PseudoTestSupport.h"

class PseudoPairs : public PseudoTest {
protected:
    cls_VTEST vt;

    void SetUp() override {
        PseudoTest::SetUp();
        vt.setStrWave("P", vertical / "VP_1", vertical / "VP_1.dat");
    }

    // Stores and files a strike at probe depth z (receiver spacing 0.5 m),
    // then brings the pairs of receiver `canale` into the true-interval test.
    // The wave arrives 14 samples (0.7 ms) later for every metre of depth.
    cls_SEISMOGRAM file(int16_t number, float z, const char* sel = "S", int16_t canale = 1) {
        return fileRecord(strike(number, z, 1, 300 + static_cast<int>(std::lround(z * 14))), sel, canale);
    }
    cls_SEISMOGRAM fileRecord(cls_SEISMOGRAM rec, const char* sel = "S", int16_t canale = 1) {
        rec.sngDZG = 0.5f;
        const cls_SEISMOGRAM back = stored(rec);
        pseudo.addSeismogram(back, sel);
        pseudo.addSeismogramToVTest(back.ZSensor(canale), canale, vt);
        return back;
    }

    // (depth, good list) of every record of the true-interval test.
    std::vector<std::pair<float, std::string>> records() const {
        std::vector<std::pair<float, std::string>> out;
        for (const auto& r : vt.STRIKES) out.emplace_back(r->Z(), r->goodList());
        return out;
    }
    using Records = std::vector<std::pair<float, std::string>>;
};

TEST_F(PseudoPairs, EachNewDepthFilesThePairWithThePreviousOne) {
    const cls_SEISMOGRAM s1 = file(1, 1.25f);
    EXPECT_TRUE(vt.STRIKES.Count() == 0);
    EXPECT_FALSE(std::filesystem::exists(vt.strSeismogramFile));
    const cls_SEISMOGRAM s2 = file(2, 1.75f);
    // A pair takes a number above every strike file of the folder.
    EXPECT_EQ(records(), (Records{{1.25f, "3"}}));
    // The next strike is stored as 3.zlk: the pair that held 3 moves on.
    file(3, 2.25f);
    EXPECT_EQ(records(), (Records{{1.25f, "4"}, {1.75f, "5"}}));

    // The pair is the stack of receiver 1 at both depths, evaluated as a strike.
    cls_SEISMOGRAM pair;
    pair.cloneSeismogram(s1);
    pair.copyTrace(s2, 1, 2);
    pair.Z(1.25f);
    pair.sngDZG = 0.5f;
    pair.setDefaultElabParameters();
    pair.prepareForEvalv();
    pair.evalV();
    const auto first = vt.STRIKES.item(1);
    EXPECT_EQ(first->Repeatability, std::to_string(pair.V()));
    EXPECT_EQ(first->gElab, pair.get_elabString());

    cls_VTEST reread;
    reread.setStrWave("P", vt.strSeismogramFolder, vt.strSeismogramFile);
    ASSERT_TRUE(reread.loadInfo());
    EXPECT_EQ(reread.STRIKES.Count(), 2);
}

TEST_F(PseudoPairs, AnotherStrikeAtAMiddleDepthRefilesBothPairsUnderNewNumbers) {
    file(1, 1.25f);
    file(2, 1.75f);
    file(3, 2.25f);
    file(4, 1.75f);  // second selected strike at receiver depth 1.5 m
    EXPECT_EQ(records(), (Records{{1.25f, "6"}, {1.75f, "7"}}));
    // A second strike at an end depth keeps the number of its pair.
    file(5, 2.25f);
    EXPECT_EQ(records(), (Records{{1.25f, "6"}, {1.75f, "7"}}));
}

TEST_F(PseudoPairs, AFirstStrikeBetweenTwoDepthsSplitsTheirPair) {
    file(1, 1.75f);
    file(2, 2.25f);
    EXPECT_EQ(records(), (Records{{1.75f, "3"}}));
    file(3, 2.0f);  // receiver 1 at 1.75 m, between 1.5 and 2.0
    EXPECT_EQ(records(), (Records{{1.625f, "4"}, {1.875f, "5"}}));
}

TEST_F(PseudoPairs, StrikesThatAreNotSelectedFileNoPair) {
    file(1, 1.25f);
    file(2, 1.75f, "D");
    file(3, 2.25f, "N");
    EXPECT_EQ(vt.STRIKES.Count(), 0);
    EXPECT_FALSE(std::filesystem::exists(vt.strSeismogramFile));
}

TEST_F(PseudoPairs, TheLowerReceiverPairLiesBetweenItsReceiverDepths) {
    file(1, 1.0f, "S", 2);
    file(2, 1.5f, "S", 2);
    EXPECT_EQ(records(), (Records{{1.5f, "3"}}));
}

TEST_F(PseudoPairs, ADepthThatLostItsSelectedTracesIsBridged) {
    file(1, 1.25f);
    file(2, 1.75f);
    file(3, 2.25f);
    pseudo.collectionCanale(1)->at(1)->setTraceDiscarded("2");
    pseudo.adjustVTestZItemNoZTrace(1.5f, 1, vt);
    EXPECT_EQ(records(), (Records{{1.5f, "4"}}));  // above the lists and the strike files
}

TEST_F(PseudoPairs, ATrueIntervalRecordAtThePairDepthKeepsItsStrikes) {
    auto r = std::make_shared<cls_zSTRIKES>();
    r->Z(1.25f);
    r->addGood("7", 300, "");
    r->addGood("8", 310, "");
    vt.STRIKES.add(r);
    file(1, 1.25f);
    file(2, 1.75f);
    EXPECT_EQ(records(), (Records{{1.25f, "7,8,9"}}));
}

TEST_F(PseudoPairs, APairNeverTakesTheNumberOfASeismogramFile) {
    // A file of the folder that no list names, and a true-interval strike at
    // the pair's depth whose file exists: the pair goes above both and the
    // strike keeps its place.
    ASSERT_EQ(strike(40, 9.0f).saveFile(vt.strSeismogramFolder / "40.zlk"), 0);
    ASSERT_EQ(strike(12, 1.25f).saveFile(vt.strSeismogramFolder / "12.zlk"), 0);
    auto r = std::make_shared<cls_zSTRIKES>();
    r->Z(1.25f);
    r->addGood("12", 300, "");
    vt.STRIKES.add(r);
    file(1, 1.25f);
    file(2, 1.75f);
    EXPECT_EQ(records(), (Records{{1.25f, "12,41"}}));
    for (const auto& record : vt.STRIKES) EXPECT_EQ(record->goodList().find("40"), std::string::npos);
}

// A pair is made only of two stacks sampled alike: a trace of another length
// or sampling time cannot be laid beside the other. Such a pair, and one that
// gives no velocity, is not filed (no record, no velocity of 0), and the
// operator is told which pair and why, once for all the pairs of one strike.
TEST_F(PseudoPairs, APairThatCannotBeMadeIsNotFiledAndTold) {
    struct Case {
        const char* name;
        cls_SEISMOGRAM lower;  // the strike at the second depth
        const char* why;
    };
    const auto withWavelet = [](int16_t n, float tcamp, int centre = 325) {
        cls_SEISMOGRAM rec = SeismicTest::delayedWavelet(n, tcamp, 20, 150, centre, 60);
        rec.intTypeTrig = 1;
        rec.intWaveType(1);
        return rec;
    };
    const auto withLaterWave = [] {
        const auto g = [](int i) {
            return 128 + SeismicTest::ricker(i * 50.0, 325 * 50.0, 150, 60) +
                   SeismicTest::ricker(i * 50.0, 405 * 50.0, 150, 60);
        };
        cls_SEISMOGRAM rec = SeismicTest::makeRecord(1024, 50, g, g);
        rec.intTypeTrig = 1;
        rec.intWaveType(1);
        return rec;
    };
    const std::vector<Case> cases = {
        {"fewer samples", withWavelet(440, 50),
         "1.00 m to 1.50 m: the two stacked traces were not recorded with the same sampling (1024 samples every "
         "50 µs at the upper depth, 440 samples every 50 µs at the lower one)."},
        {"another sampling time", withWavelet(1024, 25),
         "(1024 samples every 50 µs at the upper depth, 1024 samples every 25 µs"},
        // The wave reaching the lower depth before the upper one.
        {"no velocity", withWavelet(1024, 50, 250), "1.00 m to 1.50 m: no delay was found between the two traces"},
        // A second wave within the first arrival's swings at the lower depth.
        {"arrivals too close", withLaterWave(), "1.00 m to 1.50 m: a later wave follows the first arrival so closely"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(pseudo.strSeismogramFolder);
        std::filesystem::create_directories(pseudo.strSeismogramFolder);
        pseudo = cls_VPseudo();
        pseudo.strWaveType = "P";
        pseudo.strSeismogramFolder = vertical / "VP_1";
        pseudo.strFileSism = vertical / "VP_PISISM_1.dat";
        vt.STRIKES = cls_STRIKES();
        file(1, 1.25f);
        prompter.shown.clear();
        cls_SEISMOGRAM lower = c.lower;
        lower.Z(1.75f);
        lower.intFilenumber = 2;
        fileRecord(lower);
        EXPECT_EQ(vt.STRIKES.Count(), 0) << c.name;
        const auto messages = prompter.messages();
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_NE(messages[0].text.find("These receiver pairs of receiver 1 were not filed"), std::string::npos)
            << c.name;
        EXPECT_NE(messages[0].text.find(c.why), std::string::npos) << c.name << ": " << messages[0].text;
    }
}

// The first strike of another sampling at a new depth between two depths
// filed earlier: neither of the pairs it would split is filed, both are told
// in one message, and the pair it replaced is gone with its velocity.
TEST_F(PseudoPairs, NeitherPairOfANewDepthOfAnotherSamplingIsFiled) {
    file(1, 1.25f);
    file(2, 2.25f);
    ASSERT_EQ(records(), (Records{{1.5f, "3"}}));
    prompter.shown.clear();
    cls_SEISMOGRAM middle = SeismicTest::delayedWavelet(1700, 20, 20, 150, 300, 60);
    middle.intTypeTrig = 1;
    middle.intWaveType(1);
    middle.Z(1.75f);
    middle.intFilenumber = 3;
    fileRecord(middle);
    EXPECT_EQ(vt.STRIKES.Count(), 0);
    const auto messages = prompter.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find("1.00 m to 1.50 m"), std::string::npos);
    EXPECT_NE(messages[0].text.find("1.50 m to 2.00 m"), std::string::npos);
    for (const auto& m : messages) EXPECT_EQ(m.text.find("Subscript"), std::string::npos);
}

// A pair whose traces no longer give one takes its record out of the
// interval test, and out of its file: here a strike of gain 20 that the wave
// moves by one count, stacked at the lower depth onto one of gain 200 that it
// moves by ten, spoils that stack with its coarse steps. A true-interval
// strike at the pair's depth stays.
TEST_F(PseudoPairs, APairNoLongerFiledTakesItsOwnRecordOutOnly) {
    const auto blow = [](int16_t number, float z, float gain, double counts) {
        cls_SEISMOGRAM rec = strike(number, z, 1, 300 + static_cast<int>(std::lround(z * 14)), 20, counts);
        rec.Gain(gain);
        return rec;
    };
    fileRecord(blow(1, 1.25f, 200, 10));
    fileRecord(blow(2, 1.75f, 200, 10));
    ASSERT_EQ(records(), (Records{{1.25f, "3"}}));
    prompter.shown.clear();
    fileRecord(blow(3, 1.75f, 20, 1));
    EXPECT_EQ(records(), Records{});
    cls_VTEST reread;
    reread.setStrWave("P", vt.strSeismogramFolder, vt.strSeismogramFile);
    ASSERT_TRUE(reread.loadInfo());
    EXPECT_EQ(reread.STRIKES.Count(), 0);
    EXPECT_TRUE(prompter.anyContains(
        Global::replaceAll(Global::replaceAll(Strings::getString(6766), "XXX", "1.00"), "YYY", "1.50")));

    // A strike of the interval test alone at the depth of a pair never filed.
    ASSERT_EQ(strike(12, 1.75f).saveFile(vt.strSeismogramFolder / "12.zlk"), 0);
    auto r = std::make_shared<cls_zSTRIKES>();
    r->Z(1.75f);
    r->addGood("12", 300, "");
    vt.STRIKES.add(r);
    fileRecord(blow(4, 2.25f, 20, 1));
    EXPECT_EQ(records(), (Records{{1.75f, "12"}}));
}

// The sample site's compression-wave blows, sampled every 25 us: each
// receiver's pair of its two depths a metre apart, filed as the compression-wave
// window files it after a strike, carries the velocity the blows were made
// with, 700 us of delay over the pair's path difference.
TEST_F(PseudoTest, TheSampleSitesBlowsGiveThePairsTheirVelocity) {
    copyTestSites("site");
    const auto site = Global::gSitesFolder / "SITE_1" / "VERT_1";
    pseudo = cls_VPseudo();
    pseudo.strWaveType = "P";
    pseudo.strSeismogramFolder = site / "VP_1";
    pseudo.strFileSism = site / "VP_PISISM_1.dat";
    ASSERT_TRUE(pseudo.loadData());
    cls_VTEST vt;
    vt.setStrWave("P", site / "VP_1", site / "VP_1.dat");
    ASSERT_TRUE(vt.loadInfo());
    const int32_t before = vt.STRIKES.Count();
    // Receiver 1 at 1.25 and 2.25 m, receiver 2 at 1.75 and 2.75 m; the
    // hammer 1.6 m from the sounding.
    for (const auto& [canale, upper] : {std::pair{int16_t{1}, 1.25}, std::pair{int16_t{2}, 1.75}}) {
        pseudo.addSeismogramToVTest(static_cast<float>(upper + 1), canale, vt);
        const int16_t index = vt.STRIKES.getIndex_byZ(static_cast<float>(upper + 0.5));
        ASSERT_GT(index, 0) << canale;
        const double pathDifference =
            std::hypot(upper + 1, 1.6) - std::hypot(upper, 1.6);
        const double velocity = pathDifference / 700e-6;
        EXPECT_NEAR(std::stod(vt.STRIKES.item(index)->Repeatability), velocity, 0.02 * velocity) << canale;
    }
    EXPECT_EQ(vt.STRIKES.Count(), before + 2);
    EXPECT_TRUE(prompter.messages().empty());
}
