/*
 * Reads the probe's inclinometers and brings both hardware generations to the same pair of raw
 * counts, gRawI1 and gRawI2. The older one sends the counts directly; the newer one sends three
 * signed axis values, which are smoothed and converted. newInclItem then packs the latest counts
 * with time, ids and offsets into gCurrentItem. logInclinationAt runs the whole path for one depth
 * and saves the item unless it fails the jump test.
 */
#include "acquisition/InclinometerReads.h"

#include <array>
#include <cmath>

#include "acquisition/CommandBytes.h"
#include "acquisition/HardwareIdentity.h"
#include "acquisition/InclinometerOffsets.h"
#include "acquisition/SerialLink.h"
#include "inclination/cls_Inclination.h"
#include "base/DMTGlobal.h"
#include "base/DateText.h"
#include "base/Rounding.h"
#include "base/TextHelpers.h"

namespace Inclinometers {
int16_t gRawI1 = 0;
int16_t gRawI2 = 0;
std::shared_ptr<cls_InclItem> gCurrentItem = std::make_shared<cls_InclItem>();
// Smoothed axis values, carried over from one reading to the next.
float gSmoothX = 0;
float gSmoothY = 0;
float gSmoothZ = 0;

namespace {
constexpr float kByteTimeOut = 3.0f;
constexpr float kSmoothing = 0.2f;
// Degrees the probe may turn per 0.5 m of depth.
constexpr float kAllowedTurn = 10.0f;
constexpr int16_t kReadsAtAStrike = 20;

// Converts a tilt to the older probes' scale: 127 when upright, plus 102 times the sine of the
// angle. Equal components mean 45 degrees: 0.7071 * 102 + 127 gives 199. The vertical part must
// not be 0.
int16_t countOf(float along, float vertical) {
    return Rounding::toInteger(
        std::sin(std::atan(static_cast<double>(along) / static_cast<double>(vertical))) * 102.0 + 127.0);
}
}  // namespace

// The counts belong together only after a true result: the first is stored before the second has
// arrived.
bool readInclinometersOld(uint8_t parameter) {
    zelkCOMM::sendCommand({zelkCOMM::cmd::I, zelkCOMM::cmd::M, parameter});
    const uint8_t marker = zelkCOMM::receiveByte(kByteTimeOut);
    if (!zelkCOMM::gRxTimedOut && marker == zelkCOMM::cmd::I) {
        const uint8_t first = zelkCOMM::receiveByte(kByteTimeOut);
        if (!zelkCOMM::gRxTimedOut) {
            gRawI1 = first;
            const uint8_t second = zelkCOMM::receiveByte(kByteTimeOut);
            if (!zelkCOMM::gRxTimedOut) {
                gRawI2 = second;
                return true;
            }
        }
    }
    zelkCOMM::clearBuffers();
    return false;
}

bool readInclinometersNew() {
    zelkCOMM::sendCommand({zelkCOMM::cmd::I, zelkCOMM::cmd::R, zelkCOMM::cmd::S});
    std::array<uint8_t, 9> packet{};
    for (uint8_t& b : packet) {
        b = zelkCOMM::receiveByte(kByteTimeOut);
        if (zelkCOMM::gRxTimedOut) {
            zelkCOMM::clearBuffers();
            return false;
        }
    }
    // Each axis is a letter followed by its low and high byte, so the letters must stand at 0, 3
    // and 6. A packet out of step is dropped before it can disturb the smoothed values.
    if (packet[0] != zelkCOMM::cmd::X || packet[3] != zelkCOMM::cmd::Y || packet[6] != zelkCOMM::cmd::Z) {
        DMTGlobal::debugTrace("Flushing");
        return false;
    }
    const auto x = static_cast<float>(signedWord16(packet[1], packet[2]));
    const auto y = static_cast<float>(signedWord16(packet[4], packet[5]));
    const auto z = static_cast<float>(signedWord16(packet[7], packet[8]));
    // Each reading moves the value a fifth of the way: from 0, two readings of 1000 give 200 and
    // then 360.
    gSmoothX = gSmoothX + kSmoothing * (x - gSmoothX);
    gSmoothY = gSmoothY + kSmoothing * (y - gSmoothY);
    gSmoothZ = gSmoothZ + kSmoothing * (z - gSmoothZ);
    // Keeps the division in countOf defined.
    if (gSmoothZ == 0) gSmoothZ = 1;
    gRawI1 = countOf(gSmoothY, gSmoothZ);
    gRawI2 = countOf(gSmoothX, gSmoothZ);
    return true;
}

// Stops at the first failed read. On the newer generation repetition lets the smoothing settle:
// after 20 reads about 1 percent of the starting value is left (0.8 to the power 20).
bool readInclinometers(int16_t tries) {
    for (int16_t k = 0; k < tries; ++k) {
        const bool read =
            DMTGlobal::isNewGenerationUnit() ? readInclinometersNew() : readInclinometersOld(255);
        if (!read) return false;
        zelkCOMM::sleepMs(2);
    }
    return true;
}

void newInclItem() {
    // A fresh object each time, so an item already handed to a log is not overwritten by the next
    // reading.
    auto item = std::make_shared<cls_InclItem>();
    item->createItem(gRawI1, gRawI2, Global::currentTimeText("hh:mm:ss"), DMTGlobal::todayText(),
                     static_cast<int16_t>(DMTGlobal::gProbeHardwareId), gOffsetI1, gOffsetI2,
                     static_cast<int16_t>(DMTGlobal::gUnitHardwareId));
    gCurrentItem = item;
}

// Compares the current item with the last logged one, or with upright at depth 0 when the log is
// empty. From 2.0 m to 2.5 m each angle may change by 10 degrees, over 1 m by 20; exactly the
// limit still passes.
bool isInclinationJump(float Z, const cls_Inclination& log) {
    const cls_InclItem& item = *gCurrentItem;
    float d1 = item.angle1, d2 = item.angle2, dz = Z;
    const size_t n = log.NItems();
    const auto last = n > 0 ? log.getItem(n) : nullptr;
    if (last) {
        d1 = item.angle1 - last->angle1;
        d2 = item.angle2 - last->angle2;
        dz = std::fabs(Z - last->sngZ);
    }
    const float allowed = dz / 0.5f * kAllowedTurn;
    const bool jump = std::fabs(d1) > allowed || std::fabs(d2) > allowed;
    // After a change of probe the angles are not comparable, so no jump is reported.
    if (last && last->intSD != static_cast<int16_t>(DMTGlobal::gProbeHardwareId)) return false;
    return jump;
}

void logInclinationAt(float Z, cls_Inclination& log) {
    if (log.existsZ(Z)) return;
    if (!readInclinometers(kReadsAtAStrike)) return;
    newInclItem();
    // The depth must be set before the item enters the log. An item rejected as a jump stays in
    // gCurrentItem but is not saved.
    gCurrentItem->setZ(Z);
    if (isInclinationJump(Z, log)) return;
    log.addInclItem(gCurrentItem);
    log.saveInclination();
}
}  // namespace Inclinometers
