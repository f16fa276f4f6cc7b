/*
 * Drops one trailing slash of either kind, so "/" alone becomes empty.
 */
#include "base/DMTGlobal.h"

namespace DMTGlobal {
std::string stripTrailingBackslash(const std::string& path) {
    if (!path.empty() && (path.back() == '\\' || path.back() == '/')) return path.substr(0, path.size() - 1);
    return path;
}
}  // namespace DMTGlobal
