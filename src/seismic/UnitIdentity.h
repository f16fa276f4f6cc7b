#pragma once
// The acquisition unit and probe generation decide the time base of the
// external trigger delay. A stored record carries the ids of the unit that
// recorded it; only a record without any ids falls back on the unit the serial
// link has identified, which that link reports through this seam.
#include <cstdint>

namespace Seismic {
struct UnitIds {
    int32_t probeHardwareId = 0;  // hardware id of the downhole board
    int16_t unitFirmware = 0;     // firmware version of the surface unit
};

// Newer hardware: probe hardware id above 9999 or unit firmware 30 or later.
// False for a unit that was never identified (both 0).
bool isNewGenerationUnit(const UnitIds& ids);

// What the serial link knows about the unit plugged in.
class IdentifiedUnit {
public:
    virtual ~IdentifiedUnit() = default;
    virtual UnitIds identifiedUnit() const = 0;
};

// The identified unit in use; none installed (the default, and in tests)
// means no unit identified.
UnitIds identifiedUnit();
void installIdentifiedUnit(const IdentifiedUnit* unit);  // nullptr: none
}  // namespace Seismic
