#pragma once
// The process-wide options that steer every DMT interpretation: correlation
// coefficients, Id limits, filters and the thrust mode. They are never stored:
// start-up and every site close put the options (not the thrust mode) back to
// their defaults, the options dialog and the thrust switch change them.
#include <array>
#include <cstdint>
#include <string>

namespace DMTGlobal {
// Coefficients m, n, k of the correlations m x Kd^n + k (Cu: m x sigma'v x Kd^n + k).
extern std::array<float, 3> gK0Coef;
extern int16_t gK0Choice;
extern std::array<float, 3> gOcrCoef;
extern int16_t gOcrChoice;
extern bool gRmUseFormula;  // RM from gRmCoef instead of the rule by Id and Kd
extern int16_t gRmChoice;
extern std::array<float, 3> gRmCoef;
extern int16_t gCuChoice;
extern std::array<float, 3> gCuCoef;
extern float gIdLimitCuK0Ocr;               // up to this Id: Cu, Ko and OCR from the correlations
extern float gIdLimitPhi;                   // from this Id (and above gIdLimitCuK0Ocr): Phi
extern float gOcrFactor;                    // every stored OCR is multiplied by it
extern float gWaterDensity;                 // t/m3, scales u0 and the vertical-stress increments
extern bool gIFeeler;                       // p0 from A and B with the membrane correction
extern std::array<float, 4> gFilterLimits;  // lower limits of Id, OCR, Kd, Ed; 0 = no filter
extern bool gG0FromEd;

// Thrust mode: switched only by addThrust / removeThrust, kept over a site close.
extern int16_t gPhiFromThrust;
extern bool gKoFromThrust;
extern float gIdLimitKoThrust;
extern int16_t gOcrFromThrust;
// Blade and rod geometry of the thrust method: rod diameter (cm), rod weight
// (kgf/m), friction-reducer diameter (cm), blade-soil / soil friction-angle
// ratio, blade thickness (mm), blade width (mm).
extern std::string gRodType;
extern std::array<float, 6> gThrustGeometry;
extern std::string gThrustUnits;

// Puts the interpretation options back to their defaults (the interpretation
// share of the start-up and site-close initialisation). The thrust-mode
// variables above are left as they are; the Phi Id limit returns to 1.8.
void initInterpretationSettings();
}  // namespace DMTGlobal
