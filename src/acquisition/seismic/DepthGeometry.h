#pragma once
// Depths of a seismic strike. The operator enters the depth of the DMT blade;
// the receiver pair's centre lies dCenters above it, and each receiver half
// the receiver spacing above (receiver 1, upper) or below (receiver 2, lower)
// that centre. A strike is filed at the centre's depth in the true-interval
// test and at each receiver's depth in the pseudo-interval test.
#include <cstdint>

namespace SeismicAcq {
// The centre of the receiver pair for a blade depth.
inline float strikeDepth(float bladeZ, float dCenters) { return bladeZ - dCenters; }
// The depth of receiver 1 or 2 for a blade depth.
inline float receiverDepth(float bladeZ, float dCenters, float spacing, int16_t receiver) {
    const float centre = bladeZ - dCenters;
    return receiver == 1 ? centre - spacing / 2 : centre + spacing / 2;
}
// The blade depth of a receiver at depth z.
inline float bladeDepthOfReceiver(float z, float dCenters, float spacing, int16_t receiver) {
    return receiver == 1 ? z + dCenters + spacing / 2 : z + dCenters - spacing / 2;
}
}  // namespace SeismicAcq
