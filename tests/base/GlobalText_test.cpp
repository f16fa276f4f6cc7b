/*
 * Pins down number rounding, text helpers, the geometry settings and the search for a USB port
 * against literal expected results. The rounding and text cases are plain calls on fixed inputs.
 * The geometry cases work through the shared array Global::gGeometry and the test's own settings
 * store, so their fixture puts the default geometry back afterwards. The port case swaps the
 * global hook gDeviceCaptions for a fake list and clears it again.
 */
#include <gtest/gtest.h>

#include "base/Global.h"
#include "base/SeismicSetup.h"
#include "base/SignificantDigits.h"
#include "base/TextHelpers.h"
#include "base/UsbComPort.h"
#include "support/TestSupport.h"

namespace {
// Shared by both rounding tables; the two-digit test never reads n.
struct RoundCase {
    float x;
    int n;
    float expected;
};

TEST(SignificantDigits, TwoDigits) {
    for (const RoundCase& c :
         {RoundCase{1234.0f, 2, 1200.0f}, RoundCase{0.0456f, 2, 0.046f}, RoundCase{56.4f, 2, 56.0f},
          RoundCase{0.0f, 2, 0.0f}, RoundCase{-5.0f, 2, 0.0f}, RoundCase{10.0f, 2, 10.0f},
          RoundCase{100.0f, 2, 100.0f}, RoundCase{101.0f, 2, 100.0f}, RoundCase{10.5f, 2, 10.0f},
          RoundCase{11.5f, 2, 12.0f}, RoundCase{9.95f, 2, 9.9f}, RoundCase{125.0f, 2, 120.0f},
          RoundCase{135.0f, 2, 140.0f}, RoundCase{2.25f, 2, 2.2f}, RoundCase{99.5f, 2, 100.0f}}) {
        // Exact ties go to the even digit: 10.5 gives 10 and 11.5 gives 12, 125 gives 120 and 135
        // gives 140. 9.95f is stored slightly below 9.95, so it gives 9.9. Zero and negative input
        // give 0.
        EXPECT_EQ(Global::roundSignificant2(c.x), c.expected) << c.x;
    }
}

TEST(SignificantDigits, NDigits) {
    // A negative value comes back unrounded here (-3.21), where roundSignificant2 gives 0. Ties
    // are even again: 98765 to four digits lies between 98760 and 98770 and gives 98760.
    for (const RoundCase& c :
         {RoundCase{1234.0f, 3, 1230.0f}, RoundCase{0.012345f, 2, 0.012f}, RoundCase{1250.0f, 2, 1200.0f},
          RoundCase{1350.0f, 2, 1400.0f}, RoundCase{7.0f, 1, 7.0f}, RoundCase{-3.21f, 2, -3.21f},
          RoundCase{0.0f, 3, 0.0f}, RoundCase{98765.0f, 4, 98760.0f}}) {
        EXPECT_FLOAT_EQ(Global::roundSignificant(c.x, static_cast<int16_t>(c.n)), c.expected)
            << c.x << " " << c.n;
    }
}

TEST(SignificantDigits, ScientificText) {
    struct Case {
        float x;
        int16_t n;
        const char* text;
    };
    // The power form appears for 12345 and for 0.000123, while 123 and 0.00123 stay plain. Its
    // mantissa is filled with zeros to n digits (1.500 for n = 4) but keeps one decimal even for n
    // = 1. Zero, a negative value or n = 0 gives "0".
    for (const Case& c :
         {Case{12345.0f, 3, "1.23 * 10 ^ 4"}, Case{123.0f, 3, "123"}, Case{0.00123f, 3, "0.00123"},
          Case{0.000123f, 3, "1.23 * 10 ^ - 4"}, Case{0.0f, 3, "0"}, Case{-1.0f, 3, "0"}, Case{5.0f, 0, "0"},
          Case{2.5e-7f, 2, "2.5 * 10 ^ - 7"}, Case{3.0e-6f, 1, "3.0 * 10 ^ - 6"},
          Case{1.5e-5f, 4, "1.500 * 10 ^ - 5"}, Case{0.0456f, 2, "0.046"}, Case{7.0f, 3, "7"}}) {
        EXPECT_EQ(Global::scientificText(c.x, c.n), c.text) << c.x << " " << c.n;
    }
}

TEST(TextHelpers, PaddingAndTrimming) {
    EXPECT_EQ(Global::padRight("ab", 4), "ab  ");
    EXPECT_EQ(Global::padLeft("ab", 4), "  ab");
    EXPECT_EQ(Global::padLeft("abcde", 3), "abcde");
    EXPECT_EQ(Global::padRight("abcde", 3), "abcde");
    // Width counts characters: these two bytes are one UTF-8 letter, so one blank is added.
    EXPECT_EQ(Global::padLeft("\xC3\xA9", 2), " \xC3\xA9");
    EXPECT_EQ(Global::trimText("  a b \t"), "a b");
    EXPECT_EQ(Global::trimText(""), "");
    EXPECT_EQ(Global::trimText("   "), "");
    // The literal is split because "a" is a hex digit and would be drawn into the escape before
    // it. The division sign must stay as it is, though its bytes lie in the range of the small
    // accented letters.
    EXPECT_EQ(Global::upperCase("fran\xC3\xA7"
                                "ais \xC3\xB7"),
              "FRAN\xC3\x87"
              "AIS \xC3\xB7");
}

TEST(TextHelpers, ClockTextDropsTheLeadingZero) {
    EXPECT_EQ(Global::timeText("hh:mm:ss", 9, 5, 0), "9:05:00");
    EXPECT_EQ(Global::timeText("hh:mm", 9, 5, 41), "9:05");
    // The separator comes out as a colon even where the format has a dot.
    EXPECT_EQ(Global::timeText("hh.mm", 14, 0, 0), "14:00");
    EXPECT_EQ(Global::timeText("hh:mm", 0, 7, 0), "0:07");
    const std::string now = Global::currentTimeText("hh:mm:ss");
    EXPECT_GE(now.size(), 7u);
    // '0' + 10 is the colon, so this catches a text whose hour is gone altogether.
    EXPECT_NE(now[0], '0' + 10);
}

TEST(TextHelpers, NumericSortKeepsEqualValuesInOrder) {
    std::vector<std::string> texts = {"10", "9", "9.5"};
    Global::sortNumericStrings(texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"9", "9.5", "10"}));
    // Equal numbers keep their input order ("1" before "1.0", "3" before "03.0"), and text that is
    // no number goes ahead of 1.
    texts = {"3", "1", "03.0", "2", "1.0", "x"};
    Global::sortNumericStrings(texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"x", "1", "1.0", "2", "3", "03.0"}));
    texts = {"5"};
    Global::sortNumericStrings(texts);
    EXPECT_EQ(texts, std::vector<std::string>{"5"});
}

TEST(TextHelpers, MeanCountsZeros) {
    // The sum 8 is divided by 4; leaving the zero out would give 2.67.
    EXPECT_EQ(Global::arrayMean({1.0f, 2.0f, 0.0f, 5.0f}), 2.0f);
    EXPECT_FLOAT_EQ(Global::arrayMean({0.1f, 0.2f, 0.3f}), 0.2f);
    EXPECT_EQ(Global::arrayMean({}), 0.0f);
}

class SeismicSetup : public ZelkTest {
protected:
    void TearDown() override {
        // The array is global and outlives the test, so a changed element would reach later tests.
        Global::gGeometry = Global::kDefaultGeometry;
        ZelkTest::TearDown();
    }
};

TEST_F(SeismicSetup, GainListFromItsBase) {
    const std::vector<int32_t> expected = {20,   40,   80,   100,  160,  200,  320,  400,  500,   640,  800,
                                           1000, 1280, 1600, 2000, 2560, 3200, 5120, 6400, 10240, 20480};
    EXPECT_EQ(Global::samplingStepList(), expected);
    EXPECT_EQ(Global::maxSamplingStep(), 20480);
    struct Case {
        int16_t x;
        int index;
    };
    // The index is that of the largest step not above x: 39 still gives 0, 40 gives 1. Values
    // outside the list are held to its ends, 0 and 20.
    for (const Case& c : {Case{19, 0}, Case{20, 0}, Case{21, 0}, Case{39, 0}, Case{40, 1}, Case{100, 3},
                          Case{20479, 19}, Case{20480, 20}, Case{32767, 20}, Case{-5, 0}, Case{0, 0}}) {
        EXPECT_EQ(Global::samplingStepIndex(c.x), c.index) << c.x;
    }
    // Element 5 is the base of the list; with 10 in place of 20 both ends halve.
    Global::gGeometry[5] = 10.0f;
    EXPECT_EQ(Global::samplingStepList().front(), 10);
    EXPECT_EQ(Global::maxSamplingStep(), 10240);
}

TEST_F(SeismicSetup, ReceiverDistanceIsStoredOnlyWhenItChanges) {
    // A difference of 0.0004 from the 0.5 held counts as no change, so neither the setting nor the
    // array moves.
    Global::saveGeophoneDistance12(0.5004f);
    EXPECT_FALSE(settings.has("ZELK", "Geometry", "dG1G2"));
    EXPECT_EQ(Global::gGeometry[1], 0.5f);
    Global::saveGeophoneDistance12(0.501f);
    EXPECT_EQ(settings.get("ZELK", "Geometry", "dG1G2", ""), "0.501");
    EXPECT_EQ(Global::gGeometry[1], 0.501f);
    // Compared with the 0.501 now held, 0.5 is a change and is written, with two decimals instead
    // of three.
    Global::saveGeophoneDistance12(0.5f);
    EXPECT_EQ(settings.get("ZELK", "Geometry", "dG1G2", ""), "0.50");
    Global::gGeometry[2] = 0.5f;
    Global::saveGeophoneDistance34(0.604f);
    EXPECT_EQ(settings.get("ZELK", "Geometry", "dG3G4", ""), "0.604");
    EXPECT_EQ(Global::gGeometry[2], 0.604f);
    EXPECT_EQ(Global::gravity(), 9.81f);
}

TEST(UsbComPort, FirstUsbSerialDeviceGivesItsPort) {
    // The first match wins, 12 and not the lower 3, and both digits of the number are read.
    EXPECT_EQ(Global::findUsbComPort({"PCI Bus", "USB Serial Port (COM12)", "USB Serial Port (COM3)"}), 12);
    EXPECT_EQ(Global::findUsbComPort({"Communications Port (COM1)", "Silicon USB to UART Bridge (COM5)"}), 5);
    EXPECT_EQ(Global::findUsbComPort({"CCS_CDC device (COM8)"}), 8);
    // The first "COM" of this caption is in the word, not in the port.
    EXPECT_EQ(Global::findUsbComPort({"USB Communications Port (COM7)"}), 7);
    // "COM" must stand in capitals; the adapter names in any case.
    EXPECT_EQ(Global::findUsbComPort({"usb serial port (com4)", "Usb Serial Port (COM6)"}), 6);
    // A port without a USB adapter name and a USB device without a port both fail to match, giving
    // -1.
    EXPECT_EQ(Global::findUsbComPort({"Communications Port (COM1)", "USB Root Hub"}), -1);
    EXPECT_EQ(Global::findUsbComPort(std::vector<std::string>{}), -1);

    // Called without arguments, the search takes its captions from this hook. Clearing it below
    // checks the -1 for an empty hook and keeps the fake caption out of later tests.
    Global::gDeviceCaptions = [] { return std::vector<std::string>{"USB Serial Port (COM9)"}; };
    EXPECT_EQ(Global::findUsbComPort(), 9);
    Global::gDeviceCaptions = nullptr;
    EXPECT_EQ(Global::findUsbComPort(), -1);
}
}  // namespace
