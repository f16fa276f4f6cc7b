/*
 * Turns a test's advanced data and the shared thrust geometry into dialog texts and back.
 * readAdvancedData gives the texts first shown; applyAdvancedData later compares them with the
 * edited copy, so an untouched box leaves the test alone. The checks for s0 and the gauge zeros
 * are separate, and applyAdvancedData parses without calling them. The geometry path validates
 * inside applyBladeRodGeometry, before the shared variables are written.
 */
#include "dmt/EditorDialogs.h"

#include <cfloat>
#include <cmath>

#include "base/Global.h"
#include "base/InputValidation.h"
#include "base/NumberText.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "dmt/DmtTest.h"
#include "dmt/InterpretationOptions.h"

namespace dmtedit {
namespace {
constexpr float kFactor110 = 34.7f;
constexpr float kFactor100 = 38.2f;
// A gauge zero box shows a thousandth of a bar: a smaller difference is the
// same value read back.
constexpr float kZeroResolutionKPa = 0.05f;

std::string bar(float kPa) { return Global::formatNumber(kPa / 100.0f, "0.00#"); }
// Both texts are in bar and the limit is in kPa, hence the factor 100. "0.1" against "0.10" is no
// change, while 0.050 against 0.051 is 0.1 kPa and counts.
bool differs(const std::string& edited, const std::string& shown) {
    return std::fabs(Global::parseNumber(edited) - Global::parseNumber(shown)) * 100.0f > kZeroResolutionKPa;
}
}  // namespace

std::string s0Text(const cls_DmtTEST& test) { return Global::formatNumber(test.s0(), "0.00"); }

AdvancedData readAdvancedData(const cls_DmtTEST& test) {
    AdvancedData d;
    // The comparison is exact, so a factor even slightly off both constants is shown as the user's
    // s0.
    if (test.factorEd() == kFactor110) {
        d.s0Choice = 0;
    } else if (test.factorEd() == kFactor100) {
        d.s0Choice = 1;
    } else {
        d.s0Choice = 2;
        d.s0 = s0Text(test);
    }
    d.withC = test.isCeditable;
    if (d.withC) {
        d.zmCal = bar(test.sngZMCal);
        d.zmAB = bar(test.sngZMAB);
        d.zmC = bar(test.sngZMc);
    } else {
        // Without C readings the single box holds the difference of two stored zeros: 10 and 2 kPa
        // show as 0.08 bar. applyAdvancedData keeps that meaning by writing the whole value to
        // sngZMAB and clearing the others.
        d.zm = bar(test.sngZMAB - test.sngZMCal);
    }
    return d;
}

bool checkS0(const std::string& text) { return DMTGlobal::validateNumber(text, "S0", 0, 100000000.0f, {}, false, false); }

bool checkGaugeZero(const std::string& text, const std::string& fieldName) {
    return DMTGlobal::validateNumber(text, fieldName, -100000000.0f, 100000000.0f, {}, false, false);
}

bool applyAdvancedData(cls_DmtTEST& test, const AdvancedData& shown, const AdvancedData& edited) {
    bool changed = false;
    if (edited.s0Choice != shown.s0Choice || (edited.s0Choice == 2 && edited.s0 != shown.s0)) {
        float factor = kFactor110;
        if (edited.s0Choice == 1) factor = kFactor100;
        if (edited.s0Choice == 2) {
            const double pi = 4.0 * std::atan(1.0);
            // s0 = 1.10 typed by the user gives 120 / (pi x 1.10) = 34.72, not the rounded 34.7 of
            // choice 0.
            factor = static_cast<float>(120.0 / (pi * static_cast<double>(Global::parseNumber(edited.s0))));
        }
        if (test.factorEd() != factor) {
            test.factorEd(factor);
            changed = true;
        }
    }
    auto zero = [&changed](float& target, const std::string& e, const std::string& s) {
        if (!differs(e, s)) return;
        target = Global::parseNumber(e) * 100.0f;
        changed = true;
    };
    if (test.isCeditable) {
        zero(test.sngZMCal, edited.zmCal, shown.zmCal);
        zero(test.sngZMAB, edited.zmAB, shown.zmAB);
        zero(test.sngZMc, edited.zmC, shown.zmC);
    } else if (differs(edited.zm, shown.zm)) {
        test.sngZMAB = Global::parseNumber(edited.zm) * 100.0f;
        test.sngZMCal = 0;
        test.sngZMc = 0;
        changed = true;
    }
    return changed;
}

Geometry defaultBladeRodGeometry() { return {3.7f, 6.5f, 4.8f, 0.5f, 13.7f, 96.0f}; }

Geometry currentBladeRodGeometry() {
    return DMTGlobal::gRodType.empty() ? defaultBladeRodGeometry() : DMTGlobal::gThrustGeometry;
}

std::array<std::string, 6> geometryTexts(const Geometry& g) {
    std::array<std::string, 6> t;
    for (size_t i = 0; i < g.size(); ++i) t[i] = Global::localeText(g[i]);
    return t;
}

bool applyBladeRodGeometry(const std::array<std::string, 6>& texts, int& refused) {
    Geometry g{};
    for (size_t i = 0; i < g.size(); ++i) g[i] = Global::parseLocaleText(texts[i]);
    // The blade width and the two diameters divide the friction-angle terms.
    static constexpr std::pair<size_t, int16_t> kPositive[] = {{0, 5501}, {2, 5503}, {5, 5505}};
    // The first failing entry sets the refused index, and the shared geometry is still untouched
    // because the parsed numbers are held in g.
    for (const auto& [i, caption] : kPositive) {
        const std::string text = Global::replaceAll(texts[i], Global::gDecimalSeparator, ".");
        if (!DMTGlobal::validateNumber(text, Strings::getString(caption), 0, FLT_MAX, {}, false, true)) {
            refused = static_cast<int>(i);
            return false;
        }
    }
    DMTGlobal::gThrustGeometry = g;
    // A non-empty rod type is what makes currentBladeRodGeometry return the stored geometry
    // instead of the defaults.
    if (DMTGlobal::gRodType.empty()) DMTGlobal::gRodType = "OTHER";
    if (DMTGlobal::gThrustUnits.empty()) DMTGlobal::gThrustUnits = "kg";
    return true;
}
}  // namespace dmtedit
