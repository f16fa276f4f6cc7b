#include "acquisition/GaugeRestart.h"

#include "acquisition/LiveGauge.h"
#include "acquisition/SerialLink.h"
#include "base/Prompter.h"
#include "base/Strings.h"

namespace digitalGuage {

bool GaugeRestart::takeOver() {
    if (running_) again_ = true;
    return running_;
}

bool GaugeRestart::run(const std::function<void()>& prepare) {
    if (takeOver()) return false;
    running_ = true;
    struct Done {
        GaugeRestart& restart;
        ~Done() { restart.running_ = restart.again_ = false; }
    } done{*this};
    GaugeDisplay* const window = boundDisplay();
    const auto windowGone = [window] { return boundDisplay() != window; };
    bool connected = false;
    do {
        again_ = false;
        zelkCOMM::stopExchange();
        if (windowGone()) return false;
        if (window) window->clearDial();
        // A unit that still streams was silent when the exchange ended, or
        // does not obey the stop (an older unit cannot be stopped by command):
        // the operator is told, and may give up while it keeps sending.
        while (!again_ && zelkCOMM::isUnitStreaming(2)) {
            if (windowGone()) return false;
            if (Strings::msgBoxString(105, Prompt::OkCancel + Prompt::Exclamation, "") == Prompt::Cancel)
                return false;
            zelkCOMM::sendStop();
        }
        if (again_) continue;
        if (windowGone()) return false;
        if (prepare) prepare();
        connected = connectQuietGauge();
    } while (again_);
    return connected && !windowGone();
}

}  // namespace digitalGuage
