#include "app/ui/SubsystemSetup.h"

#include "acquisition/HardwareIdentity.h"
#include "app/AppSettings.h"
#include "app/DateText.h"
#include "dmt/InterpretationOptions.h"
#include "graph/GraphGlobals.h"
#include "graph/SiteResults.h"
#include "seismic/UnitIdentity.h"

namespace {
// The unit and probe the serial link has identified, as the seismogram time
// base asks for them.
class SerialLinkUnit : public Seismic::IdentifiedUnit {
public:
    Seismic::UnitIds identifiedUnit() const override {
        return {DMTGlobal::gProbeHardwareId, DMTGlobal::gUnitFirmware};
    }
};
}  // namespace

namespace DMTGlobal {
void initGlobalSettings() {
    initInterpretationSettings();
    resetIdentification();
    initGraphGlobals();
    gZeroDate = kZeroDate;
}
}  // namespace DMTGlobal

namespace startup {
void connectSubsystems() {
    static const SerialLinkUnit serialLinkUnit;
    hooks().initGlobalSettings = DMTGlobal::initGlobalSettings;
    Seismic::installIdentifiedUnit(&serialLinkUnit);
    GraphModel::installSiteRebuild();
}
}  // namespace startup
