// Stacks of the good strikes of a depth, receiver pairs built from the stacks
// of two depths, and the velocity matrix by reference depth.
#include "seismic/interval/StackedPairs.h"

#include <gtest/gtest.h>

#include "seismic/interval/ElabFixture.h"
#include "seismic/interval/IntervalTestSupport.h"

namespace fs = std::filesystem;

namespace {
// One good strike per depth at 1, 2 and 3 m: the wave reaches receiver 1 of
// depth k 10 k samples (1 ms a metre) after the trigger, and receiver 2 five
// samples later; receivers `spacing` apart. Each blow samples receiver 2 its
// own time after receiver 1: 10 k us.
class StackedPairs : public IntervalTest {
protected:
    fs::path folder, testFile;
    cls_VTEST test;

    void SetUp() override {
        IntervalTest::SetUp();
        folder = tempDir / "VS_1";
        testFile = tempDir / "VS_1.dat";
    }
    void writeSounding(float spacing, int16_t lastTrigger = 1) {
        fs::create_directories(folder);
        test = cls_VTEST();
        test.setStrWave("S", folder, testFile);
        for (int k = 1; k <= 3; ++k) {
            const int centre = 300 + 10 * k;
            cls_SEISMOGRAM s = SeismicTest::makeRecord(
                1000, 100, [=](int i) { return 128 + SeismicTest::ricker(i * 100.0, centre * 100.0, 150, 60); },
                [=](int i) { return 128 + SeismicTest::ricker(i * 100.0, (centre + 5) * 100.0, 150, 40); });
            s.Z(static_cast<float>(k));
            s.sngDZG = spacing;
            s.intTypeTrig = k == 3 ? lastTrigger : 1;
            s.TrigDelay(1);
            s.sngDelayCh2 = channel2Delay(k);
            ASSERT_EQ(s.saveFile(folder / (std::to_string(k) + ".zlk")), 0);
            auto r = std::make_shared<cls_zSTRIKES>();
            r->Z(static_cast<float>(k));
            r->addGood(std::to_string(k), 200, "");
            test.STRIKES.add(r);
        }
    }
    static float channel2Delay(int k) { return 10.0f * static_cast<float>(k); }
    static cls_SEISMOGRAM load(const fs::path& p) {
        cls_SEISMOGRAM s;
        EXPECT_EQ(s.loadFile(p), 0) << p;
        return s;
    }
};
}  // namespace

TEST_F(StackedPairs, AStackAveragesItsUsableStrikesLastOneHalf) {
    cls_VTEST fixture = ElabFixture::write(folder, testFile);
    const cls_SEISMOGRAM s1 = load(folder / "1.zlk"), s2 = load(folder / "2.zlk");
    auto stack = Seismic::stackGoodSeismograms(fixture, 1);
    ASSERT_TRUE(stack);
    EXPECT_EQ(stack->strNotes, "1 - 2 (2)");
    // The stack's own mean stays 0, the value of a new record.
    for (size_t i : {0u, 310u, 999u})
        EXPECT_FLOAT_EQ(stack->vG1r()[i], ((s2.vG1r()[i] - s2.mediaG1r()) + s1.vG1r()[i]) / 2);
    // One usable strike: the stack is that strike.
    stack = Seismic::stackGoodSeismograms(fixture, 2);
    EXPECT_EQ(stack->strNotes, "4 (1)");
    EXPECT_EQ(stack->vG2r(), load(folder / "4.zlk").vG2r());
    EXPECT_FLOAT_EQ(stack->Z(), 2.0f);

    // Another sampling interval is left out; a strike that is not externally
    // triggered too; a depth without usable strikes gives an empty record.
    cls_SEISMOGRAM other = load(folder / "2.zlk");
    other.sngTcamp(50);
    ASSERT_EQ(other.saveFile(folder / "2.zlk"), 0);
    EXPECT_EQ(Seismic::stackGoodSeismograms(fixture, 1)->strNotes, "1 (1)");
    cls_SEISMOGRAM auto6 = load(folder / "6.zlk");
    auto6.intTypeTrig = 0;
    ASSERT_EQ(auto6.saveFile(folder / "6.zlk"), 0);
    stack = Seismic::stackGoodSeismograms(fixture, 3);
    ASSERT_TRUE(stack);
    EXPECT_EQ(stack->intN(), 0);
    EXPECT_EQ(stack->strNotes, "");
    fixture.STRIKES.item(3)->remove_fromGood("6");
    EXPECT_FALSE(Seismic::stackGoodSeismograms(fixture, 3));

    // Stack files: 300 + the position, none for a depth without usable
    // strikes; by trigger delay alone every depth with good strikes, the
    // sampling interval not compared.
    fixture = ElabFixture::write(folder, testFile);
    ASSERT_EQ(other.saveFile(folder / "2.zlk"), 0);
    ASSERT_EQ(auto6.saveFile(folder / "6.zlk"), 0);
    EXPECT_EQ(Seismic::saveStackedSeismograms(fixture, tempDir / "stacks"), 2);
    EXPECT_EQ(load(tempDir / "stacks" / "301.zlk").strNotes, "1 (1)");
    EXPECT_FALSE(fs::exists(tempDir / "stacks" / "303.zlk"));
    EXPECT_EQ(Seismic::saveStackedSeismogramsDelayOnly(fixture, tempDir / "delay"), 3);
    EXPECT_EQ(load(tempDir / "delay" / "1.zlk").strNotes, "2 / 2");
    EXPECT_NE(readFile(tempDir / "delay" / "3.zlk").find("Notes = 0 / 1"), std::string::npos);
}

TEST_F(StackedPairs, AReceiverPairLiesHalfTheSpacingFromTheMiddleOfItsDepths) {
    struct Case {
        int16_t channel;
        float spacing, z;
    };
    for (const Case& c : {Case{1, 1.0f, 1.0f}, Case{2, 1.0f, 2.0f}, Case{2, 0.4f, 1.7f}, Case{1, 0.4f, 1.3f}}) {
        writeSounding(c.spacing);
        const fs::path out = tempDir / ("pairs" + std::to_string(c.channel));
        ASSERT_EQ(Seismic::savePseudoPairs(test, c.channel, out), 2);
        const cls_SEISMOGRAM pair = load(out / "1.zlk");
        EXPECT_FLOAT_EQ(pair.Z(), c.z) << c.channel << " " << c.spacing;
        EXPECT_FLOAT_EQ(pair.sngDZG, 1.0f);
        const cls_SEISMOGRAM upper = load(folder / "1.zlk"), lower = load(folder / "2.zlk");
        const auto& take = [&](const cls_SEISMOGRAM& s) { return c.channel == 1 ? s.vG1r() : s.vG2r(); };
        EXPECT_EQ(pair.vG1r(), take(upper));
        EXPECT_EQ(pair.vG2r(), take(lower));
        EXPECT_EQ(pair.strNotes, "1 (1) - 2 (1)");
        // Both traces are one receiver's. Receiver 1 is sampled at the same
        // time after each trigger: nothing delays channel 2 behind channel 1
        // but the wave. Receiver 2 is sampled each blow's own delay after it:
        // the lower depth's trace lags by the difference.
        EXPECT_FLOAT_EQ(pair.sngDelayCh2, c.channel == 1 ? 0.0f : channel2Delay(2) - channel2Delay(1))
            << c.channel;
        EXPECT_FLOAT_EQ(load(out / "2.zlk").Z(), c.z + 1);
    }
    // A depth without a usable stack writes no pair, and is told.
    writeSounding(0.5f, 2);
    prompter.shown.clear();
    EXPECT_EQ(Seismic::savePseudoPairs(test, 1, tempDir / "short"), 1);
    EXPECT_FALSE(fs::exists(tempDir / "short" / "2.zlk"));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find("2.00 m"), std::string::npos);
}

TEST_F(StackedPairs, PairsAtAMinimumDistanceAndAcrossReceivers) {
    writeSounding(0.5f);
    EXPECT_EQ(Seismic::savePseudoPairsMinDistance(test, 2, 1.5f, tempDir / "min"), 1);
    const cls_SEISMOGRAM far = load(tempDir / "min2" / "1.zlk");
    EXPECT_FLOAT_EQ(far.Z(), 2.25f);
    EXPECT_FLOAT_EQ(far.sngDZG, 2.0f);
    EXPECT_EQ(far.vG2r(), load(folder / "3.zlk").vG2r());
    EXPECT_EQ(Seismic::savePseudoPairsMinDistance(test, 1, 5.0f, tempDir / "none"), 0);
    EXPECT_FALSE(fs::exists(tempDir / "none1"));

    ASSERT_EQ(Seismic::saveCrossReceiverPairs(test, tempDir / "cross"), 2);
    const cls_SEISMOGRAM cross = load(tempDir / "cross" / "1.zlk");
    EXPECT_EQ(cross.vG1r(), load(folder / "1.zlk").vG2r());
    EXPECT_EQ(cross.vG2r(), load(folder / "2.zlk").vG1r());
    EXPECT_FLOAT_EQ(cross.sngDZG, 0.5f);  // from 1.25 m to 1.75 m
    EXPECT_FLOAT_EQ(cross.Z(), 1.5f);
    // Receiver 2 of the upper blow is sampled its delay after the trigger,
    // receiver 1 of the lower blow at it.
    EXPECT_FLOAT_EQ(cross.sngDelayCh2, -channel2Delay(1));
    EXPECT_EQ(cross.strNotes, "(1 (1)) - (2 (1))");
}

TEST_F(StackedPairs, TheVelocityMatrixTakesEachOtherDepthAsReference) {
    writeSounding(0.5f);
    const auto m = Seismic::velocityMatrixByReference(test, 1);
    ASSERT_EQ(m.cells.size(), 2u);
    ASSERT_EQ(m.rows.size(), 2u);
    for (const auto& row : m.cells) ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(m.cells[0][1], 0.0f);
    EXPECT_EQ(m.cells[1][2], 0.0f);

    // The direct cell of step 1 is the velocity of the pair of depths 1 and 2.
    ASSERT_EQ(Seismic::savePseudoPairs(test, 1, tempDir / "pairs"), 2);
    cls_SEISMOGRAM pair = load(tempDir / "pairs" / "1.zlk");
    pair.setDefaultElabParameters();
    pair.prepareForEvalv();
    ASSERT_TRUE(pair.evalV());
    ASSERT_GT(pair.DeltaT(), 0.5f);
    const auto path = [](float zr) { return std::sqrt(1.4 * 1.4 + static_cast<double>(zr) * zr); };
    EXPECT_NEAR(m.cells[0][2], (path(1.75f) - path(0.75f)) * 1000 / pair.DeltaT(), 0.01);
    // With depth 3 as reference the step is the difference of two delays of
    // the same sign, so every cell of this sounding is positive.
    for (const auto& row : m.cells)
        for (size_t j = 1; j < row.size(); ++j)
            if (row[j] != 0) {
                EXPECT_GT(row[j], 0);
            }
    EXPECT_GT(m.cells[0][3], 0);
    EXPECT_EQ(m.rows[0].size(), 3u * 5);
    EXPECT_EQ(m.rows[0].substr(0, 5), "    0");

    // The positive variant keeps the positive cells only; fewer than two
    // depths give no matrix.
    const auto positive = Seismic::velocityMatrixByReference(test, 1, true);
    EXPECT_EQ(positive.cells, m.cells);
    test.STRIKES.Remove(3);
    test.STRIKES.Remove(2);
    EXPECT_TRUE(Seismic::velocityMatrixByReference(test, 1).cells.empty());
}
