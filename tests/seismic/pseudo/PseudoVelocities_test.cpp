// Velocities between the receiver depths of a pseudo-interval test, and the
// automatic pick on stacked traces.
#include <gtest/gtest.h>

#include "seismic/StatTrace.h"
#include "seismic/pseudo/PseudoTestSupport.h"

// Checks how arrival times become interval velocities and how those arrivals are picked from
// stacked strikes. The velocity tests place items with hand-set arrivals in microseconds, then
// compare two results built from the same pairs: the graph vectors from evaluateGraphVectors and
// the interval list from evalV. The picking tests go the other way: strikes are filed with
// addSeismogram, and the arrivals it leaves in the items are compared with a pick computed
// separately by expectedPick. In both halves an arrival of 0 means that there is none.
class PseudoVelocities : public PseudoTest {
protected:
    // A receiver-1 item with one selected trace (unless tArrival is negative).
    cls_VPseudo::Item item(float z, float tArrival, float hammer = 0, bool selected = true,
                           int16_t canale = 1) {
        // The item is fetched by depth and receiver, then overwritten. The arrival is stored as
        // given, and only `selected` decides whether trace 1 is marked as selected.
        auto it = pseudo.returnItemFromZ(z, canale);
        it->tArrival = tArrival;
        it->hammerDistance = hammer;
        if (selected) it->addSelectedTraces(1);
        return it;
    }
};

// One metre in 500 us gives 2000 m/s. The graph repeats that velocity at both depths to draw a
// step, while the interval list holds it once, centred at 6.5 m, with the delay in milliseconds
// (0.5).
TEST_F(PseudoVelocities, APairGivesItsStepAndItsInterval) {
    item(6.0f, 10000);
    item(7.0f, 10500);
    EXPECT_EQ(pseudo.evaluateGraphVectors(1), 1);
    EXPECT_EQ(pseudo.vGraphZP1(), (std::vector<float>{6.0f, 7.0f}));
    EXPECT_EQ(pseudo.vGraphVP1(), (std::vector<float>{2000, 2000}));
    pseudo.evalV(1);
    ASSERT_EQ(pseudo.colPseudoChannel1.size(), 1u);
    const cls_PseudoChannel& c = pseudo.colPseudoChannel1[0];
    EXPECT_EQ(c.ZCenter, 6.5f);
    EXPECT_EQ(c.ZTop, 6.0f);
    EXPECT_EQ(c.ZBot, 7.0f);
    EXPECT_EQ(c.V, 2000.0f);
    EXPECT_EQ(c.DeltaT, 0.5f);
    EXPECT_EQ(pseudo.colPseudoCanale(1), &pseudo.colPseudoChannel1);
    EXPECT_EQ(pseudo.colPseudoCanale(3), nullptr);
}

// An empty `graph` means that the pair was rejected, so not even its depths are plotted. {0, 0}
// means that the pair was kept but its velocity is not shown for that wave.
struct LimitCase {
    const char* wave;
    float tB;  // arrival at 7 m, with 10000 us at 6 m
    std::vector<float> graph;
    float interval;
};

class PseudoVelocityLimits : public PseudoVelocities, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(PseudoVelocityLimits, ByWaveInTheGraphAndInTheIntervalList) {
    pseudo.strWaveType = GetParam().wave;
    item(6.0f, 10000);
    item(7.0f, GetParam().tB);
    pseudo.evaluateGraphVectors(1);
    pseudo.evalV(1);
    EXPECT_EQ(pseudo.vGraphVP1(), GetParam().graph);
    ASSERT_EQ(pseudo.colPseudoChannel1.size(), 1u);
    EXPECT_EQ(pseudo.colPseudoChannel1[0].V, GetParam().interval);
}

// Velocities are rounded to whole m/s: 1 m in 300 us is 3333. That value is blanked in the S graph
// only, and the interval list keeps it for both waves. At 16666.666 us the delay gives 150 m/s,
// which the S graph shows, while the P graph and both interval lists hold 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PseudoVelocityLimits,
    ::testing::Values(LimitCase{"S", 10300, {0, 0}, 3333}, LimitCase{"P", 10300, {3333, 3333}, 3333},
                      LimitCase{"P", 10125, {}, 0},  // 8000 m/s: rejected
                      LimitCase{"S", 10125, {}, 0}, LimitCase{"P", 16666.666f, {0, 0}, 0},
                      LimitCase{"S", 16666.666f, {150, 150}, 0}, LimitCase{"P", 0, {}, 0},  // no arrival
                      LimitCase{"P", 9000, {}, 0}));                                        // negative delay

// A file may hold a receiver's items out of depth order: the deeper item
// first gives a shorter path to the later arrival, which is no velocity for
// either wave, in the graphs as in the interval list.
TEST_F(PseudoVelocities, ItemsOutOfDepthOrderGiveNoNegativeVelocity) {
    for (const char* wave : {"S", "P"}) {
        // A fresh object for each wave keeps the first pass's two items from joining the second's.
        pseudo = cls_VPseudo();
        pseudo.strWaveType = wave;
        for (const auto& [z, t] : {std::pair{7.0f, 10000.0f}, std::pair{6.0f, 10500.0f}}) {
            auto it = std::make_shared<cls_ZPItem>();
            it->Z = z;
            it->tArrival = t;
            it->hammerDistance = 0;
            it->addSelectedTraces(1);
            // Pushed straight into the collection so that the deeper item stays first. The path
            // then changes by -1 m over +500 us, which would be -2000 m/s; the velocity becomes 0
            // but the delay is still reported.
            pseudo.collectionCanale(1)->push_back(it);
        }
        EXPECT_EQ(pseudo.evaluateGraphVectors(1), 1) << wave;
        EXPECT_EQ(pseudo.vGraphVP1(), (std::vector<float>{0, 0})) << wave;
        pseudo.evalV(1);
        ASSERT_EQ(pseudo.colPseudoChannel1.size(), 1u);
        EXPECT_EQ(pseudo.colPseudoChannel1[0].V, 0.0f) << wave;
        EXPECT_EQ(pseudo.colPseudoChannel1[0].DeltaT, 0.5f) << wave;
    }
}

// The velocity uses the slant path from the source, not the depth step: sqrt(5.5² + 1) - sqrt(5² +
// 1) = 0.491 m in 1.5 ms gives 327 m/s, where the plain 0.5 m would give 333.
TEST_F(PseudoVelocities, ShallowPairWithSourceDistance) {
    item(5.0f, 20000, 1.0f);
    item(5.5f, 21500, 1.0f);
    pseudo.evalV(1);
    EXPECT_EQ(pseudo.colPseudoChannel1[0].V, 327.0f);
    EXPECT_EQ(pseudo.colPseudoChannel1[0].DeltaT, 1.5f);
}

// The unselected item at 2 m is skipped and its neighbours form the pair: 2 m in 1000 us is 2000
// m/s. Using it would give 2500 and 1667 m/s instead.
TEST_F(PseudoVelocities, ItemsWithoutSelectedTracesAreBridged) {
    item(1.0f, 1000);
    item(2.0f, 1400, 0, false);
    item(3.0f, 2000);
    EXPECT_EQ(pseudo.evaluateGraphVectors(1), 1);
    EXPECT_EQ(pseudo.vGraphZP1(), (std::vector<float>{1.0f, 3.0f}));
    EXPECT_EQ(pseudo.vGraphVP1(), (std::vector<float>{2000, 2000}));
    EXPECT_EQ(pseudo.countSignificative(1), 1);
    EXPECT_EQ(pseudo.vGraphN(3), 0);
}

TEST_F(PseudoVelocities, OnlyAcceptedPairsMakeTheProfile) {
    item(1.0f, 1000);
    item(2.0f, 1500);
    item(3.0f, 0);  // no arrival: the second pair is rejected
    EXPECT_EQ(pseudo.evaluateGraphVectors(1), 1);
    EXPECT_EQ(pseudo.vGraphZP1().size(), 2u);
    pseudo.evalV(1);
    // The interval list keeps an entry for the rejected pair, with zeros, whereas the graph leaves
    // it out.
    ASSERT_EQ(pseudo.colPseudoChannel1.size(), 2u);
    EXPECT_EQ(pseudo.colPseudoChannel1[1].V, 0.0f);
    EXPECT_EQ(pseudo.colPseudoChannel1[1].DeltaT, 0.0f);

    // Taken as a time, 0 would give a plausible 667 m/s to the next item. The pair is rejected
    // instead, and with no pair accepted the earlier graph is emptied.
    pseudo.collectionCanale(1)->at(0)->tArrival = 0;
    EXPECT_EQ(pseudo.evaluateGraphVectors(1), 0);
    EXPECT_TRUE(pseudo.vGraphZP1().empty());
}

TEST_F(PseudoVelocities, FewerThanTwoItemsLeaveTheStoredProfile) {
    item(1.0f, 1000);
    item(2.0f, 1500);
    pseudo.evaluateGraphVectors(1);
    pseudo.collectionCanale(1)->pop_back();
    EXPECT_EQ(pseudo.evaluateGraphVectors(1), 0);
    // The call returned 0 yet the stored count is still 1: with a single item the earlier vectors
    // stay, unlike the case of enough items but no accepted pair, which clears them.
    EXPECT_EQ(pseudo.vGraphN(1), 1);
}

TEST_F(PseudoVelocities, BothReceiversMergeByDepthChannelTwoFirstOnATie) {
    item(2.0f, 1000);
    item(3.0f, 1500);  // 2000 m/s
    item(2.5f, 1000, 0, true, 2);
    item(3.0f, 1250, 0, true, 2);                        // 2000 m/s as well; told apart below
    pseudo.collectionCanale(2)->at(1)->tArrival = 1200;  // 2500 m/s
    // Called without evaluating either receiver first. At 3.0 m both have a point, and the
    // differing velocities show the order: 2500 from receiver 2, then 2000 from receiver 1.
    pseudo.evalVectorsBoth();
    EXPECT_EQ(pseudo.vGraphZBoth(), (std::vector<float>{2.0f, 2.5f, 3.0f, 3.0f}));
    EXPECT_EQ(pseudo.vGraphVBoth(), (std::vector<float>{2000, 2500, 2500, 2000}));
}

class PseudoPicking : public PseudoTest {
protected:
    // What the pick finds on the stack of the given records, receiver canale.
    static float expectedPick(const std::vector<cls_SEISMOGRAM>& records, int16_t canale, float tMin,
                              float tMax) {
        // The list must not be empty, since the first record is cloned as the base of the stack.
        // The stack is prepared and filtered before the trace is taken from it, because the pick
        // works on the processed data. Limits of -1 stand for no time window.
        cls_SEISMOGRAM stack;
        stack.cloneSeismogram(records[0]);
        for (size_t i = 1; i < records.size(); ++i) stack.addTracks(records[i]);
        stack.setDefaultElabParametersVp();
        stack.prepareForEvalv();
        stack.filterSeismogramManager();
        cls_StatTrace trace;
        trace.setData(stack, canale, true);
        float t = trace.returnArrivalTimeP(tMin, tMax).value_or(0.0f);
        // The channel 2 delay is added only to a pick that was found, so that a missing one stays
        // 0.
        if (t > 0 && canale == 2) t += stack.sngDelayCh2;
        return t;
    }
};

// Each selected strike is picked on the stack of its depth; the items take
// the source distance of the strike filed last, whatever the stack's first
// file says.
TEST_F(PseudoPicking, ASelectedStrikeIsPickedOnTheStackOfItsDepth) {
    cls_SEISMOGRAM first = strike(1, 3.0f, 1, 300, 20, 60);
    first.sngDelayCh2 = 12.5f;
    first.sngDHammer = 1.6f;
    const cls_SEISMOGRAM a = stored(first);
    pseudo.addSeismogram(a, "S");
    const auto upper = pseudo.collectionCanale(1)->at(0);
    const auto lower = pseudo.collectionCanale(2)->at(0);
    EXPECT_EQ(upper->tArrival, expectedPick({a}, 1, -1, -1));
    EXPECT_EQ(lower->tArrival, expectedPick({a}, 2, -1, -1));
    EXPECT_GT(upper->tArrival, 0.0f);
    EXPECT_GT(lower->tArrival, upper->tArrival);  // the lower receiver hears it later

    // Later and weaker than the first strike, so the stack differs from either record alone. The
    // items fetched above are checked again, which shows that the same objects are updated.
    cls_SEISMOGRAM second = strike(2, 3.0f, 1, 304, 20, 40);
    second.sngDHammer = 1.2f;
    const cls_SEISMOGRAM b = stored(second);
    pseudo.addSeismogram(b, "S");
    EXPECT_EQ(upper->strSelectedTraces(), "1,2");
    EXPECT_EQ(upper->tArrival, expectedPick({a, b}, 1, -1, -1));
    EXPECT_EQ(upper->hammerDistance, 1.2f);
    EXPECT_EQ(lower->hammerDistance, 1.2f);
}

TEST_F(PseudoPicking, BelowFiveMetresThePickFollowsThePreviousArrival) {
    const cls_SEISMOGRAM a = stored(strike(1, 5.25f, 1, 300));
    pseudo.addSeismogram(a, "S");  // receiver 1 at 5.00 m: no window
    const auto first = pseudo.collectionCanale(1)->at(0);
    ASSERT_EQ(first->Z, 5.0f);
    EXPECT_EQ(first->tArrival, expectedPick({a}, 1, -1, -1));
    // A fixed arrival replaces the pick, so the next window must start from the value stored in
    // the item.
    first->tArrival = 14000;

    const cls_SEISMOGRAM b = stored(strike(2, 5.75f, 1, 320));
    pseudo.addSeismogram(b, "S");  // receiver 1 at 5.50 m
    const auto second = pseudo.collectionCanale(1)->at(1);
    // The window spans the times a wave would need for the 0.5 m step at 5001 and at 200 m/s:
    // 14000 + 99.98 us to 14000 + 2500 us.
    const float start = static_cast<float>(14000 + 0.5 * 1e6 / 5001);
    EXPECT_NEAR(start, 14099.98f, 0.01f);
    EXPECT_EQ(second->tArrival, expectedPick({b}, 1, start, 14000 + 2500));

    // Receiver 2 (5.50 m, 6.00 m): its first item had an arrival too.
    const auto lower = pseudo.collectionCanale(2)->at(1);
    // Receiver 2 follows its own previous arrival, not the 14000 set on receiver 1. It must be
    // above 0, as there would otherwise be no arrival to follow.
    const float previous = pseudo.collectionCanale(2)->at(0)->tArrival;
    ASSERT_GT(previous, 0.0f);
    EXPECT_EQ(lower->tArrival, expectedPick({b}, 2, static_cast<float>(previous + 0.5 * 1e6 / 5001),
                                            static_cast<float>(previous + 0.5 * 1e6 / 200)));
}

// Both strikes fall on the same depth and are listed among the item's traces, but neither is
// selected, so the arrival stays 0.
TEST_F(PseudoPicking, DiscardedAndNoiseStrikesAreNotPicked) {
    const cls_SEISMOGRAM a = stored(strike(1, 3.0f, 0));
    pseudo.addSeismogram(a, "D");
    const cls_SEISMOGRAM b = stored(strike(2, 3.0f, 2));
    pseudo.addSeismogram(b, "N");
    EXPECT_EQ(pseudo.collectionCanale(1)->at(0)->tArrival, 0.0f);
    EXPECT_EQ(pseudo.collectionCanale(1)->at(0)->returnStrAllTraces(), "1,2");
}
