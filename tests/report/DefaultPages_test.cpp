// The default graph pages of a report: a set of pages for each vertical on
// its own from the data it holds, then, for a site of several verticals, the
// pages that compare them, each needing enough verticals with its data.
#include <gtest/gtest.h>

#include "ComposerFixture.h"

namespace {
using Pages = std::vector<std::string>;

class DefaultPages : public ComposerTest {
protected:
    ReportComposer composer;

    Pages pagesOf(const VerticalList& verticals) {
        composer.rebuild(&memorySite(verticals));
        return pageKinds(composer);
    }
};

VerticalList repeated(int n, const ComposerTest::Kinds& k) {
    VerticalList list;
    for (int i = 1; i <= n; ++i) list.push_back(ComposerTest::vertical("V" + std::to_string(i), k));
    return list;
}

Pages concat(std::initializer_list<Pages> parts) {
    Pages all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}
}  // namespace

TEST_F(DefaultPages, FollowTheDataOfEachVerticalAndOfTheSite) {
    const Kinds dmtPhiC{.dmt = true, .vs = true, .c = true, .phiShare = 0.4f};
    struct Case {
        const char* what;
        VerticalList site;
        Pages pages;
    };
    const Case cases[] = {
        {"DMT with Phi in 40% of the readings, C readings and Vs", {vertical("A", dmtPhiC)}, {"C1", "S2", "C9"}},
        {"Vs alone", {vertical("A", {.vs = true})}, {"S13"}},
        {"Vs and Vp", {vertical("A", {.vs = true, .vp = true})}, {"S13", "S15"}},
        {"DMT with Phi in 10%, no C readings", {vertical("A", {.dmt = true, .phiShare = 0.1f})}, {"C0"}},
        {"the same with Vs", {vertical("A", {.dmt = true, .vs = true, .phiShare = 0.1f})}, {"C1"}},
        {"DMT alone beside Vs alone: one superimposed composite",
         {vertical("A", {.dmt = true}), vertical("B", {.vs = true})},
         {"C0", "S13", "C1+"}},
        {"a vertical without data adds nothing", {vertical("A", {.dmt = true}), vertical("B", {})}, {"C0"}},
        {"two Vp verticals", {vertical("A", {.vp = true}), vertical("B", {.vp = true})},
         {"S15", "S15", "P15", "S15+"}},
        {"two Vs verticals", {vertical("A", {.vs = true}), vertical("B", {.vs = true})},
         {"S13", "S13", "P13", "P14", "S13+", "S14+"}},
        {"twenty DMT verticals without Phi: cross sections of two pages",
         repeated(20, {.dmt = true}),
         concat({Pages(20, "C0"),
                 {"C0+", "P0", "P0/2", "P1", "P1/2", "P4", "P4/2", "S0+", "S1+", "S4+"}})},
        {"twenty DMT verticals with Phi",
         repeated(20, {.dmt = true, .phiShare = 0.5f}),
         concat({[] {
                     Pages p;
                     for (int i = 0; i < 20; ++i) p.insert(p.end(), {"C0", "S2"});
                     return p;
                 }(),
                 {"C0+", "P0", "P0/2", "P1", "P1/2", "P4", "P4/2", "P2", "P2/2", "S0+", "S1+", "S4+", "S2+"}})},
    };
    for (const Case& c : cases) EXPECT_EQ(pagesOf(c.site), c.pages) << c.what;
}

TEST_F(DefaultPages, EachPageDrawsItsOwnVerticals) {
    pagesOf(repeated(20, {.dmt = true}));
    const auto& pages = composer.pages();
    ASSERT_EQ(pages.size(), 30u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(drawnOn(pages[static_cast<size_t>(i)]), std::vector<std::string>{"V" + std::to_string(i + 1)});
    // The cross section's two pages: twelve columns, then the other eight.
    const auto& first = pages[21];
    const auto& second = pages[22];
    EXPECT_EQ(drawnOn(first).size(), 20u);
    EXPECT_EQ(first.results->boxes->size(), 12u);
    EXPECT_EQ(second.results->boxes->size(), 8u);
    EXPECT_EQ(second.results->boxes->front()->strProfileFilename, "V13");
    // Every page keeps options, panels and verticals of its own.
    EXPECT_NE(first.results->options, second.results->options);
    EXPECT_NE(first.results->boxes, second.results->boxes);
    EXPECT_NE(first.results->data, second.results->data);
    EXPECT_NE(first.results->data, composer.results());
}

TEST_F(DefaultPages, DissipationPagesAreTheChosenTestsInOrder) {
    // Two verticals that have dissipation tests only: nothing but their pages.
    auto a = dissipationVertical("A", {"0750.dis", "header_only.dis"});
    auto b = dissipationVertical("B", {"0750.dis"});
    EXPECT_EQ(pagesOf({a, b}), (Pages{"DIS", "DIS"}));
    // The tests with readings are chosen by default; the pages hold tests of their own.
    const auto& own = composer.results();
    const auto testsOfA = dissipationsOf(*own->item(1));
    ASSERT_EQ(testsOfA->colDissips.size(), 2u);
    EXPECT_TRUE(testsOfA->colDissips[0]->blnTabInclude);
    EXPECT_FALSE(testsOfA->colDissips[1]->blnTabInclude);
    EXPECT_NE(composer.pages()[0].dissTest, testsOfA->colDissips[0]);
    EXPECT_EQ(composer.pages()[0].dissTest->filename, testsOfA->colDissips[0]->filename);
    // The composer's choices are its own: the site's tests are not marked.
    a->Dissipations->colDissips[0]->blnTabInclude = false;
    EXPECT_TRUE(testsOfA->colDissips[0]->blnTabInclude);

    // Only the chosen tests get a page, after the vertical's results pages.
    auto c = vertical("C", {.dmt = true});
    composer.rebuild(&memorySite({c, b}));
    dissipationsOf(*composer.results()->item(2))->colDissips[0]->blnTabInclude = false;
    composer.addDefaultGraphPages();
    EXPECT_EQ(pageKinds(composer), (Pages{"C0"}));
}

TEST_F(DefaultPages, ASiteWithNothingToReportHidesTheReport) {
    composer.rebuild(&memorySite({vertical("A", {}), vertical("B", {})}));
    EXPECT_FALSE(composer.reportControlsVisible);
    EXPECT_FALSE(composer.blnReportGraphs);
    EXPECT_FALSE(composer.choices.blnReportTabular);
    EXPECT_FALSE(composer.choices.blnReportSeismograms);
    EXPECT_FALSE(composer.chkGraphs.enabled);
    EXPECT_TRUE(composer.pages().empty());
}

TEST_F(DefaultPages, AnEmptyDefaultSetLeavesTheGraphSwitchOffWithoutAskingAgain) {
    // Something to report, yet no page: the graph switch cannot ask for the
    // defaults over and over.
    auto odd = vertical("A", {});
    odd->dissData = true;
    composer.rebuild(&memorySite({odd}));
    EXPECT_TRUE(composer.reportControlsVisible);
    EXPECT_TRUE(composer.pagesExist());
    EXPECT_TRUE(composer.pages().empty());
    EXPECT_FALSE(composer.chkGraphs.value);
    EXPECT_FALSE(composer.chkGraphs.enabled);
    EXPECT_FALSE(composer.blnReportGraphs);
    composer.clickGraphs(true);
    EXPECT_FALSE(composer.chkGraphs.value);
}
