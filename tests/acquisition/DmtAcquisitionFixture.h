#pragma once
// DMT acquisition against the simulated unit on virtual time: a DMT test and
// its calibrations in the test's folder, a view that records what the window
// would be told, and a way to run the sampling loop until a condition holds.
#include <functional>
#include <memory>
#include <vector>

#include "SimulatedUnitFixture.h"
#include "acquisition/DmtAcquisition.h"
#include "acquisition/LiveGauge.h"
#include "base/AppSettings.h"
#include "base/PressureText.h"
#include "dmt/Calibration.h"
#include "dmt/DmtTest.h"

struct RecordingView : dmtacq::DmtAcquisitionView {
    bool shown = true;
    int timersArmed = 0;
    bool startPending = false;  // armed and neither fired nor dropped
    int zeroDialogs = 0;
    bool gaugeShown = false;
    std::vector<dmtacq::Box> focused;
    void changed(dmtacq::Change) override {}
    bool isShown() const override { return shown; }
    void focusBox(dmtacq::Box box, bool) override { focused.push_back(box); }
    void scrollReadingsToEnd() override {}
    void startAcquisitionTimer() override {
        ++timersArmed;
        startPending = true;
    }
    void stopAcquisitionTimer() override { startPending = false; }
    void showGaugeFrame(bool on) override { gaugeShown = on; }
    void showZeroOffsetDialog() override { ++zeroDialogs; }
};

class DmtAcquisitionTest : public SimulatedUnitTest {
protected:
    void SetUp() override {
        SimulatedUnitTest::SetUp();
        DMTGlobal::gPressureUnit = 0;
        DMTGlobal::gAcquireDmtInUse = false;
        digitalGuage::gZOffset = 0.896666f;
        digitalGuage::resetGauge();
        digitalGuage::gPreviousSamplePair = {0, 0};
        digitalGuage::gBeeperOnSince = digitalGuage::gBeeperOffSince = 0;
        dmt = std::make_shared<cls_DmtTEST>();
        calibrations.reset();
        dmt->setDatPath(tempDir / "DMT_1.dat");
        dmtacq::VerticalLinks links;
        links.dmtTest = [this] { return dmt; };
        links.calibrations = [this] { return calibrations; };
        links.createCalibrations = [this] {
            calibrations = std::make_shared<cls_Calibration>();
            calibrations->setPathFile(tempDir / "Calibration_1.dat");
            return calibrations;
        };
        acq = std::make_shared<dmtacq::DmtAcquisition>(links);
        acq->setView(&view);
    }
    void TearDown() override {
        acq->detach();
        onPump = nullptr;
        SimulatedUnitTest::TearDown();
    }

    // The unit plays the script; the window is activated and laid out (which
    // proposes the next depth), as the toolbar and the first resize do.
    void activate(probesim::PressureScript script,
                  probesim::ProbeModel model = probesim::ProbeModel::newerGeneration()) {
        // The unit as its identification left it.
        DMTGlobal::gUnitFirmware = model.unitFirmware;
        DMTGlobal::gUnitHardwareId = model.unitId;
        DMTGlobal::gProbeHardwareId = model.probeId;
        useUnit(std::move(model));
        sim.unit.playScript(std::move(script));
        acq->attiva();
        acq->setupAcquisitionMode();
        sim.waitUntilSent();
    }

    // One state of the reading machine as it was entered, with the boxes then.
    struct Step {
        int16_t state;
        std::string a, b, c, z;
        double at;
    };
    // Runs the sampling loop until `done` holds or `limit` seconds have passed,
    // noting every state the machine enters.
    std::vector<Step> runUntil(const std::function<bool()>& done, double limit) {
        return runWith([this] { acq->startAcquisitionLoop(); }, done, limit);
    }
    // The same with the loop started by `start` (a button of the window).
    std::vector<Step> runWith(const std::function<void()>& start, const std::function<bool()>& done,
                              double limit) {
        std::vector<Step> steps;
        int16_t last = -1;
        const double begin = sim.elapsed();
        onPump = [&] {
            if (acq->stateAcquisition != last) {
                last = acq->stateAcquisition;
                steps.push_back({last, acq->text(dmtacq::Box::A), acq->text(dmtacq::Box::B),
                                 acq->text(dmtacq::Box::C), acq->text(dmtacq::Box::Z), sim.elapsed()});
            }
            if (done() || sim.elapsed() - begin > limit) zelkCOMM::gAbortRequested = true;
        };
        start();
        onPump = nullptr;
        return steps;
    }
    static std::vector<int16_t> states(const std::vector<Step>& steps) {
        std::vector<int16_t> out;
        for (const Step& s : steps) out.push_back(s.state);
        return out;
    }

    std::shared_ptr<cls_DmtTEST> dmt = std::make_shared<cls_DmtTEST>();
    std::shared_ptr<cls_Calibration> calibrations;
    RecordingView view;
    std::shared_ptr<dmtacq::DmtAcquisition> acq;
};
