#pragma once
// The site windows as the rest of the program reaches them: the vertical being
// edited in the site editor, the makers of the window set of the current
// vertical (filled by the subsystems whose windows join the set), and the
// links through which the main window opens the site dialogs and the site
// editor.
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

class cls_VERTICAL;

namespace startup {
// The vertical created or edited in the site editor: a record of its own, with
// its own profiles, that enters the site only through the editor's Save. None
// between edits.
extern std::shared_ptr<cls_VERTICAL> gEditedVertical;

// Makers of the windows of a vertical's set. A maker left empty leaves its
// slot empty. The seismic makers receive the wave ("S" or "P") and the vertical
// the window is bound to.
struct WindowSetMakers {
    std::function<QWidget*()> acquireDmt;
    std::function<QWidget*()> dissipation;
    std::function<QWidget*(const std::string& wave, std::shared_ptr<cls_VERTICAL>)> seismicAcq;
    std::function<QWidget*(const std::string& wave, std::shared_ptr<cls_VERTICAL>)> seismicElab;
    std::function<QWidget*(const std::string& wave, std::shared_ptr<cls_VERTICAL>)> pseudoAcq;
    std::function<QWidget*(const std::string& wave, std::shared_ptr<cls_VERTICAL>)> pseudoElab;
    std::function<QWidget*()> reportSections;
};
WindowSetMakers& windowSetMakers();
}  // namespace startup

namespace siteui {
// Fills the main window's links to the open site and to the site windows (site
// dialog, site editor, site import and export, export of filtered seismograms)
// and registers the notes window. Called once by the start-up.
void connectSiteWindows();

// The site editor, modal over the main window; what the first toolbar button
// and the site dialog commands bring up.
void showSiteEditor();
}  // namespace siteui
