// What lands in the vertical's test of a wave when the operator strikes at two
// depths in the acquisition window of that wave, against a simulated ground:
// the ground's velocity. The shear-wave window files each strike with the
// velocity between its two receivers; the compression-wave window files, for
// each receiver, the pair of its two depths with the velocity between them,
// at every depth of a sounding; a pair whose traces do not hold the wave is
// not filed.
#include <QSlider>
#include <algorithm>

#include "AcqWindowTest.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"

namespace {
struct Ground {
    const char* wave;      // "S" or "P"
    double velocity;       // m/s
    const char* sampling;  // us, as the window lists it
};

std::ostream& operator<<(std::ostream& out, const Ground& g) {
    return out << g.wave << " wave at " << g.velocity << " m/s sampled every " << g.sampling << " us";
}
}  // namespace

// An acquisition window struck at several depths of a sounding without
// strikes, and the receiver pairs the compression-wave window filed into the
// vertical's test, as stored.
class StruckSounding : public AcqWindowTest {
protected:
    void prepareStore() override { storeWithoutStrikes(); }
    // A gain at which the blow fills much of the converter's range unclipped.
    void recordEvery(const char* sampling) {
        child<QComboBox>("cmb_Gain")->setCurrentText("320");
        child<QComboBox>("cmb_S")->setCurrentText(sampling);
        ASSERT_EQ(child<QComboBox>("cmb_S")->currentText(), sampling);
    }
    void strikeAt(const std::vector<double>& blades) {
        for (double blade : blades) {
            sim.unit.ground.bladeDepth = blade;
            child<QLineEdit>("txtZ")->setText(QString::number(blade, 'f', 2));
            click("cmd_Acquire");
            ASSERT_TRUE(child<QPushButton>("cmd_Save")->isEnabled()) << blade;
            click("cmd_Save");
        }
    }
    // Each receiver's pair of two successive depths lies at the middle of its
    // step, half the spacing above or below the middle of the blade's.
    static std::vector<double> pairDepths(const std::vector<double>& blades, double spacing) {
        std::vector<double> depths;
        for (size_t k = 0; k + 1 < blades.size(); ++k)
            for (double side : {-0.5, 0.5})
                depths.push_back((blades[k] + blades[k + 1]) / 2 - 0.5 + side * spacing);
        std::sort(depths.begin(), depths.end());
        return depths;
    }
    cls_VTEST storedPairs() const {
        cls_VTEST stored;
        stored.setStrWave("P", vertical->VpTEST->strSeismogramFolder, vertical->VpTEST->strSeismogramFile);
        EXPECT_TRUE(stored.loadInfo());
        return stored;
    }
};

class StoredVelocity : public StruckSounding, public testing::WithParamInterface<Ground> {
protected:
    void SetUp() override {
        StruckSounding::SetUp();
        // The probe's receivers where the program's settings have them.
        sim.unit.setReceiverDistances(3, 500, 604);
    }
    bool isP() const { return std::string(GetParam().wave) == "P"; }
};

TEST_P(StoredVelocity, IsTheGroundsWithinFivePercent) {
    const Ground ground = GetParam();
    (isP() ? sim.unit.ground.velocityP : sim.unit.ground.velocityS) = ground.velocity;
    if (isP())
        openPseudoInterval();
    else
        openTrueInterval();
    ASSERT_NO_FATAL_FAILURE(recordEvery(ground.sampling));
    prompter.shown.clear();
    ASSERT_NO_FATAL_FAILURE(strikeAt({3.0, 4.0}));
    EXPECT_TRUE(prompter.messages().empty()) << prompter.messages().front().text;

    // Shear waves: the strikes at 2.5 and 3.5 m. Compression waves: the pair
    // of receiver 1 at 2.198 and 3.198 m and that of receiver 2 at 2.802 and
    // 3.802 m, each at the middle of its step.
    const std::shared_ptr<cls_VTEST>& test = isP() ? vertical->VpTEST : vertical->VsTEST;
    cls_VTEST stored;
    stored.setStrWave(ground.wave, test->strSeismogramFolder, test->strSeismogramFile);
    ASSERT_TRUE(stored.loadInfo());
    ASSERT_EQ(stored.STRIKES.Count(), 2);
    const std::vector<float> depths = isP() ? std::vector<float>{2.698f, 3.302f} : std::vector<float>{2.5f, 3.5f};
    for (int32_t i = 1; i <= 2; ++i) {
        const auto record = stored.STRIKES.item(i);
        EXPECT_NEAR(record->Z(), depths[static_cast<size_t>(i - 1)], 0.001) << i;
        EXPECT_NEAR(record->V, ground.velocity, 0.05 * ground.velocity) << record->Z();
    }
}

// Within a blow the unit samples the lower receiver 25 us after the upper one
// at 50 us, 100 us after it at 200 us: a delay between the receivers of one
// blow, none between the two depths of one receiver.
INSTANTIATE_TEST_SUITE_P(Grounds, StoredVelocity,
                         testing::Values(Ground{"P", 800, "50"}, Ground{"P", 1500, "50"}, Ground{"P", 3000, "50"},
                                         Ground{"P", 1500, "200"}, Ground{"S", 200, "200"}));

namespace {
struct Sounding {
    double velocity;       // m/s
    int32_t spacing;       // mm, between the probe's compression-wave receivers
    const char* sampling;  // us, as the window lists it
};

std::ostream& operator<<(std::ostream& out, const Sounding& s) {
    return out << s.velocity << " m/s, receivers " << s.spacing << " mm apart, sampled every " << s.sampling
               << " us";
}
}  // namespace

// A sounding struck from 2 to 15 m: every pair holds the ground's velocity,
// however deep, fast or finely sampled.
class PairsDownTheSounding : public StruckSounding, public testing::WithParamInterface<Sounding> {};

TEST_P(PairsDownTheSounding, EveryPairIsTheGroundsWithinFivePercent) {
    const Sounding s = GetParam();
    sim.unit.setReceiverDistances(3, 500, s.spacing);
    sim.unit.ground.velocityP = s.velocity;
    openPseudoInterval();
    ASSERT_NO_FATAL_FAILURE(recordEvery(s.sampling));
    prompter.shown.clear();
    const std::vector<double> blades{2.0, 4.3, 7.0, 10.0, 15.0};
    ASSERT_NO_FATAL_FAILURE(strikeAt(blades));
    EXPECT_TRUE(prompter.messages().empty()) << testing::PrintToString(prompter.messages());

    const std::vector<double> depths = pairDepths(blades, s.spacing / 1000.0);
    const cls_VTEST stored = storedPairs();
    ASSERT_EQ(stored.STRIKES.Count(), static_cast<int32_t>(depths.size()));
    for (int32_t i = 1; i <= stored.STRIKES.Count(); ++i) {
        const auto record = stored.STRIKES.item(i);
        EXPECT_NEAR(record->Z(), depths[static_cast<size_t>(i - 1)], 0.001) << i;
        EXPECT_NEAR(record->V, s.velocity, 0.05 * s.velocity)
            << record->Z() << " m, window " << record->gElab;
    }
}

INSTANTIATE_TEST_SUITE_P(Grounds, PairsDownTheSounding,
                         testing::Values(Sounding{800, 620, "50"}, Sounding{1500, 620, "50"},
                                         Sounding{3000, 620, "50"}, Sounding{800, 604, "50"},
                                         Sounding{1500, 604, "50"}, Sounding{3000, 604, "50"},
                                         Sounding{800, 620, "200"}, Sounding{1500, 620, "200"},
                                         Sounding{3000, 620, "200"}, Sounding{800, 604, "200"},
                                         Sounding{1500, 604, "200"}, Sounding{3000, 604, "200"}));

// The fewest samples (35 ms at 50 us) hold the first arrival of a slow ground
// down to 12 m, not at 20 m: the pairs from 12 to 20 m have no velocity. They
// are not filed, and the operator is told which and why, once for each
// receiver.
TEST_F(StruckSounding, APairWhoseTracesDoNotHoldTheWaveIsNotFiled) {
    sim.unit.ground.velocityP = 800;
    openPseudoInterval();
    ASSERT_NO_FATAL_FAILURE(recordEvery("50"));
    auto* samples = child<QSlider>("sldNumSamples");
    samples->setValue(0);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(samples, &out);
    prompter.shown.clear();
    ASSERT_NO_FATAL_FAILURE(strikeAt({10.0, 12.0, 20.0}));

    const cls_VTEST stored = storedPairs();
    ASSERT_EQ(stored.STRIKES.Count(), 2);
    for (int32_t i = 1; i <= 2; ++i) {
        EXPECT_NEAR(stored.STRIKES.item(i)->Z(), i == 1 ? 10.19 : 10.81, 0.001);
        EXPECT_NEAR(stored.STRIKES.item(i)->V, 800, 40) << stored.STRIKES.item(i)->gElab;
    }
    const auto told = [](const char* upper, const char* lower) {
        return Global::replaceAll(Global::replaceAll(Strings::getString(6765), "XXX", upper), "YYY", lower);
    };
    const std::vector<PromptRecord> shown = prompter.messages();
    ASSERT_EQ(shown.size(), 2u) << testing::PrintToString(shown);
    EXPECT_NE(shown[0].text.find(told("11.19", "19.19")), std::string::npos) << shown[0].text;
    EXPECT_NE(shown[1].text.find(told("11.81", "19.81")), std::string::npos) << shown[1].text;
}
