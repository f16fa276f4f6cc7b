// The folder beside the program: the executable's, the one asked for, or the
// user's data folder when that cannot be written.
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "base/Global.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {
fs::path path(const QTemporaryDir& d) { return fs::path(d.path().toStdString()); }

TEST(ProgramFolder, RootComesFromTheCommandLineThenTheEnvironmentThenTheExecutable) {
    QTemporaryDir asked, env;
    // A ZELK_ROOT inherited from the shell that runs the tests would otherwise decide the first
    // check, which expects the executable's folder.
    qunsetenv("ZELK_ROOT");
    const QString exe = QCoreApplication::applicationFilePath();
    EXPECT_EQ(Platform::chooseProgramFolder({exe}).root,
              fs::path(QCoreApplication::applicationDirPath().toStdString()));
    // The variable stays set through the next three checks, so both spellings of --root are shown
    // to win over it, not merely to work in its absence.
    qputenv("ZELK_ROOT", env.path().toUtf8());
    EXPECT_EQ(Platform::chooseProgramFolder({exe}).root, path(env));
    EXPECT_EQ(Platform::chooseProgramFolder({exe, "--root", asked.path()}).root, path(asked));
    EXPECT_EQ(Platform::chooseProgramFolder({exe, "--root=" + asked.path()}).root, path(asked));
    // The environment belongs to the whole process: left set, the variable would reach the tests
    // that run after this one.
    qunsetenv("ZELK_ROOT");
}

// A folder the person named is where the data must go: one that cannot be
// written stops the program with a message, and the data never silently moves
// to the user's data folder.
TEST(ProgramFolder, ANamedRootThatCannotBeWrittenIsToldAndNeverReplaced) {
    QTemporaryDir dir, installed;
    // A regular file stands where the folder should be. Nothing can be created beneath it,
    // whatever rights the user has, so the case needs no change of permissions.
    const fs::path file = path(dir) / "not-a-folder";
    std::ofstream(file) << "x";
    for (const bool fromEnvironment : {false, true}) {
        if (fromEnvironment) qputenv("ZELK_ROOT", QString::fromStdString(file.string()).toUtf8());
        const auto chosen =
            fromEnvironment
                ? Platform::chooseProgramFolder({"zelk"})
                : Platform::chooseProgramFolder({"zelk", "--root", QString::fromStdString(file.string())});
        // Cleared before the checks, so the second pass leaves nothing behind even when one of
        // them fails.
        qunsetenv("ZELK_ROOT");
        EXPECT_EQ(chosen.root, file);
        EXPECT_TRUE(chosen.unwritable);

        // The root itself can hold no language file here, so the message text is put in the
        // installed folder. The expected message is this entry with XXX replaced by the path of
        // the root.
        fs::create_directories(path(installed) / "Language");
        std::ofstream(path(installed) / "Language" / "English.h", std::ios::binary)
            << "6706 \"Not writable: XXX\"\r\n";
        Platform::ProgramFolder folder = chosen;
        folder.installed = path(installed);
        ScriptedPrompter prompter;
        Global::installPrompter(&prompter);
        EXPECT_FALSE(Platform::acceptProgramFolder(folder));
        // The prompter is a local of this pass and was installed by address, so it is taken out
        // before it goes out of scope, and before the ASSERT below, which may leave the test
        // early.
        Global::installPrompter(nullptr);
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, "Not writable: " + file.string());
        EXPECT_EQ(prompter.shown[0].style, Prompt::Critical);
    }
    // The opposite case: a root not marked unwritable is accepted without a message.
    ScriptedPrompter quiet;
    Global::installPrompter(&quiet);
    EXPECT_TRUE(Platform::acceptProgramFolder({path(dir), path(installed), false}));
    Global::installPrompter(nullptr);
    EXPECT_TRUE(quiet.shown.empty());
}

TEST(ProgramFolder, ShippedLanguageFilesAreProvidedInADataFolderElsewhere) {
    QTemporaryDir installed, data;
    fs::create_directories(path(installed) / "Language");
    std::ofstream(path(installed) / "Language" / "English.h", std::ios::binary) << "121 \"OK\"\r\n";
    fs::create_directories(path(data) / "Language");
    // English.h exists on both sides and must end up with the shipped bytes; Mine.h exists only in
    // the data folder and must survive.
    std::ofstream(path(data) / "Language" / "English.h", std::ios::binary) << "old";
    std::ofstream(path(data) / "Language" / "Mine.h", std::ios::binary) << "kept";

    ASSERT_TRUE(Platform::provideLanguageFiles({path(data), path(installed)}));
    std::ifstream english(path(data) / "Language" / "English.h", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(english), {}), "121 \"OK\"\r\n");
    EXPECT_TRUE(fs::exists(path(data) / "Language" / "Mine.h"));
    EXPECT_TRUE(
        Platform::provideLanguageFiles({path(installed), path(installed)}));  // same folder: nothing to do
}
}  // namespace
