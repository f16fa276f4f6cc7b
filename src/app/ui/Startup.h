#pragma once
// The start procedure of the program.
#include <QPointer>

class frmMain;

namespace startup {
// The main window, created first of all by the start procedure.
extern QPointer<frmMain> gMainForm;
frmMain* mainForm();

struct StartOptions {
    // The splash is shown modally over the main window and closes on a key press.
    bool showSplash = true;
};

// Brings the program up: the main window, the language table (asking for a
// language at the very first start), the settings, the serial port prepared
// without opening it, the site store folder, the interpretation defaults; then
// shows the main window and the splash over it. The folder beside the program
// (Global::setAppPath), the settings store and the prompter are installed by the
// caller. False when the program has to end (no language folder: the user has
// been told).
bool Main(const StartOptions& options = {});
}  // namespace startup
