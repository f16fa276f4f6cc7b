#pragma once
// Saving a document the program has written (a report, a log, a workbook)
// where the user chooses, then opening it with the desktop's program for it.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/Documents.h"

namespace Platform {

// The texts the user sees while a document is saved.
struct SaveTexts {
    std::string dialogTitle;
    std::string filter;       // "Word documents (*.docx)"
    std::string extension;    // ".docx": added when the chosen name lacks it
    std::string writeFailed;  // "XXX" becomes the reason
    std::string openFailed;   // "XXX" becomes the path
};

// Writes the document to a path, whole or not at all; false with the reason.
using DocumentWriter = std::function<bool(const std::filesystem::path&, std::string* error)>;

// A text made fit to name a file on any desktop: no path separators, no
// characters the file systems refuse, no leading or trailing blanks and dots,
// at most 120 characters (cut at the end of a word where there is one);
// `fallback` when nothing is left.
std::string safeFileName(const std::string& text, const std::string& fallback);

// The file name of a document: its name, " - " and its kind ("North Quay -
// Report"), made safe as above. A name too long is cut at the end of a word
// where there is one; the kind stays whole. The kind alone without a name.
std::string documentFileName(const std::string& name, const std::string& kind);

// The folder the save dialog starts in: the last one a document was saved in,
// else the user's documents folder, never the program's own folder.
std::filesystem::path documentFolder();

// Opens a document the program has just saved with the desktop's program
// for it (`open`); when none could, the user is told where it was saved, with
// `notOpened` ("XXX" becomes the path). Every kind of document says so alike.
bool openSavedDocument(const std::filesystem::path& path, const std::string& notOpened,
                       const std::function<bool(const std::filesystem::path&)>& open = openDocument);

// Asks where to save (proposing `baseName`, made safe, in documentFolder()),
// writes there, and opens the saved file. A write that fails is told with its
// reason and the question asked again. The path written; empty when the user
// cancelled.
std::filesystem::path saveAndOpen(const std::string& baseName, const SaveTexts& texts,
                                  const DocumentWriter& write);

}  // namespace Platform
