#pragma once
// Names of seismogram files in a test folder: a file is named by its file
// number, a whole number from 1 to 32767, with the extension ".zlk". Numbers
// come from folder listings and from the lists of the test files; both are
// outside data, so a number is checked before it becomes part of a path.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Seismic {
// The largest file number a seismogram can have.
inline constexpr int32_t kMaxFileNumber = 32767;

// The value of a file-number text: digits only (leading zeros allowed, so
// "007" is 7), from 1 to 32767; no value for anything else.
std::optional<int16_t> fileNumberOf(const std::string& text);

// Whether the name is a seismogram file name: a file number and ".zlk" (the
// extension in any case, as the recording units write it).
bool isSeismogramFileName(const std::string& name);

// The file number text of a path: the part after its last separator ("\" or
// "/") up to the first "." after it (C:\x\12.zlk gives 12).
std::string fileNumberFromPath(const std::string& fullPath);

// The path folder\<number>.zlk for a number text that passes fileNumberOf;
// a text that does not is reported through the common error report and gives
// no path, so no file outside the folder is ever read or written for it.
std::optional<std::filesystem::path> seismogramPath(const std::filesystem::path& folder,
                                                    const std::string& numberText);
}  // namespace Seismic
