// Inclinometer reads of both hardware generations, and the inclination logged
// at the depth of a seismic strike.
#include "acquisition/InclinometerReads.h"

#include "SimulatedUnitFixture.h"
#include "inclination/cls_Inclination.h"

using namespace Inclinometers;
using probesim::Fault;
using probesim::ProbeModel;

// Drives the inclinometer reads of both generations through the simulated unit, and on top of them
// the logging of one inclination per strike depth. A newer probe's attitude is smoothed into
// gSmoothX, gSmoothY and gSmoothZ and then turned into the counts gRawI1 and gRawI2, while an
// older probe sends the counts itself. The smoothed values live on from one read to the next, so
// they are zeroed before each test. A test needs both useUnit() and identify(): the first gives
// the unit that answers, the second the identity by which the reads choose their command.
class InclinometerReadsTest : public SimulatedUnitTest {
protected:
    void SetUp() override {
        SimulatedUnitTest::SetUp();
        gSmoothX = gSmoothY = gSmoothZ = 0;
        gRawI1 = gRawI2 = 0;
    }
    void identify(const ProbeModel& m) {
        DMTGlobal::gUnitFirmware = m.unitFirmware;
        DMTGlobal::gUnitHardwareId = m.unitId;
        DMTGlobal::gProbeHardwareId = m.probeId;
    }
    // Counts over all commands the present unit received. The count starts again when useUnit()
    // puts in a new unit, but adds up over several calls on the same one.
    int reads(const std::string& command) {
        const auto names = sent();
        return static_cast<int>(std::count(names.begin(), names.end(), command));
    }
};

TEST_F(InclinometerReadsTest, TheNewerProbeIsSmoothedFromWhereItStood) {
    ProbeModel m = ProbeModel::newerGeneration();
    m.attitude = {0, 0, 16384};
    useUnit(m);
    identify(m);
    ASSERT_TRUE(readInclinometers(1));
    // Each read moves the smoothed value a fifth of the way to the new one: from 0 towards 16384
    // gives 3276.8 after one read. With no sideways part both counts stay at the level value 127.
    EXPECT_FLOAT_EQ(gSmoothZ, 16384.0f / 5.0f);
    EXPECT_EQ(gRawI1, 127);
    EXPECT_EQ(gRawI2, 127);
    // Leaning 45 degrees about the first axis: settled after some reads.
    sim.unit.attitude = {0, 16000, 16000};
    // After two reads the second component is 5760 and the third about 7857, so the first count is
    // near 187, still short of 199.
    ASSERT_TRUE(readInclinometers(2));
    EXPECT_LT(gRawI1, 199);  // 36 % of the change after two reads
    // Of the old attitude 0.8 to the power 62 is left, practically nothing, so the count reaches
    // sin(45) x 102 + 127 = 199.
    ASSERT_TRUE(readInclinometers(60));
    EXPECT_EQ(gRawI1, 199);
    EXPECT_EQ(gRawI2, 127);
}

TEST_F(InclinometerReadsTest, AZeroVerticalComponentIsNeverDividedBy) {
    ProbeModel m = ProbeModel::newerGeneration();
    m.attitude = {100, 0, 0};
    useUnit(m);
    identify(m);
    ASSERT_TRUE(readInclinometersNew());
    // The 1 is stored in the smoothed value itself and not just used for the division, so the next
    // read smooths on from 1.
    EXPECT_FLOAT_EQ(gSmoothZ, 1.0f);
    EXPECT_EQ(gRawI2, 229);  // sin(atan(20 / 1)) x 102 + 127
}

TEST_F(InclinometerReadsTest, TheOlderProbeSendsItsCounts) {
    ProbeModel m = ProbeModel::olderGeneration();  // probe 315: scale 204
    m.attitude = {0, 8000, 16000};                 // tan 0.5 about the first axis
    useUnit(m);
    identify(m);
    // One read is enough here: the older probe's counts are taken as they come, with no smoothing.
    ASSERT_TRUE(readInclinometers(1));
    EXPECT_EQ(gRawI1, 218);  // sin(atan(0.5)) x 204 + 127
    EXPECT_EQ(gRawI2, 127);
    EXPECT_EQ(sent().back(), "IM");
    newInclItem();
    // Going back from the count, (218 - 127) / 204 is the sine of about 26.5 degrees. Counts are
    // whole numbers, hence the tolerance of 0.2.
    EXPECT_NEAR(gCurrentItem->angle1, 26.57f, 0.2f);
    EXPECT_EQ(gCurrentItem->intSD, 315);
    EXPECT_EQ(gCurrentItem->intOffsetI1, gOffsetI1);
}

TEST_F(InclinometerReadsTest, AFailedReadEndsTheSeriesAtOnce) {
    struct Case {
        Fault fault;
        int32_t after;
        bool newer;
        int expectedReads;
        bool timesOut;
    };
    // The after field lets that many reads succeed before the fault strikes. In the first row one
    // read succeeds and the second fails, so two commands are sent and the third is never tried.
    const std::vector<Case> cases = {
        {Fault::Silence, 1, true, 2, true},       // the second of three reads gets no answer
        {Fault::WrongMarker, 0, true, 1, false},  // a bad packet: no time-out, buffers kept
        {Fault::Silence, 0, false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedReads);
        ProbeModel m = c.newer ? ProbeModel::newerGeneration() : ProbeModel::olderGeneration();
        useUnit(m);
        identify(m);
        sim.unit.addFault({c.fault, c.newer ? "IRS" : "IM", 0, 1, c.after});
        const double before = sim.elapsed();
        const int16_t raw = gRawI1;
        const float smooth = gSmoothZ;
        EXPECT_FALSE(readInclinometers(3));
        EXPECT_EQ(reads(c.newer ? "IRS" : "IM"), c.expectedReads);
        // Silence costs at least 3 s of simulated time, while a bad packet fails without that
        // wait.
        EXPECT_EQ(sim.elapsed() - before >= 3.0, c.timesOut);
        // Only when the very first read fails can the old values be expected. In the row with one
        // good read before the fault, that read has already moved them.
        if (c.after == 0) {
            EXPECT_EQ(gRawI1, raw);
            EXPECT_FLOAT_EQ(gSmoothZ, smooth);
        }
    }
}

class StrikeInclinationTest : public InclinometerReadsTest {
protected:
    void SetUp() override {
        InclinometerReadsTest::SetUp();
        log.setPathFile(tempDir / "Inclination_1.dat");
        useUnit(ProbeModel::newerGeneration());
        identify(sim.unit);
    }
    // The reading taken now, at these angles.
    static void current(float angle1, float angle2, int32_t probe = 10234) {
        // isInclinationJump() is given only the depth and the log and finds the new reading in
        // gCurrentItem, so this has to be called before it.
        gCurrentItem = std::make_shared<cls_InclItem>();
        gCurrentItem->angle1 = angle1;
        gCurrentItem->angle2 = angle2;
        gCurrentItem->intSD = static_cast<int16_t>(probe);
    }
    void lastReading(float z, float angle1, int32_t probe = 10234) {
        auto item = std::make_shared<cls_InclItem>();
        item->setZ(z);
        item->angle1 = angle1;
        item->intSD = static_cast<int16_t>(probe);
        log.addInclItem(item);
    }
    cls_Inclination log;
};

TEST_F(StrikeInclinationTest, AReadingThatTurnsFasterThanTheProbeCanIsAJump) {
    struct Case {
        const char* what;
        float lastZ;  // < 0: empty log
        float lastAngle1;
        int32_t lastProbe;
        float z, angle1, angle2;
        bool jump;
    };
    // The rows fit a limit of 20 degrees per metre of depth between the two readings: 10 degrees
    // over 0.5 m, 4 over 0.2 m. A first reading is measured from level at 0 m, so 5 degrees at 0.2
    // m is too much. Going up counts like going down, and a reading of another probe is no basis
    // for comparison.
    const std::vector<Case> cases = {
        {"first at 5 m", -1, 0, 0, 5.0f, 3, 4, false},
        {"first at 0.2 m", -1, 0, 0, 0.2f, 5, 0, true},
        {"first at 0 m, level", -1, 0, 0, 0, 0, 0, false},
        {"first at 0 m, leaning", -1, 0, 0, 0, 0.1f, 0, true},
        {"0.5 m deeper, 9.9 more", 10, 2, 10234, 10.5f, 11.9f, 0, false},
        {"0.5 m deeper, 10.1 more", 10, 2, 10234, 10.5f, 12.1f, 0, true},
        {"0.2 m deeper, 4.5 more", 10, 2, 10234, 10.2f, 6.5f, 0, true},
        {"shallower, compared with the deepest", 10, 2, 10234, 9.5f, 11.9f, 0, false},
        {"another probe", 10, 2, 500, 10.2f, 60, 0, false},
    };
    for (const Case& c : cases) {
        log = cls_Inclination();
        if (c.lastZ >= 0) lastReading(c.lastZ, c.lastAngle1, c.lastProbe);
        current(c.angle1, c.angle2);
        EXPECT_EQ(isInclinationJump(c.z, log), c.jump) << c.what;
    }
}

TEST_F(StrikeInclinationTest, EachNewDepthIsReadTwentyTimesAndSaved) {
    // The probe stands upright, so no reading can count as a jump. Twenty reads bring the smoothed
    // values to within about 1 % of this attitude.
    sim.unit.attitude = {0, 0, 16000};
    logInclinationAt(2.5f, log);
    ASSERT_EQ(log.NItems(), 1);
    EXPECT_EQ(reads("IRS"), 20);
    EXPECT_FLOAT_EQ(log.getItem(1)->Z(), 2.5f);
    // A second log loaded from the same path proves that the reading reached the disk, not just
    // the memory.
    cls_Inclination stored;
    stored.setPathFile(log.pathFile());
    ASSERT_TRUE(stored.loadFile());
    EXPECT_EQ(stored.NItems(), 1);
    // A second strike at the same depth reads nothing.
    logInclinationAt(2.5f, log);
    EXPECT_EQ(reads("IRS"), 20);
    // A shallower depth goes to its place.
    logInclinationAt(1.5f, log);
    // Items are numbered from 1 in order of depth, so the later strike at 1.5 m becomes item 1 and
    // pushes 2.5 m to second place.
    ASSERT_EQ(log.NItems(), 2);
    EXPECT_FLOAT_EQ(log.getItem(1)->Z(), 1.5f);
}

TEST_F(StrikeInclinationTest, AFailedReadOrAJumpAddsNothing) {
    // Five reads succeed and the sixth gets no answer. The good ones are thrown away too: no item
    // is added and no file is written. The fault strikes once, so the next attempt is answered.
    sim.unit.addFault({Fault::Silence, "IRS", 0, 1, 5});
    logInclinationAt(2.5f, log);
    EXPECT_EQ(log.NItems(), 0);
    EXPECT_FALSE(std::filesystem::exists(log.pathFile()));
    // Tried again at the next strike there; the probe leans 45 degrees at
    // 0.2 m: no probe turns that much, the reading is dropped.
    sim.unit.attitude = {0, 16000, 16000};
    // The smoothed values start at the leaning attitude, so the reading is a full 45 degrees from
    // the first read on, far over the 4 degrees possible at 0.2 m.
    gSmoothX = 0, gSmoothY = 16000, gSmoothZ = 16000;
    logInclinationAt(0.2f, log);
    EXPECT_EQ(log.NItems(), 0);
    EXPECT_FALSE(std::filesystem::exists(log.pathFile()));
}
