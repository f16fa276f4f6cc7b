/*
 * Keeps the callbacks the windows install and calls them only when set, so the serial module needs
 * no window code. The unloaders sit in an array indexed by TestWindow, which makes the order of
 * that enum the order of unloading.
 */
#include "acquisition/WindowHooks.h"

#include <array>
#include <cstddef>
#include <exception>

#include "acquisition/SerialLink.h"
#include "base/DMTGlobal.h"

namespace DMTGlobal {
WindowHooks gWindowHooks;

namespace {
// Built at first use, so it exists however early an unloader is set.
std::array<std::function<void()>, static_cast<std::size_t>(TestWindow::Count)>& unloaders() {
    static std::array<std::function<void()>, static_cast<std::size_t>(TestWindow::Count)> all;
    return all;
}
}  // namespace

void setTestWindowUnloader(TestWindow window, std::function<void()> unload) {
    // A second call for a window replaces its unloader.
    unloaders()[static_cast<std::size_t>(window)] = std::move(unload);
}

void unloadTestWindows() {
    for (const auto& unload : unloaders()) {
        if (!unload) continue;
        // One window failing to close must not keep the others open.
        try {
            unload();
        } catch (const std::exception& e) {
            debugTrace(std::string("Unloading a work window failed: ") + e.what());
        }
    }
    zelkCOMM::pumpEvents();
}

void callShowAcquireDmtButton() {
    if (gWindowHooks.showAcquireDmtButton) gWindowHooks.showAcquireDmtButton();
}

void callEnableInclinometerButton() {
    if (gWindowHooks.enableInclinometerButton) gWindowHooks.enableInclinometerButton();
}
}  // namespace DMTGlobal
