/*
 * Checks number conversion in both directions with two value tables, each run through a
 * parameterised suite, and three plain tests. The first table formats floats by pattern; the
 * second reads text, with zero standing for whatever is no number. The plain tests tie the two
 * directions together and cover the readers that return an empty optional instead of that zero.
 */
#include "base/NumberText.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {
// An empty pattern asks for the shortest text; in the others a 0 forces a digit and a # shows one
// only when it is needed.
struct FormatCase {
    float value;
    const char* pattern;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FormatCase.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.value << " \"" << c.pattern << '"'; }

class FormatNumber : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumber, WritesPatternWithPointSeparator) {
    const auto& c = GetParam();
    EXPECT_EQ(Global::formatNumber(c.value, c.pattern), c.expected)
        << c.value << " with \"" << c.pattern << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatNumber,
    ::testing::Values(
        // Shortest single-precision text.
        FormatCase{12.5f, "", "12.5"}, FormatCase{0.1f, "", "0.1"}, FormatCase{3.0f, "", "3"},
        FormatCase{0.00001f, "", "1E-05"}, FormatCase{0.0001f, "", "0.0001"},
        FormatCase{12345678.0f, "", "1.234568E+07"}, FormatCase{1234567.0f, "", "1234567"},
        FormatCase{-0.75f, "", "-0.75"}, FormatCase{0.0f, "", "0"}, FormatCase{1.0f / 3.0f, "", "0.3333333"},
        // Rounding on the decimal text, halves away from zero.
        FormatCase{1.5f, "0.00", "1.50"}, FormatCase{2.0f, "0.0#", "2.0"}, FormatCase{2.256f, "0.0#", "2.26"},
        FormatCase{2.0f, "0.##", "2"}, FormatCase{0.125f, "0.00", "0.13"}, FormatCase{-3.25f, "0.0", "-3.3"},
        FormatCase{0.5f, "#.#", ".5"}, FormatCase{0.0f, "#.#", ""}, FormatCase{3.0f, "0.#", "3"},
        FormatCase{0.0f, "0.00", "0.00"}, FormatCase{2.5f, "0", "3"}, FormatCase{-2.5f, "0", "-3"},
        FormatCase{0.35f, "0.0", "0.4"}, FormatCase{1.005f, "0.00", "1.01"},
        FormatCase{9.995f, "0.00", "10.00"}, FormatCase{99.96f, "0.0", "100.0"},
        FormatCase{0.0456f, "0.000#", "0.0456"}, FormatCase{1.23456f, "0.0000####", "1.23456"},
        FormatCase{1.2f, "0.0000####", "1.2000"}, FormatCase{0.123456f, "0.00000", "0.12346"},
        FormatCase{12.5f, "##0.0", "12.5"}, FormatCase{0.5f, "##0.0", "0.5"},
        FormatCase{0.25f, ".#####", ".25"}, FormatCase{12.5f, ".#####", "12.5"},
        FormatCase{1.5f, "#.0", "1.5"}, FormatCase{0.5f, "#.0", ".5"},
        FormatCase{123.456f, "0.0##", "123.456"}, FormatCase{0.6040f, "0.00#", "0.604"},
        FormatCase{0.5f, "0.00#", "0.50"}, FormatCase{2.0f, "0.00##", "2.00"},
        FormatCase{1.23449f, "0.###", "1.234"}, FormatCase{0.00005f, "0.####", "0.0001"},
        FormatCase{0.000004f, "0.#####", "0"}, FormatCase{-0.001f, "0.00", "0.00"},
        FormatCase{12345678.0f, "0", "12345680"}, FormatCase{0.00001f, "0.00000", "0.00001"},
        FormatCase{152.0f * 0.01f, "0.00", "1.52"},
        // Boundaries of the remaining patterns: the half, the carry, negative values, E notation.
        FormatCase{0.0005f, "0.000", "0.001"}, FormatCase{-0.0004f, "0.000", "0.000"},
        FormatCase{2.0f, "0.000", "2.000"}, FormatCase{-0.00005f, "0.0000", "-0.0001"},
        FormatCase{0.99995f, "0.0000", "1.0000"}, FormatCase{1.0f, "0.0##", "1.0"},
        FormatCase{1.23456f, "0.00##", "1.2346"}, FormatCase{0.0004f, "0.000#", "0.0004"},
        FormatCase{1234.56f, "##0.0", "1234.6"}, FormatCase{0.00001f, "0.0", "0.0"},
        FormatCase{0.04f, "0.#", "0"}, FormatCase{0.05f, "0.#", "0.1"}, FormatCase{-0.5f, "#.#", "-.5"},
        FormatCase{-1.5f, "0", "-2"}, FormatCase{0.000015f, "0.0000####", "0.000015"},
        FormatCase{12345678.0f, "0.0", "12345680.0"}, FormatCase{1.5e-10f, "0.00000", "0.00000"},
        FormatCase{123456.7f, "0.0#", "123456.7"}, FormatCase{9.5f, "#.0", "9.5"},
        FormatCase{99.95f, "0.0", "100.0"}, FormatCase{0.123456f, ".#####", ".12346"}));

struct ParseCase {
    const char* text;
    float expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParseNumber : public ::testing::TestWithParam<ParseCase> {};

// The comparison has no tolerance, so parsing must land on the very float that the literal in the
// table stands for.
TEST_P(ParseNumber, ReadsSystemFormOrGivesZero) {
    EXPECT_EQ(Global::parseNumber(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

// Blanks and tabs around the number are skipped, and D counts as an exponent letter, so 1D2 is
// 100. 1E39 lies beyond the largest float, about 3.4E38, and gives 0 rather than infinity. A
// comma, a second point or trailing letters turn the whole text into 0 instead of keeping the part
// before them.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseNumber,
    ::testing::Values(ParseCase{"1.5", 1.5f}, ParseCase{"", 0.0f}, ParseCase{"abc", 0.0f},
                      ParseCase{"1.2.3", 0.0f}, ParseCase{"  2.5  ", 2.5f}, ParseCase{"-0.75", -0.75f},
                      ParseCase{"1E-05", 0.00001f}, ParseCase{"1.234568E+07", 12345680.0f},
                      ParseCase{"+3", 3.0f}, ParseCase{".5", 0.5f}, ParseCase{"1,5", 0.0f},
                      ParseCase{"-", 0.0f}, ParseCase{".", 0.0f}, ParseCase{"1e400", 0.0f},
                      ParseCase{"12abc", 0.0f}, ParseCase{"0.1", 0.1f}, ParseCase{"1E", 0.0f},
                      ParseCase{"1.", 1.0f}, ParseCase{"-.5", -0.5f}, ParseCase{"\t7\t", 7.0f},
                      ParseCase{"1D2", 100.0f}, ParseCase{"3.4E+38", 3.4e38f}, ParseCase{"1E39", 0.0f},
                      ParseCase{"--1", 0.0f}, ParseCase{"1 2", 0.0f}, ParseCase{"0x10", 0.0f}));

TEST(NumberText, EveryShortestTextReadsBackToTheSameValue) {
    // 16777217 has no float of its own and is stored as 16777216; seven digits make it
    // 1.677722E+07, which reads back 4 higher, inside the allowance of about 17.
    for (float v : {0.1f, 1.0f / 3.0f, 123456.7f, 3.4e38f, 1.17549435e-38f, -2.5e-7f, 16777217.0f, 9.81f}) {
        EXPECT_EQ(Global::parseNumber(Global::formatNumber(v)), Global::parseNumber(Global::shortestText(v)));
        EXPECT_NEAR(Global::parseNumber(Global::formatNumber(v)), v, std::abs(v) * 1e-6f);
    }
}
TEST(NumberText, DataFileReadingTellsAZeroFromAFieldThatIsNoNumber) {
    for (const char* text :
         {"1.5", "  2.5  ", "-0.75", "1E-05", "+3", ".5", "1.", "1D2", "3.4E+38", "0", "-0"}) {
        // ASSERT leaves the test on failure, which the next line needs because it dereferences the
        // optional.
        ASSERT_TRUE(Global::readNumber(text).has_value()) << '"' << text << '"';
        EXPECT_EQ(*Global::readNumber(text), Global::parseNumber(text)) << '"' << text << '"';
    }
    // UTF-16 text has a zero byte beside every digit.
    for (const std::string& text : {std::string(), std::string("NaN"), std::string("nan"), std::string("inf"),
                                    std::string("-Infinity"), std::string("1E39"), std::string("1e400"),
                                    std::string("1,5"), std::string("1.2.3"), std::string("12abc"),
                                    std::string("1\0"
                                                "5\0",
                                                4),
                                    std::string("\xFF\xFE"
                                                "1")}) {
        // The UTF-16 sample is built with its length, 4, because a plain C string would end at the
        // first zero byte and pass as the number 1.
        EXPECT_EQ(Global::readNumber(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(NumberText, WholeNumbersOfDataFilesAreReadStrictly) {
    EXPECT_EQ(Global::parseWholeNumber(" 412 "), int16_t{412});
    EXPECT_EQ(Global::parseWholeNumber("12.5"), int16_t{12});  // half to even
    EXPECT_EQ(Global::parseWholeNumber("13.5"), int16_t{14});
    EXPECT_EQ(Global::parseWholeNumber("-32768"), int16_t{-32768});
    // 40000 and -32769 lie outside int16_t and are refused instead of wrapping round; the exponent
    // in 1e3 is refused too, although readNumber takes 1E-05.
    for (const char* bad : {"abc", "", "  ", "40000", "-32769", "1,5", "1e3"}) {
        EXPECT_EQ(Global::parseWholeNumber(bad), std::nullopt) << '"' << bad << '"';
    }
}
}  // namespace
