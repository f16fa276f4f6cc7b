#include <cmath>

#include "seismic/Seismogram.h"
#include "seismic/UnitIdentity.h"
#include "support/TestSupport.h"

namespace {
class SeismogramRecord : public ZelkTest {
protected:
    void TearDown() override {
        Seismic::installIdentifiedUnit(nullptr);
        ZelkTest::TearDown();
    }
};

TEST_F(SeismogramRecord, NewRecordHasNoDelayNoVelocityAndNoiseSet) {
    cls_SEISMOGRAM rec;
    EXPECT_EQ(rec.DeltaT(), 0.0f);
    EXPECT_FALSE(rec.isDelayEvaluated());
    EXPECT_EQ(rec.V(), 0);
    EXPECT_EQ(rec.strWaveType(), "Vs");
    EXPECT_EQ(rec.maxGrPseudo(1), 1.0f);
    EXPECT_EQ(rec.maxGfPseudo(1), 0.01f);
    EXPECT_EQ(rec.get_elabString(), "6;0;-1");
}

// A record never evaluated used to read the channel-2 sampling delay as its
// delay, and a velocity from it.
TEST_F(SeismogramRecord, UnevaluatedDelayIgnoresTheChannel2SamplingDelay) {
    cls_SEISMOGRAM rec;
    rec.Z(10);
    rec.sngDZG = 0.5f;
    rec.sngDHammer = 1.4f;
    rec.sngDelayCh2 = 250;
    EXPECT_EQ(rec.DeltaT(), 0.0f);
    EXPECT_EQ(rec.V(), 0);
}

TEST_F(SeismogramRecord, DelayKeepsTheChannel2SamplingDelayOutOfTheStoredFigure) {
    cls_SEISMOGRAM rec;
    rec.DeltaT(0);
    EXPECT_EQ(rec.DeltaT(), 0.0f);
    rec.sngDelayCh2 = 250;
    rec.DeltaT(1.5f);
    EXPECT_FLOAT_EQ(rec.DeltaT(), 1.5f);
    rec.sngDelayCh2 = 0;
    EXPECT_FLOAT_EQ(rec.DeltaT(), 1.25f);
}

TEST_F(SeismogramRecord, PathDifferenceAndVelocity) {
    cls_SEISMOGRAM rec;
    rec.Z(10);
    rec.sngDZG = 0.5f;
    rec.sngDHammer = 1.4f;
    const double expected = std::sqrt(10.25 * 10.25 + 1.96) - std::sqrt(9.75 * 9.75 + 1.96);
    EXPECT_FLOAT_EQ(rec.DeltaS(), static_cast<float>(expected));
    rec.DeltaT(2);
    EXPECT_EQ(rec.V(), 248);
}

TEST_F(SeismogramRecord, VelocityRoundsHalvesToEvenAndOverflowGivesZero) {
    // DeltaS x 1000 / DeltaT = 246.5 and 247.5 exactly: DeltaS = 0.493 m and
    // 0.495 m over 2 ms are not exact in single precision, so use a geometry
    // whose path difference is the receiver spacing (no hammer offset).
    cls_SEISMOGRAM rec;
    rec.Z(10);
    rec.sngDZG = 0.5f;
    rec.DeltaT(0.5f / 0.2465f);
    EXPECT_EQ(rec.DeltaS(), 0.5f);
    const float q = 0.5f * 1000 / rec.DeltaT();
    EXPECT_EQ(rec.V(), static_cast<int16_t>(std::nearbyint(q)));
    rec.DeltaT(2.0f / 1000);  // 0.5 m in 2 us: 250000 m/s
    EXPECT_EQ(rec.V(), 0);
    rec.DeltaT(-1);
    EXPECT_EQ(rec.V(), 0);
}

TEST_F(SeismogramRecord, StoredSamplesSkipTheWarmUpInTheExtremesOnly) {
    cls_SEISMOGRAM rec;
    rec.elab_filterCode = 1;  // first order: warm-up of one sample
    rec.intN(3);
    rec.storeG1(10, 0);
    rec.storeG1(200, 1);
    rec.storeG1(30, 2);
    EXPECT_FALSE(rec.storeG1(5, 3));
    rec.calcMeansAndVoltage();
    EXPECT_EQ(rec.mediaG1r(), 80.0f);
    EXPECT_EQ(rec.minG1R(), 30.0f);
    EXPECT_EQ(rec.maxG1R(), 30.0f);
}

TEST_F(SeismogramRecord, ExternalTriggerWarmUpIsTwoAndAHalfMilliseconds) {
    struct Case {
        float tcamp;
        int firstExtremeIndex;
    };
    for (const Case c : {Case{20, 126}, Case{1000, 3}}) {
        cls_SEISMOGRAM rec;
        rec.intTypeTrig = 1;
        rec.sngTcamp(c.tcamp);
        rec.intN(200);
        for (int16_t i = 0; i < 200; ++i) rec.storeG1(i, i);
        // The minimum is the first sample after the warm-up (125 and 2 samples).
        EXPECT_EQ(rec.minG1R(), static_cast<float>(c.firstExtremeIndex)) << c.tcamp;
    }
}

TEST_F(SeismogramRecord, VoltageFactorFollowsTheAdcReference) {
    struct Case {
        int16_t device, hardDown;
        float gain, k4mV;
    };
    for (const Case c :
         {Case{0, 0, 20, 5000.0f / 5120}, Case{0, 0, 0, 5000.0f / 256}, Case{1, 0, 20, 3300.0f / 5120},
          Case{0, 11, 20, 3300.0f / 5120}, Case{7, 0, 20, 0}}) {
        cls_SEISMOGRAM rec;
        rec.intDeviceType = c.device;
        rec.lngHardDown = c.hardDown;
        rec.Gain(c.gain);
        rec.intN(10);
        for (int16_t i = 0; i < 10; ++i) rec.storeG1(i % 2 ? 140 : 110, i);
        rec.calcMeansAndVoltage();
        EXPECT_FLOAT_EQ(rec.K4mV(), c.k4mV) << c.device << " " << c.hardDown << " " << c.gain;
        if (c.k4mV == 0) {
            EXPECT_EQ(rec.maxmVr(), 0.0f);
            EXPECT_EQ(rec.maxGrPseudo(1), 1.0f);
        }
    }
}

TEST_F(SeismogramRecord, MillivoltPeakHasTwoSignificantDigits) {
    cls_SEISMOGRAM rec;
    rec.Gain(20);
    rec.intN(4);
    for (int16_t i = 0; i < 4; ++i) {
        rec.storeG1(i % 2 ? 228 : 28, i);
        rec.storeG2(128, i);
    }
    rec.calcMeansAndVoltage();
    // Deviation 100 counts x 5000/5120 mV x 1.3 = 126.95 mV -> 130.
    EXPECT_EQ(rec.maxmVr(), 130.0f);
    EXPECT_EQ(rec.maxGrPseudo(1), 130.0f);
    EXPECT_EQ(rec.maxGrPseudo(2), 1.0f);
    EXPECT_EQ(rec.maxGrPseudo(3), 1.0f);
}

TEST_F(SeismogramRecord, GainAdvice) {
    struct Case {
        float lo, hi, gain, coefficient;
        int16_t advice;
    };
    for (const Case c :
         {Case{0, 255, 80, 0.5f, 40}, Case{0, 255, 20, 0.5f, 20}, Case{120, 136, 80, 15.875f, 0}}) {
        cls_SEISMOGRAM rec;
        rec.elab_filterCode = 6;  // no warm-up: only sample 0 is left out of the extremes
        rec.Gain(c.gain);
        rec.intN(3);
        for (int16_t i = 0; i < 3; ++i) {
            rec.storeG1(i == 2 ? c.hi : c.lo, i);
            rec.storeG2(i == 2 ? c.hi : c.lo, i);
        }
        EXPECT_FLOAT_EQ(rec.bestGainCoefficient(), c.coefficient);
        EXPECT_EQ(rec.bestAssignableGain(), c.advice);
    }
    EXPECT_EQ(cls_SEISMOGRAM::setClosestLowerGain(10), 20);
    EXPECT_EQ(cls_SEISMOGRAM::setClosestLowerGain(999), 800);
    EXPECT_EQ(cls_SEISMOGRAM::setClosestLowerGain(30000), 20480);
}

class FixedUnit : public Seismic::IdentifiedUnit {
public:
    explicit FixedUnit(Seismic::UnitIds ids) : ids_(ids) {}
    Seismic::UnitIds identifiedUnit() const override { return ids_; }

private:
    Seismic::UnitIds ids_;
};

// The time base used to depend on the unit plugged in when the record was
// read; it now follows the ids the record carries.
TEST_F(SeismogramRecord, TimeBaseFollowsTheRecordsOwnUnit) {
    FixedUnit newUnit({12000, 31});
    cls_SEISMOGRAM rec;
    rec.TrigDelay(3);
    rec.sngTcamp(100);
    rec.intN(10);
    EXPECT_FLOAT_EQ(rec.TMin(), static_cast<float>(2 * 943.79));  // no ids, no unit
    Seismic::installIdentifiedUnit(&newUnit);
    EXPECT_FLOAT_EQ(rec.TMin(), 2000.0f);  // no ids: the identified unit
    rec.intSoftUp = 12;                    // an older unit recorded it
    rec.lngHardDown = 11;
    EXPECT_FLOAT_EQ(rec.TMin(), static_cast<float>(2 * 943.79));
    rec.intSoftUp = 31;  // a newer surface unit recorded it
    Seismic::installIdentifiedUnit(nullptr);
    EXPECT_FLOAT_EQ(rec.TMin(), 2000.0f);
    rec.TrigDelay(1);
    EXPECT_EQ(rec.TMin(), 0.0f);
    EXPECT_EQ(rec.TMax(), 1000.0f);
    EXPECT_EQ(rec.vTi(4), 400.0f);
    EXPECT_EQ(rec.vect().size(), 10u);
    EXPECT_EQ(rec.vect()[9], 900.0f);
    EXPECT_EQ(rec.returnIndexTvec(449), 4);
    EXPECT_EQ(rec.returnIndexTvec(-250), -2);
}

TEST_F(SeismogramRecord, SampleCountBelowOneIsRefused) {
    cls_SEISMOGRAM rec;
    rec.intN(5);
    EXPECT_FALSE(rec.intN(0));
    EXPECT_EQ(rec.intN(), 5);
    EXPECT_EQ(rec.vG1r().size(), 5u);
}
}  // namespace
