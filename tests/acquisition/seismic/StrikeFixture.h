#pragma once
// A strike test: the serial link on the simulated unit (virtual clock), the
// unit identified as the simulator presents it, the default seismic set-up,
// and a view that records what a window would show during the exchange and
// acts for the operator while the program waits for the blow.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "acquisition/InclinometerDetection.h"
#include "acquisition/SimulatedUnitFixture.h"
#include "acquisition/seismic/StrikeExchange.h"
#include "base/AppSettings.h"
#include "base/SeismicSetup.h"
#include "seismic/Seismogram.h"

class RecordingView : public SeismicAcq::StrikeView {
public:
    std::vector<std::string> calls;
    int32_t downloadSize = 0;
    int32_t lastIndex[2] = {0, 0};
    void showStrikeWait(bool automaticTrigger) override {
        calls.push_back(automaticTrigger ? "wait automatic" : "wait external");
        waiting = true;
    }
    void closeStrikeWait() override {
        calls.push_back("close wait");
        waiting = false;
    }
    void openDownload(int32_t samples) override {
        calls.push_back("download");
        downloadSize = samples;
    }
    void showDownloadByte(int channel, int32_t index, uint8_t) override { lastIndex[channel - 1] = index; }
    void hideDownload() override { calls.push_back("hide download"); }
    void closeDownload() override { calls.push_back("close download"); }
    void plotStrike() override { calls.push_back("plot"); }
    bool waiting = false;
};

class StrikeTest : public SimulatedUnitTest {
protected:
    void SetUp() override {
        SimulatedUnitTest::SetUp();
        DMTGlobal::gInclinometerSeen = false;
        savedInclinationLog_ = SeismicAcq::gLogInclinationAtStrike;
        SeismicAcq::gLogInclinationAtStrike = {};
        Global::gNumSamplesS = 700;
        Global::gNumSamplesP = 1700;
        // The operator strikes once the program waits for the blow.
        onPump = [this] {
            if (view.waiting && blowOnWait) {
                view.waiting = false;
                sim.unit.strike(sim.elapsed());
            }
        };
    }
    void TearDown() override {
        SeismicAcq::gLogInclinationAtStrike = savedInclinationLog_;
        DMTGlobal::gInclinometerSeen = false;
        SimulatedUnitTest::TearDown();
    }

    // The unit is on the line and the program knows it as the simulator presents it.
    void identified(probesim::ProbeModel model) {
        useUnit(std::move(model));
        DMTGlobal::gUnitFirmware = sim.unit.unitFirmware;
        DMTGlobal::gProbeFirmware = sim.unit.probeFirmware;
        DMTGlobal::gUnitHardwareId = sim.unit.unitId;
        DMTGlobal::gProbeHardwareId = sim.unit.probeId;
    }
    static SeismicAcq::AcquireSettings settings(int trigger, const std::string& ts = "200", int16_t samples = 700,
                                                int16_t wave = 0) {
        SeismicAcq::AcquireSettings s;
        s.triggerType = trigger;
        s.samplingText = ts;
        s.numSamples = samples;
        s.waveType = wave;
        s.gainIndex = 6;  // 320
        s.delay = 1;
        return s;
    }
    static SeismicAcq::StrikeHeader header(const std::string& depth, const std::string& wave = "S") {
        SeismicAcq::StrikeHeader h;
        h.depthText = depth;
        h.gainText = "320";
        h.wave = wave;
        h.hammerText = wave == "P" ? "1.60" : "1.40";
        h.notes = "blow";
        return h;
    }
    long count(const std::string& name) {
        const auto names = sent();
        return std::count(names.begin(), names.end(), name);
    }
    std::vector<std::string> shownTexts() const {
        std::vector<std::string> t;
        for (const auto& p : operatorPrompter.shown) t.push_back(p.text);
        return t;
    }

    RecordingView view;
    bool blowOnWait = true;

private:
    std::function<void(float)> savedInclinationLog_;
};
