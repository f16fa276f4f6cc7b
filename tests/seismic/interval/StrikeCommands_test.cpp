// The strikes of a test as the elaboration window lists them, and the
// commands that mark one strike or move it to another depth.
#include <gtest/gtest.h>

#include "base/TextFile.h"
#include "seismic/interval/ElabFixture.h"
#include "seismic/interval/IntervalTestSupport.h"
#include "seismic/interval/ListText.h"
#include "seismic/interval/StrikeRows.h"

using Seismic::StrikeChange;

namespace {
class StrikeCommands : public IntervalTest {
protected:
    std::filesystem::path folder, testFile;
    cls_VTEST test;

    void SetUp() override {
        IntervalTest::SetUp();
        folder = tempDir / "VS_1";
        testFile = tempDir / "VS_1.dat";
        test = ElabFixture::write(folder, testFile);
        prompter.shown.clear();
    }
    cls_STRIKES::Record at(float z) const { return test.STRIKES.item(test.STRIKES.getIndex_byZ(z)); }
    // The test file as a reader finds it now.
    cls_VTEST stored() const {
        cls_VTEST t;
        t.setStrWave("S", folder, testFile);
        t.loadInfo();
        return t;
    }
};

std::string lists(const cls_zSTRIKES& r) {
    return r.goodList() + "|" + r.badList() + "|" + r.noiseList + "|best " + r.Best;
}
}  // namespace

TEST_F(StrikeCommands, RowsFollowTheDepthsThenGoodBadAndNoise) {
    struct Expect {
        std::string file;
        char quality;
        int32_t depth;
    };
    const std::vector<Expect> all = {{"1", 'P', 1}, {"2", 'G', 1}, {"3", 'B', 1},
                                     {"4", 'P', 2}, {"5", 'N', 2}, {"6", 'P', 3}};
    for (int mode : {0, 1, 2}) {
        const auto rows = Seismic::strikeRows(test, mode);
        std::vector<Expect> expected;
        for (const Expect& e : all)
            if (mode == 0 || (mode == 1) == (e.quality == 'P' || e.quality == 'G')) expected.push_back(e);
        ASSERT_EQ(rows.size(), expected.size()) << mode;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].fileNumber, expected[i].file) << mode;
            EXPECT_EQ(rows[i].quality, expected[i].quality) << mode;
            EXPECT_EQ(rows[i].depthIndex, expected[i].depth) << mode;
        }
    }
    const auto rows = Seismic::strikeRows(test);
    EXPECT_EQ(rows[0].velocity, Seismic::splitList(at(1.0f)->Repeatability, ',')[0]);
    EXPECT_EQ(rows[2].velocity, "");
    EXPECT_EQ(rows[4].velocity, "-");
    EXPECT_EQ(Seismic::strikeRows(cls_VTEST()).size(), 0u);
}

TEST_F(StrikeCommands, MarkingMovesTheStrikeAndWritesTheTestOnlyWhenItChanges) {
    struct Case {
        const char* name;
        std::function<StrikeChange(cls_VTEST&)> command;
        StrikeChange result;
        float z;
        std::string after;  // good|bad|noise|best of the depth
    };
    const std::vector<Case> cases = {
        {"bad of the best", [](cls_VTEST& t) { return Seismic::markBad(t, "1"); }, StrikeChange::Changed, 1.0f,
         "2|3,1||best 2"},
        {"bad of a bad one", [](cls_VTEST& t) { return Seismic::markBad(t, "3"); }, StrikeChange::Unchanged, 1.0f,
         "1,2|3||best 1"},
        {"noise of a good one", [](cls_VTEST& t) { return Seismic::markNoise(t, "4"); }, StrikeChange::Changed,
         2.0f, "||5,4|best "},
        {"noise of a noise one", [](cls_VTEST& t) { return Seismic::markNoise(t, "5"); },
         StrikeChange::Unchanged, 2.0f, "4||5|best 4"},
        {"good of a bad one", [](cls_VTEST& t) { return Seismic::markGood(t, "3", false); },
         StrikeChange::Changed, 1.0f, "1,2,3|||best 1"},
        {"good of a noise one", [](cls_VTEST& t) { return Seismic::markGood(t, "5", false); },
         StrikeChange::Changed, 2.0f, "4,5|||best 4"},
        {"best of a good one", [](cls_VTEST& t) { return Seismic::markGood(t, "2", true); },
         StrikeChange::Changed, 1.0f, "1,2|3||best 2"},
        {"best of a bad one", [](cls_VTEST& t) { return Seismic::markGood(t, "3", true); },
         StrikeChange::Changed, 1.0f, "1,2,3|||best 3"},
        {"best of the best", [](cls_VTEST& t) { return Seismic::markGood(t, "1", true); },
         StrikeChange::Unchanged, 1.0f, "1,2|3||best 1"},
        {"good of a good one", [](cls_VTEST& t) { return Seismic::markGood(t, "2", false); },
         StrikeChange::Unchanged, 1.0f, "1,2|3||best 1"},
    };
    for (const Case& c : cases) {
        test = ElabFixture::write(folder, testFile);
        const std::string before = readFile(testFile);
        EXPECT_EQ(c.command(test), c.result) << c.name;
        EXPECT_EQ(lists(*at(c.z)), c.after) << c.name;
        if (c.result == StrikeChange::Unchanged) {
            EXPECT_EQ(readFile(testFile), before) << c.name;
        } else {
            const cls_VTEST t = stored();
            EXPECT_EQ(lists(*t.STRIKES.item(t.STRIKES.getIndex_byZ(c.z))), c.after) << c.name;
        }
    }
    // A strike set back to good is evaluated again: its velocity joins the depth's.
    test = ElabFixture::write(folder, testFile);
    ASSERT_EQ(Seismic::markGood(test, "3", false), StrikeChange::Changed);
    const auto velocities = Seismic::splitList(at(1.0f)->Repeatability, ',');
    ASSERT_EQ(velocities.size(), 3u);
    EXPECT_GT(std::stoi(velocities[2]), 0);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(StrikeCommands, ACommandFindsTheRecordThatHoldsTheFileWhateverDepthsWereAddedSince) {
    // A record added in front shifts every position the rows were listed with.
    const auto rows = Seismic::strikeRows(test);
    auto shallow = std::make_shared<cls_zSTRIKES>();
    shallow->Z(0.5f);
    test.STRIKES.add(shallow);
    ASSERT_EQ(rows[3].fileNumber, "4");
    ASSERT_EQ(test.STRIKES.item(rows[3].depthIndex)->Z(), 1.0f);  // the old position names another depth
    EXPECT_EQ(Seismic::markBad(test, "4"), StrikeChange::Changed);
    EXPECT_EQ(lists(*at(2.0f)), "|4|5|best ");
    EXPECT_EQ(lists(*at(1.0f)), "1,2|3||best 1");

    // A file that no record holds any more is told, and nothing is written.
    const std::string before = readFile(testFile);
    for (const auto& command : std::vector<std::function<StrikeChange()>>{
             [&] { return Seismic::markBad(test, "9"); }, [&] { return Seismic::markNoise(test, "9"); },
             [&] { return Seismic::markGood(test, "9", true); },
             [&] { return Seismic::changeSeismogramZ(test, "9", 2.0f); }}) {
        prompter.shown.clear();
        EXPECT_EQ(command(), StrikeChange::Missing);
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_NE(prompter.shown[0].text.find("seismogram 9 "), std::string::npos) << prompter.shown[0].text;
    }
    EXPECT_EQ(readFile(testFile), before);
}

TEST_F(StrikeCommands, ChangingTheDepthMovesTheStrikeAndRewritesItsFile) {
    // The only strike of 3.00 m joins 2.00 m; the emptied record goes.
    ASSERT_EQ(Seismic::changeSeismogramZ(test, "6", 2.0f), StrikeChange::Changed);
    EXPECT_EQ(test.STRIKES.Count(), 2);
    EXPECT_EQ(lists(*at(2.0f)), "4,6||5|best 4");
    EXPECT_FLOAT_EQ(cls_SEISMOGRAM::loadZ(folder / "6.zlk"), 2.0f);
    EXPECT_EQ(stored().STRIKES.Count(), 2);

    // A new depth is made in depth order; a noise strike keeps its list.
    ASSERT_EQ(Seismic::changeSeismogramZ(test, "5", 1.5f), StrikeChange::Changed);
    EXPECT_EQ(lists(*test.STRIKES.item(2)), "||5|best ");
    EXPECT_FLOAT_EQ(test.STRIKES.item(2)->Z(), 1.5f);

    // Within 0.5 mm of its own depth the strike goes to the end of its list.
    ASSERT_EQ(Seismic::changeSeismogramZ(test, "1", 1.0004f), StrikeChange::Changed);
    EXPECT_EQ(lists(*at(1.0f)), "2,1|3||best 2");

    // A file whose header gives another depth (changed outside the test) still
    // leaves the record that holds it.
    cls_SEISMOGRAM moved;
    ASSERT_EQ(moved.loadFile(folder / "2.zlk"), 0);
    moved.Z(7.0f);
    ASSERT_EQ(moved.saveFile(folder / "2.zlk"), 0);
    ASSERT_EQ(Seismic::changeSeismogramZ(test, "2", 2.0f), StrikeChange::Changed);
    EXPECT_EQ(lists(*at(1.0f)), "1|3||best 1");
    EXPECT_EQ(lists(*at(2.0f)), "4,6,2|||best 4");

    // An unreadable file stays where it is, and so does its strike.
    writeFile("VS_1/4.zlk", "Z [m] = 2\r\nNSamples = x\r\n");
    const std::string before = readFile(testFile);
    prompter.shown.clear();
    EXPECT_EQ(Seismic::changeSeismogramZ(test, "4", 5.0f), StrikeChange::NotRead);
    EXPECT_EQ(lists(*at(2.0f)), "4,6,2|||best 4");
    EXPECT_EQ(readFile(testFile), before);
    EXPECT_EQ(readFile(folder / "4.zlk"), "Z [m] = 2\r\nNSamples = x\r\n");
    EXPECT_FALSE(prompter.shown.empty());
}
