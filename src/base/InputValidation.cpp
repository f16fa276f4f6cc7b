#include "base/InputValidation.h"

#include <cfloat>
#include <cmath>
#include <optional>

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Strings.h"

namespace DMTGlobal {
namespace {
// "The value of XXX is too large." and its negative twin.
constexpr int16_t kMsgTooLarge = 7500;
constexpr int16_t kMsgTooLargeNegative = 7501;
}  // namespace

bool isNumericText(const std::string& text) {
    const size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::string body = text.substr(start);
    if (body.empty() || body.back() == '.') return false;
    int points = 0;
    for (char c : body) {
        if (c == '.')
            ++points;
        else if (c < '0' || c > '9')
            return false;
    }
    if (points > 1) return false;
    return !(text.size() > 1 && text[0] == '0' && text[1] != '.');
}

bool validateNumber(const std::string& text, const std::string& fieldName, float min, float max,
                    const std::string& pattern, bool minIncluded, bool maxIncluded) {
    if (!isNumericText(text)) {
        Global::msgBox(fieldName + " " + Strings::getString(96));
        return false;
    }
    // A number beyond single precision would read as 0 and pass: it is told
    // as beyond the bound on its side.
    const std::optional<float> read = Global::readNumber(text);
    const float v = read ? *read : text[0] == '-' ? -HUGE_VALF : HUGE_VALF;
    // A bound that is only the largest number a single-precision value can
    // hold means nothing to the user: a value beyond it is told as too large.
    if (min <= -FLT_MAX && (minIncluded ? v < min : v <= min)) {
        Global::msgBox(Strings::getStringReplaced(kMsgTooLargeNegative, fieldName));
        return false;
    }
    if (max >= FLT_MAX && (maxIncluded ? v > max : v >= max)) {
        Global::msgBox(Strings::getStringReplaced(kMsgTooLarge, fieldName));
        return false;
    }
    if (minIncluded ? v < min : v <= min) {
        Global::msgBox(Strings::getString(97) + " " + fieldName + " " +
                       Strings::getString(minIncluded ? 94 : 98) + " " + Global::formatNumber(min, pattern));
        return false;
    }
    if (maxIncluded ? v > max : v >= max) {
        Global::msgBox(Strings::getString(97) + " " + fieldName + " " +
                       Strings::getString(maxIncluded ? 95 : 99) + " " + Global::formatNumber(max, pattern));
        return false;
    }
    return true;
}
}  // namespace DMTGlobal
