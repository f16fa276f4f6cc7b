#pragma once
// Joins the subsystems at start-up: the process-wide defaults that every start
// and every closing of a site restore, the rebuild of the site's results behind
// the change flags, the identified unit that the seismogram time base falls
// back on, the current vertical's test in the DMT data editor, the serial link's
// quick test on the options dialog's serial-link page, and the site editor's
// catalogue of the site's tests.

namespace DMTGlobal {
// Puts back the interpretation options, the identity of the acquisition unit
// and probe, the results statistics and the graph state, and the base date of
// elapsed times. The thrust mode and the blade and rod geometry are kept.
void initGlobalSettings();
}  // namespace DMTGlobal

namespace startup {
// Installs the start-up hooks and seams of the subsystems; called once by the
// start procedure before the settings are read.
void connectSubsystems();
// Hands the unloading of each slot's window to the shared unloading of the work
// windows (DMTGlobal::unloadTestWindows), which the serial link, the site editor
// and the vertical selection also call.
void connectWindowSlots();
}  // namespace startup
