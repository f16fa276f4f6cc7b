/*
 * Checks the DMTGlobal helpers for typed numbers, pressure display, table cells, small
 * calculations, 16-bit words and dates. The validation cases write a small language file into the
 * test's folder, load it, call validateNumber and compare the first message the prompter recorded.
 * The pressure cases steer the helpers through the global gPressureUnit, which their fixture sets
 * back to 0. The remaining cases are plain calls that keep no state between them.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "base/DMTGlobal.h"
#include "base/Global.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "support/TestSupport.h"

namespace {
using namespace DMTGlobal;

TEST(IsNumericText, AcceptsOnlyThePlainDecimalForm) {
    // Digits before the point may be missing, and a minus is the one sign allowed.
    for (const char* yes : {"0", "0.5", "-12.3", ".5", "-0.5", "10", "123.456", "-.5"}) {
        EXPECT_TRUE(isNumericText(yes)) << '"' << yes << '"';
    }
    // A point needs a digit after it, and a leading zero may stand only alone or right before the
    // point. Exponents, blanks and a decimal comma are refused too.
    for (const char* no :
         {"", "00", "05", "1.", ".", "-", "1.2.3", "+1", "1e3", " 1", "1 ", "1,5", "abc", "--1"}) {
        EXPECT_FALSE(isNumericText(no)) << '"' << no << '"';
    }
}

class ValidateNumber : public ZelkTest {
protected:
    // The order matters: the base class is set up before tempDir is used, and the language file
    // must be written before it is parsed. The messages expected below are put together from these
    // texts, with XXX replaced by the field's name.
    void SetUp() override {
        ZelkTest::SetUp();
        Global::setAppPath(tempDir);
        writeFile(
            "Language/English.h",
            "94 \"at least\"\r\n95 \"at most\"\r\n96 \"is no number\"\r\n97 \"Value\"\r\n98 \"above\"\r\n"
            "99 \"below\"\r\n7500 \"XXX is too large\"\r\n7501 \"XXX is too large below zero\"\r\n");
        Strings::gLanguage = "English";
        Strings::parseLanguageFile("English");
    }

    // Validates against 0 to 10 and returns the message shown, or "ok". Clearing the prompter
    // first makes shown[0] belong to this call. The check inside holds validateNumber to its rule:
    // it returns true exactly when it showed nothing.
    std::string messageFor(const std::string& text, bool minIncluded = true, bool maxIncluded = true) {
        prompter.shown.clear();
        const bool ok = validateNumber(text, "Zw", 0.0f, 10.0f, "0.0", minIncluded, maxIncluded);
        EXPECT_EQ(ok, prompter.shown.empty()) << text;
        return prompter.shown.empty() ? std::string("ok") : prompter.shown[0].text;
    }
};

TEST_F(ValidateNumber, NamesTheFieldAndTheBoundBroken) {
    EXPECT_EQ(messageFor("abc"), "Zw is no number");
    EXPECT_EQ(messageFor("1,5"), "Zw is no number");
    EXPECT_EQ(messageFor("12"), "Value Zw at most 10.0");
    EXPECT_EQ(messageFor("10"), "ok");
    // Leaving the bound out changes both the verdict and the wording: 10 passes as "at most 10.0"
    // but fails as "below 10.0".
    EXPECT_EQ(messageFor("10", true, false), "Value Zw below 10.0");
    EXPECT_EQ(messageFor("-0.5"), "Value Zw at least 0.0");
    EXPECT_EQ(messageFor("0"), "ok");
    EXPECT_EQ(messageFor("0", false, true), "Value Zw above 0.0");
    EXPECT_EQ(messageFor("9.99", false, false), "ok");
    // Beyond single precision: no 0 that would pass, the bound of its side.
    const std::string huge(43, '9');
    EXPECT_EQ(messageFor(huge), "Value Zw at most 10.0");
    EXPECT_EQ(messageFor("-" + huge), "Value Zw at least 0.0");
}

// A field whose only limit is the largest single-precision value tells a
// value beyond it as too large, not by that number.
TEST_F(ValidateNumber, AValueBeyondSinglePrecisionIsToldAsTooLarge) {
    const std::string huge(43, '9');
    // The 39-digit number is FLT_MAX itself, so it fails because maxIncluded is false, and even
    // then the message names no number. The last row shows that an ordinary lower bound is still
    // named beside such a maximum.
    const struct {
        std::string text;
        float min, max;
        bool minIncluded, maxIncluded;
        std::string message;
    } cases[] = {
        {huge, 0.0f, FLT_MAX, false, true, "Ed factor is too large"},
        {huge, -FLT_MAX, FLT_MAX, true, true, "Ed factor is too large"},
        {"-" + huge, -FLT_MAX, FLT_MAX, true, true, "Ed factor is too large below zero"},
        {"340282346638528859811704183484516925440", 0.0f, FLT_MAX, true, false, "Ed factor is too large"},
        {"3.5", 0.0f, FLT_MAX, false, true, "ok"},
        {"0", 0.0f, FLT_MAX, false, true, "Value Ed factor above 0"},
    };
    for (const auto& c : cases) {
        prompter.shown.clear();
        // The format is empty here, so the bound 0 is printed as "0" and not as "0.0".
        const bool ok = validateNumber(c.text, "Ed factor", c.min, c.max, {}, c.minIncluded, c.maxIncluded);
        EXPECT_EQ(ok, c.message == "ok") << c.text;
        EXPECT_EQ(prompter.shown.empty() ? std::string("ok") : prompter.shown[0].text, c.message) << c.text;
    }
}

class PressureDisplay : public ::testing::Test {
protected:
    // The unit is a global, so a unit left set would change the pressure texts of later tests.
    void TearDown() override { gPressureUnit = 0; }
};

TEST_F(PressureDisplay, FollowsTheChosenUnit) {
    gPressureUnit = 0;
    EXPECT_EQ(pressureUnitLabel(), "bar");
    EXPECT_EQ(pressureFormat(), "0.00");
    EXPECT_EQ(pressureFactor(), 0.01f);
    // The value passed in is in kPa: times 0.01 it reads 1.52 bar, and with unit 1 it stays 152.
    EXPECT_EQ(pressureText(152.0f), "1.52");
    // A pressure that would round to 0.00 gives an empty text.
    EXPECT_EQ(pressureText(0.0004f), "");
    EXPECT_EQ(pressureText(-35.0f), "-0.35");
    gPressureUnit = 1;
    EXPECT_EQ(pressureUnitLabel(), "kPa");
    EXPECT_EQ(pressureText(152.0f), "152");
    // A half goes up here: 152.5 reads 153, not the even 152.
    EXPECT_EQ(pressureText(152.5f), "153");
    // An unknown unit gives empty texts and the factor 0, so a value multiplied by it vanishes.
    gPressureUnit = 7;
    EXPECT_EQ(pressureUnitLabel(), "");
    EXPECT_EQ(pressureFormat(), "");
    EXPECT_EQ(pressureFactor(), 0.0f);
}

TEST(TableCells, RightAlignWithAtLeastOneBlank) {
    EXPECT_EQ(padCell("12", 5), "   12");
    // Text wider than its cell is not cut and still gets one blank, which keeps neighbouring
    // columns apart.
    EXPECT_EQ(padCell("123456", 3), " 123456");
    EXPECT_EQ(padCell("", 0), " ");
    EXPECT_EQ(padCell("\xC3\xA9t\xC3\xA9", 4), " \xC3\xA9t\xC3\xA9");  // counted in characters
    EXPECT_EQ(formatCell(1.5f, 7, "0.00"), "   1.50");
    EXPECT_EQ(formatNonZero(0.0f, "0.00"), "");
    EXPECT_EQ(formatNonZero(2.0f, "0.00"), "2.00");
}

TEST(SmallHelpers, ValuesAndAngles) {
    EXPECT_EQ(maxOf(-1, 0), 0);
    EXPECT_EQ(minOf(3, 1), 1);
    EXPECT_EQ(maxOf(2.5f, 2), 2.5f);
    // A tie gives the first argument: -0.0 and 0.0 compare equal, the sign shows which came back.
    EXPECT_TRUE(std::signbit(maxOf(-0.0f, 0.0f)));
    EXPECT_TRUE(std::signbit(minOf(-0.0f, 0.0f)));
    EXPECT_EQ(signOf(-3.5f), -1.0f);
    EXPECT_EQ(signOf(0.2f), 1.0f);
    EXPECT_EQ(signOf(0.0f), 0.0f);
    // Zero gives 0 instead of minus infinity; a negative number gives no value at all.
    EXPECT_EQ(log10OrZero(0.0), 0.0);
    EXPECT_DOUBLE_EQ(*log10OrZero(1000.0), 3.0);
    EXPECT_FALSE(log10OrZero(-1.0).has_value());
    // Arguments beyond 1 in size are held to 0.99999 with their sign, so the result is never NaN
    // for them.
    EXPECT_EQ(arcSin(1.5f), arcSin(0.99999f));
    EXPECT_EQ(arcSin(-2.0f), -arcSin(0.99999f));
    EXPECT_NEAR(arcSin(0.5f), 0.5235988f, 1e-6f);
    EXPECT_NEAR(radToDegExact(3.14159265f), 180.0f, 1e-4f);
    EXPECT_NEAR(degToRadExact(180.0f), 3.14159265f, 1e-6f);
    // This pair takes 3.1416 for pi, so the comparison can be exact; the Exact pair above uses a
    // closer value.
    EXPECT_EQ(radToDeg(3.1416f), 180.0f);
    EXPECT_EQ(degToRad(180.0f), 3.1416f);
    EXPECT_EQ(stripTrailingBackslash("C:\\A\\"), "C:\\A");
    EXPECT_EQ(stripTrailingBackslash("C:\\A"), "C:\\A");
    // A forward slash at the end is removed as well, despite the name.
    EXPECT_EQ(stripTrailingBackslash("/a/b/"), "/a/b");
    EXPECT_EQ(stripTrailingBackslash(""), "");
}

TEST(Word16, SplitsAndJoinsLowByteFirst) {
    // The starting 9s make sure that the bytes checked next were really written.
    std::array<uint8_t, 2> b{9, 9};
    EXPECT_TRUE(splitWord16(258, b));
    EXPECT_EQ(b, (std::array<uint8_t, 2>{2, 1}));
    EXPECT_TRUE(splitWord16(65535, b));
    EXPECT_EQ(b, (std::array<uint8_t, 2>{255, 255}));
    // A value outside 0 to 65535 is refused and the buffer keeps its former bytes.
    EXPECT_FALSE(splitWord16(65536, b));
    EXPECT_FALSE(splitWord16(-1, b));
    EXPECT_EQ(b, (std::array<uint8_t, 2>{255, 255}));
    const uint8_t bytes[] = {2, 1};
    EXPECT_EQ(joinWord16(bytes), 258);
    const uint8_t highest[] = {255, 127};
    EXPECT_EQ(joinWord16(highest), 32767);
    // 0 + 128 * 256 is 32768, one above the signed 16-bit maximum, so joining gives no value.
    // makeWord16 goes on to 65535.
    const uint8_t tooHigh[] = {0, 128};
    EXPECT_FALSE(joinWord16(tooHigh).has_value());
    EXPECT_EQ(makeWord16(2, 1), 258);
    EXPECT_EQ(makeWord16(255, 255), 65535);
}

TEST(Dates, TodayTextAndElapsedTime) {
    using namespace std::chrono;
    EXPECT_EQ(dateText(year{2024} / March / 5), "5 MAR 2024");
    EXPECT_EQ(dateText(year{2008} / December / 9), "9 DEC 2008");
    EXPECT_EQ(dateText(year{2026} / January / 31), "31 JAN 2026");
    const std::string today = todayText();
    EXPECT_NE(today[0], '0');
    EXPECT_EQ(today, Global::upperCase(today));
    // 25 h and 61 s after this start is 01:00:31 on 3 May, two dates later, yet the elapsed time
    // holds one whole day. It is expressed as a date counted from gZeroDate, which must be
    // subtracted to get the duration.
    const DateTime start = sys_days{year{2026} / 5 / 1} + hours{23} + minutes{59} + seconds{30};
    const DateTime elapsed = elapsedTime(start, start + hours{25} + seconds{61});
    EXPECT_EQ(elapsed - gZeroDate, seconds{25 * 3600 + 61});
    EXPECT_EQ(floor<days>(elapsed) - floor<days>(gZeroDate), days{1});
}
}  // namespace
