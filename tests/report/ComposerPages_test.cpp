// The graph tab of the report composer: the page commands on the stored pages
// (delete, move, paging), the page number field, the graph switch and the
// report options, as a person would see them in the list and the preview.
#include <gtest/gtest.h>

#include "ComposerFixture.h"
#include "base/Prompter.h"
#include "dissipation/CurrentDissTest.h"

namespace {
using Pages = std::vector<std::string>;

// Fixture for the page commands, each test starting from the same three pages. A test scripts the
// prompter first (answers for questions, inputs for typed text), then calls one command and
// compares three things that must agree: the stored pages, the text of the page field and
// shownPage. Page numbers count from 1, with shownPage 0 for an empty preview, while pages() is
// indexed from 0.
class ComposerPages : public ComposerTest {
protected:
    ReportComposer composer;

    void SetUp() override {
        // The base set-up comes first: it initialises the graph globals and interpretation
        // settings before memorySite puts its results and statistics into global state.
        ComposerTest::SetUp();
        // One vertical with DMT, Phi in 40% of its readings and C readings:
        // "C0", "S2", "C9".
        composer.rebuild(&memorySite({vertical("A", {.dmt = true, .c = true, .phiShare = 0.4f})}));
        // A fatal failure here makes GoogleTest skip the test body, so no test runs from a wrong
        // starting list.
        ASSERT_EQ(pageKinds(composer), (Pages{"C0", "S2", "C9"}));
    }
    // Makes a page current through the page field, the way a person would. The assertion ends only
    // this helper: after a failure the calling test still goes on.
    void show(int page) {
        composer.typePageNumber(std::to_string(page));
        ASSERT_EQ(composer.shownPage, page);
    }
    const std::string& shownKind() const {
        static std::string none = "(empty)";
        static Pages kinds;
        kinds = pageKinds(composer);
        return composer.shownPage >= 1 ? kinds[static_cast<size_t>(composer.shownPage - 1)] : none;
    }
};

// The body calls no command, so what it checks is the state that rebuild alone left behind in
// SetUp.
TEST_F(ComposerPages, TheFirstPageIsShownOnceTheDefaultsAreMade) {
    EXPECT_TRUE(composer.blnReportGraphs);
    EXPECT_TRUE(composer.chkGraphs.value);
    EXPECT_TRUE(composer.chkGraphs.enabled);
    EXPECT_TRUE(composer.graphControlsEnabled);
    EXPECT_EQ(composer.txtPageNumber, "1");
    EXPECT_EQ(composer.shownPage, 1);
}

TEST_F(ComposerPages, DeleteRemovesTheCurrentPageAfterAskingAndShowsItsNeighbour) {
    struct Case {
        // Number of the page to delete, counted from 1.
        int current;
        int answer;
        Pages left;
        int shown;
    };
    const Case cases[] = {
        {3, Prompt::Ok, {"C0", "S2"}, 2},      // the last page: back by one
        {2, Prompt::Ok, {"C0", "C9"}, 2},      // the page that followed takes its number
        {2, Prompt::Cancel, {"C0", "S2", "C9"}, 2},
    };
    for (const Case& c : cases) {
        // Brings back all three pages, as the case before may have deleted one.
        composer.defaultGraphs();
        show(c.current);
        // Drops the prompts of earlier cases, so that the count below is that of this deletion
        // alone.
        prompter.shown.clear();
        prompter.answers = {c.answer};
        composer.deletePage();
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, Strings::getString(2201));
        EXPECT_EQ(prompter.shown[0].title, Strings::getString(2202));
        EXPECT_EQ(pageKinds(composer), c.left) << c.current;
        EXPECT_EQ(composer.txtPageNumber, std::to_string(c.shown));
        EXPECT_EQ(composer.shownPage, c.shown);
    }
}

TEST_F(ComposerPages, DeletingTheOnlyPageSwitchesTheGraphsOff) {
    // A site with nothing but one dissipation test gives a single page, so one deletion empties
    // the list.
    composer.rebuild(&memorySite({dissipationVertical("D", {"0750.dis"})}));
    ASSERT_EQ(pageKinds(composer), (Pages{"DIS"}));
    prompter.answers = {Prompt::Ok};
    composer.deletePage();
    EXPECT_TRUE(composer.pages().empty());
    EXPECT_EQ(composer.txtPageNumber, "");
    EXPECT_FALSE(composer.chkGraphs.value);
    EXPECT_FALSE(composer.blnReportGraphs);
    EXPECT_FALSE(composer.graphControlsEnabled);
    EXPECT_EQ(composer.shownPage, 0);

    // Switching the graphs on again brings back the defaults and every
    // default choice with them.
    dissipationsOf(*composer.results()->item(1))->colDissips[0]->blnTabInclude = false;
    // The test was unmarked just before, so the page and the mark found below can only come from
    // the defaults being made again.
    composer.clickGraphs(true);
    EXPECT_EQ(pageKinds(composer), (Pages{"DIS"}));
    EXPECT_TRUE(composer.blnReportGraphs);
    EXPECT_EQ(composer.shownPage, 1);
    EXPECT_TRUE(dissipationsOf(*composer.results()->item(1))->colDissips[0]->blnTabInclude);
}

// The typed answer falls into one of four groups. A number in the list moves the page, with "2.4"
// taken as 2: C0 leaves page 1 and S2, C0, C9 results. Text that is no number, an empty answer and
// Cancel end the command silently. A number outside 1 to 3 brings message 2205, and the page's own
// position brings 2206. Whatever the outcome, the page that was current stays current, under its
// new number if it moved.
TEST_F(ComposerPages, MoveTakesAPositionWithinTheList) {
    struct Case {
        int current;
        // What is typed into the input prompt; no value stands for Cancel, which differs from an
        // empty text.
        std::optional<std::string> answer;
        Pages order;
        int shown;
        int message;  // entry of the message shown, 0 for none
    };
    const Case cases[] = {
        {1, "3", {"S2", "C9", "C0"}, 3, 0},
        {3, "1", {"C9", "C0", "S2"}, 1, 0},
        {1, "2.4", {"S2", "C0", "C9"}, 2, 0},
        {1, "abc", {"C0", "S2", "C9"}, 1, 0},
        {1, std::nullopt, {"C0", "S2", "C9"}, 1, 0},  // Cancel
        {1, "", {"C0", "S2", "C9"}, 1, 0},
        {2, "0", {"C0", "S2", "C9"}, 2, 2205},
        {2, "-1", {"C0", "S2", "C9"}, 2, 2205},
        {2, "4", {"C0", "S2", "C9"}, 2, 2205},
        {2, "40000", {"C0", "S2", "C9"}, 2, 2205},  // beyond any page number
        {2, "1e30", {"C0", "S2", "C9"}, 2, 2205},
        {2, "2", {"C0", "S2", "C9"}, 2, 2206},
    };
    for (const Case& c : cases) {
        const std::string what = c.answer.value_or("(cancel)");
        composer.defaultGraphs();
        show(c.current);
        prompter.shown.clear();
        prompter.inputs = {c.answer};
        composer.movePage();
        // The first prompt is the request for a position; a second one is there only when the
        // answer was refused with a message.
        ASSERT_GE(prompter.shown.size(), 1u) << what;
        EXPECT_TRUE(prompter.shown[0].input);
        EXPECT_EQ(prompter.shown[0].text, Strings::getString(2203) + " (1-3)");
        EXPECT_EQ(prompter.shown[0].title, Strings::getString(2204));
        EXPECT_EQ(pageKinds(composer), c.order) << what;
        EXPECT_EQ(composer.shownPage, c.shown) << what;
        if (c.message == 0) {
            EXPECT_EQ(prompter.shown.size(), 1u) << what;
        } else {
            ASSERT_EQ(prompter.shown.size(), 2u) << what;
            // rfind from position 0 tests for a prefix, so the message may go on after the stored
            // string.
            EXPECT_EQ(prompter.shown[1].text.rfind(Strings::getString(static_cast<int16_t>(c.message)), 0), 0u)
                << what;
        }
    }
}

// The first argument is the new position and the second the page to move. The call (9, 1) shows
// it: C0 on page 1 goes to the end of C0, C9, S2 and gives C9, S2, C0. Unlike movePage, which
// refuses a position above the page count, this method takes it as the end of the list.
TEST_F(ComposerPages, MoveGraphPageEndsAtTheNewPosition) {
    EXPECT_TRUE(composer.moveGraphPage(2, 3));
    EXPECT_EQ(pageKinds(composer), (Pages{"C0", "C9", "S2"}));
    EXPECT_TRUE(composer.moveGraphPage(9, 1));  // beyond the shortened list: appended
    EXPECT_EQ(pageKinds(composer), (Pages{"C9", "S2", "C0"}));
    // Page 4 does not exist, and position 0 in the next call lies before the list; both return
    // false and leave the order alone.
    EXPECT_FALSE(composer.moveGraphPage(1, 4));
    EXPECT_FALSE(composer.moveGraphPage(0, 1));
    EXPECT_EQ(pageKinds(composer), (Pages{"C9", "S2", "C0"}));
}

TEST_F(ComposerPages, ThePageFieldTakesWholeNumbersFromOne) {
    for (const char* typed : {"0", "-2", "abc", "1.5x"}) {
        // Starting from page 3 makes the fall back to page 1 visible for every bad entry.
        show(3);
        composer.typePageNumber(typed);
        EXPECT_EQ(composer.txtPageNumber, "1") << typed;
        EXPECT_EQ(composer.shownPage, 1) << typed;
    }
    // A number beyond the list shows an empty preview, and the commands that
    // act on the current page cannot be used on it.
    composer.typePageNumber("7");
    // The field keeps the number as typed, although no page is shown for it; only entries that are
    // not whole numbers from 1 are replaced.
    EXPECT_EQ(composer.txtPageNumber, "7");
    EXPECT_EQ(composer.shownPage, 0);
    EXPECT_FALSE(composer.pageCommandsEnabled());
    EXPECT_FALSE(composer.reportOptionsEnabled());
}

TEST_F(ComposerPages, CommandsOnAPageBeyondTheListTouchNoPage) {
    composer.typePageNumber("4");
    int edits = 0;
    ComposerDialogs dialogs;
    // The comma expression counts the call and then returns true, the answer of an accepted
    // dialog, so a command that did get this far would also carry out its change.
    dialogs.editGraph = [&](const std::shared_ptr<ResultsPageModel>&) { return ++edits, true; };
    dialogs.graphOptions = [&](const std::shared_ptr<ResultsPageModel>&) { return ++edits, true; };
    dialogs.editDissipation = [&] { ++edits; };
    // An answer and an input are ready although no prompt is expected: a command that wrongly
    // asked would go ahead and alter the list instead of being cancelled.
    prompter.answers = {Prompt::Ok};
    prompter.inputs = {"1"};
    composer.addPage(dialogs);
    composer.modifyPage(dialogs);
    composer.deletePage();
    composer.movePage();
    composer.reportOptions(dialogs);
    EXPECT_EQ(pageKinds(composer), (Pages{"C0", "S2", "C9"}));
    EXPECT_EQ(edits, 0);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(composer.txtPageNumber, "4");
}

// pageUp goes to the next higher number and pageDown to the next lower. From page 1 the first
// pageDown only beeps, two pageUps reach page 3, and the third beeps and stays there.
TEST_F(ComposerPages, PagingStopsAtEitherEndWithABeep) {
    composer.pageDown();
    EXPECT_EQ(prompter.beeps, 1);
    composer.pageUp();
    composer.pageUp();
    EXPECT_EQ(composer.shownPage, 3);
    composer.pageUp();
    EXPECT_EQ(prompter.beeps, 2);
    EXPECT_EQ(composer.shownPage, 3);
    composer.pageDown();
    EXPECT_EQ(composer.shownPage, 2);
}

TEST_F(ComposerPages, TheGraphSwitchEmptiesThePageFieldAndShowsPageOneAgain) {
    // Leaving page 1 first shows that switching on again starts at page 1 rather than returning to
    // the page last shown.
    show(3);
    composer.clickGraphs(false);
    EXPECT_FALSE(composer.blnReportGraphs);
    EXPECT_TRUE(composer.blnPageLock);
    EXPECT_EQ(composer.txtPageNumber, "");
    EXPECT_FALSE(composer.graphControlsEnabled);
    EXPECT_EQ(composer.shownPage, 0);
    // Switching off hides the pages but keeps them in the list.
    EXPECT_EQ(pageKinds(composer).size(), 3u);
    // Typing while the graphs are off changes nothing.
    composer.typePageNumber("2");
    EXPECT_EQ(composer.txtPageNumber, "");
    composer.clickGraphs(true);
    EXPECT_TRUE(composer.blnReportGraphs);
    EXPECT_EQ(composer.txtPageNumber, "1");
    EXPECT_EQ(composer.shownPage, 1);
}

TEST_F(ComposerPages, AddAppendsACompositeOfTheCurrentVerticalAndKeepsItOnCancel) {
    show(2);
    std::shared_ptr<ResultsPageModel> edited;
    ComposerDialogs dialogs;
    // The callback keeps the model it is given, to prove below that the dialog edits the stored
    // page itself and not a copy. Returning false is Cancel, which does not take the added page
    // away again.
    dialogs.editGraph = [&](const std::shared_ptr<ResultsPageModel>& page) {
        edited = page;
        return false;
    };
    composer.addPage(dialogs);
    EXPECT_EQ(pageKinds(composer), (Pages{"C0", "S2", "C9", "C1"}));
    EXPECT_EQ(edited, composer.pages().back().results);
    EXPECT_EQ(drawnOn(composer.pages().back()), std::vector<std::string>{"A"});
    EXPECT_EQ(composer.shownPage, 4);
}

TEST_F(ComposerPages, ReportOptionsReachResultsPagesOnly) {
    auto dissipation = dissipationVertical("D", {"0750.dis"});
    composer.rebuild(&memorySite({vertical("A", {.dmt = true}), dissipation, vertical("B", {.dmt = true})}));
    ASSERT_EQ(pageKinds(composer),
              (Pages{"C0", "DIS", "C0", "C0+", "P0", "P1", "P4", "S0+", "S1+", "S4+"}));
    const auto test = composer.pages()[1].dissTest;
    const auto testBefore = *test;

    // No page options for a dissipation page.
    show(2);
    EXPECT_TRUE(composer.pageCommandsEnabled());
    EXPECT_FALSE(composer.reportOptionsEnabled());

    show(1);
    ASSERT_TRUE(composer.reportOptionsEnabled());
    // Page 3 is not the current one, so its boxes, compared as the same object later, tell whether
    // passing the options on rebuilt the other pages.
    const auto boxesBefore = composer.pages()[2].results->boxes;
    const auto styleBefore = composer.pages()[2].results->options->intStyleCod;
    ComposerDialogs dialogs;
    dialogs.graphOptions = [](const std::shared_ptr<ResultsPageModel>& model) {
        model->options->blnGridY = false;
        model->options->blnLargeLabels = true;
        return true;
    };
    const auto drawsBefore = composer.drawCount;
    composer.reportOptions(dialogs);
    for (const ReportGraph& page : composer.pages()) {
        if (!page.isZELK()) continue;
        EXPECT_FALSE(page.results->options->blnGridY);
        EXPECT_TRUE(page.results->options->blnLargeLabels);
    }
    // The grids alone rebuild no page.
    EXPECT_EQ(composer.pages()[2].results->boxes, boxesBefore);
    EXPECT_EQ(composer.pages()[2].results->options->intStyleCod, styleBefore);
    EXPECT_EQ(composer.pages()[1].dissTest, test);
    EXPECT_EQ(composer.pages()[1].dissTest->filename, testBefore.filename);
    // The preview must be drawn again even though no page was rebuilt.
    EXPECT_GT(composer.drawCount, drawsBefore);
    // New pages take the report's options.
    composer.addPage({});
    EXPECT_FALSE(composer.pages().back().results->options->blnGridY);

    // Cancel keeps every page as it was.
    dialogs.graphOptions = [](const std::shared_ptr<ResultsPageModel>& model) {
        model->options->blnGridY = true;
        return false;
    };
    // The callback sets the grid before it cancels, so the check below shows that its change to
    // the model does not reach the stored page.
    composer.reportOptions(dialogs);
    EXPECT_FALSE(composer.pages()[0].results->options->blnGridY);
}

TEST_F(ComposerPages, ADataChangeBringsBackTheDefaults) {
    prompter.answers = {Prompt::Ok};
    // Page 1 is current, so C0 is deleted; together with the switch turned off next, this leaves
    // two changes that the rebuild has to undo.
    composer.deletePage();
    composer.clickGraphs(false);
    composer.rebuild(&memorySite({vertical("A", {.dmt = true, .c = true, .phiShare = 0.4f})}));
    EXPECT_EQ(pageKinds(composer), (Pages{"C0", "S2", "C9"}));
    EXPECT_TRUE(composer.blnReportGraphs);
    EXPECT_EQ(composer.shownPage, 1);
}
}  // namespace

namespace {
TEST_F(ComposerPages, AddOnADissipationPageReadsItsTestAgainAndEditsTheNewPage) {
    composer.rebuild(&memorySite({dissipationVertical("D", {"0750.dis"})}));
    ASSERT_EQ(pageKinds(composer), (Pages{"DIS"}));
    std::shared_ptr<cls_DissTEST> edited;
    ComposerDialogs dialogs;
    // This dialog gets no page as an argument: the test to edit is handed over in
    // gCurrentDissTest, which must already hold the new page's test when the callback runs.
    dialogs.editDissipation = [&] { edited = DMTGlobal::gCurrentDissTest; };
    composer.addPage(dialogs);
    ASSERT_EQ(pageKinds(composer), (Pages{"DIS", "DIS"}));
    const auto& pages = composer.pages();
    EXPECT_NE(pages[1].dissTest, pages[0].dissTest);
    EXPECT_EQ(pages[1].dissTest->filename, pages[0].dissTest->filename);
    EXPECT_EQ(edited, pages[1].dissTest);
    EXPECT_EQ(composer.shownPage, 2);

    // The edit window may put another test in place of the page's.
    auto other = std::make_shared<cls_DissTEST>(*pages[0].dissTest);
    // The global also carries the result back: modifyPage stores whatever test it holds after the
    // dialog in the current page, here page 2.
    dialogs.editDissipation = [&] { DMTGlobal::gCurrentDissTest = other; };
    composer.modifyPage(dialogs);
    EXPECT_EQ(composer.pages()[1].dissTest, other);
}
}  // namespace
