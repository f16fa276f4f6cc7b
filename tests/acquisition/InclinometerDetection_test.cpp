// Which probes carry inclinometers, and the factory zero offsets of the older ones.
#include "acquisition/InclinometerDetection.h"

#include <gtest/gtest.h>

#include "acquisition/HardwareIdentity.h"
#include "acquisition/InclinometerOffsets.h"

namespace {
// Sets the identity globals by hand, with no simulated unit, and checks what detectInclinometers()
// answers and which zero offsets it writes. The offsets start at 0 so that a write shows, and
// identity and offsets are cleared afterwards because they are shared by the whole program.
class InclinometerDetection : public ::testing::Test {
protected:
    void SetUp() override { Inclinometers::gOffsetI1 = Inclinometers::gOffsetI2 = 0; }
    void TearDown() override {
        DMTGlobal::resetIdentification();
        Inclinometers::gOffsetI1 = Inclinometers::gOffsetI2 = 0;
    }
    static void identify(int16_t unitFirmware, int32_t probeId) {
        DMTGlobal::gUnitFirmware = unitFirmware;
        DMTGlobal::gProbeHardwareId = probeId;
    }
};

TEST_F(InclinometerDetection, OlderProbesByFirmwareAndFactoryTable) {
    identify(12, 150);
    EXPECT_FALSE(Inclinometers::detectInclinometers());
    EXPECT_EQ(Inclinometers::gOffsetI1, 0);

    // The same probe 150 with firmware one higher: 12 means no inclinometers whatever the table
    // holds, and from 13 the table row counts.
    identify(13, 150);
    EXPECT_TRUE(Inclinometers::detectInclinometers());
    EXPECT_EQ(Inclinometers::gOffsetI1, 132);
    EXPECT_EQ(Inclinometers::gOffsetI2, 128);

    identify(13, 154);  // not fitted: the offsets stay as they were
    EXPECT_FALSE(Inclinometers::detectInclinometers());
    EXPECT_EQ(Inclinometers::gOffsetI1, 132);

    identify(13, 152);  // fitted, no measured pair: nominal zero
    EXPECT_TRUE(Inclinometers::detectInclinometers());
    EXPECT_EQ(Inclinometers::gOffsetI1, 127);
    EXPECT_EQ(Inclinometers::gOffsetI2, 127);
}

TEST_F(InclinometerDetection, NewerGenerationAlwaysWithoutTheTable) {
    // Probe 154 is not fitted according to the table, but firmware 31 overrules it. An id of 10234
    // does the same with firmware 5, so either is enough, and no factory offset is written.
    identify(31, 154);
    EXPECT_TRUE(Inclinometers::detectInclinometers());
    identify(5, 10234);
    EXPECT_TRUE(Inclinometers::detectInclinometers());
    EXPECT_EQ(Inclinometers::gOffsetI1, 0);
}

TEST_F(InclinometerDetection, FactoryTableRows) {
    EXPECT_EQ(Inclinometers::factoryZero(516), std::make_pair(int16_t{109}, int16_t{128}));
    EXPECT_EQ(Inclinometers::factoryZero(562), std::make_pair(int16_t{130}, int16_t{128}));
    // Ids without a row give nullopt, also 563, right after the last pair checked.
    EXPECT_EQ(Inclinometers::factoryZero(0), std::nullopt);
    EXPECT_EQ(Inclinometers::factoryZero(563), std::nullopt);
}
}  // namespace
