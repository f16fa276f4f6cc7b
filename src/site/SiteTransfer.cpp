/*
 * Copies sites and verticals between the store and other folders. Each transfer checks its source
 * and names, copies into a private staging folder beside the final place, gives the files their
 * new names there, and then renames the result into place. After staging exists, errors go through
 * the local fail function, which deletes it before reporting. Imports work under the sites root
 * through StoreGuard; the export has to register its staging folder as writable first.
 * importVertical also changes the site object and its file, and undoes both the list entry and the
 * folder if that save fails.
 */
#include "site/SiteTransfer.h"

#include <algorithm>

#include "base/DMTGlobal.h"
#include "base/FileSystem.h"
#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "base/TextFile.h"
#include "base/TextHelpers.h"
#include "site/SiteFolders.h"
#include "site/StoreGuard.h"
#include "site/StoreNames.h"
#include "site/cls_SITE.h"

namespace fs = std::filesystem;

namespace SiteTransfer {
namespace {
constexpr int16_t kTitle = 101;

// The last component of a folder path, a trailing separator set aside.
std::string lastComponent(const fs::path& p) {
    // "x/ZELK Data 3/" has an empty filename after normalising, so its parent path "x/ZELK Data 3"
    // is taken and the result is "ZELK Data 3".
    fs::path n = p.lexically_normal();
    if (!n.has_filename() && n.has_parent_path()) n = n.parent_path();
    return n.filename().string();
}

// Links are not followed, so a link with no target still counts as occupying its name.
bool present(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// The result is false in every case, so a caller can report and leave in one return statement.
bool refused(int16_t entry, const std::string& reason) {
    Strings::msgBoxStringReplaced(entry, reason, Prompt::Exclamation, Strings::getString(kTitle));
    return false;
}

// A folder of the export target that the file-system helpers may write into
// while the export builds it, and only then.
class WritableWhileExporting {
public:
    explicit WritableWhileExporting(const fs::path& folder) : folder_(folder) { FS::addAllowedRoot(folder); }
    // Giving up the root in the destructor covers the early returns of the export as well as its
    // success.
    ~WritableWhileExporting() {
        auto& roots = FS::gAllowedRoots;
        roots.erase(std::remove(roots.begin(), roots.end(), folder_), roots.end());
    }
    WritableWhileExporting(const WritableWhileExporting&) = delete;
    WritableWhileExporting& operator=(const WritableWhileExporting&) = delete;

private:
    fs::path folder_;
};

// The numbered items of a vertical folder, renamed with the vertical's number.
struct NumberedItem {
    const char* prefix;
    const char* suffix;
};
// A folder and a file with the same prefix, such as VS_12 and VS_12.dat, need an entry each,
// because names are matched whole.
constexpr NumberedItem kNumberedItems[] = {
    {"DMT_", ".dat"},   {"VS_", ""},     {"VS_", ".dat"},          {"VS_PISISM_", ".dat"},
    {"VP_", ""},        {"VP_", ".dat"}, {"VP_PISISM_", ".dat"},   {"DISSIP_", ""},
    {"GAMMA_", ".dat"}, {"U_", ".dat"},  {"Inclination_", ".dat"}, {"Calibration_", ".dat"},
    {"Notes_", ".dat"},
};

bool renumber(const fs::path& guardRoot, const fs::path& folder, const std::string& n, const std::string& m) {
    // Without this, renameWithin would refuse the unchanged name because it exists already.
    if (n == m) return true;
    if (!StoreGuard::renameWithin(guardRoot, folder / ("VERT_" + n + ".dat"),
                                  folder / ("VERT_" + m + ".dat"))) {
        return false;
    }
    for (const auto& item : kNumberedItems) {
        const fs::path from = folder / (std::string(item.prefix) + n + item.suffix);
        if (!present(from)) continue;
        if (!StoreGuard::renameWithin(guardRoot, from,
                                      folder / (std::string(item.prefix) + m + item.suffix))) {
            return false;
        }
    }
    return true;
}
}  // namespace

bool exportSite(const cls_SITE& site, const fs::path& target) {
    if (!FS::folderExists(target)) return false;
    const fs::path root = Global::gSitesFolder;
    if (StoreGuard::isOrLiesUnder(root, target)) {
        return refused(1518, "the target folder lies inside the store.");
    }
    if (!FS::isSiteFolder(site.Folder)) return refused(1518, "\"" + site.Folder + "\" is not a site folder.");
    // All verticals are checked before staging is made, so a missing folder stops the export
    // before anything is written.
    for (const auto& v : site.VERTICALS) {
        if (!FS::isVertFolder(v->Folder) || !FS::folderExists(root / site.Folder / v->Folder)) {
            return refused(1518, "the folder of the vertical \"" + v->vTestname + "\" is missing.");
        }
    }
    std::string name;
    for (int32_t n = 1; name.empty() && n <= 32767; ++n) {
        if (!present(target / ("ZELK Data " + std::to_string(n)))) name = "ZELK Data " + std::to_string(n);
    }
    if (name.empty()) return refused(1518, "every exchange folder number is taken.");

    // Staging lies in the target folder itself, so the last step is a rename within one folder and
    // not a second copy.
    const fs::path staging = FS::makePrivateFolder(target, "export");
    if (staging.empty()) return refused(1518, "no temporary folder can be made in the target folder.");
    WritableWhileExporting writable(staging);
    const auto fail = [&](const std::string& reason) {
        FS::deleteFolder(staging);
        return refused(1518, reason);
    };
    // The file already carries the final folder's name, since importSite looks for a .dat file
    // named like its folder.
    if (!site.writeSiteFile(staging / (name + ".dat"))) return fail("the site file could not be written.");
    for (const auto& v : site.VERTICALS) {
        if (!StoreGuard::copyTree(root / site.Folder / v->Folder, staging, staging / v->Folder)) {
            return fail("the vertical \"" + v->vTestname + "\" could not be copied.");
        }
    }
    std::error_code ec;
    // Checked again after the copying, because a rename can replace an existing empty folder on
    // some platforms.
    if (present(target / name)) return fail("\"" + name + "\" appeared in the target folder meanwhile.");
    fs::rename(staging, target / name, ec);
    if (ec) return fail("the folder \"" + name + "\" could not be made (" + ec.message() + ").");
    return true;
}

bool importSite(const fs::path& source) {
    if (!FS::folderExists(source)) return false;
    const std::string name = lastComponent(source);
    const fs::path siteFile = source / (name + ".dat");
    if (!FS::fileExists(siteFile)) {
        Global::msgBox(Strings::getString(1513) + Global::vbCrLf + Global::vbCrLf + Strings::getString(1515),
                       Prompt::OkOnly, Strings::getString(kTitle));
        return false;
    }
    // The prefix is nine characters long; a shorter name gives a shorter piece and so does not
    // match.
    if (Global::upperCase(name.substr(0, 9)) != "ZELK DATA") {
        Strings::msgBoxRange("1513-1514", 2, Prompt::OkOnly, Strings::getString(kTitle));
        return false;
    }
    std::vector<std::string> lines;
    if (!Global::readLines(siteFile, lines) || lines.empty()) return refused(1519, "its site file is empty.");
    std::vector<std::string> bad;
    for (size_t i = 1; i < lines.size() && !Global::trimText(lines[i]).empty(); ++i) {
        if (!FS::isVertFolder(lines[i])) bad.push_back(lines[i]);
    }
    if (!bad.empty()) {
        Strings::msgBoxListReplaced(1516, bad, Prompt::Exclamation, Strings::getString(kTitle));
        return false;
    }
    const fs::path root = Global::gSitesFolder;
    // Staging is made inside the store, so copying a folder that contains the store would copy
    // into itself.
    if (StoreGuard::isOrLiesUnder(source, root)) {
        return refused(1519, "the store lies inside that folder.");
    }

    const fs::path staging = FS::makePrivateFolder(root, "import");
    if (staging.empty()) return refused(1519, "no temporary folder can be made in the store.");
    const auto fail = [&](const std::string& reason) {
        StoreGuard::removeTree(root, staging);
        return refused(1519, reason);
    };
    const fs::path copy = staging / name;
    if (!StoreGuard::copyTree(source, staging, copy)) return fail("the folder could not be copied.");
    // The number is chosen after the long copy, just before it is used; if the name is taken in
    // between, renameWithin refuses and nothing is overwritten.
    const std::string k = FS::nextSiteFolder();
    if (k.empty()) return fail("every site folder number is taken.");
    // The site file is renamed while still in staging, so SITE_k appears in the store with its
    // matching SITE_k.dat already inside.
    if (!StoreGuard::renameWithin(root, copy / (name + ".dat"), copy / (k + ".dat")) ||
        !StoreGuard::renameWithin(root, copy, root / k)) {
        return fail("the new site folder could not be made.");
    }
    // The copy has been moved out, so only the staging folder is left to delete; the import counts
    // as done whatever this returns.
    StoreGuard::removeTree(root, staging);
    return true;
}

bool importVertical(cls_SITE& site, const fs::path& source) {
    const std::string name = lastComponent(source);
    if (!FS::isVertFolder(name) || !FS::folderExists(source) || !FS::fileExists(source / (name + ".dat"))) {
        return refused(1517, source.string());
    }
    const fs::path root = Global::gSitesFolder;
    if (!FS::isSiteFolder(site.Folder) || !FS::folderExists(root / site.Folder)) {
        return refused(1520, "no site is open.");
    }
    const fs::path siteDir = root / site.Folder;
    const fs::path staging = FS::makePrivateFolder(siteDir, "import");
    if (staging.empty()) return refused(1520, "no temporary folder can be made in the site.");
    const auto fail = [&](const std::string& reason) {
        StoreGuard::removeTree(root, staging);
        return refused(1520, reason);
    };
    const fs::path copy = staging / name;
    if (!StoreGuard::copyTree(source, staging, copy)) return fail("the folder could not be copied.");
    const std::string folder = FS::nextVertFolder(site.Folder);
    if (folder.empty()) return fail("every vertical folder number is taken.");
    // Position 5 is just after "VERT_": VERT_12 gives "12". The digits are kept as text, so
    // VERT_007 looks for files numbered 007.
    if (!renumber(root, copy, name.substr(5), folder.substr(5))) {
        return fail("its files could not be renamed to the new number.");
    }
    if (!StoreGuard::renameWithin(root, copy, siteDir / folder))
        return fail("the vertical folder could not be made.");
    StoreGuard::removeTree(root, staging);

    // The object is filled only after the final rename, because setFolders is given the vertical's
    // new place in the store.
    auto vertical = std::make_shared<cls_VERTICAL>();
    vertical->setFolders(site.Folder, folder);
    vertical->loadInfo();
    site.VERTICALS.load(vertical);
    if (!site.saveInfo()) {
        // The vertical just added is the last one, so Count() is its position. Entry and folder
        // are both taken back, leaving the site without the new vertical.
        site.VERTICALS.unLoad(site.VERTICALS.Count());
        StoreGuard::removeTree(root, siteDir / folder);
        return refused(1520, "the site file could not be written.");
    }
    return true;
}
}  // namespace SiteTransfer
