/*
 * Compares two records of option values, lists what differs, and carries the result out on the
 * process-wide variables and the stored settings. currentOptions takes the snapshot to compare
 * against, planOptions builds the plan without touching a global, and commitOptions applies it.
 * The interpretation values are reached through globalsOf, so reading, comparing and setting them
 * share one mapping. commitOptions takes values from the record but settings, refresh count and
 * language switch from the plan, so both must belong together.
 */
#include "dmt/ProgramOptions.h"

#include <algorithm>

#include "base/AppSettings.h"
#include "base/FileSystem.h"
#include "base/Global.h"
#include "base/InputValidation.h"
#include "base/NumberText.h"
#include "base/PressureText.h"
#include "base/Refresh.h"
#include "base/Rounding.h"
#include "base/Settings.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "dmt/InterpretationOptions.h"

namespace options {
namespace {
// Sizes are kept as text because the same text goes into the settings; parseNumber makes the
// numbers for the globals.
const std::vector<Paper> kPapers = {{"A4", "21.00", "29.70"}, {"Letter", "21.59", "27.94"}};

// The process-wide coefficients and choice of each correlation, with the names
// the plan lists them by.
struct CorrelationGlobals {
    // Pointers to the live globals, so that one loop over kParams can both read and set them.
    std::array<float, 3>* coef;
    int16_t* choice;
    const char* coefName;
    const char* choiceName;
};
// Cu leaves the switch and is served by the last return, which gives the function a result on
// every path.
CorrelationGlobals globalsOf(Param p) {
    switch (p) {
        case Param::K0:
            return {&DMTGlobal::gK0Coef, &DMTGlobal::gK0Choice, "gK0Coef", "gK0Choice"};
        case Param::OCR:
            return {&DMTGlobal::gOcrCoef, &DMTGlobal::gOcrChoice, "gOcrCoef", "gOcrChoice"};
        case Param::RM:
            return {&DMTGlobal::gRmCoef, &DMTGlobal::gRmChoice, "gRmCoef", "gRmChoice"};
        case Param::Cu:
            break;
    }
    return {&DMTGlobal::gCuCoef, &DMTGlobal::gCuChoice, "gCuCoef", "gCuChoice"};
}

// The data filters in the order the dialog applies them: Id, Ed, Kd, OCR.
constexpr std::array<size_t, 4> kFilterOrder = {0, 3, 2, 1};

// Builds the listed name of an array element: "gFilterLimits" and 3 give "gFilterLimits[3]".
std::string indexed(const char* name, size_t i) { return std::string(name) + "[" + std::to_string(i) + "]"; }

// Collects the plan while the values are compared one by one; the order of the calls becomes the
// order of the lists in the plan.
class Planner {
public:
    OptionsPlan plan;

    template <class T>
    bool note(const std::string& name, const T& before, const T& after) {
        // Comparison is exact, for floats too: there is no tolerance, so the smallest difference
        // counts as a change.
        if (before == after) return false;
        plan.changed.push_back(name);
        return true;
    }
    template <class T>
    void noteDmt(const std::string& name, const T& before, const T& after) {
        // Only interpretation values come through here. Three changed K0 coefficients therefore
        // count as 3, while a new paper adds nothing to the count.
        if (note(name, before, after)) ++plan.dmtChanges;
    }
    void write(const char* section, const char* key, std::string value) {
        plan.writes.push_back({section, key, std::move(value)});
    }
};

// Notes changes only and writes no setting, because these values last no longer than the session
// or the site. The RM formula flag is compared right after the RM choice, which fixes its place in
// the list.
void planInterpretation(Planner& p, const InterpretationValues& before, const InterpretationValues& after) {
    for (Param param : kParams) {
        const CorrelationGlobals g = globalsOf(param);
        for (size_t i = 0; i < 3; ++i)
            p.noteDmt(indexed(g.coefName, i), before[param].coef[i], after[param].coef[i]);
        p.noteDmt(g.choiceName, before[param].choice, after[param].choice);
        if (param == Param::RM) p.noteDmt("gRmUseFormula", before.rmUseFormula, after.rmUseFormula);
    }
    p.noteDmt("gOcrFactor", before.ocrFactor, after.ocrFactor);
    p.noteDmt("gWaterDensity", before.waterDensity, after.waterDensity);
    p.noteDmt("gIFeeler", before.feeler, after.feeler);
    p.noteDmt("gIdLimitCuK0Ocr", before.idLimit, after.idLimit);
    // The array itself is ordered Id, OCR, Kd, Ed, so the visiting order 0, 3, 2, 1 lists a
    // changed Ed before a changed Kd. The index in the name stays that of the array.
    for (size_t f : kFilterOrder) p.noteDmt(indexed("gFilterLimits", f), before.filters[f], after.filters[f]);
}

// Sets every value, changed or not; setting an equal value has no effect, so the plan is not
// needed here.
void commitInterpretation(const InterpretationValues& v) {
    for (Param param : kParams) {
        const CorrelationGlobals g = globalsOf(param);
        *g.coef = v[param].coef;
        *g.choice = v[param].choice;
    }
    DMTGlobal::gRmUseFormula = v.rmUseFormula;
    DMTGlobal::gOcrFactor = v.ocrFactor;
    DMTGlobal::gWaterDensity = v.waterDensity;
    DMTGlobal::gIFeeler = v.feeler;
    DMTGlobal::gIdLimitCuK0Ocr = v.idLimit;
    DMTGlobal::gFilterLimits = v.filters;
}
}  // namespace

InterpretationValues currentInterpretation() {
    InterpretationValues v;
    for (Param param : kParams) {
        const CorrelationGlobals g = globalsOf(param);
        // The braces fill the record in the order of its fields, choice before coefficients;
        // reordering the struct would break this line.
        v[param] = {*g.choice, *g.coef};
    }
    v.rmUseFormula = DMTGlobal::gRmUseFormula;
    v.ocrFactor = DMTGlobal::gOcrFactor;
    v.waterDensity = DMTGlobal::gWaterDensity;
    v.feeler = DMTGlobal::gIFeeler;
    v.idLimit = DMTGlobal::gIdLimitCuK0Ocr;
    v.filters = DMTGlobal::gFilterLimits;
    return v;
}

ProgramOptions currentOptions(const std::string& commSettings) {
    ProgramOptions o;
    o.language = Strings::gLanguage;
    o.pressureUnit = DMTGlobal::gPressureUnit;
    o.commSettings = commSettings;
    o.versionWarning = Global::gVersionWarning;
    // Slots 0 and 6 of the geometry array are the two values handled here; planOptions and
    // commitOptions must use the same slots.
    o.dCenters = Global::gGeometry[0];
    o.seismicDeltaZ = Global::gGeometry[6];
    o.interpretation = currentInterpretation();
    // The paper is kept in capitals; the list names it in its own case.
    if (const auto paper = paperIndex(Global::gPaperName)) o.paperName = kPapers[*paper].name;
    // The sizes are taken over even when the paper is not in the list and its name stays empty.
    o.paperHeight = Global::gPaperHeight;
    o.paperWidth = Global::gPaperWidth;
    o.resultsResolution = Global::gResultsImageResolution;
    o.seismicResolution = Global::gSeismicImageResolution;
    return o;
}

const std::vector<Paper>& papers() { return kPapers; }

std::optional<size_t> paperIndex(const std::string& name) {
    for (size_t i = 0; i < kPapers.size(); ++i) {
        // Both names are put in capitals, so the stored "LETTER" finds the listed "Letter" at
        // index 1.
        if (Global::upperCase(kPapers[i].name) == Global::upperCase(name)) return i;
    }
    return std::nullopt;
}

const char* filterDefaultText(size_t filter) {
    static constexpr std::array<const char*, 4> kDefaults = {"0.12", "0.9", "0.2", "5.0"};
    // An index beyond the four filters gives an empty text instead of reading past the array.
    return filter < kDefaults.size() ? kDefaults[filter] : "";
}

bool checkNumber(const std::string& text, const std::string& field, const NumberRule& rule) {
    return DMTGlobal::validateNumber(text, field, rule.min, rule.max, "", rule.minIncluded, rule.maxIncluded);
}

// Does not judge the range, which checkNumber does on the text itself. "2.5" gives 2, and "40000"
// is held at 32767 so that it fits the result type.
int16_t latencyOf(const std::string& text) {
    // Clamped first: a text typed beyond the range is still on its way to the check.
    return Rounding::toInteger(std::clamp(static_cast<double>(Global::parseNumber(text)), -32768.0, 32767.0));
}

// The settings are listed whether or not their value changed, while the list of changes holds real
// differences only. A listed paper gives 10 writes, an unlisted one 7, and an accepted language
// change adds one more.
OptionsPlan planOptions(const ProgramOptions& before, const ProgramOptions& after) {
    Planner p;
    p.plan.unitChanged = p.note("gPressureUnit", before.pressureUnit, after.pressureUnit);
    p.write("General", "Pressure Unit", std::to_string(after.pressureUnit));
    p.write("SerPort", "Settings", after.commSettings);
    p.note("gVersionWarning", before.versionWarning, after.versionWarning);
    p.write("SerPort", "versionWarning", after.versionWarning ? "1" : "0");
    p.note("gGeometry[0]", before.dCenters, after.dCenters);
    p.write("Geometry", "dCenters", Global::formatNumber(after.dCenters));
    p.note("gGeometry[6]", before.seismicDeltaZ, after.seismicDeltaZ);
    p.write("Geometry", "seismicDeltaZ", Global::formatNumber(after.seismicDeltaZ));
    planInterpretation(p, before.interpretation, after.interpretation);
    // A paper the list does not offer (an edited setting) stays as it is.
    if (const auto paper = paperIndex(after.paperName)) {
        const Paper& chosen = kPapers[*paper];
        // The names are compared in capitals, the form in which the global keeps them, so a
        // difference in case alone is no change.
        p.note("gPaperName", Global::upperCase(before.paperName), Global::upperCase(chosen.name));
        p.write("Graphics", "PaperName", chosen.name);
        // The sizes come from the list, not from the record. If the size in effect differs from
        // the listed one, it counts as a change even when the paper is the same.
        p.note("gPaperHeight", before.paperHeight, Global::parseNumber(chosen.height));
        p.write("Graphics", "PaperHeight", chosen.height);
        p.note("gPaperWidth", before.paperWidth, Global::parseNumber(chosen.width));
        p.write("Graphics", "PaperWidth", chosen.width);
    }
    p.note("gResultsImageResolution", before.resultsResolution, after.resultsResolution);
    p.write("Graphics", "ZELKImageResolution", std::to_string(after.resultsResolution));
    p.note("gSeismicImageResolution", before.seismicResolution, after.seismicResolution);
    p.write("Graphics", "SISMImageResolution", std::to_string(after.seismicResolution));
    // Only a language whose file is there is ever taken.
    if (after.language != before.language && Strings::isKnownLanguage(after.language) &&
        FS::fileExists(Strings::languageFilePath(after.language))) {
        // The condition above has already found the languages different, so the flag is set here.
        // commitOptions relies on the flag, so a language without a file is neither stored nor
        // switched to.
        p.plan.languageChanged = p.note("gLanguage", before.language, after.language);
        p.write("General", "Language", after.language);
    }
    return p.plan;
}

// Takes the same record the plan was made from; with another one the globals and the stored
// settings would disagree.
void commitOptions(const ProgramOptions& after, const OptionsPlan& plan) {
    DMTGlobal::gPressureUnit = after.pressureUnit;
    Global::gVersionWarning = after.versionWarning;
    Global::gGeometry[0] = after.dCenters;
    Global::gGeometry[6] = after.seismicDeltaZ;
    commitInterpretation(after.interpretation);
    // The same lookup as in planOptions, so the globals change exactly when the paper settings are
    // written.
    if (const auto paper = paperIndex(after.paperName)) {
        Global::gPaperName = Global::upperCase(kPapers[*paper].name);
        Global::gPaperHeight = Global::parseNumber(kPapers[*paper].height);
        Global::gPaperWidth = Global::parseNumber(kPapers[*paper].width);
    }
    Global::gResultsImageResolution = after.resultsResolution;
    Global::gSeismicImageResolution = after.seismicResolution;
    for (const auto& w : plan.writes) Global::saveSetting(w.section, w.key, w.value);
    // One call per changed interpretation value. By now the globals hold the new values, so
    // whatever the marking sets off finds them in place.
    for (int i = 0; i < plan.dmtChanges; ++i) DMTGlobal::gRefresh.dirtiedDMT();
    if (plan.languageChanged) {
        // loadLanguage is given no language, so the global is set before the call. The views are
        // marked last, when the new texts are loaded.
        Strings::gLanguage = after.language;
        Strings::loadLanguage();
        DMTGlobal::gRefresh.dirtied();
    }
}
}  // namespace options
