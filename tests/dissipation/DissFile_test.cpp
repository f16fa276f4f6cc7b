// The dissipation file: its name, its layout, reading it back and its failures.
#include <gtest/gtest.h>

#include "dissipation/cls_DissTEST.h"
#include "support/TestSupport.h"

namespace {
// Pairs a record of known values with the check that they are still there, for the reads that must
// fail without touching the record.
class DissFile : public ZelkTest {
protected:
    // A record with values in every field, to see that a failed read leaves them.
    static cls_DissTEST filledRecord() {
        cls_DissTEST test;
        test.Firm = "Kept firm";
        test.inputZd("4.2");
        test.DeltaA = 11;
        test.filename = "kept.dis";
        test.setDissData({0, 1}, {500, 480});
        return test;
    }

    // Repeats the values set in filledRecord; change the two together. Floats are compared
    // exactly, so the text 4.2 must become the very float 4.2f.
    static void expectUnchanged(const cls_DissTEST& test) {
        EXPECT_EQ(test.Firm, "Kept firm");
        EXPECT_EQ(test.Zd(), 4.2f);
        EXPECT_EQ(test.DeltaA, 11);
        EXPECT_EQ(test.filename, "kept.dis");
        EXPECT_EQ(test.vecA(), (std::vector<int16_t>{500, 480}));
    }
};
}  // namespace

TEST_F(DissFile, TheFileIsNamedByTheDepthInCentimetres) {
    struct Case {
        float zd;
        const char* name;
    };
    // The name is the depth times 100, filled with zeros to at least four digits: 7.5 gives 0750,
    // while 123.45 takes five. The float nearest 123.45 lies just below it, so cutting the exact
    // product instead of rounding it would give 12344.
    for (const Case c : {Case{7.5f, "0750.dis"}, Case{0.2f, "0020.dis"}, Case{15.25f, "1525.dis"},
                         Case{123.45f, "12345.dis"}}) {
        cls_DissTEST test;
        EXPECT_TRUE(test.setZd(c.zd, tempDir));
        EXPECT_EQ(test.filename, tempDir / c.name) << c.zd;
        EXPECT_EQ(test.Zd(), c.zd);
    }
    cls_DissTEST test;
    ASSERT_TRUE(test.setZd(7.5f, tempDir));
    // 1e30 is finite and above 0 but is refused as well, so the depth has an upper limit too.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN(), 1e30f}) {
        // Another folder is passed on purpose: a setZd that built the file name before refusing
        // the depth would show up in the filename check.
        EXPECT_FALSE(test.setZd(bad, "elsewhere")) << bad;
        EXPECT_EQ(test.Zd(), 7.5f);
        EXPECT_EQ(test.filename, tempDir / "0750.dis");
    }
}

TEST_F(DissFile, AFileReadsBackAsItWasWritten) {
    const auto fixture = testData("dissipation/0750.dis");
    cls_DissTEST test;
    ASSERT_EQ(test.parseFile(fixture), DissFileStatus::Loaded);
    // parseFile makes the file it has read the record's own file, and a later saveFile writes
    // there.
    EXPECT_EQ(test.filename, fixture);
    EXPECT_EQ(test.Firm, "Geo Lab");
    EXPECT_EQ(test.Customer, "City works");
    EXPECT_EQ(test.Job, "J-12");
    EXPECT_EQ(test.Site, "North quay");
    EXPECT_EQ(test.Remark, "Blade pushed, then stopped");  // up to its closing quote, comma included
    EXPECT_EQ(test.Data, "5 MAR 2004");
    EXPECT_EQ(test.TstName, "SDMT 1");
    EXPECT_EQ(test.Zd(), 7.5f);
    EXPECT_TRUE(test.isZdSpecified());
    EXPECT_EQ(test.Zm, 5);
    EXPECT_EQ(test.DeltaA, 15);
    EXPECT_EQ(test.DeltaB, 40);
    EXPECT_EQ(test.BFinal, 600);
    EXPECT_EQ(test.U0, -5);
    EXPECT_EQ(test.Id, 0.35f);
    EXPECT_EQ(test.OCR, 1.8f);
    EXPECT_EQ(test.Mh, 12.5f);
    EXPECT_EQ(test.startDate, "2004/3/5");
    EXPECT_EQ(test.startTime, "14:07:09");
    EXPECT_EQ(test.vect(), (std::vector<float>{0, 0.17f, 0.25f, 1000}));
    EXPECT_EQ(test.vecA(), (std::vector<int16_t>{540, 536, 412, 300}));

    // Written again: the same bytes, Windows-1252 and CR LF.
    test.filename = tempDir / "0750.dis";
    // Without the new filename set just above, this would write over the fixture in the test data.
    ASSERT_TRUE(test.saveFile());
    // Comparing bytes also fixes the order of the keys, the blanks and the line ends, so the
    // fixture must stay exactly in the layout that saveFile writes.
    EXPECT_EQ(readFile(test.filename), readFile(fixture));
}

TEST_F(DissFile, ReadingLinesAreLaidOutInColumns) {
    cls_DissTEST test;
    test.setDissData({0.25f, 1.0f / 6, 12.5f, 1234.567f}, {412, 5, 12345, -20});
    // After "T =" the time stands right-aligned in six places with two decimals, and after "A ="
    // the reading in five. 1234.567 needs seven places and widens its line instead of being cut.
    // The text ends without a line end; the file gets one after its last line.
    EXPECT_EQ(test.strDisFile(),
              "DISSIP2002\r\n"
              "T =  0.25, A =  412\r\n"
              "T =  0.17, A =    5\r\n"  // 10 s is stored as 0.17 min
              "T = 12.50, A =12345\r\n"
              "T =1234.57, A =  -20");
}

TEST_F(DissFile, OnlyTheValuesThatAreSetAreWritten) {
    cls_DissTEST test;
    // An untouched record still gives the signature line.
    EXPECT_EQ(test.strDisFile(), "DISSIP2002");
    test.Firm = "   ";    // blanks only: not written
    test.Job = "  J-12";  // leading blanks: kept inside the quotes
    test.U0 = -5;         // a negative pore pressure is written
    test.Id = 0;
    test.Mh = 0;
    test.OCR = -1;  // not above 0: not written
    // The zeros in Id and Mh are left out like the negative OCR, whereas U0 is written although it
    // is below 0.
    EXPECT_EQ(test.strDisFile(), "DISSIP2002\r\nJOB = \"  J-12\"\r\nU0 = -5");

    // A record without readings reads back as a valid file without readings.
    test.filename = tempDir / "0000.dis";
    ASSERT_TRUE(test.saveFile());
    cls_DissTEST back;
    // NoReadings is a result of its own, not a failure: the header values are taken over and no
    // message is shown.
    EXPECT_EQ(back.parseFile(test.filename), DissFileStatus::NoReadings);
    EXPECT_EQ(back.N(), 0);
    EXPECT_EQ(back.Job, "  J-12");
    EXPECT_EQ(back.U0, -5);
    // A zero that was not written reads back as 0, because a fresh record already holds it.
    EXPECT_EQ(back.Id, 0);
    EXPECT_EQ(back.Mh, 0);
    EXPECT_EQ(back.filename, test.filename);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(DissFile, HeaderTextsCannotBreakIntoKeysOrReadings) {
    cls_DissTEST test;
    // Written as it stands, this text would put a depth and a reading on lines of their own.
    test.Remark = "casing lost\r\nZD = 99\nT = 1, A = 5\tend";
    test.Site = "the \"old\" quay";
    test.startTime = "14:07:09\r\nOCR = 3";
    test.setDissData({1}, {300});
    test.filename = tempDir / "0100.dis";
    ASSERT_TRUE(test.saveFile());
    // Each control character becomes one blank, so CR LF leaves two and a lone LF or a tab leaves
    // one. The quotes inside SITE are written unchanged.
    EXPECT_EQ(
        readFile(test.filename),
        "DISSIP2002\r\nSITE = \"the \"old\" quay\"\r\nREMARK = \"casing lost  ZD = 99 T = 1, A = 5 end\"\r\n"
        "STARTTIME = 14:07:09  OCR = 3\r\nT =  1.00, A =  300\r\n");

    cls_DissTEST back;
    ASSERT_EQ(back.parseFile(test.filename), DissFileStatus::Loaded);
    EXPECT_EQ(back.Remark, "casing lost  ZD = 99 T = 1, A = 5 end");
    EXPECT_EQ(back.Site, "the \"old\" quay");  // a quote inside the text reads back whole
    // Depth and OCR are still 0 and there is one reading, so nothing inside the texts was taken
    // for a key or a reading.
    EXPECT_EQ(back.Zd(), 0);
    EXPECT_EQ(back.OCR, 0);
    EXPECT_EQ(back.N(), 1);
}

TEST_F(DissFile, StartDateAndTimeReadBackWholeAndAreWrittenTheSameAgain) {
    struct Case {
        const char* text;
        const char* line;  // as the file holds it
    };
    const Case cases[] = {
        {"14:07:09", "STARTTIME = 14:07:09"},          // the usual form stays bare
        {"14:07:09  ", "STARTTIME = 14:07:09  "},      // trailing blanks are read back bare
        {" 14:07:09", "STARTTIME = \" 14:07:09\""},    // leading blanks would be skipped
        {"\"x\" 14", "STARTTIME = \"\"x\" 14\""},      // a leading quote would open a quoted value
        {"\"", "STARTTIME = \"\"\""},
    };
    for (const Case& c : cases) {
        cls_DissTEST test;
        test.startTime = c.text;
        test.startDate = c.text;
        test.filename = tempDir / "0100.dis";
        ASSERT_TRUE(test.saveFile());
        const std::string first = readFile(test.filename);
        // The line ends on both sides make this a match of the whole line, so trailing blanks
        // count and a quoted value cannot pass for a bare one.
        EXPECT_NE(first.find(std::string("\r\n") + c.line + "\r\n"), std::string::npos) << first;
        cls_DissTEST back;
        ASSERT_EQ(back.parseFile(test.filename), DissFileStatus::NoReadings);
        // In the last case the file holds three quotes; without the outer pair the single quote of
        // the text is left.
        EXPECT_EQ(back.startTime, c.text);
        EXPECT_EQ(back.startDate, c.text);
        back.filename = tempDir / "again.dis";
        ASSERT_TRUE(back.saveFile());
        // Equal bytes after a second save show that the choice between bare and quoted survives a
        // round trip.
        EXPECT_EQ(readFile(back.filename), first) << c.text;
    }
}

TEST_F(DissFile, FinalBReadingWithADecimalCommaOrPoint) {
    cls_DissTEST test;
    ASSERT_EQ(test.parseFile(testData("dissipation/bfinal_comma.dis")), DissFileStatus::Loaded);
    EXPECT_EQ(test.BFinal, 312.5f);
    EXPECT_EQ(test.TstName, "Caf\xC3\xA9 test");
    EXPECT_EQ(test.vect(), (std::vector<float>{0, 0.1f}));
    EXPECT_EQ(test.vecA(), (std::vector<int16_t>{540, 536}));
    // Written back with the point, whatever the locale.
    EXPECT_EQ(test.strDisFile(),
              "DISSIP2002\r\nTESTNAME = \"Caf\xC3\xA9 test\"\r\nZD = 3\r\nBFINAL = 312.5\r\n"
              "T =  0.00, A =  540\r\nT =  0.10, A =  536");
    test.filename = tempDir / "0300.dis";
    ASSERT_TRUE(test.saveFile());
    cls_DissTEST back;
    ASSERT_EQ(back.parseFile(test.filename), DissFileStatus::Loaded);
    EXPECT_EQ(back.BFinal, 312.5f);
    // The name follows directly on this prefix, so its position equals the prefix's length. In
    // memory the accented letter is the two UTF-8 bytes C3 A9; in the file it is the one byte E9.
    EXPECT_EQ(readFile(test.filename).find("Caf\xE9 test"),
              std::string("DISSIP2002\r\nTESTNAME = \"").size());
}

TEST_F(DissFile, KeysInAnyCaseButReadingsStartAtTheUpperCaseT) {
    cls_DissTEST test;
    // The skipped line is not an error: the status stays Loaded.
    ASSERT_EQ(test.parseFile(testData("dissipation/lower_case_keys.dis")), DissFileStatus::Loaded);
    EXPECT_EQ(test.Firm, "lower case keys");
    EXPECT_EQ(test.Zd(), 3.2f);
    EXPECT_EQ(test.vect(), (std::vector<float>{0, 0.1f}));  // the line with a lower-case t is skipped
    // Neither half of the skipped line is kept, so times and readings still pair up.
    EXPECT_EQ(test.vecA(), (std::vector<int16_t>{540, 536}));
}

TEST_F(DissFile, AHeaderOnlyFileGivesNoReadings) {
    cls_DissTEST test;
    EXPECT_EQ(test.parseFile(testData("dissipation/header_only.dis")), DissFileStatus::NoReadings);
    // Unlike a failed read, a file without readings does fill the record from its header.
    EXPECT_EQ(test.Zd(), 3);
    EXPECT_EQ(test.DeltaA, 15);
    EXPECT_EQ(test.N(), 0);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(DissFile, AFileNotReadWholeIsReportedAndChangesNothing) {
    struct Case {
        const char* file;
        DissFileStatus status;
        const char* message;
        const char* title;
    };
    const Case cases[] = {
        {"not_valid.dis", DissFileStatus::NotValid, "File not valid", "Error"},
        {"bad_reading.dis", DissFileStatus::ReadError, "Error: 13", ""},
        {"bad_delta.dis", DissFileStatus::ReadError, "Error: 13", ""},
        {"reading_without_a.dis", DissFileStatus::ReadError, "Error: 62", ""},
        {"missing.dis", DissFileStatus::ReadError, "Error: 53", ""},
    };
    for (const auto& c : cases) {
        // The prompter is shared by all cases, so its list is emptied for the count below to be
        // that of one case.
        prompter.shown.clear();
        cls_DissTEST test = filledRecord();
        EXPECT_EQ(test.parseFile(testData(std::string("dissipation/") + c.file)), c.status) << c.file;
        ASSERT_EQ(prompter.shown.size(), 1u) << c.file;
        // rfind from position 0 finds the message only at the very start of the text; whatever
        // follows it is left open.
        EXPECT_EQ(prompter.shown[0].text.rfind(c.message, 0), 0u) << c.file << ": " << prompter.shown[0].text;
        EXPECT_EQ(prompter.shown[0].title, c.title) << c.file;
        // The mask keeps only the icon bits, so the buttons in the style do not matter: 0x11 and
        // 0x10 both give 16.
        EXPECT_EQ(prompter.shown[0].style & 0x70, 16) << c.file;  // critical icon
        // Some of these files fail only at a later line, so parseFile may hand values to the
        // record only once the whole file has been read.
        expectUnchanged(test);
    }
}

TEST_F(DissFile, AFailedWriteIsReportedAndKeepsThePreviousFile) {
    cls_DissTEST test;
    ASSERT_TRUE(test.setZd(3, tempDir));
    test.setDissData({0}, {540});
    ASSERT_TRUE(test.saveFile());
    const std::string before = readFile(test.filename);
    // The conversion has to fail before the existing file is opened for writing, or the readings
    // saved above would be lost.
    test.Remark = "\xE4\xB8\x80";  // no Windows-1252 form
    EXPECT_FALSE(test.saveFile());
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(readFile(test.filename), before);

    cls_DissTEST noFolder;
    // setZd does not ask whether the folder exists; it only forms the name, and the failure comes
    // with the save.
    ASSERT_TRUE(noFolder.setZd(3, tempDir / "missing"));
    EXPECT_FALSE(noFolder.saveFile());
    // The list was not emptied in between: one message for each of the two failed saves.
    EXPECT_EQ(prompter.shown.size(), 2u);
}
