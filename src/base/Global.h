#pragma once
// Process-wide values of the module Global. Start-up sets them once (the
// program folder, the store folders, the seismic set-up read from the settings);
// the defaults below are what a run without start-up (a test) sees.
#include <array>
#include <filesystem>
#include <string>

namespace Global {
// The folder "beside the program": the executable's folder, or the root given
// on the command line. The language files, the site store and the temporary
// folder are found from it.
extern std::filesystem::path gAppPath;

// The site store ("SITES") and the temporary folder ("Temp") beside the program.
extern std::filesystem::path gSitesFolder;
extern std::filesystem::path gTempFolder;

// The machine locale's decimal separator, read once at start-up. Number text of
// the program always uses "."; only the few values stored in the locale's form
// (a profile constant, a dissipation value) use this one.
extern std::string gDecimalSeparator;

// The eight seismic set-up values: 0 distance between the centres, 1 distance
// between the shear-wave receivers, 2 between the compression-wave receivers,
// 3 and 4 hammer distances for shear and compression waves, 5 the base of the
// amplifier gain list, 6 and 7 the seismic depth steps for S and P waves (m).
extern std::array<float, 8> gGeometry;
inline constexpr std::array<float, 8> kDefaultGeometry = {0.5f,  0.5f,  0.604f, 1.40f,
                                                          1.60f, 20.0f, 0.5f,   1.0f};

// Sets the program folder, the two store folders beside it, and the folders
// the program may change (the store, the temporary and the language folders:
// FS::gAllowedRoots, to which start-up may add).
void setAppPath(const std::filesystem::path& appPath);
}  // namespace Global
