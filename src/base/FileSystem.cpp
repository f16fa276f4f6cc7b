/*
 * Does the program's file and folder work and reports most failures in a box, returning false to
 * the caller. Before deleting, copying, renaming or moving, a path is put to one or both of two
 * tests: whether it resolves to a place inside the allowed roots, and whether a folder named below
 * the sites root really lies where its name says. Both tests rest on resolved paths compared part
 * by part. The allowed roots are shared state and must be added before the operations that test
 * them.
 */
#include "base/FileSystem.h"

#include <cstdio>
#include <fstream>
#include <locale>
#include <optional>
#include <random>

#include "base/DMTGlobal.h"
#include "base/Global.h"
#include "base/Prompter.h"
#include "base/TextFile.h"
#include "base/TextHelpers.h"

namespace fs = std::filesystem;

namespace FS {
// While this list is empty no path counts as inside, and the operations that test it refuse.
std::vector<fs::path> gAllowedRoots;

namespace {
// The path with links and "." / ".." resolved, also for a path that does not exist yet.
fs::path resolved(const fs::path& path) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    // A path that cannot be resolved comes back empty, which isWithin treats as lying outside.
    if (ec) return {};
    // "/data/SITES/" ends in an empty name; cutting it makes the path equal to "/data/SITES". The
    // root path itself is left whole.
    if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
    return p;
}

// Comparing whole parts keeps "/data/SITES2" out of "/data/SITES", which a comparison of the
// text's beginning would let in. A root lies within itself.
bool isWithin(const fs::path& path, const fs::path& root) {
    if (path.empty() || root.empty()) return false;
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) continue;  // a trailing separator of the root
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

// True means refused and already reported, so the caller only has to return false.
bool refuseOutside(const fs::path& path, const char* what) {
    if (isInsideAllowedRoots(path)) return false;
    DMTGlobal::showError(DMTGlobal::kErrPathAccess, std::string("The program does not ") + what +
                                                        " outside its own data folders: " + path.string());
    return true;
}

// The result is false whatever the error, so that a caller can report and fail in one return
// statement.
bool report(const std::error_code& ec, const std::string& what, const fs::path& path) {
    DMTGlobal::showError(DMTGlobal::kErrPathAccess, what + " " + path.string() + " (" + ec.message() + ")");
    return false;
}

// The parts of `path` below `root` (both absolute and normal); none when the
// path does not lie there. Empty parts (a trailing separator) are left out.
std::optional<std::vector<fs::path>> partsBelow(const fs::path& path, const fs::path& root) {
    // For the root "/data/SITES" the path "/data/SITES/A/B" gives A and B. The root itself gives
    // an empty list, which is not the same as no list.
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r) {
        if (r->empty()) continue;
        if (p == path.end() || *p != *r) return std::nullopt;
        ++p;
    }
    std::vector<fs::path> parts;
    for (; p != path.end(); ++p) {
        if (!p->empty() && *p != ".") parts.push_back(*p);
    }
    return parts;
}

// Reports a refusal of storeFolderRefusal; true when there was one.
bool refuseMisplaced(const fs::path& folder, const fs::path& item, const std::string& notDone) {
    const std::string refusal = storeFolderRefusal(folder, item, notDone);
    if (refusal.empty()) return false;
    DMTGlobal::showError(DMTGlobal::kErrPathAccess, refusal);
    return true;
}

bool hasExtensionNoCase(const fs::path& path, const std::string& extension) {
    return Global::upperCase(path.extension().string()) == Global::upperCase(extension);
}
}  // namespace

void addAllowedRoot(const fs::path& root) { gAllowedRoots.push_back(root); }

bool isInsideAllowedRoots(const fs::path& path) {
    // Both sides are resolved, so a link inside a root is judged by where it leads.
    const fs::path target = resolved(path);
    for (const auto& root : gAllowedRoots) {
        if (isWithin(target, resolved(root))) return true;
    }
    return false;
}

bool isInsideSitesFolder(const fs::path& path) {
    return !Global::gSitesFolder.empty() && isWithin(resolved(path), resolved(Global::gSitesFolder));
}

// Compares where the folder's name says it lies with where it resolves to; a link below the sites
// root makes the two differ. If SITES/A/B is a link to /other, the expected place is SITES/A/B,
// the actual one /other, and the text names both the item and SITES/A/B. Empty text means no
// objection, which is also the answer for a folder not named below the sites root; such paths are
// left to the test of the allowed roots.
std::string storeFolderRefusal(const fs::path& folder, const fs::path& item, const std::string& notDone) {
    if (Global::gSitesFolder.empty() || folder.empty()) return {};
    std::error_code ec;
    // Normalised as text only, without following links, because this is the place as named.
    const fs::path named = fs::absolute(folder, ec).lexically_normal();
    if (ec) return {};
    const fs::path rootNamed = fs::absolute(Global::gSitesFolder, ec).lexically_normal();
    const fs::path rootResolved = resolved(Global::gSitesFolder);
    if (ec || rootResolved.empty()) return {};
    // The folder may be named from the sites root as it is spelt or as it resolves.
    fs::path rootSpelt = rootNamed;
    auto parts = partsBelow(named, rootNamed);
    if (!parts) {
        rootSpelt = rootResolved;
        parts = partsBelow(named, rootResolved);
    }
    if (!parts) return {};
    // Built on the resolved root, so a link on the way to the sites folder itself is no ground for
    // refusal.
    fs::path expected = rootResolved;
    for (const fs::path& part : *parts) expected /= part;
    // Resolved from the path as given, so that a ".." after a link goes where
    // the system would take it.
    const fs::path actual = resolved(folder);
    // A folder that cannot be resolved is refused as well.
    if (!actual.empty() && actual == expected) return {};
    fs::path own = rootSpelt;
    // The message names at most two levels: for SITES/A/B/C it says SITES/A/B.
    for (size_t i = 0; i < parts->size() && i < 2; ++i) own /= (*parts)[i];
    return notDone + ": " + item.string() + " lies outside " + own.string();
}

bool isSafeName(const std::string& name) {
    // The name must be a single path part, since it is joined to a folder: "a.b" passes, "../a"
    // does not. Both separators and the colon are refused on every platform.
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
    }
    return true;
}

std::string getDecimalSeparator() {
    try {
        const std::locale user("");
        return std::string(1, std::use_facet<std::numpunct<char>>(user).decimal_point());
    } catch (const std::exception&) {
        return ".";  // a locale the C++ library does not know: the program's own form
    }
}

bool fileExists(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    // Opening it shows that the file can be read; one that exists but cannot be opened counts as
    // missing.
    std::ifstream in(path, std::ios::binary);
    return static_cast<bool>(in);
}

bool isThere(const fs::path& path) {
    std::error_code ec;
    // Links are followed, so a link whose target is gone counts as not there.
    return !path.empty() && fs::exists(path, ec);
}

bool isDirectory(const fs::path& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool folderExists(const fs::path& path) { return isDirectory(path); }

bool ensureFolder(const fs::path& path) {
    if (folderExists(path)) return true;
    std::error_code ec;
    // Makes one level only, so the parent must exist.
    return fs::create_directory(path, ec) && !ec;
}

fs::path makePrivateFolder(const fs::path& parent, const std::string& purpose) {
    static std::mt19937_64 rng{std::random_device{}()};
    std::error_code ec;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const fs::path p = parent / ("~" + purpose + "-" + std::to_string(rng() % 100000000));
        // Creation yields false for a name already taken, so an existing folder is never handed
        // out and the next number is tried. After 16 failures the caller gets an empty path and
        // must test for it.
        if (fs::create_directory(p, ec) && !ec) return p;
    }
    DMTGlobal::showError(
        DMTGlobal::kErrPathAccess,
        "A temporary folder cannot be made in " + parent.string() + (ec ? " (" + ec.message() + ")" : ""));
    return {};
}

bool deleteFolder(const fs::path& path) {
    // A missing folder gives false without a box.
    if (!folderExists(path)) return false;
    if (refuseOutside(path, "delete folders")) return false;
    if (refuseMisplaced(path, path, "Not deleted")) return false;
    std::error_code ec;
    // Read-only files and folders go too: a folder tree is removed whole.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(path, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code ignored;
        // Without nofollow the change would reach through a link to a file outside the tree.
        fs::permissions(it->path(), fs::perms::owner_write,
                        fs::perm_options::add | fs::perm_options::nofollow, ignored);
    }
    // Errors met while changing permissions are dropped; the removal decides the outcome.
    ec.clear();
    fs::remove_all(path, ec);
    if (ec) return report(ec, "The folder could not be deleted:", path);
    return !fs::exists(path, ec);
}

bool emptyFolder(const fs::path& path) {
    if (refuseOutside(path, "delete files")) return false;
    if (refuseMisplaced(path, path, "Not deleted")) return false;
    std::error_code ec;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        // Subfolders and their contents stay.
        if (!it->is_regular_file(ec)) continue;
        if (!fs::remove(it->path(), ec) || ec)
            return report(ec, "The file could not be deleted:", it->path());
    }
    // The loop also stops on an error, so this test tells a finished listing from a broken one.
    if (ec) return report(ec, "The folder could not be read:", path);
    return true;
}

bool removeFile(const fs::path& path) {
    std::error_code ec;
    // Looks at the link itself, not its target, so a dangling link is still found and removed. A
    // file already gone counts as success.
    const fs::file_status st = fs::symlink_status(path, ec);
    if (!fs::exists(st)) return true;
    if (fs::is_directory(st)) {
        DMTGlobal::showError(DMTGlobal::kErrPathAccess, "Not deleted: " + path.string() + " is a folder");
        return false;
    }
    if (refuseMisplaced(path.parent_path(), path, "Not deleted")) return false;
    if (!fs::remove(path, ec) || ec) return report(ec, "The file could not be deleted:", path);
    return true;
}

bool copyDisFiles(const fs::path& source, const fs::path& destination) {
    if (refuseOutside(destination, "copy files")) return false;
    std::error_code ec;
    for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
        // The extension matches in either case, and subfolders are not entered.
        if (!hasExtensionNoCase(it->path(), ".dis") || !it->is_regular_file(ec)) continue;
        const fs::path target = destination / it->path().filename();
        // A link (or anything but a plain file) under the target's name could
        // lead outside the store: it is neither written through nor replaced.
        std::error_code targetError;
        const fs::file_status st = fs::symlink_status(target, targetError);
        if (fs::exists(st) && !fs::is_regular_file(st)) {
            DMTGlobal::showError(DMTGlobal::kErrPathAccess,
                                 "The file was not copied: " + target.string() + " is not a plain file");
            return false;
        }
        std::string bytes, error;
        // The write is tried only after a successful read, and the error text comes from whichever
        // failed. The first failure ends the copying; files copied before it stay.
        if (!readFileBytes(it->path(), bytes, &error) || !writeFileAtomic(target, bytes, &error)) {
            DMTGlobal::showError(DMTGlobal::kErrPathAccess, "The file could not be copied: " + error);
            return false;
        }
    }
    if (ec) return report(ec, "The folder could not be read:", source);
    return true;
}

bool shellCopy(const fs::path& source, const fs::path& destination) {
    if (refuseOutside(destination, "copy files")) return false;
    if (refuseMisplaced(destination, destination, "Not copied")) return false;
    std::error_code ec;
    const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    if (fs::is_directory(source, ec)) {
        // Makes missing parents too, which the copy would not. A folder's contents then go
        // straight into the destination, replacing files of the same name and leaving others
        // there.
        fs::create_directories(destination, ec);
        if (!ec) fs::copy(source, destination, options, ec);
    } else {
        fs::copy_file(source, destination, fs::copy_options::overwrite_existing, ec);
    }
    if (ec) return report(ec, "The copy failed:", source);
    return true;
}

bool shellRenameInFolder(const fs::path& path, const std::string& newName) {
    if (!isSafeName(newName)) {
        DMTGlobal::showError(DMTGlobal::kErrBadFileName, "Not a valid name: " + newName);
        return false;
    }
    const fs::path target = path.parent_path() / newName;
    if (target == path) return true;
    if (refuseOutside(path, "rename files")) return false;
    if (refuseMisplaced(path.parent_path(), path, "Not renamed")) return false;
    std::error_code ec;
    // A rename can silently replace an existing file, so a name in use is refused first.
    if (fs::exists(target, ec)) {
        DMTGlobal::showError(DMTGlobal::kErrFileAlreadyExists,
                             "The name is already in use: " + target.string());
        return false;
    }
    fs::rename(path, target, ec);
    if (ec) return report(ec, "The item could not be renamed:", path);
    return true;
}

bool shellMove(const fs::path& source, const fs::path& destination) {
    if (resolved(source) == resolved(destination)) return true;
    // A move takes from one place and adds to the other, so both ends must pass.
    if (refuseOutside(source, "move files") || refuseOutside(destination, "move files")) return false;
    // The parents are tested rather than the items, as the destination need not exist yet.
    if (refuseMisplaced(source.parent_path(), source, "Not moved") ||
        refuseMisplaced(destination.parent_path(), destination, "Not moved"))
        return false;
    std::error_code ec;
    // A rename does not cross file systems; such a move ends in the report below.
    fs::rename(source, destination, ec);
    if (ec) return report(ec, "The item could not be moved:", source);
    return true;
}

int lastBackslashPos(const std::string& path) {
    // The position counts from 1, with 0 for no separator: "a/b.txt" gives 2, which is also the
    // index where the file name starts.
    const size_t at = path.find_last_of("\\/");
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

fs::path browseForFolder(const std::string& title, const fs::path& initial) {
    return fs::path(Global::prompter().browseForFolder(title, initial.string()));
}
}  // namespace FS
