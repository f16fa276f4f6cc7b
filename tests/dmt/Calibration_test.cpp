// The membrane calibrations of a vertical: their file and their checks.
#include "dmt/Calibration.h"

#include <gmock/gmock.h>

#include "DmtFixture.h"

// Exercises cls_Calibration, a list of Delta A and Delta B pairs kept in a text file: writing and
// reading its lines, leaving out those that do not read, and the checks and averages taken over
// the list. setPathFile comes first, since loading and saving both use that path, and a load
// replaces the list in memory. A list read only in part remembers it, and saving then leaves the
// file alone until a replacement is allowed.
TEST_F(DmtFixture, CalibrationFileRoundTrip) {
    cls_Calibration c;
    c.setPathFile(tempDir / "Calibration_1.dat");
    c.addCalibration(15, 40, "5 MAR 2008", "9:05");
    c.addCalibration(-3, 45, "6 MAR 2008", "10:15");
    ASSERT_TRUE(c.saveToFile());
    // One line for each pair, then an empty line that closes the file.
    EXPECT_EQ(readFile(tempDir / "Calibration_1.dat"),
              "DeltaA = 15, DeltaB = 40, Date = 5 MAR 2008, Time = 9:05\r\n"
              "DeltaA = -3, DeltaB = 45, Date = 6 MAR 2008, Time = 10:15\r\n\r\n");
    cls_Calibration back;
    back.setPathFile(tempDir / "Calibration_1.dat");
    ASSERT_TRUE(back.loadCalibrations());
    ASSERT_EQ(back.N(), 2);
    EXPECT_EQ(back.deltaA_i(1), -3);
    EXPECT_EQ(back.deltaB_i(1), 45);
    EXPECT_EQ(back.data_i(0), "5 MAR 2008");
    EXPECT_EQ(back.ora_i(1), "10:15");

    back.deleteCalibration(0);
    // The second pair moved up to index 0 after the first deletion, so the same index empties the
    // list.
    back.deleteCalibration(0);
    EXPECT_EQ(back.N(), 0);
    ASSERT_TRUE(back.saveToFile());
    EXPECT_EQ(readFile(tempDir / "Calibration_1.dat"), "\r\n");
}

TEST_F(DmtFixture, CalibrationLinesAreReadByKey) {
    // Keys are matched in either case, in any order and with or without blanks around the signs;
    // blank lines are skipped.
    writeFile(
        "Calibration_1.dat",
        "deltaa=12,deltab=35\r\n   \r\n\r\n Time = 8:00 , DeltaB = 14.5, DeltaA = 15.5, Date = 1 JAN 2020\r\n"
        "\r\n");
    cls_Calibration c;
    c.setPathFile(tempDir / "Calibration_1.dat");
    ASSERT_TRUE(c.loadCalibrations());
    ASSERT_EQ(c.N(), 2);
    EXPECT_EQ(c.deltaA_i(0), 12);
    EXPECT_EQ(c.deltaB_i(0), 35);
    // A missing date or time is no fault and reads as empty text.
    EXPECT_EQ(c.data_i(0), "");
    EXPECT_EQ(c.deltaA_i(1), 16);  // halves to the even neighbour
    EXPECT_EQ(c.deltaB_i(1), 14);
    EXPECT_EQ(c.ora_i(1), "8:00");
    EXPECT_EQ(c.data_i(1), "1 JAN 2020");
    EXPECT_TRUE(prompter.shown.empty());

    writeFile("Calibration_1.dat", "  \r\n\r\n");
    ASSERT_TRUE(c.loadCalibrations());
    EXPECT_EQ(c.N(), 0);
    std::filesystem::remove(tempDir / "Calibration_1.dat");
    // Added so that the list is not empty: a load that finds no file succeeds and clears it.
    c.addCalibration(1, 2, "", "");
    ASSERT_TRUE(c.loadCalibrations());
    EXPECT_EQ(c.N(), 0);
}

// A line that does not read as a calibration would be a calibration of 0 kPa
// that changes the averages: it is left out and the file reported once.
TEST_F(DmtFixture, CalibrationLinesThatDoNotReadAreLeftOutAndTheFileReportedOnce) {
    const std::string good = "DeltaA = 15, DeltaB = 40, Date = 5 MAR 2008, Time = 9:05\r\n";
    struct Case {
        std::string bad;
        const char* what;
    };
    // 99999 is above 32767 and 1e39 is above the largest float. The last case gives its length,
    // 12, because its first byte is zero and would otherwise end the string at once.
    for (const Case& c : {Case{"garbage\r\n", "no key"}, Case{"DeltaA = x, DeltaB = 40\r\n", "no number"},
                          Case{"DeltaA = 15\r\n", "Delta B missing"},
                          Case{"DeltaA = 99999, DeltaB = 40\r\n", "beyond 16 bits"},
                          Case{"DeltaA = NaN, DeltaB = 1e39\r\n", "not finite"},
                          Case{std::string("\0D\0e\0l\0t\0a\0A", 12) + "\r\n", "UTF-16"}}) {
        prompter.shown.clear();
        // The bad line stands twice between good ones: reading must go on after it, and both must
        // be counted in one message.
        writeFile("Calibration_1.dat", good + c.bad + c.bad + good);
        cls_Calibration cal;
        cal.setPathFile(tempDir / "Calibration_1.dat");
        ASSERT_TRUE(cal.loadCalibrations()) << c.what;
        ASSERT_EQ(cal.N(), 2) << c.what;
        // The good lines give (15 + 15) / 2 = 15; two more pairs of 0 would pull it down to 30 / 4
        // = 7.5.
        EXPECT_EQ(cal.averageCalibration("DA"), int16_t{15}) << c.what;
        ASSERT_EQ(prompter.shown.size(), 1u) << c.what;
        EXPECT_EQ(prompter.shown[0].style, Prompt::Critical);
        EXPECT_TRUE(prompter.anyContains("2 line(s)")) << c.what;
        EXPECT_TRUE(prompter.anyContains((tempDir / "Calibration_1.dat").string())) << c.what;
    }
}

// Calibrations not read whole are saved by the vertical and the site re-save
// too, which are no change to them: their file keeps the lines left out.
TEST_F(DmtFixture, CalibrationsNotReadWholeKeepTheirFileUntilAReplacementIsAllowed) {
    const std::string good = "DeltaA = 15, DeltaB = 40, Date = 5 MAR 2008, Time = 9:05\r\n";
    const std::string bytes = good + "DeltaA = x, DeltaB = 40\r\n" + good;
    const auto file = writeFile("Calibration_1.dat", bytes);
    cls_Calibration cal;
    cal.setPathFile(file);
    ASSERT_TRUE(cal.loadCalibrations());
    EXPECT_FALSE(cal.readWhole());
    prompter.shown.clear();
    // The save reports success although it writes nothing, so saving the vertical does not fail
    // because of this file.
    EXPECT_TRUE(cal.saveToFile());
    EXPECT_TRUE(cal.saveToFile());
    EXPECT_EQ(readFile(file), bytes);
    ASSERT_EQ(prompter.shown.size(), 1u);  // told once
    EXPECT_TRUE(prompter.anyContains(file.string()));

    cal.allowReplacingPartialFile();
    EXPECT_TRUE(cal.saveToFile());
    // Once allowed, the save writes the two pairs in memory, and the unreadable line is gone for
    // good.
    EXPECT_EQ(readFile(file), good + good + "\r\n");
    ASSERT_TRUE(cal.loadCalibrations());
    EXPECT_TRUE(cal.readWhole());
}

TEST_F(DmtFixture, CalibrationAverageOfAVeryLongListIsNeverAWrappedSum) {
    cls_Calibration c;
    // 131076 x 32767 is 2^32 - 4: a 32-bit sum would come back as -4.
    for (int i = 0; i < 131076; ++i) c.addCalibration(32767, 1, "", "");
    // A sum wrapped to -4 would give an average of 0, which looks like a real calibration; an
    // empty result cannot be mistaken for one.
    EXPECT_EQ(c.averageCalibration("DA"), std::nullopt);
    EXPECT_EQ(c.averageCalibration("DB"), std::nullopt);  // a sum beyond 16 bits too
}

TEST_F(DmtFixture, CalibrationStandardsAndStatistics) {
    struct Case {
        std::vector<std::pair<int16_t, int16_t>> values;
        bool okA, okB;
    };
    // Delta A passes at 5 and 30 and fails at 4 and 31. For Delta B, 40 and 66 fail by their
    // spread, while 80 and 81 are only 1 apart, so there the value itself fails.
    const Case cases[] = {
        {{{5, 40}, {30, 40}}, true, true},  {{{5, 40}, {31, 40}}, false, true},   // 31 is out of range
        {{{4, 40}}, false, true},           {{{15, 40}, {15, 66}}, true, false},  // spread of 26 kPa
        {{{15, 80}, {15, 5}}, true, false}, {{{15, 80}, {15, 81}}, true, false},
    };
    for (const Case& c : cases) {
        cls_Calibration cal;
        for (const auto& [a, b] : c.values) cal.addCalibration(a, b, "", "");
        EXPECT_EQ(cal.checkDeltaAStandards(), c.okA);
        EXPECT_EQ(cal.checkDeltaBStandards(), c.okB);
    }
    cls_Calibration cal;
    cal.addCalibration(15, 40, "", "");
    cal.addCalibration(16, 44, "", "");
    // (15 + 16) / 2 = 15.5 is cut to 15, unlike values read from the file, where 15.5 becomes 16.
    EXPECT_EQ(cal.averageCalibration("DA"), 15);
    cal.addCalibration(17, 30, "", "");
    EXPECT_EQ(cal.averageCalibration("DA"), 16);
    // (40 + 44 + 30) / 3 = 114 / 3 = 38.
    EXPECT_EQ(cal.averageCalibration("DB"), 38);
    EXPECT_EQ(cal.minDeltaB(), 30);
    EXPECT_EQ(cal.maxDeltaB(), 44);
    EXPECT_EQ(cal.minDeltaA(), 15);
    EXPECT_EQ(cal.maxDeltaA(), 17);
    // The selector must be in capitals, unlike the keys in the file; another one gives no value
    // and a message.
    EXPECT_EQ(cal.averageCalibration("da"), std::nullopt);
    EXPECT_TRUE(prompter.anyContains("Error in calibration selection"));
}
