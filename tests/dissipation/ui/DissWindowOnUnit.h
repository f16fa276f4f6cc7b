#pragma once
// The dissipation window against the simulated unit in the test's own process:
// the link on it as the start-up leaves it once the unit is identified, and
// the messages answered by a prompter of the test's own. The test's pump runs
// at every wait of the link for the unit.
#include <functional>

#include "DissWindowTest.h"
#include "support/InProcessUnit.h"

class DissWindowOnUnit : public DissWindow {
protected:
    // The link on the unit, the messages answered by `answering` until the end of the test.
    void linkUnit(ScriptedPrompter& answering) {
        Global::installPrompter(&answering);
        ASSERT_TRUE(linkToInProcessUnit(sim, onPump));
    }
    void TearDown() override {
        onPump = nullptr;
        zelkCOMM::gAbortRequested = true;
        frmDissipation::acquisitionClock = {};
        resetFrame();
        zelkCOMM::initSerialLink(nullptr);
        DMTGlobal::gDmtAcquisitionAvailable = false;
        Global::installPrompter(&prompter);
        DissWindow::TearDown();
    }

    probesim::SimulatedLink sim;
    std::function<void()> onPump;
};
