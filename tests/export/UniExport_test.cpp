// The batch export of exchange files: names, skipped tests, repeated names,
// files already in the folder, the folder checks, and what the files hold.
#include <gtest/gtest.h>

#include "ExportFixture.h"
#include "base/TextFile.h"
#include "export/UniExport.h"
#include "site/cls_VERTICAL.h"

namespace fs = std::filesystem;

TEST(UniFileNames, OnlyNamesThatAreSafeOnEverySystemAreAccepted) {
    struct Case {
        const char* name;
        bool valid;
        const char* trimmed;
    };
    const Case cases[] = {
        {"  SDMT 1  ", true, "SDMT 1"}, {"P 1.2", true, "P 1.2"},   {"CONSOLE", true, "CONSOLE"},
        {"COM0", true, "COM0"},         {"", false, ""},             {"   ", false, ""},
        {".", false, "."},              {"..", false, ".."},         {"a/b", false, "a/b"},
        {"a\\b", false, "a\\b"},        {"C:x", false, "C:x"},       {"a*b", false, "a*b"},
        {"a?b", false, "a?b"},          {"a\"b", false, "a\"b"},     {"a<b", false, "a<b"},
        {"a>b", false, "a>b"},          {"a|b", false, "a|b"},       {"a\tb", false, "a\tb"},
        {"a\nb", false, "a\nb"},        {"CON", false, "CON"},       {"con.txt", false, "con.txt"},
        {"Nul", false, "Nul"},          {"COM1", false, "COM1"},     {"lpt9.uni", false, "lpt9.uni"},
    };
    for (const Case& c : cases) {
        std::string name = c.name;
        EXPECT_EQ(FS::isValidFileName(name), c.valid) << "\"" << c.name << "\"";
        EXPECT_EQ(name, c.trimmed);
    }
}

class UniExport : public ExportTest {
protected:
    fs::path out;
    void SetUp() override {
        ExportTest::SetUp();
        openSampleSite();
        out = tempDir / "out";
        fs::create_directories(out);
    }
    cls_SITE& site() { return *startup::gCurrentSite; }

    Export::UniExportResult run(const fs::path& folder) { return Export::exportSiteUni(site(), folder.string()); }

    // The exchange file of the stored test of vertical n under the name given,
    // written by the test record itself into a folder of its own.
    std::string storedExchangeFile(int n, const std::string& name) {
        cls_VERTICAL v;
        EXPECT_TRUE(v.setFolders("SITE_1", "VERT_" + std::to_string(n)));
        EXPECT_TRUE(v.loadInfo());
        v.createNewDMTTest();
        EXPECT_EQ(v.DmtTEST->loadFile(), 0);
        v.DmtTEST->evalDMT(*v.gamma, *v.u);
        const fs::path folder = tempDir / ("reference" + std::to_string(n));
        fs::create_directories(folder);
        EXPECT_EQ(v.DmtTEST->generateUNI(folder / (name + ".uni")), 0);
        return readFile(folder / (name + ".uni"));
    }

    // Changes the test name stored in the DMT file of vertical n.
    void renameStoredTest(int n, const std::string& name) {
        cls_DmtTEST t;
        t.setDatPath(vertFolder(n) / ("DMT_" + std::to_string(n) + ".dat"));
        ASSERT_EQ(t.loadFile(), 0);
        t.strTstname(name);
        ASSERT_EQ(t.saveFile(), 0);
    }
};

TEST_F(UniExport, EveryDmtVerticalGetsItsFileAndARepeatedNameANumber) {
    const auto result = run(out);
    // Both tests are named "DMT"; the vertical without a test and the one with
    // a shear-wave test alone have none.
    EXPECT_EQ(result.written, (std::vector<fs::path>{out / "DMT.uni", out / "DMT (2).uni"}));
    EXPECT_TRUE(result.skipped.empty());
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(readFile(out / "DMT.uni"), storedExchangeFile(1, "DMT"));
    EXPECT_EQ(readFile(out / "DMT (2).uni"), storedExchangeFile(2, "DMT (2)"));
    std::vector<std::string> lines;
    ASSERT_TRUE(Global::readLines(out / "DMT (2).uni", lines));
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[0], "DMTUNI92");
    EXPECT_EQ(lines[2], "\"DMT (2)\"");
    EXPECT_EQ(lines[11], "31");
    EXPECT_EQ(lines.size(), 12u + 31u);
    EXPECT_EQ(lines[12].substr(0, 4), "0.6,");
}

TEST_F(UniExport, TheFilesHoldTheStoredTestsAndTheOpenSiteIsLeftAsItIs) {
    // The current vertical's test holds a change not saved yet.
    const auto current = site().VERTICALS.item(1);
    const auto liveTest = current->DmtTEST;
    ASSERT_GT(liveTest->N(), 0);
    ASSERT_TRUE(liveTest->setAi(0, 999));
    const auto other = site().VERTICALS.item(2);
    const auto otherTest = other->DmtTEST;

    run(out);
    EXPECT_EQ(current->DmtTEST, liveTest);
    EXPECT_EQ(liveTest->getAi(0), 999);
    EXPECT_EQ(other->DmtTEST, otherTest);
    EXPECT_EQ(otherTest->N(), 0);  // not loaded by the export
    EXPECT_EQ(readFile(out / "DMT.uni"), storedExchangeFile(1, "DMT"));
}

TEST_F(UniExport, ATestThatCannotBeReadIsLeftOutAndListedOnceAtTheEnd) {
    Global::writeLines({"0.6,1.4,2"}, vertFolder(2) / "DMT_2.dat");
    const auto result = run(out);
    EXPECT_EQ(result.written, std::vector<fs::path>{out / "DMT.uni"});
    EXPECT_EQ(result.skipped, std::vector<std::string>{"DMT 2"});
    EXPECT_FALSE(fs::exists(out / "DMT (2).uni"));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find(Strings::getString(2911)), std::string::npos);
    EXPECT_NE(prompter.shown[0].text.find("DMT 2: "), std::string::npos);
    EXPECT_EQ(prompter.shown[0].title, Strings::getString(101));
}

TEST_F(UniExport, FilesAlreadyInTheFolderAreReplacedWithoutAQuestion) {
    writeFile("out/DMT.uni", "old 1");
    writeFile("out/DMT (2).uni", "old 2");
    EXPECT_EQ(run(out).written, (std::vector<fs::path>{out / "DMT.uni", out / "DMT (2).uni"}));
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(readFile(out / "DMT.uni"), storedExchangeFile(1, "DMT"));
    EXPECT_EQ(readFile(out / "DMT (2).uni"), storedExchangeFile(2, "DMT (2)"));
}

TEST_F(UniExport, ANameThatCannotNameAFileIsAskedForAgain) {
    renameStoredTest(2, "A/B");
    renameStoredTest(1, "  Spaced  ");
    prompter.inputs = {std::string("C:D"), std::string(" Good ")};
    const auto result = run(out);
    EXPECT_EQ(result.written, (std::vector<fs::path>{out / "Spaced.uni", out / "Good.uni"}));
    ASSERT_EQ(prompter.shown.size(), 2u);
    const std::string first = prompter.shown[0].text;
    EXPECT_TRUE(prompter.shown[0].input);
    EXPECT_EQ(first, Strings::getStringReplaced(3404, "A/B") + "\r\n\r\n" + Strings::getStringReplaced(3405, "A/B"));
    EXPECT_EQ(prompter.shown[0].title, Strings::getString(102));
    EXPECT_NE(prompter.shown[1].text.find("C:D"), std::string::npos);
    std::vector<std::string> lines;
    ASSERT_TRUE(Global::readLines(out / "Good.uni", lines));
    EXPECT_EQ(lines[2], "\"Good\"");

    // Cancel leaves the test out without a word.
    prompter.shown.clear();
    prompter.inputs = {std::nullopt};
    fs::remove_all(out);
    fs::create_directories(out);
    EXPECT_EQ(run(out).written, std::vector<fs::path>{out / "Spaced.uni"});
    EXPECT_EQ(prompter.shown.size(), 1u);
}

TEST_F(UniExport, TheFolderMustExistAndBeWritable) {
    EXPECT_TRUE(run(tempDir / "missing").written.empty());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, Strings::getStringReplaced(2907, (tempDir / "missing").string()));
    // A file is no folder.
    writeFile("a file", "x");
    EXPECT_TRUE(run(tempDir / "a file").written.empty());
    EXPECT_FALSE(fs::exists(tempDir / "a file.uni"));

    // A folder that cannot be written into, whoever runs the test: the
    // process information folder of the system.
    const fs::path locked = "/proc";
    if (!fs::is_directory(locked)) GTEST_SKIP() << "no " << locked;
    prompter.shown.clear();
    EXPECT_TRUE(run(locked).written.empty());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, Strings::getStringReplaced(2908, locked.string()));
    // The check leaves nothing behind in a folder that can be written into.
    prompter.shown.clear();
    EXPECT_EQ(run(out).written.size(), 2u);
    EXPECT_TRUE(prompter.shown.empty());
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(out)) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2u);
}
