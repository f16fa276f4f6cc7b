// Receiver levels, trimmer adjustment, flash store and probe reset against the simulated probe.
#include "acquisition/ReceiverTrimmers.h"

#include "SimulatedUnitFixture.h"

using namespace zelkCOMM;
using probesim::Fault;
using probesim::ProbeModel;

// Runs the receiver and trimmer procedures against a simulated newer-generation unit, which SetUp
// installs and whose port it opens. A test loads the model with trimmer values, queued readings or
// faults, calls a procedure, then checks its result, the bytes the unit received and what the
// operator saw or heard. Link, model and prompter are shared through the fixture and keep their
// state between calls, so later steps in a test depend on earlier ones. Times are those of the
// virtual clock.
class ReceiverTrimmersTest : public SimulatedUnitTest {
protected:
    void SetUp() override {
        SimulatedUnitTest::SetUp();
        useUnit(ProbeModel::newerGeneration());
    }
    // Waits until the line has carried every byte, then counts over all commands since the model
    // was installed. The number is cumulative, so a test with several calls compares it with a
    // value taken before.
    int count(const std::string& name) {
        const std::vector<std::string> names = sent();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

TEST_F(ReceiverTrimmersTest, ReceiverLevelsGiveTheChannelOffsets) {
    sim.unit.receiverLevels = {512, 600};
    float out1 = -1, out2 = -1;
    EXPECT_TRUE(readReceiverLevels(7, 7, 200, out1, out2));
    EXPECT_EQ(out1, 0.0f);
    // Both results fit (level - 512) / 4: 512 gives 0, and 600 gives 88 / 4 = 22.
    EXPECT_EQ(out2, 22.0f);
    EXPECT_EQ(sim.unit.commands.back().bytes, (std::vector<uint8_t>{'T', 'T', 7, 7, 200}));

    fault(Fault::WrongMarker, "TT", 0, 1);
    // The 99s are sentinels: a failed read must leave the caller's variables as they were, not
    // zero them.
    out1 = out2 = 99;
    EXPECT_FALSE(readReceiverLevels(7, 7, 200, out1, out2));
    EXPECT_EQ(out1, 99.0f);
    EXPECT_EQ(out2, 99.0f);
}

TEST_F(ReceiverTrimmersTest, AChannelThatNeverAnswersIsTriedTwentyTimes) {
    fault(Fault::Refuse, "TG");
    EXPECT_EQ(measureTrimmerChannel(1, 7, 7), 0);
    EXPECT_EQ(count("TG"), 20);
}

TEST_F(ReceiverTrimmersTest, CalibrationWritesSettledValuesInRange) {
    sim.unit.trimmers = {11000, 11000, 10800, 10900};
    // The steady readings equal the third and fourth trimmers, so the first measurement of a
    // channel already repeats the value it starts from.
    sim.unit.steadyTrimmers = {10800, 10900};
    EXPECT_EQ(calibrateTrimmers(), 0);
    EXPECT_EQ(count("TG"), 2);  // both channels settle at their first measurement
    EXPECT_EQ(count("WT"), 1);
    // Each trimmer goes out as two bytes, low byte first: 11000 is 0x2AF8 and is sent as F8 2A,
    // 10800 is 0x2A30 and is sent as 30 2A.
    EXPECT_EQ(sim.unit.commands.back().bytes,
              (std::vector<uint8_t>{'W', 'T', 0xF8, 0x2A, 0xF8, 0x2A, 0x30, 0x2A, 0x94, 0x2A}));
}

TEST_F(ReceiverTrimmersTest, CalibrationGivesTheCodeOfTheFirstFailure) {
    struct Case {
        std::array<int32_t, 4> trimmers;
        int16_t code;
    };
    // In these rows the code is 10 plus the index of the entry out of range: 10500 at index 0
    // gives 10, 11500 at index 3 gives 13.
    const std::vector<Case> cases = {
        {{10500, 11000, 10800, 10900}, 10},
        {{11000, 10500, 10800, 10900}, 11},
        {{11000, 11000, 10800, 11500}, 13},
    };
    for (const Case& c : cases) {
        sim.unit.trimmers = c.trimmers;
        // The readings follow the row's own values, so the channels settle and the range check
        // alone decides the result.
        sim.unit.steadyTrimmers = {c.trimmers[2], c.trimmers[3]};
        const int before = count("WT");
        EXPECT_EQ(calibrateTrimmers(), c.code);
        EXPECT_EQ(count("WT"), before);  // nothing written
    }
    sim.unit.trimmers = {11000, 11000, 10800, 10900};
    sim.unit.steadyTrimmers = {10800, 10900};
    // Ten refusals end the call with code 1 and are used up by it, as the next call gets far
    // enough to fail with code 5.
    sim.unit.trimmerRefusals = 10;
    EXPECT_EQ(calibrateTrimmers(), 1);

    // Channel 1 never gives the same value twice.
    for (int32_t k = 0; k < 10; ++k) sim.unit.measuredTrimmers[0].push_back(10700 + k);
    EXPECT_EQ(calibrateTrimmers(), 5);
    // Two equal readings let channel 1 settle, so this call goes on to channel 2 and fails there
    // with 7.
    sim.unit.measuredTrimmers[0] = {10801, 10801};
    for (int32_t k = 0; k < 10; ++k) sim.unit.measuredTrimmers[1].push_back(10700 + k);
    EXPECT_EQ(calibrateTrimmers(), 7);

    fault(Fault::Refuse, "WT");
    // Code 20 can only come from the write, so both channels have settled and passed the range
    // check by now.
    EXPECT_EQ(calibrateTrimmers(), 20);
}

// A reply byte that does not come is a failed link, never a 0: the procedure
// stops at once, says so and writes nothing.
TEST_F(ReceiverTrimmersTest, ALinkThatDiesInAReplyStopsTheCalibrationAtOnce) {
    struct Case {
        const char* what;
        Fault fault;
        const char* command;
        // For DropMidTransfer this is the number of reply bytes that still arrive before the link
        // goes dead.
        int32_t value;
    };
    const Case cases[] = {
        {"dead after the first byte of every reply", Fault::DropMidTransfer, "", 1},
        {"dead inside the trimmer reply", Fault::DropMidTransfer, "TA", 5},
        {"dead inside a channel value", Fault::DropMidTransfer, "TG", 2},
        {"a channel that never answers", Fault::Silence, "TG", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These faults have no limit on their use, so one left from the row before would also act
        // in this one.
        sim.unit.clearFaults();
        sim.unit.trimmers = {11000, 11000, 10800, 10900};
        sim.unit.steadyTrimmers = {10800, 10900};
        fault(c.fault, c.command, c.value);
        operatorPrompter.shown.clear();
        const int before = count("WT");
        double start = sim.elapsed();
        EXPECT_EQ(calibrateTrimmers(), kTrimmersLinkFailed);
        // Carrying on after the lost byte would add one time-out after another and break this
        // bound.
        EXPECT_LT(sim.elapsed() - start, 2.0);
        EXPECT_EQ(count("WT"), before);
        ASSERT_EQ(operatorPrompter.shown.size(), 1u);
        EXPECT_EQ(operatorPrompter.shown[0].text, Strings::getString(6705));

        operatorPrompter.shown.clear();
        start = sim.elapsed();
        // The box list was emptied just before, so the single box counted below belongs to this
        // call.
        calibrateTrimmers2(5, 6);
        EXPECT_LT(sim.elapsed() - start, 2.0);
        EXPECT_EQ(count("WT"), before);
        EXPECT_EQ(operatorPrompter.shown.size(), 1u);
    }
    sim.unit.clearFaults();
    // One byte of the reply arrives and the rest does not, so out1 must keep its 99.
    fault(Fault::DropMidTransfer, "TT", 1);
    float out1 = 99, out2 = 99;
    const double start = sim.elapsed();
    EXPECT_FALSE(readReceiverLevels(7, 7, 200, out1, out2));
    EXPECT_LT(sim.elapsed() - start, 1.5);
    EXPECT_EQ(out1, 99.0f);
}

TEST_F(ReceiverTrimmersTest, CalibrationAtAGainSettlesAfterChanges) {
    // 10760 differs from 10750, and the third reading repeats it. Three readings here and one for
    // the other channel make the four TG commands expected below.
    sim.unit.measuredTrimmers[0] = {10750, 10760, 10760};
    calibrateTrimmers2(5, 6);
    EXPECT_EQ(sim.unit.trimmers[2], 10760);
    EXPECT_EQ(sim.unit.trimmers[3], 10900);
    EXPECT_EQ(count("TG"), 4);
    for (const auto& c : sim.unit.commands) {
        if (c.name == "TG") {
            EXPECT_EQ(c.bytes[3], 5);
            EXPECT_EQ(c.bytes[4], 6);
        }
    }
}

TEST_F(ReceiverTrimmersTest, FlashStoreAndReadBeepOnFailure) {
    storeTrimmersInFlash();
    EXPECT_TRUE(sim.unit.trimmersInFlash);
    EXPECT_EQ(operatorPrompter.beeps, 0);
    readTrimmers();
    EXPECT_EQ(operatorPrompter.beeps, 0);
    // This fault stays in force, but it matches WFT only, so the read that follows fails through
    // its own TA fault. The beep count is never reset and goes from 1 to 2.
    fault(Fault::Silence, "WFT");
    storeTrimmersInFlash();
    EXPECT_EQ(operatorPrompter.beeps, 1);
    fault(Fault::Refuse, "TA", 0, 1);
    readTrimmers();
    EXPECT_EQ(operatorPrompter.beeps, 2);
}

TEST_F(ReceiverTrimmersTest, ResetIsSentEvenAfterAnAbort) {
    DMTGlobal::gUnitFirmware = 31;
    writeSeismicConfig();
    // Set in the model after the configuration was written, since writing it would replace this
    // value. It keeps the unit in Recording until the reset arrives.
    sim.unit.seismicConfig[8] = 0;  // waiting for a blow
    sendByte('S');
    sim.waitUntilSent();
    ASSERT_EQ(sim.unit.mode(), probesim::Mode::Recording);
    // With this flag set an ordinary send is dropped, so the reset has to get past it for RES to
    // reach the unit.
    gAbortRequested = true;
    resetSeismicProbe();
    EXPECT_EQ(sent().back(), "RES");
    EXPECT_EQ(sim.unit.mode(), probesim::Mode::Idle);
    EXPECT_EQ(operatorPrompter.beeps, 0);

    fault(Fault::Silence, "RES");
    const double before = sim.elapsed();
    resetSeismicProbe();
    // An unanswered reset waits 500 simulated seconds before it beeps. The virtual clock makes
    // that wait free for the test.
    EXPECT_NEAR(sim.elapsed() - before, 500.0, 0.01);
    EXPECT_EQ(operatorPrompter.beeps, 1);
}
