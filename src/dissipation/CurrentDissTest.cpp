/*
 * Holds the test and the tab number that the dissipation windows share.
 */
#include "dissipation/CurrentDissTest.h"

#include "dissipation/cls_DissTEST.h"

namespace DMTGlobal {
std::shared_ptr<cls_DissTEST> gCurrentDissTest;
int16_t gDissipationTab = 1;
}  // namespace DMTGlobal
