#pragma once
// A synthetic shear-wave sounding, for trying the processing on a known
// answer: a new vertical of the open site whose true-interval test holds one
// synthetic seismogram per depth. Each is the signal of a template seismogram
// with added noise, receiver 2 shifted sample by sample until the velocity of
// the depth lies in the band chosen for it, spliced between background noise
// taken from the real good seismograms recorded at that depth; the signal
// starts later from depth to depth by the delay found at the depth before.
//
// Everything is made in memory first: when a depth cannot be made (no strike
// record with a best strike there, no band for it, a signal that does not fit
// the recording, recordings too short for the background, or a band that is
// never reached) nothing is written and the user is told why. The blows' notes
// and the vertical's test name say that they are synthetic.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "seismic/interval/cls_VTEST.h"
#include "site/cls_SITE.h"

namespace Seismic {
struct VelocityBand {
    float upperDepth;  // the band holds for depths below it (m)
    int16_t vmin, vmax;  // m/s
};

struct SyntheticRequest {
    std::filesystem::path templateFile;
    std::vector<float> depths;                            // in order; each a depth of the real test
    std::vector<std::pair<float, float>> amplitudeFactors;  // depth -> scale of the background (1 elsewhere)
    std::vector<VelocityBand> bands;                      // upper depths ascending
    std::string testName;
    int maxRestarts = 200;  // fresh noise drawn at most this often per depth
};

// The notes every synthetic blow carries.
inline constexpr const char* kSyntheticNotes = "synthetic - not field data";

// Builds the vertical from the real test `real` and appends it to the site
// (site file written); none when it was not built (told).
std::shared_ptr<cls_VERTICAL> buildSyntheticVertical(cls_SITE& site, const cls_VTEST& real,
                                                     const SyntheticRequest& request, std::mt19937& random);
}  // namespace Seismic
