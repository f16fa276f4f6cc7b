#pragma once
// A test with the serial link on the simulated unit: the unit's model, a
// virtual clock, the English language table, and a prompter that can act when a
// box is shown (an operator who switches the unit off when asked to).
#include <functional>
#include <string>
#include <vector>

#include "SimulatedLink.h"
#include "acquisition/HardwareIdentity.h"
#include "acquisition/InclinometerOffsets.h"
#include "acquisition/SeismicRecording.h"
#include "acquisition/SerialLink.h"
#include "acquisition/WindowHooks.h"
#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Strings.h"
#include "base/UsbComPort.h"
#include "support/TestSupport.h"

class ActingPrompter : public ScriptedPrompter {
public:
    std::function<void(const std::string&)> onBox;
    int messageBox(const std::string& text, int style, const std::string& title) override {
        const int answer = ScriptedPrompter::messageBox(text, style, title);
        if (onBox) onBox(text);
        return answer;
    }
};

class SimulatedUnitTest : public ZelkTest {
protected:
    void SetUp() override {
        ZelkTest::SetUp();
        Global::installPrompter(&operatorPrompter);
        useShippedEnglish();
        Global::setAppPath(tempDir);
        Global::gGeometry = Global::kDefaultGeometry;
        Global::gDeviceCaptions = {};
        DMTGlobal::initHardwareState();
        DMTGlobal::gWindowHooks = {};
        Inclinometers::gOffsetI1 = Inclinometers::gOffsetI2 = 127;
        zelkCOMM::resetSeismicConfig();
        zelkCOMM::gLastConfigError = 0;
        zelkCOMM::initSerialLink(&sim, &sim, [this] {
            ++pumps;
            if (onPump) onPump();
        });
    }
    void TearDown() override {
        zelkCOMM::initSerialLink(nullptr);
        Global::gDeviceCaptions = {};
        DMTGlobal::gWindowHooks = {};
        ZelkTest::TearDown();
    }

    // The unit answers on port 1, already open.
    void useUnit(probesim::ProbeModel model) {
        sim.waitUntilSent();  // what was written went to the unit before
        sim.unit = std::move(model);
        ASSERT_TRUE(zelkCOMM::openPort());
    }
    void fault(probesim::Fault f, const std::string& command, int32_t value = 0, int32_t times = -1) {
        sim.unit.addFault({f, command, value, times});
    }
    // The commands the unit received, once the line carried every byte written.
    std::vector<std::string> sent() {
        sim.waitUntilSent();
        return sim.unit.commandNames();
    }
    bool sentAny(const std::string& name) {
        for (const auto& n : sent()) {
            if (n == name) return true;
        }
        return false;
    }
    // The texts of the language entries as the user sees them.
    static std::string entry(int16_t n) { return Strings::getString(n); }
    static std::string blankLine() { return std::string(Global::vbCrLf) + Global::vbCrLf; }

    probesim::SimulatedLink sim;
    ActingPrompter operatorPrompter;
    std::function<void()> onPump;
    int pumps = 0;
};
