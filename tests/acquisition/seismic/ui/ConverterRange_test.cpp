// The compression-wave window struck at the blade depths 3 and 4 m of a new
// sounding at one gain, against a simulated ground of known velocity whose
// blow moves the converter by a known number of counts per unit of gain: the
// receiver pairs it files in the vertical's compression-wave test, what it
// tells the operator, the arrivals it stores in the pseudo-interval test file
// and the velocities the office's pseudo-interval window shows from them.
// Traces that use little of the converter give the ground's velocity, or no
// pair, no arrival and a message that says to raise the gain.
#include <QTabBar>
#include <QTabWidget>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AcqWindowTest.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "seismic/pseudo/ui/frmPseudoInterval.h"

namespace {
struct Blows {
    const char* gain;
    double velocity;       // m/s
    double countsPerGain;  // the blow's swing from the quiet level, counts per unit of gain
    bool measurable;       // the wave moves the traces by enough steps of the converter
};

std::ostream& operator<<(std::ostream& out, const Blows& b) {
    return out << "gain " << b.gain << ", " << b.velocity << " m/s, a swing of " << b.countsPerGain * std::stoi(b.gain)
               << " counts";
}

// Each receiver's two depths and the pair between them, for blades at 3 and
// 4 m and receivers 0.604 m apart.
struct ReceiverPair {
    int16_t receiver;
    const char* upper;
    const char* lower;
    float z;
};
constexpr ReceiverPair kPairs[] = {{1, "2.198", "3.198", 2.698f}, {2, "2.802", "3.802", 3.302f}};

std::string pairLine(int16_t entry, const ReceiverPair& p) {
    return Global::replaceAll(Global::replaceAll(Strings::getString(entry), "XXX", p.upper), "YYY", p.lower);
}
}  // namespace

// The compression-wave window on a sounding without strikes, receivers
// 0.604 m apart.
class StrikesOnTheConverter : public AcqWindowTest {
protected:
    void prepareStore() override { storeWithoutStrikes(); }
    void SetUp() override {
        AcqWindowTest::SetUp();
        sim.unit.setReceiverDistances(3, 500, 604);
    }
    void strikeAt(double blade, const char* gain) {
        sim.unit.ground.bladeDepth = blade;
        child<QComboBox>("cmb_Gain")->setCurrentText(gain);
        ASSERT_EQ(child<QComboBox>("cmb_Gain")->currentText(), gain);
        child<QLineEdit>("txtZ")->setText(QString::number(blade, 'f', 3));
        click("cmd_Acquire");
        ASSERT_TRUE(child<QPushButton>("cmd_Save")->isEnabled()) << blade;
        click("cmd_Save");
    }
    // The velocity the office's window shows for a receiver's interval from
    // ZTop; none when it shows none.
    std::optional<int> officeVelocity(int16_t receiver, const char* zTop) {
        pseudoui::connectPseudoWindows();
        std::unique_ptr<QWidget> office(startup::windowSetMakers().pseudoElab("P", vertical));
        office->show();
        QApplication::processEvents();
        office->findChild<QTabWidget*>("tbsPseudo")->setCurrentIndex(receiver - 1);
        QApplication::processEvents();
        auto* grid = office->findChild<QTableWidget*>("gridDelay");
        for (int row = 2; row < grid->rowCount(); ++row)
            if (grid->item(row, 1)->text() == zTop && !grid->item(row, 3)->text().isEmpty())
                return grid->item(row, 3)->text().toInt();
        return std::nullopt;
    }
    // What is stored of each receiver's pair of the blades 3 and 4 m, what
    // the operator was told of it, and what the office's window shows: the
    // pair at the ground's velocity, the arrivals at both depths and the
    // office's velocity from them agreeing with it; or, for traces that use
    // too little of the converter, no pair, no arrival at `weakZ` (a receiver
    // depth of each receiver's pair), no velocity in the office and the cause.
    void expectPairs(bool measurable, double velocity, const std::vector<float>& weakZ = {}) {
        cls_VTEST pairs;
        pairs.setStrWave("P", vertical->VpTEST->strSeismogramFolder, vertical->VpTEST->strSeismogramFile);
        ASSERT_TRUE(pairs.loadInfo());
        for (int32_t i = 1; i <= pairs.STRIKES.Count(); ++i)
            EXPECT_NEAR(pairs.STRIKES.item(i)->V, velocity, 0.05 * velocity) << pairs.STRIKES.item(i)->Z() << " m";
        cls_VPseudo stored;
        stored.strWaveType = "P";
        stored.strFileSism = vertical->VpPseudo->strFileSism;
        stored.strSeismogramFolder = vertical->VpPseudo->strSeismogramFolder;
        ASSERT_TRUE(stored.loadData());
        const std::string told = testing::PrintToString(prompter.messages());

        for (const ReceiverPair& p : kPairs) {
            SCOPED_TRACE(testing::Message() << "receiver " << p.receiver);
            const int16_t index = pairs.STRIKES.getIndex_byZ(p.z);
            const std::optional<int> shown = officeVelocity(p.receiver, p.upper);
            ASSERT_EQ(stored.N(p.receiver), 2);
            EXPECT_EQ(told.find(pairLine(6764, p)), std::string::npos) << told;
            if (measurable) {
                ASSERT_GT(index, 0) << told;
                for (const auto& item : *stored.collectionCanale(p.receiver)) EXPECT_GT(item->tArrival, 0) << item->Z;
                // The office's velocity from the arrivals agrees with the pair's.
                ASSERT_TRUE(shown.has_value());
                EXPECT_NEAR(*shown, velocity, 0.05 * velocity);
                EXPECT_NEAR(*shown, pairs.STRIKES.item(index)->V, 0.05 * velocity);
            } else {
                EXPECT_LE(index, 0);
                const std::string cause = pairLine(6766, p);
                ASSERT_NE(cause.find(p.upper), std::string::npos) << cause;
                EXPECT_NE(told.find(cause), std::string::npos) << told;
                const auto weak = [&](float z) {
                    return weakZ.empty() || std::fabs(z - weakZ[static_cast<size_t>(p.receiver - 1)]) < 0.0005f;
                };
                for (const auto& item : *stored.collectionCanale(p.receiver))
                    EXPECT_TRUE(!weak(item->Z) || item->tArrival == 0) << item->Z << " m: " << item->tArrival;
                EXPECT_FALSE(shown.has_value());
            }
        }
    }
};

class TracesOnTheConverter : public StrikesOnTheConverter, public testing::WithParamInterface<Blows> {};

TEST_P(TracesOnTheConverter, GiveTheGroundsVelocityOrNoPairForTheirCause) {
    const Blows b = GetParam();
    sim.unit.ground.velocityP = b.velocity;
    sim.unit.ground.countsPerGain = b.countsPerGain;
    openPseudoInterval();
    prompter.shown.clear();
    ASSERT_NO_FATAL_FAILURE(strikeAt(3.0, b.gain));
    ASSERT_NO_FATAL_FAILURE(strikeAt(4.0, b.gain));
    expectPairs(b.measurable, b.velocity);
}

// A weak strike saved at a depth whose pairs were filed from strong ones: the
// pairs are filed again from the depth's stack, which the weak strike's
// coarse steps now spoil. They are taken out of the interval test, the depth
// has no arrival, and the operator is told why. Once the weak strike is
// discarded on each receiver's tab and the depth struck again at the higher
// gain, the pairs and the arrivals are back.
TEST_F(StrikesOnTheConverter, AWeakStrikeTakesOutThePairsOfItsDepthUntilItIsDiscarded) {
    sim.unit.ground.velocityP = 1500;
    sim.unit.ground.countsPerGain = 0.05;
    openPseudoInterval();
    ASSERT_NO_FATAL_FAILURE(strikeAt(3.0, "200"));
    ASSERT_NO_FATAL_FAILURE(strikeAt(4.0, "200"));
    ASSERT_NO_FATAL_FAILURE(expectPairs(true, 1500));

    prompter.shown.clear();
    ASSERT_NO_FATAL_FAILURE(strikeAt(4.0, "20"));  // strike 3: one count
    ASSERT_NO_FATAL_FAILURE(expectPairs(false, 1500, {3.198f, 3.802f}));

    for (int receiverTab : {1, 2}) {
        child<QTabBar>("TbsPseudoSism")->setCurrentIndex(receiverTab);
        QApplication::processEvents();
        auto* traces = child<QTableWidget>("GridTraces");
        ASSERT_EQ(traces->rowCount(), 2);  // the deepest depth's strikes 2 and 3
        traces->setCurrentCell(cell("GridTraces", 0, 0) == "3" ? 0 : 1, 0);
        QApplication::processEvents();
        ASSERT_EQ(cell("GridTraces", traces->currentRow(), 0), "3");
        click("cmdDiscard");
    }
    child<QTabBar>("TbsPseudoSism")->setCurrentIndex(0);
    QApplication::processEvents();
    prompter.shown.clear();
    ASSERT_NO_FATAL_FAILURE(strikeAt(4.0, "200"));
    expectPairs(true, 1500);
}

// The simulated blow swings 0.3 counts per unit of gain: 6 counts at gain 20,
// where nine samples in ten stay at the quiet level, and past the converter's
// ends at gain 640. A weak blow swings 0.05 counts per unit: one count at gain
// 20, two at gain 40, ten at gain 200.
INSTANTIATE_TEST_SUITE_P(Gains, TracesOnTheConverter,
                         testing::Values(Blows{"20", 1500, 0.3, true}, Blows{"40", 1500, 0.3, true},
                                         Blows{"200", 1500, 0.3, true}, Blows{"640", 1500, 0.3, true},
                                         Blows{"20", 800, 0.3, true}, Blows{"20", 1500, 0.05, false},
                                         Blows{"40", 800, 0.05, false}, Blows{"200", 1500, 0.05, true}));
