#pragma once
// File-system operations shared by the site store, the import and export of
// sites and the test records. Operations that delete, copy over or move data
// work only inside the folders the program owns (the allowed roots set by
// start-up), never ask the user, and report their failures.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace FS {
// The folders inside which data may be deleted, replaced or moved: the sites
// root, the temporary folder and the other folders beside the program that it
// owns. Start-up sets them; a folder the user picks as the target of an export
// is added by the dialog that asked for it.
extern std::vector<std::filesystem::path> gAllowedRoots;
void addAllowedRoot(const std::filesystem::path& root);

// Whether the path lies inside (or is) one of the allowed roots, links resolved.
bool isInsideAllowedRoots(const std::filesystem::path& path);

// Whether the path, links resolved, is the sites root or lies inside it.
bool isInsideSitesFolder(const std::filesystem::path& path);

// Every file of a vertical lies inside that vertical's own folder, and every
// file of a site inside the site's. So a folder under the sites root is used
// only where its path names it: when a folder on its way below the sites root
// is a link (or a ".." passes through one), it resolves elsewhere, and nothing
// is written, renamed or deleted there. The refusal text, "<notDone>: <item>
// lies outside <the vertical (or site) folder the path names>", or empty when
// `folder` may be used; folders outside the sites root are not concerned. The
// file helpers below and the text-file writers ask it before they change
// anything.
std::string storeFolderRefusal(const std::filesystem::path& folder, const std::filesystem::path& item,
                               const std::string& notDone);

// Whether a name coming from data or the user may become one part of a path:
// not empty, no separator or drive colon, not "." or "..".
bool isSafeName(const std::string& name);

// The locale's decimal separator ("." or ","), read from the user's locale.
std::string getDecimalSeparator();

// Existence tests; they never fail, they answer false.
bool fileExists(const std::filesystem::path& path);    // a file that can be opened for reading
bool folderExists(const std::filesystem::path& path);  // trailing separator or not
bool isDirectory(const std::filesystem::path& path);
// Something is there under that name, file or folder, whether it can be read or not.
bool isThere(const std::filesystem::path& path);

// Creates the folder when missing (its parent must exist); false on a failure.
bool ensureFolder(const std::filesystem::path& path);

// Makes a new, empty folder with a name of its own inside `parent`; its name
// starts with "~" and `purpose`, so no store listing takes it for a site or a
// vertical. An empty path (reported) on failure.
std::filesystem::path makePrivateFolder(const std::filesystem::path& parent, const std::string& purpose);

// Deletes the folder with everything in it. True only when it existed and is
// gone; false for a missing folder (silently), a folder outside the allowed
// roots or a deletion that failed (both reported).
bool deleteFolder(const std::filesystem::path& path);

// Deletes every file of the folder (sub-folders stay); false and reported on a
// failure or outside the allowed roots.
bool emptyFolder(const std::filesystem::path& path);

// Deletes one file (a link is deleted, not what it points to); a missing file
// is no error. A folder, a failure, or a file in a store folder that resolves
// elsewhere are reported: false then.
bool removeFile(const std::filesystem::path& path);

// Copies every "*.dis" file of the source folder into the destination folder,
// replacing files of the same name; stops at the first failure (reported),
// never removing a file the destination held before.
bool copyDisFiles(const std::filesystem::path& source, const std::filesystem::path& destination);

// Copies a file, or a folder with its content, to the destination path,
// replacing what is there without asking. The destination must lie inside the
// allowed roots. Failures are reported.
bool shellCopy(const std::filesystem::path& source, const std::filesystem::path& destination);

// Renames the item to a new name in its own folder; nothing when the name is
// the same. The new name must be a plain name and must not exist yet.
bool shellRenameInFolder(const std::filesystem::path& path, const std::string& newName);

// Moves (renames) the item from source to destination, both inside the allowed
// roots; nothing when the two are the same.
bool shellMove(const std::filesystem::path& source, const std::filesystem::path& destination);

// The 1-based position of the last path separator ("\" or "/") of a path
// text; 0 when there is none.
int lastBackslashPos(const std::string& path);

// Asks the user for a folder; an empty path when cancelled.
std::filesystem::path browseForFolder(const std::string& title, const std::filesystem::path& initial);

// Exchanges the items at positions i and j (0-based) of a list; afterwards
// i <= j. Nothing when they are equal.
template <class T>
void swapItems(std::vector<T>& list, int& i, int& j) {
    if (i == j) return;
    if (i > j) std::swap(i, j);
    std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
}

// Sorts dissipation tests by their depth Zd, ascending; equal depths keep their
// order. `pump` lets the windows process their events at every step.
template <class T>
void sortByZd(std::vector<T>& tests, const std::function<void()>& pump = {}) {
    auto zd = [](const T& t) {
        if constexpr (requires { t->Zd; })
            return t->Zd;
        else
            return t.Zd;
    };
    int k = 1;
    while (k < static_cast<int>(tests.size())) {
        if (pump) pump();
        if (zd(tests[static_cast<size_t>(k)]) < zd(tests[static_cast<size_t>(k - 1)])) {
            int a = k - 1, b = k;
            swapItems(tests, a, b);
            if (k > 1) --k;
        } else {
            ++k;
        }
    }
}
}  // namespace FS
