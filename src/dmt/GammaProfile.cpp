#include "dmt/GammaProfile.h"

#include <cstdlib>
#include <string>
#include <vector>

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
        if (n == 1 || z < table_.depth(1)) return table_.value(0);
        return table_.interpolateAtZ(z);
    }
    return 0.0f;
}

int16_t cls_GAMMA::loadInfo() {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path_, ec)) return -1;
    std::vector<std::string> lines;
    if (!Global::readLines(path_, lines) || lines.empty()) return 1;
    const int16_t method = ProfileText::methodOfFirstLine(lines[0]);
    if (method < 0) return 1;
    if (method == 1) {
        float constant = 0;
        if (lines[0].size() < 2 || !readConstant(lines[0].substr(2), constant)) return 1;
        method_ = method;
        Constant = constant;
        return 0;
    }
    method_ = method;
    if (method == 2) table_.readPointLines(lines, 1);
    return 0;
}

bool cls_GAMMA::saveInfo() const {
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
