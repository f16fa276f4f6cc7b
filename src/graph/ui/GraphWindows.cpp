/*
 * Registers a factory that makes a results graph window when called.
 */
#include "graph/ui/GraphWindows.h"

#include "base/ui/WindowSlots.h"
#include "graph/ui/frmGrafici.h"

namespace graphui {
void connectGraphWindows() {
    startup::gGraphsWindow.create = [] { return new frmGrafici; };
}
}  // namespace graphui
