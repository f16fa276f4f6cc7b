#include "site/SiteFolders.h"

#include <filesystem>

#include "base/DMTGlobal.h"
#include "base/Global.h"
#include "base/TextFile.h"
#include "site/StoreGuard.h"
#include "site/StoreNames.h"

namespace fs = std::filesystem;

namespace FS {
namespace {
// With SITE_1 and SITE_3 present the result is SITE_2. An empty string means no free number, so
// callers must test for it before building a path.
std::string firstFree(const fs::path& parent, const std::string& prefix) {
    for (int32_t i = 1; i <= 32767; ++i) {
        const std::string candidate = prefix + std::to_string(i);
        std::error_code ec;
        // The status of the entry itself is taken, so a link whose target is gone still counts as
        // a taken name.
        const auto st = fs::symlink_status(parent / candidate, ec);
        if (!fs::exists(st)) return candidate;
        if (!fs::is_directory(st)) {
            DMTGlobal::debugTrace((parent / candidate).string() + " is a file: please remove it!");
        }
    }
    return {};
}

// An empty line is blank too, as nothing but spaces is found in it; a tab makes a line not blank.
bool isBlank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

// A vertical folder named by the site file is used only when it is a real
// folder of the site: a link, or a path that leads outside the site folder,
// would have the program read and write files it does not own.
bool isOwnFolder(const fs::path& siteDir, const std::string& name) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(siteDir / name, ec);
    if (fs::is_symlink(st)) return false;
    // A listed folder that is not on disk passes, so it stays in the list and is not reported as
    // refused.
    return !fs::exists(st) || StoreGuard::liesUnder(siteDir, siteDir / name);
}
}  // namespace

std::string nextSiteFolder() { return firstFree(Global::gSitesFolder, "SITE_"); }

std::string nextVertFolder(const std::string& siteFolder) {
    if (!isSiteFolder(siteFolder)) return {};
    return firstFree(Global::gSitesFolder / siteFolder, "VERT_");
}

std::string get_siteName(const std::string& siteFolder) {
    if (!isSiteFolder(siteFolder)) {
        DMTGlobal::debugTrace("(ERROR:get_siteName) invalid sitename");
        return "(ERROR) invalid sitename";
    }
    std::error_code ec;
    if (!fs::exists(Global::gSitesFolder / siteFolder, ec)) {
        DMTGlobal::debugTrace("(ERROR:get_siteName) '" + siteFolder + "' not found");
        return "(ERROR) '" + siteFolder + "' not found";
    }
    std::vector<std::string> lines;
    if (!Global::readLines(Global::gSitesFolder / siteFolder / (siteFolder + ".dat"), lines)) {
        DMTGlobal::debugTrace("(ERROR:get_siteName) '" + siteFolder + ".dat not found");
        return "(ERROR) '" + siteFolder + ".dat not found";
    }
    return lines.empty() ? std::string() : lines.front();
}

std::optional<std::string> readSiteName(const std::string& siteFolder) {
    if (!isSiteFolder(siteFolder)) return std::nullopt;
    std::vector<std::string> lines;
    if (!Global::readLines(Global::gSitesFolder / siteFolder / (siteFolder + ".dat"), lines) ||
        lines.empty() || isBlank(lines.front()))
        return std::nullopt;
    const std::string& name = lines.front();
    for (size_t i = 0; i < name.size(); ++i) {
        // Bytes are compared unsigned: where char is signed, the bytes of accented letters would
        // be negative and count as below 0x20. C3 A9 (an accented e) passes, C2 85 is refused, and
        // C2 A0 passes as the first code after the C1 range.
        const auto c = static_cast<unsigned char>(name[i]);
        // C0 controls, DEL, and the C1 controls (UTF-8 C2 80 to C2 9F) that the
        // five undefined Windows-1252 bytes read as.
        const bool c1 = c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) < 0xA0;
        if (c < 0x20 || c == 0x7F || c1) return std::nullopt;
    }
    return name;
}

std::vector<std::string> scanVertFolders(const std::string& siteFolder) {
    std::vector<std::string> names;
    if (!isSiteFolder(siteFolder)) return names;
    std::error_code ec;
    // The error_code forms do not throw: a folder that cannot be listed gives no names, and an
    // error midway ends the loop with the names found so far.
    for (fs::directory_iterator it(Global::gSitesFolder / siteFolder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code dec;
        if (it->is_directory(dec) && !it->is_symlink(dec) && isVertFolder(name)) names.push_back(name);
    }
    return names;
}

std::optional<std::vector<std::string>> getVerticalFolders(const std::string& siteFolder,
                                                           std::vector<std::string>* refused) {
    if (!isSiteFolder(siteFolder)) return std::nullopt;
    std::vector<std::string> lines;
    if (!Global::readLines(Global::gSitesFolder / siteFolder / (siteFolder + ".dat"), lines) ||
        lines.empty()) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    // Set for refused lines too, so a file that lists only unusable names gives an empty list and
    // does not fall back to the folders on disk.
    bool listed = false;
    for (size_t i = 1; i < lines.size() && !isBlank(lines[i]); ++i) {
        listed = true;
        if (isVertFolder(lines[i]) && isOwnFolder(Global::gSitesFolder / siteFolder, lines[i])) {
            names.push_back(lines[i]);
        } else if (refused) {
            refused->push_back(lines[i]);
        }
    }
    if (!listed) return scanVertFolders(siteFolder);
    return names;
}
}  // namespace FS
