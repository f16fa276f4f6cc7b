#include "export/UniExport.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <system_error>

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "base/TextFile.h"
#include "base/TextHelpers.h"
#include "export/StoredVertical.h"
#include "site/cls_SITE.h"

namespace fs = std::filesystem;

namespace FS {
namespace {
std::string asciiUpper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool isReservedDeviceName(const std::string& name) {
    std::string base = asciiUpper(name.substr(0, name.find('.')));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    static const std::array<const char*, 4> plain = {"CON", "PRN", "AUX", "NUL"};
    for (const char* r : plain) {
        if (base == r) return true;
    }
    return base.size() == 4 && (base.rfind("COM", 0) == 0 || base.rfind("LPT", 0) == 0) && base[3] >= '1' &&
           base[3] <= '9';
}
}  // namespace

bool isValidFileName(std::string& fileName) {
    fileName = Global::trimText(fileName);
    if (fileName.empty() || fileName == "." || fileName == "..") return false;
    for (char c : fileName) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return false;
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) return false;
    }
    return !isReservedDeviceName(fileName);
}
}  // namespace FS

namespace Export {
namespace {
struct Planned {
    std::shared_ptr<cls_VERTICAL> vertical;
    fs::path target;
};

std::string lowerAscii(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The name the user accepts for the test's file; empty when the test is left out.
std::string askForFileName(std::string name) {
    while (!FS::isValidFileName(name) && !name.empty()) {
        const std::string prompt = Strings::getStringReplaced(3404, name) + Global::vbCrLf + Global::vbCrLf +
                                   Strings::getStringReplaced(3405, name);
        name = Global::prompter().inputBox(prompt, Strings::getString(102), {}).value_or(std::string());
    }
    return name;
}

// The name itself, or with " (2)", " (3)"... when the export already writes a
// file of that name (names that differ only in capitals are one file on many
// disks).
std::string uniqueName(const std::string& name, std::vector<std::string>& used) {
    std::string candidate = name;
    for (int k = 2; std::find(used.begin(), used.end(), lowerAscii(candidate)) != used.end(); ++k)
        candidate = name + " (" + std::to_string(k) + ")";
    used.push_back(lowerAscii(candidate));
    return candidate;
}

void tell(int16_t entry, const std::string& text) {
    Global::msgBox(Strings::getStringReplaced(entry, text), Prompt::OkOnly + Prompt::Exclamation,
                   Strings::getString(101));
}
}  // namespace

UniExportResult exportSiteUni(const cls_SITE& site, const std::string& folderText, const UniProgress& progress) {
    UniExportResult result;
    const fs::path folder(folderText);
    std::error_code ec;
    if (folderText.empty() || !fs::is_directory(folder, ec)) {
        tell(2907, folderText);
        return result;
    }
    // A folder that refuses a new file is told before any name is asked
    // for; one whose disk is full, with the system's reason.
    bool created = false;
    if (const int refused = FS::folderRefusal(folder, 1, &created); refused != 0) {
        if (!created && refused != ENOSPC && refused != EDQUOT) {
            tell(2908, folderText);
        } else {
            Global::msgBox(Strings::getStringReplaced(2914, folderText) + Global::vbCrLf + Global::vbCrLf +
                               std::strerror(refused),
                           Prompt::OkOnly + Prompt::Exclamation, Strings::getString(101));
        }
        return result;
    }

    std::vector<Planned> plan;
    std::vector<StoredVertical> unreadable;
    std::vector<std::string> used;
    const int count = site.VERTICALS.Count();
    for (int i = 1; i <= count; ++i) {
        if (progress) progress(UniPhase::Reading, i - 1, count);
        const auto siteVertical = site.VERTICALS.item(i);
        if (!siteVertical) continue;
        StoredVertical stored = readStoredVertical(site.Folder, *siteVertical, StoredParts::Dmt);
        if (!stored.readWhole) {
            unreadable.push_back(std::move(stored));
            continue;
        }
        cls_VERTICAL& v = *stored.vertical;
        if (!v.isDMTActive || !v.DmtTEST) continue;
        const std::string name = askForFileName(v.DmtTEST->strTstname());
        if (name.empty()) continue;
        plan.push_back({stored.vertical, folder / (uniqueName(name, used) + ".uni")});
    }

    // A file of the same name already in the folder is replaced: the files
    // are made from the store, which the export leaves as it is. Each file is
    // written whole or not at all; one that fails leaves the file of its name
    // as it was, and the others go on.
    for (size_t k = 0; k < plan.size(); ++k) {
        if (progress) progress(UniPhase::Writing, static_cast<int>(k), static_cast<int>(plan.size()));
        cls_VERTICAL& v = *plan[k].vertical;
        v.DmtTEST->evalDMT(*v.gamma, *v.u);
        std::vector<std::string> lines;
        if (!v.DmtTEST->uniLines(plan[k].target, lines)) continue;  // reported
        std::string error;
        if (Global::writeLines(lines, plan[k].target, error))
            result.written.push_back(plan[k].target);
        else
            result.notWritten.push_back(error);
    }

    std::vector<std::string> problems;
    for (const StoredVertical& s : unreadable) {
        result.skipped.push_back(verticalLabel(*s.vertical));
        problems.push_back(listOfProblems({s}));
    }
    if (!unreadable.empty()) {
        Strings::msgBoxList(Strings::getString(2911) + Global::vbCrLf, problems,
                            Prompt::OkOnly + Prompt::Exclamation, Strings::getString(101));
    }
    if (!result.notWritten.empty()) {
        // Which files could not be written, why, and which were.
        std::string text = Strings::getString(2915);
        for (const std::string& failure : result.notWritten) text += Global::vbCrLf + failure;
        text += std::string(Global::vbCrLf) + Global::vbCrLf;
        if (result.written.empty()) {
            text += Strings::getString(2917);
        } else {
            text += Strings::getString(2916);
            for (const fs::path& file : result.written) text += Global::vbCrLf + file.filename().string();
        }
        Global::msgBox(text, Prompt::OkOnly + Prompt::Exclamation, Strings::getString(101));
    }
    return result;
}
}  // namespace Export
