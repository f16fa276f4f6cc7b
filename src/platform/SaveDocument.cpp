/*
 * Builds file names from free text, picks a folder to propose, and runs the dialogue that saves a
 * document and opens it. saveAndOpen joins the cleaned name to documentFolder(), then repeats
 * question and write until the write succeeds or the user cancels. A successful write stores its
 * folder in lastFolder, which documentFolder() prefers for the rest of the run.
 */
#include "platform/SaveDocument.h"

#include <QStandardPaths>
#include <QString>
#include <algorithm>
#include <string_view>
#include <system_error>

#include "base/FileSystem.h"
#include "base/Global.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "platform/Documents.h"

namespace Platform {
namespace {
// "Warning"
constexpr int16_t kWarningTitle = 101;
// The folder of the last document saved, for the next one.
std::filesystem::path lastFolder;

bool insideProgramFolder(const std::filesystem::path& folder) {
    // A path without components would count as the start of any folder, and every folder would be
    // refused.
    if (Global::gAppPath.empty()) return false;
    std::error_code ec;
    const auto program = std::filesystem::weakly_canonical(Global::gAppPath, ec);
    const auto candidate = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return false;
    // The paths are compared component by component, not as text: with the program in /opt/app,
    // /opt/app/docs is inside, but /opt/apples is not.
    const auto [end, _] = std::mismatch(program.begin(), program.end(), candidate.begin(), candidate.end());
    return end == program.end();
}

// The error code keeps an unreachable folder from throwing; it just counts as unusable.
bool usable(const std::filesystem::path& folder) {
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_directory(folder, ec) && !insideProgramFolder(folder);
}

// The longest file name proposed, in characters.
constexpr int kLongestName = 120;

// At most `most` characters of the text: cut before the word that would be
// broken where a blank comes before it, without the blanks, commas and
// semicolons the cut leaves at its end.
std::string cutAtWord(const std::string& text, int most) {
    if (most <= 0) return {};
    if (Global::textLength(text) <= most) return text;
    std::string cut = Global::leftChars(text, most);
    // Looks one character past the cut to see whether a word is broken. "North Quay Pier" cut to
    // 10 is followed by a blank and stays "North Quay"; cut to 8 it gives "North Qu", which goes
    // back to "North". A single long word has no blank to go back to and is cut where it stands.
    if (Global::leftChars(text, most + 1).back() != ' ') {
        const size_t blank = cut.rfind(' ');
        if (blank != std::string::npos && blank > 0) cut.erase(blank);
    }
    while (!cut.empty() && (cut.back() == ' ' || cut.back() == ',' || cut.back() == ';')) cut.pop_back();
    return cut;
}

// The text made fit to name a file, at most `most` characters; empty when
// nothing is left.
std::string fileNamePart(const std::string& text, int most) {
    std::string name;
    for (const char c : text) {
        // Where char is signed, bytes of non-English letters are negative and would pass for
        // control characters; unsigned, they are kept.
        const auto u = static_cast<unsigned char>(c);
        const bool refused =
            u < 0x20 || u == 0x7F || std::string_view("<>:\"/\\|?*").find(c) != std::string::npos;
        name += refused ? '_' : c;
    }
    // Trimmed before the cut, so that outer blanks use up none of the room; dots and blanks are
    // stripped after it, since the cut can leave new ones at the end.
    name = cutAtWord(Global::trimText(name), most);
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
    while (!name.empty() && (name.front() == '.' || name.front() == ' ')) name.erase(name.begin());
    return name;
}
}  // namespace

std::string safeFileName(const std::string& text, const std::string& fallback) {
    const std::string name = fileNamePart(text, kLongestName);
    return name.empty() ? fallback : name;
}

std::string documentFileName(const std::string& name, const std::string& kind) {
    const std::string joint = " - ";
    const std::string safeKind = fileNamePart(kind, kLongestName);
    // For the kind "Report" this is 120 - 6 - 3 = 111 characters. A very long kind can make it
    // negative; the name then comes back empty and the kind stands alone.
    const int room = kLongestName - Global::textLength(safeKind) - Global::textLength(joint);
    const std::string safeName = fileNamePart(name, room);
    if (safeName.empty() || safeKind.empty()) return safeName + safeKind;
    return safeName + joint + safeKind;
}

std::filesystem::path documentFolder() {
    // Checked again on each call, because the folder may have been removed since the last save.
    if (usable(lastFolder)) return lastFolder;
    for (const auto location : {QStandardPaths::DocumentsLocation, QStandardPaths::HomeLocation}) {
        const std::filesystem::path folder = QStandardPaths::writableLocation(location).toStdString();
        if (usable(folder)) return folder;
    }
    return {};
}

bool openSavedDocument(const std::filesystem::path& path, const std::string& notOpened,
                       const std::function<bool(const std::filesystem::path&)>& open) {
    if (open(path)) return true;
    // Nothing is lost: the document is where the user can open it.
    Global::msgBox(Global::replaceAll(notOpened, "XXX", path.string()), Prompt::Exclamation,
                   Strings::getString(kWarningTitle));
    return false;
}

std::filesystem::path saveAndOpen(const std::string& baseName, const SaveTexts& texts,
                                  const DocumentWriter& write) {
    std::filesystem::path proposal =
        documentFolder() / (safeFileName(baseName, "document") + texts.extension);
    for (;;) {
        const std::string chosen =
            Global::prompter().chooseSaveFile(texts.dialogTitle, proposal.string(), texts.filter);
        if (chosen.empty()) return {};
        std::filesystem::path path(chosen);
        // Letter case is ignored, so "a.DOCX" is left alone. Another ending is kept and added to,
        // not replaced: "log.v2" becomes "log.v2.docx".
        if (!texts.extension.empty() &&
            Global::upperCase(path.extension().string()) != Global::upperCase(texts.extension))
            path += texts.extension;
        std::string error;
        if (!write(path, &error)) {
            Global::msgBox(Global::replaceAll(texts.writeFailed, "XXX", error), Prompt::Exclamation);
            // The next round proposes what the user just chose, not the first suggestion.
            proposal = path;
            continue;
        }
        lastFolder = path.parent_path();
        // The result is not used: the document is saved even when nothing could open it, so the
        // path is still returned.
        openSavedDocument(path, texts.openFailed);
        return path;
    }
}

}  // namespace Platform
