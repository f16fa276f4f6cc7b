// The plausibility checks of the readings grid: the Check Input report over
// the whole grid, and the warnings of one row after a reading was stored.
// They read the grid as shown and change nothing.
#include <cmath>

#include "base/Global.h"
#include "base/NumberText.h"
#include "base/PressureText.h"
#include "base/Rounding.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "dmt/DmtTest.h"
#include "dmt/ReadingsGrid.h"

namespace dmtedit {
namespace {
// Ud outside this band is doubtful.
constexpr float kUdLow = -0.3f;
constexpr float kUdHigh = 1.2f;

// A pressure in kPa in the unit shown, with its pattern ("0" for 0 as well).
std::string displayPressure(float kPa) {
    return Global::formatNumber(kPa * DMTGlobal::pressureFactor(), DMTGlobal::pressureFormat());
}

std::string lineBreaks(int k) {
    std::string t;
    for (int i = 0; i < k; ++i) t += Global::vbCrLf;
    return t;
}

std::string replaced(std::string t, std::initializer_list<std::pair<const char*, std::string>> pairs) {
    for (const auto& [what, with] : pairs) t = Global::replaceAll(std::move(t), what, with);
    return t;
}
}  // namespace

std::string ReadingsGrid::checkInputText() const {
    std::string report = checkEdMinText();
    for (const std::string& part : {checkIdMinText(), checkUdRangeText()}) {
        if (!part.empty()) report += lineBreaks(3) + part;
    }
    return report;
}

std::string ReadingsGrid::checkEdMinText() const {
    // Without an Ed there is nothing to set against the calibration.
    if (edMin_.text.empty()) return Strings::getString(652);
    std::string t = Strings::getStringRange("630-631", 1) + Global::vbCrLf;
    // The smallest Ed as its readings account for it, when B - A against the
    // calibration does not: B below A, or a negative Ed from a p0 not worked
    // out from A and B alone.
    std::string told;
    if (edMin_.colour != CellColour::White && edMin_.row >= kFirstDataRow && edMin_.row < rows()) {
        const LowEd cause = lowEdCause(edMin_.row, number(edMin_.row, kColEd));
        if (cause == LowEd::BBelowA) told = bBelowAText(edMin_.row);
        if (cause == LowEd::Pressures && edMin_.colour == CellColour::Red) told = pressuresText(edMin_.row);
    }
    if (told.empty()) {
        switch (edMin_.colour) {
            case CellColour::White:
                t += Strings::getStringRange("632-633", 2);
                break;
            case CellColour::Yellow:
                t += Strings::getStringRange("634-635", 2);
                break;
            case CellColour::Red:
                t += Strings::getStringRange("636-641", 2);
                break;
            case CellColour::Fixed:
                break;
        }
    }
    const float deltaSum = test_ ? static_cast<float>(test_->intDeltaA() + test_->intDeltaB()) : 0.0f;
    return replaced(t, {{"XXX", edMin_.text},
                        {"YYY", edMin_.depth},
                        {"ZZZ", displayPressure(deltaSum)},
                        {"WWW", displayPressure(edMin_.baKPa)},
                        {"UUU", DMTGlobal::pressureUnitLabel()}}) +
           told;
}

ReadingsGrid::LowEd ReadingsGrid::lowEdCause(int row, float ed) const {
    const float a = kPa(row, kColA);
    const float b = kPa(row, kColB);
    if (b < a) return LowEd::BBelowA;
    // p1 - p0 goes with B - A - (Delta A + Delta B) whenever p0 is worked out
    // from A and B; a p0 held at the pore pressure, or one of 0, breaks the link.
    const int deltaSum = test_ ? test_->intDeltaA() + test_->intDeltaB() : 0;
    const int beyond = wholeReading(static_cast<double>(b)) - wholeReading(static_cast<double>(a)) - deltaSum;
    const bool followsCalibration = ed == 0 ? beyond == 0 : beyond < 0;
    return followsCalibration ? LowEd::Calibration : LowEd::Pressures;
}

std::string ReadingsGrid::bBelowAText(int row) const {
    const int baKPa = wholeReading(static_cast<double>(kPa(row, kColB))) -
                      wholeReading(static_cast<double>(kPa(row, kColA)));
    return replaced(Strings::getString(656), {{"XXX", text(row, kColA)},
                                              {"YYY", text(row, kColB)},
                                              {"ZZZ", displayPressure(static_cast<float>(baKPa))},
                                              {"UUU", DMTGlobal::pressureUnitLabel()}}) +
           lineBreaks(2) + Strings::getString(619);
}

std::string ReadingsGrid::pressuresText(int row) const {
    const float p0 = precalculateRow(row)[4];
    float u0 = 0, p1 = 0;
    if (test_ && u_) {
        u0 = test_->precalcU0(*u_, number(row, kColZ));
        p1 = test_->correctedB(kPa(row, kColB));
    }
    return replaced(Strings::getString(657), {{"XXX", text(row, kColEd)},
                                              {"YYY", displayPressure(p0)},
                                              {"ZZZ", displayPressure(p1)},
                                              {"WWW", displayPressure(u0)},
                                              {"UUU", DMTGlobal::pressureUnitLabel()}}) +
           lineBreaks(2) + Strings::getString(619);
}

std::string ReadingsGrid::checkIdMinText() const {
    float keptId = 1000000.0f;
    float keptZ = -1;
    for (int r = kFirstDataRow; r < rows(); ++r) {
        if (isEmpty(r, kColId)) continue;
        const float id = number(r, kColId);
        if (id < keptId) {
            keptId = id;
            keptZ = number(r, kColZ);
        }
    }
    if (!(keptZ > 0 && keptId <= 0)) return {};
    return replaced(Strings::getStringRange("642-644", 1),
                    {{"XXX", Global::localeText(keptId)}, {"YYY", Global::localeText(keptZ)}});
}

std::string ReadingsGrid::checkUdRangeText() const {
    for (int r = kFirstDataRow; r < rows(); ++r) {
        const float ud = number(r, kColUd);
        if (ud < kUdLow || ud > kUdHigh) {
            return replaced(Strings::getStringRange("645-647", 1),
                            {{"XXX", Global::localeText(kUdLow)}, {"YYY", Global::localeText(kUdHigh)}});
        }
    }
    return {};
}

Message ReadingsGrid::rowEdIdMessage(int row) const {
    std::string first, second;
    int icon = 0;
    // An Id of 0 that the Ed message already accounts for.
    bool idTold = false;
    const float deltaSum = test_ ? static_cast<float>(test_->intDeltaA() + test_->intDeltaB()) : 0.0f;
    if (!isEmpty(row, kColEd)) {
        const auto ed = static_cast<float>(Rounding::toDecimals(static_cast<double>(number(row, kColEd)), 2));
        if (ed <= 0) {
            switch (lowEdCause(row, ed)) {
                case LowEd::BBelowA:
                    first = bBelowAText(row);
                    idTold = true;
                    break;
                case LowEd::Calibration:
                    first = replaced(Strings::getStringRange(ed == 0 ? "614-615" : "616-617", 2),
                                     {{"XXX", displayPressure(deltaSum)}, {"YYY", DMTGlobal::pressureUnitLabel()}});
                    break;
                case LowEd::Pressures:
                    first = pressuresText(row);
                    break;
            }
            icon = Prompt::Critical;
        } else if (ed < 0.5f) {
            first = replaced(Strings::getStringRange("618-619", 2), {{"XXX", Global::formatNumber(ed, "0.00#")}});
            icon = Prompt::Information;
        }
    }
    if (!isEmpty(row, kColId)) {
        const float id = number(row, kColId);
        if (id < 0 || (id == 0 && !idTold)) {
            second = id == 0 ? "Id = 0 !!!" : Strings::getString(620);
            icon = Prompt::Critical;
        }
    }
    std::string text = first;
    if (!second.empty()) text += (first.empty() ? "" : lineBreaks(3)) + second;
    return {text, Prompt::OkOnly + icon, Strings::getString(607)};
}

Message ReadingsGrid::rowUdMessage(int row) const {
    if (isEmpty(row, kColUd) || !test_ || !u_) return {};
    const float ud = number(row, kColUd);
    if (ud >= kUdLow && ud <= kUdHigh) return {};
    // u0 and p0 as the row's own Ud was worked out with.
    const float z = number(row, kColZ);
    const float u0 = test_->precalcU0(*u_, z);
    const float p0 = precalculateRow(row)[4];
    const bool low = ud < kUdLow;
    const float limit = low ? kUdLow : kUdHigh;
    std::string direction;
    if (p0 != u0) direction = Strings::getString((p0 > u0) == low ? 622 : 621);
    // The C that gives Ud at the limit, from p2 = C - ZMc + Delta A + ZMCal
    // and Ud = (p2 - u0) / (p0 - u0).
    const double cl = static_cast<double>(limit) * (static_cast<double>(p0) - u0) + u0 + test_->sngZMc -
                      test_->intDeltaA() - test_->sngZMCal;
    const std::string t = replaced(Strings::getStringRange("623-624", 2),
                                   {{"XXX_1", text(row, kColA)},
                                    {"XXX_2", DMTGlobal::pressureUnitLabel()},
                                    {"XXX_3", direction},
                                    {"XXX_4", displayPressure(static_cast<float>(std::floor(cl)))},
                                    {"XXX_5", Global::localeText(kUdLow)},
                                    {"XXX_6", Global::localeText(kUdHigh)}});
    return {t, Prompt::OkOnly + Prompt::Information, {}};
}

void ReadingsGrid::checkRowEdId(int row) const { show(rowEdIdMessage(row)); }
void ReadingsGrid::checkRowUd(int row) const { show(rowUdMessage(row)); }
}  // namespace dmtedit
