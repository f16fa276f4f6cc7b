#pragma once
// The only way the store deletes, copies or renames. Every target is resolved
// (links followed, "." and ".." taken out) and must lie strictly inside the
// folder the caller names as its root, so a damaged or hostile name can never
// reach a folder outside the store or an export target. The work itself is
// done by the program's file-system helpers, which keep to the program's own
// data folders. Refusals and failures are reported through the common error
// report.
#include <filesystem>
#include <string>

namespace StoreGuard {
namespace fs = std::filesystem;

// True when `path`, resolved, lies strictly inside `root`, resolved.
bool liesUnder(const fs::path& root, const fs::path& path);

// True when `path` is `root` itself or lies inside it, both resolved.
bool isOrLiesUnder(const fs::path& root, const fs::path& path);

// Deletes the folder `target` with everything in it; it must lie under `root`.
// A folder that does not exist is no error.
bool removeTree(const fs::path& root, const fs::path& target);

// Deletes one file lying under `root`; a missing file is no error.
bool removeFile(const fs::path& root, const fs::path& file);

// Copies the folder `source` with everything in it to `dest`, which must not
// exist yet and must lie under `destRoot` (and not inside `source`). Only
// folders and plain files are copied: a link or a device anywhere in the tree
// refuses the copy before anything is written. On failure nothing of `dest`
// is left behind.
bool copyTree(const fs::path& source, const fs::path& destRoot, const fs::path& dest);

// Renames `from` to `to`; both must lie under `root`, and `to` must not exist.
bool renameWithin(const fs::path& root, const fs::path& from, const fs::path& to);
}  // namespace StoreGuard
