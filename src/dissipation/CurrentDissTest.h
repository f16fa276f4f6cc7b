#pragma once
// The dissipation test the windows work on: the dissipation window sets it
// when a test is chosen or created, the edit window and the report composer
// when they open one; the options and data dialogs work on it.
#include <cstdint>
#include <memory>

class cls_DissTEST;

namespace DMTGlobal {
// The current dissipation test; none until a window chooses one.
extern std::shared_ptr<cls_DissTEST> gCurrentDissTest;
// The tab (1 data, 2 acquisition) last chosen in the dissipation window, kept
// from one window to the next; 1 at start-up.
extern int16_t gDissipationTab;
}  // namespace DMTGlobal
