#pragma once
// The batch export of exchange files: the DMT exchange file ("DMTUNI92") of
// every vertical of the open site that holds a DMT test, all into one folder,
// each named after its test with the extension ".uni". The tests are read
// afresh from the store into objects of their own: the exchange files hold
// the stored tests, and the open site is left as it is.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class cls_SITE;

namespace FS {
// Whether the text may name a file of its own in any folder, on this system
// and on the systems the files are handed to. The text comes back without
// blanks around it. Refused: an empty text, "." and "..", path separators and
// the characters : * ? " < > |, control characters, and the device names that
// Windows reserves (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, also with
// an extension).
bool isValidFileName(std::string& fileName);
}  // namespace FS

namespace Export {
enum class UniPhase { Reading, Writing };
// Told before each step: the step (0-based) and the number of steps of the phase.
using UniProgress = std::function<void(UniPhase phase, int step, int steps)>;

struct UniExportResult {
    std::vector<std::filesystem::path> written;  // in site order
    std::vector<std::string> notWritten;         // why each file that could not be written was not
    std::vector<std::string> skipped;            // verticals whose test could not be read
};

// Exports the site into the folder. The folder must exist and take a new
// file (otherwise the user is told, with the system's reason where its disk
// is full, and nothing is done). A test name that cannot
// be a file name is asked for again (an empty answer or Cancel leaves that
// test out); a name met earlier in the same export gets " (2)", " (3)"...;
// a file of the same name already in the folder is replaced without a
// question. The verticals whose test could not be read are listed in one
// message at the end, and so are the files that could not be written (each
// with its reason, the file of its name left as it was) beside those that
// were.
UniExportResult exportSiteUni(const cls_SITE& site, const std::string& folder,
                              const UniProgress& progress = {});
}  // namespace Export
