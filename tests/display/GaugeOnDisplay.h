#pragma once
// The DMT acquisition window on a real display, against the simulated unit:
// the link on the unit, the unit identified and the window offered by the
// toolbar. A test's pump runs at every wait of the link for the unit.
#include <functional>

#include "acquisition/SerialLink.h"
#include "acquisition/ui/frmAcquireDMT.h"
#include "base/PressureText.h"
#include "display/DisplayTest.h"
#include "support/InProcessUnit.h"

class GaugeOnDisplay : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        DMTGlobal::gPressureUnit = 0;
        DMTGlobal::initHardwareState();
        ASSERT_TRUE(linkToInProcessUnit(sim, onPump));
        // The window the start-up offers once the unit answered.
        startup::gAcquireDmtWindow.create = [] { return new frmAcquireDMT; };
        main->Toolbar_ShowButton(startup::kViewAcquireDmt);
    }
    void TearDown() override {
        onPump = nullptr;
        zelkCOMM::gAbortRequested = true;
        resetFrame();
        zelkCOMM::initSerialLink(nullptr);
        DMTGlobal::gDmtAcquisitionAvailable = false;
        DisplayTest::TearDown();
    }

    probesim::SimulatedLink sim;
    std::function<void()> onPump;
};
