// Strike records by depth: order, the 0.0005 m lookups, the closest depth and
// moving a seismogram to another depth.
#include <gtest/gtest.h>

#include "seismic/SeismicTestSupport.h"
#include "seismic/interval/cls_STRIKES.h"
#include "support/TestSupport.h"

namespace {
// The tests check how a collection of strike records keeps its depth order, finds records by depth
// and moves a seismogram between depths. The helper here builds bare records that hold only a
// depth, and the tests add strikes to them as needed. Records are shared pointers, so a test can
// keep one and see through it what the collection did. The move tests also write real files, since
// a move changes both the records and the depth stored in the file.
cls_STRIKES::Record at(float z) {
    auto r = std::make_shared<cls_zSTRIKES>();
    r->Z(z);
    return r;
}

std::vector<float> depths(const cls_STRIKES& s) {
    std::vector<float> z;
    for (const auto& r : s) z.push_back(r->Z());
    return z;
}
}  // namespace

TEST(StrikeCollection, AddKeepsDepthOrderAndPutsEqualDepthsInFront) {
    cls_STRIKES s;
    EXPECT_EQ(s.add(at(1.0f)), 1);
    EXPECT_EQ(s.add(at(3.0f)), 2);
    // Positions count from 1, and add returns the one the record received: 2.00 goes between 1.00
    // and 3.00 and pushes the latter to 3.
    EXPECT_EQ(s.add(at(2.0f)), 2);
    EXPECT_EQ(depths(s), (std::vector<float>{1.0f, 2.0f, 3.0f}));

    const auto twin = at(2.0f);
    // A record of equal depth goes in front of the existing one; comparing the pointers tells the
    // twins apart.
    EXPECT_EQ(s.add(twin), 2);
    EXPECT_EQ(s.item(2), twin);
    EXPECT_EQ(s.add(at(1.0f)), 1);
    EXPECT_EQ(s.Count(), 5);
    EXPECT_EQ(s.item(0), nullptr);
    EXPECT_EQ(s.item(6), nullptr);
}

TEST(StrikeCollection, DepthLookups) {
    cls_STRIKES s;
    // An empty collection answers 0, while a depth missing from a filled one gives -1.
    EXPECT_EQ(s.getIndex_byZ(2.0f), 0);
    EXPECT_EQ(s.getIndex_ClosestZ(2.0f), 0);
    EXPECT_EQ(s.getDeepestZ(), 0.0f);
    for (float z : {1.0f, 2.0f, 3.0f}) s.add(at(z));

    struct Case {
        float z;
        int16_t byZ;
        int16_t closest;
    };
    // The closest position is negative unless the depth is exactly equal: 2.0004 is found by
    // getIndex_byZ as 2, yet gives -2 here. Halfway between two depths the deeper one wins, so 2.5
    // gives -3.
    for (const Case& c : {Case{2.0004f, 2, -2}, Case{1.9996f, 2, -2}, Case{2.0006f, -1, -2}, Case{2.0f, 2, 2},
                          Case{2.4f, -1, -2}, Case{2.5f, -1, -3}, Case{0.0f, -1, -1}, Case{9.0f, -1, -3}}) {
        EXPECT_EQ(s.getIndex_byZ(c.z), c.byZ) << c.z;
        EXPECT_EQ(s.getIndex_ClosestZ(c.z), c.closest) << c.z;
    }
    EXPECT_EQ(s.getDeepestZ(), 3.0f);
    EXPECT_EQ(s.deepestIndex(), 3);
}

TEST(StrikeCollection, CountsDepthsWithGoodStrikesAndAnswersPerFile) {
    cls_STRIKES s;
    EXPECT_EQ(s.countSignicative(), 0);
    auto a = at(1.0f), b = at(2.0f);
    a->addGood("1", 200, "5,180;4;0,0");
    b->addNoise("2", "n");
    s.add(a);
    s.add(b);
    // The depth at 2.00 m holds only a noise strike and does not count.
    EXPECT_EQ(s.countSignicative(), 1);
    EXPECT_EQ(s.getQualityOfSeismogram(1.0002f, "1"), "g");
    EXPECT_EQ(s.getQualityOfSeismogram(2.0f, "2"), "n");
    EXPECT_EQ(s.getElabStringOfSeismogram(1.0f, "1"), "5,180;4;0,0");
    EXPECT_EQ(s.getElabStringOfSeismogram(5.0f, "1"), "");
    EXPECT_TRUE(s.Remove(1));
    EXPECT_FALSE(s.Remove(4));
    EXPECT_EQ(s.Count(), 1);
}

class StrikeMove : public ZelkTest {
protected:
    // A trigger type of 2 marks a recording that belongs in the noise list.
    std::filesystem::path writeSeismogram(const std::string& name, float z, int16_t trig = 1) {
        cls_SEISMOGRAM rec = SeismicTest::delayedWavelet(1024, 50, 20);
        rec.Z(z);
        rec.intTypeTrig = trig;
        const auto path = tempDir / (name + ".zlk");
        EXPECT_EQ(rec.saveFile(path), 0);
        return path;
    }
};

TEST_F(StrikeMove, TheOnlyStrikeOfADepthMovesToANewDepth) {
    const auto path = writeSeismogram("4", 2.0f);
    cls_STRIKES s;
    auto r1 = at(1.0f), r2 = at(2.0f), r3 = at(3.0f);
    r1->addGood("1", 100, "");
    r2->addGood("4", 100, "5,180;4;0,0");
    r3->addGood("9", 100, "");
    for (auto& r : {r1, r2, r3}) s.add(r);

    ASSERT_TRUE(s.moveFile(path, 2.0f, 2.5f));
    // The record at 2.00 m lost its only strike and is gone, so there are still three depths.
    EXPECT_EQ(depths(s), (std::vector<float>{1.0f, 2.5f, 3.0f}));
    EXPECT_EQ(cls_SEISMOGRAM::loadZ(path), 2.5f);

    // The expected velocity is worked out from the file after the move, because the depth enters
    // into it; the 100 given at the start must not survive.
    cls_SEISMOGRAM expected;
    ASSERT_EQ(expected.loadFile(path), 0);
    expected.set_elabString("5,180;4;0,0");
    expected.evalV();
    const auto moved = s.item(2);
    EXPECT_EQ(moved->goodList(), "4");
    EXPECT_EQ(moved->gElab, "5,180;4;0,0");
    EXPECT_EQ(moved->Repeatability, std::to_string(expected.V()));
}

TEST_F(StrikeMove, ANoiseStrikeMovesUnprocessedIntoTheNoiseList) {
    const auto path = writeSeismogram("6", 2.0f, 2);
    cls_STRIKES s;
    auto r2 = at(2.0f), r3 = at(3.0f);
    r2->addGood("5", 300, "");
    r2->addNoise("6", "6;0;-1");
    s.add(r2);
    s.add(r3);
    // 3.0003 lies within 0.0005 m of 3.00, so the strike joins that record and no new depth is
    // made.
    ASSERT_TRUE(s.moveFile(path, 2.0f, 3.0003f));
    EXPECT_EQ(s.Count(), 2);
    EXPECT_EQ(r2->noiseList, "");
    EXPECT_EQ(r3->noiseList, "6");
    // The processing string moves along unchanged, and the good list stays empty.
    EXPECT_EQ(r3->nElab, "6;0;-1");
    EXPECT_EQ(r3->goodList(), "");
}

TEST_F(StrikeMove, AFileThatCannotBeReadIsNeitherRewrittenNorMoved) {
    const auto path = writeFile("7.zlk", "Z [m] = 2.00\r\nNSamples = abc\r\n");
    cls_STRIKES s;
    auto r2 = at(2.0f);
    r2->addGood("7", 300, "");
    s.add(r2);
    // The file is unreadable, so the move fails as a whole: bytes, record and list all stay as
    // they were.
    EXPECT_FALSE(s.moveFile(path, 2.0f, 4.0f));
    EXPECT_EQ(readFile(path), "Z [m] = 2.00\r\nNSamples = abc\r\n");
    EXPECT_EQ(s.Count(), 1);
    EXPECT_EQ(r2->goodList(), "7");
    EXPECT_FALSE(s.moveFile(path, 5.0f, 4.0f));  // no record at the source depth
}
