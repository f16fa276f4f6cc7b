/*
 * The prompter stands in for the user: each question is recorded in `shown` and then answered from
 * the queue for its kind, or by a fallback once that queue is empty. The fixture installs the
 * prompter and the settings globally before a test and withdraws them afterwards, together with
 * the temporary folder. The remaining helpers prepare and read the files a test works on.
 */
#include "support/TestSupport.h"

#include <fstream>
#include <random>
#include <sstream>

#include "base/Global.h"
#include "base/Strings.h"
#include "base/TextFile.h"

int ScriptedPrompter::messageBox(const std::string& text, int style, const std::string& title) {
    // Recorded before the answer is chosen, so a box without a scripted answer is listed too. A
    // scripted answer is not checked against the buttons in `style`.
    shown.push_back({text, style, title, false, {}, {}});
    if (answers.empty()) return Prompt::defaultAnswer(style);
    const int a = answers.front();
    answers.pop_front();
    return a;
}

int ScriptedPrompter::messageBoxDetailed(const std::string& text, int style, const std::string& title,
                                         const std::string& details) {
    const int answer = messageBox(text, style, title);
    // messageBox() has just appended this box, so the last record is the one to complete.
    shown.back().details = details;
    return answer;
}

std::optional<std::string> ScriptedPrompter::inputBox(const std::string& prompt, const std::string& title,
                                                      const std::string& def) {
    shown.push_back({prompt, 0, title, true, {}, def});
    // An empty queue accepts the proposed text, while a queued nullopt is returned as it is.
    if (inputs.empty()) return def;
    auto a = inputs.front();
    inputs.pop_front();
    return a;
}

void ScriptedPrompter::showText(const std::string& title, const std::string& text) {
    shown.push_back({text, 0, title, false, {}, {}});
}

std::string ScriptedPrompter::browseForFolder(const std::string& title, const std::string& initial) {
    // The record's text is the initial folder, and the input mark keeps it out of messages().
    shown.push_back({initial, 0, title, true, {}, {}});
    if (folders.empty()) return {};
    std::string folder = folders.front();
    folders.pop_front();
    return folder;
}

std::string ScriptedPrompter::chooseSaveFile(const std::string& title, const std::string& proposed,
                                             const std::string&) {
    shown.push_back({proposed, 0, title, true, {}, {}});
    proposedSaveFiles.push_back(proposed);
    if (saveFiles.empty()) return {};
    std::string file = saveFiles.front();
    saveFiles.pop_front();
    return file;
}

std::vector<PromptRecord> ScriptedPrompter::messages() const {
    std::vector<PromptRecord> out;
    for (const PromptRecord& r : shown)
        if (!r.input) out.push_back(r);
    return out;
}

bool ScriptedPrompter::anyContains(const std::string& part) const {
    // Questions are searched as well, but not titles, details or offered answers.
    for (const auto& r : shown) {
        if (r.text.find(part) != std::string::npos) return true;
    }
    return false;
}

void ZelkTest::SetUp() {
    Global::installPrompter(&prompter);
    Global::installSettings(&settings);
    std::random_device rd;
    // Two random numbers in the name keep test programs running at the same time apart.
    tempDir =
        std::filesystem::temp_directory_path() / ("zelk-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(tempDir);
}

void ZelkTest::TearDown() {
    // A test that stood a full device in for a disk and failed half-way.
    FS::standInForDisk({});
    // The globals are withdrawn while the fixture's members they refer to still exist.
    Global::installPrompter(nullptr);
    Global::installSettings(nullptr);
    std::error_code ec;
    // With an error code, a folder that cannot be removed does not throw.
    std::filesystem::remove_all(tempDir, ec);
}

void ZelkTest::useShippedEnglish() {
    Global::setAppPath(ZELK_SOURCE_DIR);
    Strings::gLanguage = "English";
    Strings::parseLanguageFile("English");
}

void ZelkTest::copyTestSites(const std::string& dataFolder) {
    std::filesystem::create_directories(Global::gSitesFolder);
    // The contents of SITES land directly in the sites folder, which must be set beforehand. A
    // file already there makes the copy throw, as overwriting is not asked for.
    std::filesystem::copy(testData(dataFolder + "/SITES"), Global::gSitesFolder,
                          std::filesystem::copy_options::recursive);
}

std::filesystem::path ZelkTest::writeFile(const std::string& relative, const std::string& bytes) {
    const auto path = tempDir / relative;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete when its
    // path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string ZelkTest::readFile(const std::filesystem::path& path) {
    // A file that does not open gives an empty string, just as an empty file does.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::filesystem::path testData(const std::string& relative) {
    return std::filesystem::path(ZELK_TEST_DATA) / relative;
}
