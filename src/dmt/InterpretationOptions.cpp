/*
 * Holds the option variables that the interpretation shares across the process. Most start at
 * zero, which is not their default, so initInterpretationSettings has to run before they are used.
 */
#include "dmt/InterpretationOptions.h"

#include "dmt/DmtEditor.h"

namespace DMTGlobal {
std::array<float, 3> gK0Coef{};
int16_t gK0Choice = 0;
std::array<float, 3> gOcrCoef{};
int16_t gOcrChoice = 0;
bool gRmUseFormula = false;
int16_t gRmChoice = 0;
std::array<float, 3> gRmCoef{};
int16_t gCuChoice = 0;
std::array<float, 3> gCuCoef{};
float gIdLimitCuK0Ocr = 0;
float gIdLimitPhi = 0;
float gOcrFactor = 0;
float gWaterDensity = 0;
bool gIFeeler = false;
std::array<float, 4> gFilterLimits{};
bool gG0FromEd = false;

int16_t gPhiFromThrust = 0;
bool gKoFromThrust = false;
float gIdLimitKoThrust = 0;
int16_t gOcrFromThrust = 0;
// Left empty until a geometry is applied; currentBladeRodGeometry relies on that to offer its
// defaults.
std::string gRodType;
std::array<float, 6> gThrustGeometry{};
std::string gThrustUnits;

void initInterpretationSettings() {
    gK0Coef[2] = -0.6f;
    gG0FromEd = false;
    gOcrFactor = 1.0f;
    gWaterDensity = 1.0f;
    gIFeeler = true;
    gFilterLimits = {0, 0, 0, 0};
    gK0Choice = 0;
    gK0Coef[0] = 0.826f;
    gK0Coef[1] = 0.47f;
    gOcrChoice = 0;
    // As m, n, k this gives 0.34 x 2^1.56, about 1.0, for Kd = 2.
    gOcrCoef = {0.34f, 1.56f, 0};
    gRmUseFormula = false;
    gRmChoice = 0;
    gRmCoef = {0.02f, 3.5f, 0};
    gCuChoice = 0;
    gCuCoef = {0.0925f, 1.25f, 0};
    gIdLimitCuK0Ocr = 1.2f;
    gIdLimitPhi = 1.8f;
    // The same reset also leaves the editor's edit mode.
    gDmtEditMode = false;
}
}  // namespace DMTGlobal
