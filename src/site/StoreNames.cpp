/*
 * Matches store folder names against a fixed prefix and decimal digits. hasPrefix splits off the
 * rest of the name; the tests that hand back digits accept an empty rest, while those built on
 * isFolderOf refuse it.
 */
#include "site/StoreNames.h"

namespace FS {
namespace {
bool hasPrefix(const std::string& name, const char* prefix, std::string& digits) {
    const std::string p(prefix);
    if (name.compare(0, p.size(), p) != 0 || name.size() < p.size()) return false;
    digits = name.substr(p.size());
    return true;
}

// The emptiness test is needed because isAllDigits is true for an empty text: "SITE_" leaves ""
// and is refused, "SITE_007" leaves "007" and passes.
bool isFolderOf(const std::string& name, const char* prefix) {
    std::string digits;
    return hasPrefix(name, prefix, digits) && !digits.empty() && isAllDigits(digits);
}
}  // namespace

bool isDigit(const std::string& c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }

bool isAllDigits(const std::string& text) {
    for (char c : text) {
        if (!isDigit(std::string(1, c))) return false;
    }
    return true;
}

bool isSiteFolderName(const std::string& name, std::string& digits) {
    return hasPrefix(name, "SITE_", digits) && isAllDigits(digits);
}

bool isVertFolderName(const std::string& name, std::string& digits) {
    return hasPrefix(name, "VERT_", digits) && isAllDigits(digits);
}

bool isSiteFolder(const std::string& name) { return isFolderOf(name, "SITE_"); }
bool isVertFolder(const std::string& name) { return isFolderOf(name, "VERT_"); }
}  // namespace FS
