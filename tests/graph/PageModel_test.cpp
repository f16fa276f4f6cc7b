// A page model of its own: copies that share nothing a dialog edits, the page
// lent to the graph model's steps and given back, and the rules by which the
// graph dialogs' OK changes a page.
#include <gtest/gtest.h>

#include <cmath>

#include "FakeVertical.h"
#include "GraphFixture.h"
#include "graph/DrawManager.h"
#include "graph/PageOperations.h"
#include "graph/ResultsPageModel.h"

namespace {
class PageModel : public GraphTest {
protected:
    std::vector<std::shared_ptr<FakeVertical>> v;
    ResultsPageModel page;

    // n verticals of DMT data down to bottom + i m, the first one drawn, on a
    // composite page.
    void site(int n, float bottom = 10) {
        VerticalList all;
        for (int i = 1; i <= n; ++i) {
            v.push_back(fakeVertical("V" + std::to_string(i)));
            v.back()->dmtData = true;
            v.back()->bottomDepth = bottom + static_cast<float>(i);
            v.back()->depths[""] = {1, 2, 3};
            for (const char* code : {"ID", "M", "CU", "KD"}) v.back()->plot[code] = {{1, 2, 3}};
            all.push_back(v.back());
        }
        page.data = std::make_shared<cls_DataGraph>();
        page.data->loadResults(all, 1);
        page.options = std::make_shared<cls_ResultsGraphOptions>();
        page.options->setGraphTypeCode("C", 0);
    }
};
}  // namespace

TEST_F(PageModel, ACopySharesNothingADialogEdits) {
    site(3);
    {
        CurrentPage current(page);
        ASSERT_TRUE(PageSteps::fullBuild());
    }
    ResultsPageModel copy = page.copy();
    EXPECT_NE(copy.options, page.options);
    EXPECT_NE(copy.boxes, page.boxes);
    EXPECT_NE(copy.boxes->front(), page.boxes->front());
    ASSERT_EQ(copy.data->Count(), 3);
    // The drawn list and the selection are the copy's own verticals.
    EXPECT_EQ(copy.data->colDraw.front(), copy.data->item(1));
    EXPECT_EQ(copy.data->selectedVertical(), copy.data->item(1));

    copy.options->intStyleCod = 2;
    copy.boxes->front()->indScalaY(3);
    copy.data->item(2)->sngZShift = 4;
    copy.data->item(2)->lngColor = 255;
    copy.data->setAllVertsNotDraw();
    copy.data->strCommonSite = "Elsewhere";
    EXPECT_EQ(page.options->intStyleCod, 0);
    EXPECT_NE(page.boxes->front()->indScalaY(), 3);
    EXPECT_EQ(v[1]->sngZShift, 0);
    EXPECT_EQ(v[1]->lngColor, 0);
    EXPECT_TRUE(v[0]->blnGraphVertical);
    EXPECT_EQ(page.data->strCommonSite, "");
}

TEST_F(PageModel, TheLentPageIsGivenBackWithWhatTheStepsBuilt) {
    site(2);
    auto shared = std::make_shared<cls_ResultsGraphOptions>();
    Global::gGraphOptions = shared;
    Global::gDataGraph.reset();
    {
        CurrentPage current(page);
        EXPECT_EQ(Global::gGraphOptions, page.options);
        EXPECT_EQ(Global::gDataGraph, page.data);
        ASSERT_TRUE(PageSteps::fullBuild());
    }
    ASSERT_TRUE(page.boxes);
    EXPECT_EQ(page.boxes->size(), 4u);
    EXPECT_EQ(Global::gGraphOptions, shared);
    EXPECT_EQ(Global::gGraphBoxes, nullptr);
    EXPECT_EQ(Global::gDataGraph, nullptr);

    // A result set of the site rebuilt meanwhile stays the shared one.
    auto rebuilt = std::make_shared<cls_DataGraph>();
    {
        CurrentPage current(page);
        Global::gDataGraph = rebuilt;
    }
    EXPECT_EQ(Global::gDataGraph, rebuilt);
    EXPECT_NE(page.data, rebuilt);
}

TEST_F(PageModel, AZWindowIsKeptOnlyWhenItsTopLiesAboveItsBottom) {
    using PageEdits::ZWindowMode;
    site(2);  // data down to 12 m
    struct Case {
        bool depth;
        ZWindowMode mode;
        float top, bottom;
        bool kept;
        const char* profile;
        float storedTop, storedBottom, refusedBottom;
    };
    const Case cases[] = {
        {true, ZWindowMode::Both, 2, 5, true, "ASSIGN", 2, 5, 0},
        {true, ZWindowMode::Both, 5, 5, false, "FULL", 0, 0, 5},
        {true, ZWindowMode::ToEnd, 3, 0, true, "HALF", 3, 12, 0},
        // A top below the end of the data, whatever the bottom box held.
        {true, ZWindowMode::ToEnd, 20, 30, false, "FULL", 0, 0, 12},
        {true, ZWindowMode::Full, 20, 1, true, "FULL", 0, 12, 0},
        // Elevations (ground at 0 m here) are stored with their sign changed.
        {false, ZWindowMode::Both, -1, -4, true, "ASSIGN", 1, 4, 0},
        {false, ZWindowMode::Both, -4, -1, false, "FULL", 0, 0, -1},
        {false, ZWindowMode::ToEnd, -20, 0, false, "FULL", 0, 0, -12},
    };
    for (const Case& c : cases) {
        page.options = std::make_shared<cls_ResultsGraphOptions>();
        page.options->setGraphTypeCode("C", 0);
        page.options->isZDepth(c.depth);
        page.data->setAllVertsDraw();
        page.data->selectCollection();
        CurrentPage current(page);
        float refused = 0;
        EXPECT_EQ(PageEdits::applyZWindow(c.mode, c.top, c.bottom, refused), c.kept)
            << c.top << ' ' << c.bottom;
        EXPECT_EQ(page.options->strFullProfile, c.profile) << c.top;
        EXPECT_FLOAT_EQ(page.options->sngZTop, c.storedTop) << c.top;
        EXPECT_FLOAT_EQ(page.options->sngZBottom, c.storedBottom) << c.top;
        if (!c.kept) {
            EXPECT_FLOAT_EQ(refused, c.refusedBottom) << c.top;
        }
    }
}

TEST_F(PageModel, ASelectionDrawsOneVerticalAtLeastAndTwelveAPage) {
    site(20);
    CurrentPage current(page);
    const auto before = page.data->getVertIndexes();
    EXPECT_FALSE(PageEdits::applyVerticalSelection(std::vector<bool>(20, false)));
    EXPECT_EQ(page.data->getVertIndexes(), before);
    EXPECT_EQ(page.options->intTestsPerPage(), 12);

    std::vector<bool> three(20, false);
    three[2] = three[5] = three[19] = true;
    EXPECT_TRUE(PageEdits::applyVerticalSelection(three));
    EXPECT_EQ(page.data->getVertIndexes(), (std::vector<int16_t>{3, 6, 20}));
    EXPECT_EQ(page.options->intTestsPerPage(), 3);
    EXPECT_TRUE(PageEdits::applyVerticalSelection(std::vector<bool>(20, true)));
    EXPECT_EQ(page.options->intTestsPerPage(), 12);
    EXPECT_EQ(page.options->maxPageProfile, 2);
}

TEST_F(PageModel, ACrossSectionHoldsOneVerticalAPageAtLeast) {
    site(3);
    CurrentPage current(page);
    // Vs on a page of one DMT vertical: nothing to draw.
    EXPECT_FALSE(PageEdits::applyGraphType(PageEdits::TypeChoice{"S", 13}, false));
    page.options->setGraphTypeCode("C", 0);
    page.data->setAllVertsNotDraw();
    page.data->selectCollection();
    page.options->blnGridY = page.options->blnGridZ = true;
    // No vertical drawn before the switch: every fitting vertical, three a page.
    EXPECT_TRUE(PageEdits::applyGraphType(PageEdits::TypeChoice{"P", 0}, false));
    EXPECT_FALSE(page.options->blnGridY);
    EXPECT_FALSE(page.options->blnGridZ);
    EXPECT_EQ(page.data->colDraw.size(), 3u);
    EXPECT_EQ(page.options->intTestsPerPage(), 3);
}

TEST_F(PageModel, TestsPerPageTexts) {
    struct Case {
        const char* text;
        std::optional<double> n;
    };
    const Case cases[] = {{"0", std::nullopt}, {"-3", std::nullopt}, {"abc", std::nullopt},
                          {"", std::nullopt},  {"0.4", 0},           {"2.5", 2},
                          {"3.5", 4},          {"12", 12},           {"40000", 40000},
                          {"32767.4", 32767}};
    for (const Case& c : cases) EXPECT_EQ(PageEdits::testsPerPageOf(c.text), c.n) << c.text;
}
