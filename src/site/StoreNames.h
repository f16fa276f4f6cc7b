#pragma once
// Names of the store's folders: one SITE_<k> folder per site under the sites
// root, one VERT_<n> folder per vertical inside it. Folder names read from a
// site file or from the disk become parts of paths (and of recursive deletes),
// so only names of exactly that shape are ever used to build a path.
#include <string>

namespace FS {
// True when the one-character text is a decimal digit (codes 48 to 57).
bool isDigit(const std::string& c);

// True when every character is a decimal digit; also for an empty text.
bool isAllDigits(const std::string& text);

// The folder-name tests of the store listing: the name starts with exactly
// "SITE_" (or "VERT_") and the rest is digits. `digits` receives the rest of
// the name whenever the prefix matches, also when the answer is false. The bare
// prefix passes with an empty digit text.
bool isSiteFolderName(const std::string& name, std::string& digits);
bool isVertFolderName(const std::string& name, std::string& digits);

// The names a path may be built from: the prefix followed by at least one digit.
// SITE_007 passes (its folder is kept under that very name); "SITE_", "VERT_1x",
// "..\..\X" and "VERT_1/.." do not.
bool isSiteFolder(const std::string& name);
bool isVertFolder(const std::string& name);
}  // namespace FS
