/*
 * Checks the figures worked out from readings at three levels: one list of values (cls_statVec),
 * the lists of a vertical by parameter (cls_statVars) and the verticals of a site
 * (cls_ZELKStatistics). Readings go into a FakeVertical, calculate or evaluateStatistics turns
 * them into summaries, and the tests compare these with values worked by hand. Zero readings count
 * in N but not in the mean, minimum or maximum. Calculating again on the same object adds to what
 * it holds, so independent figures need a new object.
 */
#include <gtest/gtest.h>

#include "FakeVertical.h"
#include "graph/StatVars.h"
#include "graph/StatVec.h"
#include "graph/ZELKStatistics.h"
#include "support/TestSupport.h"

namespace {
cls_statVec statOf(const std::vector<float>& values) {
    cls_statVec s;
    s.setVecAndCalculate(values, false);
    return s;
}

// M and Kd get the same readings, so a difference between their automatic maxima can only come
// from the code asked for.
cls_statVars varsWithM(const std::vector<float>& values) {
    FakeVertical v;
    v.dmt[DmtResult::M] = values;
    v.dmt[DmtResult::Kd] = values;
    cls_statVars vars;
    vars.calculate(v);
    return vars;
}

class Statistics : public ZelkTest {};
}  // namespace

TEST_F(Statistics, ZerosAreStoredButLeftOutOfTheSummary) {
    const cls_statVec s = statOf({0, 0, 10, 20, 30});
    EXPECT_EQ(s.N, 5);
    EXPECT_EQ(s.nNon0, 3);
    EXPECT_FLOAT_EQ(s.media, 20);
    EXPECT_FLOAT_EQ(s.min, 10);
    EXPECT_FLOAT_EQ(s.max, 30);
    // Only 30 lies above the mean of 20. mediaOltreMedia is the average excess over the mean, 30 -
    // 20 = 10, not the average of the values above it.
    EXPECT_EQ(s.nOltreMedia, 1);
    EXPECT_FLOAT_EQ(s.mediaOltreMedia, 10);
    EXPECT_FLOAT_EQ(varsWithM({0, 0, 10, 20, 30}).getNameBestMax("M"), 30);
}

TEST_F(Statistics, AutomaticMaximumIgnoresAnIsolatedHighValue) {
    const cls_statVars vars = varsWithM({1, 2, 3, 4, 5, 6, 7, 8, 9, 100});
    EXPECT_FLOAT_EQ(vars.sM.media, 14.5f);
    EXPECT_EQ(vars.sM.nOltreMedia, 1);
    EXPECT_FLOAT_EQ(vars.sM.mediaOltreMedia, 85.5f);
    // The mean is 145 / 10 = 14.5 and only 100 exceeds it, by 85.5. The M maximum adds half of
    // that excess, 14.5 + 42.75, and the KD one a quarter, 14.5 + 21.375.
    EXPECT_FLOAT_EQ(vars.getNameBestMax("M"), 57.25f);
    EXPECT_FLOAT_EQ(vars.getNameBestMax("KD"), 35.875f);
    EXPECT_FLOAT_EQ(vars.getNameBestMax("kd"), 35.875f);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(Statistics, SpecialCodesEmptyStatisticsAndUnknownCodes) {
    FakeVertical v;
    v.dmt[DmtResult::P2] = {300, 800};
    v.dmt[DmtResult::Uo] = {950, 0};
    v.dmt[DmtResult::M] = {0, 0};
    cls_statVars vars;
    vars.calculate(v);
    // This code draws on two lists: 950 comes from Uo and exceeds the 800 in P2.
    EXPECT_FLOAT_EQ(vars.getNameBestMax("P2U0"), 950);
    EXPECT_FLOAT_EQ(vars.getNameBestMax("M"), 0);   // only zeros
    EXPECT_FLOAT_EQ(vars.getNameBestMax("VS"), 0);  // no Vs data
    EXPECT_TRUE(prompter.shown.empty());
    // An unknown code also gives 0, but unlike a known code without data it shows a message.
    EXPECT_FLOAT_EQ(vars.getNameBestMax("ID"), 0);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find("Error: "), std::string::npos);
}

TEST_F(Statistics, MergingSummariesWeighsTheMeans) {
    cls_statVec a = statOf({5, 15});
    const cls_statVec b = statOf({10, 20, 30});
    a.add(b);
    // The means are weighted by their nonzero counts: (2 * 10 + 3 * 20) / 5 = 16, where a plain
    // average would give 15.
    EXPECT_FLOAT_EQ(a.media, 16);
    EXPECT_EQ(a.nNon0, 5);
    EXPECT_EQ(a.N, 5);
    EXPECT_FLOAT_EQ(a.min, 5);
    EXPECT_FLOAT_EQ(a.max, 30);
    cls_statVec none;
    // Both counts are 0 here, and a mean of 0 / 0 would be NaN, which fails the comparison below.
    none.add(cls_statVec());
    EXPECT_FLOAT_EQ(none.media, 0);
    cls_statVec fresh;  // min 0: takes the other's minimum
    fresh.add(b);
    EXPECT_FLOAT_EQ(fresh.min, 10);
}

TEST_F(Statistics, AppendingKeepsTheEarlierValues) {
    cls_statVec s;
    s.setVecAndCalculate({10}, false);
    // An empty list changes nothing, and the next call appends: 10, 0 and 30 give N 3 and a mean
    // of 40 / 2 = 20.
    s.setVecAndCalculate({}, false);
    s.setVecAndCalculate({0, 30}, false);
    EXPECT_EQ(s.N, 3);
    EXPECT_FLOAT_EQ(s.media, 20);
    EXPECT_EQ(s.debugPrint(),
              "Media (20)  \r\nMin (10)  \r\nMax (30)  \r\nnNon0 (2)  \r\nN (3)  \r\nnOltreMedia (1)  \r\n"
              "mediaOltreMedia (10)\r\n");
}

TEST_F(Statistics, SiteStatisticsCoverEveryVerticalAndCountTheKinds) {
    auto a = fakeVertical("A");
    a->dmtData = true;
    a->cReadings = true;
    a->dmt[DmtResult::M] = {10, 20};
    a->dmt[DmtResult::Phi] = {30, 31, 0, 0};
    auto b = fakeVertical("B");
    b->dmtData = true;
    b->vsData = true;
    b->dmt[DmtResult::M] = {0, 60};
    b->dmt[DmtResult::Phi] = {32, 33, 34, 35};
    b->vs = {150, 200};
    b->g0 = {40, 70};
    auto c = fakeVertical("C");
    c->vpData = true;
    c->p1 = {0, 1500};
    c->p2 = {1600};
    c->vsData = false;
    c->vs = {999};  // not counted without Vs data

    cls_ZELKStatistics stats;
    stats.evaluateStatistics({a, b, c});
    EXPECT_EQ(stats.countDmt, 2);
    EXPECT_EQ(stats.countDmtWithC, 1);
    EXPECT_EQ(stats.countVs, 1);
    EXPECT_EQ(stats.countVp, 1);
    // A and B together hold 10, 20, 0 and 60: four values, with a mean of 90 / 3 = 30.
    EXPECT_EQ(stats.siteStat.sM.N, 4);
    EXPECT_FLOAT_EQ(stats.siteStat.sM.media, 30);
    EXPECT_EQ(stats.siteStat.sVs.N, 2);
    // The Vp summary joins p1 and p2, so 0, 1500 and 1600 make three values.
    EXPECT_EQ(stats.siteStat.sVp.N, 3);
    EXPECT_FLOAT_EQ(stats.siteStat.sVp.max, 1600);
    EXPECT_EQ(stats.siteStat.verticalName(), "C");
    // Statistics never fed keep their fresh state.
    EXPECT_FLOAT_EQ(stats.siteStat.sCu.max, 0);

    // The same as recalculating the site after every vertical.
    cls_statVars stepwise;
    for (const auto& v : {a, b, c}) stepwise.calculate(*v);
    EXPECT_EQ(stepwise.debugPrint(), stats.siteStat.debugPrint());
    EXPECT_FLOAT_EQ(stepwise.sVp.mediaOltreMedia, stats.siteStat.sVp.mediaOltreMedia);

    ASSERT_NE(stats.getVerticalStat("B"), nullptr);
    EXPECT_FLOAT_EQ(stats.getVerticalStat("B")->sM.media, 60);
    // Names are matched with their case, unlike the parameter codes, where "kd" works as "KD".
    EXPECT_EQ(stats.getVerticalStat("b"), nullptr);
}

TEST_F(Statistics, ShareOfReadingsWithAFrictionAngle) {
    auto withPhi = [](int nonZero) {
        auto v = fakeVertical("V");
        std::vector<float> phi(20, 0.0f);
        for (int i = 0; i < nonZero; ++i) phi[static_cast<std::size_t>(i)] = 30.0f;
        v->dmt[DmtResult::Phi] = phi;
        cls_ZELKStatistics stats;
        stats.evaluateStatistics({v});
        return stats;
    };
    // 17 of 20 is exactly the 0.85 limit and passes; 16 of 20 is 0.8 and fails. The result is an
    // optional, so it is compared by value: one that holds false would still convert to true.
    EXPECT_EQ(withPhi(17).isPhiTotPercent(0.85f, ""), true);
    EXPECT_EQ(withPhi(17).isPhiTotPercent(0.85f, "V"), true);
    EXPECT_EQ(withPhi(16).isPhiTotPercent(0.85f, ""), false);
    cls_ZELKStatistics empty;
    empty.evaluateStatistics({fakeVertical("E")});
    // Without readings there is no share to divide out, and the answer is false; only a name that
    // is not found gives nullopt.
    EXPECT_EQ(empty.isPhiTotPercent(0.85f, ""), false);
    EXPECT_EQ(empty.isPhiTotPercent(0.85f, "unknown"), std::nullopt);
}
