#pragma once
// What the serial module asks of the windows, which install these at start-up:
// the toolbar buttons that follow the hardware, the port-number help dialog, the
// unloading of the work windows and the end of the program. A hook left empty
// does nothing.
#include <functional>

namespace DMTGlobal {
struct WindowHooks {
    // Shows the DMT acquisition button (and creates its window) for the current vertical.
    std::function<void()> showAcquireDmtButton;
    // Detects the probe's inclinometer and shows the inclination button.
    std::function<void()> enableInclinometerButton;
    // Shows the help dialog for a USB adapter on a port above 16, modally.
    std::function<void()> showSerialPortNumberDialog;
    // Ends the program (after the shut-down has let go of the port).
    std::function<void()> endProgram;
};
extern WindowHooks gWindowHooks;

// The work windows of the current vertical, in the order they are unloaded.
enum class TestWindow {
    AcquireDmt,
    DmtData,
    Dissipation,
    AcquireVs,
    AcquireVp,
    Notes,
    Inclination,
    ElabVs,
    PseudoVp,
    Graphs,
    Tables,
    ReportSections,
    Count
};
// A window's own unload; an empty one skips the window.
void setTestWindowUnloader(TestWindow window, std::function<void()> unload);
// Unloads every work window in order, then lets waiting events run. The window
// objects stay: each is loaded again when it is next shown.
void unloadTestWindows();

// Calls the hooks when they are installed.
void callShowAcquireDmtButton();
void callEnableInclinometerButton();
}  // namespace DMTGlobal
