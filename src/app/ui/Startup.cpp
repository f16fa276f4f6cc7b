#include "app/ui/Startup.h"

#include "app/AppSettings.h"
#include "app/FileSystem.h"
#include "app/Global.h"
#include "app/Strings.h"
#include "app/ui/WindowHelpers.h"
#include "app/ui/frmBootLanguage.h"
#include "app/ui/frmMain.h"
#include "app/ui/frmSplash.h"

namespace startup {
QPointer<frmMain> gMainForm;

frmMain* mainWindow() { return gMainForm.data(); }

namespace {
void showBootLanguage() {
    frmBootLanguage dialog;
    dialog.exec();
}
}  // namespace

bool Main(const StartOptions& options) {
    gMainForm = new frmMain;
    Global::gDecimalSeparator = FS::getDecimalSeparator();

    Strings::scanLanguages();
    Strings::chooseLanguage(showBootLanguage);
    if (!Strings::loadLanguage()) return false;
    Global::doEvents();

    readFirstSettings();
    gMainForm->loadWindow();
    readRemainingSettings();
    DMTGlobal::initApplication();

    gMainForm->show();
    if (options.showSplash) {
        frmSplash splash(gMainForm);
        splash.exec();
    }
    return true;
}
}  // namespace startup
