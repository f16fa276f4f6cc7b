// A whole sounding against the simulator program on a pseudo-terminal: three
// depths acquired in each acquisition window, then the elaboration windows
// show the simulator's velocities.
#include <QElapsedTimer>
#include <QTabWidget>

#include "AcqWindowTest.h"
#include "platform/SerialPortTransport.h"
#include "seismic/interval/ui/frmSismElab.h"
#include "seismic/pseudo/ui/frmPseudoInterval.h"
#include "support/SimulatorProgram.h"

class SoundingEndToEnd : public AcqWindowTest {
protected:
    void prepareStore() override { storeWithoutStrikes(); }
    void SetUp() override {
        AcqWindowTest::SetUp();
        ASSERT_TRUE(simulator.launch(simulatorOptions()));
        port.setDevicePath(simulator.devicePath());
        zelkCOMM::initSerialLink(&port, nullptr, [this] {
            QApplication::processEvents();
            // The operator strikes once per wait window; a blow that reached
            // the simulator before the unit's start command is struck again.
            if (!frmWorking::loaded() || simulator.readAllStandardError().contains("nothing was recording"))
                struck_ = false;
            if (frmWorking::loaded() && !struck_) {
                struck_ = true;
                struckAt_.start();
                simulator.write("blow\n");
            }
            // A blow that is never recorded fails the strike instead of
            // leaving the test waiting (a recorded one ends in seconds, on a
            // loaded machine well within the tests' guard).
            if (frmWorking::loaded() && struckAt_.isValid() && struckAt_.elapsed() > kGiveUpMs) {
                ADD_FAILURE() << "the simulator never recorded the blow";
                struckAt_.invalidate();
                zelkCOMM::stopExchange();
            }
        });
    }
    void TearDown() override {
        delete elaboration;
        zelkCOMM::initSerialLink(nullptr);
        port.close();
        simulator.end();
        AcqWindowTest::TearDown();
    }
    virtual QStringList simulatorOptions() const { return {"--no-auto-strike"}; }
    // The blade is pushed to the depth: the simulator confirms it.
    void pushTo(double depth) {
        simulator.write("depth " + std::to_string(depth) + "\n");
        QByteArray said;
        QElapsedTimer waited;
        waited.start();
        while (!said.contains("blade at") && waited.elapsed() < kGiveUpMs)
            said += simulator.readAllStandardError(100);
        ASSERT_TRUE(said.contains("blade at"));
    }
    void sounding(const char* depthPattern, const std::vector<double>& blades = {3.0, 4.0, 5.0}) {
        child<QComboBox>("cmb_Gain")->setCurrentText("320");
        for (double blade : blades) {
            pushTo(blade);
            child<QLineEdit>("txtZ")->setText(QString::fromStdString(Global::formatNumber(static_cast<float>(blade), depthPattern)));
            click("cmd_Acquire");
            ASSERT_TRUE(child<QPushButton>("cmd_Save")->isEnabled()) << blade;
            click("cmd_Save");
        }
    }

    SimulatorProgram simulator;
    Platform::SerialPortTransport port;
    QWidget* elaboration = nullptr;

private:
    bool struck_ = false;
    QElapsedTimer struckAt_;
};

TEST_F(SoundingEndToEnd, ThreeDepthsInEachWindowGiveTheSimulatorsVelocities) {
    openTrueInterval();
    sounding("0.00");
    delete window;
    window = nullptr;
    openPseudoInterval();
    sounding("0.000");
    delete window;
    window = nullptr;

    // Shear waves: every strike of the elaboration grid at 200 m/s.
    SeismicUi::connectSeismicElabWindow();
    elaboration = startup::windowSetMakers().seismicElab("S", vertical);
    elaboration->show();
    QApplication::processEvents();
    auto* grid = elaboration->findChild<QTableWidget*>("Grid");
    ASSERT_EQ(grid->rowCount(), 3);
    for (int r = 0; r < 3; ++r) EXPECT_NEAR(grid->item(r, 1)->text().toInt(), 200, 6) << r;
    delete elaboration;

    // Compression waves: both intervals of both receivers at 1500 m/s.
    pseudoui::connectPseudoWindows();
    elaboration = startup::windowSetMakers().pseudoElab("P", vertical);
    elaboration->show();
    QApplication::processEvents();
    auto* tabs = elaboration->findChild<QTabWidget*>("tbsPseudo");
    for (int receiver = 0; receiver < 2; ++receiver) {
        tabs->setCurrentIndex(receiver);
        QApplication::processEvents();
        auto* velocities = elaboration->findChild<QTableWidget*>("gridDelay");
        ASSERT_EQ(velocities->rowCount(), 2 + 2) << receiver;
        for (int r = 2; r < 4; ++r)
            EXPECT_NEAR(velocities->item(r, 3)->text().toInt(), 1500, 75) << receiver << " " << r;
    }
}

// The ground of another compression-wave velocity than the simulator's own.
class PseudoPairsEndToEnd : public SoundingEndToEnd {
protected:
    static constexpr int kVp = 1200;
    QStringList simulatorOptions() const override {
        return {"--no-auto-strike", "--vp", QString::number(kVp)};
    }
};

// The pseudo-interval acquisition at two depths files, for each receiver, the
// pair of its two depths into the compression-wave interval test, at the
// ground's velocity.
TEST_F(PseudoPairsEndToEnd, EachReceiversPairOfTwoDepthsHasTheGroundsVelocity) {
    openPseudoInterval();
    prompter.shown.clear();
    sounding("0.000", {3.0, 4.0});
    EXPECT_TRUE(prompter.messages().empty()) << prompter.messages().front().text;

    // The simulator's probe has its receivers 0.62 m apart: receiver 1 at
    // 2.19 and 3.19 m, receiver 2 at 2.81 and 3.81 m: one pair each, at the
    // middle of its receiver's step.
    cls_VTEST stored;
    stored.setStrWave("P", vertical->VpTEST->strSeismogramFolder, vertical->VpTEST->strSeismogramFile);
    ASSERT_TRUE(stored.loadInfo());
    ASSERT_EQ(stored.STRIKES.Count(), 2);
    const std::vector<float> depths = {2.69f, 3.31f};
    for (int32_t i = 1; i <= 2; ++i) {
        const auto record = stored.STRIKES.item(i);
        EXPECT_NEAR(record->Z(), depths[static_cast<size_t>(i - 1)], 0.001) << i;
        EXPECT_NEAR(record->V, kVp, kVp * 0.05) << i;
    }
}
