// The dissipation tests of a vertical: its folder of .dis files.
#include <gtest/gtest.h>

#include "base/Global.h"
#include "base/Strings.h"
#include "dissipation/cls_Dissipations.h"
#include "support/TestSupport.h"

namespace {
// Every test gets a fresh collection pointed at DISSIP_1 in the temporary directory. Tests put
// files there, call the collection, then compare its contents, the bytes on disk and the messages
// gathered in prompter.
class Dissipations : public ZelkTest {
protected:
    void SetUp() override {
        ZelkTest::SetUp();
        // Needed because some tests compare message text, such as "File not valid".
        useShippedEnglish();
        folder = tempDir / "DISSIP_1";
        // Only the path is handed over; nothing is created here. BeforeLoadingThereIsNothing
        // relies on the folder being absent.
        collection.setDissipationFolder(folder);
    }

    // A dissipation file as the store writes it.
    std::filesystem::path writeTest(const std::string& name, const std::string& zd,
                                    const std::string& readings) {
        // The depth goes in as text and the readings must bring their own CRLF line ends. Empty
        // readings give a file with a header alone, which loads as a test with N() of 0.
        return writeFile("DISSIP_1/" + name, "DISSIP2002\r\nZD = " + zd + "\r\n" + readings);
    }

    // Depths come in collection order, so one comparison checks the number of tests and their
    // order together.
    std::vector<float> depths() const {
        std::vector<float> z;
        for (const auto& t : collection.colDissips) z.push_back(t->Zd());
        return z;
    }

    std::filesystem::path folder;
    cls_Dissipations collection;
};

const std::string kTwoReadings = "T =  0.00, A =  540\r\nT =  0.10, A =  536\r\n";
}  // namespace

TEST_F(Dissipations, BeforeLoadingThereIsNothing) {
    EXPECT_EQ(collection.numDissipations(), 0);
    EXPECT_FALSE(collection.isDissipationsSignificant());
    EXPECT_FALSE(collection.existTabSelected());
    // Saving with no tests succeeds without creating the folder, as the last check confirms.
    EXPECT_TRUE(collection.saveInfo());
    EXPECT_EQ(collection.item(1), nullptr);
    EXPECT_TRUE(collection.loadInfo());  // a missing folder
    EXPECT_EQ(collection.numDissipations(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(Dissipations, TestsAreInterpretedAndSortedByDepth) {
    writeTest("0750.dis", "7.5", kTwoReadings);
    writeTest("0300.dis", "3", kTwoReadings);
    // Two headers with the same depth keep the order of their names.
    writeTest("0500.dis", "5", "");
    // The depth comes from the ZD line, not from the file name: 0499.dis says 5 m as 0500.dis
    // does, so the names only settle which of the two comes first.
    writeTest("0499.dis", "5", kTwoReadings);
    writeFile("DISSIP_1/notes.txt", "not a test");
    // A directory with the .dis ending must be passed over like the text file, without a message
    // and without making the load fail.
    std::filesystem::create_directories(folder / "folder.dis");
    ASSERT_TRUE(collection.loadInfo());
    EXPECT_EQ(depths(), (std::vector<float>{3, 5, 5, 7.5f}));
    EXPECT_EQ(collection.item(2)->filename, folder / "0499.dis");
    EXPECT_EQ(collection.item(3)->filename, folder / "0500.dis");
    EXPECT_EQ(collection.item(3)->N(), 0);
    EXPECT_EQ(collection.item(4)->dissOptions.TMax, 100);  // display options set from the data
    EXPECT_TRUE(prompter.shown.empty());

    EXPECT_TRUE(collection.isDissipationsSignificant());
    collection.setDefaultTabDissipations();
    EXPECT_TRUE(collection.existTabSelected());
    EXPECT_FALSE(collection.item(3)->blnTabInclude);  // no readings
    EXPECT_TRUE(collection.item(1)->blnTabInclude);
    collection.removeAllTabDissips();
    EXPECT_FALSE(collection.existTabSelected());
}

TEST_F(Dissipations, AFileNotReadWholeIsReportedAndNeverWrittenBack) {
    writeTest("0300.dis", "3", kTwoReadings);
    // Refused for its first line, DISSIP2001 where the other files have DISSIP2002.
    const auto invalid = writeFile("DISSIP_1/0100.dis", "DISSIP2001\r\nZD = 1\r\nT =  0.00, A =  540\r\n");
    // The header and first reading are good, but 5x6 is no number. The whole test is left out
    // rather than kept with one reading, since saving a shortened test would lose the rest of the
    // file.
    const auto partial = writeTest("0200.dis", "2", "T =  0.00, A =  540\r\nT =  0.10, A = 5x6\r\n");
    const std::string invalidBytes = readFile(invalid), partialBytes = readFile(partial);
    // False means that some file failed, not that nothing was loaded: the 3 m test is still in the
    // collection.
    EXPECT_FALSE(collection.loadInfo());
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].text, "File not valid");
    EXPECT_NE(prompter.shown[1].text.find("0200.dis"), std::string::npos);
    EXPECT_EQ(depths(), (std::vector<float>{3}));

    ASSERT_TRUE(collection.saveInfo());
    EXPECT_EQ(readFile(invalid), invalidBytes);
    EXPECT_EQ(readFile(partial), partialBytes);
    // Nor is it overwritten by a new test at its depth.
    prompter.shown.clear();
    // A depth of 2.0 m gives the name 0200.dis, already taken by the partial file. That file is
    // not in the collection, so the collection's own depths could not reveal the clash.
    EXPECT_EQ(collection.createDissipation(2.0f, {}), nullptr);
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(readFile(partial), partialBytes);
}

TEST_F(Dissipations, ANewTestIsSavedAndAppended) {
    writeTest("0750.dis", "7.5", kTwoReadings);
    ASSERT_TRUE(collection.loadInfo());
    const DissVerticalData vertical{"Geo Lab", "", "", "", "", "", "SDMT 1", true, 15, 40};
    const auto test = collection.createDissipation(3.2f, vertical);
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(collection.numDissipations(), 2);
    EXPECT_EQ(collection.item(2), test);  // appended, not sorted in
    EXPECT_EQ(test->filename, folder / "0320.dis");
    // The file exists as soon as the test is created, before any reading. Header fields left empty
    // in the vertical's data get no line.
    EXPECT_EQ(readFile(test->filename),
              "DISSIP2002\r\nFIRM = \"Geo Lab\"\r\nTESTNAME = \"SDMT 1\"\r\nZD = 3.2\r\nDELTAA = "
              "15\r\nDELTAB = 40\r\n");
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(Dissipations, TwoDepthsInTheSameCentimetreDoNotShareAFile) {
    ASSERT_NE(collection.createDissipation(3.2f, {}), nullptr);  // the folder is created
    // Gives the first file a reading to lose, so that an overwrite by the second test would show
    // in the byte comparison.
    collection.item(1)->addAcquireDissReading(0.1f, 540);
    ASSERT_TRUE(collection.item(1)->saveFile());
    const std::string first = readFile(folder / "0320.dis");

    // 3.204 m is 320.4 cm, which rounds to 320 and so to the name 0320.dis again.
    EXPECT_EQ(collection.createDissipation(3.204f, {}), nullptr);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find("0320.dis"), std::string::npos);
    // The mask keeps the icon bits of the message style, so the buttons do not matter: 48 is 0x30
    // and lies wholly within 0x70.
    EXPECT_EQ(prompter.shown[0].style & 0x70, 48);  // exclamation
    EXPECT_EQ(collection.numDissipations(), 1);
    EXPECT_EQ(readFile(folder / "0320.dis"), first);

    // A file of that name left in the folder by someone else is not taken either.
    writeTest("0500.dis", "5", kTwoReadings);
    // 499.6 cm rounds up to 500. The file was written after the collection was set up and never
    // loaded, so only a look at the disk can find it.
    EXPECT_EQ(collection.createDissipation(4.996f, {}), nullptr);
    EXPECT_EQ(collection.createDissipation(-1, {}), nullptr);
    // The list is not cleared in between: one message each for 3.204, 4.996 and -1.
    EXPECT_EQ(prompter.shown.size(), 3u);
    EXPECT_EQ(collection.numDissipations(), 1);
}

TEST_F(Dissipations, RemovingATestDeletesItsFile) {
    for (const char* name : {"0100.dis", "0200.dis", "0300.dis"})
        writeTest(name, std::string(1, name[1]), kTwoReadings);
    ASSERT_TRUE(collection.loadInfo());
    // Taken before the removal, because afterwards position 2 belongs to the 3 m test.
    const auto kept = collection.item(2);
    ASSERT_TRUE(collection.removeDissipation(2));
    EXPECT_FALSE(std::filesystem::exists(folder / "0200.dis"));
    EXPECT_EQ(depths(), (std::vector<float>{1, 3}));
    EXPECT_EQ(kept->Zd(), 2);  // a holder of the removed test still has it

    // Positions count from 1 and two tests are left, so 3 lies past the end and 0 before the
    // start.
    EXPECT_FALSE(collection.removeDissipation(3));
    EXPECT_FALSE(collection.removeDissipation(0));
    // With its file already gone the removal fails, and the test must stay in the collection.
    std::filesystem::remove(folder / "0300.dis");
    EXPECT_FALSE(collection.removeDissipation(2));
    EXPECT_EQ(prompter.shown.size(), 3u);
    EXPECT_EQ(depths(), (std::vector<float>{1, 3}));
}

// A dissipation folder that is a link leads outside the vertical: no test is
// written there, and erasing one never deletes the file it leads to.
TEST_F(Dissipations, NoTestIsWrittenOrDeletedThroughALinkedFolder) {
    // The application path is global state shared with other tests, so it is kept here and put
    // back at the end.
    const std::filesystem::path savedApp = Global::gAppPath;
    Global::setAppPath(tempDir / "program");
    const std::filesystem::path vertical = Global::gSitesFolder / "SITE_1" / "VERT_1";
    std::filesystem::create_directories(vertical);
    const auto kept = writeFile("outside/0300.dis", "DISSIP2002\r\nZD = 3\r\n" + kTwoReadings);
    std::filesystem::create_directory_symlink(tempDir / "outside", vertical / "DISSIP_1");
    cls_Dissipations linked;
    linked.setDissipationFolder(vertical / "DISSIP_1");
    // Reading through the link is allowed; only creating and deleting are refused.
    ASSERT_TRUE(linked.loadInfo());
    ASSERT_EQ(linked.numDissipations(), 1);

    EXPECT_EQ(linked.createDissipation(5.0f, {}), nullptr);
    EXPECT_FALSE(std::filesystem::exists(tempDir / "outside" / "0500.dis"));
    // A refused deletion leaves both the outside file and the collection's entry as they were.
    EXPECT_FALSE(linked.removeDissipation(1));
    EXPECT_EQ(readFile(kept), "DISSIP2002\r\nZD = 3\r\n" + kTwoReadings);
    EXPECT_EQ(linked.numDissipations(), 1);
    EXPECT_TRUE(prompter.anyContains("lies outside " + vertical.string()));
    Global::setAppPath(savedApp);
}
