/*
 * Covers the table of axis scales and the rounding helpers built around it. A parameter code leads
 * to a name, a unit and a list of scale values kept as text; a position counted from 1 leads to a
 * value, and a data value leads back to a position. The functions take their input as arguments,
 * so no fixture is needed and the tests can run in any order.
 */
#include "graph/ParameterScales.h"

#include <gtest/gtest.h>

using namespace DMTGlobal;

TEST(ParameterScales, TableRowsAreFoundByUpperCasedCodeOnly) {
    const ParameterScale z = getParameterScale("z");
    EXPECT_EQ(z.strName, "Z");
    EXPECT_EQ(z.strUnit, "m");
    ASSERT_EQ(z.colValues.size(), 15u);
    EXPECT_EQ(z.colValues.front(), "0.1");
    EXPECT_EQ(z.colValues.back(), "50");
    // A leading blank is not trimmed, so " Z" is unknown. ID, UD and PHI have no scale row either.
    // An unknown code gives an empty result, not an error.
    for (const char* none : {" Z", "ID", "UD", "PHI", ""}) {
        const ParameterScale s = getParameterScale(none);
        EXPECT_TRUE(s.strName.empty() && s.strUnit.empty() && s.colValues.empty()) << none;
    }
    const ParameterScale p = getParameterScale("P0P1");
    ASSERT_EQ(p.colValues.size(), 13u);
    EXPECT_EQ(p.colValues.front(), "10");
    EXPECT_EQ(p.colValues.back(), "5000");
    EXPECT_FALSE(p.strName.empty());
}

TEST(ParameterScales, UnitsOfEveryCode) {
    const std::pair<const char*, const char*> cases[] = {
        {"p0p1", "kPa"}, {"PHI", "deg"}, {"KD", ""},       {"U0", ""},    {"ID", ""},
        {"UD", ""},      {"M", "MPa"},   {"ED", "MPa"},    {"G0", "MPa"}, {"VS", "m/s"},
        {"VP", "m/s"},   {"Z", "m"},     {"SIGMAV", "kPa"}};
    // Units reach further than the scale table: PHI has no scale row but still has the unit "deg".
    for (const auto& [code, unit] : cases) EXPECT_EQ(getParameterUnit(code), unit) << code;
}

TEST(ParameterScales, IndexOfTheFirstScaleNotBelowTheValue) {
    // Both 3.2 and 4.0 land on position 7, because a value equal to a scale counts as covered by
    // it.
    EXPECT_EQ(scaleIndexFor("M", 3.2f), 7);
    EXPECT_EQ(scaleIndexFor("M", 4.0f), 7);
    EXPECT_EQ(scaleIndexFor("M", 0.05f), 1);
    // 501 is above the largest scale, 500, and is given the last position, 16. A code without
    // scales gives 0, which is no valid table position.
    EXPECT_EQ(scaleIndexFor("M", 501.0f), 16);
    EXPECT_EQ(scaleIndexFor("Z", 0.5f), 3);
    EXPECT_EQ(scaleIndexFor("ID", 3.0f), 0);
}

TEST(ParameterScales, ValueAtAPositionClampsBelowAndFailsBeyond) {
    EXPECT_EQ(scaleValueAt("KD", 0), 1.0f);
    // Positions below 1 are raised to the first value, while 12 is past the 11 values of KD and
    // gives nothing.
    EXPECT_EQ(scaleValueAt("KD", -3), 1.0f);
    EXPECT_EQ(scaleValueAt("KD", 11), 30.0f);
    EXPECT_FALSE(scaleValueAt("KD", 12));
    EXPECT_FALSE(scaleValueAt("ID", 1));
    EXPECT_EQ(zScaleValue(15), 50.0f);
    EXPECT_EQ(zScaleValue(2), 0.2f);
    // Unlike scaleValueAt, the Z lookup does not raise position 0 to the first value.
    EXPECT_FALSE(zScaleValue(0));
    EXPECT_FALSE(zScaleValue(16));
}

TEST(ParameterScales, CurveColoursRepeatEveryFifteen) {
    const std::pair<int16_t, int32_t> cases[] = {{0, 0},         {1, 0},         {2, 16711680}, {3, 255},
                                                 {13, 8388608},  {14, 12632256}, {15, 0},       {16, 0},
                                                 {17, 16711680}, {30, 0}};
    // Positions 0, 1 and 15 are all colour 0, and 17 repeats the colour of 2 because 17 - 15 = 2.
    for (const auto& [i, color] : cases) EXPECT_EQ(curveColor(i), color) << i;
}

struct NiceCase {
    float x, expected;
};

TEST(ParameterScales, NiceNumbers) {
    // The value is split into a power of ten and a leading part, and the part goes up to the next
    // of 1, 2, 4, 5 or 10: 250 is 2.5 x 100 and gives 400. Zero and negative input give 1.
    for (const NiceCase c : {NiceCase{0, 1},
                             {-5, 1},
                             {1, 1},
                             {1.5f, 2},
                             {2.5f, 4},
                             {4.5f, 5},
                             {5.5f, 10},
                             {10, 10},
                             {12, 20},
                             {250, 400},
                             {0.35f, 0.4f},
                             {100, 100},
                             {1000, 1000}})
        EXPECT_FLOAT_EQ(niceScaleUp1245(c.x), c.expected) << "1245 " << c.x;
    // With 3 among the steps, 2.5 stops at 3 where the coarser series goes on to 4.
    for (const NiceCase c : {NiceCase{2.5f, 3}, {3.5f, 4}, {5.5f, 10}, {31, 40}})
        EXPECT_FLOAT_EQ(niceScaleUp12345(c.x), c.expected) << "12345 " << c.x;
    // The fine series adds 1.5, 6 and 8, so 120 gives 150 and not 200.
    for (const NiceCase c : {NiceCase{1.2f, 1.5f}, {1.7f, 2}, {5.5f, 6}, {6.5f, 8}, {8.5f, 10}, {120, 150}})
        EXPECT_FLOAT_EQ(niceScaleUpFine(c.x), c.expected) << "fine " << c.x;
    // Rounds down to 1, 3 or 5 times a power of ten, for example 37 to 30. An exact 10 gives 5,
    // and input of zero or less gives 0.
    for (const NiceCase c :
         {NiceCase{0, 0}, {-2, 0}, {3.9f, 3}, {7.5f, 5}, {10, 5}, {37, 30}, {75, 50}, {0.37f, 0.3f}})
        EXPECT_FLOAT_EQ(niceStepDown(c.x), c.expected) << "down " << c.x;
    // At exact powers of ten either the power itself or its half is accepted.
    const float down100 = niceStepDown(100);
    EXPECT_TRUE(down100 == 100 || down100 == 50);
}

TEST(ParameterScales, MultiplesAndTheZeroDivisor) {
    EXPECT_EQ(isMultipleOf(10, 5), true);
    EXPECT_EQ(isMultipleOf(10, 4), false);
    EXPECT_EQ(isMultipleOf(-4, 2), true);
    EXPECT_EQ(isMultipleOf(-3, 2), false);
    // A zero divisor must not be divided by; the result tests as false.
    EXPECT_FALSE(isMultipleOf(3, 0));
}

TEST(ParameterScales, EveryRowOfTheScaleTable) {
    struct Row {
        const char* code;
        const char* name;
        const char* unit;
        std::size_t count;
        const char* first;
        const char* last;
    };
    const Row rows[] = {
        {"Z", "Z", "m", 15, "0.1", "50"},
        {"M", "M", "MPa", 16, "0.1", "500"},
        {"CU", "Cu", "kPa", 13, "1", "500"},
        {"KD", "Kd", "", 11, "1", "30"},
        {"K0", "Ko", "", 10, "0.1", "10"},
        {"ED", "Ed", "MPa", 12, "1", "500"},
        {"OCR", "OCR", "", 9, "0.5", "50"},
        {"U0P2P0P1", "P Uo", "kPa", 15, "1", "5000"},
        {"P2U0", "P2", "kPa", 14, "1", "5000"},
        {"SIGMAH", "SigmaH", "kPa", 10, "5", "1000"},
        {"SIGMAV", "SigmaV", "kPa", 10, "5", "1000"},
        {"VS", "Vs", "m/s", 13, "10", "2000"},
        {"G0", "Go", "MPa", 17, "1", "5000"},
        {"VP", "Vp", "m/s", 12, "10", "4000"},
    };
    for (const Row& r : rows) {
        const ParameterScale s = getParameterScale(r.code);
        EXPECT_EQ(s.strName, r.name) << r.code;
        EXPECT_EQ(s.strUnit, r.unit) << r.code;
        EXPECT_EQ(getParameterUnit(r.code), r.unit) << r.code;
        ASSERT_EQ(s.colValues.size(), r.count) << r.code;
        EXPECT_EQ(s.colValues.front(), r.first) << r.code;
        EXPECT_EQ(s.colValues.back(), r.last) << r.code;
        // Values must rise strictly, since the search for the first scale not below a value
        // depends on that order. Positions count from 1, so i + 1 still reaches the last value and
        // both lookups hold a result.
        for (std::size_t i = 1; i < s.colValues.size(); ++i)
            EXPECT_LT(*scaleValueAt(r.code, static_cast<int16_t>(i)),
                      *scaleValueAt(r.code, static_cast<int16_t>(i + 1)))
                << r.code << " " << i;
    }
}
