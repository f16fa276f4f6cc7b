/*
 * Gives the unit weight at a depth from a table of points and keeps the profile in a text file
 * whose first line is the method code. The method decides both how getYz treats depths outside the
 * points and what is stored: a constant for method 1, the points for method 2. A failed load
 * leaves the profile as it was, and saveInfo then skips writing until the file guard is lifted.
 */
#include "dmt/GammaProfile.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "base/DMTGlobal.h"
#include "base/NumberText.h"
#include "base/TextFile.h"

namespace {
// The constant of method 1. Files written on machines whose decimal separator
// is "," carry it with a comma; both forms are read, "." is written.
bool readConstant(std::string text, float& value) {
    for (char& c : text) {
        if (c == ',') c = '.';
    }
    const size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) return false;
    text = text.substr(b, text.find_last_not_of(' ') - b + 1);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The whole text must be a number: "18,5" reads as 18.5, but "18.5x" is refused.
    if (end == text.c_str() || *end != '\0') return false;
    value = static_cast<float>(v);
    return true;
}
}  // namespace

float cls_GAMMA::getYz(float z) const {
    const int16_t exact = table_.findExactZIndex(z);
    if (exact >= 0) return table_.value(exact);
    const int16_t n = table_.count();
    if (method_ == 2) {
        if (n == 0) return 17.0f;
        // A user table is not extrapolated: beyond either end the nearest point's value holds.
        if (z > table_.depth(n - 1)) return table_.value(n - 1);
        if (z < table_.depth(0)) return table_.value(0);
        return table_.interpolateAtZ(z);
    }
    if (method_ == 0 || method_ == 1) {
        if (n == 0) return 0.0f;  // the vertical always fills the surface point first
        if (z > table_.depth(n - 1)) {
            if (method_ == 1 && Constant > 0) return Constant;
            return table_.value(n - 1);
        }
        // The first value holds down to the second point, and interpolation starts only there.
        // With points at 0, 1 and 2 m, a depth of 0.5 m returns the value at 0 m.
        if (n == 1 || z < table_.depth(1)) return table_.value(0);
        return table_.interpolateAtZ(z);
    }
    return 0.0f;
}

int16_t cls_GAMMA::loadInfo() {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path_, ec)) return -1;
    const auto content = file_.read(path_);
    if (!content) return 1;
    if (content->method == 1) {
        float constant = 0;
        const std::string& line = content->lines[0];
        // The length test comes first because substr(2) throws on a shorter line.
        if (line.size() < 2 || !readConstant(line.substr(2), constant)) {
            file_.refuse(path_, DMTGlobal::kErrTypeMismatch,
                         "Type mismatch: the unit weight profile file has no number after \"1:\"");
            return 1;
        }
        Constant = constant;
    }
    // Accepting waits until the constant has been parsed, so a refused file stays guarded against
    // saveInfo.
    file_.accept();
    method_ = content->method;
    if (method_ == 2) table_.readPointLines(content->lines, 1);
    return 0;
}

bool cls_GAMMA::saveInfo() const {
    if (file_.guards(path_)) return true;  // reported when it was read
    std::vector<std::string> lines;
    if (method_ == 1) {
        lines.push_back("1:" + Global::shortestText(Constant));
    } else {
        lines.push_back(std::to_string(method_));
    }
    if (method_ == 2) {
        for (std::string& line : table_.pointLines()) lines.push_back(std::move(line));
    }
    return Global::writeLines(lines, path_);
}
