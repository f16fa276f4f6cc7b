#pragma once
// The composition of a report as the composer window keeps it: its own copy
// of the site's results (whose verticals carry the report choices), the
// stored graph pages with the report's page options, the three master
// switches, and the graph tab's state: the graph switch, the page number
// field and the page shown in the preview.
//
// The graph pages live in memory only and are rebuilt from the defaults
// whenever the site's data change. Each results page is a page model of its
// own (options, panels and its own copy of the verticals with the ones it
// draws), so a page edited, drawn or written never touches another page, the
// composer's results or another window's page. A dissipation page holds its
// own test.
//
// The user's actions come in through the public methods named after the
// window's commands; the dialogs they open are reached through
// ComposerDialogs. A value given from inside to the page field or to the
// graph switch runs its handler when it changes, as the user's typing would.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graph/ResultsGraphOptions.h"
#include "graph/ResultsPageModel.h"
#include "report/ReportChoices.h"

class cls_DataGraph;
class cls_DissTEST;

// One stored graph page of the report.
struct ReportGraph {
    std::shared_ptr<ResultsPageModel> results;  // a results page
    std::shared_ptr<cls_DissTEST> dissTest;     // a dissipation page
    bool isZELK() const { return !dissTest; }
};

// The dialogs the page commands open.
struct ComposerDialogs {
    // The graph editor on a results page; true when OK left the edited page in it.
    std::function<bool(const std::shared_ptr<ResultsPageModel>&)> editGraph;
    // The dissipation edit window on DMTGlobal::gCurrentDissTest, which it may replace.
    std::function<void()> editDissipation;
    // The options dialog on the report's page options and the verticals'
    // curve styles; true when OK left the edited options in the model.
    std::function<bool(const std::shared_ptr<ResultsPageModel>&)> graphOptions;
    // Lets the window show what changed so far (the page just appended).
    std::function<void()> refresh;
};

class ReportComposer {
public:
    ReportComposer();

    // The table and seismogram choices (two of the three master switches).
    ReportChoices choices;

    // --- The graph tab ----------------------------------------------------------------
    // The report's page options, copied into every new results page.
    std::shared_ptr<cls_ResultsGraphOptions> reportResGO;
    bool blnReportGraphs = false;
    // While true, a change of the page field does nothing.
    bool blnPageLock = false;
    ReportView::Check chkGraphs;
    // The graph page controls (page commands, page field, preview) can be used.
    bool graphControlsEnabled = false;
    std::string txtPageNumber;
    // The captions, tabs and Create command are shown (the site has something
    // to report).
    bool reportControlsVisible = false;
    // The page in the preview (1-based), 0 for an empty preview; every drawing
    // of it counts, so a window knows when to draw again.
    int shownPage = 0;
    uint64_t drawCount = 0;

    // The page number field read as a whole number; 0 when it is none.
    int16_t currentPageNumber() const;
    // The page commands that act on the current page can be used: graphs on
    // and a current page in the list. The options button also needs a results page.
    bool pageCommandsEnabled() const;
    bool reportOptionsEnabled() const;

    // --- Pages ------------------------------------------------------------------------------
    const std::vector<ReportGraph>& pages() const { return pages_; }
    // Whether a default set was made (it may be empty).
    bool pagesExist() const { return pagesExist_; }
    // The composer's own results, carrying the report choices.
    const std::shared_ptr<cls_DataGraph>& results() const { return data_; }

    // --- Synchronisation ------------------------------------------------------------------
    // Takes a copy of the site's results (none: an empty site) and rebuilds
    // the whole composition from the defaults.
    void rebuild(const cls_DataGraph* site);
    // New report options, the default report, the current page drawn.
    void resetReport();
    // The default choices, pages and switches (the report controls hidden and
    // everything off when the site has nothing to report; the pages then stay).
    void proposeReport();

    // --- The user's actions -------------------------------------------------------------
    void typePageNumber(const std::string& text);
    void clickGraphs(bool value);
    void pageUp();
    void pageDown();
    void defaultGraphs();
    void addPage(const ComposerDialogs& dialogs);
    void modifyPage(const ComposerDialogs& dialogs);
    void deletePage();
    void movePage();
    void reportOptions(const ComposerDialogs& dialogs);
    void setDefaultPrintouts() { choices.setDefaultPrintouts(); }

    // --- Page list operations -------------------------------------------------------------
    // The page at oldPos taken out and put at newPos (appended when the list
    // is then shorter); false, nothing moved, for a position outside the list.
    bool moveGraphPage(int newPos, int oldPos);
    // The default graph pages of the site.
    void addDefaultGraphPages();

private:
    bool inRange(int n) const { return n >= 1 && n <= static_cast<int>(pages_.size()); }
    void assignPageText(const std::string& text);
    void assignGraphs(bool value);
    void txtPageNumber_Change();
    void showGraphsSwitch();
    void applyGraphsSwitch();
    void disableGraphControls();
    void showCurrentPage();
    // Page options for a new page: new options taking the report's grids, Z
    // frame, curve style, labels and colours.
    std::shared_ptr<cls_ResultsGraphOptions> newPageOptions() const;
    // The shared page state of the model steps, on the composer's results.
    ResultsPageModel workPage(std::shared_ptr<cls_ResultsGraphOptions> options) const;
    // Appends the process-wide page (built first) as a new results page, when
    // it draws some vertical.
    bool appendGraphPage();
    void appendDissipationPage(const std::shared_ptr<cls_DissTEST>& test);
    void addDissipationPage(const ComposerDialogs& dialogs, const ReportGraph& current);
    void modifyDissipationPage(const ComposerDialogs& dialogs, int n);

    std::shared_ptr<cls_DataGraph> data_;
    std::vector<ReportGraph> pages_;
    bool pagesExist_ = false;
    bool resetting_ = false;
};
