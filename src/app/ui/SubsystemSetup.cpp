/*
 * Joins modules through hook tables and registered functions, so that they need not call each
 * other directly. connectSubsystems installs the hooks, and connectWindowSlots registers one
 * unloading function for each listed work window. The hooks read the global state when they are
 * called, so they follow the current vertical and the latest identification, not the state at
 * start-up. initGlobalSettings is installed as a hook too, and can therefore run again later.
 */
#include "app/ui/SubsystemSetup.h"

#include "acquisition/DmtAcquisition.h"
#include "acquisition/HardwareIdentity.h"
#include "acquisition/InclinometerDetection.h"
#include "acquisition/LiveGauge.h"
#include "acquisition/WindowHooks.h"
#include "acquisition/ui/QuickTestPanel.h"
#include "acquisition/ui/frmAcquireDMT.h"
#include "acquisition/ui/frmInclination.h"
#include "app/ui/Startup.h"
#include "app/ui/frmMain.h"
#include "base/AppSettings.h"
#include "base/DateText.h"
#include "base/ui/WindowSlots.h"
#include "dmt/InterpretationOptions.h"
#include "dmt/ui/frmDmt.h"
#include "dmt/ui/frmOptions.h"
#include "graph/GraphGlobals.h"
#include "graph/SiteResults.h"
#include "report/ui/ReportDocuments.h"
#include "seismic/UnitIdentity.h"
#include "seismic/draw/PseudoTracePage.h"
#include "site/CurrentVertical.h"
#include "site/cls_VERTICAL.h"
#include "site/ui/SiteWindows.h"

namespace {
// The unit and probe the serial link has identified, as the seismogram time
// base asks for them.
class SerialLinkUnit : public Seismic::IdentifiedUnit {
public:
    // Both values are read at each call, so a new identification counts without installing the
    // object again.
    Seismic::UnitIds identifiedUnit() const override {
        return {DMTGlobal::gProbeHardwareId, DMTGlobal::gUnitFirmware};
    }
};

// The DMT data editor works on the current vertical's test.
dmtedit::EditedTest currentVerticalTest() {
    const auto& v = Global::gCurrentVertical;
    // Without a current vertical the editor gets an empty test.
    if (!v) return {};
    return {v->DmtTEST, v->gamma, v->u};
}

// After every identification: the first time the probe reports inclinometers,
// the current vertical gets an inclination log when it has none; then the
// inclination button shows while a vertical is current.
void enableInclinometerButton() {
    // An index above 0 and an existing object are both required; one alone counts as no vertical.
    const bool hasVertical = Global::gCurrentVerticalIndex > 0 && Global::gCurrentVertical;
    // The flag is tested first, so detection is not repeated once inclinometers have been seen.
    // Clearing the flag in initGlobalSettings allows it again.
    if (!DMTGlobal::gInclinometerSeen && Inclinometers::detectInclinometers()) {
        DMTGlobal::gInclinometerSeen = true;
        if (hasVertical && !Global::gCurrentVertical->isInclActive)
            Global::gCurrentVertical->createInclinationTest();
    }
    if (hasVertical && DMTGlobal::gInclinometerSeen) {
        if (MainFrame* main = startup::mainFrame()) main->Toolbar_ShowButton(7);
    }
}
}  // namespace

namespace DMTGlobal {
void initGlobalSettings() {
    initInterpretationSettings();
    resetIdentification();
    // The next identification then counts as the first one and may create an inclination log.
    gInclinometerSeen = false;
    gAcquireDmtInUse = false;
    initGraphGlobals();
    initPseudoPageSettings();
    gZeroDate = kZeroDate;
}
}  // namespace DMTGlobal

namespace startup {
void connectSubsystems() {
    // Its address is handed over below; being static, the object outlives this function.
    static const SerialLinkUnit serialLinkUnit;
    hooks().initGlobalSettings = DMTGlobal::initGlobalSettings;
    hooks().resetGauge = digitalGuage::resetGauge;
    links().acquireDmtInUse = [] { return DMTGlobal::gAcquireDmtInUse; };
    links().testCatalogue = WordCatalogue::createTestCatalogue;
    // The window is built only when this maker is called, not at start-up.
    windowSetMakers().acquireDmt = [] { return new frmAcquireDMT; };
    gInclinationWindow.create = [] { return new frmInclination; };
    dmtui::dmtEditorHooks().editedTest = currentVerticalTest;
    dmtui::optionsHooks().makeQuickTest = [](QWidget* parent) { return new QuickTestPanel(parent); };
    DMTGlobal::gWindowHooks.enableInclinometerButton = enableInclinometerButton;
    Seismic::installIdentifiedUnit(&serialLinkUnit);
    GraphModel::installSiteRebuild();
}

void connectWindowSlots() {
    using DMTGlobal::TestWindow;
    const std::pair<TestWindow, WindowSlot*> windowSlots[] = {
        {TestWindow::AcquireDmt, &gAcquireDmtWindow},   {TestWindow::DmtData, &gDmtWindow},
        {TestWindow::Dissipation, &gDissipationWindow}, {TestWindow::AcquireVs, &gSeismicAcqWindow},
        {TestWindow::AcquireVp, &gPseudoAcqWindow},     {TestWindow::Notes, &gNotesWindow},
        {TestWindow::Inclination, &gInclinationWindow}, {TestWindow::ElabVs, &gSeismicElabWindow},
        {TestWindow::PseudoVp, &gPseudoElabWindow},     {TestWindow::Graphs, &gGraphsWindow},
        {TestWindow::Tables, &gTablesWindow},           {TestWindow::ReportSections, &gReportSectionsWindow}};
    // Each function copies the slot's address, so it does not depend on the local array, which
    // ends with this call.
    for (const auto& [window, slot] : windowSlots)
        DMTGlobal::setTestWindowUnloader(window, [slot] { slot->unload(); });
}
}  // namespace startup
