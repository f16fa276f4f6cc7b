#pragma once
// Reads of the probe's two inclinometers through the unit, turned into raw
// counts on the scale of the inclination readings (127 vertical, (count - 127)
// / D the sine of the inclination). The older probe sends its two counts; the
// newer one sends the three components of its acceleration sensor, which are
// smoothed and converted here. Also the current reading made from the last
// counts, and the inclination logged at every seismic strike.
#include <cstdint>
#include <memory>

#include "inclination/cls_InclItem.h"

class cls_Inclination;

namespace Inclinometers {
// Last raw counts of inclinometer 1 and 2.
extern int16_t gRawI1;
extern int16_t gRawI2;
// The reading made from the last counts by newInclItem.
extern std::shared_ptr<cls_InclItem> gCurrentItem;
// Smoothed sensor components of the newer probe: 0 at start-up and never
// reset, so the smoothing carries over from one read sequence to the next.
extern float gSmoothX;
extern float gSmoothY;
extern float gSmoothZ;

// 'I','M',parameter: 'I' and the two counts, 3.0 s each.
bool readInclinometersOld(uint8_t parameter);
// 'I','R','S': the X, Y and Z packet, 3.0 s a byte; smoothed with 0.2 and
// converted on the 102 scale.
bool readInclinometersNew();
// `tries` reads of the present generation in a row, 2 ms apart; false at the
// first that fails.
bool readInclinometers(int16_t tries);
// gCurrentItem from the last counts, the offsets, the ids, now; depth 0.
void newInclItem();

// Whether gCurrentItem, taken at depth Z, leans further from the log's last
// (deepest) reading than the probe can have turned on the way: 10 degrees per
// 0.5 m. Readings of another probe are not compared.
bool isInclinationJump(float Z, const cls_Inclination& log);
// Reads the inclinometers 20 times at depth Z and adds the reading to the log
// (saved at once) unless the log has one at that depth or the reading is a
// jump. Nothing is said when the read fails or the reading is dropped.
void logInclinationAt(float Z, cls_Inclination& log);
}  // namespace Inclinometers
