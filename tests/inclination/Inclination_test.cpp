// The inclination log: depth order, the file Inclination_n.dat and its failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "inclination/cls_Inclination.h"
#include "support/NoPermissionOverride.h"
#include "support/TestSupport.h"

namespace {
const std::string kHeader = "Z(m),I1(\xB0),I2(\xB0),Time,Date,SD,OffsetI1,OffsetI2,SU";  // Windows-1252

cls_Inclination::Item readingAt(float z, int16_t raw1 = 127) {
    auto item = std::make_shared<cls_InclItem>();
    item->createItem(raw1, 127, "9:05:41", "5 MAR 2008", 600, 127, 127, 1234);
    item->setZ(z);
    return item;
}

class InclinationLog : public ZelkTest {
protected:
    std::filesystem::path logPath() const { return tempDir / "Inclination_1.dat"; }
};
}  // namespace

TEST_F(InclinationLog, ReadingsAreKeptAndSavedInDepthOrder) {
    cls_Inclination log;
    log.setPathFile(logPath());
    for (float z : {2.0f, 1.0f, 3.0f, 1.5f}) log.addInclItem(readingAt(z));
    EXPECT_EQ(log.vecZ(), (std::vector<float>{1, 1.5f, 2, 3}));

    // A second reading at 1.5 m goes after the first; one at the last depth goes last.
    const auto second = readingAt(1.5f, 178);
    log.addInclItem(second);
    const auto last = readingAt(3.0f, 229);
    log.addInclItem(last);
    EXPECT_EQ(log.vecZ(), (std::vector<float>{1, 1.5f, 1.5f, 2, 3, 3}));
    EXPECT_EQ(log.getItem(3), second);
    EXPECT_EQ(log.getItem(6), last);
    EXPECT_EQ(log.getItem(7), nullptr);
    EXPECT_EQ(log.getMaxZ(), 3);

    ASSERT_TRUE(log.saveInclination());
    const std::string line = ",127,127,9:05:41,5 MAR 2008,600,127,127,1234\r\n";
    EXPECT_EQ(readFile(logPath()), kHeader + "\r\n" + "1.00" + line + "1.50" + line + "1.50,178" +
                                       line.substr(4) + "2.00" + line + "3.00" + line + "3.00,229" +
                                       line.substr(4));
}

TEST_F(InclinationLog, AnEmptyLogIsTheHeaderAlone) {
    cls_Inclination log;
    log.setPathFile(logPath());
    EXPECT_EQ(log.NItems(), 0);
    EXPECT_EQ(log.maxAngle(), 0);
    EXPECT_EQ(log.getMaxZ(), 0);
    ASSERT_TRUE(log.saveInclination());
    EXPECT_EQ(readFile(logPath()), kHeader + "\r\n");

    cls_Inclination back;
    back.setPathFile(logPath());
    back.addInclItem(readingAt(1));
    ASSERT_TRUE(back.loadFile());
    EXPECT_EQ(back.NItems(), 0);
}

// The table and the profile list the log by depth, whatever order the file
// holds (2.00, 1.00, 3.125 here); readings of one depth keep their file order.
TEST_F(InclinationLog, AFileIsReadInDepthOrder) {
    cls_Inclination log;
    log.setPathFile(testData("acquisition/inclination_log.dat"));
    ASSERT_TRUE(log.loadFile());
    EXPECT_TRUE(prompter.shown.empty());
    ASSERT_EQ(log.NItems(), 3);  // the empty line is skipped
    EXPECT_EQ(log.vecZ(), (std::vector<float>{1, 2, 3.125f}));
    EXPECT_EQ(log.getItem(1)->strTime, "9:05:41");
    const auto a1 = log.vecA1();
    EXPECT_NEAR(a1[0], 30, 1e-4);  // probe 150: 102 counts on the 204 scale
    EXPECT_NEAR(a1[1], 30, 1e-4);  // probe 600: 51 counts on the 102 scale
    EXPECT_EQ(a1[2], 0);
    EXPECT_EQ(log.vecA2(), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(log.vecA(), a1);
    EXPECT_NEAR(log.maxAngle(), 30, 1e-4);
    EXPECT_EQ(log.getMaxZ(), 3.125f);
    EXPECT_TRUE(log.existsZ(1));
    EXPECT_FALSE(log.existsZ(1.01f));

    // Written back, the log is in depth order.
    log.setPathFile(logPath());
    ASSERT_TRUE(log.saveInclination());
    const std::string fixture = readFile(testData("acquisition/inclination_log.dat"));
    const auto lineAt = [&](const char* depth) {
        const size_t from = fixture.find(std::string("\r\n") + depth) + 2;
        return fixture.substr(from, fixture.find("\r\n", from) + 2 - from);
    };
    EXPECT_EQ(readFile(logPath()), kHeader + "\r\n" + lineAt("1.00") + lineAt("2.00") + lineAt("3.125"));

    // Readings of the same depth stay in the order of the file.
    const std::string line = ",127,127,t,d,600,127,127,1\r\n";
    writeFile("same.dat", kHeader + "\r\n" + "2.00,178" + line.substr(4) + "1.00" + line + "2.00,200" +
                              line.substr(4));
    log.setPathFile(tempDir / "same.dat");
    ASSERT_TRUE(log.loadFile());
    EXPECT_EQ(log.vecZ(), (std::vector<float>{1, 2, 2}));
    EXPECT_GT(log.getItem(3)->angle1, log.getItem(2)->angle1);  // 200 counts after 178
}

// A line that does not read whole would be a reading at depth 0 or with angles
// of 0 on the profile: it is left out, and the file reported once.
TEST_F(InclinationLog, LinesThatDoNotReadAreLeftOutAndTheFileReportedOnce) {
    const std::string good = "1.50,178,127,9:05:41,5 MAR 2008,600,127,127,1";
    for (const std::string& bad :
         {std::string("garbage"), std::string("1.50,178,127,9:05:41,5 MAR 2008,600,127,127"),
          std::string("x,178,127,9:05:41,5 MAR 2008,600,127,127,1"),
          std::string("NaN,178,127,t,d,600,127,127,1"), std::string("2.00,178,99999,t,d,600,127,127,1"),
          std::string("\0"
                      "1\0"
                      ".\0"
                      "5",
                      7)}) {
        prompter.shown.clear();
        writeFile("Inclination_1.dat",
                  kHeader + "\r\n" + good + "\r\n" + bad + "\r\n" + bad + "\r\n" + good + "\r\n");
        cls_Inclination log;
        log.setPathFile(logPath());
        ASSERT_TRUE(log.loadFile()) << bad;
        EXPECT_EQ(log.vecZ(), (std::vector<float>{1.5f, 1.5f})) << bad;
        ASSERT_EQ(prompter.shown.size(), 1u) << bad;
        EXPECT_EQ(prompter.shown[0].style & 0x70, 16);
        EXPECT_TRUE(prompter.anyContains("2 line(s)")) << bad;
        EXPECT_TRUE(prompter.anyContains(logPath().string())) << bad;
    }
}

// The log is written again by every reading taken at a strike: a line of the
// file that is no reading stays in it byte for byte, after the reading it
// followed, and the new readings go in at their depths.
TEST_F(InclinationLog, LinesThatDoNotReadAreWrittenBackAsTheyWere) {
    const std::string fixture = readFile(testData("acquisition/inclination_bad_line.dat"));
    const auto lineOf = [&](const char* start) {
        const size_t from = fixture.find(std::string("\r\n") + start) + 2;
        return fixture.substr(from, fixture.find("\r\n", from) + 2 - from);
    };
    const std::string bad = lineOf("1.50");
    ASSERT_NE(bad.find('\xB0'), std::string::npos);  // a Windows-1252 byte in the line
    writeFile("Inclination_1.dat", fixture);
    cls_Inclination log;
    log.setPathFile(logPath());
    ASSERT_TRUE(log.loadFile());
    EXPECT_FALSE(log.readWhole());
    EXPECT_EQ(log.vecZ(), (std::vector<float>{1, 2}));
    prompter.shown.clear();

    log.addInclItem(readingAt(3.0f));
    ASSERT_TRUE(log.saveInclination());
    log.addInclItem(readingAt(1.2f));
    ASSERT_TRUE(log.saveInclination());
    EXPECT_TRUE(prompter.shown.empty());
    const std::string added = ",127,127,9:05:41,5 MAR 2008,600,127,127,1234\r\n";
    const std::string written = readFile(logPath());
    EXPECT_EQ(written,
              kHeader + "\r\n" + lineOf("1.00") + bad + "1.20" + added + lineOf("2.00") + "3.00" + added);

    // Read again, the file gives the same readings and the same bytes.
    cls_Inclination back;
    back.setPathFile(logPath());
    ASSERT_TRUE(back.loadFile());
    EXPECT_EQ(back.vecZ(), (std::vector<float>{1, 1.2f, 2, 3}));
    ASSERT_TRUE(back.saveInclination());
    EXPECT_EQ(readFile(logPath()), written);

    // A write that fails says so, and the file stays as it was.
    prompter.shown.clear();
    auto unwritable = readingAt(4.0f);
    unwritable->strTime = "\xE4\xB8\x80";  // no Windows-1252 form
    back.addInclItem(unwritable);
    EXPECT_FALSE(back.saveInclination());
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(readFile(logPath()), written);

    // Lines that come before every reading stay at the top.
    writeFile("Inclination_1.dat", kHeader + "\r\n" + bad + lineOf("2.00"));
    ASSERT_TRUE(log.loadFile());
    log.addInclItem(readingAt(1.0f));
    ASSERT_TRUE(log.saveInclination());
    EXPECT_EQ(readFile(logPath()), kHeader + "\r\n" + bad + "1.00" + added + lineOf("2.00"));
}

// A log an editor saved as UTF-8 stays UTF-8 with its mark: a line the program
// keeps goes back byte for byte, the header and every reading are written in
// UTF-8, whether or not Windows-1252 could hold their text. Written again,
// read back from what was written, the file is the same. A mark before text
// that is no UTF-8 does not make it UTF-8: that log is read and written as
// Windows-1252, as every log without a mark is.
TEST_F(InclinationLog, ALogSavedAsUtf8IsWrittenTheSameEachTime) {
    const std::string arrow = "\xE2\x86\x92";
    const std::string reading = ",127,127,9:06" + arrow + ",5 MAR 2008,600,127,127,1234\r\n";
    const std::string umlaut = ",127,127,9:07,5 M\xC3\x84R 2008,600,127,127,1234\r\n";
    const std::string kept = "note " + arrow + "\r\n";
    const std::string mark = "\xEF\xBB\xBF";
    const std::string header = "Z(m),I1(\xC2\xB0),I2(\xC2\xB0),Time,Date,SD,OffsetI1,OffsetI2,SU\r\n";
    const std::string added = ",127,127,9:05:41,5 MAR 2008,600,127,127,1234\r\n";
    const std::string cp1252Umlaut = ",127,127,9:07,5 M\xC4R 2008,600,127,127,1234\r\n";
    const std::string notUtf8 = "note \xB0\r\n";
    struct Case {
        const char* name;
        std::string file;
        std::string written;  // with a reading added at 3 m
    };
    const Case cases[] = {
        {"saved as UTF-8", mark + header + "1.50" + reading + kept + "1.75" + umlaut,
         mark + header + "1.50" + reading + kept + "1.75" + umlaut + "3.00" + added},
        {"the mark twice", mark + mark + header + "1.75" + umlaut,
         mark + mark + header + "1.75" + umlaut + "3.00" + added},
        {"a mark before Windows-1252", mark + kHeader + "\r\n1.75" + cp1252Umlaut + notUtf8,
         kHeader + "\r\n1.75" + cp1252Umlaut + notUtf8 + "3.00" + added},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("Inclination_1.dat", c.file);
        cls_Inclination log;
        log.setPathFile(logPath());
        ASSERT_TRUE(log.loadFile());
        EXPECT_EQ(log.getItem(log.NItems())->strDate, "5 M\xC3\x84R 2008");
        log.addInclItem(readingAt(3.0f));
        ASSERT_TRUE(log.saveInclination());
        EXPECT_EQ(readFile(logPath()), c.written);
        cls_Inclination back;
        back.setPathFile(logPath());
        ASSERT_TRUE(back.loadFile());
        ASSERT_TRUE(back.saveInclination());
        EXPECT_EQ(readFile(logPath()), c.written);
    }
}

// A file that could not be read at all is not written over: the log goes to a
// file beside it, named to the user once, and one of an earlier session there
// is kept too.
TEST_F(InclinationLog, AFileThatCannotBeReadGetsTheLogBesideIt) {
    useShippedEnglish();
    const std::string bytes = readFile(testData("acquisition/inclination_bad_line.dat"));
    writeFile("Inclination_1.dat", bytes);
    std::filesystem::permissions(logPath(), std::filesystem::perms::none);
    std::optional<NoPermissionOverride> denied(std::in_place);
    ASSERT_FALSE(std::ifstream(logPath()).good()) << "this process may still open the log";
    for (const char* aside : {"Inclination_1.new.dat", "Inclination_1.new2.dat"}) {
        cls_Inclination log;
        log.setPathFile(logPath());
        EXPECT_FALSE(log.loadFile());
        EXPECT_FALSE(log.readWhole());
        prompter.shown.clear();
        log.addInclItem(readingAt(3.0f));
        ASSERT_TRUE(log.saveInclination());
        log.addInclItem(readingAt(3.5f));
        ASSERT_TRUE(log.saveInclination());
        EXPECT_EQ(log.asideFile(), tempDir / aside);
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_TRUE(prompter.anyContains(logPath().string()));
        EXPECT_TRUE(prompter.anyContains((tempDir / aside).string()));
        const std::string line = ",127,127,9:05:41,5 MAR 2008,600,127,127,1234\r\n";
        EXPECT_EQ(readFile(tempDir / aside), kHeader + "\r\n3.00" + line + "3.50" + line);
    }
    denied.reset();
    std::filesystem::permissions(logPath(), std::filesystem::perms::owner_all);
    EXPECT_EQ(readFile(logPath()), bytes);
}

TEST_F(InclinationLog, AFileThatCannotBeReadLeavesTheLogAsItWas) {
    writeFile("Empty.dat", "");
    for (const std::string name : {"Empty.dat", "Missing.dat"}) {
        prompter.shown.clear();
        cls_Inclination log;
        log.setPathFile(tempDir / name);
        log.addInclItem(readingAt(1.5f));
        EXPECT_FALSE(log.loadFile()) << name;
        ASSERT_EQ(prompter.shown.size(), 1u) << name;
        EXPECT_EQ(prompter.shown[0].style & 0x70, 16) << name;  // the common error report
        EXPECT_EQ(log.vecZ(), (std::vector<float>{1.5f})) << name;
        EXPECT_TRUE(log.existsZ(1.5f));
        EXPECT_FALSE(log.existsZ(1.51f));
    }
}

TEST_F(InclinationLog, AFailedWriteIsReportedAndKeepsTheFile) {
    cls_Inclination log;
    log.setPathFile(logPath());
    log.addInclItem(readingAt(1));
    ASSERT_TRUE(log.saveInclination());
    const std::string before = readFile(logPath());
    auto item = readingAt(2);
    item->strDate = "5 \xE2\x82\xAC";  // the euro sign has a Windows-1252 form
    log.addInclItem(item);
    item->strTime = "\xE4\xB8\x80";  // this character has none
    EXPECT_FALSE(log.saveInclination());
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(readFile(logPath()), before);
    EXPECT_EQ(log.NItems(), 2);
    // It keeps no other reading from the file.
    log.addInclItem(readingAt(3));
    EXPECT_FALSE(log.saveInclination());
    EXPECT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(readFile(logPath()), before + "3.00,127,127,9:05:41,5 MAR 2008,600,127,127,1234\r\n");
}
