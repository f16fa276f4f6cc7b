#include "base/Global.h"

#include "base/FileSystem.h"

namespace Global {
std::filesystem::path gAppPath = std::filesystem::path(".");
std::filesystem::path gSitesFolder = gAppPath / "SITES";
std::filesystem::path gTempFolder = gAppPath / "Temp";
std::string gDecimalSeparator = ".";
std::array<float, 8> gGeometry = kDefaultGeometry;

void setAppPath(const std::filesystem::path& appPath) {
    gAppPath = appPath;
    gSitesFolder = appPath / "SITES";
    gTempFolder = appPath / "Temp";
    // The folders beside the program whose content the program itself changes.
    FS::gAllowedRoots = {gSitesFolder, gTempFolder, appPath / "Language"};
}
}  // namespace Global
