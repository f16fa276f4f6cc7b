/*
 * Decides whether the probe has inclinometers and, for the older generation, loads its zero
 * offsets into the shared gOffsetI1 and gOffsetI2. detectInclinometers relies on the unit firmware
 * and probe id being identified beforehand. It looks the id up through factoryZero, which needs no
 * hardware and changes no state.
 */
#include "acquisition/InclinometerDetection.h"

#include <algorithm>
#include <array>

#include "acquisition/HardwareIdentity.h"
#include "acquisition/InclinometerOffsets.h"

namespace DMTGlobal {
bool gInclinometerSeen = false;
}  // namespace DMTGlobal

namespace Inclinometers {
namespace {
// The older probes fitted with inclinometers.
constexpr std::array<int16_t, 180> kProbesWithInclinometers = {
    150, 151, 152, 153, 155, 156, 170, 171, 173, 174, 175, 177, 178, 179, 180, 181, 182, 183, 184, 186,
    188, 189, 192, 193, 195, 196, 197, 198, 199, 205, 207, 213, 214, 215, 216, 217, 220, 227, 231, 234,
    241, 242, 243, 244, 247, 248, 252, 253, 257, 258, 259, 261, 262, 264, 267, 279, 283, 301, 302, 303,
    304, 305, 306, 307, 308, 309, 310, 311, 313, 314, 315, 316, 317, 318, 319, 323, 324, 326, 327, 329,
    330, 332, 333, 334, 335, 336, 337, 338, 341, 343, 344, 345, 346, 347, 348, 349, 350, 351, 355, 360,
    400, 401, 403, 405, 406, 407, 410, 411, 412, 413, 414, 415, 416, 417, 418, 420, 421, 423, 425, 426,
    427, 428, 429, 430, 432, 433, 434, 435, 437, 438, 439, 440, 441, 442, 443, 444, 445, 447, 448, 450,
    451, 452, 453, 454, 458, 459, 460, 461, 463, 464, 465, 467, 468, 469, 471, 472, 473, 474, 502, 504,
    505, 506, 507, 508, 509, 510, 511, 512, 513, 514, 515, 516, 541, 543, 544, 545, 552, 553, 559, 562};

// A probe id with the offsets of inclinometers 1 and 2, in raw counts.
struct MeasuredZero {
    int16_t probe, offset1, offset2;
};
// The offsets measured at the factory that the program knows; a listed probe
// without a measured pair reads from the nominal vertical zero, 127.
constexpr std::array<MeasuredZero, 12> kMeasuredZeros = {{
    {150, 132, 128}, {151, 135, 126}, {174, 125, 125}, {177, 113, 126}, {184, 132, 128}, {189, 141, 126},
    {360, 136, 129}, {400, 122, 127}, {459, 132, 128}, {469, 129, 136}, {516, 109, 128}, {562, 130, 128}}};
constexpr int16_t kNominalZero = 127;
}  // namespace

// The first table decides whether there is a result at all, so an id added to the measured pairs
// alone would have no effect. Probe 151 gives 135 and 126, the listed probe 152 gives 127 and 127,
// and probe 154 gives none.
std::optional<std::pair<int16_t, int16_t>> factoryZero(int32_t probeId) {
    if (std::find(kProbesWithInclinometers.begin(), kProbesWithInclinometers.end(), probeId) ==
        kProbesWithInclinometers.end())
        return std::nullopt;
    for (const auto& zero : kMeasuredZeros) {
        if (zero.probe == probeId) return std::make_pair(zero.offset1, zero.offset2);
    }
    return std::make_pair(kNominalZero, kNominalZero);
}

bool detectInclinometers() {
    // Returns without touching the offsets, since this generation's zero is read from the probe
    // when its id is read.
    if (DMTGlobal::isNewGenerationUnit()) return true;
    if (DMTGlobal::gUnitFirmware < 13) return false;
    const auto zero = factoryZero(DMTGlobal::gProbeHardwareId);
    // The offsets keep their former values here, so they may be used only after a true result.
    if (!zero) return false;
    gOffsetI1 = zero->first;
    gOffsetI2 = zero->second;
    return true;
}
}  // namespace Inclinometers
