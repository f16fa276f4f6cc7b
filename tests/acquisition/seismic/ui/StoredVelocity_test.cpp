// What lands in the vertical's test of a wave when the operator strikes at two
// depths in the acquisition window of that wave, against a simulated ground:
// the ground's velocity. The shear-wave window files each strike with the
// velocity between its two receivers; the compression-wave window files, for
// each receiver, the pair of its two depths with the velocity between them.
#include "AcqWindowTest.h"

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

class StoredVelocity : public AcqWindowTest, public testing::WithParamInterface<Ground> {
protected:
    void prepareStore() override { storeWithoutStrikes(); }
    void SetUp() override {
        AcqWindowTest::SetUp();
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
    // A gain at which the blow fills much of the converter's range unclipped.
    child<QComboBox>("cmb_Gain")->setCurrentText("320");
    child<QComboBox>("cmb_S")->setCurrentText(ground.sampling);
    ASSERT_EQ(child<QComboBox>("cmb_S")->currentText(), ground.sampling);
    prompter.shown.clear();
    for (double blade : {3.0, 4.0}) {
        sim.unit.ground.bladeDepth = blade;
        child<QLineEdit>("txtZ")->setText(QString::number(blade, 'f', 2));
        click("cmd_Acquire");
        ASSERT_TRUE(child<QPushButton>("cmd_Save")->isEnabled()) << blade;
        click("cmd_Save");
    }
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
