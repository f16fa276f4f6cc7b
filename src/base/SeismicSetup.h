#pragma once
// Values of the seismic set-up kept by the module Global: the list of
// selectable amplifier gains (from the base Global::gGeometry[5]) and the
// stored receiver distances of the seismic module.
#include <cstdint>
#include <vector>

namespace Global {
// g in m/s2, also the unit weight of water in kN/m3.
float gravity();

// The 21 gains base x 1, 2, 4, 5, 8, 10, 16, 20, 25, 32, 40, 50, 64, 80, 100,
// 128, 160, 256, 320, 512, 1024 (20, 40, 80 ... 20480 with the base 20).
std::vector<int32_t> samplingStepList();
int32_t maxSamplingStep();
// The 0-based position of the largest gain not above x (0 below the first).
int samplingStepIndex(int16_t x);

// Stores a new distance between the shear-wave (12) or compression-wave (34)
// receivers in Global::gGeometry and in the settings ("Geometry"/"dG1G2",
// "dG3G4", written "0.00#"); nothing when it differs by 0.0005 m or less.
void saveGeophoneDistance12(float d);
void saveGeophoneDistance34(float d);
}  // namespace Global
