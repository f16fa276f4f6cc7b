/*
 * Checks paths before handing deletes, copies and renames to the FS helpers. Both the root and the
 * path are resolved and then compared component by component, and the path must lie strictly below
 * the root. What is on disk is then examined without following links, so a link is treated as a
 * link and not as its target. A refused call reports its reason and returns false before anything
 * is changed.
 */
#include "site/StoreGuard.h"

#include "base/DMTGlobal.h"
#include "base/FileSystem.h"

namespace StoreGuard {
namespace {
bool refuse(const std::string& text) {
    DMTGlobal::showError(DMTGlobal::kErrPathAccess, text);
    return false;
}

// An empty path means that it could not be resolved, which the callers must treat as not inside.
fs::path resolved(const fs::path& p) {
    std::error_code ec;
    // The weak form accepts a path whose last parts do not exist yet, as the destination of a copy
    // or rename.
    fs::path r = fs::weakly_canonical(fs::absolute(p, ec), ec);
    if (ec) return {};
    r = r.lexically_normal();
    // A trailing separator is dropped so that "/a/b/" equals "/a/b"; a bare root such as "/" stays
    // as it is.
    if (!r.has_filename() && r.has_parent_path() && r != r.root_path()) r = r.parent_path();
    return r;
}

bool present(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// The first item of the tree that is neither a folder nor a plain file.
fs::path firstStrangeItem(const fs::path& top) {
    // The iterator does not descend into linked folders by default, so a link is met as an item
    // and returned.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(top, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::file_status st = it->symlink_status(ec);
        if (ec || !(fs::is_directory(st) || fs::is_regular_file(st))) return it->path();
    }
    // A tree that could not be walked to its end gives its top folder, so the copy is refused and
    // not made incomplete.
    return ec ? top : fs::path();
}
}  // namespace

// With root /data/Sites, the path /data/Sites/SITE_1 has a part left over and gives true.
// /data/Sites2 differs in its last part, and the root itself leaves nothing over, so both give
// false.
bool liesUnder(const fs::path& root, const fs::path& path) {
    const fs::path r = resolved(root);
    const fs::path p = resolved(path);
    if (r.empty() || p.empty()) return false;
    auto pi = p.begin();
    for (auto ri = r.begin(); ri != r.end(); ++ri) {
        if (ri->empty()) continue;  // the trailing separator of a folder path
        if (pi == p.end() || *ri != *pi) return false;
        ++pi;
    }
    for (; pi != p.end(); ++pi) {
        if (!pi->empty()) return true;
    }
    return false;
}

bool isOrLiesUnder(const fs::path& root, const fs::path& path) {
    // The test for empty keeps two paths that both failed to resolve from counting as equal.
    return liesUnder(root, path) || (!resolved(root).empty() && resolved(root) == resolved(path));
}

bool removeTree(const fs::path& root, const fs::path& target) {
    if (!liesUnder(root, target))
        return refuse("Not deleted: " + target.string() + " lies outside " + root.string());
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(target, ec);
    if (!fs::exists(st)) return true;
    if (!fs::is_directory(st)) return refuse("Not deleted: " + target.string() + " is not a folder");
    return FS::deleteFolder(target);
}

bool removeFile(const fs::path& root, const fs::path& file) {
    if (!liesUnder(root, file))
        return refuse("Not deleted: " + file.string() + " lies outside " + root.string());
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(file, ec);
    if (!fs::exists(st)) return true;
    if (fs::is_directory(st)) return refuse("Not deleted: " + file.string() + " is a folder");
    // The caller's root alone is not enough: the file must also lie in one of the program's
    // allowed roots.
    if (!FS::isInsideAllowedRoots(file)) {
        return refuse("The program does not delete files outside its own data folders: " + file.string());
    }
    return FS::removeFile(file);
}

bool copyTree(const fs::path& source, const fs::path& destRoot, const fs::path& dest) {
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(source, ec)))
        return refuse(source.string() + " is not a folder");
    if (!liesUnder(destRoot, dest))
        return refuse("Not copied: " + dest.string() + " lies outside " + destRoot.string());
    // A destination inside the source would become part of the tree being copied.
    if (isOrLiesUnder(source, dest)) {
        return refuse("Not copied: " + dest.string() + " lies inside " + source.string());
    }
    if (present(dest)) return refuse("Not copied: " + dest.string() + " exists already");
    const fs::path strange = firstStrangeItem(source);
    if (!strange.empty())
        return refuse("Not copied: " + strange.string() + " is neither a file nor a folder");
    if (FS::shellCopy(source, dest)) return true;
    // The destination did not exist before the copy, so what is there now is the partial result
    // and can be deleted.
    if (present(dest)) FS::deleteFolder(dest);
    return false;
}

bool renameWithin(const fs::path& root, const fs::path& from, const fs::path& to) {
    if (!liesUnder(root, from))
        return refuse("Not renamed: " + from.string() + " lies outside " + root.string());
    if (!liesUnder(root, to)) return refuse("Not renamed: " + to.string() + " lies outside " + root.string());
    // A link at the new name counts as existing, even when its target is gone.
    if (present(to)) return refuse("Not renamed: " + to.string() + " exists already");
    return FS::shellMove(from, to);
}
}  // namespace StoreGuard
