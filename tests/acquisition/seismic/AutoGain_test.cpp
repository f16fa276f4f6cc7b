// The gain advice after a strike and the gain proposed at a new depth.
#include "acquisition/seismic/AutoGain.h"

#include "SeismicAcqSupport.h"
#include "base/SeismicSetup.h"

using namespace SeismicAcq;

namespace {
int indexOf(int32_t gain) {
    const auto g = Global::samplingStepList();
    return static_cast<int>(std::find(g.begin(), g.end(), gain) - g.begin());
}
// The swing that gives a coefficient.
float swingFor(float coefficient) { return 127.5f / coefficient; }
}  // namespace

TEST(GainCoefficient, SwingGivesTheCoefficientOfTheTests) {
    EXPECT_FLOAT_EQ(AcqTest::swinging(320, swingFor(4.0f)).bestGainCoefficient(), 4.0f);
    EXPECT_FLOAT_EQ(AcqTest::swinging(320, 127.5f).bestGainCoefficient(), 0.5f);  // exactly 1: clips
}

class GainAdvice : public StoredTestsTest {};

TEST_F(GainAdvice, AfterAStrikeByCoefficientAndMode) {
    struct Case {
        int16_t trigger;
        float gain, coefficient;
        bool automatic;
        int32_t newGain;
        std::string message;  // "" none
    };
    const std::string clip = Strings::getStringRange("418-419", 2);
    const std::string weak = Strings::getStringRange("420-421", 2);
    const Case cases[] = {
        {2, 320, 0.5f, true, 320, ""},      // noise: nothing moves
        {2, 320, 8.0f, false, 320, ""},     // noise: no advice
        {1, 320, 0.5f, false, 320, clip},   // manual, clipping
        {1, 320, 6.375f, false, 320, weak + " 1000."},  // 320 x 6.375 / 2 = 1020
        {1, 20, 12.75f, false, 20, weak + " 100."},     // 20 x 12.75 / 2 = 127.5
        {1, 20480, 8.0f, false, 20480, weak + " 20480."},
        {1, 320, 3.9f, false, 320, ""},
        {1, 320, 4.0f, true, 400, ""},
        {1, 320, 3.9f, true, 320, ""},
        {1, 320, 0.5f, true, 200, ""},
        {1, 20480, 5.0f, true, 20480, ""},
        {1, 20, 0.5f, true, 20, ""},
    };
    for (const Case& c : cases) {
        prompter.shown.clear();
        const cls_SEISMOGRAM s = AcqTest::swinging(c.gain, swingFor(c.coefficient), c.trigger);
        const int index = adviseGainAfterStrike(s, c.automatic, indexOf(static_cast<int32_t>(c.gain)));
        EXPECT_EQ(Global::samplingStepList()[static_cast<size_t>(index)], c.newGain) << c.gain << " " << c.coefficient;
        if (c.message.empty()) {
            EXPECT_TRUE(prompter.shown.empty()) << c.gain << " " << c.coefficient;
        } else {
            ASSERT_EQ(prompter.shown.size(), 1u);
            EXPECT_EQ(prompter.shown[0].text, c.message);
            EXPECT_EQ(prompter.shown[0].title, Strings::getString(102));
            EXPECT_EQ(Prompt::iconOf(prompter.shown[0].style), Prompt::Exclamation);
        }
    }
}

TEST(GainProposal, FromTheStrikesOfTheClosestDepth) {
    EXPECT_EQ(proposeGainIndex({{640, 0.5f}, {1280, 2.0f}}, indexOf(1280)), indexOf(320));
    EXPECT_EQ(proposeGainIndex({{500, 2.0f}, {500, 4.0f}}, indexOf(500)), indexOf(800));  // target 850
    EXPECT_EQ(proposeGainIndex({{20480, 3.0f}}, 20), 20);
    EXPECT_EQ(proposeGainIndex({{20480, 3.0f}}, 19), 20);  // a target above the list takes its last gain
    EXPECT_EQ(proposeGainIndex({{20, 0.5f}}, 5), 0);       // half of 20 is below the list
    EXPECT_EQ(proposeGainIndex({}, 5), std::nullopt);
}

class GainAtNewDepth : public StoredTestsTest {
protected:
    void SetUp() override {
        StoredTestsTest::SetUp();
        // Strikes at 2.0 m clipped at 640; at 2.6 m weak at 500.
        AcqTest::store(vs.strSeismogramFolder, 1, AcqTest::swinging(640, 127.5f));
        AcqTest::store(vs.strSeismogramFolder, 2, AcqTest::swinging(1280, swingFor(2)));
        AcqTest::store(vs.strSeismogramFolder, 3, AcqTest::swinging(500, swingFor(2)));
        AcqTest::store(vs.strSeismogramFolder, 4, AcqTest::swinging(500, swingFor(4)));
        record(2.0f, "1,2");
        record(2.6f, "3,4");
    }
};

// The records hold the depth of the receivers' centre: a blade at 2.7 m puts
// it at 2.2 m, closest to the record at 2.0 m.
TEST_F(GainAtNewDepth, TheProposalLooksUpTheCentreOfTheReceivers) {
    const float strikeZ = 2.7f - Global::gGeometry[0];
    EXPECT_EQ(autoGainFromStoredStrikes(vs, strikeZ, indexOf(500)), indexOf(320));
    EXPECT_EQ(autoGainFromStoredStrikes(vs, 2.5f, indexOf(500)), indexOf(800));
    // A record exactly at the depth changes nothing.
    EXPECT_EQ(autoGainFromStoredStrikes(vs, 2.6f, indexOf(500)), std::nullopt);
}

TEST_F(GainAtNewDepth, EntriesThatAreNoFileNumberNeverBecomePaths) {
    // A file outside the folder that a list entry would name.
    AcqTest::store(vertical, 9, AcqTest::swinging(20, 127.5f));
    vs.STRIKES.Clear();
    record(2.0f, "../9,x,0,3");
    EXPECT_EQ(autoGainFromStoredStrikes(vs, 2.2f, indexOf(500)), indexOf(640));  // from 3 alone: 675
    EXPECT_TRUE(prompter.shown.empty());
    vs.STRIKES.Clear();
    record(2.0f, "..\\9");
    EXPECT_EQ(autoGainFromStoredStrikes(vs, 2.2f, indexOf(500)), std::nullopt);
    EXPECT_EQ(autoGainFromStoredStrikes(cls_VTEST{}, 2.2f, 3), std::nullopt);
}

TEST_F(GainAtNewDepth, PseudoIntervalProposalNeedsTwoReadableTraces) {
    AcqTest::store(pseudo.strSeismogramFolder, 1, AcqTest::swinging(640, 127.5f));
    AcqTest::store(pseudo.strSeismogramFolder, 2, AcqTest::swinging(1280, swingFor(2)));
    auto item = pseudo.returnItemFromZ(2.8f, 2);
    item->addSelectedTraces(1);
    EXPECT_EQ(autoGainFromPseudoStrikes(pseudo, 2.8f, indexOf(1280)), std::nullopt);
    item->addDiscardedTraces(2);
    EXPECT_EQ(autoGainFromPseudoStrikes(pseudo, 2.9f, indexOf(1280)), indexOf(320));
    item->addNoiseTraces(5);  // no such file: the gain stays, without a message
    EXPECT_EQ(autoGainFromPseudoStrikes(pseudo, 2.8f, indexOf(1280)), std::nullopt);
    EXPECT_TRUE(prompter.shown.empty());
}
