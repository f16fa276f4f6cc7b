// The compression-wave window struck at the blade depths 3 and 4 m of a new
// sounding at one gain, against a simulated ground of known velocity whose
// blow moves the converter by a known number of counts per unit of gain: the
// receiver pairs it files in the vertical's compression-wave test, what it
// tells the operator, the arrivals it stores in the pseudo-interval test file
// and the velocities the office's pseudo-interval window shows from them.
// Traces that use little of the converter give the ground's velocity, or no
// pair, no arrival and a message that says to raise the gain.
#include <QTabWidget>
#include <optional>
#include <string>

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

class TracesOnTheConverter : public AcqWindowTest, public testing::WithParamInterface<Blows> {
protected:
    void prepareStore() override { storeWithoutStrikes(); }
    void SetUp() override {
        AcqWindowTest::SetUp();
        sim.unit.setReceiverDistances(3, 500, 604);
    }
    void TearDown() override {
        delete office;
        AcqWindowTest::TearDown();
    }
    void strikeAt(double blade) {
        sim.unit.ground.bladeDepth = blade;
        child<QLineEdit>("txtZ")->setText(QString::number(blade, 'f', 3));
        click("cmd_Acquire");
        ASSERT_TRUE(child<QPushButton>("cmd_Save")->isEnabled()) << blade;
        click("cmd_Save");
    }
    // The velocity the office's window shows for a receiver's interval from
    // ZTop; none when it shows none.
    std::optional<int> officeVelocity(int16_t receiver, const char* zTop) {
        if (!office) {
            pseudoui::connectPseudoWindows();
            office = startup::windowSetMakers().pseudoElab("P", vertical);
            office->show();
            QApplication::processEvents();
        }
        office->findChild<QTabWidget*>("tbsPseudo")->setCurrentIndex(receiver - 1);
        QApplication::processEvents();
        auto* grid = office->findChild<QTableWidget*>("gridDelay");
        for (int row = 2; row < grid->rowCount(); ++row)
            if (grid->item(row, 1)->text() == zTop && !grid->item(row, 3)->text().isEmpty())
                return grid->item(row, 3)->text().toInt();
        return std::nullopt;
    }

    QWidget* office = nullptr;
};

TEST_P(TracesOnTheConverter, GiveTheGroundsVelocityOrNoPairForTheirCause) {
    const Blows b = GetParam();
    sim.unit.ground.velocityP = b.velocity;
    sim.unit.ground.countsPerGain = b.countsPerGain;
    openPseudoInterval();
    child<QComboBox>("cmb_Gain")->setCurrentText(b.gain);
    ASSERT_EQ(child<QComboBox>("cmb_Gain")->currentText(), b.gain);
    prompter.shown.clear();
    ASSERT_NO_FATAL_FAILURE(strikeAt(3.0));
    ASSERT_NO_FATAL_FAILURE(strikeAt(4.0));

    cls_VTEST pairs;
    pairs.setStrWave("P", vertical->VpTEST->strSeismogramFolder, vertical->VpTEST->strSeismogramFile);
    ASSERT_TRUE(pairs.loadInfo());
    for (int32_t i = 1; i <= pairs.STRIKES.Count(); ++i)
        EXPECT_NEAR(pairs.STRIKES.item(i)->V, b.velocity, 0.05 * b.velocity) << pairs.STRIKES.item(i)->Z() << " m";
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
        if (b.measurable) {
            ASSERT_GT(index, 0) << told;
            for (const auto& item : *stored.collectionCanale(p.receiver)) EXPECT_GT(item->tArrival, 0) << item->Z;
            // The office's velocity from the arrivals agrees with the pair's.
            ASSERT_TRUE(shown.has_value());
            EXPECT_NEAR(*shown, b.velocity, 0.05 * b.velocity);
            EXPECT_NEAR(*shown, pairs.STRIKES.item(index)->V, 0.05 * b.velocity);
        } else {
            EXPECT_LE(index, 0);
            const std::string cause = pairLine(6766, p);
            ASSERT_NE(cause.find(p.upper), std::string::npos) << cause;
            EXPECT_NE(told.find(cause), std::string::npos) << told;
            for (const auto& item : *stored.collectionCanale(p.receiver)) EXPECT_EQ(item->tArrival, 0) << item->Z;
            EXPECT_FALSE(shown.has_value());
        }
    }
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
