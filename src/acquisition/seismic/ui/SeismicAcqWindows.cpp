// The seismic acquisition windows in the window set of the current vertical.
#include "acquisition/seismic/ui/frmAPSISM.h"
#include "acquisition/seismic/ui/frmASISM.h"
#include "site/cls_VERTICAL.h"
#include "site/ui/SiteWindows.h"

namespace SeismicAcqUi {
void connectSeismicAcqWindows() {
    // Both makers build the window without a parent and return a bare pointer, so the caller takes
    // over its ownership. setStrWave runs before the return: the caller gets a window that already
    // knows its wave and vertical.
    startup::windowSetMakers().seismicAcq = [](const std::string& wave, std::shared_ptr<cls_VERTICAL> v) {
        auto* window = new frmASISM;
        window->setStrWave(wave, std::move(v));
        return static_cast<QWidget*>(window);
    };
    startup::windowSetMakers().pseudoAcq = [](const std::string& wave, std::shared_ptr<cls_VERTICAL> v) {
        auto* window = new frmAPSISM;
        window->setStrWave(wave, std::move(v));
        return static_cast<QWidget*>(window);
    };
}
}  // namespace SeismicAcqUi
