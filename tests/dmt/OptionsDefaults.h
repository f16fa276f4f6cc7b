#pragma once
// The values the options dialog edits, put back to what a fresh start with
// empty settings gives them, so every options test starts alike.
#include "base/AppSettings.h"
#include "base/Global.h"
#include "base/PressureText.h"
#include "dmt/InterpretationOptions.h"

inline void resetOptionValues() {
    DMTGlobal::initInterpretationSettings();
    DMTGlobal::gPressureUnit = 0;
    Global::gVersionWarning = false;
    Global::gGeometry = Global::kDefaultGeometry;
    Global::gPaperName = "A4";
    Global::gPaperHeight = 29.7f;
    Global::gPaperWidth = 21.0f;
    Global::gResultsImageResolution = 1250;
    Global::gSeismicImageResolution = 1250;
}
