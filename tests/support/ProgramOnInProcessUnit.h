// The program as it starts for the user, the sample site open and its vertical
// "SDMT 1" selected, with its link on the simulated unit in the test's own
// process (InProcessUnit.h): every wait for the unit lets the windows run and
// then calls `onPump` when one is set. The main window is not shown yet.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "acquisition/HardwareIdentity.h"
#include "acquisition/SerialLink.h"
#include "acquisition/seismic/ui/StrikeWindows.h"
#include "app/ui/UiTestSupport.h"
#include "base/FileSystem.h"
#include "site/CurrentVertical.h"
#include "site/cls_SITE.h"
#include "site/ui/SiteWindows.h"
#include "support/InProcessUnit.h"

class ProgramOnInProcessUnit : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        savedAllowed_ = FS::gAllowedRoots;
        main = startOnSampleSite();
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(linkToInProcessUnit(sim, onPump));
        ASSERT_NO_FATAL_FAILURE(selectSampleSdmt());
    }
    void TearDown() override {
        onPump = nullptr;
        // A strike still waiting ends, with its windows.
        zelkCOMM::gAbortRequested = true;
        frmWorking::unload();
        frmAScroll::unload();
        resetFrame();
        zelkCOMM::initSerialLink(nullptr);
        DMTGlobal::gDmtAcquisitionAvailable = false;
        startup::windowSetMakers() = {};
        Global::clearCurrentVertical();
        startup::gCurrentSite = std::make_shared<cls_SITE>();
        FS::gAllowedRoots = savedAllowed_;
        UiTest::TearDown();
    }

    probesim::SimulatedLink sim;
    std::function<void()> onPump;
    frmMain* main = nullptr;

private:
    std::vector<std::filesystem::path> savedAllowed_;
};
