// The program: finds its folder, installs the settings store and the message
// boxes, runs the start procedure and then lives on the main window's events.
#include "app/ui/Startup.h"
#include "app/ui/frmMain.h"
#include "base/AppSettings.h"
#include "base/Global.h"
#include "base/Prompter.h"
#include "base/Settings.h"
#include "base/ui/EventRunsApplication.h"
#include "platform/ProgramFolder.h"
#include "platform/QtPrompter.h"
#include "platform/QtSettings.h"
#include "platform/SerialPortTransport.h"

int main(int argc, char** argv) {
    EventRunsApplication app(argc, argv);
    QApplication::setOrganizationName("ZELK");
    QApplication::setApplicationName("ZELK");

    QtPrompter prompter;
    Global::installPrompter(&prompter);
    const Platform::ProgramFolder folder = Platform::chooseProgramFolder(QApplication::arguments());
    if (!Platform::acceptProgramFolder(folder)) {
        Global::installPrompter(nullptr);
        return 1;
    }
    Platform::provideLanguageFiles(folder);
    Global::setAppPath(folder.root);

    QtSettings settings;
    Global::installSettings(&settings);

    // The serial port lives until the program ends; start-up prepares it without
    // opening it.
    Platform::SerialPortTransport port;
    const QStringList arguments = QApplication::arguments();
    startup::hooks().preparePort = [&port, &arguments] { Platform::startSerialLink(port, arguments); };

    int result = 1;
    if (startup::Main()) {
        prompter.setOwner(startup::mainWindow());
        result = QApplication::exec();
    }
    delete startup::mainWindow();
    Global::installPrompter(nullptr);
    Global::installSettings(nullptr);
    return result;
}
