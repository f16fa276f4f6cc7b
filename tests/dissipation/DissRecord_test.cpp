// The record around its file and fit: a new test from its vertical, the start
// time, readings added one by one, axes, display options and report texts.
#include <gtest/gtest.h>

#include "base/Global.h"
#include "base/Strings.h"
#include "dissipation/DissTestData.h"
#include "support/TestSupport.h"

namespace {
using namespace std::chrono;

class DissRecord : public ZelkTest {
protected:
    void SetUp() override {
        ZelkTest::SetUp();
        // The report tests compare with texts fetched by number from Strings, so the language has
        // to be loaded before each test runs.
        useShippedEnglish();
    }

    // Sets the readings without calling calculate(): the axis ends come from the readings alone
    // and need no fit.
    static cls_DissTEST withReadings(const std::vector<float>& t, const std::vector<int16_t>& a) {
        cls_DissTEST test;
        test.setDissData(t, a);
        return test;
    }

    // A test with a good flex point at 10 min (A = 400 kPa) and Mh = 10 MPa.
    static cls_DissTEST goodFlexTest() {
        cls_DissTEST test =
            DissTestData::onCubic(DissTestData::cubicWithFlexAt(1), DissTestData::kFiveToThreeBar);
        test.Mh = 10;
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot stand
        // in a function that returns a test.
        EXPECT_TRUE(test.calculate());
        EXPECT_TRUE(test.isGoodFlex());
        return test;
    }
};
}  // namespace

TEST_F(DissRecord, ANewTestTakesItsHeaderFromTheVertical) {
    DissVerticalData vertical{"Geo Lab",    "City works", "J-12", "North quay", "Blade pushed",
                              "5 MAR 2004", "SDMT 1",     false,  15,           40};
    cls_DissTEST test;
    // Zm and BFinal are not part of the vertical. They get values first so that an initialization
    // that cleared them would be noticed.
    test.Zm = 3;
    test.BFinal = 600;
    // The vertical carries 15 and 40 as corrections, but while isDMTActive is false they are not
    // taken over and the test gets 0 for both.
    test.initializeDissVertData(vertical);
    EXPECT_EQ(test.Firm, "Geo Lab");
    EXPECT_EQ(test.Customer, "City works");
    EXPECT_EQ(test.Job, "J-12");
    EXPECT_EQ(test.Site, "North quay");
    EXPECT_EQ(test.Remark, "Blade pushed");
    EXPECT_EQ(test.Data, "5 MAR 2004");
    EXPECT_EQ(test.TstName, "SDMT 1");
    EXPECT_EQ(test.DeltaA, 0);  // no DMT test
    EXPECT_EQ(test.DeltaB, 0);
    EXPECT_EQ(test.Zm, 3);  // untouched
    EXPECT_EQ(test.BFinal, 600);
    vertical.isDMTActive = true;
    test.initializeDissVertData(vertical);
    EXPECT_EQ(test.DeltaA, 15);
    EXPECT_EQ(test.DeltaB, 40);

    // Unlike the initialization, the reset also clears BFinal, which the vertical never supplied.
    test.resetData();
    EXPECT_EQ(test.Firm, "");
    EXPECT_EQ(test.DeltaA, 0);
    EXPECT_EQ(test.BFinal, 0);
}

TEST_F(DissRecord, StartOfTheTestAsDateAndTimeTexts) {
    cls_DissTEST test;
    EXPECT_FALSE(test.existsTempoInizioProva());
    const auto start = sys_days{year{2004} / 3 / 5} + hours{14} + minutes{7} + seconds{9};
    test.setTempoInizioProva(start);
    // The date is written without leading zeros and the time with them; tempoInizioProva() has to
    // read both back to the same second.
    EXPECT_EQ(test.startDate, "2004/3/5");
    EXPECT_EQ(test.startTime, "14:07:09");
    EXPECT_TRUE(test.existsTempoInizioProva());
    EXPECT_TRUE(test.isTimeAbsolute());
    EXPECT_EQ(test.tempoInizioProva(), start);
    // The four pairs are a day that does not exist, a date in the style of the Data field, an hour
    // beyond 23 and a missing time. Each has to give no start at all, not a shifted or partial
    // one.
    for (const auto& [date, time] : {std::pair{"2004/2/30", "14:07:09"}, std::pair{"5 MAR 2004", "14:07:09"},
                                     std::pair{"2004/3/5", "25:00:00"}, std::pair{"2004/3/5", ""}}) {
        test.startDate = date;
        test.startTime = time;
        EXPECT_EQ(test.tempoInizioProva(), std::nullopt) << date << " " << time;
    }
}

TEST_F(DissRecord, ReadingsAreBuiltOneByOne) {
    cls_DissTEST test;
    test.addAcquireDissReading(0.25f, 412);
    EXPECT_EQ(test.N(), 1);
    EXPECT_EQ(test.vT(0), 0.25f);
    EXPECT_EQ(test.vA(0), 412);
    test.setDefaultTabInclude();
    EXPECT_TRUE(test.blnTabInclude);

    // As the readings grid rebuilds a test: empty, then store and cut.
    test.setN(0);
    EXPECT_EQ(test.N(), 0);
    // The default for the table follows the readings: it was switched on with one reading and goes
    // off again with none.
    test.setDefaultTabInclude();
    EXPECT_FALSE(test.blnTabInclude);
    for (int i = 0; i < 15; ++i) {
        // sizeVectors() makes room before each store and may leave more entries than readings,
        // which is why N() is only checked to be at least 15 until the vectors are cut.
        test.sizeVectors();
        test.storeTAReadings(static_cast<float>(i + 1), static_cast<int16_t>(500 - i), i);
    }
    EXPECT_GE(test.N(), 15);
    // setFinalSize takes the index of the last reading, so 14 keeps 15 of them, while setN takes a
    // count. The extremes are read after this cut, when just the stored readings remain.
    test.setFinalSize(14);
    EXPECT_EQ(test.N(), 15);
    EXPECT_EQ(test.vT(14), 15);
    EXPECT_EQ(test.vA(14), 486);
    EXPECT_EQ(test.MinT(), 1);
    EXPECT_EQ(test.MaxT(), 15);
    EXPECT_EQ(test.MinA(), 486);
    EXPECT_EQ(test.MaxA(), 500);
    test.setN(3);
    // setN does not shorten the list: the times 1, 2, 3 are gone and three zeros stand in their
    // place. To keep the first readings, use setFinalSize.
    EXPECT_EQ(test.vect(), (std::vector<float>{0, 0, 0}));
}

TEST_F(DissRecord, AxisEndsFollowTheReadings) {
    struct TimeCase {
        std::vector<float> t;
        float minAxis, maxAxis;
    };
    // The lower end is the decade at or below the first time, with 0.01 for a time of zero. The
    // upper end is the decade at or above 1.2 times the last one: 1.2 x 80 = 96 gives 100, 1.2 x
    // 1000 = 1200 gives 10000. For 1e6 the product 1.2e6 is itself the end, without rounding to a
    // decade.
    const TimeCase times[] = {
        {{0.05f, 80}, 0.01f, 100},
        {{0, 90}, 0.01f, 1000},  // 1.2 x 90 = 108 > 100
        {{0.1f, 1000}, 0.1f, 10000},
        {{0.5f, 1e6f}, 0.1f, 1.2e6f},
    };
    for (const auto& c : times) {
        // The A values do not matter for the time axis, but there must be one for each time.
        const auto test = withReadings(c.t, std::vector<int16_t>(c.t.size(), 300));
        EXPECT_EQ(test.MinTAxis(), c.minAxis) << c.t[0];
        EXPECT_EQ(test.MaxTAxis(), c.maxAxis) << c.t[1];
    }
    EXPECT_EQ(withReadings({1}, {380}).MaxAAxis(), 400);  // 1.05 x 380 = 399
    // 1.05 x 381 = 400.05 is just past 400, so the top moves on to the next nice value.
    EXPECT_EQ(withReadings({1}, {381}).MaxAAxis(), 600);
    // The top is limited to 10000: 1.05 x 9600 = 10080 and 1.05 x 20000 = 21000 both end there.
    EXPECT_EQ(withReadings({1}, {9600}).MaxAAxis(), 10000);
    EXPECT_EQ(withReadings({1}, {20000}).MaxAAxis(), 10000);
    // Without readings the axes still get usable ends, 100 kPa and 0.01 min, so no zero reaches a
    // logarithm or a division.
    EXPECT_EQ(cls_DissTEST().MaxAAxis(), 100);
    EXPECT_EQ(cls_DissTEST().MinTAxis(), 0.01f);
}

TEST_F(DissRecord, DisplayOptionsFollowTheResults) {
    cls_DissTEST test = goodFlexTest();
    test.OCR = 2;
    test.dissOptions.blnLargeLabels = true;
    // The options are derived from the fit, so calculate() has to run before this call;
    // goodFlexTest() has done it.
    test.setAutoDissOptions();
    const auto& o = test.dissOptions;
    EXPECT_EQ(o.TMin, 0.01f);  // first reading at about 0.03 min
    EXPECT_EQ(o.TMax, 10000);  // last at about 3162 min
    EXPECT_EQ(o.AMin, 0);
    EXPECT_EQ(o.AMax, 600);  // 1.05 x 500 = 525 raised to 600
    EXPECT_TRUE(o.TGrid && o.AGrid);
    EXPECT_EQ(o.codePolyPlot, 1);
    EXPECT_TRUE(o.blnDrawTFlexSegment && o.blnWriteTFlex && o.blnWriteKh && o.blnWriteU0 && o.blnWriteOCR);
    EXPECT_FALSE(o.blnWriteId);
    // Id and BFinal were not given in this test, so their texts stay off, while OCR = 2 switched
    // its own on.
    EXPECT_FALSE(o.blnWriteP0);
    EXPECT_TRUE(o.blnLargeLabels);  // not the options' business

    // Three readings allow no fit. The curve, the flex segment and Kh then stay off even though Mh
    // is given, but Id and P0 depend on their own inputs and are written.
    cls_DissTEST none = withReadings({1, 2, 4}, {500, 450, 420});
    none.Mh = 10;
    none.Id = 0.5f;
    none.BFinal = 600;
    none.calculate();
    none.setAutoDissOptions();
    EXPECT_EQ(none.dissOptions.codePolyPlot, 0);
    EXPECT_FALSE(none.dissOptions.blnWriteTFlex || none.dissOptions.blnDrawTFlexSegment ||
                 none.dissOptions.blnWriteKh);
    EXPECT_TRUE(none.dissOptions.blnWriteU0 && none.dissOptions.TGrid && none.dissOptions.AGrid);
    EXPECT_TRUE(none.dissOptions.blnWriteId && none.dissOptions.blnWriteP0);

    // The reset covers the display options as well: the axis top goes to 0 and the grid is off
    // until the options are derived again.
    none.resetData();
    EXPECT_EQ(none.dissOptions.AMax, 0);
    EXPECT_FALSE(none.dissOptions.TGrid);
}

TEST_F(DissRecord, ReportBlocks) {
    cls_DissTEST test;
    ASSERT_EQ(test.parseFile(testData("dissipation/0750.dis")), DissFileStatus::Loaded);
    EXPECT_EQ(test.reportHeader(),
              "\r\nFIRM = Geo Lab\r\nCUSTOMER = City works\r\nJOB = J-12\r\nSITE = North quay"
              "\r\nREMARK = Blade pushed, then stopped\r\nTEST NAME = SDMT 1"
              "\r\nSTART DATE = 5 Mar 2004\r\nSTART TIME = 14:07:09\r\nZD = 7.50 m\r\nDELTAA = 15 kPa"
              "\r\nDELTAB = 40 kPa\r\nID = 0.35\r\nOCR = 1.8\r\nMh = 12.5 MPa");  // U0 < 0: no line
    EXPECT_EQ(test.reportData(),
              "\r\nT = 0.000 min, A =  540 kPa\r\nT = 0.170 min, A =  536 kPa\r\nT = 0.250 min, A =  412 kPa"
              "\r\nT =1000.000 min, A =  300 kPa\r\nBFINAL = 600 kPa");
    // These four readings give no good flex point.
    EXPECT_TRUE(test.calculate());
    EXPECT_EQ(test.reportResults(), "\r\n" + Strings::getString(5429));
    // If the text were missing, the comparison above would still hold with an empty string on both
    // sides.
    ASSERT_FALSE(Strings::getString(5429).empty());

    // Without a start date the date of the test is written.
    test.startDate = " ";
    test.startTime.clear();
    test.U0 = 12.34f;
    const std::string header = test.reportHeader();
    EXPECT_NE(header.find("\r\nDATE = 5 MAR 2004\r\nZD = 7.50 m"), std::string::npos);
    EXPECT_NE(header.find("\r\nU0 = 12.3 kPa"), std::string::npos);
    EXPECT_EQ(header.find("START"), std::string::npos);

    cls_DissTEST good = goodFlexTest();
    good.BFinal = 600;  // Po = 1.05 x 300 - 0.05 x 600 = 285
    // Po uses the last A of 300 with zero corrections. Ch and Kh are the texts of strCh() and
    // strKh() with their units, so a change of number format there shows up here too.
    EXPECT_EQ(good.reportResults(), "\r\nTFlex = 10 min\r\nCh,OC = 0.012 cm^2 / sec\r\n" +
                                        Strings::getString(5430) +
                                        " Mh = 10 MPa  Kh = 1.2 * 10 ^ - 7 cm / sec\r\nPo,final = 285 kPa");
    // Neither loading the file nor building the reports may put a message before the user.
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(DissRecord, TabularDataIsTheFileWithUnits) {
    cls_DissTEST test;
    ASSERT_EQ(test.parseFile(testData("dissipation/bfinal_comma.dis")), DissFileStatus::Loaded);
    test.Zm = 5;
    test.Mh = 12;
    // The start set here leaves no line in the expected text. Times carry two decimals in this
    // output, against three in reportData().
    test.setTempoInizioProva(sys_days{year{2004} / 3 / 5});
    EXPECT_EQ(
        test.strTabularData(),
        "\r\nTESTNAME = \"Caf\xC3\xA9 test\"\r\nZD = 3 m\r\nZM = 5 kPa\r\nBFINAL = 312.5 kPa\r\nMh = 12 MPa"
        "\r\nT =  0.00 min, A =  540 kPa\r\nT =  0.10 min, A =  536 kPa");
}

TEST_F(DissRecord, DiagnosticTextsOfTheFit) {
    cls_DissTEST test = goodFlexTest();
    test.TstName = "SDMT 1";
    test.filename = "0750.dis";
    const std::string report = test.test();
    // rfind with position 0 can only match at the very start, so this checks a prefix; the depth
    // is 0 because none was set.
    EXPECT_EQ(report.rfind("SDMT 1   00.00 m      (file: 0750.dis)", 0), 0u);
    // The search texts stop before the values of root and slope, about -12 and -2 for this cubic,
    // so the last digits of the fit cannot fail the test.
    for (const char* part :
         {"\r\nFILE DATA\r\n---------\r\nDISSIP2002", "\r\nMATHEMATICHAL DATA\r\n",
          "\r\nA                  (Matrix of Least Square Method)\r\n",
          "OK, Cubic interpolation polynome has only one flex.    (root= ",
          "OK, Flex has a non-positive slope.    (Slope Flex= ", "\r\nTEST INTERPRETATION DATA\r\n",
          "\r\nCh = 0.012  cm2/sec   ( = 0.7  cm2/min )\r\n\r\nKh = 1.2 * 10 ^ - 7  cm/sec"}) {
        EXPECT_NE(report.find(part), std::string::npos) << part;
    }
    // A test without readings must still produce its diagnostic text, with a notice in place of
    // the root and the slope.
    EXPECT_EQ(cls_DissTEST().test().find("No Solution\r\nNo Slope") != std::string::npos, true);
    const std::string coefficients = test.returnCoeff();
    EXPECT_EQ(coefficients.rfind("0750.dis   ", 0), 0u);
    EXPECT_NE(coefficients.find(" (          400)"), std::string::npos);
}
