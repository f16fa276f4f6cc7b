/*
 * Reads and writes a vertical's notes through the text-file helpers; NotesFileFolder is used as
 * the path of the file itself.
 */
#include "site/NotesFile.h"

#include "base/DMTGlobal.h"
#include "base/TextFile.h"
#include "site/cls_VERTICAL.h"

namespace NotesFile {
std::string load(const cls_VERTICAL& vertical) {
    if (vertical.NotesFileFolder.empty()) return {};
    return Global::readTextFile(vertical.NotesFileFolder);
}

bool save(const cls_VERTICAL& vertical, const std::string& text) {
    // Unlike load, an empty path is an error here, as the text would be lost silently.
    if (vertical.NotesFileFolder.empty()) {
        DMTGlobal::showError(DMTGlobal::kErrPathNotFound,
                             "The vertical has no folder in the store: notes not saved.");
        return false;
    }
    return Global::writeTextFile(text, vertical.NotesFileFolder);
}
}  // namespace NotesFile
