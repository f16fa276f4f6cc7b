/*
 * Keeps an in-memory list of tests in step with the files of one folder, which must be set before
 * loading or creating. Loading rebuilds the list from disk, while creating and removing act on the
 * file first and change the list only once that has succeeded, so a refused call leaves the list
 * as it was. The report flags live in the tests themselves, and the functions here pass over the
 * list to set or query them.
 */
#include "dissipation/cls_Dissipations.h"

#include <algorithm>

#include "base/DMTGlobal.h"
#include "base/FileSystem.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"

namespace fs = std::filesystem;

namespace {
// Message: the new test's depth names a file that is already taken.
constexpr int16_t kMsgDepthFileTaken = 5475;
// Message: the depth cannot name a dissipation file.
constexpr int16_t kMsgDepthNotNamable = 5476;

// The extension is compared in upper case, so x.dis and X.DIS both count. An entry whose type
// cannot be read gives false through ec instead of throwing.
bool isDisFile(const fs::directory_entry& entry) {
    std::error_code ec;
    return entry.is_regular_file(ec) && Global::upperCase(entry.path().extension().string()) == ".DIS";
}
}  // namespace

cls_Dissipations::Test cls_Dissipations::item(int indice) const {
    if (indice < 1 || indice > static_cast<int>(colDissips.size())) return nullptr;
    return colDissips[static_cast<size_t>(indice - 1)];
}

bool cls_Dissipations::loadInfo() {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        if (isDisFile(*it)) files.push_back(it->path());
    }
    // Directory order is unspecified, so sorting the paths first gives the stable sort by depth a
    // fixed order for equal depths.
    std::sort(files.begin(), files.end());

    colDissips.clear();
    bool whole = true;
    for (const auto& path : files) {
        auto test = std::make_shared<cls_DissTEST>();
        const DissFileStatus status = test->parseFile(path);
        if (status == DissFileStatus::NotValid || status == DissFileStatus::ReadError) {
            whole = false;
            continue;
        }
        test->calculate();
        test->setAutoDissOptions();
        colDissips.push_back(test);
    }
    std::stable_sort(colDissips.begin(), colDissips.end(),
                     [](const Test& a, const Test& b) { return a->Zd() < b->Zd(); });
    return whole;
}

cls_Dissipations::Test cls_Dissipations::createDissipation(float zd, const DissVerticalData& vertical) {
    const auto name = cls_DissTEST::fileNameFor(zd);
    if (!name) {
        Strings::msgBoxStringReplaced(kMsgDepthNotNamable, Global::formatNumber(zd), Prompt::Exclamation);
        return nullptr;
    }
    const fs::path path = folder_ / *name;
    // The paths are compared as text, without touching the disk, so a test whose file has vanished
    // still holds its name.
    const bool heldByTest = std::any_of(colDissips.begin(), colDissips.end(), [&](const Test& t) {
        return t->filename.lexically_normal() == path.lexically_normal();
    });
    std::error_code ec;
    if (heldByTest || fs::exists(path, ec)) {
        Strings::msgBoxStringReplaced(kMsgDepthFileTaken, *name, Prompt::Exclamation);
        return nullptr;
    }
    FS::ensureFolder(folder_);  // a failure shows when the file is written

    auto test = std::make_shared<cls_DissTEST>();
    test->setZd(zd, folder_);
    test->initializeDissVertData(vertical);
    if (!test->saveFile()) return nullptr;
    // Appended without sorting: with tests at 5 and 10 m, a new one at 7 m gets position 3 until
    // the next loadInfo.
    colDissips.push_back(test);
    return test;
}

bool cls_Dissipations::removeDissipation(int indice) {
    const Test test = item(indice);
    if (!test) {
        DMTGlobal::showError(DMTGlobal::kErrSubscript,
                             "There is no dissipation test at position " + std::to_string(indice));
        return false;
    }
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // present and can be deleted.
    if (!fs::exists(fs::symlink_status(test->filename, ec))) {
        DMTGlobal::showError(DMTGlobal::kErrFileNotFound, "Cannot delete the dissipation file " +
                                                              test->filename.string() + ": it does not exist");
        return false;
    }
    if (!FS::removeFile(test->filename)) return false;
    // The position is known to be valid here, because item returned a test for it.
    colDissips.erase(colDissips.begin() + (indice - 1));
    return true;
}

bool cls_Dissipations::isDissipationsSignificant() const {
    return std::any_of(colDissips.begin(), colDissips.end(), [](const Test& t) { return t->N() > 0; });
}

void cls_Dissipations::setDefaultTabDissipations() {
    for (const auto& test : colDissips) test->setDefaultTabInclude();
}

void cls_Dissipations::removeAllTabDissips() {
    for (const auto& test : colDissips) test->blnTabInclude = false;
}

bool cls_Dissipations::existTabSelected() const {
    return std::any_of(colDissips.begin(), colDissips.end(), [](const Test& t) { return t->blnTabInclude; });
}

bool cls_Dissipations::saveInfo() const {
    bool all = true;
    // saveFile stands left of && so that it runs for the remaining tests after a failure; the
    // other order would skip them.
    for (const auto& test : colDissips) all = test->saveFile() && all;
    return all;
}
