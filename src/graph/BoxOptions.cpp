/*
 * Derives a panel's flags, unit, axis origin and titles from its parameter code, and copies whole
 * panels. boxName comes first: it stores the upper-cased code that the scale and title lookups
 * use, and it creates the collection that curves are pushed into.
 */
#include "graph/BoxOptions.h"

#include "base/Strings.h"
#include "graph/CodeText.h"
#include "graph/ParameterScales.h"

namespace {
struct PanelFlags {
    const char* code;
    bool labelValid, waterIcon, seaBed, ticksAlternate;
};

// What each parameter panel shows besides its curves.
constexpr PanelFlags kFlags[] = {
    {"ID", false, false, false, false},   {"PHI", false, false, false, false},
    {"UD", false, true, false, true},     {"M", true, true, true, true},
    {"G0", true, true, true, true},       {"KD", true, true, false, false},
    {"P2U0", true, true, false, true},    {"SIGMAV", true, true, false, true},
    {"CU", true, false, false, true},     {"K0", true, false, false, true},
    {"ED", true, false, false, true},     {"OCR", true, false, false, true},
    {"P0P1", true, false, false, true},   {"U0P2P0P1", true, false, false, true},
    {"SIGMAH", true, false, false, true}, {"VS", true, false, false, true},
    {"VP", true, false, false, true},
};
}  // namespace

void cls_BoxOptions::boxName(const std::string& value) {
    // A fresh collection replaces the old one instead of emptying it, so another holder of the old
    // pointer keeps its curves.
    colBoxLines = std::make_shared<BoxLineCollection>();
    strBoxName = GraphCode::upper(value);
    for (const PanelFlags& f : kFlags) {
        if (strBoxName == f.code) {
            blnlabelValid = f.labelValid;
            blnWaterIcon = f.waterIcon;
            blnSeaBed = f.seaBed;
            blnTicksYAlternate = f.ticksAlternate;
            break;
        }
    }
    strUnits = DMTGlobal::getParameterUnit(strBoxName);
}

bool cls_BoxOptions::indScalaY(int16_t k) {
    // On false, indScalaY() already returns k while scalaY still holds the earlier scale.
    indScalaY_ = k;
    const auto value = DMTGlobal::scaleValueAt(strBoxName, k);
    if (!value) return false;
    scalaY = *value;
    return true;
}

std::string cls_BoxOptions::boxTitles(int16_t N) const { return Strings::getParameterLabel(strBoxName, N); }

float cls_BoxOptions::yOrigin() const {
    if (strBoxName == "PHI") return 20.0f;
    if (strBoxName == "UD") return -0.5f;
    return 0.0f;
}

bool cls_BoxOptions::clone(const cls_BoxOptions& orig) {
    strBoxName = orig.strBoxName;
    // The code has been copied by now; on false the other fields keep their earlier values.
    if (!orig.colBoxLines) return false;
    colBoxLines = std::make_shared<BoxLineCollection>();
    for (const auto& line : *orig.colBoxLines) {
        auto copy = std::make_shared<cls_BoxLine>();
        copy->clone(*line);
        colBoxLines->push_back(copy);
    }
    // Flags and unit are taken as they stand on orig, not derived again through boxName. Changes
    // made after the code was set therefore carry over, such as blnSeaBed, which buildBoxLines
    // turns off on a cross section.
    scalaY = orig.scalaY;
    indScalaY_ = orig.indScalaY_;
    strUnits = orig.strUnits;
    sngBoxZShift = orig.sngBoxZShift;
    blnlabelValid = orig.blnlabelValid;
    blnWaterIcon = orig.blnWaterIcon;
    blnSeaBed = orig.blnSeaBed;
    blnTicksYAlternate = orig.blnTicksYAlternate;
    LX = orig.LX;
    RX = orig.RX;
    TY = orig.TY;
    BY = orig.BY;
    ZTY = orig.ZTY;
    ZBY = orig.ZBY;
    Zw = orig.Zw;
    ZAbs = orig.ZAbs;
    sngZFirstTick = orig.sngZFirstTick;
    sngZFirstTickLabel = orig.sngZFirstTickLabel;
    strProfileFilename = orig.strProfileFilename;
    return true;
}
