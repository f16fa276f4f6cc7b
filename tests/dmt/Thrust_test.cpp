// The thrust record beside the test file, the thrust mode, and the friction
// angle worked out from the thrust.
#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>

#include "DmtFixture.h"

namespace {
const char* const kDefaultHeader =
    "DRILLED ROD TYPE = OTHER\r\nDRILLED ROD DIAMETER [CM] = 3.7\r\nDRILLED ROD WEIGHT [KGF/METER] = 6.5\r\n"
    "DIAMETER OF FRICTION REDUCER [CM] = 4.8\r\nSOIL-DMT/INTERNAL FRICTION ANGLE = 0.50\r\n"
    "BLADE THICKNESS [MM] = 13.7\r\nBLADE WIDTH [MM] = 94\r\nTHRUST UNITS = kg\r\n\r\n";
}  // namespace

TEST_F(DmtFixture, ThrustSwitchSetsTheModeAndGeometry) {
    cls_DmtTEST t;
    t.setDatPath(tempDir / "DMT_1.dat");
    t.addThrust();
    EXPECT_TRUE(t.blnIsThrust);
    EXPECT_EQ(DMTGlobal::gPhiFromThrust, 1);
    EXPECT_EQ(DMTGlobal::gIdLimitPhi, 1.2f);
    EXPECT_TRUE(DMTGlobal::gKoFromThrust);
    EXPECT_EQ(DMTGlobal::gIdLimitKoThrust, 1.2f);
    EXPECT_EQ(DMTGlobal::gOcrFromThrust, 1);
    // Readings without thrust: the header and the empty line only.
    fill(t, {{0.2f, 100, 200, 0}, {1.2f, 150, 300, 0}});
    ASSERT_EQ(t.saveFile(), 0);
    EXPECT_EQ(readFile(t.getThrustPath()), kDefaultHeader);
    t.vTH({0, 350});
    ASSERT_TRUE(t.saveThrust());
    EXPECT_EQ(readFile(t.getThrustPath()), std::string(kDefaultHeader) + "Z = 1.20, TH = 350\r\n");

    DMTGlobal::gThrustGeometry[5] = 95.0f;
    ASSERT_TRUE(t.removeThrust());
    EXPECT_FALSE(t.blnIsThrust);
    EXPECT_FALSE(std::filesystem::exists(t.getThrustPath()));
    EXPECT_EQ(DMTGlobal::gPhiFromThrust, 0);
    EXPECT_EQ(DMTGlobal::gIdLimitPhi, 1.8f);
    EXPECT_FALSE(DMTGlobal::gKoFromThrust);
    EXPECT_EQ(DMTGlobal::gIdLimitKoThrust, 0.0f);
    EXPECT_EQ(DMTGlobal::gOcrFromThrust, 0);
    EXPECT_EQ(DMTGlobal::gThrustGeometry[5], 95.0f);  // the geometry stays
    EXPECT_TRUE(t.removeThrust());                    // no file: only the mode changes
}

TEST_F(DmtFixture, ThrustRowsAreMatchedToReadingsByDepth) {
    struct Case {
        const char* what;
        std::string rows;
        std::vector<float> thrust;
    };
    const Case cases[] = {
        {"three rows",
         "Z = 0.20, TH = 100\r\nZ = 0.40, TH = 200\r\nZ = 0.60, TH = 300\r\n",
         {100, 200, 300, 0, 0}},
        {"within 5 mm",
         "Z = 0.203, TH = 100\r\nZ = 0.806, TH = 400\r\nZ = 1.00, TH = 500\r\n",
         {100, 0, 0, 0, 0}},
        {"zero thrust ends",
         "Z = 0.20, TH = 100\r\nZ = 0.40, TH = 0\r\nZ = 0.60, TH = 300\r\n",
         {100, 0, 0, 0, 0}},
        {"decreasing depths",
         "Z = 0.60, TH = 300\r\n\r\nZ = 0.40, TH = 200\r\nZ = 0.20, TH = 100\r\n",
         {100, 200, 300, 0, 0}},
        {"between two readings",
         "Z = 1.00, TH = 500\r\nZ = 0.50, TH = 250\r\nZ = 0.20, TH = 100\r\n",
         {0, 0, 0, 0, 500}},
    };
    for (const Case& c : cases) {
        writeFile("Thrust.dat", kDefaultHeader + c.rows);
        cls_DmtTEST t;
        t.setDatPath(tempDir / "DMT_1.dat");
        fill(t, {{0.2f, 100, 200, 0},
                 {0.4f, 100, 200, 0},
                 {0.6f, 100, 200, 0},
                 {0.8f, 100, 200, 0},
                 {1.0f, 100, 200, 0}});
        t.loadThrust();
        EXPECT_THAT(t.vTH(), ::testing::ElementsAreArray(c.thrust)) << c.what;
        EXPECT_TRUE(t.blnIsThrust);
    }
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(DmtFixture, ThrustFileHeaderAndFaults) {
    writeFile(
        "Thrust.dat",
        "blade width [mm] = 95\r\nSOMETHING ELSE = 7\r\nDRILLED ROD TYPE = AW\r\nBLADE THICKNESS [MM] = x\r\n"
        "end of header\r\nZ = 0.20, TH = 100\r\nZ 0.40 TH 200\r\nZ = 0.60, TH = 300\r\n");
    cls_DmtTEST t;
    t.setDatPath(tempDir / "DMT_1.dat");
    fill(t, {{0.2f, 100, 200, 0}, {0.4f, 100, 200, 0}, {0.6f, 100, 200, 0}});
    t.loadThrust();
    EXPECT_EQ(DMTGlobal::gThrustGeometry[5], 95.0f);
    EXPECT_EQ(DMTGlobal::gThrustGeometry[4], 0.0f);
    EXPECT_EQ(DMTGlobal::gRodType, "AW");
    // The malformed row ends the reading with the error report; what was read stays.
    EXPECT_THAT(t.vTH(), ::testing::ElementsAre(100, 0, 0));
    EXPECT_EQ(prompter.shown.size(), 1u);
}

TEST_F(DmtFixture, LoadingATestReadsItsThrustFile) {
    writeFile("DMT_1.dat", readFile(testData("dmt/layout_AB.dat")));
    writeFile("Thrust.dat", kDefaultHeader + std::string("Z = 1.20, TH = 350\r\n"));
    cls_DmtTEST t;
    t.setDatPath(tempDir / "DMT_1.dat");
    ASSERT_EQ(t.loadFile(), 0);
    EXPECT_TRUE(t.blnIsThrust);
    EXPECT_EQ(DMTGlobal::gPhiFromThrust, 1);
    EXPECT_THAT(t.vTH(), ::testing::ElementsAre(0, 350, 0));
    // Saved again, both files come back unchanged.
    ASSERT_EQ(t.saveFile(), 0);
    EXPECT_EQ(readFile(tempDir / "DMT_1.dat"), readFile(testData("dmt/layout_AB.dat")));
    EXPECT_EQ(readFile(tempDir / "Thrust.dat"), kDefaultHeader + std::string("Z = 1.20, TH = 350\r\n"));
}

TEST_F(DmtFixture, ThrustMethodsApplyOnlyToTestsWithThrustReadings) {
    const std::vector<Row> rows{{5.0f, 300, 900, 0}, {5.2f, 300, 550, 0}, {5.4f, 300, 900, 0}};
    cls_DmtTEST plain;
    fill(plain, rows);
    // The Phi Id limit of a thrust record stays process-wide ...
    DMTGlobal::gIdLimitPhi = 1.2f;
    ASSERT_EQ(plain.evalDMT(gamma, u), 0);
    const std::vector<float> phi = plain.vecPhi(), ko = plain.vecKo(), ocr = plain.vecOCR();

    cls_DmtTEST withThrust;
    fill(withThrust, rows);
    withThrust.addThrust();  // thrust mode on for the whole process
    // ... but a test without thrust readings keeps the correlations.
    ASSERT_EQ(plain.evalDMT(gamma, u), 0);
    EXPECT_EQ(plain.vecPhi(), phi);
    EXPECT_EQ(plain.vecKo(), ko);
    EXPECT_EQ(plain.vecOCR(), ocr);

    withThrust.vTH({1500, 1200, 3000});
    ASSERT_EQ(withThrust.evalDMT(gamma, u), 0);
    const std::vector<float> sig = withThrust.vecSigmaEff(), kd = withThrust.vecKd(), id = withThrust.vecId(),
                             u0 = withThrust.vecUo(), p0 = withThrust.vecPo();
    for (int16_t i : {0, 2}) {
        const size_t k = static_cast<size_t>(i);
        const float phiT =
            cls_DmtTEST::phiFromThrust(withThrust.getZi(i), withThrust.getTHi(i), sig[k] / 100.0f, kd[k],
                                       id[k], u0[k] / 100.0f, p0[k] / 100.0f);
        EXPECT_GT(phiT, 25.0f);
        EXPECT_LT(phiT, 50.0f);
        EXPECT_EQ(withThrust.vecPhi()[k], cls_DmtTEST::adjustPhi(sig[k] / 100.0f, phiT));
        EXPECT_EQ(withThrust.vecKo()[k], cls_DmtTEST::koFromKdPhi(id[k], kd[k], phiT));
        EXPECT_NE(withThrust.vecPhi()[k], phi[k]);
    }
    // The clay reading (Id below 1.2) gets OCR = (0.5 Kd)^1.56.
    EXPECT_NEAR(withThrust.vecOCR()[1], std::pow(0.5 * kd[1], 1.56), 1e-5);
    EXPECT_GT(withThrust.vecCu()[1], 0.0f);
}

TEST_F(DmtFixture, FrictionAngleRoutines) {
    // The routines read the blade and rod geometry that adding a thrust record sets.
    cls_DmtTEST thrustTest;
    thrustTest.addThrust();
    // Ko from Kd and the friction angle, against the closed form.
    const double x = 1 - std::sin(34 * 3.14159265358979 / 180);
    EXPECT_NEAR(cls_DmtTEST::koFromKdPhi(2, 4, 35),
                (40 + 92 - (344 - 152) * x - 717 * x * x) / (192 - 717 * x), 1e-4);
    EXPECT_EQ(cls_DmtTEST::koFromKdPhi(1.1f, 4, 35), 0.0f);
    EXPECT_EQ(cls_DmtTEST::koFromKdPhi(2, 4, 0), 0.0f);
    EXPECT_EQ(cls_DmtTEST::adjustPhi(0.65f, 0), 0.0f);
    // A greater thrust means a greater friction angle.
    float previous = 0;
    for (float th : {500.0f, 1000.0f, 2000.0f, 4000.0f}) {
        const float phiT = cls_DmtTEST::phiFromThrust(5.0f, th, 0.6538f, 4.1f, 2.13f, 0.1962f, 2.8775f);
        EXPECT_GT(phiT, previous);
        previous = phiT;
    }
    EXPECT_EQ(cls_DmtTEST::phiFromThrust(0.0f, 1000, 0.6538f, 4.1f, 2.13f, 0.1962f, 2.8775f), 0.0f);
    // The wedge angle: closed form at the ratio 0.5, a root of the residual otherwise.
    const float phi = 0.6f;
    const float closed = cls_DmtTEST::solveWedgeAngle(0.3f, 0.5f, phi);
    EXPECT_NEAR(closed, std::atan((std::sin(0.6) + std::sqrt(1 + 2 * std::cos(0.6))) / (std::cos(0.6) + 2)),
                1e-6);
    const float root = cls_DmtTEST::solveWedgeAngle(0.36f, 0.6f, phi);
    EXPECT_LT(std::fabs(cls_DmtTEST::wedgeAngleTerm(root, phi, 0.36f)), 0.005f);
    EXPECT_FLOAT_EQ(cls_DmtTEST::solveWedgeAngle(0.0f, 0.6f, phi), phi / 2 + 0.7854f);
    EXPECT_EQ(cls_DmtTEST::solveWedgeAngle(phi, 1.0f, phi), 0.0f);
}

TEST_F(DmtFixture, AThrustFileThatWasNotReadWholeIsNeverWrittenBack) {
    useShippedEnglish();
    struct Case {
        const char* what;
        std::string rows;
        bool whole;
    };
    const Case cases[] = {
        {"every row", "Z = 0.20, TH = 100\r\nZ = 0.40, TH = 200\r\n", true},
        // A thrust of 0 is where the file ends by its own format.
        {"zero thrust ends", "Z = 0.20, TH = 100\r\nZ = 0.40, TH = 0\r\nZ = 0.60, TH = 300\r\n", true},
        {"unreadable row", "Z = 0.20, TH = 100\r\nZ 0.40 TH 200\r\nZ = 0.60, TH = 300\r\n", false},
        {"depth of no reading", "Z = 0.20, TH = 100\r\nZ = 0.50, TH = 250\r\nZ = 0.60, TH = 300\r\n", false},
    };
    for (const Case& c : cases) {
        prompter.shown.clear();
        writeFile("DMT_1.dat", readFile(testData("dmt/layout_AB.dat")));
        const auto thrust = writeFile("Thrust.dat", kDefaultHeader + c.rows);
        cls_DmtTEST t;
        t.setDatPath(tempDir / "DMT_1.dat");
        fill(t, {{0.2f, 100, 200, 0}, {0.4f, 100, 200, 0}, {0.6f, 100, 200, 0}});
        t.loadThrust();
        const size_t reports = prompter.shown.size();
        t.vTH({110, 0, 0});  // an edit in the data editor
        ASSERT_EQ(t.saveFile(), 0) << c.what;
        if (c.whole) {
            EXPECT_EQ(readFile(thrust), kDefaultHeader + std::string("Z = 0.20, TH = 110\r\n")) << c.what;
            EXPECT_EQ(prompter.shown.size(), reports) << c.what;
        } else {
            EXPECT_EQ(readFile(thrust), kDefaultHeader + c.rows) << c.what;
            ASSERT_EQ(prompter.shown.size(), reports + 1) << c.what;
            EXPECT_EQ(prompter.shown.back().text, Strings::getStringReplaced(6702, thrust.string()))
                << c.what;
            // Switching the thrust record off is still possible: the file goes.
            EXPECT_TRUE(t.removeThrust());
            EXPECT_FALSE(std::filesystem::exists(thrust));
        }
    }
}

// A thrust below half a unit was written as "TH = 0", which ends the file for
// the reader: every row after it was lost at the next load.
TEST_F(DmtFixture, AThrustThatRoundsToZeroIsNotWrittenAndTheRowsAfterItSurvive) {
    cls_DmtTEST t;
    t.setDatPath(tempDir / "DMT_1.dat");
    fill(t, {{0.2f, 100, 200, 0}, {0.4f, 100, 200, 0}, {0.6f, 100, 200, 0}});
    t.addThrust();
    t.vTH({100, 0.4f, 300});
    ASSERT_TRUE(t.saveThrust());
    EXPECT_EQ(readFile(t.getThrustPath()),
              kDefaultHeader + std::string("Z = 0.20, TH = 100\r\nZ = 0.60, TH = 300\r\n"));
    cls_DmtTEST back;
    back.setDatPath(tempDir / "DMT_1.dat");
    fill(back, {{0.2f, 100, 200, 0}, {0.4f, 100, 200, 0}, {0.6f, 100, 200, 0}});
    back.loadThrust();
    EXPECT_TRUE(back.thrustReadWhole());
    EXPECT_THAT(back.vTH(), ::testing::ElementsAre(100, 0, 300));
}
