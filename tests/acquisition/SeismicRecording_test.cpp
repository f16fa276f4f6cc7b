// Seismic configuration, recording, data blocks and the self test against the simulated unit.
#include "SimulatedUnitFixture.h"
#include "acquisition/CommandBytes.h"

using namespace zelkCOMM;
using probesim::Fault;
using probesim::ProbeModel;

// Follows the seismic exchange with the unit: a configuration is written with W0, a recording
// started with S, and the data fetched with D as blocks that end in a checksum. The configuration
// held in gSeismicConfig also sets the block length, so what was configured decides how many bytes
// a read expects. The fixture leaves the port closed, and tests that talk to the unit call useUnit
// first.
class SeismicRecordingTest : public SimulatedUnitTest {};

TEST_F(SeismicRecordingTest, ConfigurationRepliesGiveTheirCodes) {
    useUnit(ProbeModel::newerGeneration());
    EXPECT_EQ(writeSeismicConfig(), 0);
    EXPECT_EQ(sim.unit.seismicConfig, kDefaultSeismicConfig);

    // The 2 is the error byte sent with the refusal and comes back as the result. The unit did
    // answer, so there is no beep.
    fault(Fault::Refuse, "W0", 2, 1);
    EXPECT_EQ(writeSeismicConfig(), 2);
    EXPECT_EQ(operatorPrompter.beeps, 0);

    fault(Fault::Silence, "W0", 0, 1);
    EXPECT_EQ(writeSeismicConfig(), -1);
    EXPECT_EQ(operatorPrompter.beeps, 1);

    fault(Fault::WrongMarker, "W0", 0, 1);
    EXPECT_EQ(writeSeismicConfig(), -1);

    // A refusal whose error byte never comes is no acceptance.
    sim.unit.injectNoise({cmd::N}, sim.elapsed());
    // The N queued above is taken as the start of a refusal, and the silence then leaves its error
    // byte to time out.
    fault(Fault::Silence, "W0", 0, 1);
    EXPECT_EQ(writeSeismicConfig(), -1);
}

TEST_F(SeismicRecordingTest, SamplesPerChannelSetTheBlockLength) {
    SeismicConfig config = kDefaultSeismicConfig;
    config[10] = 188;
    // The count is stored low byte first: 188 + 2 * 256 = 700.
    config[11] = 2;
    setSeismicConfig(config);
    EXPECT_EQ(dataBlockLength(), 700);
    resetSeismicConfig();
    EXPECT_EQ(dataBlockLength(), 100);
}

TEST_F(SeismicRecordingTest, SelfTestPassesOnBothGenerations) {
    for (const ProbeModel& model : {ProbeModel::newerGeneration(), ProbeModel::olderGeneration()}) {
        useUnit(model);
        SeismicConfig config = kDefaultSeismicConfig;
        // Differs from the default 0, so the comparison after the self test can tell that the
        // default was put back.
        config[9] = 1;
        setSeismicConfig(config);
        EXPECT_EQ(seismicSelfTest(), 0);
        EXPECT_EQ(gSeismicConfig, kDefaultSeismicConfig);  // the default is left behind
        // One D brings both blocks. useUnit installed a fresh model, so the list holds this pass
        // alone.
        EXPECT_EQ(sent(), (std::vector<std::string>{"W0", "S", "D"}));
        EXPECT_EQ(sim.unit.pending(sim.elapsed()), 0u);  // both blocks read to their checksums
    }
}

TEST_F(SeismicRecordingTest, SelfTestNamesTheFailedStep) {
    struct Case {
        probesim::FaultRule rule;
        int16_t code;
    };
    // For the data steps the tens name the block, 3 for the first and 4 for the second, and the
    // last digit is the result of readDataBlock. A block is 100 bytes and a checksum, so a link
    // lost after 60 bytes gives 33 and one lost after 150 gives 43.
    const std::vector<Case> cases = {
        {{Fault::Silence, "W0"}, 10},
        {{Fault::Silence, "S"}, 20},
        {{Fault::WrongMarker, "S"}, 20},
        {{Fault::BadChecksum, "D", 1}, 31},
        {{Fault::BadChecksum, "D", 2}, 41},
        {{Fault::DropMidTransfer, "D", 60}, 33},
        {{Fault::DropMidTransfer, "D", 150}, 43},
    };
    for (const Case& c : cases) {
        // A new model for each row also discards the fault of the row before.
        useUnit(ProbeModel::newerGeneration());
        sim.unit.addFault(c.rule);
        EXPECT_EQ(seismicSelfTest(), c.code) << c.rule.command << " " << c.rule.value;
    }
    useUnit(ProbeModel::newerGeneration());
    fault(Fault::Silence, "W0");
    seismicSelfTest();
    EXPECT_EQ(gLastConfigError, -1);
}

TEST_F(SeismicRecordingTest, DataBlockChecksAndTimesOut) {
    useUnit(ProbeModel::newerGeneration());
    auto feed = [this](std::vector<uint8_t> block, int delta, bool withChecksum) {
        uint8_t sum = 0;
        for (uint8_t b : block) sum = static_cast<uint8_t>(sum + b);
        // Changed after the sum was taken, so a delta of 1 makes the block disagree with its
        // checksum.
        block[7] = static_cast<uint8_t>(block[7] + delta);
        if (withChecksum) block.push_back(sum);
        sim.unit.injectNoise(block, sim.elapsed());
    };
    std::vector<uint8_t> block(100);
    // The values wrap at 256: i = 8 gives 256, stored as 0. A zero inside a block must count as
    // data.
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 7 + 200);
    feed(block, 0, true);
    EXPECT_EQ(readDataBlock(1.0f), 0);
    feed(block, 1, true);
    EXPECT_EQ(readDataBlock(1.0f), 1);
    // All 100 data bytes arrive, and the wait for the checksum is what times out.
    feed(block, 0, false);
    EXPECT_EQ(readDataBlock(1.0f), 3);
    EXPECT_TRUE(gRxTimedOut);
    // An abort ends a block like a time-out.
    feed(block, 0, true);
    pumps = 0;
    onPump = [this] {
        if (pumps == 40) gAbortRequested = true;
    };
    EXPECT_EQ(readDataBlock(1.0f), 3);
}

TEST_F(SeismicRecordingTest, RecordingStartsOnlyAfterAnAcceptedConfiguration) {
    useUnit(ProbeModel::newerGeneration());
    // A fresh model has accepted no configuration yet, so the start must fail.
    EXPECT_FALSE(startRecording());
    ASSERT_EQ(writeSeismicConfig(), 0);
    EXPECT_TRUE(startRecording());
}

TEST_F(SeismicRecordingTest, TheSecondReceiverHearsTheWaveLater) {
    useUnit(ProbeModel::newerGeneration());
    writeSeismicConfig();
    auto peak = [](const std::vector<uint8_t>& t) {
        // max_element gives the first of equal maxima, so a flat peak is measured at its leading
        // edge in both traces.
        return std::distance(t.begin(), std::max_element(t.begin(), t.end()));
    };
    EXPECT_EQ(peak(sim.unit.trace(2)) - peak(sim.unit.trace(1)), sim.unit.receiverDelaySamples);
}
