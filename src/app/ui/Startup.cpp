/*
 * Runs the start sequence in a fixed order: it creates the main window, connects the subsystems
 * through hooks, sets an empty site, loads the language, reads the settings and shows the window.
 * Main returns false only when the language cannot be loaded, and then the window exists but has
 * not been shown. gMainForm is a QPointer, so mainForm gives null once the window is destroyed.
 */
#include "app/ui/Startup.h"

#include <QCoreApplication>

#include "acquisition/SerialLink.h"
#include "acquisition/UnitAvailability.h"
#include "acquisition/WindowHooks.h"
#include "acquisition/seismic/ui/SeismicAcqWindow.h"
#include "acquisition/ui/frmSerialPortNumber.h"
#include "app/ui/SubsystemSetup.h"
#include "app/ui/frmBootLanguage.h"
#include "app/ui/frmMain.h"
#include "app/ui/frmSplash.h"
#include "base/AppSettings.h"
#include "base/FileSystem.h"
#include "base/Global.h"
#include "base/Strings.h"
#include "base/ui/WindowHelpers.h"
#include "base/ui/WindowSlots.h"
#include "dissipation/ui/frmDissipation.h"
#include "dmt/ui/frmDmt.h"
#include "dmt/ui/frmOptions.h"
#include "seismic/pseudo/ui/frmPseudoInterval.h"
#include "export/ui/ExcelExport.h"
#include "seismic/interval/ui/frmSismElab.h"
#include "graph/ui/GraphWindows.h"
#include "report/ui/frmReportSections.h"
#include "report/ui/frmBrogliaccio.h"
#include "site/CurrentVertical.h"
#include "site/ui/SiteWindows.h"

namespace startup {
QPointer<frmMain> gMainForm;

frmMain* mainForm() { return gMainForm.data(); }

namespace {
void showBootLanguage() {
    frmBootLanguage dialog;
    dialog.exec();
}

// What the serial link asks of the windows, and what the main window asks of it.
void connectSerialLink() {
    DMTGlobal::gWindowHooks.showAcquireDmtButton = [] {
        // The window is looked up at each call, so the hook does nothing once it is gone.
        if (frmMain* main = mainForm()) main->showAcquireDmtButton();
    };
    DMTGlobal::gWindowHooks.showSerialPortNumberDialog = frmSerialPortNumber::showModal;
    // quit only asks the event loop to end; control comes back to the caller first.
    DMTGlobal::gWindowHooks.endProgram = [] { QCoreApplication::quit(); };
    links().checkUnitReadyForDmt = DMTGlobal::checkUnitReadyForDmt;
    links().stopExchange = zelkCOMM::stopExchange;
}
}  // namespace

bool Main(const StartOptions& options) {
    gMainForm = new frmMain;
    connectWindowSlots();
    connectSerialLink();
    connectSubsystems();
    siteui::connectSiteWindows();
    dmtui::connectOptionsDialog();
    pseudoui::connectPseudoWindows();
    dmtui::connectDmtEditor();
    exportui::connectExportWindows();
    SeismicUi::connectSeismicElabWindow();
    SeismicAcqUi::connectSeismicAcqWindows();
    graphui::connectGraphWindows();
    dissipationui::connectDissipationWindows();
    reportui::connectReportWindows();
    reportui::connectFieldLogChooser();
    startup::gCurrentSite = std::make_shared<cls_SITE>();
    startup::gEditedVertical.reset();
    Global::gDecimalSeparator = FS::getDecimalSeparator();

    Strings::scanLanguages();
    // The languages are scanned before this, since the dialog lists what Strings::getLanguages
    // returns.
    Strings::chooseLanguage(showBootLanguage);
    if (!Strings::loadLanguage()) return false;
    Global::doEvents();

    readFirstSettings();
    // loadWindow takes its captions from the language table and enables commands by the installed
    // links, so both have to be in place by now.
    gMainForm->loadWindow();
    readRemainingSettings();
    DMTGlobal::initApplication();

    gMainForm->show();
    if (options.showSplash) {
        frmSplash splash(gMainForm);
        // Blocks until the splash is closed, so Main returns only after that.
        splash.exec();
    }
    return true;
}
}  // namespace startup
