/*
 * Checks seismogram file numbers and turns them into paths and back. Both the file name test and
 * the path builder rely on the same number check, so a name accepted from a folder also yields a
 * path.
 */
#include "seismic/interval/SeismogramNames.h"

#include <algorithm>
#include <cctype>

#include "base/DMTGlobal.h"
#include "base/FileSystem.h"

namespace Seismic {
std::optional<int16_t> fileNumberOf(const std::string& text) {
    if (text.empty()) return std::nullopt;
    int32_t value = 0;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + (c - '0');
        // Checking after each digit keeps value from overflowing on long texts: it never exceeds
        // 327679 before the return.
        if (value > kMaxFileNumber) return std::nullopt;
    }
    if (value < 1) return std::nullopt;
    return static_cast<int16_t>(value);
}

bool isSeismogramFileName(const std::string& name) {
    if (name.size() <= 4) return false;
    std::string extension = name.substr(name.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".zlk" && fileNumberOf(name.substr(0, name.size() - 4)).has_value();
}

std::string fileNumberFromPath(const std::string& fullPath) {
    // The position serves directly as the start of the name, so it must count the separator
    // itself: 5 for C:\x\12.zlk.
    const std::string name = fullPath.substr(static_cast<size_t>(FS::lastBackslashPos(fullPath)));
    return name.substr(0, name.find('.'));
}

std::optional<std::filesystem::path> seismogramPath(const std::filesystem::path& folder,
                                                    const std::string& numberText) {
    if (!fileNumberOf(numberText)) {
        DMTGlobal::showError(DMTGlobal::kErrBadFileName,
                             "\"" + numberText +
                                 "\" is not a seismogram file number (1 to 32767); no file of " +
                                 folder.string() + " is read or written for it.");
        return std::nullopt;
    }
    // The text is used as written, so "007" leads to 007.zlk, not 7.zlk.
    return folder / (numberText + ".zlk");
}
}  // namespace Seismic
