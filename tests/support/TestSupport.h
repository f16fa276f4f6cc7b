#pragma once
// Helpers shared by the tests: a prompter that answers from a script and keeps
// every box it was shown, in-memory settings and a private temporary folder.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Prompter.h"
#include "base/Settings.h"

struct PromptRecord {
    std::string text;
    int style = 0;
    std::string title;
    bool input = false;
    std::string details;  // the text a user may unfold under the message
    std::string offered;  // the answer an input box proposed
};
// A box as a failure message shows it, alone or in a list
// (::testing::PrintToString(prompter.shown)): its title and its text.
inline void PrintTo(const PromptRecord& r, std::ostream* os) { *os << '[' << r.title << "] " << r.text; }

class ScriptedPrompter : public Prompter {
public:
    // Answers given in order; when the script runs out, the default button.
    std::deque<int> answers;
    std::deque<std::optional<std::string>> inputs;
    std::vector<PromptRecord> shown;
    int beeps = 0;

    int messageBox(const std::string& text, int style, const std::string& title) override;
    int messageBoxDetailed(const std::string& text, int style, const std::string& title,
                           const std::string& details) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& def) override;
    void beep() override { ++beeps; }
    void showText(const std::string& title, const std::string& text) override;
    // Folders the picker returns in order; when they run out, the user cancels.
    std::deque<std::string> folders;
    std::string browseForFolder(const std::string& title, const std::string& initial) override;
    // Files the save dialog returns in order; when they run out, the user
    // cancels. The paths it proposed are kept.
    std::deque<std::string> saveFiles;
    std::vector<std::string> proposedSaveFiles;
    std::string chooseSaveFile(const std::string& title, const std::string& proposed,
                               const std::string& filter) override;

    // The message boxes shown so far, without the questions that ask for a
    // text or a file.
    std::vector<PromptRecord> messages() const;
    // The texts shown so far, and whether any of them contains `part`.
    bool anyContains(const std::string& part) const;
};

// Installs a scripted prompter and fresh in-memory settings for one test, and
// gives it a private temporary folder that is removed afterwards.
class ZelkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    ScriptedPrompter prompter;
    MemorySettings settings;
    std::filesystem::path tempDir;

    // Points the program folder at the source tree and loads the English table
    // shipped there, for tests whose messages are checked by their text.
    static void useShippedEnglish();
    // The sites of a test data folder ("site", "graph", ...) copied into the
    // program's SITES folder, which is created.
    static void copyTestSites(const std::string& dataFolder);

    // Writes bytes to a file under tempDir (folders created) and returns its path.
    std::filesystem::path writeFile(const std::string& relative, const std::string& bytes);

    // A case of a table after the first starts on a fixture set up afresh, as
    // the first did; `first` tells which it is, and is cleared.
    void freshFixtureFor(bool& first) {
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
    }
    static std::string readFile(const std::filesystem::path& path);
};

// Path of a fixture under tests/data.
std::filesystem::path testData(const std::string& relative);
